/*
 * Gathers a year's fee receipts into one record per earner and turns those records into printed
 * certificates, a summary list and a semicolon-separated statement file. readFeeYear comes first:
 * it numbers the certificates and applies the monthly factors, and the outputs reuse its records
 * without reading the database again. Certificate numbers and adjusted retentions therefore agree
 * across the three outputs as long as they get the same records. The certificates also print the
 * factors, so they need the same ones that were given to readFeeYear. The statement is built as
 * UTF-8 lines first and converted to Windows-1252 only when written.
 */
#include "taxdocs/fee_annual.h"

#include "common/config/atomic_file.h"
#include "common/config/file_access_error.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/text/trim.h"
#include "platform/text/windows1252.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_store.h"
#include "taxdocs/fee_store.h"

#include <cctype>
#include <cmath>
#include <map>

namespace tesela::taxdocs {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// A null or non-text value gives an empty string, which is how an earner without a register entry
// ends up with a blank name.
std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Numeric columns may arrive as double or as 64-bit integer, and both are accepted. Null or text
// counts as 0, so an empty amount adds nothing to a sum.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// Mantissa 1045 with scale 3 gives 1.045. The double serves the printed factor column only; the
// adjusted amounts are computed from the exact decimal in readFeeYear.
double factorValue(const common::ExactDecimal& factor) {
    return static_cast<double>(factor.mantissa) / std::pow(10.0, factor.scale);
}

std::string amount(double value) {
    return common::formatAmount(value);
}

// "15 de marzo de 2024".
std::string certificateDate(const db::Date& date) {
    std::string month(common::monthName(date.month));
    // Only the first letter is lowered, for use inside a sentence. The empty check protects
    // month[0], and the cast to unsigned char is needed because tolower is undefined for negative
    // char values.
    if (!month.empty())
        month[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(month[0])));
    return std::to_string(date.day) + " de " + month + " de " + std::to_string(date.year);
}

// Lays out one certificate per page. It keeps references to the printer and the factors, so both
// must outlive it, and the six columns must be defined before page() is called.
class CertificatePrint {
public:
    CertificatePrint(LinePrinter& printer, int year, const FeeFactors& factors)
        : printer_(printer), year_(year), factors_(factors) {}

