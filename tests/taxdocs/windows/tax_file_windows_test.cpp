// The tax file windows driven as the user would: the period chosen across the year, the file
// shown in the memo and saved where the save dialog points, the small-business parts written
// all at once.
#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/tax_file_layouts.h"
#include "taxdocs/tax_file_writer.h"
#include "taxdocs/windows/tformcomprasmipyme.h"
#include "taxdocs/windows/tformlibrosasii.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;
namespace fs = std::filesystem;

namespace {

// Drives the windows that build tax files, with message boxes and save dialogs replaced by hooks.
// Tests insert documents with stored(), let a window build its lines in the memo, set the path the
// dialog will answer and save. The hooks write to the fixture's lists, which is why they are
// declared after them: they are installed when the lists exist and removed before the lists go.
class TaxFileWindowsTest : public TaxDocsTest {
protected:
    TaxFileWindowsTest()
        : boxes_([this](const ui::MessageRequest& request) {
              messages.push_back(request.text.toStdString());
              return ui::MessageAnswer::Ok;
          }),
          dialogs_([this](const output::FileDialogRequest& request) -> std::optional<QString> {
              // An empty answer stands for a dialog that was cancelled.
              dialogTitles.push_back(request.title.toStdString());
              return chosen;
          }) {}

    // Puts a document in the given process period without touching its own date, so the two can
    // differ. Sales get an electronic invoice type of their own instead of the purchase type.
    void stored(TaxBook taxBook, double numero, int year, int month) {
        TaxDocument d = documentOf(taxBook, "FELECTRON", numero, 1000);
        if (taxBook == TaxBook::Sales)
            d.tipo = "FACTURAEL";
        d.anoProceso = year;
        d.mesProceso = month;
        insertDocument(bd, d);
    }

    static std::string bytesOf(const fs::path& file) { return test_support::readFile(file); }

    store::CompanyParameters parameters;
    test_support::TempFolder folder;
    std::optional<QString> chosen;
    std::vector<std::string> messages;
    std::vector<std::string> dialogTitles;

private:
    ui::ScopedMessageHook boxes_;
    output::ScopedFileDialogHook dialogs_;
};

// Asks for November 2023 to February 2024, where the first month is greater than the last.
// Comparing months without the year would find nothing. Purchases 2 and 3 fall inside, October's
// is left out, and the January sale is counted in its own book.
TEST_F(TaxFileWindowsTest, BookFilesOfAPeriodAcrossTheYear) {
    stored(TaxBook::Purchases, 1, 2023, 10);
    stored(TaxBook::Purchases, 2, 2023, 11);
    stored(TaxBook::Purchases, 3, 2024, 2);
    stored(TaxBook::Sales, 40, 2024, 1);
    Tformlibrosasii window(bd, parameters);
    output::testing::keepScreenshot(window, "tformlibrosasii.png");
    EXPECT_EQ(window.cboxmesdesde->currentIndex(), TestBook::kMonth - 1);
    EXPECT_EQ(window.spinanohasta->value(), TestBook::kYear);
    // Only the starting year is changed; the final year keeps the book's year, checked above.
    window.cboxmesdesde->setCurrentIndex(10); // Noviembre
    window.spinanodesde->setValue(2023);
    window.cboxmeshasta->setCurrentIndex(1); // Febrero
    window.muestra(TaxBook::Purchases);
    EXPECT_EQ(window.lblregistroscompras->text(), QStringLiteral("Número de Registros : 2"));
    EXPECT_EQ(window.griddocumentos->rowCount(), 2);
    window.libro(TaxBook::Purchases);
    const auto lines = window.memoLines();
    // One title line plus the two purchases.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], taxFileTitleLine(TaxFileKind::PurchaseBook));
    // The date is in March 2024, outside the range asked for: documents are chosen by process
    // period. The RUT is written without dots.
    EXPECT_TRUE(lines[1].starts_with("33;2;96512340-7;19;DISTRIBUIDORA SUR;1;2024-03-05;"))
        << lines[1];
    // The path chosen ends in .txt, yet the file is saved as compras.csv.
    chosen = QString::fromStdString((folder.path() / "compras.txt").string());
    window.aCsv();
    EXPECT_EQ(dialogTitles.back(), "Exportar Datos");
    EXPECT_EQ(bytesOf(folder.path() / "compras.csv"), taxFileBytes(lines));
    window.libro(TaxBook::Sales);
    EXPECT_EQ(window.lblregistrosventas->text(), QStringLiteral("Número de Registros : 1"));
    chosen.reset(); // "Cancelar" saves nothing
    window.aCsv();
    EXPECT_EQ(test_support::namesIn(folder.path()), (std::vector<std::string>{"compras.csv"}));
}

// One bad RUT leaves the memo empty, with no partial file. For 12.345.678 the weighted sum is 138,
// 138 mod 11 is 6, and the check digit would be 5, not 9.
TEST_F(TaxFileWindowsTest, AnInvalidRutStopsTheFileNamingTheDocument) {
    TaxDocument d = documentOf(TaxBook::Purchases, "FELECTRON", 77, 1000);
    d.rut = "12.345.678-9";
    insertDocument(bd, d);
    Tformlibrosasii window(bd, parameters);
    window.libro(TaxBook::Purchases);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), " RUT INVALIDO en documento FELECTRON 77 : 12.345.678-9");
    EXPECT_TRUE(window.memoLines().empty());
}

// Splits 120 documents into files of 50, 50 and 20. The February document must not be counted
// among March's.
TEST_F(TaxFileWindowsTest, SmallBusinessFilesOfFiftyAllAtOnce) {
    for (int i = 1; i <= 120; ++i)
        stored(TaxBook::Purchases, i, TestBook::kYear, TestBook::kMonth);
    stored(TaxBook::Purchases, 999, TestBook::kYear, 2); // another month
    Tformcomprasmipyme window(bd, parameters);
    window.showMonth();
    EXPECT_EQ(window.lblregistros->text(), QStringLiteral("Número de Registros : 120"));
    window.aMiPyme();
    // The memo holds a single part: one line more than its 50 documents.
    EXPECT_EQ(window.memo->toPlainText().split('\n').size(), 51);
    chosen = QString::fromStdString((folder.path() / "marzo.csv").string());
    window.aCsv();
    // One save writes the three parts, numbering them before the extension of the chosen name.
    EXPECT_EQ(test_support::namesIn(folder.path()),
              (std::vector<std::string>{"marzo-1.csv", "marzo-2.csv", "marzo-3.csv"}));
    // The window was never shown, so isVisible() would be false anyway; isVisibleTo() tells
    // whether the memo itself was hidden.
    EXPECT_FALSE(window.memo->isVisibleTo(&window));
}

} // namespace
