// "Documentos de Ventas". Documents whose customer is missing from the auxiliaries register
// still show, with an empty name: a document left out would never be collected.
#include "payments/customer_deposit.h"

#include "common/access/current_user.h"
#include "common/core/number_format.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "payments/payment_voucher.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <cmath>

namespace tesela::payments {

using store::TBD;

// Each document is the sum of its analysis rows: debits of 100000 and credits of 40000 give total
// 100000, totalPagado 40000 and 60000 open. The HAVING clause drops settled documents but keeps
// those paid in excess, whose balance is negative.
std::vector<CustomerDocument> customerDocuments(TBD& bd, const std::string& cuenta) {
    const std::string analysis = db::quoteIdentifier(bd.Analisis().tableName());
    const std::string auxiliaries = db::quoteIdentifier(bd.Auxiliares().tableName());
    // Grouped along the index `analisis` (account first), then named: a name never splits or
    // drops a document.
    db::Statement st = bd.Analisis().connection().prepare(
        "SELECT g.Cuenta, g.Auxiliar, g.TipoReferencia, g.Referencia, g.fecha, g.vence,"
        " COALESCE(x.Nombre, ''), g.total, g.pagado FROM (SELECT Cuenta, TipoAuxiliar, Auxiliar,"
        " TipoReferencia, Referencia, MIN(FechaReferencia) AS fecha,"
        " MIN(FechaVencimiento) AS vence, SUM(Debe) AS total, SUM(Haber) AS pagado FROM " +
        analysis +
        " WHERE Cuenta = :cuenta GROUP BY Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia,"
        " Referencia HAVING SUM(Debe) - SUM(Haber) <> 0) g LEFT JOIN " +
        auxiliaries +
        " x ON x.Tipo = g.TipoAuxiliar AND x.Rut = g.Auxiliar"
        " ORDER BY g.TipoAuxiliar, g.Auxiliar, g.TipoReferencia, g.Referencia");
    // The account is bound as a value, while the table names have to be quoted into the text
    // because SQL cannot bind identifiers.
    st.bindAll({db::Value{cuenta}});
    std::vector<CustomerDocument> documents;
    while (st.step()) {
        // Columns are read by position, so a change to the SELECT list must be repeated here.
        CustomerDocument document;
        document.cuenta = db::textOf(st.column(0));
        document.rut = db::textOf(st.column(1));
        document.tipoDocumento = db::textOf(st.column(2));
        document.documento = db::numberOf(st.column(3));
        document.fecha = db::dateOf(st.column(4));
        document.fechaVencimiento = db::dateOf(st.column(5));
        document.nombre = db::textOf(st.column(6));
        document.total = db::numberOf(st.column(7));
        document.totalPagado = db::numberOf(st.column(8));
        // Starts as the full balance, so a document the user does not edit is deposited whole.
        document.descuento2 = document.open();
        documents.push_back(std::move(document));
    }
    return documents;
}

// Zero is accepted: the document may stay in the selection, but depositDocuments writes no line
// for it.
void setDepositAmount(CustomerDocument& document, double amount) {
    if (amount < 0)
        common::raiseUserError(kNegativeValue);
    document.descuento2 = amount;
}

// Copies each tick into `considerar`, which is what depositDocuments reads, so a tick changed
// afterwards has no effect until the next sum. When nothing is ticked, the earlier selection has
// already been cleared by the time the error is raised.
double sumSelection(std::vector<CustomerDocument>& documents) {
    if (documents.empty())
        common::raiseUserError(kNoRecords);
    double total = 0;
    bool any = false;
    for (CustomerDocument& document : documents) {
        document.considerar = document.ticked;
        if (document.ticked) {
            any = true;
            total += document.descuento2;
        }
    }
    if (!any)
        common::raiseUserError(kSelectOne);
    return total;
}

std::string depositTotalCaption(double total) {
    return "$    " + common::formatAmount(total);
}

void checkDeposit(TBD& bd, const DepositRequest& request) {
    if (request.monto == 0)
        common::raiseUserError(kAmountMissing);
    // Only the presence of a sum is tested, not its value, since an amount that differs from it is
    // booked as a difference.
    if (!request.summed)
        common::raiseUserError(kNotSummed);
    if (request.banco.empty())
        common::raiseUserError("Ingrese banco ");
    if (request.numero == 0)
        common::raiseUserError(kDepositNumberMissing);
    // The missing date is tested first because the second test dereferences it.
    if (!request.fecha || !inProcessYear(bd, *request.fecha))
        common::raiseUserError(kNotProcessYear);
}

// Builds one balanced voucher in the order bank, documents, difference. Depositing 100000 against
// 60000 and 35000 debits the bank 100000 and credits 95000 to the documents and 5000 to the
// difference account. Depositing 90000 debits the bank 90000 and the difference account 5000,
// against the same 95000.
vouchers::PostOutcome depositDocuments(TBD& bd, const common::CurrentUser& user,
                                       const std::vector<CustomerDocument>& documents,
                                       const DepositRequest& request) {
    user.requireRight(common::Right::Insert);
    // Checked again here, so the posting does not depend on the caller having done it.
    checkDeposit(bd, request);
    double selected = 0;
    for (const CustomerDocument& document : documents)
        if (document.considerar)
            selected += common::roundHalfEven(document.descuento2);
    const double monto = common::roundHalfEven(request.monto);
    const double difference = monto - selected;
    // The difference account is verified before the voucher is started, so a missing account stops
    // the deposit with no lines written.
    if (difference != 0) {
        const auto account = store::findAccount(bd.Cuentas(), kDifferenceAccount);
        if (!account || !account->imputable)
            common::raiseUserError(std::string("Cuenta Diferencia depósito : ") +
                                   kDifferenceAccount + "  NO DEFINIDA ");
    }
    const db::Date fecha = *request.fecha;
    // Comes before startPaymentVoucher, so a number already in use is refused before a voucher is
    // begun under it.
    requireFreeNumber(bd, "I", request.folio, fecha);
    startPaymentVoucher(bd, "I", request.folio, fecha,
                        "Depósito  " + numberText(request.numero) + "  " + request.bancoNombre);

    PaymentLine bank;
    bank.cuenta = request.banco;
    bank.descripcion = "Deposito Ventas";
    bank.documento = numberText(request.numero);
    bank.debe = monto;
    bank.analysis = bankAnalysis("DEPOSITOS", request.numero, bank.descripcion);
    appendPaymentLine(bd, bank);

    // Points into the caller's list, which is not changed here, so the pointers hold until the
    // voucher is stored.
    std::vector<const CustomerDocument*> settled;
    for (const CustomerDocument& document : documents) {
        if (!document.considerar || document.descuento2 == 0)
            continue;
        PaymentLine line;
        line.cuenta = document.cuenta;
        // The line shows two characters of the type, the number and the customer: type "FACTURA"
        // gives a text starting with "FA".
        line.descripcion = document.tipoDocumento.substr(0, 2) + numberText(document.documento) +
                           " " + document.nombre;
        line.documento = document.tipoDocumento.substr(0, 2) + numberText(document.documento);
        line.haber = common::roundHalfEven(document.descuento2);
        PaymentAnalysis analysis;
        analysis.tipoAuxiliar = "CLIENTES";
        analysis.auxiliar = document.rut;
        analysis.descripcion = document.nombre;
        // The full type and number go here, not the shortened text: customerDocuments groups by
        // them, so the credit must carry the same values to lower this document's balance.
        analysis.tipoReferencia = document.tipoDocumento;
        analysis.referencia = document.documento;
        analysis.fechaReferencia = document.fecha;
        analysis.fechaVencimiento = document.fechaVencimiento;
        line.analysis = analysis;
        appendPaymentLine(bd, line);
        // Both sides are rounded, so a fraction in the balance does not keep a document open. With
        // 60000 open, paying 60000 settles it; paying 50000 or 70000 does not.
        if (line.haber == common::roundHalfEven(document.open()))
            settled.push_back(&document);
    }
    // Positive means more was deposited than selected, which needs a credit; negative needs a
    // debit. The absolute value keeps the amount positive on either side.
    if (difference != 0) {
        PaymentLine line;
        line.cuenta = kDifferenceAccount;
        line.descripcion = "Diferencia depósito ";
        (difference > 0 ? line.haber : line.debe) = std::abs(difference);
        appendPaymentLine(bd, line);
    }
    // The marking is handed over to run with the storing instead of following it as a separate
    // step. Only settled documents are marked, so one paid in part keeps its state.
    return storePaymentVoucher(bd, user, [&](db::Connection& company) {
        for (const CustomerDocument* document : settled)
            markSalesDocumentPaid(company, bd, document->rut, document->tipoDocumento,
                                  document->documento);
    });
}

} // namespace tesela::payments
