/*
 * Imports a chart of accounts from a spreadsheet, taking the good rows and reporting the rest.
 * importChartFile() reads the file into a sheet and passes it to importChart(), which checks
 * rights and state, has checkChartSheet() sort rows into accepted and refused, and stores the
 * accepted ones with one audit entry in a single transaction. checkChartSheet() writes nothing: it
 * learns about stored accounts only through the inChart callback. It works in two passes, first
 * each row alone, then the rows against each other and the chart.
 */
#include "registers/chart_import.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/text/decimal.h"
#include "platform/text/trim.h"
#include "registers/account_code.h"
#include "registers/chart_columns.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace chart_sheet {

// Measured in characters by characterCount(), not in bytes.
constexpr std::size_t kDescriptionWidth = 50;

// The fields a sheet column can feed.
enum class Column {
    Code,
    Description,
    Level,
    AuxiliaryType,
    Auxiliar,
    CostCentre,
    Enabled,
    Classification,
    AccountType,
    ExpenseItem,
    Ignored, // `Imputable`: derived from the level
};

// A heading without blanks, accents or case: "Descripción", "DESCRIPCION" and "Descripcion"
// name the same column.
std::string headingKey(std::string_view heading) {
    static const std::array<std::pair<std::string_view, char>, 12> accents = {{{"á", 'a'},
                                                                               {"é", 'e'},
                                                                               {"í", 'i'},
                                                                               {"ó", 'o'},
                                                                               {"ú", 'u'},
                                                                               {"ñ", 'n'},
                                                                               {"Á", 'a'},
                                                                               {"É", 'e'},
                                                                               {"Í", 'i'},
                                                                               {"Ó", 'o'},
                                                                               {"Ú", 'u'},
                                                                               {"Ñ", 'n'}}};
    std::string key;
    // The loop has no step of its own, because an accented letter takes more than one byte: each
    // branch advances by what it consumed.
    for (std::size_t i = 0; i < heading.size();) {
        bool folded = false;
        for (const auto& [accented, plain] : accents) {
            if (heading.substr(i, accented.size()) == accented) {
                key += plain;
                i += accented.size();
                folded = true;
                break;
            }
        }
        if (folded)
            continue;
        const char c = heading[i++];
        // Dropping these lets a title and a field name meet: "Centro de Costo" becomes
        // "centrodecosto" and "TIPO_CUENTA" becomes "tipocuenta".
        if (c == ' ' || c == '\t' || c == '.' || c == '_')
            continue;
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

std::optional<Column> columnOfHeading(std::string_view heading) {
    static const std::map<std::string, Column> known = {
        {"cuenta", Column::Code},
        {"descripcion", Column::Description},
        {"nivel", Column::Level},
        {"imputable", Column::Ignored},
        {"tipoauxiliar", Column::AuxiliaryType},
        {"auxiliar", Column::Auxiliar},
        {"centrocosto", Column::CostCentre},
        {"centrodecosto", Column::CostCentre},
        {"habilitada", Column::Enabled},
        {"equivalencia", Column::Classification},
        {"clasificacion", Column::Classification},
        {"tipocuenta", Column::AccountType},
        {"var1", Column::ExpenseItem},
        {"itemdegasto", Column::ExpenseItem},
        {"itemgasto", Column::ExpenseItem},
    };
    const auto found = known.find(headingKey(heading));
    // An unknown heading is no error; headingColumns() leaves such a column out and its cells are
    // not read.
    if (found == known.end())
        return std::nullopt;
    return found->second;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A cell as the text a user meant: a number keeps "." as its decimal point, so a code a
// spreadsheet turned into a number shows what is left of it (and then fails its mask).
std::string cellValue(const sheet::SheetCell& cell) {
    if (const auto* s = std::get_if<std::string>(&cell))
        return std::string(text::trimmed(*s, text::kSpacesTabsAndLineEnds));
    if (const auto* d = std::get_if<double>(&cell)) {
        // Whole numbers are written without decimals, so a level cell of 3.0 gives "3", which
        // wholeNumber() accepts. The bound of 1e15 keeps the cast well inside long long; larger
        // values and fractions go to decimalText().
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 1e15)
            return std::to_string(static_cast<long long>(*d));
        return text::decimalText(*d);
    }
    if (const auto* b = std::get_if<bool>(&cell))
        return *b ? "1" : "0";
    return std::string(text::trimmed(sheet::cellText(cell), text::kSpacesTabsAndLineEnds));
}

std::size_t characterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "Descripción" has 12 bytes
    // and counts as 11 characters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Why a row cannot be taken, with the code it names.
struct RowRefused {
    // Thrown while one row is read and caught in the row loop of checkChartSheet(), so a bad row
    // does not stop the ones after it.
    std::string reason;
};

class RowReader {
public:
    // The sheet and the column map are held by reference and must outlive the reader.
    RowReader(const sheet::SheetData& sheet, const std::map<Column, int>& columns, int row)
        : sheet_(sheet), columns_(columns), row_(row) {}

    bool has(Column column) const { return columns_.count(column) != 0; }
    std::string text(Column column) const {
        const auto found = columns_.find(column);
        // An absent column reads like an empty cell, so the checks need no separate case for it.
        return found == columns_.end() ? std::string()
                                       : cellValue(sheet_.cell(row_, found->second));
    }
    bool empty() const {
        // Only recognised columns are looked at: a row with text just under an unknown heading
        // counts as empty and is skipped without a refusal. The second test covers cells that hold
        // nothing but blanks.
        for (const auto& [column, index] : columns_)
            if (!sheet::isEmpty(sheet_.cell(row_, index)) &&
                !cellValue(sheet_.cell(row_, index)).empty())
                return false;
        return true;
    }
    // A logical cell: a check mark as the export writes it (1/0), a logical value or a word;
    // empty or absent gives the default.
    bool flag(Column column, std::string_view title, bool byDefault) const {
        const std::string value = upper(text(column));
        if (value.empty())
            return byDefault;
        for (std::string_view yes : {"1", "TRUE", "T", "SI", "SÍ", "S", "VERDADERO", "X"})
            if (value == yes)
                return true;
        for (std::string_view no : {"0", "FALSE", "F", "NO", "N", "FALSO"})
            if (value == no)
                return false;
        // Any other word refuses the row instead of falling back to the default, and the message
        // quotes the cell as written, not in capitals.
        throw RowRefused{std::string(title) + " debe ser Si o No : " + text(column)};
    }

private:
    const sheet::SheetData& sheet_;
    const std::map<Column, int>& columns_;
    int row_;
};

std::map<Column, int> headingColumns(const sheet::SheetData& sheet) {
    std::map<Column, int> columns;
    for (int c = 0; c < sheet.columnCount(); ++c)
        if (const auto column = columnOfHeading(cellValue(sheet.cell(0, c))))
            columns.emplace(*column, c); // the first column of a name counts
    // The other columns may be absent: texts then read as empty, flags take their defaults and the
    // level comes from the code.
    const std::array<std::pair<Column, const char*>, 3> required = {
        {{Column::Code, "Cuenta"},
         {Column::Description, "Descripción"},
         {Column::Classification, "Clasificación"}}};
    for (const auto& [column, title] : required)
        if (columns.count(column) == 0)
            common::raiseUserError(std::string("La planilla no tiene la columna ") + title +
                                   " en su primera fila");
    return columns;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "3a" and "2.5" are refused, as is a number too large for
    // int.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The checks of one row that need no other row.
ImportedAccount readAccount(const RowReader& row, const store::DataModuleSettings& settings) {
    // The checks run in order and the first that fails throws, so a row is reported with one
    // reason.
    ImportedAccount account;
    account.code = row.text(Column::Code);
    if (account.code.empty())
        throw RowRefused{" Debe ingresar Cuenta Contable "};
    // The code decides the level; the level column, when filled, is only compared with it. "1.02"
    // with a level cell of 3 is refused, since the code is of level 2.
    account.level = levelOfCode(account.code);
    if (auto problem = codeProblem(account.code, account.level, settings))
        throw RowRefused{*problem};
    if (const std::string level = row.text(Column::Level); !level.empty()) {
        const auto given = wholeNumber(level);
        if (!given || *given != account.level)
            throw RowRefused{"Nivel " + level + " no corresponde a la cuenta, que es de nivel " +
                             std::to_string(account.level)};
    }
    account.description = row.text(Column::Description);
    if (account.description.empty())
        throw RowRefused{"Debe ingresar Descripción"};
    if (characterCount(account.description) > kDescriptionWidth)
        throw RowRefused{"Descripción de más de " + std::to_string(kDescriptionWidth) +
                         " caracteres"};
    // In capitals before the lookup, because the list is compared exactly: "Activo" is taken as
    // "ACTIVO".
    account.classification = upper(row.text(Column::Classification));
    if (account.classification.empty())
        throw RowRefused{"Debe ingresar Clasificación"};
    if (!inList(kClassifications, account.classification))
        throw RowRefused{"Clasificación desconocida : " + account.classification};
    account.auxiliar = row.flag(Column::Auxiliar, "Auxiliar", false);
    account.auxiliaryType = upper(row.text(Column::AuxiliaryType));
    if (!account.auxiliaryType.empty() && !inList(kAccountAuxiliaryTypes, account.auxiliaryType))
        throw RowRefused{"Tipo Auxiliar desconocido : " + account.auxiliaryType};
    if (account.auxiliar && account.auxiliaryType.empty())
        throw RowRefused{"Debe ingresar Tipo Auxiliar"};
    account.accountType = upper(row.text(Column::AccountType));
    // The list contains the empty text, so a blank or absent cell passes without a test of its
    // own.
    if (!inList(kAccountTypes, account.accountType))
        throw RowRefused{"TipoCuenta desconocido : " + account.accountType};
    // Cleared after the checks, not before: an unknown type refuses the row even when the account
    // has no auxiliaries, while a known one is dropped without a message.
    if (!account.auxiliar) {
        account.auxiliaryType.clear();
        account.accountType.clear();
    }
    account.costCentre = row.flag(Column::CostCentre, "Centro de Costo", false);
    account.expenseItem = row.flag(Column::ExpenseItem, "Item de Gasto", false);
    // The one flag that is on by default: a sheet without this column brings in enabled accounts.
    account.enabled = row.flag(Column::Enabled, "Habilitada", true);
    return account;
}

// A workbook of the Excel 2.1 format is a bare stream of records closed by its end record; one
// cut at a record boundary reads as a shorter sheet, so a copy that lost its end is refused
// rather than taken for the whole chart.
bool biff2StreamEnds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so tellg() gives its size. One that cannot be opened counts
    // as size 0 and is reported as incomplete.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < 4)
        return false;
    char end[4] = {};
    in.seekg(size - 4);
    in.read(end, 4);
    return in && end[0] == 0x0A && end[1] == 0 && end[2] == 0 && end[3] == 0;
}

void storeAccounts(store::TBD& bd, const std::vector<ImportedAccount>& accounts) {
    db::Table& chart = bd.Cuentas();
    // A second Table on the same stored table takes the new rows, so the chart on screen keeps its
    // current row. The caller holds the transaction and refreshes that chart afterwards.
    db::Table rows(bd.session(), chart.databaseName(), chart.tableName());
    rows.open();
    const int levels = bd.settings().accountLevels;
    for (const ImportedAccount& account : accounts) {
        rows.append();
        rows.field("Cuenta").setAsString(account.code);
        rows.field("Descripcion").setAsString(account.description);
        rows.field("Nivel").setAsFloat(account.level);
        // Only the last level takes voucher lines: with three levels "1.02.003" gets True and
        // "1.02" False, whatever the sheet says.
        rows.field("Imputable").setAsBoolean(account.level == levels);
        rows.field("Habilitada").setAsBoolean(account.enabled);
        rows.field("Auxiliar").setAsBoolean(account.auxiliar);
        rows.field("TipoAuxiliar").setAsString(account.auxiliaryType);
        rows.field("TipoCuenta").setAsString(account.accountType);
        rows.field("CentroCosto").setAsBoolean(account.costCentre);
        rows.field("Var1").setAsBoolean(account.expenseItem);
        rows.field("Equivalencia").setAsString(account.classification);
        rows.field("FechaIngreso").setAsDate(bd.today());
        rows.post();
    }
}

} // namespace chart_sheet

ChartImportCheck checkChartSheet(const sheet::SheetData& sheet,
                                 const store::DataModuleSettings& settings,
                                 const std::function<bool(std::string_view code)>& inChart) {
    // A missing required column raises here, before any row is looked at.
    const std::map<chart_sheet::Column, int> columns = chart_sheet::headingColumns(sheet);
    ChartImportCheck check;
    std::vector<ImportedAccount> candidates;
    // Row 0 holds the headings. Reported rows are numbered as a spreadsheet shows them, so r = 1
    // is row 2.
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const chart_sheet::RowReader row(sheet, columns, r);
        if (row.empty())
            continue;
        try {
            ImportedAccount account = chart_sheet::readAccount(row, settings);
            account.sheetRow = r + 1;
            candidates.push_back(std::move(account));
        } catch (const chart_sheet::RowRefused& refused) {
            // The code is read from the sheet again, because a refused row leaves no account
            // behind to take it from.
            check.refused.push_back({r + 1, row.text(chart_sheet::Column::Code), refused.reason});
        }
    }
    // A code sorts after its own prefix: "1", "1.02", "1.02.003". Each parent is therefore decided
    // before its children, in whatever order the sheet has them, and the accepted rows are stored
    // in that order too.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const ImportedAccount& a, const ImportedAccount& b) { return a.code < b.code; });

    // A code written twice is refused on every row: which of them is meant cannot be told.
    std::map<std::string, std::vector<int>> rowsOfCode;
    // Rows refused in the first pass count as repeats as well: if "1.02" is refused on row 5 for
    // its description and is good on row 9, row 9 is refused as repeated. Row 5 keeps its first
    // reason.
    for (const ChartImportRefusal& refusal : check.refused)
        if (!refusal.code.empty())
            rowsOfCode[refusal.code].push_back(refusal.sheetRow);
    for (const ImportedAccount& account : candidates)
        rowsOfCode[account.code].push_back(account.sheetRow);
    // Only chooses the wording when a parent is missing; it does not decide whether a row is
    // refused.
    std::set<std::string> refusedCodes;
    for (const ChartImportRefusal& refusal : check.refused)
        refusedCodes.insert(refusal.code);
    std::set<std::string> acceptedCodes;
    for (ImportedAccount& account : candidates) {
        // Works on the current account by reference, so it must be called before that account is
        // moved into the accepted list.
        auto refuse = [&](std::string reason) {
            check.refused.push_back({account.sheetRow, account.code, std::move(reason)});
            refusedCodes.insert(account.code);
        };
        if (std::vector<int> rows = rowsOfCode[account.code]; rows.size() > 1) {
            // Refused rows were entered ahead of the candidates, so the numbers can be out of
            // order: 9 and 5 are listed as "5, 9".
            std::sort(rows.begin(), rows.end());
            std::string list;
            for (int row : rows)
                list += (list.empty() ? "" : ", ") + std::to_string(row);
            refuse("Cuenta repetida en la planilla (filas " + list + ")");
            continue;
        }
        if (inChart(account.code)) {
            refuse("Cuenta " + account.code + " ya existe");
            continue;
        }
        if (account.level > 1) {
            const std::string parent = parentCode(account.code, settings);
            // The parent may come from this sheet or from the stored chart. A refusal runs down
            // the branch: without "1" in either, "1.02" is refused and then "1.02.003". If "1" was
            // refused only because it is already stored, its children still pass.
            if (acceptedCodes.count(parent) == 0 && !inChart(parent)) {
                refuse(refusedCodes.count(parent) != 0 ? "Cuenta superior " + parent + " rechazada"
                                                       : std::string("Cuenta sin nivel anterior"));
                continue;
            }
        }
        // Recorded before the move on the next line, after which account.code can no longer be
        // relied on.
        acceptedCodes.insert(account.code);
        check.accepted.push_back(std::move(account));
    }
    // The second pass added its refusals in code order; this puts the whole list back in the order
    // of the sheet.
    std::stable_sort(check.refused.begin(), check.refused.end(),
                     [](const ChartImportRefusal& a, const ChartImportRefusal& b) {
                         return a.sheetRow < b.sheetRow;
                     });
    return check;
}

