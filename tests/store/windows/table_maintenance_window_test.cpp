// The table-maintenance window offscreen on a real book: who may empty and re-index tables,
// what "&Borra", "&Verifica", "Crea Año", "&Navega" and "Imprime Control" do, and the boxes.
#include "common/access/current_user.h"
#include "common/printing/line_printer.h"
#include "desktop/mainwindow/company_menu_actions.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/reindex.h"
#include "store/windows/table_maintenance_window.h"
#include "tests/support/book_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace tesela::store {
namespace {

using testing::TestBook;
using ui::MessageAnswer;
using ui::MessageKind;
using ui::MessageRequest;

// Holds one QApplication for the whole test run, since Qt needs it before the first widget is
// made. Google Test calls SetUp before the first test and TearDown after the last, so each window
// is built and destroyed while the application exists.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A platform chosen by the caller is kept; with the variable unset or empty the windows
        // are drawn offscreen, so the tests need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // If an application already exists, app_ stays null and TearDown leaves that application
        // alone.
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QApplication takes argc by reference and keeps using argv, so both must live as long as it
    // does. As members declared before app_ they outlast it.
    int argc_ = 1;
    char name_[16] = "tesela-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation, before the tests run. Google Test takes ownership of
// the environment, so nothing here deletes it.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The row count expected in the chart table: 17, one for each account of bookChart. The cast makes
// it comparable with the signed counts of rowCount and recordCount.
std::int64_t chartSize() {
    return static_cast<std::int64_t>(testing::bookChart().size());
}

// Member order matters here. The window is declared last and so goes first, while the book and
// printer it was given still exist; the hook comes after messages and answer because its lambda
// uses both.
class MaintenanceWindow : public ::testing::Test {
protected:
    MaintenanceWindow()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}),
          hook([this](const MessageRequest& request) {
              // Each box is recorded and answered at once, so a click never waits for a user. The
              // answer is read at the moment of the request, which lets a test change it between
              // two clicks.
              messages.push_back(request);
              return answer;
          }) {
        window = std::make_unique<Tformcreabase>(book.bd(), book.maintenance(), printer, true);
        // The browser is replaced by a recorder: a non-null browsed tells that it was called, and
        // with which data set.
        window->setBrowser([this](db::DataSet& dataSet, const QString& caption) {
            browsed = &dataSet;
            browsedCaption = caption;
        });
        window->show();
    }

    // setChecked rather than click, so a box that is already ticked stays ticked.
    void tick(TableId table) { window->checkBox(table)->setChecked(true); }
    // Counts by SQL on the database and not through the data module's Cuentas, so the number
    // doesn't depend on that table being open.
    std::int64_t chartRows() { return book.rowCount("CONTABANUAL", "ctas2024"); }
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    TestBook book;
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
    common::CurrentUser user;
    std::vector<MessageRequest> messages;
    MessageAnswer answer = MessageAnswer::Ok;
    ui::ScopedMessageHook hook;
    db::DataSet* browsed = nullptr;
    QString browsedCaption;
    std::unique_ptr<Tformcreabase> window;
};

