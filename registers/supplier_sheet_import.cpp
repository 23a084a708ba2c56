/*
 * Brings suppliers in from a worksheet in two passes. The first checks the rows one by one and
 * sorts them into accepted rows and refusals; the second writes the accepted ones in a single
 * transaction. Only after the commit are the open views refreshed. The outcome carries the stored
 * count and the refusals, from which the report lines are made.
 */
#include "registers/supplier_sheet_import.h"

#include "common/core/rut.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sheet/sheet_data.h"
#include "platform/text/trim.h"
#include "registers/mirror_rows.h"
#include "registers/register_kinds.h"
#include "registers/supplier_expense_account.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <set>

namespace tesela::registers {

namespace {

// Zero-based positions of the sheet's columns A to D.
enum Column { kRut = 0, kName = 1, kAddress = 2, kAccount = 3 };
constexpr int kFirstDataRow = 1; // the second row of the sheet: the first holds the titles

struct SupplierRow {
    std::string rut; // formatted
    std::string name;
    std::string address;
    std::string account;
};

// Trimming makes a cell of only spaces, tabs or line ends count as empty, which also decides where
// the import stops reading.
std::string cellAt(const sheet::SheetData& sheet, int row, int column) {
    return std::string(
        text::trimmed(sheet::cellText(sheet.cell(row, column)), text::kSpacesTabsAndLineEnds));
}

// Use one checker for a whole sheet: it remembers the RUTs already accepted for comparison.
class RowChecker {
public:
    explicit RowChecker(store::TBD& bd) : bd_(bd) {}

    // The reason the row is refused, or empty; `row` receives what goes in.
    std::string check(const sheet::SheetData& sheet, int r, SupplierRow& row) {
        // The text as written is kept for the message, because the check formats row.rut in place.
        const std::string written = cellAt(sheet, r, kRut);
        row.rut = written;
        if (!common::checkAndFormatRut(row.rut))
            return "Error en rut " + written;
        row.name = cellAt(sheet, r, kName);
        if (row.name.empty())
            return "Falta la razón social (columna B)";
        row.address = cellAt(sheet, r, kAddress);
        row.account = typedAccountCode(cellAt(sheet, r, kAccount));
        if (!row.account.empty() && !isExpenseAccountChoice(bd_, row.account))
            return expenseAccountRefusal(row.account);
        // This comes after formatting, so the comparison uses the stored form of the RUT, and
        // after the name and account checks, so a row refused by those does not claim its RUT: a
        // later, correct row with the same one can still pass.
        if (!seen_.insert(row.rut).second)
            return "Rut repetido en la planilla";
        if (store::rowExists(bd_.Proveedores(), {"Rut"}, {db::Value{row.rut}}))
            return "Proveedor con ese Rut ya Existe";
        return {};
    }

private:
    store::TBD& bd_;
    std::set<std::string> seen_;
};

void storeSuppliers(store::TBD& bd, const std::vector<SupplierRow>& rows) {
    db::Table& shown = bd.Proveedores();
    // A second table object on the same stored table does the appending, so the dataset on screen
    // does not move.
    db::Table suppliers(bd.session(), shown.databaseName(), shown.tableName());
    suppliers.open();
    db::TransactionGuard transaction(suppliers.connection());
    for (const SupplierRow& row : rows) {
        suppliers.append();
        suppliers.field("Rut").setAsString(row.rut);
        // The sheet has one name column while the register requires both Empresa and Nombre, so
        // both receive it.
        suppliers.field("Empresa").setAsString(row.name);
        suppliers.field("Nombre").setAsString(row.name);
        suppliers.field("Direccion").setAsString(row.address);
        suppliers.field(kExpenseAccountField).setAsString(row.account);
        suppliers.field("FechaIngreso").setAsDate(bd.today());
        suppliers.post();
        writeMirror(bd.session(), bd.Auxiliares(), auxiliary_type::kProveedores, {}, row.rut,
                    suppliers.field("Nombre").asString());
    }
    // The audit entry is written before the commit, so it belongs to the same transaction as the
    // suppliers it counts.
    bd.audit().grababitacora("Importa Proveedores " + std::to_string(rows.size()));
    transaction.commit();
}

// Only a view in Browse state is refreshed, leaving an edit in progress alone. Exceptions are
// swallowed because the suppliers are already committed, and a failed refresh must not make the
// import look failed.
void refreshView(db::Table& view) {
    try {
        if (view.active() && view.state() == db::DataSetState::Browse)
            view.refresh();
    } catch (const std::exception&) {
    }
}

} // namespace

SupplierImportOutcome importSuppliers(store::TBD& bd, const common::CurrentUser& user,
                                      const sheet::SheetData& sheet) {
    // The right is demanded before any cell is read.
    user.requireRight(common::Right::Insert);
    SupplierImportOutcome outcome;
    RowChecker checker(bd);
    std::vector<SupplierRow> accepted;
    // The first row with an empty column A ends the import, so rows below a gap are neither stored
    // nor reported.
    for (int r = kFirstDataRow; r < sheet.rowCount() && !cellAt(sheet, r, kRut).empty(); ++r) {
        SupplierRow row;
        std::string reason = checker.check(sheet, r, row);
        if (reason.empty())
            accepted.push_back(std::move(row));
        else
            outcome.refused.push_back({r + 1, cellAt(sheet, r, kRut), std::move(reason)});
    }
    if (!accepted.empty()) {
        storeSuppliers(bd, accepted);
        refreshView(bd.Proveedores());
        refreshView(bd.Auxiliares());
    }
    outcome.stored = static_cast<int>(accepted.size());
    return outcome;
}

// The two totals are present even when both are zero; refusals follow in sheet order.
std::vector<std::string> supplierImportReport(const SupplierImportOutcome& outcome) {
    std::vector<std::string> lines;
    lines.push_back("Proveedores ingresados : " + std::to_string(outcome.stored));
    lines.push_back("Filas rechazadas : " + std::to_string(outcome.refused.size()));
    for (const SupplierSheetRefusal& refusal : outcome.refused)
        lines.push_back("Fila " + std::to_string(refusal.sheetRow) + ", Rut " + refusal.rut +
                        " : " + refusal.reason);
    return lines;
}

} // namespace tesela::registers
