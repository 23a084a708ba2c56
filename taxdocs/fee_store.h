#pragma once
// Stored fee receipts: read one whole, store one whole at "&Acepta" (header, lines and audit
// entry in one transaction, nothing held open while the user types), delete one, renumber the
// month's correlatives and delete a whole month. Every operation checks the user's right and
// refuses a centralized receipt itself, whatever the window's buttons allow.

#include "taxdocs/fee_receipt.h"

#include <functional>
#include <optional>
#include <string>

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

// The quoted names of the receipt tables and the fee-earner register.
struct FeeSql {
    std::string headers; // bolhonorarios
    std::string items;   // bolhonorariosit
    std::string earners; // tabhonorarios
};
FeeSql feeSql(store::TBD& bd);
// The company folder's connection, which holds the receipts, the registers and the audit log.
db::Connection& feeConnection(store::TBD& bd);

std::optional<FeeReceipt> loadFeeReceipt(store::TBD& bd, const FeeKey& key);
// A receipt with this type, RUT and number is stored.
bool feeReceiptExists(store::TBD& bd, const FeeKey& key);
// The fee earner's name, when the RUT is registered.
std::optional<std::string> feeEarnerName(store::TBD& bd, const std::string& rut);
// The accounts of the chart that collect fee receipts (`TipoCuenta` "HONORARIOS").
std::vector<std::string> feePayableAccounts(store::TBD& bd);

// The highest correlative of the month plus 1 (1 for the first receipt).
double nextFeeCorrelative(db::Connection& connection, const FeeSql& sql, int year, int month);
double nextFeeCorrelative(store::TBD& bd, int year, int month);

enum class FeeStoreMode { New, Modify };

struct FeeStoreOptions {
    FeeStoreMode mode = FeeStoreMode::New;
    // The correlative proposed at "&Ingresa": a receipt that still carries it gets the next
    // free one inside the transaction, so two entries of the month never share it; one the
    // user changed is kept.
    std::optional<double> proposedCorrelative;
    // Further writes of the caller inside the same transaction, before the audit entry (the
    // import registers an unknown fee earner with its receipt).
    std::function<void(db::Connection&)> alsoWrite;
};

struct FeeStoreOutcome {
    FeeReceipt stored; // as written: lines checked and rounded, correlative final
    std::string auditText;
};

// "&Acepta": the lines add up to the gross and pass the register rules (account, cost centre,
// expense item, auxiliary); then header, lines and audit entry in one transaction. A new receipt
// needs the insert right and a free key (" Boleta de Honorarios YA existe "); a modified one the
// modify right and a stored receipt not yet centralized.
FeeStoreOutcome storeFeeReceipt(store::TBD& bd, const common::CurrentUser& user, FeeReceipt receipt,
                                const FeeStoreOptions& options);

// "&Elimina": lines, audit entry and header in one transaction; the delete right and a receipt
// not yet centralized.
void deleteFeeReceipt(store::TBD& bd, const common::CurrentUser& user, const FeeKey& key);

// "Reasigna Correlativo": the month's receipts numbered from 1 within each type in date order,
// in one transaction with its audit entry; the modify right. Returns the receipts renumbered.
int reassignFeeCorrelatives(store::TBD& bd, const common::CurrentUser& user, int year, int month);

struct FeeMonthDeletion {
    int deleted = 0;
    int keptCentralized = 0;
};
FeeMonthDeletion countFeeMonthDeletion(store::TBD& bd, int year, int month);
// "Elimina Mes Completo": the month's receipts not yet centralized with their lines, in one
// transaction with its audit entry; the delete right and a user type other than "DIGITADOR".
// Centralized receipts stay: their voucher refers to them.
FeeMonthDeletion deleteFeeMonth(store::TBD& bd, const common::CurrentUser& user, int year,
                                int month);
std::string feeMonthDeletionQuestion(const FeeMonthDeletion& planned);

// The audit texts.
std::string feeAuditText(FeeStoreMode mode, const FeeReceipt& receipt);
std::string feeDeletionAuditText(const FeeKey& key);

// After a stored change: the module's datasets over the receipt tables read it again.
void refreshFeeDatasets(store::TBD& bd);

} // namespace tesela::taxdocs
