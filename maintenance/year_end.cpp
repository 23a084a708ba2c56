// The year-end closing. Every write goes to the tables of y+1, named by the year, inside one
// transaction per step on the company database (year tables, Analisis and the audit log share
// its file), so a failure or a crash leaves the state before the step. The data module's
// datasets stay on year y until the year is closed.
#include "maintenance/year_end.h"

#include "common/core/date_text.h"
#include "common/core/user_error.h"
#include "ledgers/month_totals.h"
#include "maintenance/year_end_messages.h"
#include "maintenance/year_end_opening.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "store/datamodule/window_hooks.h"
#include "store/parameters/company_parameters.h"
#include "store/selection/process_period.h"
#include "vouchers/current_voucher.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_store.h"

namespace tesela::maintenance {

namespace text = year_end_text;
using store::TableId;

namespace {

// The steps open their transactions on this connection. Writes made through another one would not
// be rolled back with them.
db::Connection& companyConnection(store::TBD& bd) {
    return bd.session().database(store::databases::kContabilidad).connection();
}

// The stored name without quotes, for functions that take a table name; SQL text built here needs
// quoted() instead.
std::string tableOf(TableId id, int year) {
    return store::storedTableName(store::tableSpec(id), year);
}

std::string quoted(TableId id, int year) {
    return db::quoteIdentifier(tableOf(id, year));
}

// Compares with the debit and credit column names of each month, so the list of columns to clear
// follows the ledger's own naming.
bool isMonthColumn(const std::string& field) {
    for (int m = 1; m <= ledgers::kMonths; ++m)
        if (field == ledgers::debeColumn(m) || field == ledgers::haberColumn(m))
            return true;
    return false;
}

// Appends every row of year `from` to year `to` as it is, but for FechaIngreso: today.
void copyRows(db::Connection& company, TableId id, int from, int to, const db::Date& today) {
    // Both lists are built in the same pass, so column and value stay paired. With fields Cuenta
    // and FechaIngreso the statement selects Cuenta and a "?", which receives today's date. The
    // table must have a FechaIngreso field, or the bound value would have no parameter to go to.
    std::string columns;
    std::string values;
    for (const db::FieldDef& field : store::tableSpec(id).definition.fields) {
        const std::string name = db::quoteIdentifier(field.name);
        columns += (columns.empty() ? "" : ", ") + name;
        values += (values.empty() ? "" : ", ") + (field.name == "FechaIngreso" ? "?" : name);
    }
    company.execute("INSERT INTO " + quoted(id, to) + " (" + columns + ") SELECT " + values +
                        " FROM " + quoted(id, from),
                    {db::Value{today.toIso()}});
}

// The month columns of every account of the year's chart back to 0: the annual recomputation
// rebuilds them from the year's lines.
void zeroMonths(db::Connection& company, int year) {
    // Run after copyRows, since the copied accounts bring the old year's monthly amounts with
    // them. The fields come from the table's definition, and one UPDATE sets them all to 0 in
    // every row.
    std::string sets;
    for (const db::FieldDef& field : store::tableSpec(TableId::ctas).definition.fields)
        if (isMonthColumn(field.name))
            sets += (sets.empty() ? "" : ", ") + db::quoteIdentifier(field.name) + " = 0";
    company.execute("UPDATE " + quoted(TableId::ctas, year) + " SET " + sets);
}

// Removes from y+1 what y's copy replaces: every account and cost centre y has, and those only
// y+1 has that no line of y+1 uses (an account is used by a line on it or below it).
void emptyForCopy(db::Connection& company, int year) {
    const int next = year + 1;
    const std::string chart = quoted(TableId::ctas, next);
    const std::string lines = quoted(TableId::comd, next);
    // The added dot keeps the match to whole levels. For account "1.1", a line on "1.1.05" counts
    // as use because its first 4 characters are "1.1."; a line on "1.10" does not, because its
    // first 4 are "1.10". Accounts of the old year go even when used, since copyRows puts them
    // back in the same transaction.
    company.execute("DELETE FROM " + chart + " WHERE Cuenta IN (SELECT Cuenta FROM " +
                    quoted(TableId::ctas, year) + ") OR NOT EXISTS (SELECT 1 FROM " + lines +
                    " d WHERE d.Cuenta = " + chart + ".Cuenta OR substr(d.Cuenta, 1, length(" +
                    chart + ".Cuenta) + 1) = " + chart + ".Cuenta || '.')");
    const std::string centres = quoted(TableId::cenc, next);
    company.execute("DELETE FROM " + centres + " WHERE CentroCosto IN (SELECT CentroCosto FROM " +
                    quoted(TableId::cenc, year) + ") OR NOT EXISTS (SELECT 1 FROM " + lines +
                    " d WHERE d.CentroCosto = " + centres + ".CentroCosto)");
}

// A single missing table makes the year incomplete; the loop stops at the first one.
bool yearTablesComplete(store::TableMaintenance& maintenance, int year) {
    for (TableId id : store::yearCreationOrder())
        if (!maintenance.exists(id, year))
            return false;
    return true;
}

// The progress panel, removed when the step ends, however it ends.
class PanelSteps {
public:
    // A null panel is allowed and turns every call into nothing, so the steps need no checks of
    // their own.
    PanelSteps(store::ProgressPanel* panel, std::string_view caption, int steps) : panel_(panel) {
        if (panel_ != nullptr)
            panel_->begin(caption, steps);
    }
    ~PanelSteps() {
        if (panel_ != nullptr)
            panel_->end();
    }
    // A copy would call end() on the panel a second time.
    PanelSteps(const PanelSteps&) = delete;
    PanelSteps& operator=(const PanelSteps&) = delete;
    void step() const {
        if (panel_ != nullptr)
            panel_->step();
    }

private:
    store::ProgressPanel* panel_;
};

std::int64_t rowCount(db::Connection& connection, const std::string& quotedTable) {
    // SQLite returns count(*) as an integer; std::get would throw on another type.
    return std::get<std::int64_t>(connection.scalar("SELECT count(*) FROM " + quotedTable));
}

// A voucher being typed: rows stored in the working tables, or a row still in the editor.
bool workingTablesHoldRows(store::TBD& bd) {
    // An open dataset in a state other than Browse has a row being edited that a count would miss,
    // so the state is tested before the stored rows. Either of the two tables is enough to answer
    // true.
    for (db::Table* table : {&bd.TRContables(), &bd.TRAnalisis()}) {
        if (table->active() && table->state() != db::DataSetState::Browse)
            return true;
        db::Connection& working = bd.session().database(table->databaseName()).connection();
        if (rowCount(working, db::quoteIdentifier(table->tableName())) > 0)
            return true;
    }
    return false;
}

// The opening's lines as working voucher lines.
store::RowSet openingRows(const OpeningFigures& figures, const vouchers::VoucherKey& key) {
    store::RowSet rows;
    // The values below must keep the order of these names. Linea is raised before use, so three
    // opening lines are numbered 1, 2 and 3; numbers go in as doubles.
    rows.fields = {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Descripcion", "Debe", "Haber"};
    double linea = 0;
    for (const OpeningLine& line : figures.lines)
        rows.rows.push_back({db::Value{key.fecha.toIso()},
                             db::Value{static_cast<double>(key.folio)}, db::Value{key.tipo},
                             db::Value{++linea}, db::Value{line.account},
                             db::Value{std::string(text::kOpeningLine)}, db::Value{line.debe},
                             db::Value{line.haber}});
    return rows;
}

// An opening has no analysis rows, but storing and copying a voucher both take a set, so this one
// has its key fields and no rows.
store::RowSet noAnalysis() {
    store::RowSet rows;
    rows.fields = {"Fecha", "Folio", "Tipo", "Linea", "Cuenta"};
    return rows;
}

// The working tables were empty when the opening was written into them; they are emptied
// again when the step ends, however it ends.
class WorkingTablesEmptied {
public:
    explicit WorkingTablesEmptied(store::TBD& bd) : bd_(bd) {}
    // The try is inside the loop, so a failure on one table still lets the other be emptied.
    // Nothing may leave the destructor: an exception thrown during another one's unwinding would
    // end the program.
    ~WorkingTablesEmptied() {
        for (db::Table* table : {&bd_.TRContables(), &bd_.TRAnalisis()}) {
            try {
                // An open dataset is emptied through itself so that it does not keep showing
                // deleted rows; a closed one is cleared with SQL on its own database.
                if (table->active())
                    table->emptyTable();
                else
                    bd_.session()
                        .database(table->databaseName())
                        .connection()
                        .execute("DELETE FROM " + db::quoteIdentifier(table->tableName()));
            } catch (const std::exception&) {
                // The next login re-creates the working tables empty.
            }
        }
    }
    WorkingTablesEmptied(const WorkingTablesEmptied&) = delete;
    WorkingTablesEmptied& operator=(const WorkingTablesEmptied&) = delete;

private:
    store::TBD& bd_;
};

void writeWorkingLines(store::TBD& bd, const store::RowSet& lines) {
    db::Table& dataset = bd.TRContables();
    db::Database& folder = bd.session().database(dataset.databaseName());
    {
        // Either all the lines are stored or none. They are written through a separate Table, so
        // the shared dataset, which a window may be showing, does not move row by row.
        db::TransactionGuard transaction(folder.connection());
        db::Table working(bd.session(), dataset.databaseName(), dataset.tableName());
        working.open();
        store::appendRows(lines, working);
        transaction.commit();
    }
    // The shared dataset learns of the new rows only by reading again, and that is done only when
    // no row of it is being edited.
    if (dataset.active() && dataset.state() == db::DataSetState::Browse)
        dataset.refresh();
}

} // namespace

// The year is read once, here. Moving the process period later does not change which year this
// object closes.
YearEndClosing::YearEndClosing(store::TBD& bd, store::TableMaintenance& maintenance,
                               store::CompanyParameters& parameters, CrashPoint crashPoint)
    : bd_(bd), maintenance_(maintenance), parameters_(parameters),
      crashPoint_(std::move(crashPoint)), year_(bd.state().process.year()) {}

std::string YearEndClosing::createLabel() const {
    return text::withYear(text::kCreateLabel, openingYear());
}

std::string YearEndClosing::openingLabel() const {
    return text::withYear(text::kOpeningLabel, openingYear());
}

bool YearEndClosing::nextYearExists() const {
    return store::yearDefined(bd_, openingYear());
}

// Marks a named point in a step for an optional function. If that function throws, the step fails
// there as with any other error, so where the calls stand relative to the commits matters.
void YearEndClosing::reach(std::string_view point) const {
    if (crashPoint_)
        crashPoint_(point);
}

// Creates the next year's tables and fills its chart and cost centres from this year. The check
// comes before the transaction, so an existing year is refused without any write.
void YearEndClosing::createNextYear(store::ProgressPanel* panel) {
    if (nextYearExists())
        common::raiseUserError(text::kYearExists);
    const int next = openingYear();
    db::Connection& company = companyConnection(bd_);
    PanelSteps progress(panel, text::withYear(text::kCreateLabel, next), 4);
    db::TransactionGuard transaction(company);
    maintenance_.createYearTables(next);
    reach("crea.tablas");
    progress.step();
    copyRows(company, TableId::ctas, year_, next, bd_.today());
    reach("crea.copia");
    progress.step();
    copyRows(company, TableId::cenc, year_, next, bd_.today());
    zeroMonths(company, next);
    reach("crea.ceros");
    progress.step();
    // Written before the commit, so the audit line and the new year are kept or lost together.
    bd_.audit().grababitacora(text::withYear(text::kYearCreatedAudit, next));
    reach("crea.antes-commit");
    transaction.commit();
    progress.step();
    reach("crea.despues-commit");
}

// Copies the chart and cost centres into a next year that may already hold vouchers. Returns a
// message when that year had to be created, otherwise nothing.
std::optional<std::string> YearEndClosing::copyChartAgain(store::ProgressPanel* panel) {
    const int next = openingYear();
    std::optional<std::string> created;
    db::Connection& company = companyConnection(bd_);
    PanelSteps progress(panel, text::kCopyChartLabel, 3);
    db::TransactionGuard transaction(company);
    // Must be asked before the tables are created below, or the year would look as if it had been
    // there already.
    if (!nextYearExists())
        created = text::withYear(text::kYearCreatedNow, next);
    if (!yearTablesComplete(maintenance_, next))
        maintenance_.createYearTables(next);
    // Has to run before the copies: the rows of this year are inserted as they are and would meet
    // their earlier copies.
    emptyForCopy(company, year_);
    reach("cuentas.vaciadas");
    progress.step();
    copyRows(company, TableId::ctas, year_, next, bd_.today());
    copyRows(company, TableId::cenc, year_, next, bd_.today());
    zeroMonths(company, next);
    progress.step();
    bd_.audit().grababitacora(text::withYear(text::kChartCopiedAudit, next));
    reach("cuentas.antes-commit");
    transaction.commit();
    progress.step();
    return created;
}

// The refusals shared by anything that makes an opening: no result account in the parameters, no
// next year, or a voucher still in the working tables. The last matters because generateOpening
// empties those tables when it ends.
void YearEndClosing::checkOpeningPossible() const {
    if (parameters_.accounts.profitAndLoss.empty())
        common::raiseUserError(text::kNoResultAccount);
    if (!nextYearExists())
        common::raiseUserError(text::withYear(text::kYearNotCreated, openingYear()));
    if (workingTablesHoldRows(bd_))
        common::raiseUserError(text::kUnsavedVoucher);
}

std::int64_t YearEndClosing::proposedOpeningNumber() const {
    // January 1 exists in every year, so the result is used without a test.
    const db::Date first = *db::Date::make(openingYear(), 1, 1);
    return vouchers::numbering::nextNumber(companyConnection(bd_),
                                           tableOf(TableId::comc, openingYear()), bd_, "T", first);
}

// Finds openings by type "T", January 1 and the start of their description. The prefix has 23
// characters, all ASCII, so its byte size is also the length substr needs. An opening whose
// description was changed at the start is not found and is therefore not replaced.
std::vector<vouchers::VoucherKey> YearEndClosing::earlierOpenings() const {
    const std::string prefix = "Comprobante de Apertura";
    db::Statement select = companyConnection(bd_).prepare(
        "SELECT Fecha, Folio, Tipo FROM " + quoted(TableId::comc, openingYear()) +
        " WHERE Tipo = ? AND Fecha = ? AND substr(Glosa, 1, ?) = ? ORDER BY Folio");
    select.bindAll({db::Value{std::string("T")},
                    db::Value{db::Date::make(openingYear(), 1, 1)->toIso()},
                    db::Value{static_cast<std::int64_t>(prefix.size())}, db::Value{prefix}});
    std::vector<vouchers::VoucherKey> keys;
    while (select.step()) {
        const db::Value fecha = select.column(0);
        const db::Value folio = select.column(1);
        const auto* date = std::get_if<std::string>(&fecha);
        // A date that is not text cannot form a key, so the row is passed over.
        if (date == nullptr)
            continue;
        // The number may come back as a real or an integer, depending on how it was stored; both
        // are accepted, and anything else becomes 0.
        const double number = std::holds_alternative<double>(folio) ? std::get<double>(folio)
                              : std::holds_alternative<std::int64_t>(folio)
                                  ? static_cast<double>(std::get<std::int64_t>(folio))
                                  : 0;
        keys.push_back({*db::Date::fromIso(*date), static_cast<std::int64_t>(number), "T"});
    }
    return keys;
}

// Builds the opening voucher from this year's figures and stores it in the next year. Everything
// that can be refused without writing is refused first; then the lines go to the working tables,
// and the voucher, the removal of earlier openings and the audit line go in one transaction.
OpeningOutcome YearEndClosing::generateOpening(std::int64_t folio, bool replaceEarlier,
                                               store::ProgressPanel* panel) {
    checkOpeningPossible();
    if (folio <= 0 || folio > vouchers::kLargestFolio)
        common::raiseUserError(" Datos Comprobante Incompleto ");
    const int next = openingYear();
    const std::vector<vouchers::VoucherKey> earlier = earlierOpenings();
    // Without leave to replace, the question itself is raised as the error. The caller can ask the
    // user and call again with replaceEarlier set to true.
    if (!earlier.empty() && !replaceEarlier)
        common::raiseUserError(text::withYear(text::kReplaceOpeningQuestion, next) +
                               text::kReplaceOpeningEnd);

    const OpeningFigures figures =
        openingFiguresOfYear(bd_.session(), year_, parameters_.accounts.profitAndLoss);
    const vouchers::VoucherKey key{*db::Date::make(next, 1, 1), folio, "T"};
    // The date lengthens the description, so the result is cut by characters, not bytes, which
    // keeps an accented letter whole.
    const std::string glosa = db::cutToCharacters(
        text::kOpeningGlosa + common::dateToText(bd_.today()), vouchers::kDefaultDescriptionSize);
    const store::RowSet lines = openingRows(figures, key);
    const store::RowSet analysis = noAnalysis();

    PanelSteps progress(panel, text::withYear(text::kOpeningLabel, next),
                        static_cast<int>(lines.rows.size()));
    // Declared before the lines are written, so they are removed on every way out, including the
    // unbalanced refusal just below. checkOpeningPossible has already made sure that no one else's
    // rows are in those tables.
    WorkingTablesEmptied emptied(bd_);
    writeWorkingLines(bd_, lines);
    reach("genera.lineas-trabajo");
    if (!figures.balanced())
        common::raiseUserError(text::kUnbalanced);

    OpeningOutcome outcome{folio, static_cast<int>(lines.rows.size()), std::nullopt};
    {
        // Limited to this block: the process period is the next year's January while the voucher
        // is stored. The transaction is declared later and so ends first, while that period still
        // holds.
        store::ScopedProcessPeriod period(bd_.state(), next, 1);
        db::Connection& company = companyConnection(bd_);
        const vouchers::VoucherTables tables = vouchers::voucherTablesOfYear(next);
        db::TransactionGuard transaction(company);
        // Earlier openings go before the number is tested, so the new one may take the number of
        // the one it replaces. If the number belongs to another voucher, the error leaves without
        // a commit and the earlier openings stay.
        for (const vouchers::VoucherKey& opening : earlier)
            vouchers::deleteStoredVoucher(company, tables, opening);
        if (vouchers::numbering::numberTaken(company, tables.headers.table, bd_, "T", folio,
                                             key.fecha))
            common::raiseUserError(text::kVoucherTaken);
        // The progress function may be called many times; the flag lets the named point be reached
        // only on the first call.
        bool first = true;
        vouchers::storeVoucher(bd_.session(), tables,
                               {key, glosa, true, bd_.today(), lines, analysis}, [&] {
                                   progress.step();
                                   if (first)
                                       reach("genera.grabando");
                                   first = false;
                               });
        bd_.audit().grababitacora(text::withYear(text::kOpeningAudit, next));
        reach("genera.antes-commit");
        transaction.commit();
    }
    // The rows were written with SQL or other datasets, so these open views are read again; one
    // with a row being edited is left alone.
    for (db::Table* view : {&bd_.Bitacora(), &bd_.Analisis()})
        if (view->active() && view->state() == db::DataSetState::Browse)
            view->refresh();

    // The voucher is already committed here, so a failed copy must not look like a failed opening.
    // The error text goes into the outcome as a warning, and the caller gets the number and line
    // count as usual.
    if (bd_.settings().libraryBackup) {
        try {
            reach("genera.biblioteca");
            const auto folder = vouchers::libraryMonthFolder(
                bd_.session().resolveFolder(store::databases::kContabilidad), next, 1);
            vouchers::copyToLibrary(bd_.session(), folder,
                                    vouchers::libraryTableName("T", folio, key.fecha, glosa), lines,
                                    analysis);
        } catch (const std::exception& error) {
            outcome.libraryWarning =
                "El comprobante quedó actualizado, pero no se pudo copiar a la biblioteca: " +
                std::string(error.what());
        }
    }
    return outcome;
}

// Moves the company to January of the next year; the closed year's rows are not touched here. The
// audit line comes after the change, so a change that throws is not logged as a closing.
void YearEndClosing::closeYear() {
    const int next = openingYear();
    if (!nextYearExists())
        common::raiseUserError(text::withYear(text::kYearNotCreated, next));
    reach("cierra.antes");
    store::ProcessPeriodChange change(bd_, parameters_);
    (void)change.change(next, 1);
    reach("cierra.despues-ini");
    bd_.audit().grababitacora(text::kClosedAudit);
}

} // namespace tesela::maintenance
