/*
 * Lists the bank lines of one account in a grid and lets the user mark them, open their vouchers
 * and print them. Control meets in refresh(), which empties lines_, reads it again for the chosen
 * account, dates and view, and redraws the grid. Grid row r stands for lines_[r], and that is how
 * the selected row becomes the line that marking and the voucher viewer work on. While account_ is
 * empty nothing is read or printed. Showing the window loads the accounts again and keeps the
 * earlier choice if its code is still there.
 */
#include "payments/windows/tformconciliacheques.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "output/windows/string_grid_window.h"
#include "payments/bank_reconciliation_print.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <fmt/format.h>

namespace tesela::payments {

namespace {

using output::engineDate;
using output::pickerDate;
using output::qs;

// The titles follow the order of the cells array in fillGrid, and their number sets the column
// count. A new column must go into both arrays at the same position, and the column numbers used
// for alignment must be adjusted.
const char* const kColumns[] = {
    "Fecha",       "Tipo",  "Folio", "Descripcion", "Movimiento", "Número", "F. Documento",
    "Vencimiento", "Banco", "Debe",  "Haber",       "Estado",     "Cartola"};

} // namespace

// The data module, parameters, user and printer are held as references, so they must outlive the
// window. No database read happens here: accounts and lines arrive with the first showEvent.
Tformconciliacheques::Tformconciliacheques(store::TBD& bd, store::CompanyParameters& parameters,
                                           const common::CurrentUser& user,
                                           common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(user), printer_(printer) {
    setWindowTitle(QStringLiteral("Concilia Documentos Bancarios"));
    lboxcuenta = new QComboBox(this);
    labelcuenta = new QLabel(QStringLiteral("Cuenta Contable"), this);
    spincartola = new QSpinBox(this);
    spincartola->setRange(0, 999999);
    auto* mark = new QGroupBox(QStringLiteral("MARCA COMO "), this);
    btonconciliado = new QPushButton(QStringLiteral("&CONCILIADO"), mark);
    btonnoconciliado = new QPushButton(QStringLiteral("&No Conciliado"), mark);
    auto* markLayout = new QHBoxLayout(mark);
    markLayout->addWidget(btonconciliado);
    markLayout->addWidget(btonnoconciliado);
    btonvercomprobante = new QPushButton(QStringLiteral("&Ver Comprobante"), this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);

    // The range starts as the whole process period. showEvent does not set it again, so dates
    // picked by the user remain when the same window is shown once more.
    const common::ProcessPeriod& period = bd_.state().process;
    auto* dates = new QGroupBox(QStringLiteral("Fechas"), this);
    datedesde = new QDateEdit(pickerDate(period.firstDay()), dates);
    datehasta = new QDateEdit(pickerDate(period.lastDay()), dates);
    auto* datesLayout = new QGridLayout(dates);
    datesLayout->addWidget(new QLabel(QStringLiteral("Desde"), dates), 0, 0);
    datesLayout->addWidget(datedesde, 0, 1);
    datesLayout->addWidget(new QLabel(QStringLiteral("Hasta"), dates), 1, 0);
    datesLayout->addWidget(datehasta, 1, 1);
    // The dates already have their values when dateChanged is connected. Otherwise refresh() would
    // run here, while the radio buttons and the title label it uses are still null.
    for (QDateEdit* date : {datedesde, datehasta}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        connect(date, &QDateEdit::dateChanged, this, &Tformconciliacheques::refresh);
    }

    auto* display = new QGroupBox(QStringLiteral("Despliega"), this);
    radioconciliado = new QRadioButton(QStringLiteral("Conciliado"), display);
    radionoconciliado = new QRadioButton(QStringLiteral("No Conciliado"), display);
    radiotodos = new QRadioButton(QStringLiteral("Todos"), display);
    radiocartola = new QRadioButton(QStringLiteral("Solo cartola"), display);
    radiotodos->setChecked(true);
    btonimprime = new QPushButton(QStringLiteral("&Imprime"), display);
    auto* displayLayout = new QVBoxLayout(display);
    auto* views = new QButtonGroup(this);
    for (QRadioButton* radio : {radioconciliado, radionoconciliado, radiotodos, radiocartola}) {
        views->addButton(radio);
        displayLayout->addWidget(radio);
    }
    displayLayout->addWidget(btonimprime);
    // buttonClicked answers to clicks, not to setChecked(). Code that switches the view with
    // setChecked() must call refresh() itself.
    connect(views, &QButtonGroup::buttonClicked, this, &Tformconciliacheques::refresh);
    labeltitulo = new QLabel(this);
    btondepositar = new QPushButton(QStringLiteral("Documentos por Depositar"), this);
    btonpagos = new QPushButton(QStringLiteral("Reporte de Pagos"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);

    const bool mayMark = user_.can(common::Right::Process);
    btonconciliado->setEnabled(mayMark);
    btonnoconciliado->setEnabled(mayMark);

    connect(lboxcuenta, &QComboBox::activated, this, &Tformconciliacheques::accountChosen);
    // A new statement number rereads the lines only in the "Solo cartola" view. In the other views
    // the user can type the number for the next markReconciled() without a database read at every
    // step.
    connect(spincartola, &QSpinBox::valueChanged, this, [this] {
        if (radiocartola->isChecked())
            refresh();
    });
    connect(btonconciliado, &QPushButton::clicked, this, &Tformconciliacheques::markReconciled);
    connect(btonnoconciliado, &QPushButton::clicked, this,
            &Tformconciliacheques::markNotReconciled);
    connect(btonvercomprobante, &QPushButton::clicked, this, &Tformconciliacheques::viewVoucher);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { viewVoucher(); });
    connect(btonimprime, &QPushButton::clicked, this, &Tformconciliacheques::print);
    connect(btondepositar, &QPushButton::clicked, this,
            &Tformconciliacheques::printDocumentsToDeposit);
    connect(btonpagos, &QPushButton::clicked, this, &Tformconciliacheques::printPaymentReport);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(labelcuenta);
    top->addWidget(lboxcuenta, 1);
    top->addWidget(new QLabel(QStringLiteral("Cartola"), this));
    top->addWidget(spincartola);
    top->addWidget(mark);
    top->addWidget(btonvercomprobante);
    auto* side = new QVBoxLayout;
    side->addWidget(dates);
    side->addWidget(display);
    side->addWidget(btondepositar);
    side->addWidget(btonpagos);
    side->addStretch();
    side->addWidget(btonsale);
    auto* middle = new QHBoxLayout;
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(labeltitulo);
    gridColumn->addWidget(grid, 1);
    middle->addLayout(gridColumn, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(1000, 600);
    // Draws the column titles over an empty list, since lines_ has nothing in it yet.
    fillGrid();
}

// Runs each time the window is shown, so a window that was kept and opened again gets current
// accounts, lines and rights.
void Tformconciliacheques::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The login may have changed since the window was made.
    const bool mayMark = user_.can(common::Right::Process);
    btonconciliado->setEnabled(mayMark);
    btonnoconciliado->setEnabled(mayMark);
    // Qt does not support exceptions that leave an event handler, so the database work is wrapped
    // here as it is in the button slots.
    output::runShowingErrors(this, [&] { loadAccounts(); });
}

// Finds the earlier account again by its code, because its position may differ in the new list.
// With codes A, B, C and account_ B, found is 1; if B has gone, found stays -1 and account_ is
// emptied, so refresh() shows no lines. If bankAccounts throws, the old list and choice are left
// as they were.
void Tformconciliacheques::loadAccounts() {
    accounts_ = bankAccounts(bd_);
    const QSignalBlocker blocker(lboxcuenta);
    lboxcuenta->clear();
    int found = -1;
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        lboxcuenta->addItem(qs(accounts_[i].cuenta + "  " + accounts_[i].descripcion));
        if (accounts_[i].cuenta == account_)
            found = static_cast<int>(i);
    }
    // Adding the first item to an empty combo makes it the current one. Setting -1 explicitly is
    // what leaves the combo without a choice when no code matched.
    lboxcuenta->setCurrentIndex(found);
    if (found < 0)
        account_.clear();
    refresh();
}

// The combo index is used directly on accounts_, which works because loadAccounts fills both in
// the same order. Sorting the combo alone would pick the wrong account.
void Tformconciliacheques::accountChosen(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= accounts_.size())
        return;
    account_ = accounts_[static_cast<std::size_t>(index)].cuenta;
    labelcuenta->setText(qs(accounts_[static_cast<std::size_t>(index)].descripcion));
    refresh();
}

