// Voucher numbers: the highest number of the scope plus one, and the free-number test over the
// same scope, so that what "&Detalles" accepts is what posting will find free.
#include "vouchers/voucher_numbering.h"

#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/voucher_book.h"

#include <cmath>

namespace tesela::vouchers {

using store::TBD;
using store::VoucherNumbering;

namespace {

// The WHERE clause of a scope and its bound values.
struct Scope {
    // Either empty or a clause that starts with a space and WHERE, so callers append it straight
    // after the table name.
    std::string where;
    // In the order the placeholders appear in the text; numberTaken adds its folio last for that
    // reason.
    std::vector<db::Value> values;
};

// The month of `dated` (the process month when not given) for monthly numbering.
Scope scopeOf(TBD& bd, std::string_view tipo, const std::optional<db::Date>& dated) {
    // Both nextNumber and numberTaken take their scope from here, so a proposed number and its
    // later test count the same headers.
    switch (bd.settings().voucherNumbering) {
    case VoucherNumbering::UniqueForYear:
        // The type is ignored: an "I" voucher numbered 7 makes 7 taken for "E" and "T" as well.
        return {"", {}};
    case VoucherNumbering::MonthlyPerType: {
        const auto& period = bd.state().process;
        db::Date first = period.firstDay();
        db::Date last = period.lastDay();
        // A given date wins over the process month. For 2024-12-15 the range is 2024-12-01 to
        // 2024-12-31.
        if (dated) {
            first = *db::Date::make(dated->year, dated->month, 1);
            const db::Date next = dated->month == 12
                                      ? *db::Date::make(dated->year + 1, 1, 1)
                                      : *db::Date::make(dated->year, dated->month + 1, 1);
            // Stepping back one day from the first of the next month gives the right length for
            // every month: 2024-03-01 less a day is 2024-02-29.
            last = db::Date::fromDays(next.toDays() - 1);
        }
        // Both ends are inclusive, and the dates are bound as ISO text, whose alphabetical order
        // is also date order.
        return {" WHERE Tipo = :tipo AND Fecha >= :desde AND Fecha <= :hasta",
                {db::Value{std::string(tipo)}, db::Value{first.toIso()}, db::Value{last.toIso()}}};
    }
    case VoucherNumbering::PerTypeAndYear:
        break;
    }
    return {" WHERE Tipo = :tipo", {db::Value{std::string(tipo)}}};
}

// An empty scope has no WHERE yet, so the condition must supply it; otherwise it is joined with
// AND.
std::string withCondition(const std::string& where, const std::string& condition) {
    return where.empty() ? " WHERE " + condition : where + " AND " + condition;
}

using db::numberOf;

db::Connection& companyConnection(TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

} // namespace

namespace numbering {

// Takes the highest number and does not fill gaps: with 1, 2 and 5 stored the result is 6. The
// number is only read, not reserved, so it can be taken before the voucher is posted.
std::int64_t nextNumber(db::Connection& company, const std::string& headers, TBD& bd,
                        std::string_view tipo, const std::optional<db::Date>& dated) {
    const Scope scope = scopeOf(bd, tipo, dated);
    const db::Value highest = company.scalar(
        "SELECT max(Folio) FROM " + db::quoteIdentifier(headers) + scope.where, scope.values);
    return std::llround(numberOf(highest)) + 1;
}

bool numberTaken(db::Connection& company, const std::string& headers, TBD& bd,
                 std::string_view tipo, std::int64_t folio, const std::optional<db::Date>& dated) {
    Scope scope = scopeOf(bd, tipo, dated);
    // Must follow the scope's own values, because :folio is the last placeholder. It is bound as a
    // double, as posting writes the Folio field.
    scope.values.emplace_back(static_cast<double>(folio));
    const db::Value found =
        company.scalar("SELECT 1 FROM " + db::quoteIdentifier(headers) +
                           withCondition(scope.where, "Folio = :folio") + " LIMIT 1",
                       scope.values);
    // The query yields 1 for a matching header and null when there is no row.
    return !db::isNull(found);
}

} // namespace numbering

// No date is known yet, so monthly numbering uses the process month.
std::int64_t nextVoucherNumber(TBD& bd, std::string_view tipo) {
    return numbering::nextNumber(companyConnection(bd), bd.CContables().tableName(), bd, tipo,
                                 std::nullopt);
}

bool voucherNumberTaken(TBD& bd, std::string_view tipo, std::int64_t folio,
                        const std::optional<db::Date>& dated) {
    return numbering::numberTaken(companyConnection(bd), bd.CContables().tableName(), bd, tipo,
                                  folio, dated);
}

// The proposed number comes from the stored headers, not from the working tables. The date stays
// empty until acceptVoucherHeader sets it, and postVoucher refuses a voucher without one.
std::int64_t beginNewVoucher(TBD& bd, std::string_view tipo) {
    VoucherBook& book = voucherBook(bd);
    book.setCentralizationMode(false);
    bd.recreateWorkingTables();
    const std::int64_t proposed = nextVoucherNumber(bd, tipo);
    book.currentVoucher() = CurrentVoucher{std::string(tipo), proposed, std::nullopt, {}, 0};
    return proposed;
}

// The tests run in a fixed order and the first failure is the one reported, with its field.
// Nothing is changed here.
void checkVoucherHeader(TBD& bd, const VoucherHeaderInput& header, bool newVoucher) {
    const auto& period = bd.state().process;
    if (header.fecha && (*header.fecha < period.firstDay() || *header.fecha > period.lastDay()))
        throw VoucherHeaderError(" Fecha Comprobante Fuera mes de Proceso ", HeaderField::Date);
    if (!header.fecha)
        throw VoucherHeaderError(" Datos Comprobante Incompleto ", HeaderField::Date);
    // Valid numbers run from 1 to kLargestFolio, both included.
    if (header.folio <= 0 || header.folio > kLargestFolio)
        throw VoucherHeaderError(" Datos Comprobante Incompleto ", HeaderField::Number);
    // Skipped for a voucher being modified, whose own stored header would make its number look
    // taken.
    if (newVoucher && voucherNumberTaken(bd, header.tipo, header.folio, header.fecha))
        throw VoucherHeaderError("Comprobante YA existe ", HeaderField::Number);
}

// The check throws before the first assignment, so a refused header leaves the current voucher as
// it was. Fields are set one by one because replacing the whole struct would also reset the line
// counter.
void acceptVoucherHeader(TBD& bd, const VoucherHeaderInput& header, bool newVoucher) {
    checkVoucherHeader(bd, header, newVoucher);
    CurrentVoucher& current = voucherBook(bd).currentVoucher();
    current.tipo = header.tipo;
    current.folio = header.folio;
    current.fecha = header.fecha;
    current.defaultDescription = db::cutToCharacters(header.glosa, kDefaultDescriptionSize);
}

} // namespace tesela::vouchers
