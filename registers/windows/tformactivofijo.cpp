/*
 * Builds the fixed-asset entry window on top of RegisterWindow. The constructor fills the data
 * panel with controls keyed by field name, adds the listing button and sets the grid columns;
 * entering, accepting and closing rows stay with the base class. The account mask is applied once,
 * here, so a later change of mask needs a new window. The printer is kept by reference and must
 * outlive the window.
 */
#include "registers/windows/tformactivofijo.h"

#include "output/listing/tlistadofacil.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_mask_edit.h"
#include "registers/register_listings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::registers {

Tformactivofijo::Tformactivofijo(store::TBD& bd, common::CurrentUser user,
                                 common::LinePrinter& printer, const std::string& accountMask,
                                 QWidget* parent)
    : RegisterWindow(bd, RegisterKind::FixedAssets, std::move(user), parent), printer_(printer) {
    setObjectName("formactivofijo");
    addEdit(QStringLiteral("Codigo"), "Codigo", "editcodigo", 12);
    addEdit(QStringLiteral("Nombre"), "Descripcion", "editdescripcion", 50);
    // addEdit makes plain DBEdit controls, so the date edit is bound by hand and then registered
    // under the same field name, which fieldControl looks up.
    auto* bought = new ui::DBDateEdit;
    bought->setObjectName("editfechacompra");
    bought->setDataSource(dataSource());
    bought->setFieldName(QStringLiteral("Fechacompra"));
    addControl(QStringLiteral("Fecha Compra"), "Fechacompra", bought);
    addEdit(QStringLiteral("Valor Inicial"), "ValorInicial", "editvalorinicial", 15);
    addEdit(QStringLiteral("Vida Util"), "VidaUtilResidual", "editvidautil", 6);
    addEdit(QStringLiteral("Depreciacion Acumulada"), "DepreciacionAcumulada", "editdepreciacion",
            15);
    auto* account = new ui::DBMaskEdit;
    account->setObjectName("editcuenta");
    // A mask of "99-99" is set as "99-99;1;_"; an empty one stays empty instead of turning into a
    // bare suffix.
    account->setEditMask(qtText(accountMask.empty() ? std::string() : accountMask + ";1;_"));
    account->setDataSource(dataSource());
    account->setFieldName(QStringLiteral("CuentaContable"));
    addControl(QStringLiteral("Cuenta Contable"), "CuentaContable", account);

    btonlistado = new QPushButton(QStringLiteral("Listado Corr.Monetaria"));
    btonlistado->setObjectName("btonlistado");
    btonlistado->setAutoDefault(false);
    connect(btonlistado, &QPushButton::clicked, this, &Tformactivofijo::listado);
    // Being a browse control, the button is off while a row is open, so no listing starts in the
    // middle of an entry.
    addBrowseControl(btonlistado);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(btonlistado);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertLayout(1, top);
    grid()->setColumns("Codigo;Descripcion;Fechacompra;ValorInicial;VidaUtilResidual;"
                       "DepreciacionAcumulada;CuentaContable");
}

void Tformactivofijo::listado() {
    run([this] {
        output::Tlistadofacil listing(printer_);
        printFixedAssets(bd(), listing);
    });
}

} // namespace tesela::registers
