#pragma once
// The auxiliary registers of the company and how each one is kept: its table and key, what
// "&Acepta" asks of a row, its messages, and whether its entries are mirrored into
// `TabAuxiliares`, where the analysis entry looks every auxiliary up by type and RUT.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Table;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

// The type words of the auxiliaries, as accounts name them in `TipoAuxiliar` and analysis
// lines in theirs.
namespace auxiliary_type {
inline constexpr std::string_view kClientes = "CLIENTES";
inline constexpr std::string_view kProveedores = "PROVEEDORES";
inline constexpr std::string_view kHonorarios = "HONORARIOS";
inline constexpr std::string_view kPersonal = "PERSONAL";
inline constexpr std::string_view kControl = "CONTROL";
inline constexpr std::string_view kActivoFijo = "ACTIVOFIJO";
inline constexpr std::string_view kOtros = "OTROS";
} // namespace auxiliary_type

// Every type that has entries in `TabAuxiliares`, in the order the listings offer them.
inline constexpr std::array<std::string_view, 7> kAuxiliaryTypes = {
    auxiliary_type::kClientes, auxiliary_type::kProveedores, auxiliary_type::kHonorarios,
    auxiliary_type::kPersonal, auxiliary_type::kControl,     auxiliary_type::kActivoFijo,
    auxiliary_type::kOtros};

enum class RegisterKind {
    Customers,
    Suppliers,
    FeeEarners,
    Personnel,
    Control,
    Others,
    FixedAssets,
    CostCentres,
    ExpenseItems,
};

// How the key of an entry is checked on "&Acepta".
enum class KeyRule {
    Rut,        // checked and stored in the RUT's formatted form
    Code,       // any text, but not empty
    NextNumber, // taken by the register itself: the last number + 1
};

// Where an entry is mirrored for the analysis entry.
enum class MirrorRule {
    None,          // cost centres and expense items are not auxiliaries
    SeparateTable, // the register keeps its own table and a row ("TYPE", key, name) beside it
    SameTable,     // the register is `TabAuxiliares` itself, restricted to its type
};

struct RequiredField {
    std::string field;
    std::string message;
};

struct RegisterProfile {
    RegisterKind kind;
    std::string title;         // window title and, for auxiliaries, the type word
    std::string auxiliaryType; // empty for cost centres and expense items
    std::string keyField;      // "Rut", "Codigo", "CentroCosto", "Numero"
    std::string keyCaption;    // how a refusal names the key ("Rut", "Código"...)
    // What voucher, analysis and document rows name an entry by: the key, except for
    // expense items, which lines name by their `Item`.
    std::string referenceField;
    KeyRule keyRule = KeyRule::Rut;
    std::string emptyKeyMessage; // an empty key (or a RUT that does not validate)
    std::vector<RequiredField> required;
    std::string duplicateMessage;
    MirrorRule mirror = MirrorRule::None;
    std::string nameField; // what the mirror row carries as `Nombre`
    // "¿ Desea eliminar Proveedor " + the field + " ? "
    std::string deleteQuestionPrefix;
    std::string deleteQuestionField;
    // A new entry starts as "Temporal" (`IngresoTemporal` = 1).
    bool startsTemporary = false;
};

const RegisterProfile& registerProfile(RegisterKind kind);

// The register whose entries live in `TabAuxiliares` under this type word (PERSONAL, CONTROL,
// OTROS); nullopt for any other word.
std::optional<RegisterKind> auxiliariesTableKindOf(std::string_view type);

// The data module's dataset that keeps the register.
db::Table& registerTable(store::TBD& bd, RegisterKind kind);

} // namespace tesela::registers
