/*
 * Shows one due-date listing for a chosen account and a range of dates. Choosing an account,
 * changing a date or clicking a title stores the choice and goes through show_, which reads rows_
 * again and redraws the grid from it. Viewing, printing and exporting work on rows_ rather than on
 * the grid's cells, so grid row and rows_ index must stay the same. The listing's kind decides
 * between the cheque columns and the document columns.
 */
#include "payments/windows/due_date_window.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "output/windows/string_grid_window.h"
#include "payments/due_date_print.h"
#include "store/datamodule/data_module.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <fmt/format.h>

namespace tesela::payments {

namespace {

using output::engineDate;
using output::pickerDate;
using output::qs;

// One column: its title, the order that a click on it asks for, and whether it holds a figure.
// Figures are aligned right and exported as "ftFloat".
struct GridColumn {
    const char* title;
    DueDateOrder order;
    bool figure;
};

// The position in this list ties everything together: fillGrid pairs it with the cells of cellsOf,
// and orderBy turns the clicked index into an order. A column added here needs its cell at the
// same place there.
std::vector<GridColumn> gridColumns(bool cheques) {
    if (cheques)
        return {{"cuenta", DueDateOrder::Cuenta, false},
                {"referencia", DueDateOrder::Referencia, true},
                {"descripcion", DueDateOrder::Descripcion, false},
                {"fechareferencia", DueDateOrder::FechaReferencia, false},
                {"fechavencimiento", DueDateOrder::FechaVencimiento, false},
                {"fecha", DueDateOrder::Fecha, false},
                {"tipo", DueDateOrder::Tipo, false},
                {"folio", DueDateOrder::Folio, true},
                {"monto", DueDateOrder::Monto, true}};
    return {{"cuenta", DueDateOrder::Cuenta, false},
            {"auxiliar", DueDateOrder::Auxiliar, false},
            {"tiporeferencia", DueDateOrder::TipoReferencia, false},
            {"referencia", DueDateOrder::Referencia, true},
            {"nombre", DueDateOrder::Nombre, false},
            {"fechareferencia", DueDateOrder::FechaReferencia, false},
            {"fechavencimiento", DueDateOrder::FechaVencimiento, false},
            {"fecha", DueDateOrder::Fecha, false},
            {"tipo", DueDateOrder::Tipo, false},
            {"folio", DueDateOrder::Folio, true},
            {"monto", DueDateOrder::Monto, true}};
}

// Gives the texts in the order of gridColumns for the same value of cheques. The amount must stay
// last, because exportToSpreadsheet replaces the last cell.
std::vector<std::string> cellsOf(const DueDateRow& row, bool cheques) {
    if (cheques)
        return {row.cuenta,
                common::wholeNumberText(row.referencia),
                row.descripcion,
                common::dateToText(row.fechaReferencia),
                common::dateToText(row.fechaVencimiento),
                common::dateToText(row.fecha),
                row.tipo,
                common::wholeNumberText(row.folio),
                common::formatAmount(row.monto)};
    return {row.cuenta,
            row.auxiliar,
            row.tipoReferencia,
            common::wholeNumberText(row.referencia),
            row.nombre,
            common::dateToText(row.fechaReferencia),
            common::dateToText(row.fechaVencimiento),
            common::dateToText(row.fecha),
            row.tipo,
            common::wholeNumberText(row.folio),
            common::formatAmount(row.monto)};
}

} // namespace

DueDateListingWindow::DueDateListingWindow(DueDateListing listing, store::TBD& bd,
                                           common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), listing_(listing), bd_(bd), printer_(printer) {
    const DueDateListingKind& kind = dueDateListingKind(listing);
    setWindowTitle(qs(kind.caption));
    lboxcuenta = new QComboBox(this);
    lboxcuenta->setObjectName(QStringLiteral("lboxcuenta"));
    labelcuenta = new QLabel(QStringLiteral("Cuenta Contable"), this);
    // The dates start as the first and last day of the process period. They are set before
    // dateChanged is connected, so building the window triggers no reading.
    const common::ProcessPeriod& period = bd_.state().process;
    datedesde = new QDateEdit(pickerDate(period.firstDay()), this);
    datehasta = new QDateEdit(pickerDate(period.lastDay()), this);
    for (QDateEdit* date : {datedesde, datehasta}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        connect(date, &QDateEdit::dateChanged, this, &DueDateListingWindow::show_);
    }
    btonmuestra = new QPushButton(QStringLiteral("Muestra"), this);
    btonverdocumento = new QPushButton(QStringLiteral("Ver documento"), this);
    btonimprime = new QPushButton(QStringLiteral("Imprime"), this);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The activated signal comes from the user's choice, not from setCurrentIndex, so loadAccounts
    // can restore the selection without starting a query.
    connect(lboxcuenta, &QComboBox::activated, this, &DueDateListingWindow::accountChosen);
    connect(btonmuestra, &QPushButton::clicked, this, &DueDateListingWindow::show_);
    connect(btonverdocumento, &QPushButton::clicked, this, &DueDateListingWindow::viewDocument);
    connect(btonimprime, &QPushButton::clicked, this, &DueDateListingWindow::print);
    connect(btonexcel, &QPushButton::clicked, this, &DueDateListingWindow::exportToSpreadsheet);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &DueDateListingWindow::orderBy);
    // The double click is connected only for the kinds that allow it; the button is connected for
    // all of them.
    if (kind.doubleClickOpensVoucher)
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { viewDocument(); });

    auto* top = new QHBoxLayout;
    top->addWidget(labelcuenta);
    top->addWidget(lboxcuenta, 1);
    top->addWidget(new QLabel(QStringLiteral("Desde"), this));
    top->addWidget(datedesde);
    top->addWidget(new QLabel(QStringLiteral("Haber"), this));
    top->addWidget(datehasta);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btonmuestra, btonverdocumento, btonimprime, btonexcel})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(1000, 600);
    // With no rows yet, this puts up the column titles.
    fillGrid();
}

