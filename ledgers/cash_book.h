#pragma once
// The cash book file ("Libro de Caja"): the voucher lines of one account between two dates, one
// record a line, for a spreadsheet to open. Lines of payment vouchers (gloss with "PAGO" and
// "PROVEEDOR", "CLIENTE" or "HONORARIO") are expanded into the analysis lines of the documents
// they paid, read from the line's own voucher on the suppliers', customers' or fees' account.
//
// The file: windows-1252, fields separated by ";", every record ended by CR LF, no header. A
// text holding ";", a double quote, CR or LF is quoted with inner quotes doubled; a text that a
// spreadsheet would take for a formula ("=", "+", "-", "@") gets a leading "'". Numbers are
// plain digits with "-" when negative.

#include "platform/db/value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

// One voucher line of the account, with its account's description and its voucher's gloss.
struct CashBookRow {
    std::string cuenta;
    std::string descuenta;
    std::optional<db::Date> fecha;
    std::string tipo;
    double folio = 0;
    double linea = 0;
    std::string descripcion; // the voucher header's gloss
    double debe = 0;
    double haber = 0;
};

// The accounts of the company parameters that payment lines expand on (empty: none).
struct CashBookAccounts {
    std::string suppliers; // PROVEEDORES
    std::string customers; // CLIENTES
    std::string fees;      // HONORARIOS
};

// The lines of `account` in the year's voucher lines from `from` to `to`, by date, folio, type
// and line.
std::vector<CashBookRow> readCashBookRows(db::Session& session, int year,
                                          const std::string& account, const db::Date& from,
                                          const db::Date& to);

// "INGRESO", "EGRESO", "TRASPASO"; empty for any other letter.
std::string voucherTypeWord(const std::string& tipo);

// A field as the file holds it: quoted when it must be, "'" before a formula-like start.
std::string cashBookTextField(const std::string& text);
// A whole number in plain digits: "-" when negative, "0" for zero, no separators.
std::string cashBookNumberField(double value);

// The records of the rows ("A CVS"), in UTF-8, one string a record without its line end. The
// analysis lines are read through one prepared statement for all the rows.
std::vector<std::string> cashBookRecords(db::Session& session, const std::vector<CashBookRow>& rows,
                                         const CashBookAccounts& accounts, bool includePaymentLine);

// The bytes of the file: each record in windows-1252 ("?" for what it cannot hold) and CR LF.
std::string cashBookFileBytes(const std::vector<std::string>& records);

// "A disco": the file replaced as a whole; a failure (FileAccessError) leaves the old one.
void writeCashBookFile(const std::filesystem::path& file, const std::vector<std::string>& records);

inline constexpr const char* kCashBookSavedMessage = "Libro de Caja se encuentra en ";

} // namespace tesela::ledgers
