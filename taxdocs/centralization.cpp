// The centralization run. The voucher is built in memory, written to the working tables in one
// batch and posted by voucher posting in centralization mode; the marks of its documents and the
// audit entry go into the posting's own transaction (vouchers, documents and the audit log share
// the company folder's file), so the books never show a voucher without its marks or marks
// without their voucher.
#include "taxdocs/centralization.h"

#include "common/access/current_user.h"
#include "common/access/user_types.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "store/datamodule/window_hooks.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/document_store.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace tesela::taxdocs {

namespace {

// The rows in both working tables, the voucher header, the proposed number and the audit text all
// take their type from here, so they cannot disagree about which voucher they mean.
constexpr const char* kVoucherType = "T";

// The progress panel, closed when the run ends, however it ends.
class Progress {
public:
    // A null panel is allowed and turns the constructor, step() and the destructor into no-ops, so
    // the run itself never has to ask whether progress is shown.
    Progress(store::ProgressPanel* panel, const std::string& caption, int steps) : panel_(panel) {
        if (panel_ != nullptr)
            panel_->begin(caption, steps);
    }
    ~Progress() {
        if (panel_ != nullptr)
            panel_->end();
    }
    // A copy would call end() a second time on the same panel.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void step() const {
        if (panel_ != nullptr)
            panel_->step();
    }

private:
    store::ProgressPanel* panel_;
};

std::string missingParameterAccount(const std::string& code) {
    return "No existe cuenta " + code + " definida en Parámetros ";
}

// An account of the parameters: it must exist in the chart and take lines.
void requireParameterAccount(store::TBD& bd, const std::string& code) {
    // An empty parameter, a code missing from the chart and an account that takes no lines all end
    // in the same message.
    const auto account = store::findAccount(bd.Cuentas(), code);
    if (code.empty() || !account || !account->imputable)
        common::raiseUserError(missingParameterAccount(code));
}

bool usable(const std::optional<store::AccountFacts>& account) {
    return account && account->imputable;
}

// What "&Verifica" would refuse, checked before anything is written: the document's account and
// every item's, and no negative total or tax.
void checkDocuments(store::TBD& bd, const CentralizationRequest& request,
                    const std::vector<CentralizationDocument>& documents) {
    // Verdict per account code for this one check, so an account shared by many documents or items
    // is looked up in the chart once.
    std::map<std::string, bool> known;
    auto usableCode = [&](const std::string& code) {
        // The false put in here is only a placeholder: a first sight of the code overwrites it at
        // once, and a lookup that throws ends the whole check before it could be read.
        auto [at, created] = known.try_emplace(code, false);
        if (created)
            at->second = usable(store::findAccount(bd.Cuentas(), code));
        return at->second;
    };
    // With the bank as counterpart the document's own account is not tested, but the accounts of
    // its items still are.
    const bool counterpartOnBank = request.toBank;
    for (const CentralizationDocument& d : documents) {
        // Zero is accepted in both amounts; the first document with a negative one stops the run
        // by name.
        if (d.total < 0 || d.valorIva < 0)
            common::raiseUserError(documentName(d) +
                                   " tiene Total o I.V.A. negativo: corríjalo antes de "
                                   "centralizar");
        // A daily sales row may leave its account blank. It is let through because
        // checkParameterAccounts has by then demanded the receipt customers account on account of
        // that very row.
        const bool dailyWithParameter =
            request.book == CentralizedBook::DailySales && d.cuenta.empty();
        if (!counterpartOnBank && !dailyWithParameter && !usableCode(d.cuenta))
            common::raiseUserError(documentName(d) + " Cuenta Por Cobrar No existe");
        // An item with total 0 is passed over, so it may carry a blank or unknown account; an item
        // of 1 or of -1 may not.
        for (const CentralizationItem& item : d.items)
            if (item.total != 0 && !usableCode(item.cuenta))
                common::raiseUserError(documentName(d) + " Cuenta en Detalle No existe");
    }
}

