// Post voucher: the working voucher of the user's transaction folder replaces the stored one in
// the year tables. The replacement (lines, analysis lines, header) and its audit entry are one
// transaction on the company folder, so a failure at any point, a duplicate header included,
// leaves the stored vouchers and the working tables exactly as they were. The library copy and
// the emptying of the working tables come after the commit.
#include "vouchers/voucher_posting.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_line_checks.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_store.h"
#include "vouchers/working_voucher_print.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace tesela::vouchers {

using store::ProgressPanel;
using store::RowSet;
using store::TBD;
using store::databases::kContabAnual;
using store::databases::kContabilidad;

namespace {

// Switches centralization mode off when posting ends, however it ends.
class CentralizationOff {
public:
    explicit CentralizationOff(VoucherBook& book) : book_(book) {}
    // Runs on refusals and exceptions too, so a failed centralized posting does not leave the mode
    // on for the next voucher.
    ~CentralizationOff() { book_.setCentralizationMode(false); }
    // A copy would switch the mode off when it was destroyed, possibly before posting had ended.
    CentralizationOff(const CentralizationOff&) = delete;
    CentralizationOff& operator=(const CentralizationOff&) = delete;

private:
    VoucherBook& book_;
};

// The progress panel, removed when posting ends, however it ends.
class PanelSteps {
public:
    // Separate from construction because the step total is known only after the rows have been
    // read and counted. Until this runs, or with a null panel, the other methods do nothing.
    void begin(store::ProgressPanel* panel, int steps) {
        panel_ = panel;
        if (panel_ != nullptr)
            panel_->begin("Actualizado Comprobante", steps);
    }
    void step() const {
        if (panel_ != nullptr)
            panel_->step();
    }
    void steps(std::int64_t count) const {
        for (std::int64_t i = 0; i < count; ++i)
            step();
    }
    // Ends the panel only if begin received one, so a refusal before the count does not end a
    // panel that was never started.
    ~PanelSteps() {
        if (panel_ != nullptr)
            panel_->end();
    }

private:
    store::ProgressPanel* panel_ = nullptr;
};

// The module's own views of the stored tables read the new state once the transaction ends,
// committed or rolled back. Views in the middle of an edit are left alone.
class RefreshViews {
public:
    explicit RefreshViews(std::initializer_list<db::Table*> tables) : tables_(tables) {}
    // A destructor that runs while an exception is passing must not throw another, so each table's
    // failure is caught separately and the remaining tables are still refreshed.
    ~RefreshViews() {
        for (db::Table* table : tables_) {
            try {
                if (table->active() && table->state() == db::DataSetState::Browse)
                    table->refresh();
            } catch (const std::exception&) {
                // A view that cannot re-read keeps its row; the next move reads again.
            }
        }
    }
    RefreshViews(const RefreshViews&) = delete;
    RefreshViews& operator=(const RefreshViews&) = delete;

private:
    // Not owned; the tables must outlive this object.
    std::vector<db::Table*> tables_;
};

struct Totals {
    double debe = 0;
    double haber = 0;
};

// Whole pesos: amounts are rounded half to even before they are totalled and stored.
Totals roundAmounts(RowSet& rows) {
    // Changes the rows in place, so the amounts totalled are the amounts stored. Each amount is
    // rounded before adding: two debits of 10.5 become 10 each and total 20, not 21, and a credit
    // of 21 against them is then out of balance by 1.
    Totals totals;
    const int debe = rows.column("Debe");
    const int haber = rows.column("Haber");
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        for (int col : {debe, haber}) {
            // A negative index means the row set has no such column.
            if (col < 0)
                continue;
            db::Value& value = rows.rows[r][static_cast<std::size_t>(col)];
            // A null amount stays null instead of being stored as zero.
            if (!db::isNull(value))
                value = db::Value{common::roundHalfEven(rows.number(r, col))};
        }
        // Sums of whole numbers are exact in a double up to 2^53, which is why postVoucher can
        // compare the two totals with a plain inequality.
        totals.debe += rows.number(r, debe);
        totals.haber += rows.number(r, haber);
    }
    return totals;
}

