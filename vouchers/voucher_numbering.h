#pragma once
// The number of a new voucher: the proposal under the company's numbering mode and the test
// that a number is free, both over the same scope. Used by voucher entry ("&Detalles"), by
// posting in new-voucher mode and by every operation that generates vouchers.
//
// Scopes, by DataModuleSettings::numbering:
//   PerTypeAndYear  - the headers of the type in the whole year;
//   UniqueForYear   - every header of the year, whatever its type ("Correlativo único anual");
//   MonthlyPerType  - the headers of the type dated in the process month (the voucher's own
//                     month when a date is given).

#include "common/core/user_error.h"
#include "platform/db/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::db {
class Connection;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr std::int64_t kLargestFolio = 99999999;

// The highest number in the type's scope plus 1; 1 when the scope holds none.
std::int64_t nextVoucherNumber(store::TBD& bd, std::string_view tipo);
// True when a header of the type's scope already carries this number.
bool voucherNumberTaken(store::TBD& bd, std::string_view tipo, std::int64_t folio,
                        const std::optional<db::Date>& dated = std::nullopt);

// A new voucher ("INGRESO", "EGRESO", "TRASPASO"): centralization off, the working tables
// re-created empty, the current voucher of that type with no lines; returns the proposed number.
std::int64_t beginNewVoucher(store::TBD& bd, std::string_view tipo);

// The header as typed on the voucher page.
struct VoucherHeaderInput {
    std::string tipo; // "I", "E" or "T"
    std::int64_t folio = 0;
    std::optional<db::Date> fecha; // nullopt: the date field is empty
    std::string glosa;
};

// The field a refused header sends the focus to.
enum class HeaderField { Date, Number };

class VoucherHeaderError : public common::UserError {
public:
    VoucherHeaderError(const std::string& message, HeaderField field)
        : common::UserError(message), field_(field) {}
    HeaderField field() const { return field_; }

private:
    HeaderField field_;
};

// "&Detalles": the date inside the process month (" Fecha Comprobante Fuera mes de Proceso "),
// date and number given (" Datos Comprobante Incompleto "), and, for a new voucher, the number
// free in its scope ("Comprobante YA existe "). Raises VoucherHeaderError naming the field.
void checkVoucherHeader(store::TBD& bd, const VoucherHeaderInput& header, bool newVoucher);

// Checks the header and makes it the current voucher (type, number, date, default line
// description cut to 50 characters); the line counter is kept, so lines already copied into
// the working tables keep counting on.
void acceptVoucherHeader(store::TBD& bd, const VoucherHeaderInput& header, bool newVoucher);

namespace numbering {
// The same rules on a connection in the middle of a transaction: posting re-tests and
// renumbers inside its own write transaction. `headers` is the year's header table name.
std::int64_t nextNumber(db::Connection& company, const std::string& headers, store::TBD& bd,
                        std::string_view tipo, const std::optional<db::Date>& dated);
bool numberTaken(db::Connection& company, const std::string& headers, store::TBD& bd,
                 std::string_view tipo, std::int64_t folio, const std::optional<db::Date>& dated);
} // namespace numbering

} // namespace tesela::vouchers
