/*
 * Builds the dialog that edits one section of the company's print layout and stores it in two
 * halves. Data goes from the layout file through readLayout and fillGrids into the controls, and
 * comes back through editedLayout, which both stores call before they write. Edits live in the
 * controls alone: there is no working copy, so readLayout throws away what was typed and not
 * stored. The helper functions at the top make the cells and apply the number limits twice, in the
 * cell editor and again when a cell is read back.
 */
#include "taxdocs/windows/tformdeffacturas.h"

#include "common/config/ini_file.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "taxdocs/invoice_layout.h"

#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace deffacturas_window {

// Positions are page units: a Letter or A4 page is under 1 200 units in either direction.
constexpr int kLargestPosition = 9999;
// Limit of the Largo column, where 0 means the whole text. WholeNumberDelegate and cellNumber have
// to share it, or a number accepted while typing would be refused on storing.
constexpr int kLargestLength = 999;

// The size is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Cells that take only a whole number from 0 up to a limit, typed from the keyboard.
class WholeNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        // Column 3 exists only in gridcampos; griditems ends at column 1, so the position limit
        // applies there.
        const int largest = index.column() == 3 ? kLargestLength : kLargestPosition;
        // The validator is a child of the editor and is deleted with it when the cell closes.
        editor->setValidator(new QIntValidator(0, largest, editor));
        (void)option;
        return editor;
    }
};

// Starts without rows; fillGrids sets their number. The order of the titles is fixed by the code
// that goes by index: 0 is the name and 3, where there is one, the length.
QTableWidget* makeGrid(const char* name, const QStringList& titles) {
    auto* grid = new QTableWidget(0, static_cast<int>(titles.size()));
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With all triggers on, moving to a cell is enough to open its editor; the name cells stay
    // closed because nameCell leaves out the editable flag.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < grid->columnCount(); ++column) {
        grid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        grid->setColumnWidth(column, 64);
    }
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // 140 for the name, 64 for each number column and 24 to spare: 140 + 64 * 3 + 24 = 356 for
    // gridcampos, 140 + 64 + 24 = 228 for griditems.
    grid->setMinimumWidth(140 + 64 * (grid->columnCount() - 1) + 24);
    // setItemDelegate does not take ownership, so the grid is made the parent and deletes the
    // delegate with itself.
    grid->setItemDelegate(new WholeNumberDelegate(grid));
    return grid;
}

// editedLayout reads the name back as the field of the placement, so the cell can be selected but
// not edited.
QTableWidgetItem* nameCell(const std::string& field) {
    auto* cell = new QTableWidgetItem(qs(field));
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

// Takes any int as it comes: a number out of range is shown, and cellNumber refuses it when the
// user stores.
QTableWidgetItem* numberCell(int value) {
    auto* cell = new QTableWidgetItem(QString::number(value));
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// Unlike a grid cell, a spin box pulls a value into its range by itself: 12000 would show as 9999.
// That is why editedLayout takes these values without a check.
QSpinBox* positionBox(const char* name) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(0, kLargestPosition);
    return box;
}

// The number a cell holds; UserError naming the field and the column when it is not one.
int cellNumber(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* cell = grid.item(row, column);
    const QString text = cell ? cell->text().trimmed() : QString();
    // A missing or blank cell counts as 0, which means not printed for a position and uncut for
    // Largo; without this test toInt would fail on it.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    // The limits are checked again because the values put in by fillGrids never went through the
    // cell editor. 1000 fails here as Largo but passes as Eje X or Eje Y.
    const int largest = column == 3 ? kLargestLength : kLargestPosition;
    if (!ok || value < 0 || value > largest)
        common::raiseUserError(
            (QStringLiteral("%1 del campo %2 debe ser un número entero entre 0 y %3")
                 .arg(grid.horizontalHeaderItem(column)->text(), grid.item(row, 0)->text())
                 .arg(largest))
                .toStdString());
    return value;
}

QString captionOf(std::string_view section) {
    return QStringLiteral("Definición Impresión ") + qs(section);
}

} // namespace deffacturas_window

using namespace deffacturas_window;

