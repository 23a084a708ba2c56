#pragma once
// A bank statement file ("cartola"): text lines of fields separated by ";", four heading lines
// first. Each movement line holds the date (dd/mm/yyyy), the detail, the charge ("Cargo"), the
// credit ("Abono"), the balance ("Saldo") and the document number ("Docto") — whole numbers, 0
// when not numeric —, two fields that are not used, and the account (the rest of the line up
// to the next ";" or its end).

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::payments {

struct StatementMovement {
    std::optional<db::Date> fecha; // nothing when the text is not a date
    std::string fechaText;
    std::string detalle;
    long long cargo = 0;
    long long abono = 0;
    long long saldo = 0;
    long long docto = 0;
    std::string cuenta;
};

// The movements of the file's lines (the first four skipped); an empty list for four lines or
// fewer.
std::vector<StatementMovement> readStatementLines(const std::vector<std::string>& lines);

// The text the reader's second memo shows for a movement, line by line, ending with an empty
// line: "Fecha   : " ..., "Detalle : " ..., "Cargo   : " ..., "Abono   : " ..., "Saldo   : " ...,
// "Docto   : " ..., "Cuenta  : " ....
std::vector<std::string> movementText(const StatementMovement& movement);

// The lines of a text file, decoded as UTF-8 or, when that fails, as windows-1252; line ends
// "\r\n" or "\n". Throws UserError when the file cannot be read.
std::vector<std::string> readTextLines(const std::string& path);

} // namespace tesela::payments
