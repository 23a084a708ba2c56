#pragma once
// Stored daily sales receipts (`BolVentas` with their items `BolVentasIt`): the month's rows,
// one row whole, "&Acepta" (row, items and audit entry in one transaction), "&Elimina" and
// "Elimina Mes Completo". Each operation checks the user's right and refuses a centralized row
// itself, whatever the window's buttons allow.

#include "taxdocs/daily_receipt.h"
#include "taxdocs/month_deletion.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct DailyMonth {
    int year = 0;
    int month = 0;
    std::optional<std::string> branch; // the "Tipo" branch filter, when shown
};

// The month's rows without their items, in the order of "CorrelativoMensual" (type, branch,
// day) and, within a day, by first number.
std::vector<DailyReceiptRow> loadDailyMonth(store::TBD& bd, const DailyMonth& month);

// The stored row with the key, with its items; nullopt when there is none.
std::optional<DailyReceiptRow> loadDailyRow(store::TBD& bd, const DailyReceiptKey& key);

// Whether item lines are stored under the key (the "&Nº Desde" checks).
bool dailyRowHasItems(store::TBD& bd, const DailyReceiptKey& key);

struct DailyStoreOutcome {
    DailyReceiptRow stored; // as written: items cleaned, count of receipts computed
    std::string auditText;
};

// "&Acepta": the row's checks (first number, receipts account, a day of its process month, a
// range that does not run backwards), its items checked against the registers and cleaned of a
// cost centre or expense item their account does not ask for, their sum equal to `Neto` +
// `Valor3`; then row, items and audit entry in one transaction. `original` is the key of the
// stored row being modified (nullopt: a new row, which needs the insert right and a free key;
// else the modify right and a stored row not yet centralized).
DailyStoreOutcome storeDailyRow(store::TBD& bd, const common::CurrentUser& user,
                                DailyReceiptRow row,
                                const std::optional<DailyReceiptKey>& original);

// "&Elimina": items, row and audit entry in one transaction; needs the delete right and a row
// not yet centralized.
void deleteDailyRow(store::TBD& bd, const common::CurrentUser& user, const DailyReceiptKey& key);

// "Elimina Mes Completo": the rows the deletion would remove and keep, for the question.
MonthDeletion countDailyMonthDeletion(store::TBD& bd, const DailyMonth& month);
// Every row of the month not yet centralized with its items, and the audit entry, in one
// transaction; needs the delete right and a user type allowed to delete a whole month.
MonthDeletion deleteDailyMonth(store::TBD& bd, const common::CurrentUser& user,
                               const DailyMonth& month);

} // namespace tesela::taxdocs
