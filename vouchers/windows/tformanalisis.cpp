/*
 * Shows the analysis lines of a query in a grid, with printing, export and a way to the voucher
 * behind a row. setQuery only keeps the query and raises a flag; the window reads the data when it
 * is next activated, and again on later activations while fills succeed. rows_ matches the grid
 * row for row, and opening, printing and exporting work from it, not from the cells.
 */
#include "vouchers/windows/tformanalisis.h"

#include "output/listing/tlistadofacil.h"
#include "output/windows/string_grid_window.h"
#include "vouchers/auxiliary_grid_print.h"
#include "vouchers/auxiliary_grid_sheet.h"
#include "vouchers/windows/auxiliary_window_support.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace tesela::vouchers {

namespace {

using auxiliary_windows::qs;

// Relative widths that add up to 27, the divisor in sizeColumns; a change here must be made there
// too.
constexpr int kColumnUnits[] = {3, 5, 3, 7, 3, 3, 3};
constexpr const char* kColumnTitles[] = {
    "Tipo", "Documento - Vencimiento", "Comprobante", "Descripción", "Debe", "Haber", "Saldo"};

QTableWidgetItem* cell(const std::string& text, bool amount) {
    auto* item = new QTableWidgetItem(qs(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// An amount in the screens' format followed by four blanks, right in its column.
std::string amountCell(const std::optional<double>& amount) {
    // A missing amount leaves the cell wholly empty, which keeps it apart from a zero.
    return amount ? gridAmountText(amount) + "    " : std::string();
}

} // namespace

Tformanalisis::Tformanalisis(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer) {
    setObjectName(QStringLiteral("formanalisis"));
    setOwnScreenReference(QStringLiteral("Analisis"));
    setWindowTitle(QStringLiteral("Analisis"));
    // The viewer is called through a member, so what opens a voucher can be replaced;
    // openVoucherAt does nothing while it is unset.
    openVoucher_ = [this](const VoucherKey& key) {
        openVoucherViewer(bd_, printer_, key, this);
    };

    lbeltitulo = new QLabel(this);
    lbelsubtitulo = new QLabel(this);
    for (QLabel* label : {lbeltitulo, lbelsubtitulo})
        label->setAlignment(Qt::AlignHCenter);
    QFont bold = lbeltitulo->font();
    bold.setBold(true);
    lbeltitulo->setFont(bold);

    gridanalisis = new QTableWidget(0, 7, this);
    gridanalisis->setObjectName(QStringLiteral("gridanalisis"));
    QStringList titles;
    for (const char* title : kColumnTitles)
        titles << QString::fromUtf8(title);
    gridanalisis->setHorizontalHeaderLabels(titles);
    gridanalisis->verticalHeader()->hide();
    gridanalisis->setWordWrap(false);
    gridanalisis->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridanalisis->setSelectionMode(QAbstractItemView::SingleSelection);
    gridanalisis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(gridanalisis, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { openVoucherAt(row); });

    btonimprime = new QPushButton(QStringLiteral("&Imprime"), this);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    connect(btonimprime, &QPushButton::clicked, this, &Tformanalisis::printGrid);
    connect(btonexcel, &QPushButton::clicked, this, &Tformanalisis::exportGrid);
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonimprime);
    buttons->addWidget(btonexcel);
    buttons->addWidget(btonsale);
    buttons->addStretch();
    buttons->addWidget(new QLabel(
        QStringLiteral(
            "Ubiquese sobre la línea y haga doble Click si desea ver detalle del comprobante"),
        this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbeltitulo);
    layout->addWidget(lbelsubtitulo);
    layout->addWidget(gridanalisis, 1);
    layout->addLayout(buttons);
    resize(900, 600);
}

void Tformanalisis::setQuery(AnalysisQuery query) {
    query_ = std::move(query);
    // Nothing is read yet. Raising the flag also lets the window fill again after an earlier query
    // failed.
    refillOnActivation_ = true;
}

void Tformanalisis::setIncludePaid(bool includePaid) {
    // Without a query there is nothing to change. The new choice shows at the next fill, and the
    // flag is left as it was, so this alone does not restart filling after a failure.
    if (query_)
        query_->grid.includePaid = includePaid;
}

bool Tformanalisis::event(QEvent* event) {
    // A failed fill is not tried again on each activation: its error box would activate the
    // window again, box after box.
    if (event->type() == QEvent::WindowActivate && refillOnActivation_)
        fill();
    return forms::Tformform::event(event);
}

void Tformanalisis::resizeEvent(QResizeEvent* event) {
    forms::Tformform::resizeEvent(event);
    sizeColumns();
}

void Tformanalisis::sizeColumns() {
    // Sets 20 pixels aside and splits the rest into 27 units. A grid 900 wide gives 880 / 27 =
    // 32.6, rounded to 33, so the columns are 99, 165, 99, 231, 99, 99 and 99 wide.
    const int unit = static_cast<int>(std::lround((gridanalisis->width() - 20) / 27.0));
    // On a very narrow grid the unit falls to zero or below; each column still gets one pixel.
    for (int i = 0; i < 7; ++i)
        gridanalisis->setColumnWidth(i, std::max(1, unit * kColumnUnits[i]));
}

void Tformanalisis::fill() {
    if (!query_)
        return;
    // The flag takes the outcome: a good fill keeps later activations reading, a failed one stops
    // them until setQuery is called.
    refillOnActivation_ = auxiliary_windows::runReporting(this, [&] {
        lbeltitulo->setText(qs(query_->titles.title));
        lbelsubtitulo->setText(qs(query_->titles.subtitle));
        // rows_ is replaced only when both the reading and the grouping have succeeded, so a
        // failure in either leaves the old rows in step with the cells.
        rows_ = analysisGrid(readAnalysisLines(bd_, query_->lines), query_->grid);
        gridanalisis->setRowCount(static_cast<int>(rows_.size()));
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
            const AnalysisGridRow& row = rows_[static_cast<std::size_t>(r)];
            // The table takes ownership of each item and deletes the one it replaces, so refilling
            // needs no clearing first.
            gridanalisis->setItem(r, 0, cell(row.tipo, false));
            gridanalisis->setItem(r, 1, cell(row.documento, false));
            gridanalisis->setItem(r, 2, cell(row.comprobante, false));
            gridanalisis->setItem(r, 3, cell(row.descripcion, false));
            gridanalisis->setItem(r, 4, cell(amountCell(row.debe), true));
            gridanalisis->setItem(r, 5, cell(amountCell(row.haber), true));
            gridanalisis->setItem(r, 6, cell(amountCell(row.saldo), true));
        }
        sizeColumns();
    });
}

bool Tformanalisis::handleEnter(QWidget* focused) {
    // Enter on the grid does the same as a double click; elsewhere the base window decides. With
    // no current cell the row is -1, which openVoucherAt ignores.
    if (focused != gridanalisis)
        return forms::Tformform::handleEnter(focused);
    openVoucherAt(gridanalisis->currentRow());
    return true;
}

void Tformanalisis::openVoucherAt(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // The key is copied, so it stays valid even if rows_ is refilled while the voucher is open. A
    // row that carries no key opens nothing.
    const std::optional<VoucherKey> key = rows_[static_cast<std::size_t>(row)].voucher;
    if (key && openVoucher_)
        auxiliary_windows::runReporting(this, [&] { openVoucher_(*key); });
}

void Tformanalisis::printGrid() {
    // The titles and the movements option come from the query, so there is nothing to print before
    // one is set.
    if (!query_)
        return;
    auxiliary_windows::runReporting(this, [&] {
        output::Tlistadofacil listing(printer_);
        printAnalysisGrid(listing, query_->titles, query_->grid.movements, rows_);
    });
}

void Tformanalisis::exportGrid() {
    auxiliary_windows::runReporting(this, [&] {
        // Needs no query, since the sheet is made from rows_ alone; the export therefore holds the
        // rows of the last good fill.
        output::exportStringGrid(this, analysisGridSheet(rows_), analysisGridSheetKinds(),
                                 kAnalysisSheet);
    });
}

} // namespace tesela::vouchers