std::string folioText(std::int64_t folio) {
    return std::to_string(folio);
}

// Every working row must belong to the voucher being posted: a row of another voucher would
// land among that voucher's lines.
void checkRowsBelong(const RowSet& rows, const CurrentVoucher& voucher) {
    const int fecha = rows.column("Fecha");
    const int folio = rows.column("Folio");
    const int tipo = rows.column("Tipo");
    const int linea = rows.column("Linea");
    // The date must be present; postVoucher refuses a voucher without one before calling this.
    const std::string date = voucher.fecha->toIso();
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const auto& row = rows.rows[r];
        // get_if gives a null pointer when the field holds no text, so a row with a null date or
        // type counts as foreign instead of throwing.
        const auto* rowDate = std::get_if<std::string>(&row[static_cast<std::size_t>(fecha)]);
        const auto* rowType = std::get_if<std::string>(&row[static_cast<std::size_t>(tipo)]);
        if (rowDate == nullptr || *rowDate != date || rowType == nullptr ||
            *rowType != voucher.tipo || rows.number(r, folio) != static_cast<double>(voucher.folio))
            common::raiseUserError("Línea " + folioText(std::llround(rows.number(r, linea))) +
                                   " no pertenece al comprobante " + voucher.tipo + " " +
                                   folioText(voucher.folio));
    }
}

// A request without a right is not checked at all. A right without a user is a programming error,
// hence a logic_error and not a message for the user.
void checkRight(const PostRequest& request) {
    if (!request.right)
        return;
    if (request.user == nullptr)
        throw std::logic_error("postVoucher: a right to check needs the user");
    request.user->requireRight(*request.right);
}

// Needed after renumbering, so that lines and analysis rows carry the same number as the header.
void setFolio(RowSet& rows, std::int64_t folio) {
    const int col = rows.column("Folio");
    for (auto& row : rows.rows)
        row[static_cast<std::size_t>(col)] = db::Value{static_cast<double>(folio)};
}

// These modes delete nothing and compare no stamp, but must find their number free.
bool isNewVoucher(PostMode mode) {
    return mode == PostMode::NewVoucher || mode == PostMode::NewVoucherKeepNumber;
}

// Inside the write transaction, so no other session can take the number between the test and
// the insert: a taken number refuses the voucher or moves it to the next free one.
std::optional<std::int64_t> freeNumberFor(TBD& bd, db::Connection& company,
                                          const std::string& headers, const CurrentVoucher& current,
                                          PostMode mode) {
    // An empty result means the number is free and stays as it is; a value is the number to use
    // instead.
    if (!numbering::numberTaken(company, headers, bd, current.tipo, current.folio, current.fecha))
        return std::nullopt;
    if (mode == PostMode::NewVoucherKeepNumber)
        common::raiseUserError("Comprobante YA existe ");
    // Gives the highest number of the scope plus one, not the nearest gap: if 12 is taken and the
    // highest is 15, the voucher becomes 16. The voucher's own date sets the month under monthly
    // numbering.
    return numbering::nextNumber(company, headers, bd, current.tipo, current.fecha);
}

} // namespace

PostOutcome postVoucher(TBD& bd, store::ProgressPanel* panel) {
    return postVoucher(bd, PostRequest{}, panel);
}

PostOutcome postNewVoucher(TBD& bd, const common::CurrentUser& user, store::ProgressPanel* panel) {
    PostRequest request;
    request.mode = PostMode::NewVoucher;
    request.user = &user;
    request.right = common::Right::Insert;
    return postVoucher(bd, request, panel);
}