// Keeps a reference to the state, which must outlive the window. build has to come before
// readLayout, since fillGrids writes into controls that are null until then.
Tformdeffacturas::Tformdeffacturas(const common::ProgramState& state, QWidget* parent,
                                   std::string section)
    : Tformform(parent), state_(state), section_(std::move(section)),
      chooseFont_([](const QFont& current, QWidget* owner) -> std::optional<QFont> {
          bool ok = false;
          // getFont returns a font on cancel too, so only ok tells the two cases apart; eligeFont
          // needs the empty optional to leave the controls alone.
          const QFont font = QFontDialog::getFont(&ok, current, owner, QStringLiteral("Font"));
          return ok ? std::optional<QFont>(font) : std::nullopt;
      }) {
    setObjectName("formdeffacturas");
    setWindowTitle(captionOf(section_));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build();
    readLayout();
}

void Tformdeffacturas::build() {
    gridcampos =
        makeGrid("gridcampos", {QStringLiteral("Nombre del Campo"), QStringLiteral("Eje X"),
                                QStringLiteral("Eje Y"), QStringLiteral("Largo")});
    gridcampos->setToolTip(QStringLiteral(
        "Posición de cada dato en la página, en 1/96 de pulgada; un campo con X e Y en 0 no se "
        "imprime. Los montos terminan en X; Largo corta los textos (0: completo)"));
    griditems =
        makeGrid("griditems", {QStringLiteral("Nombre del Campo"), QStringLiteral("Eje X")});
    griditems->setToolTip(
        QStringLiteral("Columna de cada dato de los ítems, en 1/96 de pulgada; 0: no se imprime"));

    editfilaitem = positionBox("editfilaitem");
    editsalto = positionBox("editsalto");
    editfont = new QLineEdit;
    editfont->setObjectName("editfont");
    editfont->setMaxLength(64);
    editfont->setMinimumWidth(150);
    editfontsize = new QSpinBox;
    editfontsize->setObjectName("editfontsize");
    editfontsize->setRange(0, 72);
    // The special text replaces the minimum of the range, so Impresora on screen is a size of 0 in
    // the layout.
    editfontsize->setSpecialValueText(QStringLiteral("Impresora"));

    btonfont = new QPushButton(QStringLiteral("Font"));
    btonfont->setObjectName("btonfont");
    btonalmacenadatos = new QPushButton(QStringLiteral("Almacena Datos"));
    btonalmacenadatos->setObjectName("btonalmacenadatos");
    btonalmacenadatos->setToolTip(QStringLiteral("Graba las posiciones de los campos y el font"));
    btonalmacenaitem = new QPushButton(QStringLiteral("Almacena Item"));
    btonalmacenaitem->setObjectName("btonalmacenaitem");
    btonalmacenaitem->setToolTip(QStringLiteral(
        "Graba las columnas de los ítems, la fila inicial y el espacio entre líneas"));
    btonsale = new QPushButton(QStringLiteral("Sale"));
    btonsale->setObjectName("btonsale");

    auto* itemForm = new QFormLayout;
    itemForm->addRow(QStringLiteral("Fila Inicio de los Item"), editfilaitem);
    itemForm->addRow(QStringLiteral("Espacio entre líneas"), editsalto);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(editfont, 1);
    fontRow->addWidget(editfontsize);
    fontRow->addWidget(btonfont);
    itemForm->addRow(QStringLiteral("Font"), fontRow);

    auto* itemSide = new QVBoxLayout;
    itemSide->addWidget(griditems, 1);
    itemSide->addLayout(itemForm);
    auto* grids = new QHBoxLayout;
    grids->addWidget(gridcampos, 1);
    grids->addLayout(itemSide, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonalmacenadatos);
    buttons->addWidget(btonalmacenaitem);
    buttons->addWidget(btonsale);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(820, 600);

    connect(btonfont, &QPushButton::clicked, this, &Tformdeffacturas::eligeFont);
    connect(btonalmacenadatos, &QPushButton::clicked, this, &Tformdeffacturas::almacenaDatos);
    connect(btonalmacenaitem, &QPushButton::clicked, this, &Tformdeffacturas::almacenaItem);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);
}