ChartImportOutcome importChart(store::TBD& bd, const common::CurrentUser& user,
                               const sheet::SheetData& sheet) {
    user.requireRight(common::Right::Insert);
    // Settled once for the whole import; otherwise every row with a code would be refused for the
    // same cause.
    if (bd.settings().accountLevels <= 0)
        common::raiseUserError(kLevelsUndefinedMessage);
    db::Table& chart = bd.Cuentas();
    if (chart.state() == db::DataSetState::Insert || chart.state() == db::DataSetState::Edit)
        common::raiseUserError("Acepte o cancele primero la cuenta en pantalla");
    ChartImportCheck check = checkChartSheet(sheet, bd.settings(), [&chart](std::string_view code) {
        return store::findAccount(chart, code).has_value();
    });
    ChartImportOutcome outcome;
    outcome.refused = std::move(check.refused);
    // With nothing to store there is no transaction and no audit entry, but the refusals still
    // reach the caller.
    if (check.accepted.empty())
        return outcome;
    {
        // All accepted accounts and the audit entry commit together, so a post that throws leaves
        // before commit() and no count is reported. The block ends the guard before the chart is
        // refreshed.
        db::TransactionGuard transaction(chart.connection());
        chart_sheet::storeAccounts(bd, check.accepted);
        bd.audit().grababitacora("Importa Plan de Cuentas " +
                                 std::to_string(check.accepted.size()));
        transaction.commit();
    }
    outcome.stored = static_cast<int>(check.accepted.size());
    // The rows went in through another Table, so the chart on screen has to read them again.
    if (chart.active() && chart.state() == db::DataSetState::Browse)
        chart.refresh();
    return outcome;
}

