/*
 * Turns one worksheet into a posted voucher in two separate stages. Reading builds a SheetVoucher
 * from the cells and checks it against the process year and the chart, raising a user error at the
 * first fault. Loading refuses to displace a voucher in progress or, unless told to replace, a
 * stored one; only then does it recreate the working tables, fill them with lines and analysis
 * rows, and hand them to posting. The stored-voucher test stands apart so that a caller can ask
 * before choosing `replace`.
 */
#include "maintenance/verification_sheet.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_parse.h"
#include "common/core/user_error.h"
#include "maintenance/verification_run.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

#include <cmath>

namespace tesela::maintenance {

namespace {

// Cells are named (row, column) from 1, as users see them.
class Cells {
public:
    // Keeps a reference, so the sheet data must outlive this object.
    explicit Cells(const sheet::SheetData& sheet) : sheet_(sheet) {}

    // The sheet itself counts from 0, so cell (2, 1) here is read as (1, 0).
    std::string text(int row, int column) const {
        return sheet::cellText(sheet_.cell(row - 1, column - 1));
    }
    bool empty(int row, int column) const { return text(row, column).empty(); }

    // An empty cell counts as 0; no value means that something is there but does not read as a
    // finite number.
    std::optional<double> number(int row, int column) const {
        const sheet::SheetCell& cell = sheet_.cell(row - 1, column - 1);
        if (sheet::isEmpty(cell))
            return 0.0;
        if (const auto* n = std::get_if<double>(&cell))
            return std::isfinite(*n) ? std::optional<double>(*n) : std::nullopt;
        const std::string t = text(row, column);
        return t.empty() ? std::optional<double>(0.0) : common::parseChileanNumber(t);
    }

    // A real date cell is used directly; text is tried first in the program's own date form, then
    // as ISO.
    std::optional<db::Date> date(int row, int column) const {
        const sheet::SheetCell& cell = sheet_.cell(row - 1, column - 1);
        if (const auto* d = std::get_if<sheet::SheetDate>(&cell))
            return db::Date::make(d->year, d->month, d->day);
        const std::string t = text(row, column);
        if (auto d = common::dateFromText(t))
            return d;
        return db::Date::fromIso(t);
    }

    // Stops on an unreadable or negative amount and names the cell. An empty cell passes as 0, so
    // a line may fill just one of its two amount columns.
    double amount(int row, int column) const {
        const auto n = number(row, column);
        if (!n || *n < 0)
            common::raiseUserError("Monto no válido en la fila " + std::to_string(row) +
                                   ", columna " + std::to_string(column) + ": '" +
                                   text(row, column) + "'");
        return *n;
    }

