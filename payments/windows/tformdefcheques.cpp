/*
 * Edits where each item of a cheque is printed, its font and how the cheques are spread over the
 * sheet. Showing the window reloads the stored layout into parameters_.cheques and fills the grid,
 * the spin boxes and the sample from it. Changed positions stay as text in the grid until store()
 * or printTestSheet() turns them into a layout, while font and sheet changes go into
 * parameters_.cheques at once. One row is edited at a time in a panel, with changing_ holding its
 * number.
 */
#include "payments/windows/tformdefcheques.h"

#include "common/config/program_state.h"
#include "output/windows/string_grid_window.h"
#include "payments/cheque_print.h"
#include "payments/windows/cheque_sample.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "store/parameters/company_parameters_save.h"

#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::payments {

namespace {

using output::qs;

// On Cancel the Qt dialog returns the start font, so only the ok flag tells a cancelled question
// from a choice of the same font.
std::optional<QFont> askFont(QWidget* parent, const QFont& start) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

// A cell that was never filled has no item; it reads as empty text.
std::string textOf(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text().toStdString() : std::string();
}

} // namespace

Tformdefcheques::Tformdefcheques(store::TBD& bd, store::CompanyParameters& parameters,
                                 common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), printer_(printer),
      chooseFont_(askFont) {
    setWindowTitle(QStringLiteral("Define Cheques en Impresora"));
    gridcheque = new QTableWidget(kChequeLayoutRows, 3, this);
    gridcheque->setObjectName(QStringLiteral("gridcheque"));
    gridcheque->setHorizontalHeaderLabels(
        {QStringLiteral("Variable"), QStringLiteral("Columna"), QStringLiteral("Fila")});
    // Cells cannot be typed into, so positions change only through the panel, and the font row is
    // kept out of it by changeValues().
    gridcheque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridcheque->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridcheque->verticalHeader()->hide();
    btoncambia = new QPushButton(QStringLiteral("Cambia Valores"), this);
    groupcambia = new QGroupBox(this);
    labelvariable = new QLabel(groupcambia);
    editcolumna = new QLineEdit(groupcambia);
    editfila = new QLineEdit(groupcambia);
    btoncambiaok = new QPushButton(QStringLiteral("Cambia"), groupcambia);
    btoncancela = new QPushButton(QStringLiteral("Cancela"), groupcambia);
    auto* change = new QFormLayout(groupcambia);
    change->addRow(labelvariable);
    change->addRow(QStringLiteral("Columna"), editcolumna);
    change->addRow(QStringLiteral("Fila"), editfila);
    auto* changeButtons = new QHBoxLayout;
    changeButtons->addWidget(btoncambiaok);
    changeButtons->addWidget(btoncancela);
    change->addRow(changeButtons);
    groupcambia->hide();
    btonfont = new QPushButton(QStringLiteral("Define Font"), this);
    btonalmacena = new QPushButton(QStringLiteral("Almacena configuración"), this);
    auto* sheet = new QGroupBox(QStringLiteral("Distribución en la Hoja"), this);
    spindistancia = new QSpinBox(sheet);
    spindistancia->setRange(0, 5000);
    spincantidad = new QSpinBox(sheet);
    spincantidad->setRange(0, 20);
    auto* sheetLayout = new QFormLayout(sheet);
    sheetLayout->addRow(QStringLiteral("Distancia entre cheque y cheque"), spindistancia);
    sheetLayout->addRow(QStringLiteral("Cantidad de cheques en la hoja"), spincantidad);
    sample = new ChequeSample(this);
    btonprueba = new QPushButton(QStringLiteral("Imprime Hoja de Prueba"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);

    connect(btoncambia, &QPushButton::clicked, this, &Tformdefcheques::changeValues);
    connect(btoncambiaok, &QPushButton::clicked, this, &Tformdefcheques::applyChange);
    connect(btoncancela, &QPushButton::clicked, this, &Tformdefcheques::cancelChange);
    connect(btonfont, &QPushButton::clicked, this, &Tformdefcheques::defineFont);
    connect(btonalmacena, &QPushButton::clicked, this, &Tformdefcheques::store);
    connect(btonprueba, &QPushButton::clicked, this, &Tformdefcheques::printTestSheet);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);
    // Both spin boxes write to the shared parameters as soon as they change, before "Almacena
    // configuración" is pressed.
    connect(spindistancia, &QSpinBox::valueChanged, this,
            [this](int value) { parameters_.cheques.distance = value; });
    connect(spincantidad, &QSpinBox::valueChanged, this,
            [this](int value) { parameters_.cheques.count = value; });

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Valores en PIXEL "), this));
    left->addWidget(gridcheque, 1);
    left->addWidget(btoncambia);
    left->addWidget(groupcambia);
    auto* right = new QVBoxLayout;
    right->addWidget(sample);
    right->addWidget(sheet);
    right->addWidget(btonfont);
    right->addWidget(btonalmacena);
    right->addWidget(btonprueba);
    right->addStretch();
    right->addWidget(btonsale);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(900, 560);
}

// Refers to the shared parameters and is not a copy: font and sheet changes show up in it at once,
// but text edited in the grid does not.
const store::ChequeLayout& Tformdefcheques::heldLayout() const {
    return parameters_.cheques;
}

// Read when the window comes up, not at every activation: coming back from the font dialog
// must not throw away what the grid shows and is not stored yet.
void Tformdefcheques::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    output::runShowingErrors(this, [&] { readLayout(); });
}

