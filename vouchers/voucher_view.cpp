/*
 * Reads a voucher into memory, from the year tables or from a library copy, and answers the viewer
 * from the rows it holds. Both readers fill the same VoucherView and end with addAccountNames,
 * which needs the lines loaded first. Totals, analysis lookup and sheet then work without going
 * back to the database. ViewedLinesTable copies the lines into a table in a scratch folder that
 * lives as long as the object.
 */
#include "vouchers/voucher_view.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_modification.h"

#include <cmath>
#include <fmt/format.h>
#include <random>
#include <system_error>

namespace tesela::vouchers {

namespace {

db::Connection& yearConnection(store::TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

std::string textAt(const store::RowSet& rows, std::size_t row, std::string_view field) {
    const int column = rows.column(field);
    return column < 0 ? std::string()
                      : db::textOf(rows.rows[row][static_cast<std::size_t>(column)]);
}

// Empty both when the rows lack the field and when its value holds no date.
std::string dateTextAt(const store::RowSet& rows, std::size_t row, std::string_view field) {
    const int column = rows.column(field);
    if (column < 0)
        return {};
    const auto date = db::dateOf(rows.rows[row][static_cast<std::size_t>(column)]);
    return date ? common::dateToText(*date) : std::string();
}

// A document number as it is read: whole numbers without decimals.
std::string numberTextAt(const store::RowSet& rows, std::size_t row, std::string_view field) {
    const int column = rows.column(field);
    if (column < 0)
        return {};
    const db::Value& value = rows.rows[row][static_cast<std::size_t>(column)];
    // Null is answered before any number is taken from it, so a missing reference shows as blank.
    if (db::isNull(value))
        return {};
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    const double number = db::numberOf(value);
    // 1234.0 equals its floor and reads "1234"; 12.5 does not and keeps the engine's own text.
    return number == std::floor(number) ? fmt::format("{:.0f}", number) : db::textOf(value);
}

// Looks up each distinct account once, in the order of the lines: 1101, 2101, 1101 runs two
// queries. An account missing from the chart is kept with an empty name, so it is not asked for
// again either.
void addAccountNames(store::TBD& bd, VoucherView& view) {
    db::Connection& year = yearConnection(bd);
    db::Statement select =
        year.prepare("SELECT Descripcion FROM " + db::quoteIdentifier(bd.Cuentas().tableName()) +
                     " WHERE Cuenta = :cuenta");
    for (std::size_t r = 0; r < view.lines.rows.size(); ++r) {
        const std::string cuenta = textAt(view.lines, r, "Cuenta");
        bool known = false;
        for (const auto& [code, name] : view.accountNames)
            known = known || code == cuenta;
        if (known)
            continue;
        select.bindAll({db::Value{cuenta}});
        view.accountNames.emplace_back(cuenta, select.step() ? db::textOf(select.column(0))
                                                             : std::string());
        // The statement must be reset before it is bound for the next account; the name has
        // already been taken from it.
        select.reset();
    }
}

} // namespace

std::string VoucherView::centralizationNote() const {
    return centralizacion ? "Comprobante de Centralización" : std::string();
}

ViewedTotals VoucherView::totals() const {
    ViewedTotals totals;
    const int debe = lines.column("Debe");
    const int haber = lines.column("Haber");
    for (std::size_t r = 0; r < lines.rows.size(); ++r) {
        // Each amount is rounded before it is added, so these are sums of rounded amounts.
        // ViewedTotals::balanced() compares them with plain equality, so rounding only at the end
        // could change its answer.
        totals.debe += common::roundHalfEven(lines.number(r, debe));
        totals.haber += common::roundHalfEven(lines.number(r, haber));
    }
    return totals;
}

std::optional<ViewedAnalysis> VoucherView::analysisOf(int linea) const {
    const int column = analysis.column("Linea");
    for (std::size_t r = 0; r < analysis.rows.size(); ++r) {
        if (std::llround(analysis.number(r, column)) != linea)
            continue;
        return ViewedAnalysis{
            textAt(analysis, r, "Auxiliar"), textAt(analysis, r, "TipoReferencia"),
            numberTextAt(analysis, r, "Referencia"), dateTextAt(analysis, r, "FechaReferencia"),
            dateTextAt(analysis, r, "FechaVencimiento")};
    }
    return std::nullopt;
}

// An empty result means either an account without a name in the chart or a code that is not among
// the voucher's lines.
std::string VoucherView::accountName(const std::string& cuenta) const {
    for (const auto& [code, name] : accountNames)
        if (code == cuenta)
            return name;
    return {};
}

VoucherSheet VoucherView::sheet() const {
    VoucherSheet sheet;
    sheet.key = key;
    sheet.glosa = glosa;
    sheet.centralizationNote = centralizationNote();
    const int debe = lines.column("Debe");
    const int haber = lines.column("Haber");
    for (std::size_t r = 0; r < lines.rows.size(); ++r) {
        const std::string cuenta = textAt(lines, r, "Cuenta");
        // Code, two blanks and name share the first column: "1101" named "Caja" prints as "1101
        // Caja". The amounts go out as stored, without the rounding that totals() applies.
        sheet.lines.push_back({cuenta + "  " + accountName(cuenta), textAt(lines, r, "Descripcion"),
                               textAt(lines, r, "Documento"), textAt(lines, r, "CentroCosto"),
                               lines.number(r, debe), lines.number(r, haber)});
    }
    return sheet;
}

VoucherView viewStoredVoucher(store::TBD& bd, const VoucherKey& key) {
    VoucherView view;
    view.key = key;
    {
        db::Connection& year = yearConnection(bd);
        // Keeps the header, lines, analysis rows and account names on one state of the database,
        // so a posting made meanwhile cannot mix with them. It ends with this block, before the
        // view is returned.
        db::ReadTransaction snapshot(year);
        const auto header = storedVoucherHeader(bd, key);
        view.lines = readVoucherRows(year, bd.ItContables(), key);
        view.analysis = readVoucherRows(year, bd.Analisis(), key);
        // A header without lines can be viewed, and so can lines without a header, which then show
        // an empty description. Only when both are missing is the voucher taken as absent.
        if (!header && view.lines.rows.empty())
            common::raiseUserError("Comprobante no existe");
        if (header) {
            view.glosa = header->glosa;
            view.centralizacion = header->centralizacion;
        }
        addAccountNames(bd, view);
    }
    return view;
}

VoucherView viewLibraryCopy(store::TBD& bd, const std::filesystem::path& folder, int year,
                            int month, const std::string& name) {
    // The key and description come from the copy's name, with year and month supplied by the
    // caller, so the name must be understood before a file is read.
    const auto read = readLibraryName(name, year, month);
    // An analysis name is refused too: the copy is opened by its lines name, and that brings both
    // sets of rows.
    if (!read || read->analysis)
        common::raiseUserError("Nombre de comprobante de biblioteca no válido: " + name);
    LibraryCopy copy = readLibraryCopy(bd.session(), folder, read->linesName);
    VoucherView view;
    view.source = VoucherView::Source::Library;
    view.key = read->key;
    view.glosa = read->description;
    view.libraryFolder = folder;
    view.libraryName = read->linesName;
    view.lines = std::move(copy.lines);
    view.analysis = std::move(copy.analysis);
    addAccountNames(bd, view);
    return view;
}

namespace {

std::filesystem::path freshScratchFolder() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto folder = base / fmt::format("tesela-visor-{:08x}{:08x}", seed(), seed());
        std::error_code error;
        // create_directory gives false when the folder already exists, so one in use is never
        // taken over. An error also gives false, and either way the next of the 16 tries draws a
        // new name.
        if (std::filesystem::create_directory(folder, error)) {
            // The voucher's lines are the company's business: other users of the machine keep
            // out.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            return folder;
        }
    }
    common::raiseUserError("No se pudo crear el directorio temporal del visor en " + base.string());
}

} // namespace

