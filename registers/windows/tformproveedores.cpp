/*
 * Builds the supplier register on top of RegisterWindow: a search panel and a spreadsheet button
 * over the grid, the input fields, and the actions behind the two buttons. Choosing an account
 * opens a filtered view of the chart, passes it to chooseAccount_ and writes the code into the
 * supplier row being edited. Importing reads the whole sheet, hands it to importSuppliers() and
 * shows the outcome in a separate window, which importResult_ tracks so that a new report replaces
 * the previous one. Both actions run inside run().
 */
#include "registers/windows/tformproveedores.h"

#include "forms/tformlista.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
#include "platform/db/table.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_mask_edit.h"
#include "registers/supplier_expense_account.h"
#include "registers/supplier_sheet_import.h"
#include "registers/windows/register_search_panel.h"
#include "store/datamodule/data_module.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::registers {

std::optional<std::string> chooseAccountFromList(db::Session& session, db::DataSet& accounts,
                                                 QWidget* parent) {
    forms::Tformlista list(session, parent);
    list.listDataSet(accounts, qtText(kExpenseAccountCaption), "Cuenta;Descripcion", "Cuenta");
    return list.choose();
}

ui::DBComboBox* makePermanenceCombo(ui::DataSource* source) {
    auto* combo = new ui::DBComboBox;
    combo->setObjectName("cboxpermanencia");
    // Captions and stored values pair by position, so the two lists must keep the same order and
    // length.
    combo->setChoices({QStringLiteral("Temporal"), QStringLiteral("Definitivo")},
                      {QStringLiteral("1"), QStringLiteral("0")});
    combo->setDataSource(source);
    combo->setFieldName(QStringLiteral("IngresoTemporal"));
    return combo;
}

Tformproveedores::Tformproveedores(store::TBD& bd, common::CurrentUser user,
                                   const std::string& accountMask, QWidget* parent)
    : RegisterWindow(bd, RegisterKind::Suppliers, std::move(user), parent),
      chooseAccount_([&bd](db::DataSet& accounts, QWidget* owner) {
          // The default chooser keeps a reference to bd, which must therefore outlive the window.
          // setAccountChooser() replaces this function without touching the code that calls it.
          return chooseAccountFromList(bd.session(), accounts, owner);
      }) {
    setObjectName("formproveedores");
    // The analysis entry searches the auxiliaries by their key: nothing of another window's
    // order or range stays on them.
    db::Table& auxiliaries = bd.Auxiliares();
    // Only a table at rest is reset; one that is closed or has a row being edited is left as it
    // is.
    if (auxiliaries.state() == db::DataSetState::Browse) {
        auxiliaries.cancelRange();
        auxiliaries.setIndexName({});
    }
    pnelbusca = new RegisterSearchPanel(
        editor().table(),
        {{QStringLiteral("Rut"), ""}, {QStringLiteral("Nombre de empresa"), "Empresa"}}, 1);
    addBrowseControl(pnelbusca);
    btonleeexcel = new QPushButton(QStringLiteral("Lee Excel"));
    btonleeexcel->setObjectName("btonleeexcel");
    btonleeexcel->setAutoDefault(false);
    // Set once, when the window is built; leeExcel() asks for the right again because, as a public
    // slot, it can be reached without the button.
    btonleeexcel->setEnabled(editor().user().canInsert());
    connect(btonleeexcel, &QPushButton::clicked, this, &Tformproveedores::leeExcel);
    auto* top = new QHBoxLayout;
    top->addWidget(pnelbusca, 1);
    top->addWidget(btonleeexcel);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertLayout(1, top); // under the title, over the grid
    buildFields(accountMask);
    grid()->setColumns("Rut;Empresa;Nombre;Direccion;Ciudad;Giro;Telefonos;Contacto;Region");
}

// importResult_ is a QPointer, so it is null when the user has already closed the report, and only
// a report still open is closed here.
Tformproveedores::~Tformproveedores() {
    if (importResult_)
        importResult_->close();
}

