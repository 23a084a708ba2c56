/*
 * Holds a table of texts in a grid widget and sorts, filters, searches, prints and exports it from
 * there. setGrid loads the cells and must come first, because columns_ then matches the grid's
 * columns and the other methods index it by grid column. After that the widget itself is the data:
 * sorting moves its items, filtering hides its rows and editing changes its texts. The print and
 * the export read the result back through shownRows. Colours depend on sortedColumn_ and on the
 * original row index kept in each cell, so paintRows runs after each load or sort.
 */
#include "ledgers/windows/tformsqlgrilla.h"

#include "common/export/column_kind.h"
#include "common/printing/line_printer.h"
#include "ledgers/grouped_grid_print.h"
#include "ledgers/windows/ledger_window_support.h"
#include "platform/ui/filter_header.h"
#include "platform/ui/message_boxes.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QPalette>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace tesela::ledgers {

namespace {

// Each cell keeps the index its row had when the grid was filled, so that a row keeps its
// colour when the rows are sorted.
constexpr int kOriginalRowRole = Qt::UserRole + 1;

std::optional<QString> askWithDialog(QWidget* parent, const QString& title, const QString& label) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, {}, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

// Text that gives no number counts as 0, so blank cells of an amount column sort together with the
// zeros.
double sortValue(const QString& text) {
    return common::digitsValue(text.toStdString()).value_or(0);
}

} // namespace

// found_ outlives the call: a new text replaces it, while an empty text only steps through it.
// With rows 2, 5 and 9 found, an empty text goes from row 5 to 9, and from row 9 back to 2.
int GridFieldSearch::search(const std::vector<QString>& values, const QString& text,
                            int currentRow) {
    const QString wanted = text.trimmed();
    if (!wanted.isEmpty()) {
        found_.clear();
        for (std::size_t row = 0; row < values.size(); ++row)
            if (values[row].contains(wanted, Qt::CaseInsensitive))
                found_.push_back(static_cast<int>(row));
        return found_.empty() ? 0 : found_.front();
    }
    // Covers both an empty text before any search and a last search that matched nothing; front()
    // below needs at least one element.
    if (found_.empty())
        return 0;
    for (int row : found_)
        if (row > currentRow)
            return row;
    return found_.front();
}

// Takes one byte for each channel, lowest first: 16776175 is 0xFFFBEF, which gives red 0xEF = 239,
// green 0xFB = 251 and blue 0xFF = 255.
QColor colourFromInteger(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

Tformsqlgrilla::Tformsqlgrilla(common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), printer_(printer) {
    setObjectName(QStringLiteral("formsqlgrilla"));
    toolbar = new QToolBar(this);
    actimprime = toolbar->addAction(QStringLiteral("Imprime"));
    actimprime->setToolTip(QStringLiteral("Imprime información"));
    actexporta = toolbar->addAction(QStringLiteral("A Excel"));
    actexporta->setToolTip(QStringLiteral("Exporta la grilla a planilla"));
    actimporta = toolbar->addAction(QStringLiteral("Importa"));
    actsale = toolbar->addAction(QStringLiteral("Sale"));
    connect(actimprime, &QAction::triggered, this, &Tformsqlgrilla::printGrid);
    connect(actexporta, &QAction::triggered, this, &Tformsqlgrilla::exportGrid);
    connect(actsale, &QAction::triggered, this, &QWidget::close);

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("gridsql"));
    filterbar = new ui::FilterHeader(grid);
    filterbar->setSectionsClickable(true);
    grid->setHorizontalHeader(filterbar);
    filterbar->setFilterBarVisible(true);
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::AnyKeyPressed);
    connect(filterbar, &QHeaderView::sectionClicked, this, &Tformsqlgrilla::sortByColumn);
    connect(filterbar, &ui::FilterHeader::filterEdited, this, &Tformsqlgrilla::applyFilters);

    actbusca = new QAction(QStringLiteral("Busca x Campo"), this);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addAction(actbusca);
    connect(actbusca, &QAction::triggered, this, &Tformsqlgrilla::searchInColumn);

    // The default question is a modal input dialog; setTextQuestion can replace it, and an empty
    // function makes the search do nothing.
    askText_ = [this](const QString& title, const QString& label) {
        return askWithDialog(this, title, label);
    };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(grid);
    resize(1000, 600);
}

