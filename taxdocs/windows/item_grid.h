#pragma once
// The item grid under a document: one row per expense or income line (account, description,
// cost centre, expense item, the amounts), typed in place once "&Detalles" opens it. F4 or a
// double click on a cell asks for the cell's pick list.

#include <QStringList>
#include <QTableWidget>
#include <optional>
#include <vector>

namespace tesela::taxdocs {

// Where each part of an item stands in the grid (the books all begin with the account, the
// description, the cost centre and the expense item), and how the grid shares its width.
struct ItemGridLayout {
    QStringList captions;
    int account = 0;
    int description = 1;
    int costCentre = 2;
    int expenseItem = 3;
    // Units of the width each column takes (empty: the columns keep their width) and the part
    // of the width kept for the row numbers.
    std::vector<int> widthUnits;
    int rowNumbersWidth = 0;
    // The column that takes what the others leave; none: the last one.
    std::optional<int> stretchedColumn;
};

class ItemGrid : public QTableWidget {
    Q_OBJECT
public:
    ItemGrid(ItemGridLayout layout, QWidget* parent);

    const ItemGridLayout& gridLayout() const { return layout_; }

    // A cell's text, and the same without the spaces around it ("" for a cell never typed).
    QString cellText(int row, int column) const;
    QString trimmedCellText(int row, int column) const;

    // The items shown, a row of cell texts each, then `blankRows` empty rows for the next
    // entries; no cell rule runs while they are written.
    void showRows(const std::vector<QStringList>& rows, int blankRows);

    // Typed in place (after "&Detalles" or "&Modifica") or only shown.
    bool editable() const;
    void setEditable(bool editable);

    // The columns' widths from the grid's width, in the layout's units.
    void sizeColumns();

signals:
    void pickAsked(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ItemGridLayout layout_;
};

} // namespace tesela::taxdocs
