/*
 * Turns the documents read for a tax file into its text lines, separated by semicolons. Each
 * document fills a FieldLine by field number, and fields not set stay empty but keep their place.
 * The purchase book writes one line per document, the sales book sums up runs of receipts, and the
 * small-business file is cut into parts with a title each. RUT, rate and name pass through the
 * shared cleaning functions first, because joined() does no quoting or escaping.
 */
#include "taxdocs/tax_file_lines.h"

#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/text/trim.h"
#include "taxdocs/document_store.h"
#include "taxdocs/document_types.h"
#include "taxdocs/tax_file_layouts.h"

#include <cmath>
#include <fmt/format.h>

namespace tesela::taxdocs {

namespace {

using Fields = std::vector<std::string>;

// Puts separators between fields and none after the last; empty fields still count, so three empty
// ones give ";;".
std::string joined(const Fields& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ';';
        line += fields[i];
    }
    return line;
}

// A plain number without thousands separators: whole pesos as digits only.
std::string plainNumber(double value) {
    if (std::nearbyint(value) == value)
        return numberText(value);
    return fmt::format("{}", value);
}

// Book files: a value greater than 0 as a plain number, else empty.
std::string bookAmount(double value) {
    return value > 0 ? plainNumber(value) : std::string();
}

std::string dateText(const std::optional<db::Date>& date) {
    return date ? date->toIso() : std::string();
}

// The prefix covers both FEXENTA and FEXENTAEL. These lines carry no VAT rate, or "0" in the
// small-business file.
bool exemptInvoice(std::string_view type) {
    return text::trimmed(type).starts_with("FEXENTA");
}

std::string code(std::optional<std::string_view> c) {
    return c ? std::string(*c) : std::string();
}

std::string documentName(const TaxFileDocument& d) {
    return d.tipo + " " + numberText(d.documento);
}

// Starts with as many empty fields as the layout has, so a line has the right width however few
// are set. A number outside the layout makes at() throw instead of shifting columns.
class FieldLine {
public:
    explicit FieldLine(TaxFileKind kind)
        : fields_(static_cast<std::size_t>(taxFileFieldCount(kind))) {}
    // Field n, counted from 1 as the authority's layouts count them.
    FieldLine& set(int n, std::string value) {
        fields_.at(static_cast<std::size_t>(n - 1)) = std::move(value);
        return *this;
    }
    std::string text() const { return joined(fields_); }

private:
    Fields fields_;
};

// The total in field 29 is added up from the amounts, not taken from d.total. The code and rate of
// other taxes appear only together with an amount above 0.
std::string purchaseLine(const TaxFileDocument& d, const TaxFileRates& rates) {
    FieldLine line(TaxFileKind::PurchaseBook);
    const bool otherTaxes = d.impuestos > 0;
    line.set(1, code(purchaseTypeCode(d.tipo)))
        .set(2, numberText(d.documento))
        .set(3, taxFileRut(d))
        .set(4, exemptInvoice(d.tipo) ? std::string() : taxFileRateText(rates.vat))
        .set(5, taxFileName(d.nombre))
        .set(6, "1")
        .set(7, dateText(d.fecha))
        .set(9, bookAmount(d.exento))
        .set(10, bookAmount(d.neto))
        .set(11, bookAmount(d.valorIva))
        .set(15, otherTaxes ? std::string(kPurchaseOtherTaxCode) : std::string())
        .set(16, otherTaxes ? std::string(kPurchaseOtherTaxRate) : std::string())
        .set(17, bookAmount(d.impuestos))
        .set(27, bookAmount(d.folio))
        .set(29, bookAmount(d.neto + d.exento + d.valorIva + d.impuestos));
    return line.text();
}

// A total of 0 or less marks the document with "A" in field 7. Field 40 is added up from the
// amounts, so it is empty when they come to 0.
std::string salesDocumentLine(const TaxFileDocument& d, const TaxFileRates& rates) {
    FieldLine line(TaxFileKind::SalesBook);
    const bool ila = d.imp1 > 0;
    line.set(1, code(salesTypeCode(d.tipo)))
        .set(2, numberText(d.documento))
        .set(3, taxFileRut(d))
        .set(4, exemptInvoice(d.tipo) ? std::string() : taxFileRateText(rates.vat))
        .set(5, taxFileName(d.nombre))
        .set(6, dateText(d.fecha))
        .set(7, d.total <= 0 ? "A" : "")
        .set(8, bookAmount(d.exento))
        .set(9, bookAmount(d.neto))
        .set(10, bookAmount(d.valorIva))
        .set(12, ila ? std::string(kSalesIlaCode) : std::string())
        .set(13, ila ? taxFileRateText(rates.ila) : std::string())
        .set(14, bookAmount(d.imp1))
        .set(40, bookAmount(d.exento + d.neto + d.valorIva + d.imp1));
    if (isSalesCreditNote(d.tipo)) {
        // The default code serves two cases: no referenced document was found, or its type is not
        // in the sales table. A found FACTURA gives "30".
        const auto referenced = d.facturaTipo ? salesTypeCode(*d.facturaTipo) : std::nullopt;
        line.set(22, referenced ? std::string(*referenced) : std::string(kDefaultReferenceCode))
            .set(23, numberText(d.factura));
    }
    return line.text();
}

// A run of receipts of one type, written as one summary line.
struct ReceiptRun {
    // Kept trimmed by salesBookLines(), as the exact comparison with the exempt receipt name in
    // line() requires.
    std::string tipo;
    int count = 0;
    double exento = 0;
    double neto = 0;
    double valorIva = 0;
    double imp1 = 0;

