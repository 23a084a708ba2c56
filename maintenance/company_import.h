#pragma once
// Importing the chart of accounts, the cost centres or the auxiliaries of one type (with their
// customers or suppliers) from another company of the installation. The other company is only
// read: its database is opened read only and the rows to import are chosen by key here, never
// marked in its tables. Rows are appended, or update the row with the same key, all in one
// transaction.

#include "platform/db/value.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::maintenance {

class ForeignDatabase;

enum class ImportKind { Chart, CostCentres, Customers, Suppliers, Personnel, Others };

// "CLIENTES", "PROVEEDORES", "PERSONAL", "OTROS"; empty for the chart and the cost centres.
std::string auxiliaryTypeOf(ImportKind kind);

// The other company's folder: companies root + the last folder name of its `Alias`. Raises
// UserError when that name is no plain folder name (".."), when the folder lies outside the
// companies root, is the open company's, or does not exist.
std::filesystem::path importSourceFolder(const std::filesystem::path& companiesRoot,
                                         const std::string& alias,
                                         const std::filesystem::path& openCompanyFolder);

struct SourceRow {
    std::string key;  // account code, cost centre code or auxiliary RUT
    std::string name; // description or auxiliary name (the range of auxiliaries is by name)
    std::vector<std::pair<std::string, db::Value>> fields; // as stored, by field name
};

// The rows of one source table of the other company, in key order (auxiliaries of the kind's
// type in name order). Raises UserError when the table is not there or the database is damaged.
class ImportSource {
public:
    ImportSource(const std::filesystem::path& folder, ImportKind kind, int year);
    ~ImportSource();
    ImportSource(const ImportSource&) = delete;
    ImportSource& operator=(const ImportSource&) = delete;

    ImportKind kind() const { return kind_; }
    int year() const { return year_; }
    const std::vector<SourceRow>& rows() const { return rows_; }
    // The customer or supplier with this RUT of the other company, when there is one.
    const SourceRow* partnerOf(const std::string& rut) const;

private:
    ImportKind kind_;
    int year_;
    std::vector<SourceRow> rows_;
    std::vector<SourceRow> partners_;
};

struct ImportOptions {
    int year = 0;                    // of the destination chart and cost centres
    std::string accountMask;         // the open company's, "0.00.000"
    bool keepMonthlyColumns = false; // existing accounts keep their monthly totals
    db::Date today;                  // FechaIngreso of appended rows
};

struct ImportOutcome {
    int appended = 0;
    int updated = 0;
    int partners = 0; // customers or suppliers brought with their auxiliaries
};

// Does the year of the open company hold vouchers? Then its chart is imported only once the
// user agrees, keeping the monthly totals of the accounts it already has.
bool yearHasVouchers(store::TBD& bd, int year);

// Imports the marked rows (the whole chart for ImportKind::Chart). Raises UserError when the
// chart's account structure differs from the open company's; nothing is written then. The
// audit entry is written after the commit.
ImportOutcome importRows(store::TBD& bd, const ImportSource& source,
                         const std::set<std::string>& marked, const ImportOptions& options);

} // namespace tesela::maintenance
