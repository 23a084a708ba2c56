/*
 * Sets up the fee earners' window entirely in its constructor: it picks the register kind, places
 * a search panel over the editor's table, and binds one control per field, while browsing, editing
 * and storing are left to the base window.
 */
#include "registers/windows/tformhonorarios.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/db_combo_box.h"
#include "registers/windows/register_search_panel.h"
#include "registers/windows/tformclientes.h"
#include "registers/windows/tformproveedores.h"

namespace tesela::registers {

Tformhonorarios::Tformhonorarios(store::TBD& bd, common::CurrentUser user, QWidget* parent)
    : RegisterWindow(bd, RegisterKind::FeeEarners, std::move(user), parent) {
    setObjectName("formhonorarios");
    pnelbusca = new RegisterSearchPanel(
        editor().table(), {{QStringLiteral("Rut"), ""}, {QStringLiteral("Nombre"), "Nombre"}}, 1);
    addBrowseControl(pnelbusca);
    placeSearchPanel(*this, pnelbusca);

    // addEdit returns the edit it made, so the RUT check is attached to this field and to no other
    // control added here.
    checkRutOnLeaving(addEdit(QStringLiteral("&Rut"), "Rut", "editrut", 14));
    addEdit(QStringLiteral("&Nombre"), "Nombre", "editnombre", 50);
    addEdit(QStringLiteral("Pro&fesión"), "Profesion", "editprofesion", 50);
    addEdit(QStringLiteral("&Dirección"), "Direccion", "editdireccion", 50);
    addEdit(QStringLiteral("Com&una"), "Comuna", "editcomuna", 30);
    addEdit(QStringLiteral("Ci&udad"), "Ciudad", "editciudad", 30);
    addEdit(QStringLiteral("&Teléfonos"), "Telefonos", "edittelefonos", 30);
    addEdit(QStringLiteral("&Fax"), "Fax", "editfax", 20);
    addEdit(QStringLiteral("E&mail"), "email", "editemail", 40);
    addEdit(QStringLiteral("C&ontacto"), "Contacto", "editcontacto", 40);
    addControl(QStringLiteral("&Permanencia"), "IngresoTemporal",
               makePermanenceCombo(dataSource()));
    // The grid takes seven of the eleven fields; Comuna, Fax, email and IngresoTemporal are shown
    // only by their controls.
    grid()->setColumns("Rut;Nombre;Profesion;Direccion;Ciudad;Telefonos;Contacto");
}

} // namespace tesela::registers
