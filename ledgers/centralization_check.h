#pragma once
// Whether a month still has documents waiting for their centralization voucher: sales and
// purchase invoices, fee receipts and daily sales receipts of that process year and month
// whose `Procesado` mark is 0 (or was never set).

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

// Tables the company does not have count as holding no documents.
bool documentsAwaitingCentralization(db::Session& session, int year, int month);

} // namespace tesela::ledgers
