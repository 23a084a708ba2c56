/*
 * Builds the customer window on RegisterWindow: a search panel over the register's own table, the
 * bound controls of the data panel and the grid columns. The base class carries out entry, checks
 * and closing, so the code here only sets up controls. placeSearchPanel is a free function taking
 * the common table form, so other table windows can use it too.
 */
#include "registers/windows/tformclientes.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/db_combo_box.h"
#include "registers/windows/register_search_panel.h"
#include "registers/windows/tformproveedores.h"

#include <QVBoxLayout>

namespace tesela::registers {

// Inserting into the window's layout also makes the window the panel's parent, and so its owner.
// The position relies on a vertical box layout; with another kind the panel is not inserted.
void placeSearchPanel(forms::Tformtablas& window, QWidget* panel) {
    if (auto* outer = qobject_cast<QVBoxLayout*>(window.layout()))
        outer->insertWidget(1, panel);
}

Tformclientes::Tformclientes(store::TBD& bd, common::CurrentUser user, QWidget* parent)
    : RegisterWindow(bd, RegisterKind::Customers, std::move(user), parent) {
    setObjectName("formclientes");
    pnelbusca = new RegisterSearchPanel(
        editor().table(),
        {{QStringLiteral("Rut"), ""}, {QStringLiteral("Nombre de empresa"), "Empresa"}}, 1);
    // Searching moves the table, so the panel is off while a row is open.
    addBrowseControl(pnelbusca);
    placeSearchPanel(*this, pnelbusca);

    checkRutOnLeaving(addEdit(QStringLiteral("&Rut"), "Rut", "editrut", 14));
    addEdit(QStringLiteral("&Empresa"), "Empresa", "editempresa", 40);
    addEdit(QStringLiteral("Ra&zón Social"), "Nombre", "editnombre", 60);
    addEdit(QStringLiteral("&Dirección"), "Direccion", "editdireccion", 60);
    addEdit(QStringLiteral("Com&una"), "Comuna", "editcomuna", 30);
    addEdit(QStringLiteral("Ci&udad"), "Ciudad", "editciudad", 30);
    addEdit(QStringLiteral("Regió&n"), "Region", "editregion", 30);
    addEdit(QStringLiteral("&Giro"), "Giro", "editgiro", 50);
    addEdit(QStringLiteral("&Teléfonos"), "Telefonos", "edittelefonos", 30);
    addEdit(QStringLiteral("&Fax"), "Fax", "editfax", 20);
    addEdit(QStringLiteral("E&mail"), "email", "editemail", 40);
    addEdit(QStringLiteral("C&ontacto"), "Contacto", "editcontacto", 40);
    addControl(QStringLiteral("&Permanencia"), "IngresoTemporal",
               makePermanenceCombo(dataSource()));
    cboxtipo = new ui::DBComboBox;
    cboxtipo->setObjectName("cboxtipo");
    // Captions and stored values pair up by position: choosing "V.I.P." writes "1" to Var1 and
    // "Normal" writes "0".
    cboxtipo->setChoices({QStringLiteral("Normal"), QStringLiteral("V.I.P.")},
                         {QStringLiteral("0"), QStringLiteral("1")});
    cboxtipo->setDataSource(dataSource());
    cboxtipo->setFieldName(QStringLiteral("Var1"));
    addControl(QStringLiteral("Tipo"), "Var1", cboxtipo);
    grid()->setColumns("Rut;Empresa;Nombre;Direccion;Comuna;Ciudad;Telefonos;Contacto");
}

} // namespace tesela::registers
