// The analysis entry of the current working line: opening values, the key check and "&Acepta".
#include "vouchers/analysis_entry.h"

#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "vouchers/document_matching.h"
#include "vouchers/line_document.h"

namespace tesela::vouchers {

using store::TBD;

namespace {

// Strips spaces only, not tabs. For "  AB " first is 2 and the last non-space is 3, so 3 - 2 + 1 =
// 2 characters are kept; a text of nothing but spaces gives "".
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Queries the table's connection instead of locating in the dataset, so its current row does not
// move. Names are quoted and key values bound: the keys Tipo and Rut give WHERE Tipo = :k0 AND Rut
// = :k1, with the values in the same order.
std::string nameIn(db::Table& table, const char* nameField,
                   const std::vector<std::pair<const char*, std::string>>& key) {
    std::string sql = "SELECT " + db::quoteIdentifier(nameField) + " FROM " +
                      db::quoteIdentifier(table.tableName());
    std::vector<db::Value> values;
    for (std::size_t i = 0; i < key.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + db::quoteIdentifier(key[i].first) + " = :k" +
               std::to_string(i);
        values.emplace_back(key[i].second);
    }
    const db::Value found = table.connection().scalar(sql + " LIMIT 1", values);
    // Anything but a string, such as a null name, becomes "", which auxiliaryName() treats as not
    // found.
    const auto* name = std::get_if<std::string>(&found);
    return name ? *name : std::string();
}

// The working analysis row of the current working line, located in the dataset.
bool locateWorkingAnalysis(TBD& bd) {
    db::Table& line = bd.TRContables();
    return bd.TRAnalisis().locate("Fecha;Folio;Tipo;Linea",
                                  {line.field("Fecha").value(), line.field("Folio").value(),
                                   line.field("Tipo").value(), line.field("Linea").value()});
}

std::optional<db::Date> dateField(db::DataSet& data, const char* field) {
    if (data.field(field).isNull())
        return std::nullopt;
    return data.field(field).asDate();
}

} // namespace

bool keepsCodeAndQuantity(std::string_view auxiliaryType) {
    return auxiliaryType == "CONTROL" || auxiliaryType == "ACTIVOFIJO";
}

// An empty type, as acceptAnalysisEntry() passes for an unknown account, falls under the RUT rule.
// A code is not validated, only stripped of outer spaces.
std::string checkAuxiliaryKey(std::string_view auxiliaryType, std::string_view typed) {
    std::string key = trimmed(typed);
    if (keepsCodeAndQuantity(auxiliaryType))
        return key;
    if (!common::checkAndFormatRut(key))
        common::raiseUserError(std::string(common::kRutInvalido));
    return key;
}

// Auxiliares is asked first, by type and key; when it gives no name, the type's own register is
// tried. A type without such a register ends with "".
std::string auxiliaryName(TBD& bd, std::string_view auxiliaryType, std::string_view key) {
    const std::string type(auxiliaryType);
    std::string name =
        nameIn(bd.Auxiliares(), "Nombre", {{"Tipo", type}, {"Rut", std::string(key)}});
    if (!name.empty())
        return name;
    if (type == "PROVEEDORES")
        return nameIn(bd.Proveedores(), "Nombre", {{"Rut", std::string(key)}});
    if (type == "CLIENTES")
        return nameIn(bd.Clientes(), "Nombre", {{"Rut", std::string(key)}});
    if (type == "HONORARIOS")
        return nameIn(bd.Honorarios(), "Nombre", {{"Rut", std::string(key)}});
    if (type == "ACTIVOFIJO")
        return nameIn(bd.ActivoFijo(), "Descripcion", {{"Codigo", std::string(key)}});
    return {};
}

AnalysisEntry openAnalysisEntry(TBD& bd) {
    db::Table& line = bd.TRContables();
    AnalysisEntry entry;
    if (locateWorkingAnalysis(bd)) {
        db::Table& analysis = bd.TRAnalisis();
        entry.auxiliar = analysis.field("Auxiliar").asString();
        entry.tipoReferencia = analysis.field("TipoReferencia").asString();
        entry.referencia = analysis.field("Referencia").asFloat();
        entry.fechaReferencia = dateField(analysis, "FechaReferencia");
        entry.fechaVencimiento = dateField(analysis, "FechaVencimiento");
        entry.valor = analysis.field("Valor").asFloat();
        // Only CONTROL and ACTIVOFIJO keep a second RUT in Descripcion. For other types this picks
        // up the start of the line's description, which acceptAnalysisEntry() then ignores.
        entry.secondRut = analysis.field("Descripcion").asString().substr(0, 12);
        return entry;
    }
    entry.fechaReferencia = dateField(line, "Fecha");
    entry.fechaVencimiento = entry.fechaReferencia;
    return entry;
}

// All checks on the typed values come before the analysis row is touched, so a refusal leaves it
// unchanged. The line's Documento is filled last, once the row has been posted.
void acceptAnalysisEntry(TBD& bd, const AnalysisEntry& typed) {
    db::Table& line = bd.TRContables();
    const auto account = store::findAccount(bd.Cuentas(), line.field("Cuenta").asString());
    const std::string type = account ? account->auxiliaryType : std::string();
    if (trimmed(typed.auxiliar).empty() || trimmed(typed.tipoReferencia).empty())
        common::raiseUserError("Análisis incompleto");
    const std::string key = checkAuxiliaryKey(type, typed.auxiliar);
    const std::optional<db::Date> lineDate = dateField(line, "Fecha");
    const auto documentDate = typed.fechaReferencia ? typed.fechaReferencia : lineDate;
    const auto dueDate = typed.fechaVencimiento ? typed.fechaVencimiento : lineDate;
    // Equal dates pass: on a line of 15 March a document of 15 March is taken and one of 16 March
    // refused. With that document a due date of 14 March fails the next check, while an empty one
    // has become 15 March and passes.
    if (documentDate && lineDate && *documentDate > *lineDate)
        common::raiseUserError("Fecha Documento debe ser anterior a Fecha Comprobante");
    if (documentDate && dueDate && *dueDate < *documentDate)
        common::raiseUserError("Fecha Vencimiento debe ser posterior a Fecha Documento");

    db::Table& analysis = bd.TRAnalisis();
    analysis.checkBrowseMode();
    if (locateWorkingAnalysis(bd)) {
        analysis.edit();
    } else {
        analysis.append();
        // Only a new row needs the key copied; an existing one was located by these same four
        // fields.
        for (const char* field : {"Fecha", "Folio", "Tipo", "Linea"})
            analysis.field(field).setValue(line.field(field).value());
    }
    try {
        // Account and amounts come from the line, not from the entry, so the analysis row cannot
        // differ from it in these fields.
        for (const char* field : {"Cuenta", "Debe", "Haber"})
            analysis.field(field).setValue(line.field(field).value());
        analysis.field("TipoAuxiliar").setAsString(type);
        analysis.field("Auxiliar").setAsString(key);
        analysis.field("TipoReferencia").setAsString(trimmed(typed.tipoReferencia));
        analysis.field("Referencia").setAsFloat(typed.referencia);
        // Still empty only when neither the entry nor the line has a date; the field then keeps
        // what it held.
        if (documentDate)
            analysis.field("FechaReferencia").setAsDate(*documentDate);
        if (dueDate)
            analysis.field("FechaVencimiento").setAsDate(*dueDate);
        // TipoMoneda receives the line's cost centre for these types, and Descripcion the second
        // RUT that openAnalysisEntry() reads back. For the other types Valor and TipoMoneda are
        // not written, so a typed quantity is dropped.
        if (keepsCodeAndQuantity(type)) {
            analysis.field("TipoMoneda").setValue(line.field("CentroCosto").value());
            analysis.field("Descripcion").setAsString(typed.secondRut);
            analysis.field("Valor").setAsFloat(typed.valor);
        } else {
            analysis.field("Descripcion").setValue(line.field("Descripcion").value());
        }
        analysis.post();
    } catch (...) {
        // Drops the half-filled row, so the dataset is not left in Insert or Edit state, and
        // passes the error on to the caller.
        analysis.cancel();
        throw;
    }
    // A document already on the line is kept; one made only of spaces counts as none.
    if (trimmed(line.field("Documento").asString()).empty()) {
        setLineDocument(line, documentReference(trimmed(typed.tipoReferencia), typed.referencia));
    }
}

} // namespace tesela::vouchers