// Demands parameter accounts according to the book, the bank choice and what the documents
// contain, so a company is not stopped by a parameter this run does not call for. Sales without
// receipt, for example, needs its account only when some row has sinBoletas above 0.
void checkParameterAccounts(store::TBD& bd, const CentralizationRequest& request,
                            const std::vector<CentralizationDocument>& documents) {
    const CentralizationAccounts& a = request.accounts;
    switch (request.book) {
    case CentralizedBook::Sales:
    case CentralizedBook::Purchases:
        // A blank bank account gets its own message; the general check that follows handles a code
        // that is filled in but not usable.
        if (request.toBank && a.bank.empty())
            common::raiseUserError("Sin Cuenta BANCO para centralziar ");
        if (request.toBank)
            requireParameterAccount(bd, a.bank);
        requireParameterAccount(bd, a.tax);
        break;
    case CentralizedBook::FeeReceipts:
        requireParameterAccount(bd, a.retention);
        break;
    case CentralizedBook::DailySales: {
        // Both flags are gathered over all the documents first: a single row among thirty is
        // enough to require the account, and each account is then checked once rather than once
        // per row.
        bool rowWithoutAccount = false;
        bool withoutReceipts = false;
        for (const CentralizationDocument& d : documents) {
            rowWithoutAccount = rowWithoutAccount || d.cuenta.empty();
            withoutReceipts = withoutReceipts || d.sinBoletas > 0;
        }
        if (rowWithoutAccount)
            requireParameterAccount(bd, a.receiptCustomers);
        if (withoutReceipts)
            requireParameterAccount(bd, a.salesWithoutReceipt);
        requireParameterAccount(bd, a.tax);
        break;
    }
    }
}

// The working tables hold the voucher another window is editing: a run must not wipe it.
void refuseVoucherInEdit(store::TBD& bd) {
    db::Table& lines = bd.TRContables();
    if (!lines.active())
        return;
    // The state is tested before the rows are counted, because a row still being inserted or
    // edited has not reached the table and the query below would not find it.
    if (lines.state() != db::DataSetState::Browse && lines.state() != db::DataSetState::Inactive)
        common::raiseUserError(kVoucherInEdit);
    const std::string table = db::quoteIdentifier(lines.tableName());
    db::Connection& working = bd.session().database(lines.databaseName()).connection();
    // The query yields 1 if there is at least one row and null if there is none, so any stored
    // line counts as a voucher in edit.
    if (!db::isNull(working.scalar("SELECT 1 FROM " + table + " LIMIT 1")))
        common::raiseUserError(kVoucherInEdit);
}

// A missing date is stored as null, not as empty text; a present one is stored as ISO text.
db::Value dateValue(const std::optional<db::Date>& date) {
    return date ? db::Value{date->toIso()} : db::Value{};
}

db::Value textValue(const std::string& text) {
    return db::Value{text};
}

store::RowSet lineRows(const CentralizationVoucher& v) {
    store::RowSet rows;
    // The rows carry bare values without names, so their position is the only link to these eleven
    // fields. A field added or moved here must be added or moved in the row below as well.
    rows.fields = {"Fecha",       "Folio", "Tipo",      "Linea", "Cuenta", "Descripcion",
                   "CentroCosto", "Glosa", "Documento", "Debe",  "Haber"};
    rows.rows.reserve(v.lines.size());
    const db::Value fecha{v.fecha.toIso()};
    // Whole numbers are handed over as double, which holds them exactly up to 2^53.
    const db::Value folio{static_cast<double>(v.folio)};
    for (const CentralizationLine& l : v.lines)
        rows.rows.push_back({fecha, folio, textValue(kVoucherType),
                             db::Value{static_cast<double>(l.linea)}, textValue(l.cuenta),
                             textValue(l.descripcion), textValue(l.centroCosto), textValue(l.glosa),
                             textValue(l.documento), db::Value{l.debe}, db::Value{l.haber}});
    return rows;
}

