// "Biblioteca" offscreen: the month folders of the process year, the sorted copies of a month,
// an analysis name refused, a copy shown in the viewer (library mode) and written back from
// it, and the menu entry.
#include "common/printing/line_printer.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/menu_actions.h"
#include "vouchers/windows/tformbiblioteca.h"
#include "vouchers/windows/tformcomprobante.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::credit;
using store::testing::debit;
namespace fs = std::filesystem;

// The fixture works on real folders and tables of the test book, and only the modal step is
// replaced: a dialog the window would run is shown and handed to a queued script, so a test can
// act inside the viewer without blocking.
class BibliotecaTest : public VoucherWindowTest {
protected:
    // Two vouchers are posted in March and two bare folders added. 202403 is not made here, yet
    // the tests expect it with copies in it, so they also depend on posting having written the
    // library.
    BibliotecaTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        // Folio 12 goes in before 3, so a list left in posting order would fail. The copies carry
        // six-digit numbers, and as text 000003 sorts before 000012, where plain 3 would come
        // after 12.
        for (std::int64_t folio : {12, 3})
            (void)book.postVoucher({"I",
                                    folio,
                                    5,
                                    "Venta " + std::to_string(folio),
                                    {debit("1.01.001", 100), credit("4.01.001", 100)}});
        // A month of the process year with no copies in it: it must appear in the tree and give an
        // empty list.
        fs::create_directories(book.companyFolder() / "biblioteca" / "2024" / "202401");
        // A month of another year, there to prove that the tree leaves it out.
        fs::create_directories(book.companyFolder() / "biblioteca" / "2023" / "202312");
    }
    // The runner set here must be in place before a test presses "Ver": it checks that the dialog
    // is the voucher viewer, shows it, and runs at most one script. With no script queued the
    // viewer is just shown and the call returns.
    std::unique_ptr<Tformbiblioteca> open() {
        auto window = std::make_unique<Tformbiblioteca>(bd, printer, userWith("1111"));
        window->setRunModal([this](QDialog& dialog) {
            auto* viewer = dynamic_cast<Tformcomprobante*>(&dialog);
            EXPECT_NE(viewer, nullptr);
            dialog.show();
            processEvents();
            if (!modalScripts.empty()) {
                // The script is moved out before its slot is popped, because popping destroys the
                // element. Popping before the call also means that a dialog opened from inside the
                // script would take the next script, not this one again.
                auto script = std::move(modalScripts.front());
                modalScripts.pop_front();
                script(dialog);
            }
            return 0;
        });
        window->show();
        processEvents();
        return window;
    }
    // The ASSERT leaves only this helper, not the calling test, so a missing month shows up as
    // this failure plus whatever the test checks next.
    static void chooseMonth(Tformbiblioteca& window, const QString& month) {
        const auto found =
            window.treecarpetas->findItems(month, Qt::MatchExactly | Qt::MatchRecursive);
        // The months are children of the year item, so a search without the recursive flag would
        // see "2024" alone and find no month.
        ASSERT_EQ(found.size(), 1) << month.toStdString();
        window.treecarpetas->setCurrentItem(found.front());
        processEvents();
    }
    static void chooseName(Tformbiblioteca& window, const QString& name) {
        // An exact match is needed: "I 000012 Dia 05 Venta 12" is also contained in "ZI 000012 Dia
        // 05 Venta 12", and a looser search would return two items.
        const auto found = window.listarchivos->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window.listarchivos->setCurrentItem(found.front());
    }
    // Rows are read from top to bottom, so comparing the result checks the order as well as the
    // content.
    static QStringList names(const Tformbiblioteca& window) {
        QStringList out;
        for (int row = 0; row < window.listarchivos->count(); ++row)
            out << window.listarchivos->item(row)->text();
        return out;
    }

    // Members are built in the order declared, whatever the initializer list says. The sink must
    // come before the engine, and the engine and progress before the printer, since each is handed
    // to the next constructor.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
};

