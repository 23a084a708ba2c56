/*
 * Turns the data rows of a sheet into fee receipts and stores them one by one, so a refused row
 * costs only itself. The header row is resolved once into column positions, typed cell readers
 * work through those positions, and the receipt built from them goes to storeFeeReceipt with its
 * own transaction. Refusals travel as UserError or EngineError and become report lines inside the
 * row loop. What is raised before the loop, such as a missing right or column, ends the import
 * with nothing stored. The audit line and the dataset refresh follow once, after the last row.
 */
#include "taxdocs/fee_workbook.h"

#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "common/core/number_parse.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/sql_text.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/fee_store.h"

#include <cmath>
#include <map>

namespace tesela::taxdocs {

namespace {

// Maps the trimmed, lower-cased header texts of row 0 to their column positions. When two header
// cells carry the same name, the one visited later wins.
class Columns {
public:
    explicit Columns(const sheet::SheetData& sheet) {
        for (const sheet::PlacedCell& cell : sheet.storedCellsOfRow(0))
            names_[text::toAsciiLower(text::trimmed(sheet::cellText(cell.value)))] = cell.column;
    }
    // Only the case is evened out here, so callers pass names without surrounding blanks. An
    // absent column is nullopt, and each reader of Row decides what that means.
    std::optional<int> find(std::string_view name) const {
        const auto it = names_.find(text::toAsciiLower(name));
        return it == names_.end() ? std::nullopt : std::optional<int>(it->second);
    }

private:
    std::map<std::string, int> names_;
};

// Typed access to one row by column name. It keeps references to the sheet and the columns, so it
// must not outlive either of them.
class Row {
public:
    Row(const sheet::SheetData& sheet, const Columns& columns, int row)
        : sheet_(sheet), columns_(columns), row_(row) {}