// Builds the analysis rows under the same date, folio and type as lineRows, which together with
// Linea tie each one to its voucher. The sixteen values must stay in the order of the field names,
// and either date may be null.
store::RowSet analysisRows(const CentralizationVoucher& v) {
    store::RowSet rows;
    rows.fields = {"Fecha",        "Folio",           "Tipo",
                   "Linea",        "Cuenta",          "Descripcion",
                   "TipoAuxiliar", "Auxiliar",        "TipoReferencia",
                   "Referencia",   "FechaReferencia", "FechaVencimiento",
                   "TipoMoneda",   "Valor",           "Debe",
                   "Haber"};
    rows.rows.reserve(v.analysis.size());
    const db::Value fecha{v.fecha.toIso()};
    const db::Value folio{static_cast<double>(v.folio)};
    for (const CentralizationAnalysis& a : v.analysis)
        rows.rows.push_back(
            {fecha, folio, textValue(kVoucherType), db::Value{static_cast<double>(a.linea)},
             textValue(a.cuenta), textValue(a.descripcion), textValue(a.tipoAuxiliar),
             textValue(a.auxiliar), textValue(a.tipoReferencia), db::Value{a.referencia},
             dateValue(a.fechaReferencia), dateValue(a.fechaVencimiento), textValue(a.tipoMoneda),
             db::Value{a.valor}, db::Value{a.debe}, db::Value{a.haber}});
    return rows;
}

// While a run posts through the working tables: the voucher entry window's header, the
// book's printer and, should the run fail, the emptied working tables are put back as they were.
class WorkingVoucherScope {
public:
    // Must be constructed before writeWorkingVoucher, which replaces the current voucher:
    // previous_ is a copy of the header as it was until then. The initializers of previous_ and
    // printer_ read book_, so book_ has to stay declared ahead of them. A null printer leaves the
    // book's own in use.
    WorkingVoucherScope(store::TBD& bd, common::LinePrinter* printer)
        : bd_(bd), book_(vouchers::voucherBook(bd)), previous_(book_.currentVoucher()),
          printer_(book_.linePrinter()) {
        if (printer != nullptr)
            book_.setLinePrinter(printer);
    }
    ~WorkingVoucherScope() {
        book_.setLinePrinter(printer_);
        book_.setCentralizationMode(false);
        book_.currentVoucher() = previous_;
        // An exception leaving a destructor would end the program, and this one also runs while a
        // failed posting is unwinding, so errors from the emptying stop here.
        try {
            // Posting empties them once stored; a refused voucher must not stay behind, or the
            // next run would take it for a voucher in edit.
            bd_.TRContables().emptyTable();
            if (bd_.TRAnalisis().active())
                bd_.TRAnalisis().emptyTable();
        } catch (const std::exception&) {
            // The next run refuses non-empty working tables and says so.
        }
    }
    WorkingVoucherScope(const WorkingVoucherScope&) = delete;
    WorkingVoucherScope& operator=(const WorkingVoucherScope&) = delete;

private:
    store::TBD& bd_;
    vouchers::VoucherBook& book_;
    vouchers::CurrentVoucher previous_;
    common::LinePrinter* printer_;
};

// The voucher into the working tables in one batch each, as the current voucher in
// centralization mode.
void writeWorkingVoucher(store::TBD& bd, const CentralizationVoucher& v) {
    db::Session& session = bd.session();
    {
        // One commit for the whole voucher rather than one per row.
        db::TransactionGuard transaction(
            session.database(bd.TRContables().databaseName()).connection());
        for (db::Table* working : {&bd.TRContables(), &bd.TRAnalisis()}) {
            // The batch goes through table objects of its own, so the shared ones the windows look
            // at are not moved row by row; they pick up the result in the refresh at the end.
            db::Table table(session, working->databaseName(), working->tableName());
            table.open();
            store::appendRows(working == &bd.TRContables() ? lineRows(v) : analysisRows(v), table);
        }
        // Reached only when both tables are filled; an exception in either append leaves the block
        // without committing.
        transaction.commit();
    }
    vouchers::VoucherBook& book = vouchers::voucherBook(bd);
    book.startVoucher(kVoucherType, v.folio, v.fecha, v.glosa);
    int last = 0;
    for (const CentralizationLine& line : v.lines)
        last = std::max(last, line.linea);
    for (const CentralizationAnalysis& a : v.analysis)
        last = std::max(last, a.linea);
    // Set after startVoucher, since it belongs to the voucher which that call has just begun.
    book.currentVoucher().lineCounter = last;
    book.setCentralizationMode(true);
    for (db::Table* working : {&bd.TRContables(), &bd.TRAnalisis()})
        if (working->active())
            working->refresh();
}