// The accounts are read each time the window is shown, not in the constructor, so a failure
// appears as a message over an existing window. The maximized flag is added to the state, which
// keeps its other flags.
void DueDateListingWindow::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    output::runShowingErrors(this, [&] { loadAccounts(); });
}

// The former choice is found again by its account code, because its index may have changed: an
// account at index 2 may now be at index 3.
void DueDateListingWindow::loadAccounts() {
    accounts_ = dueDateAccounts(bd_, listing_);
    // Keeps the combo silent while it is emptied and refilled; its signals come back when the
    // function ends.
    const QSignalBlocker blocker(lboxcuenta);
    lboxcuenta->clear();
    int found = -1;
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        lboxcuenta->addItem(qs(accounts_[i].cuenta + "  " + accounts_[i].descripcion));
        if (accounts_[i].cuenta == lastAccount_)
            found = static_cast<int>(i);
    }
    // An index of -1 leaves the combo without a selection. The remembered code is then cleared
    // too, so show_ does not query an account that is no longer offered.
    lboxcuenta->setCurrentIndex(found);
    if (found < 0)
        lastAccount_.clear();
}

// Relies on the combo's items and accounts_ having the same order, as loadAccounts builds them
// together.
void DueDateListingWindow::accountChosen(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= accounts_.size())
        return;
    lastAccount_ = accounts_[static_cast<std::size_t>(index)].cuenta;
    labelcuenta->setText(qs(accounts_[static_cast<std::size_t>(index)].descripcion));
    show_();
}

std::string DueDateListingWindow::chosenAccount() const {
    return lastAccount_;
}

// Does nothing until an account is chosen, so the dates can be changed first.
void DueDateListingWindow::show_() {
    if (chosenAccount().empty())
        return;
    output::runShowingErrors(this, [&] {
        // rows_ is assigned only after a complete reading. If the reading throws, the former rows
        // stay and are drawn again below.
        rows_ = readDueDateRows(bd_, listing_, chosenAccount(), engineDate(datedesde->date()),
                                engineDate(datehasta->date()), order_);
    });
    fillGrid();
}

