#include "registers/register_usage.h"

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <string>
#include <vector>

namespace tesela::registers {

namespace {

using store::TableId;

struct Reference {
    TableId table;
    std::vector<std::string> fields; // the last one holds the entry's reference
};

// True when the stored table holds a row whose fields equal the values. A table the company
// has not created yet names nothing.
bool holds(db::Session& session, const std::string& databaseName, const std::string& tableName,
           const std::vector<std::string>& fields, const std::vector<db::Value>& values) {
    db::Table table(session, databaseName, tableName);
    return table.exists() && store::rowExists(table, fields, values);
}

// The same, on the table a dataset of the module is bound to (the dataset does not move).
bool holds(store::TBD& bd, db::Table& dataset, const std::vector<std::string>& fields,
           const std::vector<db::Value>& values) {
    return holds(bd.session(), dataset.databaseName(), dataset.tableName(), fields, values);
}

bool namedBy(store::TBD& bd, const Reference& reference, const std::vector<db::Value>& values) {
    db::Table* dataset = bd.datasetOf(reference.table);
    return dataset != nullptr && holds(bd, *dataset, reference.fields, values);
}

// Posted analysis lines, and the working ones of the voucher being entered.
bool analysisNames(store::TBD& bd, std::string_view type, std::string_view key) {
    const std::vector<std::string> fields = {"TipoAuxiliar", "Auxiliar"};
    const std::vector<db::Value> values = {db::Value{std::string(type)},
                                           db::Value{std::string(key)}};
    if (holds(bd, bd.Analisis(), fields, values))
        return true;
    return bd.TRAnalisis().active() && holds(bd, bd.TRAnalisis(), fields, values);
}

// The document headers that name a counterpart by its RUT.
std::vector<Reference> documentsOf(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Customers:
        return {{TableId::FacVentas, {"Rut"}}, {TableId::bolhonventas, {"Rut"}}};
    case RegisterKind::Suppliers:
        return {{TableId::facCompras, {"Rut"}}};
    case RegisterKind::FeeEarners:
        return {{TableId::bolhonorarios, {"Rut"}}};
    default:
        return {};
    }
}

// Voucher lines of every year the company keeps (they keep the item in `Glosa`): the item
// register is not a year table, so an older year may still name it.
bool voucherLinesOfAnyYearName(store::TBD& bd, const db::Value& item) {
    db::Table& yearLines = bd.ItContables();
    for (const std::string& name : bd.session().tableNames(yearLines.databaseName())) {
        const store::TableSpec* profile = store::findTableSpec(name);
        if (profile != nullptr && profile->id == TableId::comd &&
            holds(bd.session(), yearLines.databaseName(), name, {"Glosa"}, {item}))
            return true;
    }
    return bd.TRContables().active() && holds(bd, bd.TRContables(), {"Glosa"}, {item});
}

bool documentLinesName(store::TBD& bd, const db::Value& item) {
    const std::vector<Reference> lines = {{TableId::facVentasIt, {"ItemGasto"}},
                                          {TableId::facComprasIt, {"ItemGasto"}},
                                          {TableId::bolhonorariosit, {"Item"}},
                                          {TableId::BolVentasIt, {"Item"}},
                                          {TableId::bolhonventasit, {"Item"}}};
    for (const Reference& reference : lines)
        if (namedBy(bd, reference, {item}))
            return true;
    return false;
}

} // namespace

std::optional<std::string> entryInUse(store::TBD& bd, RegisterKind kind,
                                      std::string_view reference) {
    const RegisterProfile& profile = registerProfile(kind);
    const db::Value value{std::string(reference)};
    switch (profile.mirror) {
    case MirrorRule::SeparateTable:
    case MirrorRule::SameTable:
        if (analysisNames(bd, profile.auxiliaryType, reference))
            return std::string(kAnalysisInUse);
        for (const Reference& document : documentsOf(kind))
            if (namedBy(bd, document, {value}))
                return std::string(kDocumentsInUse);
        return std::nullopt;
    case MirrorRule::None:
        break;
    }
    if (kind == RegisterKind::CostCentres) {
        // Cost centres belong to the year: the year's voucher lines are the ones that name them.
        if (holds(bd, bd.ItContables(), {"CentroCosto"}, {value}))
            return "Existen movimientos para Centro de Costo " + std::string(reference);
        return std::nullopt;
    }
    if (voucherLinesOfAnyYearName(bd, value) || documentLinesName(bd, value))
        return "Existen movimientos para Item de Gastos " + std::string(reference);
    return std::nullopt;
}

} // namespace tesela::registers
