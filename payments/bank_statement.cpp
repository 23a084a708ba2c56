/*
 * Reads an exported bank statement in two steps that the caller joins. First the file is refused
 * as a whole, by a user error, when it cannot be read or is not plausible text, and otherwise
 * comes back as decoded lines. Then those lines become movements, where a bad line costs only
 * itself: it leaves a problem text and the reading goes on. Line numbers in the problems match the
 * file only when the lines are passed complete, headings and blank lines included. A movement can
 * also be laid out as text for display.
 */
#include "payments/bank_statement.h"

#include "common/config/text_encoding.h"
#include "common/core/date_text.h"
#include "common/core/number_parse.h"
#include "common/core/user_error.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesela::payments {

namespace {

constexpr std::size_t kHeadingLines = 4;
// A minimum, not an exact count: the account is at index 8, and fields after it are ignored.
constexpr std::size_t kFields = 9;
// A statement is a few thousand lines; anything far larger is not one.
constexpr std::uintmax_t kLargestFile = 64u * 1024u * 1024u;
// Counted in bytes of the decoded text, before a trailing "\r" is removed.
constexpr std::size_t kLongestLine = 64u * 1024u;

// Empty fields are kept so that positions hold: "a;;b" gives three fields, "a;" gives two and an
// empty line gives one. Quotes have no special meaning, so a ";" inside a detail shifts the fields
// after it.
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(';', start);
        fields.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// An amount the Chilean way, whole pesos; empty is 0; anything else is nothing.
std::optional<long long> amountOf(const std::string& text) {
    const auto number = common::parseChileanNumber(text);
    // Casting to a whole number and back detects decimals: 12.5 becomes 12, which differs, so the
    // text is refused instead of being cut.
    if (!number || *number != static_cast<double>(static_cast<long long>(*number)))
        return std::nullopt;
    return static_cast<long long>(*number);
}

const std::string& fieldAt(const std::vector<std::string>& fields, std::size_t i) {
    // Static because the function returns a reference, which must outlive the call when the index
    // is past the end.
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

} // namespace

StatementReading readStatementLines(const std::vector<std::string>& lines) {
    StatementReading reading;
    for (std::size_t i = kHeadingLines; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const std::string where = "Línea " + std::to_string(number) + ": ";
        if (lines[i].find_first_not_of(" \t") == std::string::npos)
            continue; // a blank line ends many exported files
        const std::vector<std::string> fields = fieldsOf(lines[i]);
        // Checked before any field is used, so a short line is told as such and not as an empty
        // date or amount.
        if (fields.size() < kFields) {
            reading.problems.push_back(where + "faltan campos (" + std::to_string(fields.size()) +
                                       " de " + std::to_string(kFields) + ")");
            continue;
        }
        StatementMovement movement;
        movement.lineNumber = number;
        const auto fecha = common::dateFromText(fieldAt(fields, 0));
        if (!fecha) {
            reading.problems.push_back(where + "fecha inválida '" + fieldAt(fields, 0) + "'");
            continue;
        }
        movement.fecha = *fecha;
        movement.detalle = fieldAt(fields, 1);
        const char* names[] = {"Cargo", "Abono", "Saldo", "Docto"};
        // Runs parallel to names, and both follow fields 2 to 5: f = 2 reads field 4 into saldo
        // and reports it as "Saldo". Reordering one array alone would mix up the amounts.
        long long* targets[] = {&movement.cargo, &movement.abono, &movement.saldo, &movement.docto};
        bool readable = true;
        // Stops at the first unreadable amount, so a rejected line adds one problem at most.
        for (std::size_t f = 0; f < 4 && readable; ++f) {
            const auto amount = amountOf(fieldAt(fields, 2 + f));
            if (!amount) {
                reading.problems.push_back(where + names[f] + " no numérico '" +
                                           fieldAt(fields, 2 + f) + "'");
                readable = false;
            } else {
                *targets[f] = *amount;
            }
        }
        if (!readable)
            continue;
        movement.cuenta = fieldAt(fields, 8);
        reading.movements.push_back(std::move(movement));
    }
    return reading;
}

std::vector<std::string> movementText(const StatementMovement& m) {
    return {"Fecha   : " + common::dateToText(m.fecha),
            "Detalle : " + m.detalle,
            "Cargo   : " + std::to_string(m.cargo),
            "Abono   : " + std::to_string(m.abono),
            "Saldo   : " + std::to_string(m.saldo),
            "Docto   : " + std::to_string(m.docto),
            "Cuenta  : " + m.cuenta,
            ""};
}

std::vector<std::string> readTextLines(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw its own exception on failure, so the user
    // gets the message below. Asking for the size first keeps a huge file out of memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        common::raiseUserError("No se puede leer el archivo " + path);
    if (size > kLargestFile)
        common::raiseUserError("El archivo " + path + " es demasiado grande para una cartola");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        common::raiseUserError("No se puede leer el archivo " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Looked for in the raw bytes, before decoding. UTF-16 text is refused here too, since its
    // plain Latin letters contain zero bytes.
    if (bytes.str().find('\0') != std::string::npos)
        common::raiseUserError("El archivo " + path + " no es un archivo de texto");
    const std::string text = common::decodeTextFile(bytes.str());
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line end adds no empty line: "a\nb\n" gives two lines, and an empty file gives none.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end - start > kLongestLine)
            common::raiseUserError("El archivo " + path + " tiene una línea demasiado larga (" +
                                   std::to_string(lines.size() + 1) + ")");
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace tesela::payments