// Builds the condition from the book's key fields. For two fields A and B it gives " WHERE A = ?
// AND B = ? AND coalesce(Procesado, 0) <= 0". The placeholders follow the order of keyFieldsOf,
// and the values in a document's key must be bound in that same order.
std::string markCondition(CentralizedBook book) {
    std::string where;
    for (const std::string& field : keyFieldsOf(book))
        where += (where.empty() ? " WHERE " : " AND ") + field + " = ?";
    // A null Procesado counts as 0, that is, pending. A document marked since the plan was read no
    // longer matches, which is how storeCentralization notices it.
    return where + " AND coalesce(Procesado, 0) <= 0";
}

// Called once the posting has succeeded, so a failure to refresh must not make the run look
// failed. Tables that are closed or in the middle of an edit are left alone.
void refreshViews(store::TBD& bd, CentralizedBook book) {
    std::vector<db::Table*> tables = {&bd.CContables(), &bd.ItContables(), &bd.Analisis(),
                                      &bd.Bitacora()};
    switch (book) {
    case CentralizedBook::Sales:
        tables.push_back(&bd.Ventas());
        break;
    case CentralizedBook::Purchases:
        tables.push_back(&bd.COMPRAS());
        break;
    case CentralizedBook::FeeReceipts:
        tables.push_back(&bd.BolHonorarios());
        break;
    case CentralizedBook::DailySales:
        tables.push_back(&bd.BolVentas());
        break;
    }
    for (db::Table* table : tables) {
        try {
            if (table->active() && table->state() == db::DataSetState::Browse)
                table->refresh();
        } catch (const std::exception&) {
            // A view that cannot re-read keeps its row; the next move reads again.
        }
    }
}

} // namespace

// Sales and daily sales share the default text.
std::string noDocumentsMessage(CentralizedBook book) {
    switch (book) {
    case CentralizedBook::Purchases:
        return "Sin Documentos de Compras por Centralizar";
    case CentralizedBook::FeeReceipts:
        return "Sin Boletas de Honorarios para Centralizar";
    default:
        return "Sin Documentos de Ventas para Centralizar";
    }
}

std::string progressCaption(CentralizedBook book) {
    switch (book) {
    case CentralizedBook::Sales:
        return "Centralización de Ventas";
    case CentralizedBook::Purchases:
        return "Centralización de Compras";
    case CentralizedBook::FeeReceipts:
        return "Centralización de Honorarios";
    case CentralizedBook::DailySales:
        break;
    }
    return "Centralización de Boletas de Ventas";
}

// The kind of run changes the wording for sales and purchases only; fee receipts and daily sales
// read the same either way.
std::string auditPrefix(CentralizedBook book, CentralizationRun run) {
    const bool selective = run == CentralizationRun::Selective;
    switch (book) {
    case CentralizedBook::Sales:
        return selective ? "Centraliza  VENTAS   Comprobante  "
                         : "Centraliza  Ventas   Comprobante  ";
    case CentralizedBook::Purchases:
        return selective ? "Centraliza  COMPRAS Comprobante  "
                         : "Centraliza  Compras   Comprobante  ";
    case CentralizedBook::FeeReceipts:
        return "Centraliza  BOLHONORARIOS   Comprobante  ";
    case CentralizedBook::DailySales:
        break;
    }
    return "Centraliza  BOLVENTAS  Comprobante  ";
}

// For fee receipts and folio 120 the text is "Centraliza  BOLHONORARIOS   Comprobante  T 120 "
// followed by the date.
std::string auditText(CentralizedBook book, CentralizationRun run, std::int64_t folio,
                      const db::Date& fecha) {
    return auditPrefix(book, run) + kVoucherType + " " + std::to_string(folio) + " " +
           common::dateToText(fecha);
}

