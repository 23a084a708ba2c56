/*
 * Shows one voucher from a VoucherView held by value; the single write is restoreCopy, which puts
 * a library copy back into the year tables. The constructor builds the widgets over lines_, the
 * table made from the view, and then fills the header and the account label. A move in the grid
 * reaches showCurrentAccount through the data source, while the analysis panel and the totals are
 * filled only when asked for. The Linea field of the current row ties a grid line to its analysis
 * in the view.
 */
#include "vouchers/windows/tformcomprobante.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "output/windows/grid_export.h"
#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "vouchers/library_restore.h"
#include "vouchers/voucher_sheet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace tesela::vouchers {

namespace comprobante_window {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* makeButton(const QString& caption, const char* name, const QString& hint = {}) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* readOnlyField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    // Focus comes by mouse only, so Tab passes these fields by while their text can still be
    // selected and copied.
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

QLabel* makeLabel(const char* name, const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

void paint(QLabel* label, const QColor& colour) {
    // palette() gives a copy, so the colour takes effect only when the palette is set back on the
    // label.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace comprobante_window

using comprobante_window::qs;

// lines_ is built from the member view_, because the parameter has been moved from by then. view_
// must therefore stay declared before lines_ in the class, as members are built in that order.
Tformcomprobante::Tformcomprobante(store::TBD& bd, common::LinePrinter& printer, VoucherView view,
                                   std::optional<common::CurrentUser> restorer, QWidget* parent)
    : Tformform(parent), bd_(bd), printer_(printer), view_(std::move(view)),
      restorer_(std::move(restorer)), lines_(bd.session(), view_) {
    setObjectName("formcomprobante");
    setWindowTitle(QStringLiteral("Comprobante Contable"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose, false); // shown modally and released by its owner
    build();
    // Both calls write into widgets that build made, so they must follow it. Later changes of the
    // current line reach the label through the connection made in build.
    showHeader();
    showCurrentAccount();
}

// lines_ is a member and is destroyed right after this body, whereas the data source is a child
// object and lives until the QWidget base deletes its children. Without the detach it would point
// at a destroyed table in between.
Tformcomprobante::~Tformcomprobante() {
    // The grid lets go of the view's table before the table goes.
    if (dscomprobante != nullptr)
        dscomprobante->setDataSet(nullptr);
}

void Tformcomprobante::build() {
    using namespace comprobante_window;
    lbeldescuenta = makeLabel("lbeldescuenta");
    btonanalisis = makeButton(QStringLiteral("A&nálisis"), "btonanalisis",
                              QStringLiteral("Pinche aquí para mostrar Análisis"));
    btontotaliza = makeButton(
        QStringLiteral("&Totaliza"), "btontotaliza",
        QStringLiteral("Pinche aquí para totalizar debe y haber ( Muestra diferencia )"));
    auto* above = new QHBoxLayout;
    above->addWidget(lbeldescuenta, 1);
    above->addWidget(btonanalisis);
    above->addWidget(btontotaliza);

    dscomprobante = new ui::DataSource(&lines_.table(), this);
    dscomprobante->setAutoEdit(false);
    gridcomprobante = new ui::DataGrid;
    gridcomprobante->setObjectName("gridcomprobante");
    gridcomprobante->setDataSource(dscomprobante);
    gridcomprobante->setColumns({{"Cuenta", QStringLiteral("Cuenta"), 12, true, ""},
                                 {"Descripcion", QStringLiteral("Descripcion"), 26, true, ""},
                                 {"Documento", QStringLiteral("Documento"), 9, true, ""},
                                 {"CentroCosto", QStringLiteral("CentroCosto"), 9, true, ""},
                                 {"Glosa", QStringLiteral("Glosa"), 9, true, ""},
                                 {"Debe", QStringLiteral("Debe"), 12, true, ""},
                                 {"Haber", QStringLiteral("Haber"), 12, true, ""}});
    gridcomprobante->setReadOnly(true);
    gridcomprobante->setAllowAppend(false);
    gridcomprobante->setAllowDelete(false);
    gridcomprobante->setFilterBarVisible(true);
    gridcomprobante->filterHeader().clearFilters();

    auto* linesColumn = new QVBoxLayout;
    linesColumn->addLayout(above);
    linesColumn->addWidget(gridcomprobante, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(linesColumn, 1);
    middle->addWidget(buildAnalysisPanel());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addLayout(middle, 1);
    layout->addWidget(buildFoot());
    resize(1000, 700);

    // The connections come last because the layout code above makes many of these objects:
    // buildHeader the Excel, listing, restore and exit buttons, buildAnalysisPanel the panel and
    // its hide button. Before those calls the pointers are still null.
    connect(btonanalisis, &QPushButton::clicked, this, &Tformcomprobante::showAnalysis);
    connect(btontotaliza, &QPushButton::clicked, this, &Tformcomprobante::totalize);
    connect(btonlistado, &QPushButton::clicked, this, &Tformcomprobante::printListing);
    connect(btonexcel, &QPushButton::clicked, this, &Tformcomprobante::exportToSpreadsheet);
    connect(btonrecupera, &QPushButton::clicked, this, &Tformcomprobante::restoreCopy);
    connect(btonsalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(btonoculta, &QPushButton::clicked, pnelanalisis, &QWidget::hide);
    connect(dscomprobante, &ui::DataSource::currentChanged, this,
            &Tformcomprobante::showCurrentAccount);
}

QWidget* Tformcomprobante::buildHeader() {
    using namespace comprobante_window;
    auto* panel = new QWidget;
    panel->setObjectName("pnelcabeza");
    edittipo = readOnlyField("edittipo");
    editnumero = readOnlyField("editnumero");
    editfecha = readOnlyField("editfecha");
    editglosa = readOnlyField("editglosa");
    btonexcel = makeButton(QStringLiteral("Excel"), "btonexcel");
    btonsalir = makeButton(QStringLiteral("&Salir"), "btonsalir",
                           QStringLiteral("Vuelve a panel anterior"));
    btonlistado = makeButton(QStringLiteral("Listado"), "btonlistado");
    btonrecupera = makeButton(QStringLiteral("RECUPERA "), "btonrecupera");
    // Hidden for a posted voucher. restoreCopy tests the mode again, so a direct call of the slot
    // does nothing there either.
    btonrecupera->setVisible(libraryMode());

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tipo"), edittipo);
    fields->addRow(QStringLiteral("Número"), editnumero);
    fields->addRow(QStringLiteral("Fecha"), editfecha);
    fields->addRow(QStringLiteral("Glosa"), editglosa);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btonexcel, btonlistado, btonrecupera, btonsalir})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(panel);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    return panel;
}

QWidget* Tformcomprobante::buildAnalysisPanel() {
    using namespace comprobante_window;
    auto* panel = new QGroupBox(QStringLiteral("ANALISIS"));
    pnelanalisis = panel;
    pnelanalisis->setObjectName("pnelanalisis");
    editrut = readOnlyField("editrut");
    edittipodoc = readOnlyField("edittipodoc");
    editdocumento = readOnlyField("editdocumento");
    editfechadoc = readOnlyField("editfechadoc");
    editvencimiento = readOnlyField("editvencimiento");
    btonoculta = makeButton(QStringLiteral("Oculta"), "btonoculta");
    auto* layout = new QFormLayout(panel);
    layout->addRow(QStringLiteral("RUT"), editrut);
    layout->addRow(QStringLiteral("TIPO"), edittipodoc);
    layout->addRow(QStringLiteral("DOCUMENTO"), editdocumento);
    layout->addRow(QStringLiteral("FECHA"), editfechadoc);
    layout->addRow(QStringLiteral("VENCIMIENTO"), editvencimiento);
    layout->addRow(btonoculta);
    pnelanalisis->setMaximumWidth(280);
    // Starts hidden. showAnalysis opens it once the fields are filled, and "Oculta" hides it
    // again.
    pnelanalisis->hide();
    return panel;
}

QWidget* Tformcomprobante::buildFoot() {
    using namespace comprobante_window;
    auto* panel = new QWidget;
    panel->setObjectName("pnelpie");
    lbelcentralizacion = makeLabel("lbelcentralizacion");
    lbeldebe = makeLabel("lbeldebe", QStringLiteral("Debe : "));
    lbelhaber = makeLabel("lbelhaber", QStringLiteral("Haber :"));
    lbeldiferencia = makeLabel("lbeldiferencia");
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(lbelcentralizacion, 1);
    layout->addWidget(lbeldebe);
    layout->addWidget(lbelhaber);
    layout->addWidget(lbeldiferencia);
    return panel;
}

void Tformcomprobante::showHeader() {
    edittipo->setText(qs(view_.typeWord()));
    editnumero->setText(QString::number(view_.key.folio));
    editfecha->setText(qs(common::dateToText(view_.key.fecha)));
    editglosa->setText(qs(view_.glosa));
    lbelcentralizacion->setText(qs(view_.centralizationNote()));
}

void Tformcomprobante::showCurrentAccount() {
    // An empty table has no current row to read Cuenta from, so the label is cleared. The name
    // comes from the view and not from the account table.
    db::Table& table = lines_.table();
    lbeldescuenta->setText(
        table.isEmpty() ? QString() : qs(view_.accountName(table.field("Cuenta").asString())));
}

int Tformcomprobante::currentLine() {
    // Linea is read as a floating number and rounded, so 2.9999999 gives 3 where a plain cast
    // would give 2. An empty table gives -1, which showAnalysis passes to the view as a line
    // number.
    db::Table& table = lines_.table();
    return table.isEmpty() ? -1 : static_cast<int>(std::llround(table.field("Linea").asFloat()));
}

void Tformcomprobante::showAnalysis() {
    // The panel is filled here and nowhere else, so it keeps the line it was opened for while the
    // grid moves on. A line without analysis returns before anything is changed.
    const auto analysis = view_.analysisOf(currentLine());
    if (!analysis)
        return;
    editrut->setText(qs(analysis->auxiliar));
    edittipodoc->setText(qs(analysis->tipoReferencia));
    editdocumento->setText(qs(analysis->referencia));
    editfechadoc->setText(qs(analysis->fechaReferencia));
    editvencimiento->setText(qs(analysis->fechaVencimiento));
    pnelanalisis->show();
}

void Tformcomprobante::totalize() {
    // The sums come from the view, so a filter set in the grid does not change them. Debe 1000
    // against Haber 900 paints the three labels red and shows the difference; equal sums paint
    // them blue and clear it.
    const ViewedTotals totals = view_.totals();
    lbeldebe->setText(QStringLiteral("Debe : ") + qs(common::formatAmount(totals.debe)));
    lbelhaber->setText(QStringLiteral("Haber :") + qs(common::formatAmount(totals.haber)));
    const QColor colour = totals.balanced() ? QColor(Qt::blue) : QColor(Qt::red);
    comprobante_window::paint(lbeldebe, colour);
    comprobante_window::paint(lbelhaber, colour);
    comprobante_window::paint(lbeldiferencia, colour);
    lbeldiferencia->setText(totals.balanced() ? QString()
                                              : qs(common::formatAmount(totals.difference())));
}

void Tformcomprobante::printListing() {
    try {
        // Printed from the view's own sheet, so what the grid has filtered out is still on the
        // listing.
        printVoucherListing(bd_, printer_, view_.sheet());
    } catch (const std::exception&) {
        ui::reportCurrentException(this);
    }
}

void Tformcomprobante::exportToSpreadsheet() {
    (void)output::exportGridToSpreadsheet(this, *gridcomprobante, "Comprobante Contable");
}

void Tformcomprobante::restoreCopy() {
    if (!libraryMode())
        return;
    try {
        // Without a restorer the rights check is not skipped: it runs against a default-made
        // CurrentUser.
        const common::CurrentUser nobody;
        const common::CurrentUser& user = restorer_ ? *restorer_ : nobody;
        // Checked ahead of the question, so a user without the right is refused before being asked
        // to confirm anything. The refusal arrives as an exception and is shown by the handler
        // below.
        user.requireRight(common::Right::Modify);
        // Whether the voucher is already in the year tables changes only the wording of the
        // question; the restore that follows is the same call.
        const bool stored = voucherIsStored(bd_, view_.key);
        if (!ui::confirmOkCancel(this, qs(restoreQuestion(view_.key, stored))))
            return;
        restoreLibraryCopy(bd_, user, view_);
        ui::showInformation(this, QStringLiteral("Listo"));
    } catch (const std::exception&) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::vouchers
