#pragma once
// A bank statement file ("cartola"): text lines of fields separated by ";", four heading lines
// first. Each movement line holds the date (dd/mm/yyyy), the detail, the charge ("Cargo"), the
// credit ("Abono"), the balance ("Saldo") and the document number ("Docto") — written the
// Chilean way, "1.234.567", "-5", empty for 0 —, two fields that are not used, and the account
// (the rest of the line up to the next ";" or its end). The file comes from outside: a line
// with fields missing, a date that is not one or an amount that is not a number is told by its
// number and left out, never read as zeros.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::payments {

struct StatementMovement {
    int lineNumber = 0; // in the file, from 1
    db::Date fecha;
    std::string detalle;
    long long cargo = 0;
    long long abono = 0;
    long long saldo = 0;
    long long docto = 0;
    std::string cuenta;
};

struct StatementReading {
    std::vector<StatementMovement> movements;
    std::vector<std::string> problems; // "Línea 7: fecha inválida '31/02/2024'"
};

// The movements of the file's lines (the first four skipped); nothing for four lines or fewer.
StatementReading readStatementLines(const std::vector<std::string>& lines);

// The text the reader's second memo shows for a movement, line by line, ending with an empty
// line: "Fecha   : " ..., "Detalle : " ..., "Cargo   : " ..., "Abono   : " ..., "Saldo   : " ...,
// "Docto   : " ..., "Cuenta  : " ....
std::vector<std::string> movementText(const StatementMovement& movement);

// The lines of a text file, decoded as UTF-8 or, when that fails, as windows-1252; line ends
// "\r\n" or "\n". Throws UserError when the file cannot be read, is too large, holds binary
// data (a NUL byte) or a line longer than any statement line.
std::vector<std::string> readTextLines(const std::string& path);

} // namespace tesela::payments
