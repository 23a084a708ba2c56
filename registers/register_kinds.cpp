#include "registers/register_kinds.h"

#include "common/core/rut.h"
#include "store/datamodule/data_module.h"

#include <stdexcept>

namespace tesela::registers {

namespace {

using namespace auxiliary_type;

RegisterSpec counterpart(RegisterKind kind, std::string_view type,
                         std::vector<RequiredField> required, std::string duplicate,
                         std::string questionPrefix, std::string questionField) {
    RegisterSpec spec;
    spec.kind = kind;
    spec.title = type;
    spec.auxiliaryType = type;
    spec.keyField = "Rut";
    spec.keyCaption = "Rut";
    spec.referenceField = "Rut";
    spec.keyRule = KeyRule::Rut;
    spec.emptyKeyMessage = common::kRutInvalido;
    spec.required = std::move(required);
    spec.duplicateMessage = std::move(duplicate);
    spec.mirror = MirrorRule::SeparateTable;
    spec.nameField = "Nombre";
    spec.deleteQuestionPrefix = std::move(questionPrefix);
    spec.deleteQuestionField = std::move(questionField);
    spec.startsTemporary = true;
    return spec;
}

RegisterSpec ownAuxiliaries(RegisterKind kind, std::string_view type) {
    RegisterSpec spec;
    spec.kind = kind;
    spec.title = type;
    spec.auxiliaryType = type;
    spec.keyField = "Rut";
    spec.referenceField = "Rut";
    // Control entries are codes of the company's own choosing, not tax numbers.
    if (kind == RegisterKind::Control) {
        spec.keyCaption = "Código";
        spec.keyRule = KeyRule::Code;
        spec.emptyKeyMessage = " Debe ingresar Código Auxiliar ";
    } else {
        spec.keyCaption = "Rut";
        spec.keyRule = KeyRule::Rut;
        spec.emptyKeyMessage = common::kRutInvalido;
    }
    spec.required = {{"Nombre", " Debe ingresar Nombre Auxiliar "}};
    spec.duplicateMessage = " Auxiliar con ese Rut ya Existe ";
    spec.mirror = MirrorRule::SameTable;
    spec.nameField = "Nombre";
    spec.deleteQuestionPrefix = "¿ Desea eliminar Auxiliar ";
    spec.deleteQuestionField = "Nombre";
    return spec;
}

RegisterSpec fixedAssets() {
    RegisterSpec spec;
    spec.kind = RegisterKind::FixedAssets;
    spec.title = kActivoFijo;
    spec.auxiliaryType = kActivoFijo;
    spec.keyField = "Codigo";
    spec.keyCaption = "Codigo";
    spec.referenceField = "Codigo";
    spec.keyRule = KeyRule::Code;
    spec.emptyKeyMessage = " Debe ingresar Código Activo Fijo ";
    spec.required = {{"Descripcion", " Debe ingresar Nombre Activo Fijo "}};
    spec.duplicateMessage = " Activo Fijo con ese código ya Existe ";
    spec.mirror = MirrorRule::SeparateTable;
    spec.nameField = "Descripcion";
    spec.deleteQuestionPrefix = "¿ Desea eliminar Activo Fijo ";
    spec.deleteQuestionField = "Descripcion";
    return spec;
}

RegisterSpec costCentres() {
    RegisterSpec spec;
    spec.kind = RegisterKind::CostCentres;
    spec.title = "Centro de Costos";
    spec.keyField = "CentroCosto";
    spec.keyCaption = "Centro Costo";
    spec.referenceField = "CentroCosto";
    spec.keyRule = KeyRule::Code;
    spec.emptyKeyMessage = " Debe ingresar Centro de Costo ";
    // The description is checked by the data module before every post.
    spec.duplicateMessage = "Error en el Ingreso\r\rSeguramente registro ya existe, verifique";
    spec.deleteQuestionPrefix = "¿ Desea eliminar Centro de Costo ";
    spec.deleteQuestionField = "CentroCosto";
    return spec;
}

RegisterSpec expenseItems() {
    RegisterSpec spec;
    spec.kind = RegisterKind::ExpenseItems;
    spec.title = "Item de Gastos";
    spec.keyField = "Numero";
    spec.keyCaption = "Numero";
    spec.referenceField = "Item";
    spec.keyRule = KeyRule::NextNumber;
    spec.required = {{"Item", " Debe ingresar Item de Gastos "}};
    spec.duplicateMessage = "Error en el Ingreso\r\rSeguramente registro ya existe, verifique";
    spec.deleteQuestionPrefix = "¿ Desea eliminar Item de Gastos ";
    spec.deleteQuestionField = "Item";
    return spec;
}

std::vector<RegisterSpec> buildSpecs() {
    std::vector<RegisterSpec> specs;
    specs.push_back(counterpart(RegisterKind::Customers, kClientes,
                                {{"Empresa", " Debe ingresar Empresa Cliente "},
                                 {"Nombre", " Debe ingresar Razón Social Cliente "}},
                                " Cliente con ese Rut ya Existe ", "¿ Desea eliminar Cliente ",
                                "Empresa"));
    specs.push_back(counterpart(RegisterKind::Suppliers, kProveedores,
                                {{"Empresa", " Debe ingresar Empresa Proveedor "},
                                 {"Nombre", " Debe ingresar Razón Social Proveedor "}},
                                " Proveedor con ese Rut ya Existe ", "¿ Desea eliminar Proveedor ",
                                "Empresa"));
    specs.push_back(counterpart(
        RegisterKind::FeeEarners, kHonorarios, {{"Nombre", " Debe ingresar Nombre Profesional "}},
        " Profesional con ese Rut ya Existe ", "¿ Desea eliminar Honorarios ", "Nombre"));
    specs.push_back(ownAuxiliaries(RegisterKind::Personnel, kPersonal));
    specs.push_back(ownAuxiliaries(RegisterKind::Control, kControl));
    specs.push_back(ownAuxiliaries(RegisterKind::Others, kOtros));
    specs.push_back(fixedAssets());
    specs.push_back(costCentres());
    specs.push_back(expenseItems());
    return specs;
}

} // namespace

const RegisterSpec& registerSpec(RegisterKind kind) {
    static const std::vector<RegisterSpec> specs = buildSpecs();
    for (const auto& spec : specs)
        if (spec.kind == kind)
            return spec;
    throw std::logic_error("registro auxiliar desconocido");
}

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
    throw std::logic_error("registro auxiliar desconocido");
}

} // namespace tesela::registers
