#pragma once
// The legal inventory and balances book of a year ("LIBRO INVENTARIO Y BALANCE"): every
// imputable asset account, then every imputable liability account, each side in code order,
// with its balance for the year. An account carried by auxiliary (bank accounts aside) is made
// up of the open documents of its auxiliaries, summed from the analysis lines dated up to 31
// December; any other account sums its voucher lines. Each account is checked against its month
// columns: a difference prints "Descuadrado" with the month-column balance.
//
// The book is built once as a list of lines, which the print and the spreadsheet both take.

#include "common/export/string_grid_export.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::db {
class Session;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

inline constexpr const char* kInventoryTitle = "LIBRO INVENTARIO Y BALANCE";
inline constexpr const char* kInventorySheet = "Balance";
inline constexpr const char* kUnbalanced = "Descuadrado";
inline constexpr const char* kAssetsTotal = "TOTAL ACTIVO";
inline constexpr const char* kLiabilitiesTotal = "TOTAL PASIVO";

enum class InventoryLineKind {
    AccountBalance, // an account summed from its lines: code, name and its balance (column 7)
    AccountHeading, // an account made of documents: code and name
    Document,       // a document; the auxiliary's code and name on its first one
    AuxiliaryTotal,
    AccountTotal,
    Unbalanced,       // "Descuadrado" and the balance of the month columns (column 7)
    AssetsTotal,      // "TOTAL ACTIVO"
    LiabilitiesTotal, // "TOTAL PASIVO"
    NoMovements,      // "Cuentas seleccionadas sin Movimientos"
};

// One printed line, by the book's seven columns.
struct InventoryLine {
    InventoryLineKind kind = InventoryLineKind::AccountBalance;
    std::string code;                     // "Cuenta": the account's or the auxiliary's code
    std::string name;                     // "Nombre Cuenta"
    std::string documentType;             // "Documento"
    std::string documentNumber;           // "#"
    std::optional<double> balance;        // "Saldo": the document's
    std::optional<double> auxiliaryTotal; // "Total Auxiliar"
    std::optional<double> accountTotal;   // "Total Cuenta"

    bool startsAccount() const {
        return kind == InventoryLineKind::AccountBalance ||
               kind == InventoryLineKind::AccountHeading;
    }
    bool operator==(const InventoryLine&) const = default;
};

struct InventoryBook {
    int year = 0;
    std::vector<InventoryLine> lines;
    double assetsTotal = 0;
    double liabilitiesTotal = 0;
    // Where the liabilities begin in `lines` (they start a new page); lines.size() without.
    std::size_t liabilitiesStart = 0;
};

// The book of `year` from ctas<year>, comd<year>, the analysis lines and the auxiliaries'
// names. "TOTAL ACTIVO" closes the assets (also at zero), "TOTAL PASIVO" the liabilities when
// their total is not zero. A book without any account holds the single line NoMovements
// ("Cuentas seleccionadas sin Movimientos").
InventoryBook buildInventoryBook(db::Session& session, int year);

// "AÑO " + year.
std::string inventorySubtitle(int year);

// Prints the book with the printer's paper mode; audit entry "Imprime  " + title + " " +
// subtitle when `audit` is given. The printer's listing must be free.
void printInventoryBook(common::LinePrinter& printer, const InventoryBook& book,
                        store::AuditLog* audit);

// One row per printed line under the seven titles; amounts as plain figures. "Descuadrado"
// goes to "Nombre Cuenta", a text column, so the sheet keeps the word.
common::StringGrid inventoryBookGrid(const InventoryBook& book);
// Text for the first four columns, number for the three amounts.
std::vector<std::string> inventoryBookKinds();

} // namespace tesela::ledgers
