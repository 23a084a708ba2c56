// "Pago" of one sales or purchase document. What is still open is paid: the document's own
// settling lines count, so a document paid elsewhere is not paid twice.
#include "payments/single_payment.h"

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "payments/payment_voucher.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/voucher_numbering.h"

namespace tesela::payments {

using store::TBD;

namespace {

// Sales documents, customers and credits go together, and so do purchase documents, suppliers and
// debits. Choices between the two books in this file follow this one test or the same comparison.
bool sales(const DocumentKey& key) {
    return key.book == DocumentBook::Sales;
}

db::Table& documentsOf(TBD& bd, const DocumentKey& key) {
    return sales(key) ? bd.Ventas() : bd.COMPRAS();
}

// The business name wins and the personal name stands in for it: a null or empty Empresa falls
// back to Nombre. The table name is quoted into the text because an identifier cannot be bound,
// while the rut is bound.
std::string registeredName(TBD& bd, const DocumentKey& key) {
    db::Table& register_ = sales(key) ? bd.Clientes() : bd.Proveedores();
    const db::Value name = register_.connection().scalar(
        "SELECT CASE WHEN COALESCE(Empresa, '') = '' THEN Nombre ELSE Empresa END FROM " +
            db::quoteIdentifier(register_.tableName()) + " WHERE Rut = :rut",
        {db::Value{key.rut}});
    return db::textOf(name);
}

// Sums one side of the analysis rows that name this document: credits for a customer, debits for a
// supplier. The four conditions match the fields payDocument fills in its own analysis row, so a
// payment stored there is counted at the next reading. Without any row COALESCE gives 0. Credits
// of 30000 and 20000 on a sale of 120000 give 50000, which leaves 70000 open.
double settledAmount(TBD& bd, const DocumentKey& key) {
    db::Table& analysis = bd.Analisis();
    const db::Value sum = analysis.connection().scalar(
        std::string("SELECT COALESCE(SUM(") + (sales(key) ? "Haber" : "Debe") + "), 0) FROM " +
            db::quoteIdentifier(analysis.tableName()) +
            " WHERE TipoAuxiliar = :tipo AND Auxiliar = :rut AND TipoReferencia = :documento"
            " AND Referencia = :numero",
        {db::Value{std::string(sales(key) ? "CLIENTES" : "PROVEEDORES")}, db::Value{key.rut},
         db::Value{key.tipoDocumento}, db::Value{key.documento}});
    return db::numberOf(sum);
}

// Takes the first two characters of the type, so "FACTURA" with number 123 starts with "FA"
// followed by the number. A shorter type is used whole, since substr stops at the end of the
// string.
std::string shortReference(const DocumentKey& key) {
    return key.tipoDocumento.substr(0, 2) + numberText(key.documento);
}

// These are the reference types stored in the bank analysis row, not the captions of meansCaption:
// a transfer is "TBANCARIA" here and "TRANSFERENCIA" there.
const char* referenceTypeOf(DocumentBook book, PaymentMeans means) {
    switch (means) {
    case PaymentMeans::Cash:
        return "EFECTIVO";
    case PaymentMeans::Transfer:
        return "TBANCARIA";
    // Leaves the switch because the answer depends on the book. A means added to the enum without
    // its own case would also end here.
    case PaymentMeans::DepositOrCheque:
        break;
    }
    return book == DocumentBook::Sales ? "DEPOSITOS" : "CHEQUES";
}

} // namespace

PayableDocument readPayableDocument(TBD& bd, const DocumentKey& key) {
    db::Table& documents = documentsOf(bd, key);
    db::Statement st = documents.connection().prepare(
        "SELECT Fecha, Total, sw1, Enviado FROM " + db::quoteIdentifier(documents.tableName()) +
        " WHERE Rut = :rut AND TipoDocumento = :tipo AND Documento = :numero");
    st.bindAll({db::Value{key.rut}, db::Value{key.tipoDocumento}, db::Value{key.documento}});
    // The first step fetches the row, so false means that no document has this key.
    if (!st.step())
        common::raiseUserError("Documento no existe");
    PayableDocument document;
    document.key = key;
    // A document stored without a date takes today's, which payDocument then uses as both
    // reference date and due date.
    document.fecha = db::dateOf(st.column(0)).value_or(bd.today());
    document.total = db::numberOf(st.column(1));
    // Each book keeps its paid mark in its own column, but the one SELECT names both, so both
    // tables must have sw1 and Enviado.
    document.flaggedPaid =
        sales(key) ? db::textOf(st.column(2)) == "S" : db::numberOf(st.column(3)) > 0;
    document.nombre = registeredName(bd, key);
    document.settled = settledAmount(bd, key);
    return document;
}

// The amounts decide only for a positive total: 119000 with 119000 or more settled is refused. A
// total of 0 with nothing settled also has a rest of 0, and without that condition it would be
// reported as paid; there only the flag counts.
void requireUnpaid(const PayableDocument& document) {
    if (document.flaggedPaid || (document.total > 0 && document.rest() <= 0))
        common::raiseUserError(kInvoicePaid);
}

std::string meansCaption(DocumentBook book, PaymentMeans means) {
    switch (means) {
    case PaymentMeans::Cash:
        return "EFECTIVO";
    case PaymentMeans::Transfer:
        return "TRANSFERENCIA";
    case PaymentMeans::DepositOrCheque:
        break;
    }
    return book == DocumentBook::Sales ? "DEPOSITO" : "CHEQUE";
}

std::string singlePaymentType(DocumentBook book) {
    return book == DocumentBook::Sales ? "I" : "E";
}

vouchers::PostOutcome payDocument(TBD& bd, const common::CurrentUser& user,
                                  const store::SpecialAccounts& accounts,
                                  const SinglePaymentRequest& request) {
    refuseTypist(user);
    user.requireRight(common::Right::Insert);
    // Read again even when the caller has just checked, because the document may have been settled
    // while the number was being asked. The amount paid comes from this reading.
    const PayableDocument document = readPayableDocument(bd, request.key);
    requireUnpaid(document);
    const DocumentBook book = request.key.book;
    const bool isSales = book == DocumentBook::Sales;
    const bool cash = request.means == PaymentMeans::Cash;
    const std::string& meansAccount = cash ? accounts.cash : accounts.bank;
    if (!store::findAccount(bd.Cuentas(), meansAccount))
        common::raiseUserError("Cuenta Banco o Caja :" + meansAccount + "  NO DEFINIDA ");
    const std::string tipo = singlePaymentType(book);
    requireFreeNumber(bd, tipo, request.folio, request.fecha);

    const std::string reference = shortReference(request.key);
    startPaymentVoucher(bd, tipo, request.folio, request.fecha,
                        "Pago " + reference + " " + document.nombre);
    // The open rest, not the total: 120000 with 50000 already settled is paid with 70000, on both
    // lines.
    const double amount = document.rest();

    // Money received from a sale is debited to cash or bank, and money paid for a purchase is
    // credited. The document's line below takes the same amount on the opposite side, so the
    // voucher balances.
    PaymentLine means;
    means.cuenta = meansAccount;
    means.descripcion = isSales ? "Deposito Ventas" : "pago compras";
    means.documento = numberText(request.numero);
    (isSales ? means.debe : means.haber) = amount;
    if (!cash)
        means.analysis =
            bankAnalysis(referenceTypeOf(book, request.means), request.numero, means.descripcion);
    appendPaymentLine(bd, means);

    PaymentLine own;
    own.cuenta = isSales ? accounts.customers : accounts.suppliers;
    own.descripcion = reference + " " + document.nombre;
    own.documento = reference;
    (isSales ? own.haber : own.debe) = amount;
    // Type, rut, document type and number must stay as settledAmount looks them up; otherwise this
    // payment would not reduce the document's rest.
    PaymentAnalysis analysis;
    analysis.tipoAuxiliar = isSales ? "CLIENTES" : "PROVEEDORES";
    analysis.auxiliar = request.key.rut;
    analysis.descripcion = document.nombre;
    analysis.tipoReferencia = request.key.tipoDocumento;
    analysis.referencia = request.key.documento;
    analysis.fechaReferencia = document.fecha;
    analysis.fechaVencimiento = document.fecha;
    own.analysis = analysis;
    appendPaymentLine(bd, own);

    // The callback holds its own copy of the key and so does not depend on the request, while bd
    // is held by reference and must outlive the call.
    const DocumentKey key = request.key;
    return storePaymentVoucher(bd, user, [&bd, key](db::Connection& company) {
        if (key.book == DocumentBook::Sales)
            markSalesDocumentPaid(company, bd, key.rut, key.tipoDocumento, key.documento);
        else
            markPurchaseDocumentPaid(company, bd, key.rut, key.tipoDocumento, key.documento);
    });
}

} // namespace tesela::payments
