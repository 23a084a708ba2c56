/*
 * Converts between the values a dataset keeps in its slots and the text, numbers, dates and times
 * that callers work with. A Field holds only a dataset pointer and an index, so reads fetch the
 * slot again and writes end in setSlotValue. The field's type decides the stored form: double for
 * Float, a 64-bit integer for Integer, AutoInc and Boolean, text for the rest, with dates as ISO
 * text. Setters given another kind of value convert it to that form, often by handing it on to a
 * sibling setter, and throw EngineError when it does not fit. The number formatter is shared by
 * all datasets and touches display texts only.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/text/ascii_case.h"
#include "platform/text/decimal.h"
#include "platform/text/trim.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tesela::db {

namespace {
// Built on first use, so it can be set from another file's static initialiser. Holds an empty
// function until setNumberFormatter runs, which is why displayText tests it before calling.
NumberFormatter& numberFormatter() {
    static NumberFormatter formatter;
    return formatter;
}

// The message quotes the text as it was typed, untrimmed. The phrase in what brings its own
// article, as in "una fecha".
[[noreturn]] void badValue(const Field& f, std::string_view text, const char* what) {
    throw EngineError(EngineError::Kind::General, "'" + std::string(text) + "' no es " + what +
                                                      " válido para el campo " + f.name());
}

// Returns an owned string because parseDate hands it to sscanf, which needs a terminated buffer
// that a view does not promise.
std::string trim(std::string_view t) {
    return std::string(text::trimmed(t, text::kSpacesAndTabs));
}

// Typed figures are read the same in every locale: Qt takes the system's at start-up, and a
// Chilean one would make the C library refuse "10.75".
std::optional<double> parseNumber(std::string_view text) {
    return text::parseDecimal(text::trimmed(text, text::kSpacesAndTabs));
}

std::string numberText(double v) {
    return text::decimalText(v, ',');
}

std::string dateText(const Date& d) {
    char buf[16];
    // The remainders keep the parts of a date within two, two and four digits, so the ten
    // characters and the terminator fit in buf.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day % 100, d.month % 100, d.year % 10000);
    return buf;
}

std::optional<Date> parseDate(std::string_view text) {
    std::string t = trim(text);
    // ISO goes first because it is the form date fields store; the day-first form is tried only
    // when that fails.
    if (auto iso = Date::fromIso(t))
        return iso;
    // d/m/yyyy with one or two digits for day and month.
    int day = 0, month = 0, year = 0;
    // Catches anything left after the year. "1/2/20245" fills the year with 2024 and tail with 5,
    // so sscanf reports four conversions instead of three and the text is refused.
    char tail = 0;
    if (std::sscanf(t.c_str(), "%2d/%2d/%4d%c", &day, &month, &year, &tail) == 3 && t.size() >= 8 &&
        t.size() <= 10)
        return Date::make(year, month, day);
    return std::nullopt;
}

// Null gives 0. Text would give 0 as well, so asFloat and asBoolean deal with text before calling
// this.
double toDouble(const Value& v) {
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return 0.0;
}
} // namespace

void setNumberFormatter(NumberFormatter formatter) {
    // Replaces the formatter for all fields at once; an empty function makes displayText fall back
    // to asString.
    numberFormatter() = std::move(formatter);
}

std::string cutToCharacters(std::string_view text, int size) {
    // A size of zero or less means no limit. A character takes at least one byte, so text with no
    // more bytes than size cannot have too many characters and needs no count.
    if (size <= 0 || text.size() <= static_cast<std::size_t>(size))
        return std::string(text);
    std::size_t pos = 0;
    int count = 0;
    while (pos < text.size()) {
        // Tested before the next character is taken, so the cut falls between characters. "ñandú"
        // with size 3 stops at byte 4, after the two bytes of ñ plus "an", and gives "ñan".
        if (count == size)
            return std::string(text.substr(0, pos));
        unsigned char c = static_cast<unsigned char>(text[pos]);
        // The lead byte tells the length of the sequence. A byte that is no valid lead counts as
        // one character, so the loop still advances on malformed text.
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xe  ? 3
                          : (c >> 3) == 0x1e ? 4
                                             : 1;
        pos += len;
        ++count;
    }
    return std::string(text);
}

const std::string& Field::name() const {
    return dataSet_->slot(index_).name;
}
FieldType Field::type() const {
    return dataSet_->slot(index_).type;
}
int Field::size() const {
    return dataSet_->slot(index_).size;
}
FieldKind Field::kind() const {
    return dataSet_->slot(index_).kind;
}
FieldProps& Field::props() const {
    return dataSet_->propsAt(index_);
}

bool Field::isNull() const {
    // The db:: is needed: inside the class the plain name finds the member, which takes no
    // argument.
    return db::isNull(dataSet_->slotValue(index_));
}
void Field::clear() {
    dataSet_->setSlotValue(index_, Value{});
}
Value Field::value() const {
    return dataSet_->slotValue(index_);
}
void Field::setValue(const Value& value) {
    // Text for a String field takes the setAsString route, so it is cut to size and an empty text
    // becomes null. Other values are stored as given, without conversion to the field's type, so a
    // Date field should be handed ISO text here.
    if (type() == FieldType::String)
        if (auto* s = std::get_if<std::string>(&value)) {
            setAsString(*s);
            return;
        }
    dataSet_->setSlotValue(index_, value);
}

std::string Field::asString() const {
    const Value& v = dataSet_->slotValue(index_);
    if (db::isNull(v))
        return {};
    switch (type()) {
    case FieldType::Boolean:
        return asBoolean() ? "True" : "False";
    case FieldType::Date: {
        auto d = asDate();
        return d ? dateText(*d) : std::string{};
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        return std::to_string(asInteger());
    case FieldType::Float:
        return numberText(asFloat());
    default:
        break;
    }
    // String and Time fields arrive here. Their slot normally holds text, but setValue can leave a
    // number in it, which is then written out as a number.
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    return numberText(std::get<double>(v));
}

void Field::setAsString(std::string_view text) {
    switch (type()) {
    case FieldType::String:
        // Only a truly empty text becomes null; a String field keeps blanks, whereas the other
        // types trim first and treat blanks as null.
        if (text.empty())
            dataSet_->setSlotValue(index_, Value{});
        else
            dataSet_->setSlotValue(index_, Value{cutToCharacters(text, size())});
        return;
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::AutoInc: {
        if (trim(text).empty()) {
            dataSet_->setSlotValue(index_, Value{});
            return;
        }
        auto n = parseNumber(text);
        if (!n)
            badValue(*this, text, "un número");
        // An Integer field accepts decimals and rounds them. In the default rounding mode halves
        // go to the even neighbour: "2.5" stores 2 and "3.5" stores 4.
        if (type() == FieldType::Float)
            setAsFloat(*n);
        else
            setAsInteger(static_cast<std::int64_t>(std::nearbyint(*n)));
        return;
    }
    case FieldType::Boolean: {
        // Upper case first, so "True" as written by asString and "si" as typed both match.
        const std::string t = text::toAsciiUpper(text::trimmed(text, text::kSpacesAndTabs));
        if (t == "TRUE" || t == "T" || t == "1" || t == "S" || t == "SI")
            setAsBoolean(true);
        else if (t == "FALSE" || t == "F" || t == "0" || t == "N" || t == "NO")
            setAsBoolean(false);
        else if (t.empty())
            dataSet_->setSlotValue(index_, Value{});
        else
            badValue(*this, text, "un valor lógico");
        return;
    }
    case FieldType::Date: {
        if (trim(text).empty()) {
            dataSet_->setSlotValue(index_, Value{});
            return;
        }
        auto d = parseDate(text);
        if (!d)
            badValue(*this, text, "una fecha");
        setAsDate(*d);
        return;
    }
    case FieldType::Time: {
        if (trim(text).empty()) {
            dataSet_->setSlotValue(index_, Value{});
            return;
        }
        auto t = Time::fromText(trim(text));
        if (!t)
            badValue(*this, text, "una hora");
        setAsTime(*t);
        return;
    }
    }
}

double Field::asFloat() const {
    // Null reads as 0, so callers that must tell the two apart need isNull. Text that is not a
    // number throws.
    const Value& v = dataSet_->slotValue(index_);
    if (auto* s = std::get_if<std::string>(&v)) {
        auto n = parseNumber(*s);
        if (!n)
            badValue(*this, *s, "un número");
        return *n;
    }
    return toDouble(v);
}

void Field::setAsFloat(double value) {
    switch (type()) {
    case FieldType::Float:
        dataSet_->setSlotValue(index_, Value{value});
        return;
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        // Rounding comes before the Boolean test in setAsInteger, so 0.4 becomes 0 and is stored
        // as false.
        setAsInteger(static_cast<std::int64_t>(std::nearbyint(value)));
        return;
    default:
        // String, Date and Time fields go through text: a String field keeps the figure with a
        // decimal comma, and the other two refuse it unless it parses as their type.
        setAsString(numberText(value));
        return;
    }
}

std::int64_t Field::asInteger() const {
    const Value& v = dataSet_->slotValue(index_);
    if (auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto* d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(std::nearbyint(*d));
    if (auto* s = std::get_if<std::string>(&v)) {
        auto n = parseNumber(*s);
        if (!n)
            badValue(*this, *s, "un número");
        return static_cast<std::int64_t>(std::nearbyint(*n));
    }
    return 0;
}

void Field::setAsInteger(std::int64_t value) {
    switch (type()) {
    case FieldType::Float:
        dataSet_->setSlotValue(index_, Value{static_cast<double>(value)});
        return;
    case FieldType::Boolean:
        // Any non-zero number is stored as 1, so equal flags have equal stored values and filters
        // can compare with 0 or 1.
        dataSet_->setSlotValue(index_, Value{std::int64_t{value != 0}});
        return;
    case FieldType::Integer:
    case FieldType::AutoInc:
        dataSet_->setSlotValue(index_, Value{value});
        return;
    default:
        setAsString(std::to_string(value));
        return;
    }
}

bool Field::asBoolean() const {
    const Value& v = dataSet_->slotValue(index_);
    // Looks at the first character only, without trimming: "Si" is true, " Si" is false. This is
    // looser than setAsString, which accepts a fixed list of words.
    if (auto* s = std::get_if<std::string>(&v))
        return !s->empty() && (s->front() == 'T' || s->front() == 't' || s->front() == '1' ||
                               s->front() == 'S' || s->front() == 's');
    return toDouble(v) != 0.0;
}

void Field::setAsBoolean(bool value) {
    // The word may be cut to the field's size; a one-character field keeps "T" or "F", which
    // asBoolean still reads correctly.
    if (type() == FieldType::String)
        setAsString(value ? "True" : "False");
    else
        dataSet_->setSlotValue(index_, Value{std::int64_t{value ? 1 : 0}});
}

std::optional<Date> Field::asDate() const {
    const Value& v = dataSet_->slotValue(index_);
    if (auto* s = std::get_if<std::string>(&v)) {
        if (auto stored = Date::fromIso(*s)) // as date fields store them: nothing to trim
            return stored;
        // Covers String fields, where setAsDate leaves dd/mm/yyyy. Null, numbers and unreadable
        // text give no date rather than an error.
        return parseDate(*s);
    }
    return std::nullopt;
}

void Field::setAsDate(const Date& value) {
    // ISO text sorts in date order, so stored dates can be compared as plain text. A String field
    // gets the form people read instead.
    if (type() == FieldType::Date)
        dataSet_->setSlotValue(index_, Value{value.toIso()});
    else if (type() == FieldType::String)
        setAsString(dateText(value));
    else
        throw EngineError(EngineError::Kind::General, "El campo " + name() + " no es una fecha");
}

std::optional<Time> Field::asTime() const {
    const Value& v = dataSet_->slotValue(index_);
    if (auto* s = std::get_if<std::string>(&v))
        return Time::fromText(*s);
    return std::nullopt;
}

void Field::setAsTime(const Time& value) {
    if (type() == FieldType::Time || type() == FieldType::String)
        dataSet_->setSlotValue(index_, Value{value.toText()});
    else
        throw EngineError(EngineError::Kind::General, "El campo " + name() + " no es una hora");
}

std::string Field::displayText() const {
    if (isNull())
        return {};
    const auto& pattern = props().displayFormat;
    bool numeric =
        type() == FieldType::Float || type() == FieldType::Integer || type() == FieldType::AutoInc;
    // The pattern applies only when the type is numeric, a pattern is set and a formatter is
    // installed; otherwise the text is the same as asString.
    if (numeric && !pattern.empty() && numberFormatter())
        return numberFormatter()(asFloat(), pattern);
    return asString();
}

std::string Field::editText() const {
    // Leaves the display format out because setEditText parses the text again and knows nothing of
    // patterns.
    return asString();
}

void Field::setEditText(std::string_view text) {
    setAsString(text);
}

} // namespace tesela::db
