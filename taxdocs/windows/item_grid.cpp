/*
 * A table widget that takes its columns from an ItemGridLayout and knows nothing of accounts or
 * totals. Both F4 and a double click end in pickAsked, and whoever listens to that signal opens
 * the list and writes the cell. The edit triggers are the only record of whether the grid is open
 * for typing.
 */
#include "taxdocs/windows/item_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace tesela::taxdocs {

ItemGrid::ItemGrid(ItemGridLayout layout, QWidget* parent)
    : QTableWidget(0, static_cast<int>(layout.captions.size()), parent),
      layout_(std::move(layout)) {
    setObjectName(QStringLiteral("griditems"));
    setHorizontalHeaderLabels(layout_.captions);
    if (layout_.stretchedColumn)
        horizontalHeader()->setSectionResizeMode(*layout_.stretchedColumn, QHeaderView::Stretch);
    else
        horizontalHeader()->setStretchLastSection(true);
    setToolTip(QStringLiteral("F4 o doble clic: lista de la columna"));
    connect(this, &QTableWidget::cellDoubleClicked, this, &ItemGrid::pickAsked);
}

QString ItemGrid::cellText(int row, int column) const {
    // A cell that was never written has no item at all, so the pointer can be null.
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QString ItemGrid::trimmedCellText(int row, int column) const {
    return cellText(row, column).trimmed();
}

void ItemGrid::showRows(const std::vector<QStringList>& rows, int blankRows) {
    const QSignalBlocker quiet(this);
    // Going through zero rows drops the old items; otherwise a shorter new row would keep old
    // texts in its last columns.
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()) + blankRows);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const QStringList& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < cells.size(); ++column)
            setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

bool ItemGrid::editable() const {
    return editTriggers() != QAbstractItemView::NoEditTriggers;
}

void ItemGrid::setEditable(bool editable) {
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                             : QAbstractItemView::NoEditTriggers);
}

void ItemGrid::sizeColumns() {
    if (layout_.widthUnits.empty())
        return;
    // With the sixteen units of the tax documents, a viewport of 1645 and 45 kept give a unit of
    // 100, so a column of 4 units is 400 wide. At a viewport of 100 the division gives 3 and the
    // minimum of 10 applies.
    const int unit = std::max(10, (viewport()->width() - layout_.rowNumbersWidth) / 16);
    for (int column = 0; column < static_cast<int>(layout_.widthUnits.size()); ++column)
        setColumnWidth(column, layout_.widthUnits[static_cast<std::size_t>(column)] * unit);
}

void ItemGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        event->accept();
        emit pickAsked(currentRow(), currentColumn());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace tesela::taxdocs