    void page(const FeeEarnerYear& earner, const db::Date& today) {
        const common::CompanyHeading& company = printer_.company();
        printer_.newPage();
        printer_.pageHeading();
        printer_.nextLine();
        printer_.boldOn();
        printer_.rightInColumn(6, "Certificado Nª " + std::to_string(earner.certificate));
        printer_.boldOff();
        printer_.nextLine();
        printer_.nextLine();
        printer_.leftInColumn(5, company.district + ", " + certificateDate(today));
        printer_.nextLine();
        printer_.nextLine();
        printer_.leftInColumn(1, "La empresa " + company.name);
        printer_.nextLine();
        printer_.leftInColumn(1, "Certifica que el Sr(a). " + earner.nombre + "       R.U.T.  " +
                                     earner.rut);
        printer_.nextLine();
        printer_.leftInColumn(1, "durante el año " + std::to_string(year_) +
                                     ", se le han pagado las siguientes rentas por concepto de "
                                     "honorarios, que se indican y sobre las cuales se le "
                                     "practicaron");
        printer_.nextLine();
        printer_.leftInColumn(1, " las retenciones de impuesto que señalan");
        printer_.nextLine();
        printer_.nextLine();
        table(earner);
        footer(company);
    }

private:
    void table(const FeeEarnerYear& earner) {
        // The top position is remembered because the vertical borders are drawn last, once the
        // height of the table is known.
        const int top = printer_.y();
        rule();
        printer_.halfLine();
        printer_.boldOn();
        printer_.rightInColumn(2, "Honorario");
        printer_.rightInColumn(3, "Retención");
        printer_.rightInColumn(4, "Factor");
        printer_.centredInColumns(5, 6, "Montos Actualizados");
        printer_.nextLine();
        printer_.leftInColumn(1, "Mes");
        printer_.rightInColumn(2, "Bruto");
        printer_.rightInColumn(3, "de Impuesto");
        printer_.rightInColumn(4, "Actua.");
        printer_.rightInColumn(5, "Honor. Bruto");
        printer_.rightInColumn(6, "Ret. de Impto.");
        printer_.boldOff();
        printer_.nextLine();
        rule();
        printer_.halfLine();
        // Twelve rows are printed whether or not a month has receipts. Months count from 1 and the
        // arrays from 0, so March reads index 2 of both the months and the factors.
        for (int month = 1; month <= 12; ++month) {
            const FeeMonth& m = earner.months[static_cast<std::size_t>(month - 1)];
            printer_.leftInColumn(1, common::monthName(month));
            printer_.rightInColumn(2, amount(m.gross));
            printer_.rightInColumn(3, amount(m.retention));
            printer_.rightInColumn(
                4, common::formatNumber(factorValue(factors_[static_cast<std::size_t>(month - 1)]),
                                        common::kThreeDecimalsFormat));
            printer_.rightInColumn(5, amount(m.adjustedGross));
            printer_.rightInColumn(6, amount(m.adjustedRetention));
            printer_.nextLine();
        }
        rule();
        printer_.halfLine();
        // Column 4 stays empty in this row, since the factors differ by month and have no
        // meaningful sum.
        const FeeMonth totals = earner.totals();
        printer_.boldOn();
        printer_.leftInColumn(1, "Totales");
        printer_.rightInColumn(2, amount(totals.gross));
        printer_.rightInColumn(3, amount(totals.retention));
        printer_.rightInColumn(5, amount(totals.adjustedGross));
        printer_.rightInColumn(6, amount(totals.adjustedRetention));
        printer_.boldOff();
        printer_.nextLine();
        // Taken before the closing rule and the half line after it, so the vertical borders end
        // exactly on that rule.
        const int bottom = printer_.y();
        rule();
        // "Montos Actualizados" spans columns 5 and 6: their border starts below it.
        for (int i = 1; i <= 6; ++i)
            printer_.verticalLine(printer_.column(i).x - kPad,
                                  i == 6 ? top + printer_.lineHeight() : top, bottom);
        printer_.verticalLine(right(), top, bottom);
        printer_.halfLine();
    }

    // A rule across the table at the current line, between two rows.
    void rule() { printer_.horizontalSegment(left(), right(), printer_.y()); }

    static constexpr int kPad = 3; // between a border and the text beside it

    void footer(const common::CompanyHeading& company) {
        printer_.nextLine();
        printer_.leftInColumn(1, "Se extiende el presente Certificado en cumplimiento de lo "
                                 "dispuesto en la Resolución Ex. N° 6509 del Servicio de ");
        printer_.nextLine();
        printer_.leftInColumn(1, "Impuestos Internos, publicado en el Diario Oficial de fecha 20 "
                                 "de diciembre de 1993. ");
        // Leaves blank space for the signature above the line printed next.
        for (int i = 0; i < 10; ++i)
            printer_.nextLine();
        printer_.centred("________________________________");
        printer_.nextLine();
        printer_.centred(company.legalRepresentative);
        printer_.nextLine();
        printer_.centred(company.legalRepresentativeRut);
        printer_.nextLine();
        printer_.centred("Representante Legal");
        printer_.nextLine();
    }

    // Equals the x of the first vertical border, so the horizontal rules and that border meet at
    // the corner.
    int left() const { return printer_.column(1).x - kPad; }
    int right() const { return printer_.column(6).x + printer_.column(6).width; }

    LinePrinter& printer_;
    int year_;
    const FeeFactors& factors_;
};

} // namespace

// Adds up the adjusted amounts already stored per month instead of applying a factor to the yearly
// sum, so the totals match the printed columns. hasReceipts becomes true if at least one month has
// receipts.
FeeMonth FeeEarnerYear::totals() const {
    FeeMonth sum;
    for (const FeeMonth& m : months) {
        sum.hasReceipts = sum.hasReceipts || m.hasReceipts;
        sum.gross += m.gross;
        sum.retention += m.retention;
        sum.adjustedGross += m.adjustedGross;
        sum.adjustedRetention += m.adjustedRetention;
    }
    return sum;
}