void Tformproveedores::buildFields(const std::string& accountMask) {
    checkRutOnLeaving(addEdit(QStringLiteral("&Rut"), "Rut", "editrut", 14));
    addEdit(QStringLiteral("&Empresa"), "Empresa", "editempresa", 30);
    addEdit(QStringLiteral("Ra&zón Social"), "Nombre", "editnombre", 50);
    addEdit(QStringLiteral("&Dirección"), "Direccion", "editdireccion", 50);
    addEdit(QStringLiteral("Ci&udad"), "Ciudad", "editciudad", 30);
    addEdit(QStringLiteral("&Giro"), "Giro", "editgiro", 30);
    addEdit(QStringLiteral("&Teléfonos"), "Telefonos", "edittelefonos", 30);
    addEdit(QStringLiteral("&Fax"), "Fax", "editfax", 20);
    addEdit(QStringLiteral("E&mail"), "email", "editemail", 40);
    addEdit(QStringLiteral("C&ontacto"), "Contacto", "editcontacto", 40);
    cboxpermanencia = makePermanenceCombo(dataSource());
    addControl(QStringLiteral("&Permanencia"), "IngresoTemporal", cboxpermanencia);

    editcuenta = new ui::DBMaskEdit;
    editcuenta->setObjectName("editcuenta");
    // The account mask "0.00.000" becomes "0.00.000;1;_". An empty account mask gives an empty
    // edit mask, not the suffix ";1;_" on its own.
    editcuenta->setEditMask(qtText(accountMask.empty() ? std::string() : accountMask + ";1;_"));
    editcuenta->setDataSource(dataSource());
    editcuenta->setFieldName(qtText(kExpenseAccountField));
    // Room for fourteen capital Ms in the edit's own font, so the width follows the font and not a
    // fixed number of pixels.
    editcuenta->setMinimumWidth(editcuenta->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    btoncuenta = new QPushButton(QStringLiteral("..."));
    btoncuenta->setObjectName("btoncuenta");
    btoncuenta->setAutoDefault(false);
    btoncuenta->setMaximumWidth(btoncuenta->fontMetrics().horizontalAdvance(QStringLiteral("...")) *
                                3);
    btoncuenta->setToolTip(QStringLiteral("Elegir la cuenta de gasto del plan de cuentas"));
    connect(btoncuenta, &QPushButton::clicked, this, &Tformproveedores::eligeCuenta);
    // addControl() takes a single widget for the caption, so the edit and its button are wrapped
    // in one. Zero margins keep it aligned with the plain edits.
    auto* account = new QWidget;
    auto* accountLayout = new QHBoxLayout(account);
    accountLayout->setContentsMargins(0, 0, 0, 0);
    accountLayout->addWidget(editcuenta);
    accountLayout->addWidget(btoncuenta);
    accountLayout->addStretch(1);
    addControl(QStringLiteral("Cuenta Gasto"), "Region", account);
}

output::ImportResultWindow* Tformproveedores::importResultWindow() const {
    // Null before the first import and again once the report window has been closed and deleted.
    return importResult_.data();
}

void Tformproveedores::eligeCuenta() {
    run([this] {
        db::Table& chart = bd().Cuentas();
        // A second table object over the same chart: its filter and cursor are its own, so the
        // shared table from bd().Cuentas() keeps its position and restrictions. It lives only
        // until this function ends, so a chooser must not keep the reference it receives.
        db::Table accounts(bd().session(), chart.databaseName(), chart.tableName());
        accounts.setFilterText(std::string(kExpenseAccountFilter));
        accounts.setFiltered(true);
        accounts.open();
        const std::optional<std::string> code = chooseAccount_(accounts, this);
        // Cancelling leaves before any right is asked for and before the supplier row is put into
        // editing.
        if (!code)
            return;
        db::Table& suppliers = editor().table();
        // A row already being edited or inserted receives the code directly. Otherwise the Modify
        // right is required first, and the current row is opened only if there is one.
        if (!editor().rowOpen()) {
            editor().user().requireRight(common::Right::Modify);
            if (!suppliers.active() || suppliers.isEmpty())
                return;
            suppliers.edit();
        }
        // The code is only placed in the field. Nothing is posted here, so the row stays open and
        // the user can still accept or cancel it.
        suppliers.field(kExpenseAccountField).setAsString(*code);
    });
}

void Tformproveedores::leeExcel() {
    run([this] {
        // Asked before the file dialog, so that a user without the right is not made to choose a
        // file first.
        editor().user().requireRight(common::Right::Insert);
        const std::optional<QString> file =
            output::chooseFile(this, output::spreadsheetOpenRequest());
        if (!file)
            return;
        // The sheet is read completely before importSuppliers() starts; if reading throws, no
        // supplier has been touched.
        const sheet::SheetData sheet = sheet::readSheet(file->toStdString(), kSupplierSheetName);
        const SupplierImportOutcome outcome = importSuppliers(bd(), editor().user(), sheet);
        // The previous report is closed only once the new import has finished, so a failed reading
        // or import leaves it on screen.
        if (importResult_)
            importResult_->close();
        importResult_ = new output::ImportResultWindow(supplierImportReport(outcome), this);
        // The window deletes itself on closing, and the QPointer then becomes null. Without this,
        // closed reports would pile up as hidden children until the register window is destroyed.
        importResult_->setAttribute(Qt::WA_DeleteOnClose);
        importResult_->setWindowTitle(QStringLiteral("Proveedores desde Excel"));
        importResult_->show();
    });
}

} // namespace tesela::registers
