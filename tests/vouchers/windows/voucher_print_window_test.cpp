// The prints of the voucher window's list page, offscreen on the test book: the number dialog
// with its range, the paper question, the refusals shown, and the listings of the list.
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/not_yet_available.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/voucher_print.h"
#include "vouchers/windows/tformpidecomprobante.h"

#include <QPushButton>
#include <QSpinBox>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::bookInvariantsHold;
using store::testing::credit;
using store::testing::debit;
using store::testing::VoucherSpec;

// Joins the voucher window to a LinePrinter whose finished jobs end up in `sink`, so a test can
// count pages and search their text without a real printer. Fixed font metrics keep the layout
// independent of the fonts installed.
class VoucherListPrints : public VoucherWindowTest {
protected:
    VoucherListPrints()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {}

    // Debit and credit are both 1000, so each voucher balances and the book's invariants can be
    // checked after printing.
    void post(const std::string& tipo, std::int64_t folio, int day) {
        (void)book.postVoucher(VoucherSpec{tipo,
                                           folio,
                                           day,
                                           "Venta al contado",
                                           {debit("1.01.001", 1000), credit("4.01.001", 1000)}});
    }

    // The number dialog answered with `folio` and range end `hasta`, or cancelled.
    void answerNumbers(std::int64_t folio, std::int64_t hasta, bool accept = true) {
        // The arguments are captured by value because the script runs later, when the dialog
        // opens, long after this call has returned.
        modalScripts.push_back([=, this](QDialog& dialog) {
            auto& numbers = dynamic_cast<Tformpidecomprobante&>(dialog);
            // What the dialog offered is recorded before the test's own numbers overwrite it.
            proposed.push_back(numbers.editfolio->value());
            rangeShown.push_back(numbers.edithasta->isVisible());
            numbers.editfolio->setValue(static_cast<int>(folio));
            numbers.edithasta->setValue(static_cast<int>(hasta));
            (accept ? numbers.btonacepta : numbers.btoncancela)->click();
        });
    }

    std::unique_ptr<Tformcontable> openWithPrinter() {
        auto window = open();
        window->setPrinter(&printer);
        return window;
    }

    // The order of these members matters: C++ builds them as declared, the engine is given `sink`,
    // and the printer is given the engine and `progress`.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
    std::vector<int> proposed;
    std::vector<bool> rangeShown;
};

TEST_F(VoucherListPrints, ThePrintsAreOfferedOnceThereIsAPrinter) {
    auto window = openWithPrinter();
    for (QPushButton* print :
         {window->btonimprime, window->btonimpanalisis, window->btonresumido, window->btonnomina})
        EXPECT_TRUE(print->isEnabled()) << print->text().toStdString();
}

TEST_F(VoucherListPrints, ImprimeAsksTheRangeAndThePaperThenPrintsEveryVoucherInIt) {
    post("E", 3, 6);
    post("I", 3, 5);
    post("I", 4, 7);
    post("I", 9, 8);
    auto window = openWithPrinter();
    // The range covers folios 3 to 4 of either type: E 3, I 3 and I 4 are printed, one page each,
    // and I 9 is left out.
    answerNumbers(3, 4);
    // Answering No to the paper question selects the foliated mode, checked below through
    // paperMode().
    answers.push_back(ui::MessageAnswer::No); // pre-numbered sheets
    window->btonimprime->click();
    processEvents();

    ASSERT_EQ(proposed, std::vector<int>{3}) << "the list's current voucher is proposed";
    EXPECT_EQ(rangeShown, std::vector<bool>{true});
    EXPECT_TRUE(messageSeen(common::kPaperQuestion));
    EXPECT_EQ(printer.paperMode(), common::PaperMode::Foliated);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs.front().pages.size(), 3u) << "E 3, I 3 and I 4";
    // The date is that of E 3, posted on day 6, and not of I 3, posted on day 5.
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Comprobante 3 al 4 06/03/2024");
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherListPrints, RefusalsAndCancelPrintNothing) {
    post("I", 1, 5);
    auto window = openWithPrinter();
    const std::vector<std::string> auditBefore = book.auditTexts();
    struct Case {
        QPushButton* button;
        std::int64_t folio;
        std::int64_t hasta;
        bool accept;
        const char* shown; // nullptr: nothing
    };
    // Only folio 1 exists. A range end of 0 asks for a single voucher, and its absence gives a
    // message that depends on the button; an empty range such as 5 to 8 gives the same message for
    // both. The cancelled cases use folio 1, so nothing but the Cancel can stop the print.
    const Case cases[] = {
        {window->btonimprime, 2, 0, true, kSignedVoucherMissing},
        {window->btonimprime, 5, 8, true, kVoucherRangeMissing},
        {window->btonimpanalisis, 2, 0, true, kAnalysedVoucherMissing},
        {window->btonimpanalisis, 5, 8, true, kVoucherRangeMissing},
        {window->btonimprime, 1, 0, false, nullptr},
        {window->btonimpanalisis, 1, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString() + " " + std::to_string(c.folio));
        // Cleared for every case, so that comparing with a one-element vector proves exactly one
        // message was shown.
        messages.clear();
        answerNumbers(c.folio, c.hasta, c.accept);
        c.button->click();
        processEvents();
        if (c.shown != nullptr)
            EXPECT_EQ(messages, std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(messages.empty());
    }
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_EQ(book.auditTexts(), auditBefore);
}

TEST_F(VoucherListPrints, TheAnalysedPrintUsesThePaperModeInForce) {
    post("I", 2, 5);
    auto window = openWithPrinter();
    // Set beforehand because this print does not ask about paper: it takes whatever mode the
    // printer already has, and a wrongly asked question would show in the messages.
    printer.setPaperMode(common::PaperMode::Foliated);
    answerNumbers(2, 0);
    window->btonimpanalisis->click();
    processEvents();
    EXPECT_FALSE(messageSeen(common::kPaperQuestion));
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs.front().pages.front().findText("Nombre "), nullptr)
        << "pre-numbered sheets carry the company block";
    EXPECT_NE(sink.jobs.front().pages.front().findText("Tipo  : I"), nullptr);
    EXPECT_EQ(book.auditTexts().back(), "Imprime  Comprobante con Análisis 2 05/03/2024");
}

TEST_F(VoucherListPrints, ResumidoAndNominaListTheList) {
    post("I", 1, 5);
    post("E", 2, 6);
    auto window = openWithPrinter();
    window->btonresumido->click();
    processEvents();
    window->btonnomina->click();
    processEvents();
    // Each button gives one job, in the order of the clicks: the account summary is jobs[0] and
    // the roster jobs[1]. Neither needs a number dialog, so no script is queued.
    ASSERT_EQ(sink.jobs.size(), 2u);
    EXPECT_NE(sink.jobs[0].pages.front().findText("Resumen de Cuentas"), nullptr);
    EXPECT_NE(sink.jobs[0].pages.front().findText("1.01.001"), nullptr);
    const report::Page& roster = sink.jobs[1].pages.front();
    EXPECT_NE(roster.findText("Nómina de Comprobantes Contables"), nullptr);
    EXPECT_NE(roster.findText("Fecha >= '2024-03-01' and  Fecha <= '2024-03-31'"), nullptr)
        << "the list's filter is the second title";
    EXPECT_NE(roster.findText("E"), nullptr);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace tesela::vouchers
