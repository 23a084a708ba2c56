#include "payments/bank_statement.h"

#include "common/config/text_encoding.h"
#include "common/core/date_text.h"
#include "common/core/user_error.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesela::payments {

namespace {

constexpr std::size_t kHeadingLines = 4;
// A statement is a few thousand lines; anything far larger is not one.
constexpr std::uintmax_t kLargestFile = 64u * 1024u * 1024u;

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

long long wholeOrZero(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    const auto last = text.find_last_not_of(' ');
    long long value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0;
}

const std::string& fieldAt(const std::vector<std::string>& fields, std::size_t i) {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

} // namespace

std::vector<StatementMovement> readStatementLines(const std::vector<std::string>& lines) {
    std::vector<StatementMovement> movements;
    for (std::size_t i = kHeadingLines; i < lines.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(lines[i]);
        StatementMovement movement;
        movement.fechaText = fieldAt(fields, 0);
        movement.fecha = common::dateFromText(movement.fechaText);
        movement.detalle = fieldAt(fields, 1);
        movement.cargo = wholeOrZero(fieldAt(fields, 2));
        movement.abono = wholeOrZero(fieldAt(fields, 3));
        movement.saldo = wholeOrZero(fieldAt(fields, 4));
        movement.docto = wholeOrZero(fieldAt(fields, 5));
        movement.cuenta = fieldAt(fields, 8);
        movements.push_back(std::move(movement));
    }
    return movements;
}

std::vector<std::string> movementText(const StatementMovement& m) {
    return {"Fecha   : " + (m.fecha ? common::dateToText(*m.fecha) : m.fechaText),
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
    const std::string text = common::decodeTextFile(bytes.str());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace tesela::payments