std::vector<FeeEarnerYear> readFeeYear(store::TBD& bd, int year, const FeeFactors& factors,
                                       int firstCertificate) {
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    // Held until the function returns, so the rows are read within one read transaction.
    db::ReadTransaction snapshot(c);
    // The LEFT JOIN keeps receipts whose Rut is not in the earners table. Ordering by Rut first is
    // essential: the loop below compares a row only with the last earner, so scattered rows would
    // split one person over several certificates.
    db::Statement st = c.prepare(
        "SELECT b.Rut, h.Nombre, b.MesProceso, b.Neto, b.ValorIva FROM " + sql.headers +
        " AS b LEFT JOIN " + sql.earners +
        " AS h ON h.Rut = b.Rut WHERE b.AnoProceso = ? AND b.MesProceso >= 1 AND b.MesProceso "
        "<= 12 ORDER BY b.Rut, b.MesProceso, b.tipodocumento, b.Documento");
    st.bindAll({db::Value{static_cast<double>(year)}});
    std::vector<FeeEarnerYear> earners;
    while (st.step()) {
        const std::string rut = textOf(st.column(0));
        if (earners.empty() || earners.back().rut != rut) {
            FeeEarnerYear earner;
            earner.rut = rut;
            earner.nombre = textOf(st.column(1));
            // The size is taken before the push, so the first earner gets firstCertificate itself:
            // starting at 100, three earners get 100, 101 and 102 in Rut order.
            earner.certificate = firstCertificate + static_cast<int>(earners.size());
            earners.push_back(std::move(earner));
        }
        const int month = static_cast<int>(numberOf(st.column(2)));
        // The query admits months 1 to 12 only, which keeps this index within 0 to 11.
        const auto index = static_cast<std::size_t>(month - 1);
        const double gross = numberOf(st.column(3));
        const double retention = numberOf(st.column(4));
        FeeMonth& m = earners.back().months[index];
        // Set by the presence of a receipt, not by its amount, so a month whose amounts are zero
        // is still marked in the statement.
        m.hasReceipts = true;
        m.gross += gross;
        m.retention += retention;
        // Each receipt is adjusted on its own and then added, so any rounding inside
        // adjustedAmount happens per receipt and not on the monthly sum.
        m.adjustedGross += adjustedAmount(gross, factors[index]);
        m.adjustedRetention += adjustedAmount(retention, factors[index]);
    }
    return earners;
}

void printFeeCertificates(common::LinePrinter& printer, int year, const FeeFactors& factors,
                          const std::vector<FeeEarnerYear>& earners, const db::Date& today) {
    printer.beginListing("CERTIFICADO SOBRE HONORARIOS");
    printer.setSubtitles("Año " + std::to_string(year));
    // The destructor sets the paper mode to Blank on normal return and when printing throws. Being
    // declared before the listing guard, it runs after the guard's destructor.
    struct Restore {
        LinePrinter& printer;
        ~Restore() { printer.setPaperMode(common::PaperMode::Blank); }
    } restore{printer};
    const double widths[] = {2, 4, 4, 2.5, 4, 4};
    const char* titles[] = {"Mes",    "Honorario",      "Retencion",
                            "Factor", "Honorarios act", "Retencion act"};
    for (int i = 1; i <= 6; ++i)
        printer.defineColumn(i, widths[i - 1], titles[i - 1]);
    common::ListingGuard guard(printer);
    printer.openDocument();
    CertificatePrint certificate(printer, year, factors);
    // Each earner starts a page of their own; with no earners the document is opened and closed
    // without one.
    for (const FeeEarnerYear& earner : earners)
        certificate.page(earner, today);
    printer.closeDocument();
}