ReconciliationView Tformconciliacheques::view() const {
    if (radioconciliado->isChecked())
        return ReconciliationView::Reconciled;
    if (radionoconciliado->isChecked())
        return ReconciliationView::NotReconciled;
    if (radiocartola->isChecked())
        return ReconciliationView::Statement;
    return ReconciliationView::All;
}

// lines_ is emptied before the read. If the read fails, the grid comes up empty instead of showing
// lines of another account or range under the new title.
void Tformconciliacheques::refresh() {
    labeltitulo->setText(qs(reconciliationWindowTitle(view(), spincartola->value())));
    lines_.clear();
    if (!account_.empty())
        output::runShowingErrors(this, [&] {
            lines_ = readBankLines(bd_, account_, engineDate(datedesde->date()),
                                   engineDate(datehasta->date()), view(), spincartola->value());
        });
    fillGrid();
}

// Remembers the row number, not the line. If row 3 is marked and so drops out of the view, the
// line that followed it is now in row 3 and becomes current, which lets the user work down the
// list.
void Tformconciliacheques::fillGrid() {
    const int keep = grid->currentRow();
    // clear() removes the header items along with the cells, so the titles have to be set again on
    // each redraw.
    grid->clear();
    grid->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList titles;
    for (const char* title : kColumns)
        titles << QString::fromUtf8(title);
    grid->setHorizontalHeaderLabels(titles);
    grid->setRowCount(static_cast<int>(lines_.size()));
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        const BankLine& line = lines_[r];
        // One text per title in kColumns. A bank without a description shows its code, and the
        // last cell stays empty unless the line is reconciled, so a blank there is not a statement
        // number of 0.
        const std::string cells[] = {
            common::dateToText(line.fecha),
            line.tipo,
            common::wholeNumberText(line.folio),
            line.descripcion,
            line.tipoReferencia,
            common::wholeNumberText(line.referencia),
            common::dateToText(line.fechaReferencia),
            common::dateToText(line.fechaVencimiento),
            parameters_.banks.descriptionOf(line.banco).value_or(line.banco),
            common::formatAmount(line.debe),
            common::formatAmount(line.haber),
            line.tipoMoneda,
            line.reconciled() ? common::wholeNumberText(line.valor) : std::string()};
        for (std::size_t c = 0; c < std::size(cells); ++c) {
            auto* item = new QTableWidgetItem(qs(cells[c]));
            // Aligns Folio (2), Número (5) and everything from Debe (9) to Cartola (12) to the
            // right.
            if (c == 2 || c == 5 || c >= 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grid->resizeColumnsToContents();
    // When the list has become shorter than the remembered row, no row is selected here.
    if (keep >= 0 && keep < grid->rowCount())
        grid->setCurrentCell(keep, 0);
}

// Gives null when no row is selected. The pointer leads into lines_, so it is valid only until the
// next refresh() empties that vector.
const BankLine* Tformconciliacheques::currentLine() const {
    const int row = grid->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return nullptr;
    return &lines_[static_cast<std::size_t>(row)];
}

void Tformconciliacheques::markReconciled() {
    const BankLine* line = currentLine();
    if (!line)
        return;
    // The payments:: prefix is needed: the member function of the same name hides the free one
    // that does the marking.
    output::runShowingErrors(
        this, [&] { payments::markReconciled(bd_, user_, *line, spincartola->value()); });
    // Runs after a failure too, so the grid shows what the database holds. The line pointer must
    // not be used after this call.
    refresh();
}

// Works like markReconciled() on the selected row, but needs no statement number.
void Tformconciliacheques::markNotReconciled() {
    const BankLine* line = currentLine();
    if (!line)
        return;
    output::runShowingErrors(this, [&] { payments::markNotReconciled(bd_, user_, *line); });
    refresh();
}

void Tformconciliacheques::viewVoucher() {
    const BankLine* line = currentLine();
    if (!line)
        return;
    // llround takes the nearest whole number where a plain cast would cut the decimals: 1233.9999
    // gives folio 1234, not 1233.
    const vouchers::VoucherKey key{
        line->fecha, static_cast<std::int64_t>(std::llround(line->folio)), line->tipo};
    output::runShowingErrors(this, [&] { vouchers::openVoucherViewer(bd_, printer_, key, this); });
}

// Prints lines_ as last read, with the view, number and dates taken from the controls, so the
// paper carries the same lines as the grid.
void Tformconciliacheques::print() {
    if (account_.empty())
        return;
    output::runShowingErrors(this, [&] {
        ReconciliationPrint request;
        request.view = view();
        request.statement = spincartola->value();
        request.from = engineDate(datedesde->date());
        request.to = engineDate(datehasta->date());
        // Only the full list is printed with the ledger balance and the outstanding items up to
        // the "Hasta" date. The other views leave those fields of the request at their initial
        // values.
        if (request.view == ReconciliationView::All) {
            request.ledgerBalance = ledgerBalance(bd_.session(), bd_.state().process.year(),
                                                  account_, 1, request.to.month);
            request.outstanding = outstandingUpTo(bd_, account_, request.to);
        }
        printReconciliation(printer_, request, lines_, parameters_.banks, &bd_.audit());
    });
}

// Reads its own lines by due date instead of using lines_, so the view chosen under "Despliega"
// has no effect on this report.
void Tformconciliacheques::printDocumentsToDeposit() {
    if (account_.empty())
        return;
    output::runShowingErrors(this, [&] {
        const db::Date from = engineDate(datedesde->date());
        const db::Date to = engineDate(datehasta->date());
        payments::printDocumentsToDeposit(
            printer_, from, to, unreconciledByDueDate(bd_, account_, "DEPOSITOS", from, to),
            parameters_.banks);
    });
}

void Tformconciliacheques::printPaymentReport() {
    if (account_.empty())
        return;
    output::runShowingErrors(this, [&] {
        const db::Date from = engineDate(datedesde->date());
        const db::Date to = engineDate(datehasta->date());
        // The same due-date query as for deposits, here for cheques. Account descriptions are
        // looked up through bd_ by the callback, so it must run while this window exists.
        payments::printPaymentReport(
            printer_, from, to, unreconciledByDueDate(bd_, account_, "CHEQUES", from, to),
            [this](const std::string& cuenta) { return accountDescription(bd_, cuenta); });
    });
}

} // namespace tesela::payments
