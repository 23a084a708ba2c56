/*
 * Edits the printer settings held by the line-printer toolkit. Values travel from the toolkit to
 * the controls in loadSettings, and back through editedSettings, which both saving and the test
 * sheet use. Nothing reaches the toolkit until save succeeds, so closing the window with "Sale"
 * drops the edits, and the next showing loads the toolkit's values again. The controls must be
 * built before anything fills or reads them.
 */
#include "common/widgets/printer_setup_window.h"

#include "common/printing/line_printer.h"
#include "common/printing/test_sheet.h"
#include "platform/report/preview/printer_output.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tesela::common {

namespace {

// The parent owns the box. Qt holds setValue to the range, so a stored setting outside it is
// shown, and later saved, as the nearest limit: a font size of 2 becomes 4 in a box from 4 to 72.
QSpinBox* unitsBox(QWidget* parent, const char* name, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

Tformglobal::Tformglobal(LinePrinter& toolkit, SaveSettings save, QWidget* parent)
    : QDialog(parent), toolkit_(toolkit), save_(std::move(save)),
      printerNames_(report::installedPrinterNames) {
    setObjectName(QStringLiteral("formglobal"));
    setWindowTitle(QStringLiteral("Global"));
    // This order matters: fillFonts and loadSettings use the controls without checking for null,
    // and loadSettings also calls printerNames_, set in the initializer list above.
    buildControls();
    fillFonts();
    loadSettings();
}

void Tformglobal::buildControls() {
    lboxfuentes = new QListWidget(this);
    lboxfuentes->setObjectName(QStringLiteral("lboxfuentes"));
    editsize = unitsBox(this, "editsize", 4, 72);
    editancho = unitsBox(this, "editancho", 100, 10000);
    editalto = unitsBox(this, "editalto", 100, 10000);
    editlinea = unitsBox(this, "editlinea", 1, 500);
    lboximpresoras = new QListWidget(this);
    lboximpresoras->setObjectName(QStringLiteral("lboximpresoras"));
    editimpresora = unitsBox(this, "editimpresora", -1, 999);
    // Qt shows this text in place of the box's minimum, so -1 reads "Predeterminada" and 0 is the
    // first printer number.
    editimpresora->setSpecialValueText(QStringLiteral("Predeterminada"));
    editsuperior = unitsBox(this, "editsuperior", 0, 2000);
    editizquierdo = unitsBox(this, "editizquierdo", 0, 2000);
    editderecho = unitsBox(this, "editderecho", 0, 2000);
    Label1 = new QLabel(QStringLiteral("AaBbCcÑñ 1.234.567"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumHeight(48);
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cboxfecha = new QCheckBox(QStringLiteral("Imprime Fecha en listados"), this);
    cboxfecha->setObjectName(QStringLiteral("cboxfecha"));
    btonguarda = new QPushButton(QStringLiteral("&Guarda Configuración"), this);
    btonguarda->setObjectName(QStringLiteral("btonguarda"));
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    btonsale->setObjectName(QStringLiteral("btonsale"));
    btonprueba = new QPushButton(QStringLiteral("Hoja de Prueba"), this);
    btonprueba->setObjectName(QStringLiteral("btonprueba"));

    auto* fontBox = new QGroupBox(QStringLiteral("Letra"), this);
    auto* fontLayout = new QVBoxLayout(fontBox);
    // Adding a control to a group box's layout makes the group its parent in place of the dialog.
    // Ownership still ends at the dialog, which destroys the whole tree.
    fontLayout->addWidget(lboxfuentes, 1);
    auto* sizeRow = new QFormLayout;
    sizeRow->addRow(QStringLiteral("Tamaño"), editsize);
    fontLayout->addLayout(sizeRow);
    fontLayout->addWidget(Label1);

    auto* pageBox = new QGroupBox(QStringLiteral("Página (1/96 de pulgada)"), this);
    auto* pageLayout = new QFormLayout(pageBox);
    pageLayout->addRow(QStringLiteral("Ancho"), editancho);
    pageLayout->addRow(QStringLiteral("Alto"), editalto);
    pageLayout->addRow(QStringLiteral("Alto de línea"), editlinea);
    pageLayout->addRow(QStringLiteral("Margen superior"), editsuperior);
    pageLayout->addRow(QStringLiteral("Margen izquierdo"), editizquierdo);
    pageLayout->addRow(QStringLiteral("Margen derecho"), editderecho);
    pageLayout->addRow(cboxfecha);

    auto* printerBox = new QGroupBox(QStringLiteral("Impresoras"), this);
    auto* printerLayout = new QVBoxLayout(printerBox);
    printerLayout->addWidget(lboximpresoras, 1);
    auto* numberRow = new QFormLayout;
    numberRow->addRow(QStringLiteral("Impresora Nº"), editimpresora);
    printerLayout->addLayout(numberRow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonprueba);
    buttons->addStretch(1);
    buttons->addWidget(btonguarda);
    buttons->addWidget(btonsale);

    auto* grid = new QGridLayout(this);
    // The font box spans both rows on the left, with the page and printer boxes stacked on its
    // right.
    grid->addWidget(fontBox, 0, 0, 2, 1);
    grid->addWidget(pageBox, 0, 1);
    grid->addWidget(printerBox, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);

    // Connected once all the controls exist, because the sample reads both the font list and the
    // size box. These signals also fire when code sets the values, so loading refreshes the sample
    // too.
    connect(lboxfuentes, &QListWidget::currentTextChanged, this, [this] { showFontSample(); });
    connect(editsize, &QSpinBox::valueChanged, this, [this] { showFontSample(); });
    // Only a double click picks a printer, copying its row, counted from 0, into the number box.
    // Selecting a row changes nothing, and editedSettings reads the number box alone.
    connect(lboximpresoras, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { editimpresora->setValue(lboximpresoras->row(item)); });
    connect(btonguarda, &QPushButton::clicked, this, &Tformglobal::save);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::reject);
    connect(btonprueba, &QPushButton::clicked, this, &Tformglobal::printTestSheet);
    btonguarda->setDefault(true);
}

void Tformglobal::fillFonts() {
    lboxfuentes->clear();
    lboxfuentes->addItems(QFontDatabase::families());
    selectFont(QString::fromStdString(toolkit_.settings().fontName));
}

// Matches the whole name without regard to case. A family added here is found by the next call, so
// showing the window repeatedly does not add it twice. An empty name that matches nothing leaves
// the selection alone.
void Tformglobal::selectFont(const QString& family) {
    // A configured font this machine lacks ("Arial" on Linux) stays choosable, so saving
    // does not change it behind the user's back.
    auto found = lboxfuentes->findItems(family, Qt::MatchFixedString);
    if (found.isEmpty() && !family.isEmpty()) {
        lboxfuentes->insertItem(0, family);
        found = lboxfuentes->findItems(family, Qt::MatchFixedString);
    }
    if (!found.isEmpty()) {
        lboxfuentes->setCurrentItem(found.front());
        lboxfuentes->scrollToItem(found.front());
    }
}

// Reloads every control, not just the printer list, so edits not yet saved are lost.
void Tformglobal::setPrinterSource(PrinterNames source) {
    printerNames_ = std::move(source);
    loadSettings();
}

void Tformglobal::loadSettings() {
    const PrinterSettings& s = toolkit_.settings();
    selectFont(QString::fromStdString(s.fontName));
    editsize->setValue(s.fontSize);
    editancho->setValue(s.pageWidth);
    editalto->setValue(s.pageHeight);
    editlinea->setValue(s.lineHeight);
    lboximpresoras->clear();
    // Calling an empty std::function would throw; without a source the list just stays empty.
    if (printerNames_) {
        lboximpresoras->addItems(printerNames_());
    }
    editimpresora->setValue(s.printerIndex);
    editsuperior->setValue(s.topMargin);
    editizquierdo->setValue(s.leftMargin);
    editderecho->setValue(s.rightMargin);
    cboxfecha->setChecked(s.printTime);
    showFontSample();
}

// Starts from a copy of the toolkit's settings, so a field with no control here keeps its value,
// as does the font name when no font is selected.
PrinterSettings Tformglobal::editedSettings() const {
    PrinterSettings s = toolkit_.settings();
    if (const QListWidgetItem* font = lboxfuentes->currentItem()) {
        s.fontName = font->text().toStdString();
    }
    s.fontSize = editsize->value();
    s.pageWidth = editancho->value();
    s.pageHeight = editalto->value();
    s.lineHeight = editlinea->value();
    s.printerIndex = editimpresora->value();
    s.topMargin = editsuperior->value();
    s.leftMargin = editizquierdo->value();
    s.rightMargin = editderecho->value();
    s.printTime = cboxfecha->isChecked();
    return s;
}

void Tformglobal::showFontSample() {
    // There may be no current item, for instance after the list is cleared; the label then keeps
    // its last font.
    if (const QListWidgetItem* font = lboxfuentes->currentItem()) {
        QFont sample(font->text());
        sample.setPointSize(editsize->value());
        Label1->setFont(sample);
    }
}

// Stores first and applies second. If save_ throws, the toolkit keeps its old settings and the
// window stays open with the edits, so the user can try again. Without a save_ function the
// settings are only applied to the toolkit.
void Tformglobal::save() {
    const PrinterSettings edited = editedSettings();
    try {
        if (save_) {
            save_(edited);
        }
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
        return;
    }
    toolkit_.setSettings(edited);
    accept();
}

void Tformglobal::printTestSheet() {
    try {
        // A temporary printer takes the values on screen, so the sheet can be tried without saving
        // and the toolkit's settings stay as they were. It shares the toolkit's engine and
        // progress window.
        LinePrinter sheet(toolkit_.engine(), toolkit_.progress(), editedSettings());
        // The qualifier is needed because the member function of the same name hides the free one.
        common::printTestSheet(sheet);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void Tformglobal::showEvent(QShowEvent* event) {
    loadSettings();
    QDialog::showEvent(event);
}

void Tformglobal::showError(const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace tesela::common
