/*
 * Shows the voucher headers handed to it in a read-only grid and gives the caller the one the user
 * settles on. Grid row n stands for headers_[n]: the rows are written once, in vector order, and
 * sorting is not switched on here, so selected() and selectVoucher() can pass between row and
 * header by index alone. "Acepta", a double click and Enter all end in accept(), but each first
 * asks selected() whether there is a row to accept.
 */
#include "vouchers/windows/tformconsultacomprobantes.h"

#include "common/core/date_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::vouchers {

Tformconsultacomprobantes::Tformconsultacomprobantes(std::vector<StoredVoucherHeader> headers,
                                                     QWidget* parent)
    : Tformform(parent), headers_(std::move(headers)) {
    setObjectName("formconsultacomprobantes");
    setWindowTitle(QStringLiteral("Comprobantes Contables"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    gridcomprobantes = new QTableWidget(static_cast<int>(headers_.size()), 4);
    gridcomprobantes->setObjectName("gridcomprobantes");
    gridcomprobantes->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Tipo"),
                                                 QStringLiteral("Folio"), QStringLiteral("Glosa")});
    gridcomprobantes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridcomprobantes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridcomprobantes->setSelectionMode(QAbstractItemView::SingleSelection);
    gridcomprobantes->verticalHeader()->hide();
    gridcomprobantes->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(headers_.size()); ++row) {
        const StoredVoucherHeader& header = headers_[static_cast<std::size_t>(row)];
        // setItem() passes each item to the table, which deletes it, so nothing here has to free
        // them.
        auto* folio = new QTableWidgetItem(QString::number(header.key.folio));
        folio->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridcomprobantes->setItem(
            row, 0,
            new QTableWidgetItem(QString::fromStdString(common::dateToText(header.key.fecha))));
        gridcomprobantes->setItem(row, 1,
                                  new QTableWidgetItem(QString::fromStdString(header.key.tipo)));
        gridcomprobantes->setItem(row, 2, folio);
        gridcomprobantes->setItem(row, 3,
                                  new QTableWidgetItem(QString::fromStdString(header.glosa)));
    }
    gridcomprobantes->resizeColumnsToContents();
    // With a first row selected Enter accepts at once. An empty list has no current row, and then
    // the accepting paths do nothing.
    if (!headers_.empty())
        gridcomprobantes->selectRow(0);

    btonacepta = new QPushButton(QStringLiteral("Acepta"));
    btonacepta->setObjectName("btonacepta");
    btoncancela = new QPushButton(QStringLiteral("Cancela"));
    btoncancela->setObjectName("btoncancela");
    // Buttons in a dialog are auto-default unless told otherwise; Enter must not end in "Cancela".
    btoncancela->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridcomprobantes);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(btonacepta, &QPushButton::clicked, this, [this] {
        if (selected())
            accept();
    });
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridcomprobantes, &QTableWidget::cellDoubleClicked, this, [this] {
        if (selected())
            accept();
    });
}

std::optional<StoredVoucherHeader> Tformconsultacomprobantes::selected() const {
    // currentRow() is -1 without a current cell. The header is returned as a copy, so it stays
    // valid after the window is gone.
    const int row = gridcomprobantes->currentRow();
    if (row < 0 || row >= static_cast<int>(headers_.size()))
        return std::nullopt;
    return headers_[static_cast<std::size_t>(row)];
}

// Searches from the first row and returns false, leaving the selection as it was, when no header
// has the key.
bool Tformconsultacomprobantes::selectVoucher(const VoucherKey& key) {
    for (std::size_t row = 0; row < headers_.size(); ++row)
        if (headers_[row].key == key) {
            gridcomprobantes->selectRow(static_cast<int>(row));
            return true;
        }
    return false;
}

bool Tformconsultacomprobantes::handleEnter(QWidget* focused) {
    // The focus may be on the grid or on a widget inside it. Enter counts as handled there even
    // without a row, so the base class does not act on it too.
    if (focused == gridcomprobantes || gridcomprobantes->isAncestorOf(focused)) {
        if (selected())
            accept();
        return true;
    }
    return Tformform::handleEnter(focused);
}

} // namespace tesela::vouchers