// Dates the voucher inside the process month: for March 2024 a run on 15 March is dated that day,
// while a run on 2 April is dated 31 March. A year and month without bounds are refused.
db::Date centralizationDate(int year, int month, const db::Date& today) {
    if (today.year == year && today.month == month)
        return today;
    const auto bounds = common::monthBounds(year, month);
    if (!bounds)
        common::raiseUserError("Mes de proceso no válido");
    return bounds->last;
}

// Only a proposal: the folio actually used is the one in the request. Whole-month runs of sales
// and purchases take the number after the highest folio of any voucher type, so 57 gives 58; the
// other runs ask the numbering for the next one of type T.
std::int64_t proposedCentralizationFolio(store::TBD& bd, CentralizedBook book,
                                         CentralizationRun run) {
    const bool lastByNumber =
        run == CentralizationRun::Month &&
        (book == CentralizedBook::Sales || book == CentralizedBook::Purchases);
    if (!lastByNumber)
        return vouchers::nextVoucherNumber(bd, kVoucherType);
    db::Table& headers = bd.CContables();
    db::Connection& c = bd.session().database(headers.databaseName()).connection();
    const db::Value last =
        c.scalar("SELECT max(Folio) FROM " + db::quoteIdentifier(headers.tableName()));
    // The maximum can arrive as a floating or an integer value, so both are handled. A table
    // without vouchers gives null, which falls through to 1.
    if (const auto* d = std::get_if<double>(&last))
        return static_cast<std::int64_t>(*d) + 1;
    if (const auto* i = std::get_if<std::int64_t>(&last))
        return *i + 1;
    return 1;
}

CentralizationAccounts centralizationAccountsOf(const store::SpecialAccounts& accounts,
                                                CentralizedBook book) {
    CentralizationAccounts a;
    a.bank = accounts.bank;
    a.retention = accounts.feesPayable;
    a.receiptCustomers = accounts.receiptCustomers;
    a.salesWithoutReceipt = accounts.salesWithoutReceipt;
    // Purchases use the VAT credit account and the other books the VAT debit one. Fee receipts
    // receive it too, but checkParameterAccounts asks them only for the retention account.
    a.tax = book == CentralizedBook::Purchases ? accounts.vatCredit : accounts.vatDebit;
    return a;
}

// Does all the reading, refusing and building without storing anything, so a refusal here leaves
// nothing to undo. The plan keeps its own copy of the request, and storeCentralization works from
// that copy and the finished voucher.
CentralizationPlan prepareCentralization(store::TBD& bd, const CentralizationRequest& request) {
    if (request.user != nullptr && request.user->type() == common::kDigitador)
        common::raiseUserError("Usuario DIGITADOR no puede centralizar");
    refuseVoucherInEdit(bd);
    CentralizationPlan plan;
    plan.request = request;
    plan.documents =
        readPendingDocuments(bd, request.book, request.run, request.year, request.month);
    if (plan.documents.empty())
        common::raiseUserError(noDocumentsMessage(request.book));
    // Valid folios run from 1 up to and including kLargestFolio.
    if (request.folio <= 0 || request.folio > vouchers::kLargestFolio)
        common::raiseUserError(" Datos Comprobante Incompleto ");
    // Parameter accounts go first, because checkDocuments lets blank daily sales accounts pass on
    // the strength of this check.
    checkParameterAccounts(bd, request, plan.documents);
    checkDocuments(bd, request, plan.documents);

    CentralizationLayout layout;
    layout.book = request.book;
    layout.folio = request.folio;
    layout.fecha = centralizationDate(request.year, request.month, bd.today());
    layout.toBank = request.toBank;
    layout.accounts = request.accounts;
    // Remembers codes that were not found as well, as empty entries, so they are not looked up
    // again. The lambda holds it by reference and is therefore valid only during this call.
    std::map<std::string, std::optional<store::AccountFacts>> chart;
    plan.voucher =
        buildCentralizationVoucher(layout, plan.documents, [&bd, &chart](const std::string& code) {
            auto [at, created] = chart.try_emplace(code);
            if (created)
                at->second = store::findAccount(bd.Cuentas(), code);
            return at->second;
        });
    return plan;
}