TEST_F(BibliotecaTest, ListsTheMonthsOfTheProcessYearAndTheSortedCopiesOfOne) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Biblioteca");
    EXPECT_EQ(window->lbelselecciona->text(), "Selecciona ( aaaamm  ) Año mes ");
    EXPECT_EQ(window->btonver->text(), "Ver Ciomprobante");
    EXPECT_EQ(window->btonsale->text(), "Sale");
    ASSERT_EQ(window->treecarpetas->topLevelItemCount(), 1);
    QTreeWidgetItem* year = window->treecarpetas->topLevelItem(0);
    EXPECT_EQ(year->text(0), "2024");
    // The disk holds 202401, 202403 and 202312; two children mean that the last was left out.
    ASSERT_EQ(year->childCount(), 2) << "the months of 2024 only";
    EXPECT_EQ(year->child(0)->text(0), "202401");
    EXPECT_EQ(year->child(1)->text(0), "202403");

    chooseMonth(*window, "202403");
    keepScreenshot(*window, "tformbiblioteca.png");
    EXPECT_EQ(names(*window),
              (QStringList{"I 000003 Dia 05 Venta 3", "I 000012 Dia 05 Venta 12",
                           "ZI 000003 Dia 05 Venta 3", "ZI 000012 Dia 05 Venta 12"}));
    chooseMonth(*window, "202401");
    // The four names of March must be gone, which shows that an empty month clears the list
    // instead of leaving the previous one standing.
    EXPECT_TRUE(names(*window).isEmpty());
}

TEST_F(BibliotecaTest, AnAnalysisNameIsRefusedAndACopyOpensTheViewerInLibraryMode) {
    auto window = open();
    chooseMonth(*window, "202403");
    chooseName(*window, "ZI 000012 Dia 05 Venta 12");
    window->btonver->click();
    // Comparing the whole vector also proves that this was the only message.
    EXPECT_EQ(messages, std::vector<std::string>{"Debe pinchar Comprobante. Este es un análisis "});

    // The voucher is gone from the year; the viewer writes it back.
    db::Connection& company = book.session().database(store::databases::kContabAnual).connection();
    // Both tables lose the rows of folio 12, while folio 3 stays. Without this the line count at
    // the end would be two even if the viewer wrote nothing.
    for (const char* table : {"comc2024", "comd2024"})
        company.execute(std::string("DELETE FROM ") + table + " WHERE Folio = 12");
    // The refusal from the first click is dropped, so that front and back below speak of the
    // viewer alone.
    messages.clear();
    std::string shownNumber;
    // The captures by reference are sound because the script runs inside the click on "Ver", while
    // these locals are alive. It must be queued before that click.
    modalScripts.push_back([&](QDialog& dialog) {
        auto& viewer = dynamic_cast<Tformcomprobante&>(dialog);
        EXPECT_TRUE(viewer.libraryMode());
        shownNumber = viewer.editnumero->text().toStdString();
        EXPECT_EQ(viewer.editglosa->text(), "Venta 12");
        viewer.btonrecupera->click();
    });
    chooseName(*window, "I 000012 Dia 05 Venta 12");
    window->btonver->click();
    // The string starts empty, so this also fails if no viewer was opened and the script never
    // ran.
    EXPECT_EQ(shownNumber, "12");
    // front and back on an empty vector are undefined, hence an ASSERT here and not an EXPECT.
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find(" Seguro desea recuperar Comprobante tipo "),
              std::string::npos);
    EXPECT_EQ(messages.back(), "Listo");
    EXPECT_EQ(book.storedLines("I", 12).size(), 2u);
}

// This goes through the installed menu table instead of building the window itself, with a runner
// that records the title and returns at once.
TEST_F(BibliotecaTest, TheMenuEntryOpensTheLibrary) {
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    common::CurrentUser login = userWith("1111");
    std::vector<std::string> shown;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal =
                                         [&](QDialog& window) {
                                             EXPECT_NE(dynamic_cast<Tformbiblioteca*>(&window),
                                                       nullptr);
                                             shown.push_back(window.windowTitle().toStdString());
                                             return 0;
                                         },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    const forms::MenuAction open = actions.find(common::MenuCommand::VoucherLibrary);
    // The entry is tested before it is called, so a command with no action installed fails here
    // and not in the call.
    ASSERT_TRUE(open);
    QWidget main;
    open(&main);
    // One element exactly: the entry ran a single modal window, once.
    EXPECT_EQ(shown, std::vector<std::string>{"Biblioteca"});
}

} // namespace
} // namespace tesela::vouchers