    // Separates a blank cell, which is allowed, from one whose content is no date, which is
    // refused.
    std::optional<db::Date> optionalDate(int row, int column) const {
        if (empty(row, column))
            return std::nullopt;
        const auto d = date(row, column);
        if (!d)
            common::raiseUserError("Fecha no válida en la fila " + std::to_string(row) +
                                   ", columna " + std::to_string(column) + ": '" +
                                   text(row, column) + "'");
        return d;
    }

private:
    const sheet::SheetData& sheet_;
};

// Restates the sheet reader's errors as user errors, so callers meet one kind of failure for a bad
// file and a bad cell.
sheet::SheetData readWorksheet(const std::filesystem::path& file) {
    try {
        return sheet::readSheet(file, kVoucherWorksheet);
    } catch (const sheet::SheetError& error) {
        common::raiseUserError(error.what());
    }
}

} // namespace

// Row 2 serves twice: its first three columns hold the voucher's date, type and number, and its
// later ones the first line. The header is checked before the lines are read.
SheetVoucher readSheetVoucher(store::TBD& bd, const std::filesystem::path& file) {
    const sheet::SheetData data = readWorksheet(file);
    const Cells cells(data);
    SheetVoucher v;
    v.glosa = db::cutToCharacters(cells.text(1, 5), 50);
    const auto fecha = cells.date(2, 1);
    if (!fecha)
        common::raiseUserError("Fecha del comprobante no válida: '" + cells.text(2, 1) + "'");
    if (fecha->year != bd.state().process.year())
        common::raiseUserError("Fecha " + common::dateToText(*fecha) + " fuera del año de proceso");
    v.fecha = *fecha;
    // Only the first character counts, so "Egreso" is taken as "E"; a lower-case "e" is refused.
    v.tipo = cells.text(2, 2).substr(0, 1);
    if (v.tipo != "I" && v.tipo != "E" && v.tipo != "T")
        common::raiseUserError("Tipo de comprobante no válido: '" + cells.text(2, 2) + "'");
    // Range and fraction are tested on the double before the cast, so 12.5 or an oversized value
    // does not reach the conversion. An empty cell reads as 0 and is refused here too.
    const auto folio = cells.number(2, 3);
    if (!folio || *folio < 1 || *folio > static_cast<double>(vouchers::kLargestFolio) ||
        *folio != std::floor(*folio))
        common::raiseUserError("Número de comprobante no válido: '" + cells.text(2, 3) + "'");
    v.folio = static_cast<std::int64_t>(*folio);

    // Column 1 decides where the voucher ends: with rows 2 and 3 filled and row 4 blank there, two
    // lines are read and row 5 is ignored, whatever it holds.
    for (int row = 2; row <= data.rowCount() && !cells.empty(row, 1); ++row) {
        SheetVoucherLine line;
        line.cuenta = cells.text(row, 4);
        const auto account = store::findAccount(bd.Cuentas(), line.cuenta);
        if (!account || !account->imputable)
            common::raiseUserError("Cuenta " + line.cuenta + " no existe o no es imputable (fila " +
                                   std::to_string(row) + ")");
        line.descripcion = cells.text(row, 5);
        line.centroCosto = cells.text(row, 6);
        line.glosa = cells.text(row, 7);
        line.documento = cells.text(row, 8);
        line.debe = cells.amount(row, 9);
        line.haber = cells.amount(row, 10);
        // Column 11 alone decides whether there is analysis; when it is empty, columns 12 to 16
        // are not looked at.
        if (!cells.empty(row, 11)) {
            SheetAnalysis a;
            a.tipoAuxiliar = cells.text(row, 11);
            a.auxiliar = cells.text(row, 12);
            a.tipoReferencia = cells.text(row, 13);
            const auto referencia = cells.number(row, 14);
            if (!referencia)
                common::raiseUserError("Número de documento no válido en la fila " +
                                       std::to_string(row) + ": '" + cells.text(row, 14) + "'");
            a.referencia = *referencia;
            a.fechaReferencia = cells.optionalDate(row, 15);
            a.fechaVencimiento = cells.optionalDate(row, 16);
            line.analysis = std::move(a);
        }
        v.lines.push_back(std::move(line));
    }
    if (v.lines.empty())
        common::raiseUserError("La hoja \"" + std::string(kVoucherWorksheet) +
                               "\" no tiene líneas de comprobante");
    return v;
}

// Date, number and type must all match; the same number under another date or type does not count.
// A null scalar means that no row was found.
bool sheetVoucherStored(store::TBD& bd, const SheetVoucher& voucher) {
    db::Connection& c = detail::companyConnection(bd);
    return !db::isNull(
        c.scalar("SELECT 1 FROM " + db::quoteIdentifier(bd.CContables().tableName()) +
                     " WHERE Fecha = ? AND Folio = ? AND Tipo = ?",
                 {db::Value{voucher.fecha.toIso()}, db::Value{static_cast<double>(voucher.folio)},
                  db::Value{voucher.tipo}}));
}

// The state is tested before the query, because a row still being typed is not yet in the table
// for the query to find.
void refuseUnsavedVoucher(store::TBD& bd) {
    db::Table& lines = bd.TRContables();
    if (!lines.active())
        return;
    if (lines.state() != db::DataSetState::Browse && lines.state() != db::DataSetState::Inactive)
        common::raiseUserError(kSheetVoucherInEdit);
    db::Connection& working = bd.session().database(lines.databaseName()).connection();
    if (!db::isNull(
            working.scalar("SELECT 1 FROM " + db::quoteIdentifier(lines.tableName()) + " LIMIT 1")))
        common::raiseUserError(kSheetVoucherInEdit);
}

// Both refusals come before the working tables are recreated, and the voucher is started before
// the first line is appended.
std::vector<std::string> loadSheetVoucher(store::TBD& bd, const SheetVoucher& voucher, bool replace,
                                          const common::CurrentUser* user) {
    refuseUnsavedVoucher(bd);
    if (!replace && sheetVoucherStored(bd, voucher))
        common::raiseUserError("Comprobante YA existe ");
    bd.recreateWorkingTables();
    vouchers::voucherBook(bd).startVoucher(voucher.tipo, voucher.folio, voucher.fecha,
                                           voucher.glosa);
    std::vector<std::string> memo;
    {
        // The bulk guards live in this block alone, so both have ended before posting starts.
        store::BulkMode linesBulk(bd.TRContables());
        store::BulkMode analysisBulk(bd.TRAnalisis());
        db::Table& lines = bd.TRContables();
        db::Table& analysis = bd.TRAnalisis();
        for (const SheetVoucherLine& line : voucher.lines) {
            lines.append();
            lines.field("Cuenta").setAsString(line.cuenta);
            lines.field("Descripcion").setAsString(db::cutToCharacters(line.descripcion, 50));
            lines.field("CentroCosto").setAsString(line.centroCosto);
            lines.field("Glosa").setAsString(line.glosa);
            lines.field("Documento").setAsString(line.documento);
            lines.field("Debe").setAsFloat(line.debe);
            lines.field("Haber").setAsFloat(line.haber);
            lines.post();
            memo.push_back(line.cuenta + " " + line.descripcion);
            if (!line.analysis)
                continue;
            const SheetAnalysis& a = *line.analysis;
            analysis.append();
            // Copied from the line just posted, so both rows share key and amounts. Fecha, Folio,
            // Tipo and Linea are not set in this function; they are taken as the line holds them.
            for (const char* key :
                 {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Descripcion", "Debe", "Haber"})
                analysis.field(key).setValue(lines.field(key).value());
            analysis.field("TipoAuxiliar").setAsString(a.tipoAuxiliar);
            analysis.field("Auxiliar").setAsString(a.auxiliar);
            analysis.field("TipoReferencia").setAsString(a.tipoReferencia);
            analysis.field("Referencia").setAsFloat(a.referencia);
            // A date left blank in the sheet leaves its field unset.
            if (a.fechaReferencia)
                analysis.field("FechaReferencia").setAsDate(*a.fechaReferencia);
            if (a.fechaVencimiento)
                analysis.field("FechaVencimiento").setAsDate(*a.fechaVencimiento);
            analysis.post();
        }
    }
    vouchers::PostRequest request;
    request.mode = replace ? vouchers::PostMode::Replace : vouchers::PostMode::NewVoucherKeepNumber;
    if (user != nullptr) {
        request.user = user;
        request.right = common::Right::Insert;
    }
    (void)vouchers::postVoucher(bd, request);
    memo.emplace_back("FIN");
    return memo;
}

} // namespace tesela::maintenance
