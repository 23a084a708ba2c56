#pragma once
// "Elimina Mes Completo": every document of the process month (of one branch while the sales
// window filters by branch) with its items, in one transaction with its audit entry. Documents
// already centralized stay: their voucher refers to them.

#include "taxdocs/tax_book.h"

#include <optional>
#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct MonthScope {
    int year = 0;
    int month = 0;
    std::optional<std::string> branch; // sales: "vendedor" of the branch filter
};

struct MonthDeletion {
    int deleted = 0;
    int keptCentralized = 0;
};

// The documents the deletion would remove and keep, for the question asked first.
MonthDeletion countMonthDeletion(store::TBD& bd, TaxBook book, const MonthScope& scope);

// Needs the delete right and a user type allowed to delete a whole month.
MonthDeletion deleteWholeMonth(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                               const MonthScope& scope);

// The question before deleting: "Desea Eliminar los 12 documentos del mes ?" and the note on
// the centralized ones kept.
std::string monthDeletionQuestion(const MonthDeletion& planned);
// What the window says afterwards.
std::string monthDeletionReport(const MonthDeletion& done);

} // namespace tesela::taxdocs