QColor Tformsqlgrilla::windowColour() {
    return QApplication::palette().color(QPalette::Base);
}

// Rows count from 0, so the second, fourth and sixth rows filled get the tint. The index is the
// one from filling time, not the present position.
QColor Tformsqlgrilla::rowColour(int row) const {
    return row % 2 == 1 ? colourFromInteger(kOddRowColour) : windowColour();
}

void Tformsqlgrilla::setGrid(const std::vector<Column>& columns,
                             const std::vector<std::vector<std::string>>& rows) {
    columns_ = columns;
    // The sort mark and the filters belong to the old contents; a mark left behind would paint a
    // column yellow although the new rows are unsorted.
    sortedColumn_.reset();
    filterbar->clearFilters();
    grid->clear();
    grid->setColumnCount(static_cast<int>(columns.size()));
    grid->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        grid->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(columns[c].title));
        grid->setColumnWidth(static_cast<int>(c), columns[c].widthPixels);
        grid->setColumnHidden(static_cast<int>(c), false);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Clearing the grid removes its items but not the hidden state of its rows, so a row
        // hidden by an earlier filter has to be shown again here.
        grid->setRowHidden(static_cast<int>(r), false);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A row may have fewer cells than there are columns; the remaining ones become empty
            // texts, so each cell still gets an item that can carry its colour index.
            const QString text = c < rows[r].size() ? qs(rows[r][c]) : QString();
            auto* item = new QTableWidgetItem(text); // owned by the grid
            item->setData(kOriginalRowRole, static_cast<int>(r));
            if (columns[c].amount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // The unique connection keeps an editor that survives from an earlier setGrid from being
    // connected twice, which would run the filters twice for each key typed.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLineEdit* edit = filterbar->filterEdit(c))
            connect(edit, &QLineEdit::textChanged, this, &Tformsqlgrilla::applyFilters,
                    Qt::UniqueConnection);
    paintRows();
    // NoUpdate makes the first cell current, giving the search and the next-match step a starting
    // point, without selecting it.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

std::vector<std::vector<std::string>> Tformsqlgrilla::shownRows() const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        std::vector<std::string> cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            cells.push_back(item ? item->text().toStdString() : std::string());
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

void Tformsqlgrilla::paintRows() {
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) {
                // sortedColumn_ is optional: when it is empty it equals no column index, so an
                // unsorted grid gets only the row colours.
                const bool sorted = sortedColumn_ == c;
                item->setBackground(sorted ? sortedColour()
                                           : rowColour(item->data(kOriginalRowRole).toInt()));
            }
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QTableWidgetItem* title = grid->horizontalHeaderItem(c))
            title->setBackground(sortedColumn_ == c ? sortedColour() : buttonFace);
}

void Tformsqlgrilla::sortByColumn(int column) {
    if (column < 0 || column >= grid->columnCount())
        return;
    // The rows in memory, reordered by the column's value and put back.
    struct Row {
        // Between takeItem and setItem these plain pointers are the only hold on the items, since
        // takeItem gives up the grid's ownership. Each one has to go back to the grid or it leaks;
        // an entry is null where the cell had no item.
        std::vector<QTableWidgetItem*> items;
        bool hidden = false;
    };
    std::vector<Row> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        Row row;
        row.hidden = grid->isRowHidden(r);
        for (int c = 0; c < grid->columnCount(); ++c)
            row.items.push_back(grid->takeItem(r, c));
        rows.push_back(std::move(row));
    }
    const bool amount = columns_[static_cast<std::size_t>(column)].amount;
    const auto c = static_cast<std::size_t>(column);
    // The order is ascending, so a second click on the same title does not reverse it. A stable
    // sort keeps ties in their former order: sorting by date and then by account leaves each
    // account's rows in date order.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const QString left = a.items[c] ? a.items[c]->text() : QString();
        const QString right = b.items[c] ? b.items[c]->text() : QString();
        if (amount)
            return sortValue(left) < sortValue(right);
        return QString::compare(left, right, Qt::CaseInsensitive) < 0;
    });
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < rows[r].items.size(); ++i)
            grid->setItem(static_cast<int>(r), static_cast<int>(i), rows[r].items[i]);
        // Hiding belongs to the row position, not to its items, so the flag has to travel with the
        // row; otherwise a filtered row would reappear and another would vanish in its place.
        grid->setRowHidden(static_cast<int>(r), rows[r].hidden);
    }
    sortedColumn_ = column;
    paintRows();
}

