#pragma once
// The monthly fee book "LIBRO DE HONORARIOS" (centralized receipts) and the list of receipts not
// yet centralized: receipts sorted by type, then correlative, one subtotal per type, the grand
// totals and the count of receipts.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
class TBD;
} // namespace tesela::store

namespace tesela::taxdocs {

struct FeeBookRequest {
    bool centralized = true; // the book; false: the receipts not yet centralized
    int year = 0;
    int month = 0;
    std::string rateText = "10,75"; // the column title "% " + rate
};

struct FeeBookLine {
    std::string tipo;
    double documento = 0;
    double correlativo = 0;
    std::string rut;
    std::string nombre;
    std::optional<db::Date> fecha;
    std::string centroCosto; // of the receipt's first line
    double neto = 0;
    double valorIva = 0;
    double total = 0;
};

struct FeeBookSums {
    double neto = 0;
    double valorIva = 0;
    double total = 0;

    void add(const FeeBookLine& line);
    bool operator==(const FeeBookSums&) const = default;
};

struct FeeBookTotals {
    FeeBookSums grand;
    int receipts = 0;
};

std::string feeBookTitle(const FeeBookRequest& request);
// "Imprime  Libro de Honorarios  Marzo" and the like.
std::string feeBookAuditText(const FeeBookRequest& request);

// The month's receipts, centralized or not as asked, by type, then correlative.
std::vector<FeeBookLine> readFeeBookLines(store::TBD& bd, const FeeBookRequest& request);

// One job of `printer` (paper mode set by the caller); writes the audit entry when given.
FeeBookTotals printFeeBook(common::LinePrinter& printer, const FeeBookRequest& request,
                           const std::vector<FeeBookLine>& lines, store::AuditLog* audit);

} // namespace tesela::taxdocs