void DueDateListingWindow::fillGrid() {
    const bool cheques = dueDateListingKind(listing_).cheques;
    const std::vector<GridColumn> columns = gridColumns(cheques);
    // Clearing removes the titles as well as the cells, so the titles must be set again after it.
    grid->clear();
    grid->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const GridColumn& column : columns)
        titles << QString::fromUtf8(column.title);
    grid->setHorizontalHeaderLabels(titles);
    // Grid row r is rows_[r]. The widget's own sorting must stay off, or viewDocument would open
    // the voucher of another line.
    grid->setRowCount(static_cast<int>(rows_.size()));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::vector<std::string> cells = cellsOf(rows_[r], cheques);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The table takes ownership of the item in setItem and deletes it when the grid is
            // cleared.
            auto* item = new QTableWidgetItem(qs(cells[c]));
            if (columns[c].figure)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // With orderColumn_ at -1 no column matches, so nothing is yellow until a title is
            // clicked.
            if (static_cast<int>(c) == orderColumn_)
                item->setBackground(Qt::yellow);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grid->resizeColumnsToContents();
}

// The order is passed to the reading instead of sorting the grid, so paper and spreadsheet follow
// it too. The index means different things by kind: 2 is the description for cheques and the
// reference type for documents. A second click on the same title does not reverse the order.
void DueDateListingWindow::orderBy(int column) {
    const std::vector<GridColumn> columns = gridColumns(dueDateListingKind(listing_).cheques);
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size())
        return;
    order_ = columns[static_cast<std::size_t>(column)].order;
    orderColumn_ = column;
    show_();
}

void DueDateListingWindow::viewDocument() {
    output::runShowingErrors(this, [&] {
        const int row = grid->currentRow();
        // The range is tested first because currentRow is -1 without a selection. A line lacking
        // type or date cannot form a voucher key and is refused.
        if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() ||
            rows_[static_cast<std::size_t>(row)].tipo.empty() ||
            !rows_[static_cast<std::size_t>(row)].fecha)
            common::raiseUserError("Línea sin Datos");
        const DueDateRow& line = rows_[static_cast<std::size_t>(row)];
        // The row keeps the folio as a floating-point number, so it is rounded to the nearest
        // integer for the key instead of being cut off.
        vouchers::VoucherKey key{*line.fecha, static_cast<std::int64_t>(std::llround(line.folio)),
                                 line.tipo};
        vouchers::openVoucherViewer(bd_, printer_, key, this);
    });
}

// Reads again first, so the printed rows follow the account and dates on screen.
void DueDateListingWindow::print() {
    show_();
    output::runShowingErrors(this, [&] {
        std::string description;
        // The description is looked up by account code, and stays empty if the code is not in
        // accounts_.
        for (const ListingAccount& account : accounts_)
            if (account.cuenta == chosenAccount())
                description = account.descripcion;
        printDueDateListing(printer_, listing_, description, engineDate(datedesde->date()),
                            engineDate(datehasta->date()), rows_);
    });
}

// Exports the rows as last read, without a new query. The sheet's first line holds the titles, and
// kinds has one entry for each column.
void DueDateListingWindow::exportToSpreadsheet() {
    const bool cheques = dueDateListingKind(listing_).cheques;
    const std::vector<GridColumn> columns = gridColumns(cheques);
    common::StringGrid sheet;
    std::vector<std::string> kinds;
    sheet.emplace_back();
    for (const GridColumn& column : columns) {
        sheet.back().emplace_back(column.title);
        kinds.emplace_back(column.figure ? "ftFloat" : "ftString");
    }
    for (const DueDateRow& row : rows_) {
        std::vector<std::string> cells = cellsOf(row, cheques);
        // Written without separators or decimals so that the spreadsheet receives a figure:
        // 1234567 becomes "1234567" and 1234.6 becomes "1235".
        cells.back() = fmt::format("{:.0f}", row.monto); // the amount as a number
        sheet.push_back(std::move(cells));
    }
    output::runShowingErrors(this, [&] {
        output::exportStringGrid(this, sheet, kinds, dueDateListingKind(listing_).caption);
    });
}

} // namespace tesela::payments
