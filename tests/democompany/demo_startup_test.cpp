// The program started on a data root holding only the demo company opens it at once, in its
// last month, with the supervisor at work: what scripts/run-demo shows on a fresh machine.
#include "app/program_startup_services.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "democompany/demo_company.h"
#include "democompany/demo_registers.h"
#include "desktop/mainwindow/tformmcontable.h"
#include "desktop/startup/startup_sequence.h"
#include "platform/db/session.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace tesela {
namespace {

// A splash that draws nothing and only keeps the gauge's two numbers, both 0 at first, so the
// startup sequence reads back exactly what it set.
class QuietSplash : public desktop::StartupSplash {
public:
    void show() override {}
    void setGaugeMaximum(int maximum) override { maximum_ = maximum; }
    int gaugeMaximum() const override { return maximum_; }
    void setGaugePosition(int position) override { position_ = position; }
    int gaugePosition() const override { return position_; }
    void close() override {}

private:
    int maximum_ = 0;
    int position_ = 0;
};

TEST(DemoStartup, TheProgramOpensTheDemoCompanyWithTheSupervisor) {
    int argc = 1;
    char name[] = "tesela-tests";
    char* argv[] = {name, nullptr};
    // Qt needs the application object before any widget is made, and it goes on using argc and
    // argv, so those are declared first and outlive it.
    QApplication application(argc, argv);
    test_support::TempFolder folder;
    const std::filesystem::path root = folder / "demo";
    demo::DemoSize size;
    size.vouchers = 30;
    demo::generateDemoCompany(root, size);

    QStringList messages;
    // Each message is answered Ok at once, so none waits for a user; the texts are kept to explain
    // a failed run.
    ui::ScopedMessageHook hook([&](const ui::MessageRequest& request) {
        messages << request.text;
        return ui::MessageAnswer::Ok;
    });
    common::ProgramState state(common::currentDateParts());
    db::Session session;
    app::ProgramStartupServices services(session, state, common::currentDateParts());
    QStringList modals;
    QString shownCompany;
    // Rejecting each dialog unseen keeps the run from blocking, and the recorded titles let the
    // last check prove that exactly one was offered.
    services.setModalRunner([&](QDialog& window) {
        modals << window.windowTitle(); // the password change offered once: declined
        return static_cast<int>(QDialog::Rejected);
    });
    // Returns at once instead of looping, so run() can finish; the label is read here, while the
    // window is at hand.
    services.setMessageLoop(
        [&](desktop::Tformmcontable& window) { shownCompany = window.companyLabel()->text(); });
    QuietSplash splash;
    desktop::StartupSequence startup(state, session, services, splash);

    EXPECT_EQ(startup.run({root.string(), root}), desktop::StartupResult::Ran)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(state.company.Nombre, demo::kDemoCompanyName);
    EXPECT_EQ(shownCompany.toStdString(), demo::kDemoCompanyShortName);
    EXPECT_EQ(state.userName, "SUPERVISOR");
    // Today's date went into the state above, yet December of kDemoYear is expected on any day, so
    // the period must come from the company opened.
    EXPECT_EQ(state.process.year(), demo::kDemoYear);
    EXPECT_EQ(state.process.month(), 12);
    EXPECT_EQ(modals, QStringList{"Cambio de Palabra Clave"});
}

} // namespace
} // namespace tesela