// Can be called again and again: setRowCount drops surplus rows, and setItem deletes the cell it
// replaces. Each row gets a name cell, which editedLayout reads without testing for null.
void Tformdeffacturas::fillGrids(const InvoiceLayout& layout) {
    gridcampos->setRowCount(static_cast<int>(layout.header.size()));
    int row = 0;
    for (const HeaderPlacement& placement : layout.header) {
        gridcampos->setItem(row, 0, nameCell(placement.field));
        gridcampos->setItem(row, 1, numberCell(placement.x));
        gridcampos->setItem(row, 2, numberCell(placement.y));
        gridcampos->setItem(row, 3, numberCell(placement.length));
        ++row;
    }
    griditems->setRowCount(static_cast<int>(layout.items.size()));
    row = 0;
    for (const ItemPlacement& placement : layout.items) {
        griditems->setItem(row, 0, nameCell(placement.field));
        griditems->setItem(row, 1, numberCell(placement.x));
        ++row;
    }
    editfilaitem->setValue(layout.firstItemRow);
    editsalto->setValue(layout.itemStep);
    editfont->setText(qs(layout.fontName));
    editfontsize->setValue(layout.fontSize);
}

// The layout is read completely before fillGrids starts, so when the reading fails the controls
// keep what they showed. The error is reported here, and the constructor and showEvent need no
// handler of their own.
void Tformdeffacturas::readLayout() {
    try {
        // No company open: an empty layout, never a file of the working folder.
        fillGrids(state_.companyFolder().empty()
                      ? readInvoiceLayout(common::IniFile(), section_)
                      : loadInvoiceLayout(state_.companyFolder(), section_));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

// Goes through the header rows, then the item rows, each from left to right, and the first bad
// cell ends it with an exception. Both grids are read whichever store asks, so a bad item column
// also stops "Almacena Datos".
InvoiceLayout Tformdeffacturas::editedLayout() const {
    InvoiceLayout layout;
    for (int row = 0; row < gridcampos->rowCount(); ++row)
        layout.header.push_back({gridcampos->item(row, 0)->text().toStdString(),
                                 cellNumber(*gridcampos, row, 1), cellNumber(*gridcampos, row, 2),
                                 cellNumber(*gridcampos, row, 3)});
    for (int row = 0; row < griditems->rowCount(); ++row)
        layout.items.push_back(
            {griditems->item(row, 0)->text().toStdString(), cellNumber(*griditems, row, 1)});
    layout.firstItemRow = editfilaitem->value();
    layout.itemStep = editsalto->value();
    layout.fontName = editfont->text().trimmed().toStdString();
    layout.fontSize = editfontsize->value();
    return layout;
}

// Opens the chooser on the font in the controls, or on Arial when the name is blank. With size 0
// the font keeps the size QFont gives it.
void Tformdeffacturas::eligeFont() {
    QFont current(editfont->text().trimmed().isEmpty() ? QStringLiteral("Arial")
                                                       : editfont->text().trimmed());
    if (editfontsize->value() > 0)
        current.setPointSize(editfontsize->value());
    const std::optional<QFont> chosen = chooseFont_(current, this);
    if (!chosen)
        return;
    // The limits of the controls apply to the choice: a name is cut at 64 characters and a size
    // above 72 becomes 72.
    editfont->setText(chosen->family());
    // pointSize is -1 for a font sized in pixels; max turns that into 0.
    editfontsize->setValue(std::max(0, chosen->pointSize()));
}

void Tformdeffacturas::almacenaDatos() {
    try {
        if (state_.companyFolder().empty())
            common::raiseUserError("No hay una empresa seleccionada");
        // editedLayout is an argument, so it has finished before the save begins, and a refused
        // cell leaves the file as it was.
        saveInvoiceHeaderLayout(state_.companyFolder(), editedLayout(), section_);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

// Same order as almacenaDatos: the folder, then the cells of both grids, then the write.
void Tformdeffacturas::almacenaItem() {
    try {
        if (state_.companyFolder().empty())
            common::raiseUserError("No hay una empresa seleccionada");
        saveInvoiceItemLayout(state_.companyFolder(), editedLayout(), section_);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformdeffacturas::showEvent(QShowEvent* event) {
    // A window brought back from the task bar keeps what is being typed; opened again, it
    // shows what the file holds.
    if (!event->spontaneous())
        readLayout();
    Tformform::showEvent(event);
}

} // namespace tesela::taxdocs