    void add(const TaxFileDocument& d) {
        ++count;
        exento += d.exento;
        neto += d.neto;
        valorIva += d.valorIva;
        imp1 += d.imp1;
    }

    // Field 2 carries the number of receipts instead of a document number; RUT, name and date stay
    // empty because the line stands for many documents.
    std::string line(const TaxFileRates& rates) const {
        FieldLine line(TaxFileKind::SalesBook);
        const bool ila = imp1 > 0;
        line.set(1, code(salesTypeCode(tipo)))
            .set(2, std::to_string(count))
            .set(4, tipo == kExemptReceiptTypeName ? std::string() : taxFileRateText(rates.vat))
            .set(8, bookAmount(exento))
            .set(9, bookAmount(neto))
            .set(10, bookAmount(valorIva))
            .set(12, ila ? std::string(kSalesIlaCode) : std::string())
            .set(13, ila ? taxFileRateText(rates.ila) : std::string())
            .set(14, bookAmount(imp1))
            .set(40, bookAmount(exento + neto + valorIva + imp1));
        return line.text();
    }

    static constexpr std::string_view kExemptReceiptTypeName = "BOLEXENTA";
};

// Compares exactly, so the caller trims the type first.
bool receiptType(std::string_view type) {
    return type == "BOLETA" || type == "BOLEXENTA";
}

// Unlike the book files, zero amounts are written as numbers, an exempt invoice has rate "0", and
// the total is the stored one.
std::string smallBusinessLine(const TaxFileDocument& d, const TaxFileRates& rates) {
    FieldLine line(TaxFileKind::SmallBusinessPurchases);
    line.set(1, code(purchaseTypeCode(d.tipo)))
        .set(2, numberText(d.documento))
        .set(3, taxFileRut(d))
        .set(4, exemptInvoice(d.tipo) ? std::string("0") : taxFileRateText(rates.vat))
        .set(5, smallBusinessName(d.nombre))
        .set(6, "1")
        .set(7, dateText(d.fecha))
        .set(8, d.total <= 0 ? "A" : "")
        .set(9, plainNumber(d.exento))
        .set(10, plainNumber(d.neto))
        .set(11, plainNumber(d.valorIva))
        .set(18, plainNumber(d.total));
    return line.text();
}

} // namespace

// An invalid RUT, or one whose formatted text is not 12 characters long, raises a user error that
// names the document.
std::string taxFileRut(const TaxFileDocument& document) {
    std::string rut = std::string(text::trimmed(document.rut));
    if (!common::checkAndFormatRut(rut) || rut.size() != 12)
        common::raiseUserError(std::string(common::kRutInvalido) + "en documento " +
                               documentName(document) + " : " + document.rut);
    // Cuts by fixed positions, which is why the length is checked above: "12.345.678-5" becomes
    // "12345678-5". A blank in a shorter RUT's leading place is dropped below.
    const std::string plain =
        rut.substr(0, 2) + rut.substr(3, 3) + rut.substr(7, 3) + "-" + rut.substr(11, 1);
    std::string noBlanks;
    for (char c : plain)
        if (c != ' ')
            noBlanks += c;
    return noBlanks;
}