TEST_F(MaintenanceWindow, OneBoxPerCataloguedTableInItsGroup) {
    EXPECT_EQ(window->windowTitle(), "Recontruye Tablas");
    int boxes = 0;
    for (const TableSpec& entry : tableCatalog()) {
        // An entry without a caption has no box in the window, so it is left out of the count
        // compared below.
        if (entry.caption.empty())
            continue;
        ++boxes;
        QCheckBox* box = window->checkBox(entry.id);
        ASSERT_NE(box, nullptr) << entry.name;
        EXPECT_EQ(box->text().toStdString(), entry.caption);
        auto* group = qobject_cast<QGroupBox*>(box->parentWidget());
        ASSERT_NE(group, nullptr) << entry.name;
        EXPECT_EQ(group->title().toStdString(), entry.group) << entry.name;
    }
    // Together with the loop above this excludes extra boxes: each captioned entry has one, and
    // there are no others.
    EXPECT_EQ(window->findChildren<QCheckBox*>().size(), boxes);
    for (const char* name : {"btonanalisis", "btonauxiliares", "btonbitacora", "btonitconttr",
                             "btonTrAnalisis", "btonitemgastos"})
        EXPECT_NE(window->findChild<QCheckBox*>(name), nullptr) << name;
    QStringList groups;
    for (auto* group : window->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_EQ(groups, (QStringList{"Contabilidad", "Compras", "Ventas", "Contabilidad Anual",
                                   "Empresas", "Honorarios Recibidos", "Activo Fijo"}));
    QStringList buttons;
    for (QPushButton* button :
         {window->borraButton(), window->verificaButton(), window->reindexaButton(),
          window->navegaButton(), window->imprimeButton(), window->creaAnoButton(),
          window->saleButton()})
        buttons << button->text();
    // The ampersand belongs to the text; Qt reads it as the mark of the shortcut letter.
    EXPECT_EQ(buttons, (QStringList{"&Borra", "&Verifica", "&Re Indexa", "&Navega",
                                    "Imprime Control", "Crea Año", "&Sale"}));
}

TEST_F(MaintenanceWindow, ShowingSetsTheProcessYearAndTicksOnlyMissingTables) {
    EXPECT_EQ(window->yearSpinner()->value(), TestBook::kYear);
    EXPECT_FALSE(window->memo()->isVisible());
    EXPECT_TRUE(window->tickedTables().empty());
    tick(TableId::ctas);
    // The window must be hidden first, as show() on a visible window gives no new show event and
    // the ticks would not be set again.
    window->hide();
    window->show();
    EXPECT_TRUE(window->tickedTables().empty()) << "no tick is left over from an earlier visit";
}

// Shown for each login in turn, as the menu and the opening of a company show it: the type of
// the login of that moment decides, also when a supervisor comes after a refused type.
TEST_F(MaintenanceWindow, OnlyTheSupervisorEmptiesOrReindexesTables) {
    struct Case {
        std::optional<std::string> type; // nullopt: nobody logged in
        bool allowed;
    };
    const Case cases[] = {
        {"CONTADOR", false}, {"DIGITADOR", false}, {std::nullopt, false}, {"SUPERVISOR", true}};
    for (const Case& c : cases) {
        const std::string name = c.type.value_or("(nadie)");
        // The same user object is assigned anew for each case; a case without a type gets a
        // default CurrentUser, which stands for nobody logged in.
        user = c.type ? common::CurrentUser("PEDRO", *c.type, "1111", book.transactionFolder())
                      : common::CurrentUser();
        messages.clear();
        // With Cancel the supervisor gets as far as the question but deletes nothing, so the chart
        // must keep its 17 rows in all four cases.
        answer = MessageAnswer::Cancel;
        // The callback takes the place of the modal loop: it clicks while the window is shown and
        // then returns, so the call ends without a user closing the dialog.
        desktop::runTableMaintenance(*window, user, [&](QDialog& shown) {
            tick(TableId::ctas);
            window->borraButton()->click();
            // The supervisor skips this click, so the single message expected below can come from
            // Borra alone.
            if (!c.allowed)
                window->reindexaButton()->click();
            return shown.result();
        });
        EXPECT_EQ(chartRows(), chartSize()) << name;
        if (c.allowed) {
            ASSERT_EQ(messages.size(), 1u) << name;
            EXPECT_EQ(messages.front().buttons, ui::MessageButtons::OkCancel) << "the question";
            continue;
        }
        ASSERT_EQ(messages.size(), 2u) << name << ": refused before any question";
        EXPECT_EQ(messages[0].text, Tformcreabase::kOnlySupervisorDeletes) << name;
        EXPECT_EQ(messages[1].text, Tformcreabase::kOnlySupervisorReindexes) << name;
        // A re-index that starts leaves "Abriendo ..." in the status bar; an empty bar tells that
        // the refusal came before any table was touched.
        EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty()) << name;
    }
}

TEST_F(MaintenanceWindow, BorraEmptiesTheTickedTableAfterTheQuestion) {
    tick(TableId::ctas);
    answer = MessageAnswer::Cancel;
    window->borraButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().buttons, ui::MessageButtons::OkCancel);
    EXPECT_TRUE(messages.front().text.contains("VA CREAR LOS ARCHIVOS CON TILDE. Se perderá la "
                                               "información."));
    EXPECT_TRUE(messages.front().text.contains("Está seguro que desea continuar ?"));
    EXPECT_EQ(chartRows(), chartSize()) << "Cancel stops";

    answer = MessageAnswer::Ok;
    // The box is not ticked again here: the tick has to survive the Cancel for this second click
    // to empty the table.
    window->borraButton()->click();
    EXPECT_EQ(chartRows(), 0);
    // The two rows are the customer and the supplier seeded by the book.
    EXPECT_EQ(book.rowCount("CONTABILIDAD", "TabAuxiliares"), 2) << "unticked tables keep rows";
    EXPECT_TRUE(book.bd().Cuentas().active());
    EXPECT_TRUE(window->tickedTables().empty()) << "the new table opens";
}

TEST_F(MaintenanceWindow, NothingTickedIsSaidAndNothingDone) {
    for (QPushButton* button :
         {window->borraButton(), window->reindexaButton(), window->navegaButton()}) {
        // Cleared for each button, so the size of 1 below counts that button's message alone.
        messages.clear();
        button->click();
        ASSERT_EQ(messages.size(), 1u) << button->text().toStdString();
        EXPECT_EQ(lastMessage(), Tformcreabase::kNothingTicked);
    }
    EXPECT_EQ(browsed, nullptr);
    EXPECT_EQ(chartRows(), chartSize());
}

