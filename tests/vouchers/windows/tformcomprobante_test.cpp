// "Comprobante Contable" offscreen: the header, DesCuentas, the analysis panel, "&Totaliza" on a
// posted voucher and on a library copy, "RECUPERA " with its question and "Listo", and that
// viewing leaves the voucher being entered alone.
#include "common/printing/line_printer.h"
#include "output/windows/file_dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "platform/sheet/biff2_stream.h"
#include "platform/sheet/sheet_limits.h"
#include "platform/ui/data_grid.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_view.h"
#include "vouchers/windows/tformcomprobante.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::AnalysisSpec;
using store::testing::credit;
using store::testing::debit;
using store::testing::kCustomer;
using store::testing::LineSpec;
using store::testing::TestBook;
namespace fs = std::filesystem;

// The voucher posted here is seen from two sides, the year's tables and the copy in the month's
// library folder, and the tests compare what the viewer allows and writes in each case.
class ComprobanteTest : public VoucherWindowTest {
protected:
    // The voucher balances: 1190 on the debit side against 1000 + 190 on the credit side. Only its
    // first line has an analysis row, which gives the tests one line with analysis and two
    // without.
    ComprobanteTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        LineSpec receivable = debit("1.01.003", 1190);
        receivable.analysis = AnalysisSpec{kCustomer, "FACTURA", 120};
        (void)book.postVoucher({"I",
                                12,
                                5,
                                "Venta Ferretería",
                                {receivable, credit("4.01.001", 1000), credit("2.01.002", 190)}});
    }
    // The view is taken by value and moved into the window, so each call needs a freshly read one.
    // A library copy changed on disk must be read again through a new call.
    std::unique_ptr<Tformcomprobante> open(VoucherView view, const std::string& rights = "1111") {
        auto window =
            std::make_unique<Tformcomprobante>(bd, printer, std::move(view), userWith(rights));
        window->show();
        processEvents();
        return window;
    }
    std::unique_ptr<Tformcomprobante> openPosted() {
        return open(viewStoredVoucher(bd, {TestBook::day(5), 12, "I"}));
    }
    // The path is year, then year and month, as in 2024/202403. It also serves as the key under
    // which the session opens and releases its connection.
    fs::path monthFolder() const { return book.companyFolder() / "biblioteca" / "2024" / "202403"; }
    // Reads the text colour from the palette, so it sees a colour set on the WindowText role.
    static QColor colourOf(const QLabel* label) {
        return label->palette().color(QPalette::WindowText);
    }

    // Declaration order is construction order: sink, engine, progress, then the printer that is
    // given the last two.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
};

TEST_F(ComprobanteTest, ShowsThePostedVoucherReadOnly) {
    auto window = openPosted();
    keepScreenshot(*window, "tformcomprobante.png");
    EXPECT_EQ(window->windowTitle(), "Comprobante Contable");
    EXPECT_EQ(window->height(), 700);
    EXPECT_EQ(window->edittipo->text(), "INGRESO");
    EXPECT_EQ(window->editnumero->text(), "12");
    EXPECT_EQ(window->editfecha->text(), "05/03/2024");
    EXPECT_EQ(window->editglosa->text(), "Venta Ferretería");
    EXPECT_TRUE(window->editglosa->isReadOnly());
    // Nothing has been clicked yet, so the first line is already current when the window opens.
    EXPECT_EQ(window->lbeldescuenta->text(), "CLIENTES") << "the first line's account";
    EXPECT_TRUE(window->gridcomprobante->isReadOnly());
    EXPECT_TRUE(window->gridcomprobante->filterBarVisible());
    EXPECT_FALSE(window->btonrecupera->isVisible()) << "only a library copy is written back";
    EXPECT_FALSE(window->pnelanalisis->isVisible());
    EXPECT_EQ(window->lbelcentralizacion->text(), "");
    EXPECT_EQ(window->btonsalir->toolTip(), "Vuelve a panel anterior");
    EXPECT_EQ(window->btonanalisis->toolTip(), "Pinche aquí para mostrar Análisis");
    EXPECT_EQ(window->btontotaliza->toolTip(),
              "Pinche aquí para totalizar debe y haber ( Muestra diferencia )");

    // The totals are read only after this click. Both sides come to 1190, so the colours are blue
    // and the difference stays blank instead of showing a zero.
    window->btontotaliza->click();
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 1.190");
    EXPECT_EQ(window->lbelhaber->text(), "Haber :1.190");
    EXPECT_EQ(colourOf(window->lbeldebe), QColor(Qt::blue));
    EXPECT_EQ(colourOf(window->lbelhaber), QColor(Qt::blue));
    EXPECT_EQ(window->lbeldiferencia->text(), "");
}

