/*
 * Converts the text of one spreadsheet cell to the type of its destination field and reports how
 * it went. assignImportedCell() picks a helper by field type; each helper either sets the field or
 * returns a skip with a reason to show. Refusals become outcomes instead of exceptions, so one bad
 * cell need not end an import.
 */
#include "output/query/sheet_cell_rules.h"

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/text/ascii_case.h"
#include "platform/text/decimal.h"
#include "platform/text/trim.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

namespace tesela::output::query {

namespace {

// Spreadsheet day 0 is 30/12/1899, which is 25569 days before 1/1/1970.
constexpr std::int64_t kSerialOfUnixEpoch = 25569;
// 31/12/9999, the last day a date field holds.
constexpr double kLastSerial = 2958465;

// Accepts a text only if it is a whole number from end to end: "12.5", "12 " and values beyond 64
// bits give nullopt. The plus sign is removed by hand because from_chars does not take one.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

CellOutcome skipped(std::string reason) {
    return {CellResult::Skipped, std::move(reason)};
}

CellOutcome assignText(db::Field& field, std::string_view text) {
    // The cut copy only serves to learn whether the text fits; the field is given the whole text.
    // Comparing bytes is enough, since losing a character also loses its bytes.
    std::string cut = db::cutToCharacters(text, field.size());
    field.setAsString(text);
    if (cut.size() != text.size())
        return {CellResult::Cut, "texto cortado a " + std::to_string(field.size()) + " caracteres"};
    return {};
}

CellOutcome assignWholeNumber(db::Field& field, std::string_view text) {
    std::string_view t = text::trimmed(text);
    // An empty cell becomes 0 here, while assignDate() clears the field for one.
    if (t.empty()) {
        field.setAsInteger(0);
        return {};
    }
    auto value = wholeNumber(t);
    if (!value)
        return skipped("no es un número entero");
    field.setAsInteger(*value);
    return {};
}

CellOutcome assignLogical(db::Field& field, std::string_view text) {
    std::string_view t = text::trimmed(text);
    // An empty cell counts as false. Other words or numbers, such as "2", are skipped rather than
    // taken as true.
    if (t.empty() || t == "0" || text::equalsIgnoringAsciiCase(t, "False")) {
        field.setAsBoolean(false);
        return {};
    }
    if (t == "1" || text::equalsIgnoringAsciiCase(t, "True")) {
        field.setAsBoolean(true);
        return {};
    }
    return skipped("no es un valor lógico (1, 0, True o False)");
}

CellOutcome assignDate(db::Field& field, std::string_view text) {
    std::string_view t = text::trimmed(text);
    if (t.empty()) {
        field.clear();
        return {};
    }
    // Numbers are tried first, because a spreadsheet stores a date as a day count whose fraction
    // is the time of day. 45292.75 is floored to 45292, and less 25569 that is 19723 days after
    // 1/1/1970.
    if (auto serial = text::parseDecimal(t)) {
        // Checked before the conversion to an integer, which keeps that conversion in range. A
        // bare time such as 0.5 is below 1 and so is no date.
        if (*serial < 1 || *serial > kLastSerial)
            return skipped("no es una fecha");
        auto days = static_cast<std::int64_t>(std::floor(*serial)) - kSerialOfUnixEpoch;
        field.setAsDate(db::Date::fromDays(days));
        return {};
    }
    try {
        // Ten characters hold a full dd/mm/yyyy, so a time written after it is dropped:
        // "31/12/2023 00:00:00" is read as "31/12/2023".
        field.setEditText(t.substr(0, 10));
    } catch (const db::EngineError&) {
        return skipped("no es una fecha");
    }
    return {};
}

// Leaves the parsing to the field itself. The caller's wording in what includes the article, as it
// completes the reason "no es ...".
CellOutcome assignByField(db::Field& field, std::string_view text, const char* what) {
    try {
        field.setEditText(text);
    } catch (const db::EngineError&) {
        return skipped(std::string("no es ") + what);
    }
    return {};
}

} // namespace

CellOutcome assignImportedCell(db::Field field, std::string_view text) {
    try {
        switch (field.type()) {
        case db::FieldType::String:
            return assignText(field, text);
        case db::FieldType::Integer:
            return assignWholeNumber(field, text);
        case db::FieldType::AutoInc:
            // The cell's text is ignored, so numbers in the sheet do not replace those the table
            // gives.
            return skipped("lo numera la tabla");
        case db::FieldType::Boolean:
            return assignLogical(field, text);
        case db::FieldType::Date:
            return assignDate(field, text);
        case db::FieldType::Float:
            return assignByField(field, text, "un número");
        case db::FieldType::Time:
            return assignByField(field, text, "una hora");
        }
    } catch (const std::exception& refused) {
        // A rule of the table refused the value.
        return skipped(refused.what());
    }
    // Reached only by a type that has no case above.
    return skipped("tipo de campo desconocido");
}

} // namespace tesela::output::query
