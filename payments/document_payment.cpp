// "Paga documento" and "Pago de Documentos". The documents come from the analysis entry's
// document grid and are moved by its "Tras&Lada", so that both settle documents alike; the
// amounts stay numbers all the way, and an overpaid document moves with its sign.
#include "payments/document_payment.h"

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "payments/payment_voucher.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "vouchers/voucher_book.h"

#include <cmath>
#include <set>
#include <tuple>

namespace tesela::payments {

using store::TBD;

namespace {

constexpr int kDaysBetweenInstalments = 30;

// Adds calendar days, not months: 31 January plus 30 days falls on 2 March in a common year.
db::Date plusDays(const db::Date& date, int days) {
    return db::Date::fromDays(date.toDays() + days);
}

} // namespace

// An account missing from the chart and one with another equivalence both give nullopt;
// moveToPayment then moves nothing.
std::optional<PaymentSide> paymentSide(TBD& bd, const std::string& cuenta) {
    const auto account = store::findAccount(bd.Cuentas(), cuenta);
    if (!account)
        return std::nullopt;
    if (account->equivalence == "ACTIVO")
        return PaymentSide::Collect;
    if (account->equivalence == "PASIVO")
        return PaymentSide::Pay;
    return std::nullopt;
}

std::string voucherTypeOf(PaymentSide side) {
    return side == PaymentSide::Collect ? "I" : "E";
}

std::string voucherTypeCaptionOf(PaymentSide side) {
    return side == PaymentSide::Collect ? "INGRESO" : "EGRESO";
}

// The balance is the first column less the second, so an open document shows positive on its own
// side. Debe 1000 and haber 300 give a collection {1000, 300, 700}; debe 300 and haber 1000 give a
// payment the same three numbers.
GridAmounts gridAmounts(const vouchers::DocumentRow& row, PaymentSide side) {
    if (side == PaymentSide::Collect)
        return {row.debe, row.haber, row.debe - row.haber};
    return {row.haber, row.debe, row.haber - row.debe};
}

int moveToPayment(TBD& bd, const vouchers::TransferRequest& request,
                  const std::vector<vouchers::DocumentRow>& grid) {
    const auto side = paymentSide(bd, request.query.cuenta);
    // Done before the side is tested, so an account that can't be settled also clears what an
    // earlier transfer left.
    bd.recreateWorkingTables();
    if (!side)
        return 0;
    // Under a provisional key: "GENERA" gives the lines the voucher's own.
    vouchers::voucherBook(bd).startVoucher(voucherTypeOf(*side), 0, paymentVoucherDate(bd), "");
    return vouchers::transferDocuments(bd, request, grid);
}

PaymentPlan openPaymentPlan(TBD& bd) {
    PaymentPlan plan;
    plan.fechaPago = paymentVoucherDate(bd);
    const db::Date today = bd.today();
    for (int i = 0; i < kPaymentRows; ++i)
        plan.rows[static_cast<std::size_t>(i)].vencimiento =
            plusDays(today, i * kDaysBetweenInstalments);
    return plan;
}

// Sums every line in the working table, so it equals the documents' total only until a bank line
// is added; generatePayment therefore checks before it appends any. An invoice moved with haber
// 1000 gives 1000 for a collection. A document moved with debe 1000 gives -1000, turned to 1000
// for a payment.
double movedTotal(TBD& bd, PaymentSide side) {
    db::Table& lines = bd.TRContables();
    lines.checkBrowseMode();
    const db::Value sums =
        lines.connection().scalar("SELECT COALESCE(SUM(Haber), 0) - COALESCE(SUM(Debe), 0) FROM " +
                                  db::quoteIdentifier(lines.tableName()));
    const double credits = db::numberOf(sums);
    return side == PaymentSide::Collect ? credits : -credits;
}

// A count outside 1 to 5 leaves the plan untouched. With a count of 3, rows 0 to 2 take the
// amounts and rows 3 and 4 get 0, which generatePayment skips; numbers, banks and due dates stay
// as they were.
void splitIntoInstalments(TBD& bd, PaymentSide side, PaymentPlan& plan, int count) {
    if (count < 1 || count > kPaymentRows)
        return;
    if (plan.total == 0)
        plan.total = movedTotal(bd, side);
    const std::vector<double> amounts = instalments(plan.total, count);
    for (int i = 0; i < kPaymentRows; ++i)
        plan.rows[static_cast<std::size_t>(i)].monto =
            i < count ? amounts[static_cast<std::size_t>(i)] : 0;
}

// Each number builds on the row before, so the loop must run upwards. Row 1 with 501 gives 502,
// 503 and 504 to rows 2 to 4, replacing what they held.
void numberFollowingRows(PaymentPlan& plan, int row) {
    for (int i = row + 1; i < kPaymentRows; ++i)
        plan.rows[static_cast<std::size_t>(i)].numero =
            plan.rows[static_cast<std::size_t>(i - 1)].numero + 1;
}

void spaceFollowingDueDates(PaymentPlan& plan, int row) {
    for (int i = row + 1; i < kPaymentRows; ++i)
        plan.rows[static_cast<std::size_t>(i)].vencimiento = plusDays(
            plan.rows[static_cast<std::size_t>(i - 1)].vencimiento, kDaysBetweenInstalments);
}

// A bank already chosen further down is kept: with only row 2 filled, a choice on row 0 reaches
// rows 0, 1, 3 and 4.
void fillBankFrom(PaymentPlan& plan, int row, const std::string& banco) {
    if (row < 0 || row >= kPaymentRows)
        return;
    plan.rows[static_cast<std::size_t>(row)].banco = banco;
    for (int i = row + 1; i < kPaymentRows; ++i)
        if (plan.rows[static_cast<std::size_t>(i)].banco.empty())
            plan.rows[static_cast<std::size_t>(i)].banco = banco;
}

void checkPayment(TBD& bd, PaymentSide side, const PaymentPlan& plan) {
    // Both totals are rounded to whole units first: 1000.4 against 1000 passes, 1000.6 is refused.
    if (std::round(movedTotal(bd, side)) != std::round(plan.total))
        common::raiseUserError(kTotalDiffers);
    if (!inProcessYear(bd, plan.fechaPago))
        common::raiseUserError(kNotProcessYear);
    const PaymentRow& first = plan.rows.front();
    if (first.banco.empty())
        common::raiseUserError(kBankMissing);
    if (first.numero == 0)
        common::raiseUserError(kChequeNumberMissing);
    // Every other row that moves money needs its bank too.
    for (const PaymentRow& row : plan.rows)
        if (row.monto != 0 && row.banco.empty())
            common::raiseUserError(kBankMissing);
}

namespace {

// The moved documents' key, for the marks.
struct MovedDocument {
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
    // The set uses this comparison, member by member, to drop repeats, so a document with two
    // analysis rows is marked once.
    auto operator<=>(const MovedDocument&) const = default;
};

std::set<MovedDocument> movedDocuments(TBD& bd) {
    db::Table& analysis = bd.TRAnalisis();
    db::Statement st = analysis.connection().prepare(
        "SELECT TipoAuxiliar, Auxiliar, TipoReferencia, Referencia FROM " +
        db::quoteIdentifier(analysis.tableName()));
    std::set<MovedDocument> documents;
    while (st.step())
        documents.insert({db::textOf(st.column(0)), db::textOf(st.column(1)),
                          db::textOf(st.column(2)), db::numberOf(st.column(3))});
    return documents;
}

// The moved lines under the voucher's key; the line counter goes on after them.
void keyMovedLines(TBD& bd, const db::Date& fecha, const std::string& tipo, std::int64_t folio) {
    const std::vector<db::Value> key = {db::Value{fecha.toIso()}, db::Value{tipo},
                                        db::Value{static_cast<double>(folio)}};
    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    lines.checkBrowseMode();
    analysis.checkBrowseMode();
    {
        db::TransactionGuard transaction(lines.connection());
        // Without a WHERE, every row of both tables takes the key, whether it holds the
        // provisional folio 0 or the key of a refused attempt. This lets generatePayment run
        // again.
        for (db::Table* table : {&lines, &analysis})
            table->connection().execute("UPDATE " + db::quoteIdentifier(table->tableName()) +
                                            " SET Fecha = :fec, Tipo = :tip, Folio = :folio",
                                        key);
        transaction.commit();
    }
    lines.refresh();
    if (analysis.active())
        analysis.refresh();
}

// The working lines (and analysis rows) after the first `kept`, gone; the counter goes back.
void dropLinesAfter(TBD& bd, int kept) {
    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    lines.cancel();
    analysis.cancel();
    {
        db::TransactionGuard transaction(lines.connection());
        for (db::Table* table : {&lines, &analysis})
            table->connection().execute("DELETE FROM " + db::quoteIdentifier(table->tableName()) +
                                            " WHERE Linea > :kept",
                                        {db::Value{static_cast<double>(kept)}});
        transaction.commit();
    }
    lines.refresh();
    if (analysis.active())
        analysis.refresh();
    vouchers::voucherBook(bd).currentVoucher().lineCounter = kept;
}

} // namespace

vouchers::PostOutcome generatePayment(TBD& bd, const common::CurrentUser& user, const Payee& payee,
                                      PaymentSide side, const PaymentPlan& plan,
                                      std::int64_t folio) {
    // Right, plan and number are checked before the voucher is restarted or any line gets its key,
    // so a failure here needs no clean-up.
    user.requireRight(common::Right::Insert);
    checkPayment(bd, side, plan);
    const std::string tipo = voucherTypeOf(side);
    const db::Date fecha = paymentVoucherDate(bd);
    requireFreeNumber(bd, tipo, folio, fecha);

    vouchers::CurrentVoucher& current = vouchers::voucherBook(bd).currentVoucher();
    // Saved before startVoucher and put back after it, because the moved lines stay in the tables:
    // new lines must be numbered after them, and dropLinesAfter takes this count as its limit.
    const int movedLines = current.lineCounter;
    vouchers::voucherBook(bd).startVoucher(tipo, folio, fecha, "Pago " + payee.nombre);
    current.lineCounter = movedLines;
    keyMovedLines(bd, fecha, tipo, folio);

    const bool collect = side == PaymentSide::Collect;
    try {
        // Each row with an amount becomes one bank line. In a collection, 500 goes to debit and
        // -200 becomes a credit of 200; in a payment, 500 goes to credit and -200 becomes a debit
        // of 200.
        for (const PaymentRow& row : plan.rows) {
            if (row.monto == 0)
                continue;
            PaymentLine line;
            line.cuenta = row.banco;
            line.descripcion = payee.nombre;
            line.documento = numberText(row.numero);
            // A negative amount (overpaid documents only) gives money back: the other side.
            const bool onDebit = collect == (row.monto > 0);
            (onDebit ? line.debe : line.haber) = std::abs(row.monto);
            line.analysis = bankAnalysis(collect ? "DEPOSITOS" : "CHEQUES", row.numero,
                                         payee.nombre, row.vencimiento);
            appendPaymentLine(bd, line);
        }
        // Read into memory before the store call, so the marking below doesn't depend on the
        // working table.
        const std::set<MovedDocument> settled = movedDocuments(bd);
        // The callback marks sales documents for CLIENTES and purchase documents for PROVEEDORES;
        // other auxiliary types, such as PERSONAL, are passed over. An exception that leaves
        // storePaymentVoucher lands in the catch below, which removes the bank lines before
        // passing it on.
        return storePaymentVoucher(bd, user, [&](db::Connection& company) {
            for (const MovedDocument& document : settled) {
                if (document.tipoAuxiliar == "CLIENTES")
                    markSalesDocumentPaid(company, bd, document.auxiliar, document.tipoReferencia,
                                          document.referencia);
                else if (document.tipoAuxiliar == "PROVEEDORES")
                    markPurchaseDocumentPaid(company, bd, document.auxiliar,
                                             document.tipoReferencia, document.referencia);
            }
        });
    } catch (...) {
        // Refused: the working voucher holds the moved documents only, so that "GENERA" can
        // run again once the cause is mended.
        dropLinesAfter(bd, movedLines);
        throw;
    }
}

} // namespace tesela::payments
