/*
 * Shows the year-end closing as four buttons and passes each step to YearEndClosing, which does
 * the work. The window itself adds the questions, the progress panel and the messages. Each step
 * runs inside showingErrors, so a failure is displayed and the window stays open for another try.
 * Creating the year and copying the chart both end by refreshing the create button, since either
 * may change whether the next year exists.
 */
#include "maintenance/windows/tformcierre.h"

#include "forms/window_progress_panel.h"
#include "maintenance/year_end.h"
#include "maintenance/year_end_messages.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "vouchers/windows/tformpidecomprobante.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::maintenance {

namespace text = year_end_text;

namespace {

QString qtext(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

constexpr int kTransferTypeIndex = 2; // "TRASPASO" in the voucher number dialog

// Runs a step and shows what stops it through the shared error display.
template <class Step> void showingErrors(QWidget* window, Step&& step) {
    // A return inside the step leaves only the step, not the calling method, so whatever the
    // caller does after showingErrors still runs, also after an error.
    try {
        step();
    } catch (...) {
        ui::reportCurrentException(window);
    }
}

} // namespace

// closing_ is built before the body runs because two of the labels take their text from it. Those
// texts are set once and not refreshed later.
Tformcierre::Tformcierre(store::TBD& bd, store::TableMaintenance& maintenance,
                         store::CompanyParameters& parameters, QWidget* parent,
                         NumberQuestion askNumber)
    : forms::Tformform(parent),
      closing_(std::make_unique<YearEndClosing>(bd, maintenance, parameters)),
      askNumber_(std::move(askNumber)) {
    setObjectName("Tformcierre");
    setWindowTitle(QString::fromUtf8(text::kCaption));
    // The four steps in one block, which stays at the top when the window is maximised.
    auto* outer = new QVBoxLayout(this);
    auto* steps = new QGroupBox;
    steps->setMaximumWidth(640);
    outer->addWidget(steps);
    outer->addStretch(1);
    auto* grid = new QGridLayout(steps);
    // Label and button are passed by reference to the member pointers, so each call fills the
    // public fields as well as the grid row.
    auto row = [&](int at, QLabel*& label, const std::string& caption, QPushButton*& button,
                   const char* buttonCaption, void (Tformcierre::*action)()) {
        label = new QLabel(qtext(caption));
        button = new QPushButton(QString::fromUtf8(buttonCaption));
        button->setAutoDefault(false);
        grid->addWidget(label, at, 0);
        grid->addWidget(button, at, 1);
        connect(button, &QPushButton::clicked, this, action);
    };
    row(0, lbelcrea, closing_->createLabel(), btoncrea, "&Crea", &Tformcierre::crea);
    row(1, lbelcuentas, text::kCopyChartLabel, btoncuentas, "C&uentas", &Tformcierre::cuentas);
    row(2, lbelgenera, closing_->openingLabel(), btongenera, "&Genera", &Tformcierre::genera);
    row(3, lbelcierra, text::kCloseLabel, btoncierra, "C&ierra", &Tformcierre::cierra);
    grid->setColumnStretch(0, 1);
    // Gives the create button its first state; without it the button would be enabled even when
    // the next year is there already.
    refreshCreate();
}

// Defined here because the header only forward-declares YearEndClosing, and unique_ptr needs the
// complete type to delete it.
Tformcierre::~Tformcierre() = default;

void Tformcierre::refreshCreate() {
    btoncrea->setEnabled(!closing_->nextYearExists());
}

std::optional<std::int64_t> Tformcierre::askNumber(std::int64_t proposed) {
    // A question given to the constructor takes the place of the dialog, so the step can run
    // without one.
    if (askNumber_)
        return askNumber_(proposed);
    vouchers::Tformpidecomprobante dialog(this);
    const auto choice = dialog.ask(kTransferTypeIndex, proposed);
    if (!choice)
        return std::nullopt;
    return choice->folio;
}

void Tformcierre::crea() {
    showingErrors(this, [&] {
        // The panel lives inside the step, so on an exception it is gone before the error is
        // shown.
        forms::WindowProgressPanel panel(this);
        closing_->createNextYear(&panel);
    });
    // Runs after a failure too, because the step may have stopped at any point.
    refreshCreate();
}

void Tformcierre::cuentas() {
    const std::string question = text::withYear(text::kCopyChartQuestion, closing_->openingYear()) +
                                 text::kCopyChartQuestionEnd;
    if (!ui::confirmOkCancel(this, qtext(question)))
        return;
    showingErrors(this, [&] {
        std::optional<std::string> created;
        {
            // The inner block ends the panel before the information box opens.
            forms::WindowProgressPanel panel(this);
            created = closing_->copyChartAgain(&panel);
        }
        if (created)
            ui::showInformation(this, qtext(*created));
    });
    refreshCreate();
}

void Tformcierre::genera() {
    showingErrors(this, [&] {
        // The check comes first, so the user is not asked for a number when no opening can be
        // made.
        closing_->checkOpeningPossible();
        const auto folio = askNumber(closing_->proposedOpeningNumber());
        if (!folio)
            return;
        // One earlier opening or more makes replace true and brings up the question; a No ends the
        // step with nothing generated. With none, the question is skipped.
        const bool replace = !closing_->earlierOpenings().empty();
        if (replace && !ui::askYesNo(this, qtext(text::withYear(text::kReplaceOpeningQuestion,
                                                                closing_->openingYear()) +
                                                 text::kReplaceOpeningEnd)))
            return;
        OpeningOutcome outcome;
        {
            forms::WindowProgressPanel panel(this);
            outcome = closing_->generateOpening(*folio, replace, &panel);
        }
        // The voucher has been generated by now, so the warning is shown in addition to its number
        // and does not stop the step.
        if (outcome.libraryWarning)
            ui::showWarning(this, qtext(*outcome.libraryWarning));
        ui::showInformation(this, qtext("Comprobante de Apertura grabado con número " +
                                        std::to_string(outcome.folio)));
    });
}

void Tformcierre::cierra() {
    // Set only when closeYear returns without an exception, so a failed closing keeps the window
    // open. A window made by the menu entry is deleted on close, and the next use starts afresh.
    bool closed = false;
    showingErrors(this, [&] {
        closing_->closeYear();
        closed = true;
    });
    if (closed)
        close();
}

} // namespace tesela::maintenance
