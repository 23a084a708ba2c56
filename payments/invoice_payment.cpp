// "Pago de Facturas".
#include "payments/invoice_payment.h"

#include "common/access/current_user.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "payments/payment_voucher.h"
#include "payments/single_payment.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"

namespace tesela::payments {

using store::TBD;

namespace {

// Looks the invoice up twice under one condition: first its customer's RUT, then its number,
// because a neighbour search finds a number other than `numero`. The condition is pasted into the
// SQL as it stands, so it must be text written in this code; it may use :tipo and :numero, the two
// values bound here.
std::optional<SalesInvoice> invoiceWhere(TBD& bd, const std::string& condition, double numero) {
    db::Table& sales = bd.Ventas();
    const db::Value found =
        sales.connection().scalar("SELECT Rut FROM " + db::quoteIdentifier(sales.tableName()) +
                                      " WHERE TipoDocumento = :tipo AND " + condition,
                                  {db::Value{std::string(kInvoiceType)}, db::Value{numero}});
    const db::Value number = sales.connection().scalar(
        "SELECT Documento FROM " + db::quoteIdentifier(sales.tableName()) +
            " WHERE TipoDocumento = :tipo AND " + condition,
        {db::Value{std::string(kInvoiceType)}, db::Value{numero}});
    // A null RUT counts as no invoice, so neither value is converted until this test has passed.
    if (db::isNull(found))
        return std::nullopt;
    const PayableDocument document = readPayableDocument(
        bd, {DocumentBook::Sales, db::textOf(found), kInvoiceType, db::numberOf(number)});
    return SalesInvoice{document.key.rut,    document.key.documento, document.nombre,
                        document.fecha,      document.total,         document.settled,
                        document.flaggedPaid};
}

} // namespace

std::optional<SalesInvoice> findSalesInvoice(TBD& bd, double numero) {
    return invoiceWhere(bd, "Documento = :numero", numero);
}

// `numero` itself need not exist. With invoices 10, 12 and 15, next from 12 gives 15 and from 11
// gives 12. Past either end MIN or MAX yields NULL, which equals no number, so the result is
// nullopt.
std::optional<SalesInvoice> neighbourSalesInvoice(TBD& bd, double numero, bool next) {
    return next ? invoiceWhere(bd,
                               "Documento = (SELECT MIN(Documento) FROM " +
                                   db::quoteIdentifier(bd.Ventas().tableName()) +
                                   " WHERE TipoDocumento = :tipo AND Documento > :numero)",
                               numero)
                : invoiceWhere(bd,
                               "Documento = (SELECT MAX(Documento) FROM " +
                                   db::quoteIdentifier(bd.Ventas().tableName()) +
                                   " WHERE TipoDocumento = :tipo AND Documento < :numero)",
                               numero);
}

std::vector<std::string> invoicePaymentTypes(const std::vector<std::string>& companyTypes) {
    if (!companyTypes.empty())
        return companyTypes;
    return {"EFECTIVO", "CHEQUE", "DEPOSITO", "TRANSFERENCIA"};
}

// Every check on the request comes before startPaymentVoucher, which empties the working tables,
// so a refusal there leaves them alone. An invoice of 100 000 with 40 000 settled, paid in rows of
// 35 000 and 25 000, gives two debits, one credit of 60 000, a balance of 0 and the mark "S".
InvoicePaymentOutcome payInvoice(TBD& bd, const common::CurrentUser& user,
                                 const store::SpecialAccounts& accounts,
                                 const InvoicePaymentRequest& request) {
    user.requireRight(common::Right::Insert);
    const auto invoice = findSalesInvoice(bd, request.factura);
    if (!invoice)
        common::raiseUserError("Factura no existe");
    // An invoice with total 0 has a balance of 0 without any payment, so the balance counts only
    // for totals above 0; the flag refuses in either case.
    if (invoice->flaggedPaid || (invoice->total > 0 && invoice->saldo() <= 0))
        common::raiseUserError(kInvoicePaid);
    if (!inProcessYear(bd, request.fecha))
        common::raiseUserError(kNotProcessYear);
    double paid = 0;
    for (const InvoicePaymentRow& row : request.rows) {
        if (row.monto < 0)
            common::raiseUserError("Valor negativo ");
        // An unused row is skipped before its account is looked up, so it may stay blank.
        if (row.monto == 0)
            continue;
        if (!store::findAccount(bd.Cuentas(), row.cuenta))
            common::raiseUserError("Cuenta " + row.cuenta + "  NO DEFINIDA ");
        // Rounded row by row, exactly as the debits below, so the single credit equals their sum:
        // 10.4 and 10.4 give 10 + 10 = 20, where rounding the sum would give 21.
        paid += common::roundHalfEven(row.monto);
    }
    // Also reached when the amounts entered round to nothing, such as a single row of 0.4.
    if (paid == 0)
        common::raiseUserError("Ingrese monto pagado ");
    requireFreeNumber(bd, "I", request.folio, request.fecha);

    // The first two letters of the type and the number: invoice 1234 becomes "FA1234".
    const std::string reference =
        std::string(kInvoiceType).substr(0, 2) + numberText(invoice->numero);
    startPaymentVoucher(bd, "I", request.folio, request.fecha,
                        "Pago " + reference + " " + invoice->nombre);
    for (const InvoicePaymentRow& row : request.rows) {
        if (row.monto == 0)
            continue;
        PaymentLine line;
        line.cuenta = row.cuenta;
        line.descripcion = row.tipo + " " + reference;
        line.documento = numberText(row.numero);
        line.debe = common::roundHalfEven(row.monto);
        // Dereferenced without a test because the first loop has refused unknown accounts for
        // these same rows.
        const auto account = store::findAccount(bd.Cuentas(), row.cuenta);
        if (account->auxiliaryType == kBankAuxiliary)
            line.analysis = bankAnalysis("DEPOSITOS", row.numero, invoice->nombre);
        appendPaymentLine(bd, line);
    }
    PaymentLine customer;
    customer.cuenta = accounts.customers;
    customer.descripcion = reference + " " + invoice->nombre;
    customer.documento = reference;
    customer.haber = paid;
    PaymentAnalysis analysis;
    analysis.tipoAuxiliar = "CLIENTES";
    analysis.auxiliar = invoice->rut;
    analysis.descripcion = invoice->nombre;
    analysis.tipoReferencia = kInvoiceType;
    analysis.referencia = invoice->numero;
    analysis.fechaReferencia = invoice->fecha;
    // Given explicitly, since an empty due date would become the voucher's date in
    // appendPaymentLine.
    analysis.fechaVencimiento = invoice->fecha;
    customer.analysis = analysis;
    appendPaymentLine(bd, customer);

    InvoicePaymentOutcome outcome;
    // The invoice was read before this voucher existed, so the new payment is subtracted here.
    // Paying 120 000 on a balance of 100 000 gives -20 000, which still counts as paid in full.
    outcome.saldo = invoice->saldo() - paid;
    const bool full = outcome.saldo <= 0;
    const SalesInvoice key = *invoice;
    // The update runs on the connection storePaymentVoucher hands over, inside the voucher's
    // transaction. A part payment writes an empty mark.
    outcome.posted = storePaymentVoucher(bd, user, [&](db::Connection& company) {
        company.execute("UPDATE " + db::quoteIdentifier(bd.Ventas().tableName()) +
                            " SET sw1 = :paid WHERE Rut = :rut AND TipoDocumento = :tipo"
                            " AND Documento = :numero",
                        {db::Value{std::string(full ? "S" : "")}, db::Value{key.rut},
                         db::Value{std::string(kInvoiceType)}, db::Value{key.numero}});
    });
    return outcome;
}

} // namespace tesela::payments
