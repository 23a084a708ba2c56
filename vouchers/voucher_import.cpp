// "Desde Excel": each voucher of the sheet goes through the same checks and the same posting as
// one typed by hand, in new-voucher mode without renumbering; a refused voucher is reported and
// leaves nothing behind.
#include "vouchers/voucher_import.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_parse.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/error.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

#include <cmath>

namespace tesela::vouchers {

using store::TBD;

namespace {

namespace column {
// Columns count from 0, so 0 is sheet column A, 4 is E and 16 is Q. Columns 3 and 11 (D and L) are
// not read.
constexpr int kDate = 0, kType = 1, kNumber = 2, kAccount = 4, kDescription = 5, kDocument = 6,
              kCostCentre = 7, kItem = 8, kDebit = 9, kCredit = 10, kAuxiliary = 12,
              kDocumentType = 13, kDocumentNumber = 14, kDocumentDate = 15, kDueDate = 16;
}

// Only blanks are removed, not tabs or line breaks, and blanks inside the text stay: "  FA 12 "
// gives "FA 12". A text of blanks alone becomes empty, which lets callers treat it as a missing
// value.
std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string cellString(const sheet::SheetData& sheet, int row, int col) {
    return trimmed(sheet::cellText(sheet.cell(row, col)));
}

// A real date cell is converted from its parts; any other cell is read as text, first in the
// program's date format and then as ISO. No value means the cell could not be read as a date.
std::optional<db::Date> cellDate(const sheet::SheetData& sheet, int row, int col) {
    const sheet::SheetCell& cell = sheet.cell(row, col);
    if (const auto* date = std::get_if<sheet::SheetDate>(&cell))
        return db::Date::make(date->year, date->month, date->day);
    const std::string text = cellString(sheet, row, col);
    if (auto date = common::dateFromText(text))
        return date;
    return db::Date::fromIso(text);
}

// A missing number and an unreadable one are kept apart: an empty or blank cell counts as 0, while
// an unreadable text or a non-finite value gives no result. Callers that need a number present
// must therefore reject 0 themselves.
std::optional<double> cellNumber(const sheet::SheetData& sheet, int row, int col) {
    const sheet::SheetCell& cell = sheet.cell(row, col);
    if (sheet::isEmpty(cell))
        return 0.0;
    if (const auto* number = std::get_if<double>(&cell))
        return std::isfinite(*number) ? std::optional<double>(*number) : std::nullopt;
    const std::string text = cellString(sheet, row, col);
    if (text.empty())
        return 0.0;
    return common::parseChileanNumber(text);
}

// Rows are counted from 0 internally; messages show the number the user sees in the sheet, so row
// 1 reads as 2.
std::string rowText(int row) {
    return std::to_string(row + 1);
}

// An empty cell passes as 0, so a line may fill just one of the two amount columns. Negative
// amounts are refused rather than moved to the other side.
double amountOf(const sheet::SheetData& sheet, int row, int col) {
    const auto number = cellNumber(sheet, row, col);
    if (!number || *number < 0)
        common::raiseUserError("Monto no válido en la fila " + rowText(row) + ": '" +
                               cellString(sheet, row, col) + "'");
    return *number;
}

// An empty cell is a legitimate absence that the caller fills with a default; a filled cell that
// is no date is an error, so a typing mistake does not silently turn into the default date.
std::optional<db::Date> optionalDate(const sheet::SheetData& sheet, int row, int col) {
    if (cellString(sheet, row, col).empty())
        return std::nullopt;
    auto date = cellDate(sheet, row, col);
    if (!date)
        common::raiseUserError("Fecha no válida en la fila " + rowText(row) + ": '" +
                               cellString(sheet, row, col) + "'");
    return date;
}

// For these auxiliary types the auxiliary code is a RUT and must pass the check; codes of other
// types are taken as they stand.
bool rutChecked(std::string_view auxiliaryType) {
    return auxiliaryType == "CLIENTES" || auxiliaryType == "PROVEEDORES" ||
           auxiliaryType == "HONORARIOS" || auxiliaryType == "PERSONAL" || auxiliaryType == "OTROS";
}

struct SheetVoucher {
    int firstRow = 0;
    int lastRow = 0; // inclusive, 0-based
    std::string dateText, tipo, numberText;
};

// Consecutive rows with the same date, type and number, from row 2 while column A holds a value.
std::vector<SheetVoucher> groupRows(const sheet::SheetData& sheet) {
    std::vector<SheetVoucher> vouchers;
    // Row 0 holds the headings and is skipped.
    for (int row = 1; row < sheet.rowCount(); ++row) {
        const std::string date = cellString(sheet, row, column::kDate);
        // The first row without a date ends the reading, so anything below a gap is ignored.
        if (date.empty())
            break;
        const std::string tipo = cellString(sheet, row, column::kType);
        const std::string number = cellString(sheet, row, column::kNumber);
        if (vouchers.empty() || vouchers.back().dateText != date || vouchers.back().tipo != tipo ||
            vouchers.back().numberText != number)
            vouchers.push_back({row, row, date, tipo, number});
        else
            vouchers.back().lastRow = row;
    }
    return vouchers;
}

// Checks the heading data on the group's first row, which is enough because the other rows have
// the same three texts. Nothing is set in the voucher book until date, year, type and number have
// all passed.
void startSheetVoucher(TBD& bd, const sheet::SheetData& sheet, const SheetVoucher& voucher) {
    const auto date = cellDate(sheet, voucher.firstRow, column::kDate);
    if (!date)
        common::raiseUserError("Fecha no válida: '" + voucher.dateText + "'");
    if (date->year != bd.state().process.year())
        common::raiseUserError("Fecha " + common::dateToText(*date) + " fuera del año de proceso");
    if (voucher.tipo != "I" && voucher.tipo != "E" && voucher.tipo != "T")
        common::raiseUserError("Tipo de comprobante no válido: '" + voucher.tipo + "'");
    const auto number = cellNumber(sheet, voucher.firstRow, column::kNumber);
    // An empty number cell arrives as 0 and fails the lower limit, and 12.5 fails the comparison
    // with its floor. The range test also comes before the conversion to an integer below, which
    // would be undefined for a double too large for the type.
    if (!number || *number < 1 || *number > static_cast<double>(kLargestFolio) ||
        *number != std::floor(*number))
        common::raiseUserError("Número de comprobante no válido: '" + voucher.numberText + "'");
    // The default description starts empty; appendSheetLine() replaces it after each line.
    voucherBook(bd).startVoucher(voucher.tipo, static_cast<std::int64_t>(*number), *date, "");
}

// Adds one sheet row as a working line and, when the account asks for it, the analysis row that
// belongs to it. The voucher must have been started first, because its date and folio are read
// here.
void appendSheetLine(TBD& bd, const sheet::SheetData& sheet, int row) {
    const std::string code = cellString(sheet, row, column::kAccount);
    const auto account = store::findAccount(bd.Cuentas(), code);
    // Both amounts are read before the append, so a bad amount is refused while no new line is
    // pending.
    const double debe = amountOf(sheet, row, column::kDebit);
    const double haber = amountOf(sheet, row, column::kCredit);
    db::Table& lines = bd.TRContables();
    lines.append();
    lines.field("Cuenta").setAsString(code);
    lines.field("Descripcion").setAsString(cellString(sheet, row, column::kDescription));
    lines.field("Documento").setAsString(cellString(sheet, row, column::kDocument));
    // Cost centre and item are copied only for accounts that use them; values in those columns are
    // otherwise ignored. An unknown account takes neither and gets no analysis row here.
    if (account && account->costCentre)
        lines.field("CentroCosto").setAsString(cellString(sheet, row, column::kCostCentre));
    if (account && account->expenseItem)
        lines.field("Glosa").setAsString(cellString(sheet, row, column::kItem));
    lines.field("Debe").setAsFloat(debe);
    lines.field("Haber").setAsFloat(haber);
    lines.post();
    // The row's description becomes the default carried to the next line. It is cut to the same
    // length as in startVoucher().
    voucherBook(bd).currentVoucher().defaultDescription =
        db::cutToCharacters(cellString(sheet, row, column::kDescription), kDefaultDescriptionSize);
    if (!account || !analysisRequired(*account))
        return;

    std::string auxiliary = cellString(sheet, row, column::kAuxiliary);
    // The type test comes first, so the RUT check is not run on codes of other kinds.
    if (rutChecked(account->auxiliaryType) && !common::checkAndFormatRut(auxiliary))
        common::raiseUserError(
            "Error en rut : " + auxiliary + "  Tipo : " + lines.field("Tipo").asString() +
            "  folio : " + std::to_string(voucherBook(bd).currentVoucher().folio));
    // An empty cell gives document number 0 and is accepted at this point; a fraction such as
    // 120.5 is not.
    const auto documentNumber = cellNumber(sheet, row, column::kDocumentNumber);
    if (!documentNumber || *documentNumber != std::floor(*documentNumber))
        common::raiseUserError("Número de documento no válido en la fila " + rowText(row));
    db::Table& analysis = bd.TRAnalisis();
    analysis.append();
    // Copied from the posted line, so the analysis row shares its key, description and amounts.
    for (const char* key :
         {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Descripcion", "Debe", "Haber"})
        analysis.field(key).setValue(lines.field(key).value());
    analysis.field("TipoAuxiliar").setAsString(account->auxiliaryType);
    analysis.field("Auxiliar").setAsString(auxiliary);
    analysis.field("TipoReferencia").setAsString(cellString(sheet, row, column::kDocumentType));
    analysis.field("Referencia").setAsFloat(*documentNumber);
    const auto documentDate = optionalDate(sheet, row, column::kDocumentDate);
    const auto dueDate = optionalDate(sheet, row, column::kDueDate);
    // startSheetVoucher() has set the date before any line is added, so the optional holds a value
    // here.
    const db::Date voucherDate = *voucherBook(bd).currentVoucher().fecha;
    analysis.field("FechaReferencia").setAsDate(documentDate.value_or(voucherDate));
    // The due date falls back to the document date and then to the voucher date. For a voucher of
    // 15 March with a document date of 10 March and no due date, both fields get 10 March; with
    // neither date given, both get 15 March.
    analysis.field("FechaVencimiento")
        .setAsDate(dueDate.value_or(documentDate.value_or(voucherDate)));
    analysis.post();
}

void importOne(TBD& bd, const common::CurrentUser& user, const sheet::SheetData& sheet,
               const SheetVoucher& voucher) {
    // Each voucher begins on fresh working tables, so rows left by a refused one do not end up in
    // the next.
    bd.recreateWorkingTables();
    startSheetVoucher(bd, sheet, voucher);
    {
        // Bulk mode is confined to the inner block and has ended on both tables before
        // postVoucher() reads them.
        store::BulkMode linesBulk(bd.TRContables());
        store::BulkMode analysisBulk(bd.TRAnalisis());
        for (int row = voucher.firstRow; row <= voucher.lastRow; ++row)
            appendSheetLine(bd, sheet, row);
    }
    PostRequest request;
    // The voucher is posted as new but under the number given in the sheet.
    request.mode = PostMode::NewVoucherKeepNumber;
    request.user = &user;
    request.right = common::Right::Insert;
    (void)postVoucher(bd, request);
}

} // namespace

// Vouchers are handled one by one, each in its own posting, so a refusal does not affect those
// stored before or after it. The insert right is checked before any row is read.
VoucherImportResult importVouchers(TBD& bd, const common::CurrentUser& user,
                                   const sheet::SheetData& sheet, const ImportProgress& progress) {
    user.requireRight(common::Right::Insert);
    VoucherImportResult result;
    const std::vector<SheetVoucher> vouchers = groupRows(sheet);
    int done = 0;
    for (const SheetVoucher& voucher : vouchers) {
        // The number is read again because the refusal may be due to that very cell. An
        // unreadable, negative or too large value is reported as folio 0, which also keeps the
        // conversion within range; a fraction is dropped, so 12.5 is reported as 12.
        auto refuse = [&](const char* reason) {
            const auto number = cellNumber(sheet, voucher.firstRow, column::kNumber);
            const bool whole =
                number && *number >= 0 && *number <= static_cast<double>(kLargestFolio);
            result.refused.push_back({voucher.tipo, whole ? static_cast<std::int64_t>(*number) : 0,
                                      voucher.firstRow + 1, voucher.lastRow + 1, reason});
        };
        try {
            importOne(bd, user, sheet, voucher);
            // Counted only once importOne() has returned, that is, after posting.
            ++result.stored;
        } catch (const common::UserError& error) {
            refuse(error.what());
        } catch (const db::EngineError& error) {
            // User errors and database errors refuse one voucher and the loop goes on; an
            // exception of another type ends the whole import.
            refuse(error.what());
        }
        // Called after each voucher, stored or refused, so the count reaches the total in either
        // case.
        if (progress)
            progress(++done, static_cast<int>(vouchers.size()));
    }
    // Clears the rows of the last voucher, so the working tables do not keep imported data.
    bd.recreateWorkingTables();
    return result;
}

VoucherImportResult importVouchersFromFile(TBD& bd, const common::CurrentUser& user,
                                           const std::filesystem::path& file,
                                           const ImportProgress& progress) {
    // Checked before the file is opened, so a user without the right gets that message rather than
    // one about the file. importVouchers() repeats the check for callers that bring their own
    // sheet.
    user.requireRight(common::Right::Insert);
    sheet::SheetData sheet;
    try {
        sheet = sheet::readSheet(file, kVoucherSheetName);
    } catch (const sheet::SheetError& error) {
        // A sheet that cannot be read stops the import before any voucher is touched, and reaches
        // the user as an ordinary user error.
        common::raiseUserError(error.what());
    }
    return importVouchers(bd, user, sheet, progress);
}

std::vector<std::string> importReportLines(const VoucherImportResult& result) {
    std::vector<std::string> lines;
    lines.push_back("Comprobantes grabados: " + std::to_string(result.stored));
    // Refused vouchers follow the total in sheet order; their row numbers already count from 1, so
    // they are printed unchanged.
    for (const RefusedVoucher& refused : result.refused)
        lines.push_back("Comprobante con problemas  Tipo : " + refused.tipo +
                        "     folio : " + std::to_string(refused.folio) + "  (filas " +
                        std::to_string(refused.firstRow) + " a " + std::to_string(refused.lastRow) +
                        "): " + refused.reason);
    return lines;
}

} // namespace tesela::vouchers
