#pragma once
// Where each text of a cheque falls on the printer page (whole printer pixels, measured from
// the cheque's top-left corner), the font, and how cheques are stacked on a sheet. One layout
// is held for the whole run: reading the file changes only what the file holds.

#include "common/config/ini_file.h"

#include <string>

namespace tesela::store {

struct ChequePosition {
    int column = 0;
    int row = 0;

    bool operator==(const ChequePosition&) const = default;
};

struct ChequeLayout {
    ChequePosition corner; // of the first cheque on the sheet
    int fontSize = 9;
    std::string fontName = "Arial";
    ChequePosition amount;
    ChequePosition city;
    ChequePosition day;
    ChequePosition month;
    ChequePosition year;
    ChequePosition payee;
    ChequePosition amountInWords;
    ChequePosition amountInWords2;
    ChequePosition toTheOrderOf; // the printed words "la orden de"
    ChequePosition toBearer;     // the printed words "O al portador"
    int distance = 0;            // between the corners of consecutive cheques
    int count = 0;               // cheques on one sheet

    bool operator==(const ChequeLayout&) const = default;
};

// Section `Cheques` over the layout held: a missing key keeps the value held, except that a
// missing row of either amount-in-words line takes the column just read for that line.
void readChequeLayout(const common::IniFile& ini, ChequeLayout& layout);
// Every key of the section.
void writeChequeLayout(common::IniFile& ini, const ChequeLayout& layout);

} // namespace tesela::store
