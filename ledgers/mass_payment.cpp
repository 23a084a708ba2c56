/*
 * Settles the open documents of one supplier or customer account with a single generated voucher.
 * The proposal and the payment run the same checks and each reads the documents afresh, so the
 * payment relies on nothing found while proposing. The payment fills the shared working tables
 * TRContables and TRAnalisis, one line and its analysis per document and then a cash or bank line
 * for the difference, and hands them to posting. The voucher has to be started before lines are
 * appended, and a scope guard recreates the working tables on the way out, whether posting
 * succeeds or throws.
 */
#include "ledgers/mass_payment.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_line_checks.h"
#include "vouchers/voucher_numbering.h"

#include <cmath>

namespace tesela::ledgers {

using store::TBD;

namespace {

// Matched exactly, case included, against the auxiliary type of the account.
constexpr std::string_view kSuppliers = "PROVEEDORES";
constexpr std::string_view kCustomers = "CLIENTES";

// A row in either state has changes not yet posted to the table.
bool editing(const db::Table& table) {
    return table.state() == db::DataSetState::Edit || table.state() == db::DataSetState::Insert;
}

// A Digitador is refused by user type before the right is looked at, so holding the insert right
// makes no difference; the message is the one for the missing right.
void requireInsertRight(const common::CurrentUser& user) {
    if (user.userType() == common::UserType::Digitador)
        common::raiseUserError(common::missingRightMessage(common::Right::Insert));
    user.requireRight(common::Right::Insert);
}

// An account that is not found gets an empty type and so fails with the same message as one of
// another type. Callers can rely on the result being one of the two types.
std::string auxiliaryTypeOf(TBD& bd, const std::string& account) {
    const auto facts = store::findAccount(bd.Cuentas(), account);
    const std::string type = facts ? facts->auxiliaryType : std::string{};
    if (type != kSuppliers && type != kCustomers)
        common::raiseUserError(kPaymentAccountsOnly);
    return type;
}

// Throws instead of returning an empty list, so a caller that gets past it has at least one
// document.
std::vector<DocumentBalanceRow> openDocuments(TBD& bd, const std::string& account,
                                              const AnalysisRange& range) {
    std::vector<DocumentBalanceRow> open =
        shownDocuments(readDocumentBalances(bd.session(), account, range), false);
    if (open.empty())
        common::raiseUserError(kNothingToPay);
    return open;
}

void checkBeforePaying(TBD& bd, const common::CurrentUser& user) {
    requireInsertRight(user);
    if (voucherEntryHoldsVoucher(bd))
        common::raiseUserError(kVoucherEntryBusy);
}

// Year and month must both match. With a process period of March, 15 March of that year is kept,
// while 2 April, or 15 March of the next year, gives 31 March.
db::Date paymentDate(TBD& bd) {
    const common::ProcessPeriod& period = bd.state().process;
    const db::Date today = bd.today();
    if (today.year == period.year() && today.month == period.month())
        return today;
    return period.lastDay();
}

// Serves both to recognise a bank account and as the auxiliary type and auxiliary written on its
// movement.
constexpr const char* kBank = "BANCO";

bool bankAccount(TBD& bd, const std::string& code) {
    const auto facts = store::findAccount(bd.Cuentas(), code);
    return facts && facts->auxiliaryType == kBank;
}

// The empty code is tested first so that it gets its own message; the general entry checks come
// before the payment's own rule on analysis.
void checkCashAccount(TBD& bd, const std::string& code) {
    if (code.empty())
        common::raiseUserError(kNoCashAccount);
    vouchers::checkEntryAccount(bd, code);
    const auto facts = store::findAccount(bd.Cuentas(), code);
    // A bank line gets its bank movement; any other account with analysis would need a
    // document the payment does not have.
    if (facts && vouchers::analysisRequired(*facts) && facts->auxiliaryType != kBank)
        common::raiseUserError("La Cuenta Caja " + code +
                               " lleva análisis: elija una cuenta de caja o de banco");
}

std::string numberText(double number) {
    return common::formatNumber(number, "0");
}

// Adds one ledger line and the analysis row that ties it to the document. The line must be posted
// first, because the analysis row copies its key fields and amounts.
void appendDocumentLine(TBD& bd, const std::string& auxiliaryType,
                        const DocumentBalanceRow& document) {
    const double saldo = document.saldo();
    const std::string description =
        "PMASIVO " + document.nombre + " F/" + numberText(document.referencia);
    db::Table& lines = bd.TRContables();
    lines.append();
    lines.field("Cuenta").setAsString(document.cuenta);
    lines.field("Descripcion").setAsString(description);
    // Takes at most three characters of the type, so "FACTURAS" with 125 gives "FAC 125"; a
    // shorter type is used whole.
    lines.field("Documento")
        .setAsString(document.tipoReferencia.substr(0, 3) + " " + numberText(document.referencia));
    // The amount goes opposite to the balance: -1500 is written as Debe 1500, Haber 0, and 200 as
    // Debe 0, Haber 200. Neither column ever gets a negative figure.
    lines.field("Debe").setAsFloat(saldo < 0 ? -saldo : 0);
    lines.field("Haber").setAsFloat(saldo > 0 ? saldo : 0);
    lines.post();

    db::Table& analysis = bd.TRAnalisis();
    analysis.append();
    // Reads the current row of the lines table, so this has to run before another line is
    // appended. Fecha, Folio, Tipo and Linea are not set here and must already be on that row.
    for (const char* key :
         {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Descripcion", "Debe", "Haber"})
        analysis.field(key).setValue(lines.field(key).value());
    analysis.field("TipoAuxiliar").setAsString(auxiliaryType);
    analysis.field("Auxiliar").setAsString(document.auxiliar);
    analysis.field("TipoReferencia").setAsString(document.tipoReferencia);
    analysis.field("Referencia").setAsFloat(document.referencia);
    analysis.field("FechaReferencia").setAsDate(document.fecha);
    analysis.field("FechaVencimiento").setAsDate(document.fecha);
    analysis.post();
}

// The cash/bank side: what the documents' lines leave unbalanced, on the side that balances
// it (a credit for suppliers, a debit for customers, the other side when the notes outweigh
// the invoices).
void appendClosingLine(TBD& bd, const std::string& cashAccount, const std::string& gloss,
                       double debits, double credits) {
    // Equal totals mean the document lines balance by themselves, and no cash or bank line is
    // written.
    if (debits == credits)
        return;
    db::Table& lines = bd.TRContables();
    lines.append();
    lines.field("Cuenta").setAsString(cashAccount);
    lines.field("Descripcion").setAsString(gloss);
    // With debits of 1500 and credits of 200 the line gets Haber 1300, and a bank account then
    // gets a "CHEQUES" movement. Reversed totals give Debe 1300 and "DEPOSITOS".
    lines.field("Debe").setAsFloat(credits > debits ? credits - debits : 0);
    lines.field("Haber").setAsFloat(debits > credits ? debits - credits : 0);
    lines.post();
    if (!bankAccount(bd, cashAccount))
        return;
    // The bank's movement: a cheque when it pays, a deposit when it collects, numbered with
    // the voucher, as every generated payment writes it.
    db::Table& analysis = bd.TRAnalisis();
    analysis.append();
    for (const char* key :
         {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Descripcion", "Debe", "Haber"})
        analysis.field(key).setValue(lines.field(key).value());
    analysis.field("TipoAuxiliar").setAsString(kBank);
    analysis.field("Auxiliar").setAsString(kBank);
    analysis.field("TipoReferencia").setAsString(debits > credits ? "CHEQUES" : "DEPOSITOS");
    analysis.field("Referencia").setAsFloat(lines.field("Folio").asFloat());
    analysis.field("FechaReferencia").setValue(lines.field("Fecha").value());
    analysis.field("FechaVencimiento").setValue(lines.field("Fecha").value());
    analysis.post();
}

// Empties the working tables when the scope ends: a refused payment leaves nothing behind.
class WorkingTablesEmptied {
public:
    explicit WorkingTablesEmptied(TBD& bd) : bd_(bd) {}
    ~WorkingTablesEmptied() {
        // An exception leaving a destructor would end the program, so a failed cleanup is
        // swallowed.
        try {
            bd_.recreateWorkingTables();
        } catch (const std::exception&) {
            // The failure that brought us here is the one to report.
        }
    }
    // A copy would empty the tables a second time, when its own scope ended.
    WorkingTablesEmptied(const WorkingTablesEmptied&) = delete;
    WorkingTablesEmptied& operator=(const WorkingTablesEmptied&) = delete;

private:
    TBD& bd_;
};

} // namespace

bool voucherEntryHoldsVoucher(TBD& bd) {
    if (vouchers::voucherBook(bd).shownVoucherWindow() == nullptr)
        return false;
    db::Table& lines = bd.TRContables();
    // A row still being typed counts even before any line is posted. The table is tested for being
    // active first, so a closed one is not asked for its rows.
    return lines.active() && (editing(lines) || !lines.isEmpty());
}

std::string massPaymentGloss(const std::string& auxiliaryType, const db::Date& fecha) {
    const char* book = auxiliaryType == kCustomers ? "Ventas" : "Compras";
    return "Pago de documentos de " + std::string(book) + " Masiva " + common::dateToText(fecha);
}

MassPaymentProposal proposeMassPayment(TBD& bd, const common::CurrentUser& user,
                                       const std::string& account, const AnalysisRange& range) {
    checkBeforePaying(bd, user);
    MassPaymentProposal proposal;
    proposal.auxiliaryType = auxiliaryTypeOf(bd, account);
    // Called only for its exception when nothing is open; the rows are dropped and payDocuments
    // reads them again.
    openDocuments(bd, account, range);
    proposal.fecha = paymentDate(bd);
    proposal.folio = vouchers::nextVoucherNumber(bd, kMassPaymentType);
    return proposal;
}

MassPaymentResult payDocuments(TBD& bd, const common::CurrentUser& user,
                               const MassPaymentRequest& request) {
    // Repeated because the data may have changed, and the user may have typed another number,
    // since the proposal.
    checkBeforePaying(bd, user);
    const std::string auxiliaryType = auxiliaryTypeOf(bd, request.account);
    const std::vector<DocumentBalanceRow> documents =
        openDocuments(bd, request.account, request.range);
    checkCashAccount(bd, request.cashAccount);
    const db::Date fecha = paymentDate(bd);
    if (request.folio <= 0 || request.folio > vouchers::kLargestFolio)
        common::raiseUserError(" Datos Comprobante Incompleto ");
    if (vouchers::voucherNumberTaken(bd, kMassPaymentType, request.folio, fecha))
        common::raiseUserError(kVoucherExists);

    const std::string gloss = massPaymentGloss(auxiliaryType, fecha);
    // Built only after the checks above, among them that voucher entry holds no lines, so a
    // refusal there does not wipe the working tables.
    WorkingTablesEmptied emptied(bd);
    vouchers::VoucherBook& book = vouchers::voucherBook(bd);
    book.setCentralizationMode(false);
    // Leftover rows would be posted with the payment, so the tables are emptied before the voucher
    // is started.
    bd.recreateWorkingTables();
    book.startVoucher(kMassPaymentType, request.folio, fecha, gloss);
    double debits = 0;
    double credits = 0;
    {
        // The inner block ends both bulk modes before posting begins, and also when an append
        // throws.
        store::BulkMode linesBulk(bd.TRContables());
        store::BulkMode analysisBulk(bd.TRAnalisis());
        for (const DocumentBalanceRow& document : documents) {
            // Each balance is added to the side its line was written on: -1000, -500 and 200 leave
            // debits at 1500 and credits at 200.
            appendDocumentLine(bd, auxiliaryType, document);
            (document.saldo() < 0 ? debits : credits) += std::abs(document.saldo());
        }
        appendClosingLine(bd, request.cashAccount, gloss, debits, credits);
    }

    vouchers::PostRequest post;
    post.mode = vouchers::PostMode::NewVoucherKeepNumber;
    post.user = &user;
    post.right = common::Right::Insert;
    MassPaymentResult result;
    result.posted = vouchers::postVoucher(bd, post);
    result.fecha = fecha;
    result.tipo = kMassPaymentType;
    // Taken from the posting outcome, not from the request, so the caller sees the number actually
    // posted.
    result.folio = result.posted.folio;
    return result;
}

} // namespace tesela::ledgers