CentralizationOutcome storeCentralization(store::TBD& bd, const CentralizationPlan& plan,
                                          common::LinePrinter* printer,
                                          store::ProgressPanel* panel) {
    const CentralizationRequest& request = plan.request;
    const CentralizationVoucher& voucher = plan.voucher;
    // Checked again because another window may have begun a voucher since the plan was prepared.
    // It must also come before WorkingVoucherScope, whose destructor empties the working tables
    // and would wipe that voucher.
    refuseVoucherInEdit(bd);
    const auto documentCount = static_cast<int>(plan.documents.size());
    // Three rounds of steps per document: after the working tables are written, at the start of
    // beforeCommit, and as each document is marked. Forty documents make 120 steps.
    Progress progress(panel, progressCaption(request.book), 3 * documentCount);
    // Declared after the progress panel and so destroyed before it: the working tables are emptied
    // and the header put back while the panel is still open.
    WorkingVoucherScope scope(bd, printer);
    writeWorkingVoucher(bd, voucher);
    for (int i = 0; i < documentCount; ++i)
        progress.step();

    // The sales book is named whatever book is being run, as the documents of all of them lie in
    // the one company file. The marks must go through the connection that the posting commits on.
    db::Connection& company = documentsConnection(bd, TaxBook::Sales);
    vouchers::PostRequest post;
    // A number taken meanwhile refuses the run: the user chose it.
    post.mode = vouchers::PostMode::NewVoucherKeepNumber;
    // Runs inside postVoucher, before its commit, so an exception thrown here refuses the voucher
    // too. The marks and the audit entry use the folio handed in by the posting. The captures are
    // references to locals, which outlive the call.
    post.beforeCommit = [&](std::int64_t folio) {
        for (int i = 0; i < documentCount; ++i)
            progress.step();
        db::Statement& mark = company.cached("UPDATE " + headerTableOf(bd, request.book) +
                                             " SET Procesado = ?" + markCondition(request.book));
        for (const CentralizationDocument& d : plan.documents) {
            // One prepared statement serves every document, so it is reset before new values are
            // bound. Position 0 is the folio and the key starts at 1: a key of two fields fills
            // positions 1 and 2.
            mark.reset();
            mark.bind(0, db::Value{static_cast<double>(folio)});
            mark.bindAll(d.key, 1);
            mark.step();
            // Exactly one row must change. None means the document is gone or already marked; more
            // than one would mean the key does not single it out. Either way the whole run is
            // refused.
            if (company.changesOfLastStatement() != 1)
                common::raiseUserError(kCentralizedElsewhere);
            progress.step();
        }
        company.noteChange();
        bd.audit().grababitacora(auditText(request.book, request.run, folio, voucher.fecha));
    };
    vouchers::PostOutcome posted;
    try {
        posted = vouchers::postVoucher(bd, post);
    } catch (const common::UserError& error) {
        // Recognized by its exact text, trailing space included, so a change of that wording in
        // voucher posting must be repeated here or the original message reaches the user. Other
        // user errors are rethrown unchanged.
        if (std::string_view(error.what()) == "Comprobante YA existe ")
            common::raiseUserError(kVoucherExists);
        throw;
    }
    refreshViews(bd, request.book);

    CentralizationOutcome outcome;
    outcome.folio = posted.folio;
    // The date comes from the voucher because it was worked out during preparation and is not part
    // of the request.
    outcome.fecha = voucher.fecha;
    outcome.documents = documentCount;
    outcome.libraryWarning = posted.libraryWarning;
    return outcome;
}

// The plan is complete before storing begins, and the temporary lives until the call returns, so
// the references storeCentralization takes into it stay valid.
CentralizationOutcome centralize(store::TBD& bd, const CentralizationRequest& request,
                                 common::LinePrinter* printer, store::ProgressPanel* panel) {
    return storeCentralization(bd, prepareCentralization(bd, request), printer, panel);
}

} // namespace tesela::taxdocs