TEST_F(MaintenanceWindow, ReindexShowsTheCountAndEachFailureWithItsReason) {
    // One table that can be re-indexed and one that can't, to show that a failure is reported for
    // its own table and the other is still done.
    tick(TableId::ctas);
    tick(TableId::cuentasagrupadas); // never created in the book
    window->reindexaButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().kind, MessageKind::Error);
    EXPECT_EQ(messages.front().text.toStdString(),
              "Incapaz de reconstruir índices para cuentasagrupadas\n\nRazón: " +
                  std::string(reindex_reason::kNotOpened));
    // The bar counts tables handled, not tables that succeeded: ctas and the failed
    // cuentasagrupadas make 2.
    EXPECT_EQ(window->progressBar()->value(), 2);
    EXPECT_EQ(window->statusBar()->currentMessage(), "Abriendo cuentasagrupadas...");
    EXPECT_TRUE(book.bd().Cuentas().active());
    EXPECT_EQ(book.bd().Cuentas().recordCount(), chartSize());
}

TEST_F(MaintenanceWindow, VerificaTicksTheTablesThatDoNotOpen) {
    // The company is closed first so that the data module doesn't hold the table open while it is
    // dropped.
    book.bd().closeCompany();
    db::Table(book.session(), "CONTABILIDAD", "TabHonorarios").dropTable();
    window->verificaButton()->click();
    EXPECT_EQ(window->tickedTables(), std::set<TableId>{TableId::TabHonorarios});
    EXPECT_TRUE(window->hasMissingTables());
    // The test closed the company itself, so an active chart shows that Verifica opened it again,
    // even with another table missing.
    EXPECT_TRUE(book.bd().Cuentas().active());
    EXPECT_TRUE(book.bd().TRContables().active()) << "the working tables open too";
}

TEST_F(MaintenanceWindow, CreaAnoOnAnExistingYearLeavesItsRows) {
    // The spinner still shows 2024, whose tables the book created, so this click meets an existing
    // chart.
    window->creaAnoButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(lastMessage(), "Plan de cuenta ya existe. Se supone año creado");
    EXPECT_EQ(chartRows(), chartSize());
    EXPECT_TRUE(book.bd().Cuentas().active());

    // The book creates tables for 2024 alone, so 2025 is a new year here.
    window->yearSpinner()->setValue(2025);
    window->creaAnoButton()->click();
    EXPECT_EQ(messages.back().kind, MessageKind::Information);
    EXPECT_EQ(lastMessage(), "Contabilidad creada para año 2025");
    // The new year starts with an empty chart; the 17 accounts of 2024 are not copied into it.
    EXPECT_EQ(book.rowCount("CONTABANUAL", "ctas2025"), 0);
    EXPECT_EQ(book.bd().Cuentas().tableName(), "ctas2024") << "the process year stays";
    EXPECT_EQ(book.bd().Cuentas().recordCount(), chartSize());
}

TEST_F(MaintenanceWindow, NavegaOpensTheBrowserOnTheTickedTable) {
    tick(TableId::tabClientes);
    window->navegaButton()->click();
    // Addresses are compared: the browser must get the data module's own Clientes, not a second
    // table opened on the same data.
    EXPECT_EQ(browsed, &book.bd().Clientes());
    EXPECT_EQ(browsedCaption, "Clientes");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaintenanceWindow, ImprimeControlPrintsTheCountsOfTheCompany) {
    window->imprimeButton()->click();
    ASSERT_TRUE(messages.empty()) << lastMessage().toStdString();
    // The job ends in the collector instead of a printer, so its pages can be searched as text.
    ASSERT_EQ(sink.jobs.size(), 1u);
    const report::Page& page = sink.jobs.front().pages.front();
    // The date is the book's fixed today, 15 March 2024, not the day of the run.
    EXPECT_NE(page.findText("Control de registro al : 15/03/2024"), nullptr);
    EXPECT_NE(page.findText("Empresa : COMERCIAL LOS ANDES LTDA."), nullptr);
    const report::TextRun* chart = page.findText("ctas2024");
    ASSERT_NE(chart, nullptr);
    // Runs with the same y stand on the same printed line, so the count 17 must be found beside
    // ctas2024 and not just somewhere on the page.
    bool countOnItsLine = false;
    for (const report::TextRun& run : page.texts())
        countOnItsLine |= run.y == chart->y && run.text == std::to_string(chartSize());
    EXPECT_TRUE(countOnItsLine);
    EXPECT_NE(page.findText("TabAuxiliares"), nullptr);
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(MaintenanceWindow, LooksRightWhenGrabbed) {
    window->resize(window->sizeHint());
    const QPixmap picture = window->grab();
    // This only checks that the window can be drawn; how it looks is left to the saved picture.
    EXPECT_FALSE(picture.isNull());
    // TESELA_SCREENSHOTS=<folder> keeps the picture for a look by eye.
    const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
    if (!folder.isEmpty())
        picture.save(folder + "/tformcreabase.png");
}

} // namespace
} // namespace tesela::store
