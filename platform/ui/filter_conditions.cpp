/*
 * Turns what the user types over a grid column into a condition of the filter language and joins
 * such conditions to a base filter. columnCondition() reads the text by the column's type and
 * answers in one of three ways: a condition, a message saying why the text does not fit, or
 * neither when it is blank. The field name and literal are quoted on the way, so the result can go
 * straight into combineFilters().
 */
#include "platform/ui/filter_conditions.h"

#include "platform/db/filter_literals.h"
#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

#include <cctype>
#include <cstdio>

namespace tesela::ui {

namespace {
// "1.234.567" and "12,5" as the filter language writes them: "1234567", "12.5".
std::optional<std::string> chileanNumber(const std::string& typed) {
    // Points are thousands separators wherever they stand and the comma is the decimal sign:
    // "1.234,5" gives "1234.5", and "12.5" gives "125".
    std::string plain;
    for (char c : typed) {
        if (c == '.')
            continue;
        plain += c == ',' ? '.' : c;
    }
    if (!db::filter::parseNumber(plain))
        return std::nullopt;
    return plain;
}

std::optional<bool> logicalValue(const std::string& typed) {
    const std::string t = text::toAsciiUpper(typed);
    if (t == "S" || t == "SI" || t == "SÍ" || t == "V")
        return true;
    if (t == "N" || t == "NO")
        return false;
    // Words other than the Spanish ones are left to the filter language's own reading.
    return db::filter::parseBoolean(t);
}

std::string isoDate(const db::Date& date) {
    return date.toIso();
}

ColumnCondition taken(std::string_view field, std::string_view op, const std::string& value) {
    return {filterFieldName(field) + " " + std::string(op) + " " + value, {}};
}
} // namespace

// A quote inside the text is doubled so that it does not end the literal: O'Higgins becomes
// 'O''Higgins'.
std::string quoteFilterLiteral(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

// A name that is empty, starts with a digit or holds anything but letters, digits and "_" goes in
// brackets: Fecha Pago becomes [Fecha Pago]. The casts are needed because isalnum() and isdigit()
// are undefined for negative char values.
std::string filterFieldName(std::string_view fieldName) {
    bool plain = !fieldName.empty() && !std::isdigit(static_cast<unsigned char>(fieldName[0]));
    for (char c : fieldName)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    return plain ? std::string(fieldName) : "[" + std::string(fieldName) + "]";
}

ColumnCondition columnCondition(std::string_view fieldName, db::FieldType type,
                                std::string_view typed) {
    // Spaces around a text are part of what is searched for; for the other types they are only
    // noise to the parsers.
    std::string text = type == db::FieldType::String
                           ? std::string(typed)
                           : std::string(text::trimmed(typed, text::kAsciiWhitespace));
    if (text::trimmed(text, text::kAsciiWhitespace).empty())
        return {};
    switch (type) {
    case db::FieldType::String: {
        // The bar always matches from the start; a star typed by the user adds nothing.
        while (!text.empty() && text.back() == '*')
            text.pop_back();
        // Stars alone ask for nothing, so they count as blank.
        if (text.empty())
            return {};
        // "ana" and "ana**" both end up as 'ana*'.
        return taken(fieldName, "=", quoteFilterLiteral(text + "*"));
    }
    case db::FieldType::Float:
    case db::FieldType::Integer:
    case db::FieldType::AutoInc: {
        auto number = chileanNumber(text);
        if (!number)
            return {std::nullopt, "\"" + text + "\" no es un número"};
        return taken(fieldName, "=", *number);
    }
    case db::FieldType::Date: {
        auto date = db::filter::parseDate(text);
        if (!date)
            return {std::nullopt, "\"" + text + "\" no es una fecha (dd/mm/aaaa)"};
        return taken(fieldName, "=", quoteFilterLiteral(isoDate(*date)));
    }
    case db::FieldType::Time: {
        auto time = db::Time::fromText(text);
        if (!time)
            return {std::nullopt, "\"" + text + "\" no es una hora (hh:mm:ss)"};
        return taken(fieldName, "=", quoteFilterLiteral(time->toText()));
    }
    case db::FieldType::Boolean: {
        auto flag = logicalValue(text);
        if (!flag)
            return {std::nullopt, "\"" + text + "\" no es S ni N"};
        return taken(fieldName, "=", *flag ? "True" : "False");
    }
    }
    return {};
}

std::string combineFilters(std::string_view base, const std::vector<std::string>& conditions) {
    std::string combined;
    const std::string trimmedBase(text::trimmed(base, text::kAsciiWhitespace));
    // The parentheses keep an "or" in the base together: "A = 1 or B = 2" with "C = 3" gives "(A =
    // 1 or B = 2) and C = 3". Without conditions the base goes back trimmed but otherwise as it
    // was.
    if (!trimmedBase.empty())
        combined = conditions.empty() ? trimmedBase : "(" + trimmedBase + ")";
    for (const auto& condition : conditions) {
        if (!combined.empty())
            combined += " and ";
        combined += condition;
    }
    return combined;
}

} // namespace tesela::ui
