// The voucher of a payment, written line by line into the working tables and stored as a new
// voucher. The paid marks follow the store: when they cannot be written the stored voucher is
// removed again in one transaction, so a payment is there with its marks or not at all.
#include "payments/payment_voucher.h"

#include "common/access/current_user.h"
#include "common/access/user_types.h"
#include "common/config/program_state.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"

#include <fmt/format.h>

namespace tesela::payments {

using store::TBD;

// The reference date stays empty, and so does the due date unless given; appendPaymentLine then
// fills in the voucher's date.
PaymentAnalysis bankAnalysis(std::string_view movement, double number, std::string descripcion,
                             std::optional<db::Date> dueDate) {
    PaymentAnalysis analysis;
    analysis.tipoAuxiliar = std::string(kBankAuxiliary);
    analysis.auxiliar = std::string(kBankAuxiliary);
    analysis.descripcion = std::move(descripcion);
    analysis.tipoReferencia = std::string(movement);
    analysis.referencia = number;
    analysis.fechaVencimiento = dueDate;
    return analysis;
}

// Fixed format with no decimals, so a large number never turns into exponent notation.
std::string numberText(double number) {
    return fmt::format("{:.0f}", number);
}

// With March 2024 in process, 15 March 2024 gives that same day, while 2 April 2024 gives 31 March
// 2024. The year is compared too, so March of another year also gives the last day.
db::Date paymentVoucherDate(TBD& bd) {
    const db::Date today = bd.today();
    const auto& process = bd.state().process;
    if (today.year == process.year() && today.month == process.month())
        return today;
    return process.lastDay();
}

// Only the year is compared; a date in another month of the process year passes.
bool inProcessYear(TBD& bd, const db::Date& date) {
    return date.year == bd.state().process.year();
}

// A count below 1 gives an empty list, which also keeps back() and the division from meeting a
// zero count. With a count of 1 the loop does not run and the total stays whole.
std::vector<double> instalments(double total, int count) {
    if (count < 1)
        return {};
    std::vector<double> amounts(static_cast<std::size_t>(count));
    double given = 0;
    for (int i = 0; i + 1 < count; ++i) {
        amounts[static_cast<std::size_t>(i)] = common::roundHalfEven(total / count);
        given += amounts[static_cast<std::size_t>(i)];
    }
    // Taking the rest, not another rounded share, makes the parts add up to the total: 200 in
    // three is 67, 67 and 66.
    amounts.back() = total - given;
    return amounts;
}

void refuseTypist(const common::CurrentUser& user) {
    if (user.userType() == common::UserType::Digitador)
        common::raiseUserError("Usuario DIGITADOR no puede registrar pagos");
}

// An early answer, before any working table is touched. The number is not reserved, so
// storePaymentVoucher still handles one taken in between.
void requireFreeNumber(TBD& bd, std::string_view tipo, std::int64_t folio, const db::Date& fecha) {
    if (vouchers::voucherNumberTaken(bd, tipo, folio, fecha))
        common::raiseUserError(kVoucherExists);
}

// Must come before the first appendPaymentLine, which reads the voucher's date and description
// from the state set here. Whatever the working tables held is lost.
void startPaymentVoucher(TBD& bd, std::string_view tipo, std::int64_t folio, const db::Date& fecha,
                         const std::string& glosa) {
    bd.recreateWorkingTables();
    vouchers::voucherBook(bd).startVoucher(std::string(tipo), folio, fecha, glosa);
}

void appendPaymentLine(TBD& bd, const PaymentLine& line) {
    // The line rules carry each line's description to the next; the voucher keeps its own.
    vouchers::CurrentVoucher& current = vouchers::voucherBook(bd).currentVoucher();
    const std::string glosa = current.defaultDescription;
    db::Table& lines = bd.TRContables();
    lines.checkBrowseMode();
    lines.append();
    lines.field("Cuenta").setAsString(line.cuenta);
    lines.field("Descripcion").setAsString(line.descripcion);
    lines.field("Documento").setAsString(line.documento);
    lines.field("Debe").setAsFloat(line.debe);
    lines.field("Haber").setAsFloat(line.haber);
    lines.post();
    // Restored only after post(), once the line rules have run, so the next line starts from the
    // voucher's description.
    current.defaultDescription = glosa;
    if (!line.analysis)
        return;
    const PaymentAnalysis& a = *line.analysis;
    const db::Date voucherDate = *vouchers::voucherBook(bd).currentVoucher().fecha;
    db::Table& analysis = bd.TRAnalisis();
    analysis.checkBrowseMode();
    analysis.append();
    // Copied from the line just posted, which must still be the current record. `Linea` is not set
    // by this method, so it has to be read back; copying the amounts keeps the analysis row equal
    // to its line.
    for (const char* key : {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Debe", "Haber"})
        analysis.field(key).setValue(lines.field(key).value());
    analysis.field("TipoAuxiliar").setAsString(a.tipoAuxiliar);
    analysis.field("Auxiliar").setAsString(a.auxiliar);
    analysis.field("Descripcion").setAsString(a.descripcion);
    analysis.field("TipoReferencia").setAsString(a.tipoReferencia);
    analysis.field("Referencia").setAsFloat(a.referencia);
    analysis.field("FechaReferencia").setAsDate(a.fechaReferencia.value_or(voucherDate));
    analysis.field("FechaVencimiento").setAsDate(a.fechaVencimiento.value_or(voucherDate));
    analysis.post();
}

// Expects a working voucher begun with startPaymentVoucher and filled with its lines. The number
// chosen there is kept, not replaced by a new one.
vouchers::PostOutcome storePaymentVoucher(TBD& bd, const common::CurrentUser& user,
                                          const PaidMarks& marks) {
    vouchers::PostRequest request;
    request.mode = vouchers::PostMode::NewVoucherKeepNumber;
    request.user = &user;
    request.right = common::Right::Insert;
    // The documents are marked paid in the voucher's own transaction: both or neither.
    db::Connection& company = bd.session().database(store::databases::kContabAnual).connection();
    // Calling an empty std::function throws, so the hook is set only when there are marks;
    // payReceipts passes none. It holds references to `marks` and `company`, so it must not be
    // kept beyond this call.
    if (marks)
        request.beforeCommit = [&](std::int64_t) { marks(company); };
    vouchers::PostOutcome outcome;
    try {
        outcome = vouchers::postVoucher(bd, request);
    } catch (const common::UserError& error) {
        // The duplicate is recognised by its exact message, trailing space included; if that text
        // changes in the posting, this translation stops working. Other user errors go on
        // unchanged.
        if (std::string_view(error.what()) == "Comprobante YA existe ")
            common::raiseUserError(kVoucherDuplicate);
        throw;
    }
    // Reached only after a successful store, so open tables show the new marks. One that is
    // closed, or in the middle of an edit or insert, is left alone.
    for (db::Table* table : {&bd.Ventas(), &bd.COMPRAS()})
        if (table->active() && table->state() == db::DataSetState::Browse)
            table->refresh();
    return outcome;
}

// Runs on the connection passed in, not on the table's own, so that the mark belongs to the
// transaction open there. The three key fields are needed together because numbers repeat between
// types and customers.
void markSalesDocumentPaid(db::Connection& company, TBD& bd, std::string_view rut,
                           std::string_view tipo, double numero) {
    company.execute("UPDATE " + db::quoteIdentifier(bd.Ventas().tableName()) +
                        " SET sw1 = 'S' WHERE Rut = :rut AND TipoDocumento = :tipo"
                        " AND Documento = :numero",
                    {db::Value{std::string(rut)}, db::Value{std::string(tipo)}, db::Value{numero}});
}

// Same key as for sales, but the purchase mark is the number 1 and not a letter.
void markPurchaseDocumentPaid(db::Connection& company, TBD& bd, std::string_view rut,
                              std::string_view tipo, double numero) {
    company.execute("UPDATE " + db::quoteIdentifier(bd.COMPRAS().tableName()) +
                        " SET Enviado = 1 WHERE Rut = :rut AND TipoDocumento = :tipo"
                        " AND Documento = :numero",
                    {db::Value{std::string(rut)}, db::Value{std::string(tipo)}, db::Value{numero}});
}

} // namespace tesela::payments
