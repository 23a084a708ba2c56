#pragma once
// The year-end closing of the process year y into y+1, in four independent steps: create y+1
// with a copy of the chart and cost centres ("&Crea"), copy them again ("C&uentas"), generate
// the opening voucher of y+1 from y's balance-sheet balances ("&Genera") and move the process
// year forward ("C&ierra"). Each of the first three is one transaction on the company database
// with its audit entry; the closing year is only read.

#include "vouchers/voucher_key.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {
class TBD;
class TableMaintenance;
class ProgressPanel;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::maintenance {

// Called with the name of each point the closing passes ("crea.tablas", ...), so that a test
// can stop the program there; the program passes none.
using CrashPoint = std::function<void(std::string_view point)>;

struct OpeningOutcome {
    std::int64_t folio = 0;
    int lines = 0;
    // Set when the voucher library copy failed: the text to show as a warning.
    std::optional<std::string> libraryWarning;
};

class YearEndClosing {
public:
    // y is the process year now.
    YearEndClosing(store::TBD& bd, store::TableMaintenance& maintenance,
                   store::CompanyParameters& parameters, CrashPoint crashPoint = {});

    int closingYear() const { return year_; }
    int openingYear() const { return year_ + 1; }
    // "Crea Año : " + (y+1) and "Genera Comprobante de Apertura  : " + (y+1).
    std::string createLabel() const;
    std::string openingLabel() const;

    // Whether y+1 has its chart ("&Crea" is enabled only while it has not).
    bool nextYearExists() const;

    // "&Crea": the year tables of y+1 (those missing), y's chart with zero months and y's cost
    // centres copied, FechaIngreso today, and "Crea Año  " + (y+1). Refused once y+1 has its
    // chart.
    void createNextYear(store::ProgressPanel* panel = nullptr);

    // "C&uentas", once the user agreed: y+1's chart and cost centres are replaced by y's, with
    // zero months, keeping the accounts and cost centres only y+1 has that its lines use (and
    // the parents of those accounts). Creates y+1 first when missing and then returns the
    // message "Creado Año Contable " + (y+1) to show.
    std::optional<std::string> copyChartAgain(store::ProgressPanel* panel = nullptr);

    // "&Genera", the checks before the number is asked: the result account set, y+1 created,
    // no unsaved voucher in the working tables.
    void checkOpeningPossible() const;
    // The number proposed for the opening voucher: the next "T" number of y+1.
    std::int64_t proposedOpeningNumber() const;
    // The opening vouchers already in y+1 ("T", 1 January, glosa "Comprobante de Apertura…").
    std::vector<vouchers::VoucherKey> earlierOpenings() const;
    // Builds the opening voucher in the working tables and stores it in y+1 under `folio`,
    // replacing the earlier openings (the user agreed to it when there were any), with
    // "Genera Comprobante Apertura  " + (y+1). Refused when unbalanced, when the number is taken
    // by another voucher, or when earlier openings exist and `replaceEarlier` is false; a refusal
    // leaves everything as it was, the process period included.
    OpeningOutcome generateOpening(std::int64_t folio, bool replaceEarlier,
                                   store::ProgressPanel* panel = nullptr);

    // "C&ierra": refused while y+1 does not exist; the process period becomes y+1/January (in
    // empresa.Ini, atomically, and in the program, with the year tables of y+1 opened), then
    // "Cierra Año Definitivamente " is written.
    void closeYear();

private:
    void reach(std::string_view point) const;

    store::TBD& bd_;
    store::TableMaintenance& maintenance_;
    store::CompanyParameters& parameters_;
    CrashPoint crashPoint_;
    int year_;
};

} // namespace tesela::maintenance
