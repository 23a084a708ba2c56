/*
 * Describes each auxiliary register as a fixed profile and hands it out by kind, so that callers
 * such as the in-use check can follow data instead of knowing every register. The profiles are
 * built together on the first lookup, by builders that gather what similar registers share, and do
 * not change afterwards. Two mappings stand beside them: from a type word to the register kept in
 * the shared auxiliaries table, and from a kind to the dataset holding its rows. A new kind needs
 * both a profile and a case in the dataset switch, or its lookups throw.
 */
#include "registers/register_kinds.h"

#include "common/core/rut.h"
#include "store/datamodule/data_module.h"

#include <stdexcept>

namespace tesela::registers {

namespace {

using namespace auxiliary_type;

// Shared base of customers, suppliers and fee earners, which differ only in their texts, required
// fields and the field the delete question shows. The list and strings come by value and are moved
// into the profile.
RegisterProfile counterpart(RegisterKind kind, std::string_view type,
                            std::vector<RequiredField> required, std::string duplicate,
                            std::string questionPrefix, std::string questionField) {
    RegisterProfile profile;
    // The struct gives the kind no default, so each builder has to set it before the lookup
    // compares it.
    profile.kind = kind;
    profile.title = type;
    profile.auxiliaryType = type;
    profile.keyField = "Rut";
    profile.keyCaption = "Rut";
    profile.referenceField = "Rut";
    profile.keyRule = KeyRule::Rut;
    profile.emptyKeyMessage = common::kRutInvalido;
    profile.required = std::move(required);
    profile.duplicateMessage = std::move(duplicate);
    profile.mirror = MirrorRule::SeparateTable;
    // The mirror row is named by Nombre even where the delete question shows Empresa, as it does
    // for customers and suppliers.
    profile.nameField = "Nombre";
    profile.deleteQuestionPrefix = std::move(questionPrefix);
    profile.deleteQuestionField = std::move(questionField);
    profile.startsTemporary = true;
    return profile;
}

// Personnel, Control and Others live in one table, so the type word is what keeps their entries
// apart there.
RegisterProfile ownAuxiliaries(RegisterKind kind, std::string_view type) {
    RegisterProfile profile;
    profile.kind = kind;
    profile.title = type;
    profile.auxiliaryType = type;
    // Control codes are stored in the Rut column too; only the caption, the check and the
    // empty-key message differ.
    profile.keyField = "Rut";
    profile.referenceField = "Rut";
    // Control entries are codes of the company's own choosing, not tax numbers.
    if (kind == RegisterKind::Control) {
        profile.keyCaption = "Código";
        profile.keyRule = KeyRule::Code;
        profile.emptyKeyMessage = " Debe ingresar Código Auxiliar ";
    } else {
        profile.keyCaption = "Rut";
        profile.keyRule = KeyRule::Rut;
        profile.emptyKeyMessage = common::kRutInvalido;
    }
    profile.required = {{"Nombre", " Debe ingresar Nombre Auxiliar "}};
    profile.duplicateMessage = " Auxiliar con ese Rut ya Existe ";
    profile.mirror = MirrorRule::SameTable;
    profile.nameField = "Nombre";
    profile.deleteQuestionPrefix = "¿ Desea eliminar Auxiliar ";
    profile.deleteQuestionField = "Nombre";
    return profile;
}

// Descripcion takes the part Nombre has in the other auxiliaries: it is the required field, the
// mirrored name and the text of the delete question.
RegisterProfile fixedAssets() {
    RegisterProfile profile;
    profile.kind = RegisterKind::FixedAssets;
    profile.title = kActivoFijo;
    profile.auxiliaryType = kActivoFijo;
    profile.keyField = "Codigo";
    profile.keyCaption = "Codigo";
    profile.referenceField = "Codigo";
    profile.keyRule = KeyRule::Code;
    profile.emptyKeyMessage = " Debe ingresar Código Activo Fijo ";
    profile.required = {{"Descripcion", " Debe ingresar Nombre Activo Fijo "}};
    profile.duplicateMessage = " Activo Fijo con ese código ya Existe ";
    profile.mirror = MirrorRule::SeparateTable;
    profile.nameField = "Descripcion";
    profile.deleteQuestionPrefix = "¿ Desea eliminar Activo Fijo ";
    profile.deleteQuestionField = "Descripcion";
    return profile;
}

// auxiliaryType and nameField stay empty and mirror stays None, which sends the in-use check to
// the voucher lines instead of the analysis lines.
RegisterProfile costCentres() {
    RegisterProfile profile;
    profile.kind = RegisterKind::CostCentres;
    profile.title = "Centro de Costos";
    profile.keyField = "CentroCosto";
    profile.keyCaption = "Centro Costo";
    profile.referenceField = "CentroCosto";
    profile.keyRule = KeyRule::Code;
    profile.emptyKeyMessage = " Debe ingresar Centro de Costo ";
    // The description is checked by the data module before every post.
    profile.duplicateMessage = "Error en el Ingreso\r\rSeguramente registro ya existe, verifique";
    profile.deleteQuestionPrefix = "¿ Desea eliminar Centro de Costo ";
    profile.deleteQuestionField = "CentroCosto";
    return profile;
}

// emptyKeyMessage stays empty because the NextNumber rule leaves the user no key to omit.
RegisterProfile expenseItems() {
    RegisterProfile profile;
    profile.kind = RegisterKind::ExpenseItems;
    profile.title = "Item de Gastos";
    profile.keyField = "Numero";
    profile.keyCaption = "Numero";
    // The in-use check compares this value with Glosa and the document lines, so it must be given
    // the item's text; with Numero it would miss the rows that name the entry.
    profile.referenceField = "Item";
    profile.keyRule = KeyRule::NextNumber;
    profile.required = {{"Item", " Debe ingresar Item de Gastos "}};
    profile.duplicateMessage = "Error en el Ingreso\r\rSeguramente registro ya existe, verifique";
    profile.deleteQuestionPrefix = "¿ Desea eliminar Item de Gastos ";
    profile.deleteQuestionField = "Item";
    return profile;
}

// The order is free because lookup goes by kind, but a kind listed twice would only ever yield its
// first profile.
std::vector<RegisterProfile> buildProfiles() {
    std::vector<RegisterProfile> profiles;
    profiles.push_back(counterpart(RegisterKind::Customers, kClientes,
                                {{"Empresa", " Debe ingresar Empresa Cliente "},
                                 {"Nombre", " Debe ingresar Razón Social Cliente "}},
                                " Cliente con ese Rut ya Existe ", "¿ Desea eliminar Cliente ",
                                "Empresa"));
    profiles.push_back(counterpart(RegisterKind::Suppliers, kProveedores,
                                {{"Empresa", " Debe ingresar Empresa Proveedor "},
                                 {"Nombre", " Debe ingresar Razón Social Proveedor "}},
                                " Proveedor con ese Rut ya Existe ", "¿ Desea eliminar Proveedor ",
                                "Empresa"));
    profiles.push_back(counterpart(
        RegisterKind::FeeEarners, kHonorarios, {{"Nombre", " Debe ingresar Nombre Profesional "}},
        " Profesional con ese Rut ya Existe ", "¿ Desea eliminar Honorarios ", "Nombre"));
    profiles.push_back(ownAuxiliaries(RegisterKind::Personnel, kPersonal));
    profiles.push_back(ownAuxiliaries(RegisterKind::Control, kControl));
    profiles.push_back(ownAuxiliaries(RegisterKind::Others, kOtros));
    profiles.push_back(fixedAssets());
    profiles.push_back(costCentres());
    profiles.push_back(expenseItems());
    return profiles;
}

} // namespace

// The list is built on the first call, which C++ makes thread-safe, and is never altered, so
// callers may keep the returned reference while the program runs.
const RegisterProfile& registerProfile(RegisterKind kind) {
    static const std::vector<RegisterProfile> profiles = buildProfiles();
    for (const auto& profile : profiles)
        if (profile.kind == kind)
            return profile;
    throw std::logic_error("registro auxiliar desconocido");
}

// The match is exact, case included. CLIENTES gives nullopt although customers have mirror rows in
// that table, because their register is kept elsewhere.
std::optional<RegisterKind> auxiliariesTableKindOf(std::string_view type) {
    if (type == kPersonal)
        return RegisterKind::Personnel;
    if (type == kControl)
        return RegisterKind::Control;
    if (type == kOtros)
        return RegisterKind::Others;
    return std::nullopt;
}

db::Table& registerTable(store::TBD& bd, RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Customers:
        return bd.Clientes();
    case RegisterKind::Suppliers:
        return bd.Proveedores();
    case RegisterKind::FeeEarners:
        return bd.Honorarios();
    // These three kinds return the same dataset, so a caller that wants one register must also
    // restrict it by auxiliaryType.
    case RegisterKind::Personnel:
    case RegisterKind::Control:
    case RegisterKind::Others:
        return bd.Auxiliares();
    case RegisterKind::FixedAssets:
        return bd.ActivoFijo();
    case RegisterKind::CostCentres:
        return bd.CCostos();
    case RegisterKind::ExpenseItems:
        return bd.ItemGastos();
    }
    // The switch has no default, so compilers can warn of a missing enumerator; a value that
    // matches no case ends here.
    throw std::logic_error("registro auxiliar desconocido");
}

} // namespace tesela::registers
