#pragma once
// The question every printed book asks before it prints: blank paper takes the full page
// heading, pre-numbered (foliated) sheets only the title lines. The answer stays in force for
// later listings until another book asks again.

class QWidget;

namespace tesela::common {

class LinePrinter;

inline constexpr const char* kPaperQuestion = "Utilizará papel sin foliar ( en blanco ) ?";

// Asks kPaperQuestion (Sí/No) and sets the printer's paper mode: Sí blank, No foliated.
void askPaperMode(LinePrinter& printer, QWidget* parent);

} // namespace tesela::common