// Turns a decimal comma into a point: "19,5" gives "19.5".
std::string taxFileRateText(std::string_view rate) {
    std::string out(text::trimmed(rate));
    for (char& c : out)
        if (c == ',')
            c = '.';
    return out;
}

// A semicolon in a name would add a field and move the rest of the line; a line break would split
// the record. Each becomes one blank.
std::string taxFileName(std::string_view name) {
    std::string out;
    for (char c : name)
        out += (c == ';' || c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

std::string smallBusinessName(std::string_view name) {
    static constexpr std::string_view kDropped = "!\"#$%&()*+/=?[\\]^{}";
    static constexpr std::string_view kDroppedMarks[] = {"\u2019", "\u201D", "\u00A1",
                                                         "\u00A8", "\u00B4", "\u00BF"};
    // Semicolons become blanks before the other marks are dropped, so the words around them stay
    // apart.
    const std::string cleaned = taxFileName(name);
    std::string out;
    for (std::size_t i = 0; i < cleaned.size();) {
        bool dropped = false;
        // These marks take several bytes in UTF-8, so each is compared and skipped whole. The
        // search below goes byte by byte but drops ASCII signs only, which leaves letters such as
        // "ñ" intact. "¡Sol & Mar!" becomes "Sol  Mar", with both blanks kept.
        for (std::string_view mark : kDroppedMarks)
            if (std::string_view(cleaned).substr(i).starts_with(mark)) {
                i += mark.size();
                dropped = true;
                break;
            }
        if (dropped)
            continue;
        if (kDropped.find(cleaned[i]) == std::string_view::npos)
            out += cleaned[i];
        ++i;
    }
    return out;
}

std::vector<std::string> purchaseBookLines(const std::vector<TaxFileDocument>& documents,
                                           const TaxFileRates& rates) {
    // With no documents the result is the title line alone.
    std::vector<std::string> lines{std::string(taxFileTitleLine(TaxFileKind::PurchaseBook))};
    for (const TaxFileDocument& d : documents)
        lines.push_back(purchaseLine(d, rates));
    return lines;
}

std::vector<std::string> salesBookLines(const std::vector<TaxFileDocument>& documents,
                                        const TaxFileRates& rates) {
    std::vector<std::string> lines{std::string(taxFileTitleLine(TaxFileKind::SalesBook))};
    // The open run of receipts, if any. It grows while the type stays the same, so receipts have
    // to arrive sorted by type; BOLETA, BOLETA, BOLEXENTA, FACTURA gives two summary lines and one
    // invoice line.
    std::optional<ReceiptRun> run;
    auto closeRun = [&] {
        if (run)
            lines.push_back(run->line(rates));
        run.reset();
    };
    for (const TaxFileDocument& d : documents) {
        const std::string type(text::trimmed(d.tipo));
        if (!receiptType(type)) {
            // The pending summary goes out before this document's line, which keeps the order of
            // the input.
            closeRun();
            lines.push_back(salesDocumentLine(d, rates));
            continue;
        }
        if (run && run->tipo != type)
            closeRun();
        if (!run)
            run = ReceiptRun{type};
        run->add(d);
    }
    // Without this, receipts at the end of the list would be missing from the file.
    closeRun();
    return lines;
}

std::vector<std::vector<std::string>>
smallBusinessParts(const std::vector<TaxFileDocument>& documents, const TaxFileRates& rates) {
    std::vector<std::vector<std::string>> parts;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // True at index 0 too, so parts.back() exists before its first use. 120 documents give
        // parts of 50, 50 and 20, each with its own title; no documents give no parts at all.
        if (i % kSmallBusinessPartSize == 0)
            parts.push_back({std::string(taxFileTitleLine(TaxFileKind::SmallBusinessPurchases))});
        parts.back().push_back(smallBusinessLine(documents[i], rates));
    }
    return parts;
}

} // namespace tesela::taxdocs
