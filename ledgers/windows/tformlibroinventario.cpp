/*
 * Builds the inventory and balances book of the process year and either prints it or shows it as a
 * grid that can be exported. Printing builds its own book each time, while the grid and the export
 * share rows_, which stays empty until a book has been generated.
 */
#include "ledgers/windows/tformlibroinventario.h"

#include "common/config/program_state.h"
#include "common/widgets/paper_question.h"
#include "ledgers/inventory_book.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

Tformlibroinventario::Tformlibroinventario(store::TBD& bd, common::LinePrinter& printer,
                                           QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer) {
    setObjectName(QStringLiteral("formlibroinventario"));
    setWindowTitle(QStringLiteral("Libro Inventarios y Balances"));
    btonimprime = new QPushButton(QStringLiteral("&Imprime Libro Inventario"), this);
    btongenera = new QPushButton(QStringLiteral("Genera en Excel"), this);
    btongraba = new QPushButton(QStringLiteral("Graba"), this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(btonimprime, &QPushButton::clicked, this, &Tformlibroinventario::printBook);
    connect(btongenera, &QPushButton::clicked, this, &Tformlibroinventario::fillGrid);
    connect(btongraba, &QPushButton::clicked, this, &Tformlibroinventario::saveGrid);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btonimprime, btongenera, btongraba})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid);
    resize(900, 560);
    // An empty book gives a grid without accounts. rows_ is not set here, which is how saveGrid
    // knows that nothing has been generated yet.
    fillTable(*grid, inventoryBookGrid(InventoryBook{}), inventoryBookKinds()); // the titles
}

void Tformlibroinventario::printBook() {
    runShowingErrors(this, [&] {
        common::askPaperMode(printer_, this);
        printInventoryBook(printer_, buildInventoryBook(bd_.session(), bd_.state().process.year()),
                           &bd_.audit());
    });
}

// The book is built before rows_ is assigned, so if building fails, both rows_ and the table keep
// what they had.
void Tformlibroinventario::fillGrid() {
    runShowingErrors(this, [&] {
        rows_ = inventoryBookGrid(buildInventoryBook(bd_.session(), bd_.state().process.year()));
        fillTable(*grid, *rows_, inventoryBookKinds());
    });
}

// Exports the rows of the last generation without reading the books again; later voucher changes
// show up only after another "Genera en Excel".
void Tformlibroinventario::saveGrid() {
    if (!rows_)
        fillGrid();
    // Tested again because fillGrid reports its errors instead of passing them on: after a failed
    // first fill rows_ is still empty and there is nothing to export.
    if (rows_)
        exportStringGrid(this, *rows_, inventoryBookKinds(), kInventorySheet);
}

} // namespace tesela::ledgers