void printFeeSummary(common::LinePrinter& printer, int year,
                     const std::vector<FeeEarnerYear>& earners) {
    printer.beginListing("RESUMEN CERTIFICADO SOBRE HONORARIOS");
    printer.setSubtitles("Año " + std::to_string(year));
    struct Restore {
        LinePrinter& printer;
        ~Restore() { printer.setPaperMode(common::PaperMode::Blank); }
    } restore{printer};
    printer.defineColumn(1, 2, "Rut");
    printer.defineColumn(2, 8, "Nombre");
    printer.defineColumn(3, 4, "Retencion act");
    printer.defineColumn(4, 3, "Certificado");
    printer.setColumnAlignment(3, ColumnAlignment::Right);
    printer.setColumnAlignment(4, ColumnAlignment::Right);
    // Shared by the first page and the page breaks below, so continuation pages repeat the column
    // titles.
    auto headings = [&printer] {
        printer.newPage();
        printer.pageHeading();
        printer.thickRule();
        printer.boldOn();
        printer.halfLine();
        printer.leftInColumn(1, "Rut");
        printer.leftInColumn(2, "Nombre");
        printer.rightInColumn(3, "Retencion act");
        printer.rightInColumn(4, "Certificado");
        printer.nextLine();
        printer.thickRule();
        printer.boldOff();
        printer.halfLine();
    };
    common::ListingGuard guard(printer);
    printer.openDocument();
    headings();
    double total = 0;
    for (const FeeEarnerYear& earner : earners) {
        // Checked before a row is printed, so the row that would start inside the bottom reserve
        // goes to a new page under fresh headings.
        if (printer.y() > printer.pageHeight() - printer.bottomReserve())
            headings();
        const double retention = earner.totals().adjustedRetention;
        printer.fittedInColumn(1, earner.rut);
        printer.fittedInColumn(2, earner.nombre);
        printer.rightInColumn(3, amount(retention));
        printer.rightInColumn(4, std::to_string(earner.certificate));
        printer.nextLine();
        total += retention;
    }
    printer.thinGrayRule();
    printer.halfLine();
    printer.boldOn();
    printer.fittedInColumn(2, "TOTAL ");
    printer.rightInColumn(3, amount(total));
    printer.boldOff();
    printer.nextLine();
    printer.closeDocument();
}

std::string statementRut(const std::string& rut) {
    std::string digits;
    // Twelve characters are read by position as "12.345.678-9", giving "123456789"; the separators
    // themselves are not checked. Other lengths drop dots and dashes wherever they stand, so
    // "9.876.543-2" gives "98765432".
    if (rut.size() == 12) {
        digits = rut.substr(0, 2) + rut.substr(3, 3) + rut.substr(7, 3) + rut.substr(11, 1);
    } else {
        for (char ch : rut)
            if (ch != '.' && ch != '-')
                digits += ch;
    }
    // A short number padded to twelve characters, " 9.876.543-2", leaves the first branch with a
    // leading blank that is removed here.
    return std::string(text::trimmed(digits));
}

std::string statementLine(const FeeEarnerYear& earner) {
    std::string line =
        statementRut(earner.rut) + ";" + numberText(earner.totals().adjustedRetention) + ";0;0";
    // Each month adds a separator even without receipts, so the certificate number keeps its field
    // position. Receipts in January and March begin this part as ";X;;X".
    for (const FeeMonth& m : earner.months)
        line += m.hasReceipts ? ";X" : ";";
    return line + ";" + std::to_string(earner.certificate);
}

std::vector<std::string> statementLines(const std::vector<FeeEarnerYear>& earners) {
    std::vector<std::string> lines;
    for (const FeeEarnerYear& earner : earners)
        lines.push_back(statementLine(earner));
    return lines;
}

void writeStatementFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string bytes;
    // Every line ends in CR LF, the last one included. The whole content is assembled before the
    // file is touched, so a failed conversion writes nothing.
    for (const std::string& line : lines)
        bytes += text::utf8ToWindows1252(line) + "\r\n";
    try {
        common::writeFileAtomically(file, bytes);
    } catch (const common::FileAccessError& error) {
        // Only file access errors become a user message naming the file; other exceptions pass on
        // unchanged.
        common::raiseUserError("No se pudo grabar " + file.string() + " : " + error.what());
    }
}

} // namespace tesela::taxdocs