// Each run judges the rows afresh, so shortening a filter brings rows back. A row must contain the
// text of each non-blank filter, and with all filters blank every row is shown.
void Tformsqlgrilla::applyFilters() {
    for (int r = 0; r < grid->rowCount(); ++r) {
        bool shown = true;
        for (int c = 0; c < grid->columnCount() && shown; ++c) {
            const QString filter = filterbar->filterText(c).trimmed();
            if (filter.isEmpty())
                continue;
            const QTableWidgetItem* item = grid->item(r, c);
            shown = item != nullptr && item->text().contains(filter, Qt::CaseInsensitive);
        }
        grid->setRowHidden(r, !shown);
    }
}

void Tformsqlgrilla::searchInColumn() {
    // currentColumn is -1 when no cell is current, and the search then uses the first column. The
    // check that follows also stops a grid without columns.
    const int column = std::max(0, grid->currentColumn());
    if (column >= grid->columnCount() || !askText_)
        return;
    const std::optional<QString> text =
        askText_(QStringLiteral("Búsqueda"),
                 QStringLiteral("Ingrese ") + columns_[static_cast<std::size_t>(column)].title);
    // Cancelling differs from accepting an empty text: the first leaves the position alone, the
    // second moves on to the next match.
    if (!text)
        return;
    std::vector<QString> values;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        values.push_back(item ? item->text() : QString());
    }
    const int row = search_.search(values, *text, grid->currentRow());
    // In a grid without rows the search still answers 0, which this test rejects.
    if (row < grid->rowCount())
        grid->setCurrentCell(row, column);
}

void Tformsqlgrilla::printGrid() {
    runShowingErrors(this, [&] {
        std::vector<GridListingColumn> columns;
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const Column& column = columns_[static_cast<std::size_t>(c)];
            // The width is the one on screen now, so a column the user has dragged wider is listed
            // at that width.
            columns.push_back({column.title.toStdString(), grid->columnWidth(c), column.amount});
        }
        const std::vector<std::vector<std::string>> rows = shownRows();
        if (printGridListing(printer_, windowTitle().toStdString(), columns, rows) ==
            GridListingOutcome::NoRows)
            ui::showInformation(this, QString::fromUtf8(kNothingToPrint));
        if (grid->rowCount() > 0)
            grid->setCurrentCell(0, std::max(0, grid->currentColumn()));
    });
}

void Tformsqlgrilla::exportGrid() {
    common::StringGrid sheet;
    std::vector<std::string> titles;
    std::vector<std::string> kinds;
    for (const Column& column : columns_) {
        titles.push_back(column.title.toStdString());
        // A column's own kind wins; failing that, an amount becomes "ftFloat" and anything else
        // "ftString". Kinds and titles follow the order of columns_, as do the cells from
        // shownRows, so the three line up.
        kinds.push_back(!column.kind.empty() ? column.kind
                        : column.amount      ? "ftFloat"
                                             : "ftString");
    }
    sheet.push_back(std::move(titles));
    for (std::vector<std::string>& row : shownRows())
        sheet.push_back(std::move(row));
    exportStringGrid(this, sheet, kinds, windowTitle().toStdString());
}

} // namespace tesela::ledgers