    // Tells an absent or empty cell from a typed zero: a ValorIva of 0 is taken as given, while an
    // empty one makes receiptOf calculate the retention.
    bool has(std::string_view name) const {
        const auto c = columns_.find(name);
        return c && !sheet::isEmpty(sheet_.cell(row_, *c));
    }
    std::string text(std::string_view name) const {
        const auto c = columns_.find(name);
        return c ? std::string(text::trimmed(sheet::cellText(sheet_.cell(row_, *c))))
                 : std::string();
    }
    // A numeric cell is used as it is and any other goes through its text and parseChileanNumber.
    // A missing column or blank text counts as 0, so callers that need to notice the gap ask has()
    // first or refuse 0.
    double amount(std::string_view name) const {
        const auto c = columns_.find(name);
        if (!c)
            return 0;
        if (const auto* d = std::get_if<double>(&sheet_.cell(row_, *c))) {
            // The finite test is needed besides the limit because a NaN compares false with
            // everything and would pass it. Up to 1e15 a double still holds every whole number
            // exactly, which the equality test on the total in receiptOf relies on.
            if (!std::isfinite(*d) || std::fabs(*d) > 1e15)
                common::raiseUserError("monto no válido en " + std::string(name));
            return common::wholePesos(*d);
        }
        const std::string typed = text(name);
        if (typed.empty())
            return 0;
        const auto parsed = common::parseChileanNumber(typed);
        if (!parsed || !std::isfinite(*parsed) || std::fabs(*parsed) > 1e15)
            common::raiseUserError("monto no válido en " + std::string(name) + " (" + typed + ")");
        return common::wholePesos(*parsed);
    }
    // Takes a real date cell by its parts and reads anything else as text. Blank gives nullopt,
    // but text that is no date raises an error, so a typing mistake is not taken for a missing
    // date.
    std::optional<db::Date> date(std::string_view name) const {
        const auto c = columns_.find(name);
        if (!c)
            return std::nullopt;
        if (const auto* d = std::get_if<sheet::SheetDate>(&sheet_.cell(row_, *c)))
            return db::Date::make(d->year, d->month, d->day);
        const std::string typed = text(name);
        if (typed.empty())
            return std::nullopt;
        const auto parsed = common::dateFromText(typed);
        if (!parsed)
            common::raiseUserError("fecha no válida en " + std::string(name) + " (" + typed + ")");
        return parsed;
    }

private:
    const sheet::SheetData& sheet_;
    const Columns& columns_;
    int row_;
};

// Builds the receipt of one row and raises a UserError at the first rule that fails, so the report
// gives one reason per row. Nothing is written here, which lets the caller drop the row without
// undoing anything.
FeeReceipt receiptOf(const FeeImportContext& context, const Row& row,
                     const std::vector<std::string>& payableAccounts) {
    FeeReceipt r;
    // Without a value in this column the type keeps what FeeReceipt starts with.
    if (row.has("tipodocumento"))
        r.tipo = text::toAsciiUpper(row.text("tipodocumento"));
    if (r.tipo.empty() || r.tipo.size() > 10)
        common::raiseUserError("tipo de boleta no válido (" + r.tipo + ")");
    const auto number = common::parseChileanNumber(row.text("Documento"));
    // The number is part of the receipt's key, so it must be positive and whole: 12.5 is refused
    // because its floor is 12.
    if (!number || *number <= 0 || *number != std::floor(*number) || *number > 1e15)
        common::raiseUserError("número de boleta no válido (" + row.text("Documento") + ")");
    r.documento = *number;
    r.rut = row.text("Rut");
    if (!common::checkAndFormatRut(r.rut))
        common::raiseUserError(std::string(text::trimmed(common::kRutInvalido)) + " " + r.rut);
    r.fecha = row.date("Fecha");
    if (!r.fecha)
        common::raiseUserError("falta la fecha");
    if (r.fecha->year != context.year || r.fecha->month != context.month)
        common::raiseUserError("fecha fuera del mes de proceso (" + common::dateToText(*r.fecha) +
                               ")");
    // An absent due date becomes the issue date, while an unreadable one still refuses the row.
    r.vencimiento = row.has("FechaVencimiento") ? row.date("FechaVencimiento") : r.fecha;
    r.anoProceso = context.year;
    r.mesProceso = context.month;
    r.cuenta = row.text("Cuenta");
    // The account is filled in only when the chart leaves no choice. With none, or with two or
    // more, the row is refused rather than charged to a guessed account.
    if (r.cuenta.empty()) {
        if (payableAccounts.size() != 1)
            common::raiseUserError("falta la Cuenta de Honorarios por Pagar");
        r.cuenta = payableAccounts.front();
    }
    r.neto = row.amount("Neto");
    if (r.neto <= 0)
        common::raiseUserError("el bruto debe ser mayor que cero");
    // Given values take precedence over calculated ones. With Neto 100000, ValorIva 13000 and no
    // Total, the total becomes 87000.
    r.valorIva = row.has("ValorIva") ? row.amount("ValorIva") : feeRetention(r.neto, context.rate);
    r.total = row.has("Total") ? row.amount("Total") : r.neto - r.valorIva;
    // A calculated total passes by construction, so this catches totals typed in the sheet: 100000
    // less 13000 against a Total of 87001 refuses the row.
    if (r.total != r.neto - r.valorIva)
        common::raiseUserError("NETO - VALOR es distinto al valor TOTAL ");
    const std::string expense = row.text("CuentaGasto");
    if (expense.empty())
        common::raiseUserError("falta la CuentaGasto");
    std::string description = row.text("Descripcion");
    if (description.empty())
        description = row.text("Nombre");
    // The single line carries the whole gross, which meets the store's rule that the lines add up
    // to it.
    r.items.push_back({expense, description, row.text("CentroCosto"), row.text("Item"), r.neto});
    return r;
}

// An unknown fee earner goes into the register (and its auxiliary mirror) with the sheet's
// name, in the receipt's transaction: a row left out leaves no register entry behind.
void registerEarner(store::TBD& bd, db::Connection& c, const std::string& rut,
                    const std::string& name) {
    const FeeSql sql = feeSql(bd);
    c.execute(
        "INSERT INTO " + sql.earners + " (Rut, Nombre, FechaIngreso) VALUES (?, ?, ?)",
        {db::Value{rut}, db::Value{db::cutToCharacters(name, 50)}, db::Value{bd.today().toIso()}});
    // The mirror entry may already exist without the register entry, so the insert selects its own
    // values only when no HONORARIOS row has this RUT. Type and RUT are therefore bound twice,
    // first as values and then for the test.
    c.execute("INSERT INTO " + db::quoteIdentifier(bd.Auxiliares().tableName()) +
                  " (Tipo, Rut, Nombre) SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM " +
                  db::quoteIdentifier(bd.Auxiliares().tableName()) + " WHERE Tipo = ? AND Rut = ?)",
              {db::Value{std::string("HONORARIOS")}, db::Value{rut},
               db::Value{db::cutToCharacters(name, 50)}, db::Value{std::string("HONORARIOS")},
               db::Value{rut}});
}

} // namespace

// Keep this text in step with the code: the obligatory columns are those importFeeSheet looks for,
// and the optional ones are those receiptOf can fill in or leave blank.
std::string feeWorkbookLayoutHint() {
    return "Primera fila con los nombres de las columnas: tipodocumento, Documento, Rut, Nombre, "
           "Fecha, FechaVencimiento, Neto, ValorIva, Total, Cuenta, CuentaGasto, Descripcion, "
           "CentroCosto, Item (obligatorias: Documento, Rut, Fecha, Neto, CuentaGasto); una "
           "boleta por fila con una línea de gasto por el bruto en CuentaGasto; la retención y "
           "el líquido se calculan si faltan";
}

// Rows already stored stay stored whatever happens later, because each has its own transaction. An
// exception other than the two caught in the loop ends the import at that row, before the closing
// audit line and refresh.
ImportResult importFeeSheet(store::TBD& bd, const common::CurrentUser& user,
                            const FeeImportContext& context, const sheet::SheetData& sheet) {
    user.requireRight(common::Right::Insert);
    const Columns columns(sheet);
    // Checked for the whole sheet up front, as otherwise each row would be refused for the same
    // reason.
    for (const char* name : {"Documento", "Rut", "Fecha", "Neto", "CuentaGasto"})
        if (!columns.find(name))
            common::raiseUserError("Falta la columna " + std::string(name) +
                                   " en la primera fila de la planilla");
    const std::vector<std::string> payable = feePayableAccounts(bd);
    ImportResult result;
    // Row 0 holds the names. Rows without stored cells are passed over and do not count as
    // skipped.
    for (int row = 1; row < sheet.rowCount(); ++row) {
        if (sheet.storedCellsOfRow(row).empty())
            continue;
        const Row cells(sheet, columns, row);
        try {
            FeeReceipt receipt = receiptOf(context, cells, payable);
            FeeStoreOptions options;
            options.proposedCorrelative = 0; // computed inside the store's transaction
            const std::string name = cells.text("Nombre");
            // Looked up anew for each row: once a row has registered a fee earner, a later row
            // with the same RUT finds the entry and adds no second one.
            if (!feeEarnerName(bd, receipt.rut)) {
                if (name.empty())
                    common::raiseUserError("profesional sin registrar y sin Nombre");
                // Copied because the receipt is moved into the store call below. The lambda holds
                // its own RUT and name, and only bd by reference.
                const std::string rut = receipt.rut;
                options.alsoWrite = [&bd, rut, name](db::Connection& c) {
                    registerEarner(bd, c, rut, name);
                };
            }
            storeFeeReceipt(bd, user, std::move(receipt), options);
            ++result.stored;
        } catch (const common::UserError& error) {
            // Indexes start at 0 and spreadsheet rows at 1, so index 1 is reported as "Fila 2".
            result.skipped.push_back("Fila " + std::to_string(row + 1) + " : " +
                                     std::string(text::trimmed(error.what())));
        } catch (const db::EngineError& error) {
            result.skipped.push_back("Fila " + std::to_string(row + 1) + " : " + error.what());
        }
    }
    // Written even when no row was stored, with the count 0.
    bd.audit().grababitacora("Desde Escel BOLHONORARIOS " + std::to_string(result.stored) +
                             " boletas");
    refreshFeeDatasets(bd);
    return result;
}

// The right is checked before the file is opened, and again in importFeeSheet, which can be called
// on its own. A SheetError becomes a UserError, so a file that cannot be read reaches the caller
// like the other refusals.
ImportResult importFeeWorkbook(store::TBD& bd, const common::CurrentUser& user,
                               const FeeImportContext& context, const std::filesystem::path& file) {
    user.requireRight(common::Right::Insert);
    sheet::SheetData data;
    try {
        data = sheet::readSheet(file, "");
    } catch (const sheet::SheetError& error) {
        common::raiseUserError(error.what());
    }
    return importFeeSheet(bd, user, context, data);
}

// The count of rows left out appears only when there are some, followed by their reasons in sheet
// order.
std::vector<std::string> feeImportReportLines(const ImportResult& result) {
    std::vector<std::string> lines = {"Lista la Importación de Boletas de Honorarios",
                                      "Boletas ingresadas : " + std::to_string(result.stored)};
    if (!result.skipped.empty())
        lines.push_back("Filas no ingresadas : " + std::to_string(result.skipped.size()));
    lines.insert(lines.end(), result.skipped.begin(), result.skipped.end());
    return lines;
}

} // namespace tesela::taxdocs