ChartImportOutcome importChartFile(store::TBD& bd, const common::CurrentUser& user,
                                   const std::filesystem::path& file) {
    // Asked before the file is opened; importChart() asks again because it can also be called
    // directly with a sheet.
    user.requireRight(common::Right::Insert);
    sheet::SheetData sheet;
    auto unreadable = [&file](const std::string& reason) {
        common::raiseUserError("No se pudo leer la planilla " + file.string() + " : " + reason +
                               ". No se importó ninguna cuenta");
    };
    try {
        // Only this format gets the test of its end; for the others the reader's own errors
        // decide.
        if (sheet::sheetFileKind(file) == sheet::SheetFileKind::Biff2 &&
            !chart_sheet::biff2StreamEnds(file))
            unreadable("el archivo está incompleto");
        sheet = sheet::readSheet(file, "");
    } catch (const sheet::SheetError& error) {
        // Reader errors become the same user message, which can say that no account was imported
        // because storing has not begun.
        unreadable(error.what());
    }
    return importChart(bd, user, sheet);
}

std::vector<std::string> chartImportReport(const ChartImportOutcome& outcome) {
    std::vector<std::string> lines;
    // Both counts are written even when zero. Blank rows are in neither, so the two need not add
    // up to the rows of the sheet.
    lines.push_back("Cuentas importadas : " + std::to_string(outcome.stored));
    lines.push_back("Filas rechazadas : " + std::to_string(outcome.refused.size()));
    // One line for each refusal, in sheet order, such as "Fila 5  Cuenta 1.02  : " and the reason;
    // a row without a code gets a placeholder so the line still reads.
    for (const ChartImportRefusal& refusal : outcome.refused)
        lines.push_back("Fila " + std::to_string(refusal.sheetRow) + "  Cuenta " +
                        (refusal.code.empty() ? std::string("(sin código)") : refusal.code) +
                        "  : " + refusal.reason);
    return lines;
}

} // namespace tesela::registers