// The folder is made in the initializer list, before the try block. From there on the constructor
// must clean up by itself, because the destructor does not run for an object whose construction
// failed.
ViewedLinesTable::ViewedLinesTable(db::Session& session, const VoucherView& view)
    : session_(session), folder_(freshScratchFolder()) {
    try {
        table_ = std::make_unique<db::Table>(session_, folder_.string(), "Comprobante");
        // Uses the working lines' definition, so the scratch table has the field names that the
        // view's rows carry.
        table_->createTable(store::tableSpec(store::TableId::ItConttr).definition);
        for (const char* amount : {"Debe", "Haber"})
            table_->fieldProps(amount).displayFormat = std::string(common::kAmountFormat);
        table_->open();
        store::appendRows(view.lines, *table_);
        // Goes back to the first row after the appends, so the grid starts at the top.
        table_->first();
    } catch (...) {
        // The order matters: the table goes first, then the session's connection to the folder,
        // and only then the files, which must no longer be in use when they are removed.
        table_.reset();
        session_.releaseConnection(folder_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

ViewedLinesTable::~ViewedLinesTable() {
    // An exception leaving a destructor would end the program, so a failed close is swallowed and
    // the clean-up goes on in the same order as in the constructor.
    try {
        if (table_->active())
            table_->close();
    } catch (const std::exception&) {
        // The folder goes anyway.
    }
    table_.reset();
    session_.releaseConnection(folder_);
    // The error code form reports a failed removal without throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace tesela::vouchers