// The stamp is the one obtained when the voucher was opened. Setting replaceChangedVoucher skips
// the stamp comparison, so a caller can post again after the user accepts the question in
// VoucherChangedElsewhere. The refusal of centralization vouchers still applies.
PostOutcome postModifiedVoucher(TBD& bd, const common::CurrentUser& user,
                                const VoucherStamp& readStamp, bool replaceChangedVoucher,
                                store::ProgressPanel* panel) {
    PostRequest request;
    request.mode = PostMode::Modification;
    request.user = &user;
    request.right = common::Right::Modify;
    request.readStamp = readStamp;
    request.replaceChangedVoucher = replaceChangedVoucher;
    return postVoucher(bd, request, panel);
}

VoucherChangedElsewhere::VoucherChangedElsewhere(bool deleted)
    : common::UserError(deleted ? "Otro usuario eliminó este comprobante después de leerlo. "
                                  "¿ Desea grabarlo nuevamente ?"
                                : "Otro usuario modificó este comprobante después de leerlo. "
                                  "¿ Desea reemplazarlo con esta versión ?"),
      deleted_(deleted) {}

PostOutcome postVoucher(TBD& bd, const PostRequest& request, store::ProgressPanel* panel) {
    VoucherBook& book = voucherBook(bd);
    CentralizationOff centralizationOff(book);
    CurrentVoucher& current = book.currentVoucher();
    db::Session& session = bd.session();
    db::Table& workingLines = bd.TRContables();
    db::Table& workingAnalysis = bd.TRAnalisis();
    db::Table& yearLines = bd.ItContables();
    db::Table& yearAnalysis = bd.Analisis();
    db::Table& yearHeaders = bd.CContables();
    db::Table& auditTable = bd.Bitacora();
    PanelSteps progress;
    const bool centralized = book.centralizationMode();
    checkRight(request);

    // The blank line a grid adds at its end is not a line of the voucher.
    if (workingLines.state() == db::DataSetState::Insert &&
        workingLines.field("Cuenta").asString().empty() &&
        workingLines.field("Debe").asFloat() == 0 && workingLines.field("Haber").asFloat() == 0)
        workingLines.cancel();
    workingLines.checkBrowseMode();
    if (workingAnalysis.active())
        workingAnalysis.checkBrowseMode();
    if (current.tipo.empty() || current.folio == 0 || !current.fecha)
        common::raiseUserError(" Datos Comprobante Incompleto ");

    RowSet lines = store::readRows(session, workingLines);
    const Totals totals = roundAmounts(lines);

    if (totals.debe != totals.haber) {
        const std::string difference = common::formatAmount(totals.debe - totals.haber);
        if (!centralized)
            common::raiseUserError(
                "Comprobante descuadrado. Monto Total Debe - Total Haber deben ser iguales\n\r "
                "Diferencia " +
                difference);
        if (common::LinePrinter* printer = book.linePrinter()) {
            try {
                printWorkingVoucher(bd, *printer,
                                    "Comprobante descuadrado. Difererencia " + difference);
            } catch (const std::exception&) {
                // The imbalance below is what the user must see.
            }
        }
        common::raiseUserError("Comprobante descuadrado. No será centralizado ");
    }
    // After the balance, which is the first thing a user is told; the checks may drop the
    // analysis rows of lines whose account keeps none, so the analysis is read afterwards.
    if (request.checkLines || request.mode != PostMode::Replace)
        checkWorkingLines(bd);
    RowSet analysis = store::readRows(session, workingAnalysis);
    roundAmounts(analysis);
    checkRowsBelong(lines, current);
    checkRowsBelong(analysis, current);

    db::Database& year = session.database(kContabAnual);
    if (year.folder() != session.database(kContabilidad).folder())
        throw db::EngineError(db::EngineError::Kind::State,
                              "Las tablas anuales y las de la empresa deben estar en la misma "
                              "carpeta para actualizar un comprobante");
    db::Connection& company = year.connection();
    const VoucherTables tables{{yearHeaders.databaseName(), yearHeaders.tableName()},
                               {yearLines.databaseName(), yearLines.tableName()},
                               {yearAnalysis.databaseName(), yearAnalysis.tableName()}};
    const VoucherKey key{*current.fecha, current.folio, current.tipo};
    const bool newVoucher = isNewVoucher(request.mode);
    if (!centralized) {
        // A new voucher replaces nothing.
        const std::int64_t storedLines = newVoucher ? 0 : storedLineCount(company, tables, key);
        const std::int64_t storedAnalysis =
            newVoucher ? 0 : storedAnalysisCount(company, tables, key);
        // One step per row deleted, stored and emptied.
        progress.begin(panel,
                       static_cast<int>(storedLines + storedAnalysis + 2 * std::ssize(lines.rows) +
                                        2 * std::ssize(analysis.rows)));
    }

    PostOutcome outcome;
    std::int64_t finalFolio = current.folio;
    {
        RefreshViews refresh{&yearLines, &yearAnalysis, &yearHeaders, &auditTable};
        db::TransactionGuard transaction(company);
        if (newVoucher) {
            db::lockForNumbering(company, yearHeaders.tableName());
            if (const auto free =
                    freeNumberFor(bd, company, yearHeaders.tableName(), current, request.mode)) {
                outcome.renumbered = "Número " + folioText(current.folio) +
                                     " ya utilizado. Comprobante grabado con número " +
                                     folioText(*free);
                setFolio(lines, *free);
                setFolio(analysis, *free);
                finalFolio = *free;
            }
        } else {
            if (request.mode == PostMode::Modification) {
                // Only looked at: storing it from the window would drop its mark.
                const auto stored = storedVoucherHeader(
                    bd, VoucherKey{*current.fecha, current.folio, current.tipo});
                if (stored && stored->centralizacion)
                    common::raiseUserError("Comprobante de Centralización: sólo puede "
                                           "consultarse");
            }
            if (request.mode == PostMode::Modification && !request.replaceChangedVoucher) {
                const VoucherStamp now = stampOfStoredVoucher(
                    bd, VoucherKey{*current.fecha, current.folio, current.tipo});
                if (now != request.readStamp)
                    throw VoucherChangedElsewhere(!now.exists);
            }
            deleteStoredVoucher(company, tables, key, [&progress] { progress.step(); });
        }

        storeVoucher(session, tables,
                     {VoucherKey{*current.fecha, finalFolio, current.tipo},
                      current.defaultDescription, centralized, bd.today(), lines, analysis},
                     [&progress] { progress.step(); });
        if (!centralized)
            bd.audit().grababitacora("Actualiza  COMPROBANTE " + current.tipo + " " +
                                     folioText(finalFolio) + " " +
                                     common::dateToText(*current.fecha));
        if (request.beforeCommit)
            request.beforeCommit(finalFolio);
        transaction.commit();
    }
    current.folio = finalFolio;
    outcome.folio = finalFolio;

    if (bd.settings().libraryBackup) {
        try {
            // Under the voucher's own month: a copy's name gives only the day, and the folder
            // the month, so a voucher of another month filed under the process month would
            // read back with the wrong date.
            const auto folder = libraryMonthFolder(session.resolveFolder(kContabilidad),
                                                   current.fecha->year, current.fecha->month);
            copyToLibrary(session, folder,
                          libraryTableName(current.tipo, current.folio, *current.fecha,
                                           current.defaultDescription),
                          lines, analysis);
        } catch (const std::exception& error) {
            outcome.libraryWarning =
                "El comprobante quedó actualizado, pero no se pudo copiar a la biblioteca: " +
                std::string(error.what());
        }
    }

    workingLines.emptyTable();
    progress.steps(std::ssize(lines.rows));
    workingAnalysis.emptyTable();
    progress.steps(std::ssize(analysis.rows));
    return outcome;
}

} // namespace tesela::vouchers
