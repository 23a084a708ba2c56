#pragma once
// A voucher as the viewer shows it, read once into memory: a posted voucher from the year
// tables, or a copy from the voucher library. Reading never touches the working tables or the
// voucher being entered, so viewing a voucher discards nothing.

#include "store/datamodule/row_set.h"
#include "vouchers/voucher_key.h"
#include "vouchers/voucher_sheet.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
class Table;
} // namespace tesela::db
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

struct ViewedAnalysis {
    std::string auxiliar;
    std::string tipoReferencia;
    std::string referencia;
    std::string fechaReferencia;  // dd/mm/yyyy, empty when none
    std::string fechaVencimiento; // dd/mm/yyyy, empty when none
};

struct ViewedTotals {
    double debe = 0;
    double haber = 0;
    bool balanced() const { return debe == haber; }
    double difference() const { return debe - haber; }
};

class VoucherView {
public:
    enum class Source { YearTables, Library };

    Source source = Source::YearTables;
    VoucherKey key;
    std::string glosa;
    bool centralizacion = false; // of the stored header; a library copy carries none
    // Library copies: the month folder and the lines name of the copy.
    std::filesystem::path libraryFolder;
    std::string libraryName;
    // The rows as stored, with the fields of the working tables (ItConttr, tranalisis).
    store::RowSet lines;
    store::RowSet analysis;
    // Account code -> its description in the year's chart ("" when the account is gone).
    std::vector<std::pair<std::string, std::string>> accountNames;

    // The type word ("INGRESO", "EGRESO", "TRASPASO").
    std::string typeWord() const { return voucherTypeWord(key.tipo); }
    // "Comprobante de Centralización" for a centralization voucher, else empty.
    std::string centralizationNote() const;
    ViewedTotals totals() const;
    // The analysis row of the line numbered `linea`, if it has one.
    std::optional<ViewedAnalysis> analysisOf(int linea) const;
    std::string accountName(const std::string& cuenta) const;
    // The voucher in the six-column layout of "Listado".
    VoucherSheet sheet() const;
};

// The posted voucher `key` of the process year: its header, lines and analysis rows read in one
// snapshot. UserError "Comprobante no existe" when neither header nor lines are stored.
VoucherView viewStoredVoucher(store::TBD& bd, const VoucherKey& key);

// The library copy `name` (its lines name, without "Z") of the month folder `folder` named
// year + month: the voucher its name reads as, with the copy's own rows. UserError "Nombre de
// comprobante de biblioteca no válido: " + name for a name of another shape (or an analysis
// name), "Comprobante no existe en biblioteca " + name when the month has no such copy.
VoucherView viewLibraryCopy(store::TBD& bd, const std::filesystem::path& folder, int year,
                            int month, const std::string& name);

// The viewer's grid shows the view's lines from a table of their own in a private folder,
// removed with this object: the grid's filter bar and its export work on it as on any table,
// and nothing of the voucher being entered is touched.
class ViewedLinesTable {
public:
    ViewedLinesTable(db::Session& session, const VoucherView& view);
    ~ViewedLinesTable();
    ViewedLinesTable(const ViewedLinesTable&) = delete;
    ViewedLinesTable& operator=(const ViewedLinesTable&) = delete;

    // Open, in Linea order.
    db::Table& table() { return *table_; }

private:
    db::Session& session_;
    std::filesystem::path folder_;
    std::unique_ptr<db::Table> table_;
};

} // namespace tesela::vouchers