TEST_F(ComprobanteTest, TheAnalysisPanelShowsTheCurrentLinesAnalysisRow) {
    auto window = openPosted();
    window->btonanalisis->click();
    ASSERT_TRUE(window->pnelanalisis->isVisible());
    EXPECT_EQ(window->editrut->text(), kCustomer);
    EXPECT_EQ(window->edittipodoc->text(), "FACTURA");
    EXPECT_EQ(window->editdocumento->text(), "120");
    // The panel is hidden before moving on; if it were still open, the last check could not tell
    // whether the button had opened it for the second line.
    window->btonoculta->click();
    EXPECT_FALSE(window->pnelanalisis->isVisible());

    // Moves the data set, not the grid's cursor, to the credit on 4.01.001. The label must follow
    // the data set, and this line has no analysis row.
    window->dscomprobante->dataSet()->next();
    processEvents();
    EXPECT_EQ(window->lbeldescuenta->text(), "VENTAS");
    window->btonanalisis->click();
    EXPECT_FALSE(window->pnelanalisis->isVisible()) << "a line without analysis changes nothing";
}

// First the copy is spoiled and refused, then restored and offered against a voucher that already
// exists, once with Cancel and once through to the end.
TEST_F(ComprobanteTest, ALibraryCopyTotalsItsOwnLinesAndIsWrittenBackAfterTheQuestion) {
    const std::string name = "I 000012 Dia 05 Venta Ferretería";
    {
        // The block ends the use of this connection before the session is told to release it
        // below.
        auto library = book.session().connectionFor(monthFolder());
        // Only the copy is changed. Its credits become 900 + 190 = 1090 against a debit of 1190,
        // hence the red labels and the difference of 100, while the voucher in the year still
        // balances.
        library->execute("UPDATE BibliotecaLineas SET Haber = 900 WHERE Linea = 2");
    }
    book.session().releaseConnection(monthFolder());
    auto unbalanced = open(viewLibraryCopy(bd, monthFolder(), 2024, 3, name));
    EXPECT_TRUE(unbalanced->btonrecupera->isVisible());
    unbalanced->btontotaliza->click();
    EXPECT_EQ(colourOf(unbalanced->lbeldebe), QColor(Qt::red));
    EXPECT_EQ(unbalanced->lbeldiferencia->text(), "100");
    unbalanced->btonanalisis->click();
    keepScreenshot(*unbalanced, "tformcomprobante-biblioteca.png");
    unbalanced->btonrecupera->click();
    EXPECT_TRUE(messageSeen("Comprobante descuadrado")) << "posting's refusal";
    // The viewer of the spoiled copy goes away before the copy is changed again.
    unbalanced.reset();

    {
        auto library = book.session().connectionFor(monthFolder());
        // Back to 1000, so that the copy balances and posting no longer has a reason to refuse it.
        library->execute("UPDATE BibliotecaLineas SET Haber = 1000 WHERE Linea = 2");
    }
    book.session().releaseConnection(monthFolder());
    (void)book.postVoucher(
        {"I", 12, 5, "Venta corregida", {debit("1.01.001", 50), credit("4.01.001", 50)}});
    // The year now holds another voucher under the same type and number, with two lines against
    // the copy's three. The line count therefore tells which of them is stored.
    auto window = open(viewLibraryCopy(bd, monthFolder(), 2024, 3, name));

    messages.clear();
    answers = {ui::MessageAnswer::Cancel};
    window->btonrecupera->click();
    // One message only: the question was asked and no "Listo" followed. The ASSERT also guards the
    // index below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(" Ya Existe "), std::string::npos);
    EXPECT_EQ(book.storedLines("I", 12).size(), 2u) << "Cancel writes nothing";

    messages.clear();
    // No answer is queued this time, and the write is expected to go through on the fixture's own
    // reply.
    window->btonrecupera->click();
    EXPECT_EQ(messages.back(), "Listo");
    // Three lines, not five: the copy replaces the two lines of the corrected voucher instead of
    // adding to them.
    EXPECT_EQ(book.storedLines("I", 12).size(), 3u);
    EXPECT_EQ(book.auditTexts().back(), "Recupera Comprobante I 12 05/03/2024");
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
}

