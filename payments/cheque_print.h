#pragma once
// A cheque drawn on the company's cheque form: every text at the layout's position from the
// cheque's corner, the k-th cheque of a sheet `distance` below the one before, the amount in
// words broken over two lines before the year, and the strike lines of "la orden de" and
// "O al portador" when asked for.

#include "platform/db/value.h"
#include "store/parameters/cheque_layout.h"

#include <string>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::payments {

struct Cheque {
    std::string city = "Santiago";
    bool strikeOrder = false;  // "A la orden"
    bool strikeBearer = false; // "O al portador"
    double amount = 0;         // whole pesos
    std::string payee;
    db::Date date;
};

// Draws cheque `k` (1-based) of the sheet on the open document of `printer`. The figure, the
// distance and the font come from `held` (the layout in memory); every other item takes the
// corner and its position from `shown` (the layout grid as the window shows it, which may hold
// positions not stored yet). Pass the same layout twice outside the layout window.
void drawCheque(common::LinePrinter& printer, const store::ChequeLayout& held,
                const store::ChequeLayout& shown, int k, const Cheque& cheque);

// "Imprime un Cheque": cheque 1 as a document of its own.
void printOneCheque(common::LinePrinter& printer, const store::ChequeLayout& layout,
                    const Cheque& cheque);

// "Imprime Hoja de Prueba": the position marks across and down the page, then as many sample
// cheques as the sheet holds, both strike lines drawn.
void printChequeTestSheet(common::LinePrinter& printer, const store::ChequeLayout& held,
                          const store::ChequeLayout& shown);

// The sample cheque of the test sheet and of the layout window's drawing.
Cheque sampleCheque();

// The words of the amount split where the first line must end (the last blank before
// `maxWidth`, kept at its end); the whole text goes to the second line when no blank fits.
struct ChequeWords {
    std::string first;
    std::string second;
};
ChequeWords splitChequeWords(const common::LinePrinter& printer, const std::string& words,
                             double maxWidth);

} // namespace tesela::payments
