#pragma once
// "&Modifica": a stored voucher copied into the working tables for editing, with the stamp
// posting compares to notice a change made meanwhile by another session.

#include "store/datamodule/row_set.h"
#include "vouchers/voucher_key.h"
#include "vouchers/voucher_posting.h"

namespace tesela::db {
class Connection;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// The stamp of the stored voucher now (exists = false when it is not stored).
VoucherStamp stampOfStoredVoucher(store::TBD& bd, const VoucherKey& key);

// The stored rows of a voucher in one of its tables (lines or analysis rows), in line order.
store::RowSet readVoucherRows(db::Connection& company, const db::Table& table,
                              const VoucherKey& key);

// The header of a stored voucher of the process year; nullopt when it is not stored.
std::optional<StoredVoucherHeader> storedVoucherHeader(store::TBD& bd, const VoucherKey& key);

struct OpenedVoucher {
    StoredVoucherHeader header;
    VoucherStamp stamp;
    // A centralization voucher is only looked at: no "&Actualiza", "Reversa" or "A&nálisis".
    bool viewOnly = false;
};

// The voucher must be dated in the process month ("Comprobante corresponde a otro mes de
// proceso " + date). The working tables are re-created with its lines and analysis rows, the
// current voucher takes its type, number, date and description, and the line counter the last
// Linea. Raises UserError "Comprobante no existe" when it is not stored.
OpenedVoucher openVoucherForModification(store::TBD& bd, const VoucherKey& key);

} // namespace tesela::vouchers
