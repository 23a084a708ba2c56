// Text widths from Qt and PDF files written headless.
#include "platform/report/pdf_export.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/qt_fonts.h"
#include "platform/report/recording_canvas.h"
#include "platform/report/report_error.h"
#include "tests/platform/report/test_support.h"

#include <QFontInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace tesela::report {
namespace {

using testing::TempFolder;

class QtOutput : public ::testing::Test {};

TEST_F(QtOutput, ArialResolvesToLiberationSansWithItsWidths) {
    // QFontInfo reports the font that Qt really uses, while the QFont itself would only repeat the
    // family asked for.
    EXPECT_EQ(QFontInfo(toQFont(FontStyle{"Arial", 9, false})).family(),
              QStringLiteral("Liberation Sans"));
    QtFontMetrics metrics;
    const std::string sample = "Número de Registros 1.234";
    const double arial = metrics.textWidth({"Arial", 9, false}, sample);
    // The widths must be equal, not just close, because both names have to end at the same font.
    EXPECT_DOUBLE_EQ(arial, metrics.textWidth({"Liberation Sans", 9, false}, sample));
    // Liberation Sans at 9 points on 96 units per inch: "0" is 6.67 units wide, as Arial's.
    EXPECT_NEAR(metrics.textWidth({"Arial", 9, false}, "0000000000"), 66.7, 0.5);
    EXPECT_GT(metrics.textWidth({"Arial", 9, true}, sample), arial);
    // Doubling the point size doubles the width, with a tolerance of one unit over the whole
    // sample.
    EXPECT_NEAR(metrics.textWidth({"Arial", 18, false}, sample), 2 * arial, 1.0);
    EXPECT_EQ(metrics.textWidth({"Arial", 9, false}, ""), 0);
}

// Three pages, upright, sideways and upright again, so that a page size carried over from the page
// before would show. The line ends at 792, which leaves 18 units on the right of the 810 wide
// page, as on the left.
Job sampleJob() {
    RecordingCanvas canvas(JobSetup{"Libro Diario", -1, PageSize{810, 1010}, FontStyle{}},
                           std::make_shared<QtFontMetrics>());
    canvas.newPage(Orientation::Portrait);
    canvas.textOut(18, 18, "Primera página");
    canvas.setPenWidth(2);
    canvas.line({18, 40}, {792, 40});
    canvas.newPage(Orientation::Landscape);
    canvas.setBold(true);
    canvas.textOut(18, 18, "Dirección apaisada");
    canvas.newPage(Orientation::Portrait);
    canvas.textOut(18, 18, "Tercera");
    return canvas.takeJob();
}

// Reads a size such as "607.5 x 757.5" and ignores what follows. Text that does not match leaves
// zeros, which then fail the size checks.
std::pair<double, double> sizeOf(const std::string& text) {
    double width = 0;
    double height = 0;
    std::sscanf(text.c_str(), "%lf x %lf", &width, &height);
    return {width, height};
}

TEST_F(QtOutput, PdfHasOnePageForEveryJobPageAtTheConfiguredSize) {
    TempFolder folder;
    const auto pdf = folder.path() / "diario.pdf";
    renderJobToPdf(sampleJob(), pdf);

    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(testing::pdfPageCount(pdf), 3);
    // The page sizes can be read only where the pdfinfo tool is installed; elsewhere this part is
    // skipped.
    if (testing::haveTool("pdfinfo")) {
        // 810 x 1010 units of 1/96 inch are 607.5 x 757.5 points (the writer rounds).
        const auto [width1, height1] = sizeOf(testing::pdfPageSize(pdf, 1));
        EXPECT_NEAR(width1, 607.5, 1.0);
        EXPECT_NEAR(height1, 757.5, 1.0);
        const auto [width2, height2] = sizeOf(testing::pdfPageSize(pdf, 2));
        // Page 2 is landscape, so width and height change places.
        EXPECT_NEAR(width2, 757.5, 1.0);
        EXPECT_NEAR(height2, 607.5, 1.0);
    }
    // Searching for an accented word also checks that non-ASCII text survives the trip into the
    // PDF.
    if (auto text = testing::pdfPageText(pdf, 2)) {
        EXPECT_NE(text->find("Dirección apaisada"), std::string::npos) << *text;
    }
}

TEST_F(QtOutput, PdfRefusesAnEmptyJobAndAnUnwritableFile) {
    TempFolder folder;
    EXPECT_THROW(renderJobToPdf(Job{}, folder.path() / "vacio.pdf"), ReportError);
    // The refusal must come without leaving a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "vacio.pdf"));
    // A try block is used because the message matters too: it has to name the path that failed.
    // FAIL ends the test if nothing is thrown, and an exception of another type is not caught
    // here.
    try {
        renderJobToPdf(sampleJob(), folder.path() / "no-existe" / "x.pdf");
        FAIL() << "writing into a missing folder must fail";
    } catch (const ReportError& error) {
        EXPECT_NE(std::string(error.what()).find("no-existe"), std::string::npos);
    }
}

} // namespace
} // namespace tesela::report
