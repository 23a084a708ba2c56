/*
 * Looks up stored vouchers by number, records the print in the audit log and sends the pages to
 * the printer, in a signed and an analysed layout. Both prints keep the same order: the lookup
 * must find something before the audit entry is written, and the listing is opened only after
 * that. The lookup gives just keys or headers; the lines of each voucher are read inside the print
 * loop, right before its pages are drawn.
 */
#include "vouchers/voucher_print.h"

#include "common/core/date_text.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_print_analysis.h"
#include "vouchers/voucher_print_layout.h"
#include "vouchers/voucher_sheet.h"

namespace tesela::vouchers {

namespace numbered_print {

// Folio 5 with hasta 8 gives "5 al 8 " and the date; hasta 0 gives "5 " and the date. The date is
// the current voucher's even for a range, whose vouchers may carry others.
std::string numbersAndDate(const VoucherPrintRequest& request) {
    std::string text = std::to_string(request.folio);
    if (request.range())
        text += " al " + std::to_string(request.hasta);
    return text + " " + common::dateToText(request.current.fecha);
}

// The vouchers "Im&prime" takes, checked before anything is written or printed.
std::vector<VoucherKey> signedVoucherKeys(store::TBD& bd, const VoucherPrintRequest& request) {
    std::vector<VoucherKey> keys;
    if (!request.range()) {
        // Date and type come from the current voucher and only the number from the request, so the
        // same number stored under another type or date does not count as found.
        const VoucherKey key{request.current.fecha, request.folio, request.current.tipo};
        if (!storedVoucherHeader(bd, key))
            common::raiseUserError(kSignedVoucherMissing);
        keys.push_back(key);
        return keys;
    }
    // A range ignores the current voucher's date and type. Bounds the wrong way round, such as 9
    // to 3, match no row and end in the range error below.
    for (const StoredVoucherHeader& header : vouchersNumbered(bd, request.folio, request.hasta))
        keys.push_back(header.key);
    if (keys.empty())
        common::raiseUserError(kVoucherRangeMissing);
    return keys;
}

} // namespace numbered_print

std::vector<StoredVoucherHeader> vouchersNumbered(store::TBD& bd, std::int64_t desde,
                                                  std::int64_t hasta) {
    db::Statement st = bd.CContables().connection().prepare(
        "SELECT Fecha, Folio, Tipo, Glosa, Centralizacion FROM " +
        db::quoteIdentifier(bd.CContables().tableName()) +
        " WHERE Folio >= :desde AND Folio <= :hasta ORDER BY Folio, Tipo, Fecha");
    st.bindAll({db::Value{static_cast<double>(desde)}, db::Value{static_cast<double>(hasta)}});
    std::vector<StoredVoucherHeader> headers;
    while (st.step()) {
        StoredVoucherHeader header;
        // A row without a usable date stays in the list with a default Date instead of being
        // dropped.
        header.key.fecha = db::dateOf(st.column(0)).value_or(db::Date{});
        header.key.folio = static_cast<std::int64_t>(db::numberOf(st.column(1)));
        header.key.tipo = db::textOf(st.column(2));
        header.glosa = db::textOf(st.column(3));
        header.centralizacion = db::numberOf(st.column(4)) != 0;
        headers.push_back(std::move(header));
    }
    return headers;
}

std::string signedPrintAuditText(const VoucherPrintRequest& request) {
    return "Imprime  Comprobante " + numbered_print::numbersAndDate(request);
}

std::string analysedPrintAuditText(const VoucherPrintRequest& request) {
    return "Imprime  Comprobante con Análisis " + numbered_print::numbersAndDate(request);
}

void printSignedVouchers(store::TBD& bd, common::LinePrinter& printer,
                         const VoucherPrintRequest& request,
                         const std::function<void(common::LinePrinter&)>& askPaperMode) {
    const std::vector<VoucherKey> keys = numbered_print::signedVoucherKeys(bd, request);
    // Written before the paper question and the printing, so the entry precedes anything that may
    // fail in them.
    bd.audit().grababitacora(signedPrintAuditText(request));
    // An empty function is accepted: the question is skipped and the paper mode stays as it was.
    if (askPaperMode)
        askPaperMode(printer);

    common::ListingGuard guard(printer);
    printer.beginListing(kVoucherPrintTitle);
    defineSheetColumns(printer);
    printer.openDocument();
    AccountNames names(bd.Cuentas());
    for (const VoucherKey& key : keys) {
        std::optional<VoucherSheet> sheet = readStoredVoucherSheet(bd, key);
        if (!sheet)
            continue;                      // deleted meanwhile by another session
        sheet->centralizationNote.clear(); // no second subtitle on the signed voucher
        // Set again for every voucher, before its pages, because a range can mix types.
        printer.setSubtitles(spacedTypeWord(key.tipo));
        printSheetPages(printer, *sheet, names, true);
    }
    printer.closeDocument();
}

std::optional<std::string> printAnalysedVouchers(store::TBD& bd, common::LinePrinter& printer,
                                                 const VoucherPrintRequest& request) {
    // A single voucher is searched as the range folio to folio, which may return several headers
    // when types or dates share the number.
    const std::vector<StoredVoucherHeader> headers =
        vouchersNumbered(bd, request.folio, request.range() ? request.hasta : request.folio);
    if (headers.empty()) {
        // Nothing found ends in two ways: an exception for a single number, a returned text for a
        // range. Callers have to handle both.
        if (!request.range())
            common::raiseUserError(kAnalysedVoucherMissing);
        return std::string(kVoucherRangeMissing);
    }
    bd.audit().grababitacora(analysedPrintAuditText(request));

    common::ListingGuard guard(printer);
    printer.beginListing(kVoucherPrintTitle);
    printer.setSubtitles("Auxiliares");
    defineAnalysisColumns(printer);
    printer.openDocument();
    // With number 12 stored under three types, headers holds three entries but a single request
    // prints just the first; a range 12 to 12 prints all three.
    const std::size_t count = request.range() ? headers.size() : 1;
    for (std::size_t i = 0; i < count; ++i)
        printAnalysedVoucherPages(printer, readAnalysedVoucher(bd, headers[i].key));
    printer.closeDocument();
    return std::nullopt;
}

} // namespace tesela::vouchers
