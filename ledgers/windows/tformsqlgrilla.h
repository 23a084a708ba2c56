#pragma once
// Tformsqlgrilla, a spreadsheet-like window over a grid of texts held in memory: clicking a
// column title sorts the rows by that column and paints it yellow; cells can be changed on
// screen only (nothing is stored); a filter bar under the titles hides the rows that do not
// match as it is typed; the pop-up "Busca x Campo" finds rows by the text of one column;
// "Imprime información" prints the visible columns in landscape in the grid's font; "Sale"
// closes it. Windows built on it fill the grid.

#include "forms/tformform.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::ui {
class FilterHeader;
}

namespace tesela::ledgers {

// "Busca x Campo": a text finds the rows whose value contains it (case ignored, the text
// trimmed) and goes to the first of them; an empty text goes to the next found row after the
// current one, wrapping to the first; with nothing found, the first row.
class GridFieldSearch {
public:
    // `values`: the searched column, row by row. Returns the row to make current.
    int search(const std::vector<QString>& values, const QString& text, int currentRow);
    const std::vector<int>& found() const { return found_; }

private:
    std::vector<int> found_;
};

class Tformsqlgrilla : public forms::Tformform {
    Q_OBJECT
public:
    // Asks for a text: (title, label) -> the text, or nullopt when cancelled.
    using TextQuestion = std::function<std::optional<QString>(const QString&, const QString&)>;

    struct Column {
        QString title;
        bool amount = false; // right-aligned, sorted by value
        int widthPixels = 80;
        std::string kind; // the spreadsheet kind; empty: "ftFloat" for amounts, else "ftString"
    };

    Tformsqlgrilla(common::LinePrinter& printer, QWidget* parent = nullptr);

    // Replaces the grid: its columns and its rows of texts. Undoes any sort and filter and shows
    // every column.
    void setGrid(const std::vector<Column>& columns,
                 const std::vector<std::vector<std::string>>& rows);
    void setTextQuestion(TextQuestion question) { askText_ = std::move(question); }
    // The rows as shown now (sorted, edited), visible ones only.
    std::vector<std::vector<std::string>> shownRows() const;

    QToolBar* toolbar = nullptr;
    QAction* actimprime = nullptr; // "Imprime información"
    QAction* actexporta = nullptr; // the grid to a spreadsheet
    QAction* actimporta = nullptr; // without action
    QAction* actsale = nullptr;    // "Sale"
    QAction* actbusca = nullptr;   // pop-up "Busca x Campo"
    QTableWidget* grid = nullptr;
    ui::FilterHeader* filterbar = nullptr;

    static QColor windowColour();
    static QColor sortedColour() { return QColor(Qt::yellow); }

public slots:
    void sortByColumn(int column);
    void searchInColumn(); // "Busca x Campo" on the current column
    void printGrid();      // "Imprime información"
    void exportGrid();
    void applyFilters();

protected:
    // The background of the row filled at index `row` (it keeps it when sorted): the grid's
    // alternating colours by default.
    virtual QColor rowColour(int row) const;
    void paintRows();

    common::LinePrinter& printer_;

private:
    std::vector<Column> columns_;
    std::optional<int> sortedColumn_;
    GridFieldSearch search_;
    TextQuestion askText_;
};

// The grid's odd rows (red 239, green 251, blue 255 as a colour integer); even rows take the
// window colour.
inline constexpr int kOddRowColour = 16776175;

// A colour integer as stored in empresa.Ini: red in the lowest byte, then green, then blue.
QColor colourFromInteger(int value);

} // namespace tesela::ledgers
