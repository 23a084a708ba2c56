#pragma once
// The year of each fee earner: what the certificates "CERTIFICADO SOBRE HONORARIOS", their
// summary "RESUMEN CERTIFICADO SOBRE HONORARIOS" and the sworn statement 1879 all print from one
// reading, so the three give every professional the same certificate number and the same
// figures. Amounts are the stored ones (gross and tax withheld as entered), never recomputed
// from today's rate; each receipt is adjusted by its month's factor, a half peso up.

#include "taxdocs/fee_receipt.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct FeeMonth {
    bool hasReceipts = false;
    double gross = 0;
    double retention = 0;
    double adjustedGross = 0;     // sum of round(gross × factor) over the month's receipts
    double adjustedRetention = 0; // sum of round(retention × factor)
};

struct FeeEarnerYear {
    std::string rut;
    std::string nombre;
    std::array<FeeMonth, 12> months{};
    int certificate = 0;

    FeeMonth totals() const;
};

// Every fee earner with receipts in the process months 1 to 12 of `year`, by RUT, numbered
// from `firstCertificate` up. A receipt whose RUT is not in the register still counts (its
// name is empty): the statement must declare every peso withheld.
std::vector<FeeEarnerYear> readFeeYear(store::TBD& bd, int year, const FeeFactors& factors,
                                       int firstCertificate);

// The certificates: one page per fee earner. `today` is the date under the company's district.
void printFeeCertificates(common::LinePrinter& printer, int year, const FeeFactors& factors,
                          const std::vector<FeeEarnerYear>& earners, const db::Date& today);
// The summary: one line per fee earner with its adjusted retention and certificate number.
void printFeeSummary(common::LinePrinter& printer, int year,
                     const std::vector<FeeEarnerYear>& earners);

// The RUT without points and hyphen: "12.345.678-5" -> "123456785".
std::string statementRut(const std::string& rut);
// The 17 fields separated by ";": RUT, adjusted retention, "0", "0", "X" for each month with
// receipts (January to December), certificate number.
std::string statementLine(const FeeEarnerYear& earner);
std::vector<std::string> statementLines(const std::vector<FeeEarnerYear>& earners);

// Writes the lines into `file` in windows-1252 with CRLF after each, under a temporary name in
// the same folder and renamed at the end: a failure leaves no file (and an existing one as it
// was). UserError naming the file when it cannot be written.
void writeStatementFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

} // namespace tesela::taxdocs
