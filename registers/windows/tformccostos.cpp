/*
 * Builds the cost-centre window on RegisterWindow, adding two bound edits, a print button and the
 * grid columns. The base class handles the rows; imprimir creates a listing on the caller's
 * printer, which must outlive the window.
 */
#include "registers/windows/tformccostos.h"

#include "output/listing/tlistadofacil.h"
#include "platform/ui/data_grid.h"
#include "registers/register_listings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::registers {

Tformccostos::Tformccostos(store::TBD& bd, common::CurrentUser user, common::LinePrinter& printer,
                           QWidget* parent)
    : RegisterWindow(bd, RegisterKind::CostCentres, std::move(user), parent), printer_(printer) {
    setObjectName("formccostos");
    addEdit(QStringLiteral("Cen&tro Costo"), "CentroCosto", "editcentrocosto", 10);
    addEdit(QStringLiteral("&Descripción"), "Descripcion", "editdescripcion", 50);
    btonimprimir = new QPushButton(QStringLiteral("Imprimir"));
    btonimprimir->setObjectName("btonimprimir");
    btonimprimir->setAutoDefault(false);
    connect(btonimprimir, &QPushButton::clicked, this, &Tformccostos::imprimir);
    // Switched off by the base while a row is open, so printing waits until the entry is accepted
    // or cancelled.
    addBrowseControl(btonimprimir);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(btonimprimir);
    // Index 1 places the button row just after the first item of the base's vertical layout.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertLayout(1, top);
    grid()->setColumns("CentroCosto;Descripcion");
}

void Tformccostos::imprimir() {
    run([this] {
        output::Tlistadofacil listing(printer_);
        printCostCentres(bd(), listing);
    });
}

} // namespace tesela::registers