// The reload comes first because everything after it is drawn from parameters_.cheques. Anything
// on screen that was not stored is replaced.
void Tformdefcheques::readLayout() {
    store::reloadChequeLayout(bd_.state().companyFolder(), parameters_);
    fillGrid(layoutGridOf(parameters_.cheques));
    // Without the blockers, setValue would write back through valueChanged. A stored distance of
    // 6000 would be cut to the maximum of 5000 and change the held layout just by being shown.
    // They last until the end of the method.
    const QSignalBlocker distance(spindistancia);
    const QSignalBlocker count(spincantidad);
    spindistancia->setValue(parameters_.cheques.distance);
    spincantidad->setValue(parameters_.cheques.count);
    sample->setLayout(parameters_.cheques);
}

// setItem deletes the item that was in the cell, so item pointers must not be kept across a
// refill.
void Tformdefcheques::fillGrid(const ChequeLayoutGrid& grid) {
    for (int row = 0; row < kChequeLayoutRows; ++row) {
        const ChequeLayoutRow& values = grid[static_cast<std::size_t>(row)];
        gridcheque->setItem(row, 0, new QTableWidgetItem(qs(values.variable)));
        gridcheque->setItem(row, 1, new QTableWidgetItem(qs(values.columna)));
        gridcheque->setItem(row, 2, new QTableWidgetItem(qs(values.fila)));
    }
}

// The reverse of fillGrid, with the same column order. The texts are passed on as they stand;
// layoutFromGrid makes values of them.
ChequeLayoutGrid Tformdefcheques::shownGrid() const {
    ChequeLayoutGrid grid;
    for (int row = 0; row < kChequeLayoutRows; ++row)
        grid[static_cast<std::size_t>(row)] = {
            textOf(*gridcheque, row, 0), textOf(*gridcheque, row, 1), textOf(*gridcheque, row, 2)};
    return grid;
}

void Tformdefcheques::changeValues() {
    const int row = gridcheque->currentRow();
    if (row < 0 || row == kChequeFontRow) // the font changes only with "Define Font"
        return;
    // The row is remembered here and the grid is disabled below, so "Cambia" writes to the row
    // whose values were loaded into the panel.
    changing_ = row;
    labelvariable->setText(qs(textOf(*gridcheque, row, 0)));
    editcolumna->setText(qs(textOf(*gridcheque, row, 1)));
    editfila->setText(qs(textOf(*gridcheque, row, 2)));
    gridcheque->setEnabled(false);
    groupcambia->show();
    sample->setHighlighted(row);
    editcolumna->setFocus();
}

// Copies the typed text into the grid unchecked; a bad value is met only when storing or printing
// the test sheet. The sample keeps its old positions until store().
void Tformdefcheques::applyChange() {
    // changing_ is below 0 when no row is being edited, and then there is no cell to write to.
    if (changing_ >= 0) {
        gridcheque->item(changing_, 1)->setText(editcolumna->text());
        gridcheque->item(changing_, 2)->setText(editfila->text());
    }
    cancelChange();
}

// Closes the panel for both buttons, as applyChange() ends here too. A value of -1 means no row,
// both in changing_ and for the sample's highlight.
void Tformdefcheques::cancelChange() {
    changing_ = -1;
    gridcheque->setEnabled(true);
    groupcambia->hide();
    sample->setHighlighted(-1);
}

void Tformdefcheques::defineFont() {
    const QFont start(qs(parameters_.cheques.fontName), parameters_.cheques.fontSize);
    const std::optional<QFont> chosen = chooseFont_(this, start);
    if (!chosen)
        return;
    parameters_.cheques.fontName = chosen->family().toStdString();
    // pointSize() is -1 for a font whose size was given in pixels; 9 is used then, so the held
    // size is always positive after a choice.
    parameters_.cheques.fontSize = chosen->pointSize() > 0 ? chosen->pointSize() : 9;
    // The font row holds the size under "Columna" and the name under "Fila". It must follow the
    // held font, because store() and the test sheet build their layout from the grid.
    gridcheque->item(kChequeFontRow, 1)->setText(QString::number(parameters_.cheques.fontSize));
    gridcheque->item(kChequeFontRow, 2)->setText(qs(parameters_.cheques.fontName));
}

void Tformdefcheques::store() {
    output::runShowingErrors(this, [&] {
        // Every value is checked before anything is written.
        store::ChequeLayout layout = layoutFromGrid(shownGrid(), parameters_.cheques);
        // Distance and count have no row in the grid, so they are taken from the spin boxes.
        layout.distance = spindistancia->value();
        layout.count = spincantidad->value();
        store::saveChequeLayout(bd_.state().companyFolder(), parameters_, layout);
        // Reached only if the check and the save did not throw, so after a failed save the sample
        // still shows the earlier layout.
        sample->setLayout(layout);
    });
}

// Works on a local layout built from the grid, so printing writes nothing to the company folder
// and leaves the held positions as they were.
void Tformdefcheques::printTestSheet() {
    output::runShowingErrors(this, [&] {
        // Every item as the window shows it, the figure and the sheet's distribution too: the
        // test sheet is how the user checks what is not stored yet.
        store::ChequeLayout shown = layoutFromGrid(shownGrid(), parameters_.cheques);
        shown.distance = spindistancia->value();
        shown.count = spincantidad->value();
        printChequeTestSheet(printer_, shown, shown);
    });
}

} // namespace tesela::payments
