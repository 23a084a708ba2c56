#pragma once
// The pieces every voucher print shares: the title, the spaced type subtitle, the accounts'
// names read once per print, the six-column pages of one voucher and the signature block
// ("VºBº") at the foot of a page.

#include "vouchers/voucher_sheet.h"

#include <map>
#include <string>
#include <string_view>

namespace tesela::db {
class Table;
}

namespace tesela::vouchers {

inline constexpr const char* kVoucherPrintTitle = "C O M P R O B A N T E   C O N T A B L E";

// "I N G R E S O", "E G R E S O" or "T R A S P A S O"; empty for any other type.
std::string spacedTypeWord(std::string_view tipo);

// The description of each account of a chart, looked up once per code; blank for a code the
// chart does not hold. Reads the table without moving the dataset a window may show.
class AccountNames {
public:
    explicit AccountNames(db::Table& chart) : chart_(chart) {}
    const std::string& operator()(const std::string& code);

private:
    db::Table& chart_;
    std::map<std::string, std::string> names_;
};

// Columns 1–6 of 7, 4, 1.5, 2, 3 and 3 units: "Cuenta Contable", "Detalle" on the left,
// "  Doc.", "C.Costo", "Debe", "Haber" on the right.
void defineSheetColumns(common::LinePrinter& printer);

// One voucher from a new page of the open document: page heading, its description centred in
// bold, folio and date, the column titles, a line per voucher line and "TOTAL " with the two
// sums. A page that fills up is continued on a new one with the heading again; with
// `signatures` every page closes with the signature block.
void printSheetPages(common::LinePrinter& printer, const VoucherSheet& sheet, AccountNames& names,
                     bool signatures);

// "VºBº Contador", "VºBº Administración", "VºBº Gerencia" and "Recibí Conforme" boxed at the
// foot of the page, from H − 2 × bottom reserve down; leaves the current line below the box.
void printVoucherSignatureBlock(common::LinePrinter& printer);

// Whether the current line has gone past the room the signature block leaves on a page.
bool pageFull(const common::LinePrinter& printer);

} // namespace tesela::vouchers
