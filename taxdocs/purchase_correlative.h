#pragma once
// The running number of a purchase document within its process month: invoices of every "F"
// type count together, credit notes of every "NC" type together, any other type on its own.
// "Reasigna Correlativo" numbers each type again from 1 in date order.

#include <string>
#include <string_view>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::db {
class Connection;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct BookSql;

// The highest correlative of the month among the documents that count with `type`, plus 1
// (1 when there is none). An engine failure propagates: a guessed 1 would repeat a number.
double nextCorrelative(db::Connection& connection, const BookSql& sql, std::string_view type,
                       int year, int month);
double nextCorrelative(store::TBD& bd, std::string_view type, int year, int month);

// "Reasigna Correlativo" on the process month, in one transaction with its audit entry: needs
// the modify right and a user type allowed to renumber. Returns the documents renumbered.
int reassignCorrelatives(store::TBD& bd, const common::CurrentUser& user, int year, int month);

} // namespace tesela::taxdocs