// A voucher half entered has one line in ItConttr and the viewed one has three, so a viewer that
// loaded its lines into that table would change both the count and the account.
TEST_F(ComprobanteTest, ViewingLeavesTheVoucherBeingEnteredAlone) {
    book.writeWorkingVoucher({"E", 40, 9, "Pago a medio escribir", {debit("2.01.001", 300)}});
    {
        // The window lives in its own block, so the checks run after it has been filtered, closed
        // and destroyed.
        auto window = openPosted();
        window->gridcomprobante->setFilterText(0, QStringLiteral("4.01.001"));
        processEvents();
        window->close();
    }
    EXPECT_EQ(book.rowCount(store::databases::kAlias, "ItConttr"), 1);
    EXPECT_EQ(book.valueOf(store::databases::kAlias, "SELECT Cuenta FROM ItConttr"),
              db::Value{"2.01.001"});
    EXPECT_EQ(voucherBook(bd).currentVoucher().folio, 40);
    EXPECT_EQ(voucherBook(bd).currentVoucher().tipo, "E");
}

TEST_F(ComprobanteTest, ExcelWritesTheLinesTheGridShows) {
    auto window = openPosted();
    // The filter on column 0 leaves one of the three lines, which shows that the export follows
    // the grid and not the whole voucher.
    window->gridcomprobante->setFilterText(0, QStringLiteral("4.01.001"));
    processEvents();
    const fs::path file = book.root() / "comprobante.xls";
    QString proposed;
    // Stands in for the save dialog for as long as this object lives. It keeps the name proposed
    // and answers with a path in the book's folder, so it must exist before the button is pressed.
    output::ScopedFileDialogHook save([&](const output::FileDialogRequest& request) {
        proposed = request.proposedName;
        return std::optional<QString>(QString::fromStdString(file.string()));
    });
    window->btonexcel->click();
    processEvents();
    EXPECT_TRUE(proposed.startsWith("Comprobante Contable")) << proposed.toStdString();
    // Opened as binary because a sheet stream may hold bytes that text mode would translate on
    // Windows.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const sheet::SheetData sheet = sheet::readBiff2Sheet(bytes.str(), sheet::SheetLimits{});
    ASSERT_EQ(sheet.rowCount(), 2) << "the titles and the one line the filter leaves";
    EXPECT_EQ(sheet::cellText(sheet.cell(0, 0)), "Cuenta");
    EXPECT_EQ(sheet::cellText(sheet.cell(1, 0)), "4.01.001");
    // The amount is read back as 1000, without the thousands point that the labels on screen use.
    EXPECT_EQ(sheet::cellText(sheet.cell(1, 6)), "1000");
}

} // namespace
} // namespace tesela::vouchers
