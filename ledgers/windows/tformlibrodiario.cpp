/*
 * Shows the voucher lines between two dates in a grid and sends the same lines to the printer or
 * to a spreadsheet. Every action builds a new JournalReader from the process year and the two date
 * fields, so no lines are kept between actions and a printout follows the dates on screen at that
 * moment. The work runs inside runShowingErrors with the window as parent.
 */
#include "ledgers/windows/tformlibrodiario.h"

#include "common/config/program_state.h"
#include "ledgers/journal.h"
#include "ledgers/journal_print.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

Tformlibrodiario::Tformlibrodiario(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer) {
    setObjectName(QStringLiteral("formlibrodiario"));
    setWindowTitle(QStringLiteral("Libro Diario"));
    const common::ProcessPeriod& period = bd_.state().process;
    // The start dates go in before dateChanged is connected, so showLines first runs at the end of
    // the constructor, when griddiario exists.
    datedesde = new QDateEdit(pickerDate(period.firstDay()), this);
    datehasta = new QDateEdit(pickerDate(period.lastDay()), this);
    for (QDateEdit* date : {datedesde, datehasta}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        connect(date, &QDateEdit::dateChanged, this, &Tformlibrodiario::showLines);
    }
    btonimprime = new QPushButton(QStringLiteral("&Imprime"), this);
    btonimprime->setToolTip(QStringLiteral("Imprime Libro Diario"));
    btonvouchers = new QPushButton(QStringLiteral("&Vouchers"), this);
    btonvouchers->setToolTip(QStringLiteral("Imprime Vouchers "));
    btonexcel = new QPushButton(QStringLiteral("A Excel"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    griddiario = new QTableWidget(this);
    griddiario->setObjectName(QStringLiteral("griddiario"));
    connect(btonimprime, &QPushButton::clicked, this, &Tformlibrodiario::printJournal);
    connect(btonvouchers, &QPushButton::clicked, this, &Tformlibrodiario::printVouchers);
    connect(btonexcel, &QPushButton::clicked, this, &Tformlibrodiario::exportToSpreadsheet);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Desde"), this));
    top->addWidget(datedesde);
    top->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    top->addWidget(datehasta);
    top->addStretch();
    for (QPushButton* button : {btonimprime, btonvouchers, btonexcel, btonsale})
        top->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(griddiario);
    resize(1000, 600);
    showLines();
}

// The year comes from the process period and not from the date fields: dates typed in another year
// do not change the year handed to the reader.
JournalReader Tformlibrodiario::reader() const {
    return JournalReader(bd_.session(), bd_.state().process.year(), engineDate(datedesde->date()),
                         engineDate(datehasta->date()));
}

// btonsale is left out of the list, so the close button stays enabled while a print runs.
void Tformlibrodiario::setBusy(bool busy) {
    for (QWidget* control : std::initializer_list<QWidget*>{datedesde, datehasta, btonimprime,
                                                            btonvouchers, btonexcel, griddiario})
        control->setEnabled(!busy);
}

void Tformlibrodiario::showLines() {
    runShowingErrors(this, [&] {
        const JournalReader lines = reader();
        fillTable(*griddiario, journalGrid(lines), journalKinds());
    });
}

// The reader is built before the paper question, so an error in building it comes up before the
// user is asked anything.
void Tformlibrodiario::printJournal() {
    setBusy(true);
    runShowingErrors(this, [&] {
        const JournalReader lines = reader();
        askPaperMode(printer_, this);
        // The qualifier is needed: inside the class, the plain name finds the slot, which hides
        // the free function.
        ledgers::printJournal(printer_, lines, &bd_.audit());
    });
    // Stands outside the guarded block so that the controls come back after a reported error too.
    setBusy(false);
}

void Tformlibrodiario::printVouchers() {
    setBusy(true);
    runShowingErrors(this, [&] {
        const JournalReader lines = reader();
        askPaperMode(printer_, this);
        printVoucherListing(printer_, lines);
    });
    setBusy(false);
}

// Reads the lines again instead of taking the text of the table cells.
void Tformlibrodiario::exportToSpreadsheet() {
    runShowingErrors(this, [&] {
        const JournalReader lines = reader();
        exportStringGrid(this, journalGrid(lines), journalKinds(), kJournalSheet);
    });
}

} // namespace tesela::ledgers
