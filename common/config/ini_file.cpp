/*
 * Parses INI text into a preamble and a list of sections, each holding lines that keep their raw
 * text beside the parsed key and value. Look-ups compare trimmed, case-folded names and take the
 * first match, so later repeats are shadowed. A write rebuilds the text of the line it sets and
 * leaves the text of the others alone; toText then joins the raw texts, which is how unknown
 * content survives a load, change and save. Changes stay in memory until save is called.
 */
#include "common/config/ini_file.h"

#include "common/config/atomic_file.h"
#include "common/config/case_fold.h"
#include "common/config/text_encoding.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tesela::common {

namespace {

// Blanks around names and values; line ends never reach them.
constexpr std::string_view kBlanks = " \t\v\f";

bool isBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// The length test keeps a lone quote character from counting as both ends of a pair.
bool enclosedInQuotes(std::string_view text) {
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

// Trimming comes before the quotes are removed, so blanks inside them survive: the raw text ' " a
// " ' gives " a " with its inner blanks.
std::string readValue(std::string_view raw) {
    auto text = text::trimmed(raw, kBlanks);
    if (enclosedInQuotes(text))
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// The text written after "=" so that reading it back gives the value exactly.
std::string writtenValue(std::string_view value) {
    std::string clean(value);
    std::replace(clean.begin(), clean.end(), '\r', ' ');
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    // Quotes protect what readValue would strip. A value with a blank at either end keeps it, and
    // a value that is itself in quotes gets a second pair, of which reading removes just the outer
    // one.
    const bool needsQuotes = !clean.empty() && (isBlank(clean.front()) || isBlank(clean.back()) ||
                                                enclosedInQuotes(clean));
    return needsQuotes ? "\"" + clean + "\"" : clean;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// fromText ends a section name at the first "]", so a name holding one would read back cut short.
void checkSectionName(std::string_view name) {
    if (text::trimmed(name, kBlanks).empty() || hasLineBreak(name) ||
        name.find(']') != std::string_view::npos)
        throw std::invalid_argument("nombre de sección no válido: " + std::string(name));
}

// These are the names fromText would not read back as the same key: it splits at the first "=",
// takes a leading ";" or "#" for a comment, and tests for a "[...]" header before it looks for an
// entry.
void checkKeyName(std::string_view key) {
    const auto trimmed = text::trimmed(key, kBlanks);
    if (trimmed.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos ||
        trimmed.front() == ';' || trimmed.front() == '#' || trimmed.front() == '[')
        throw std::invalid_argument("nombre de clave no válido: " + std::string(key));
}

// The sign is taken off before the base prefix, so "-$1F" is read as base 16 and gives -31.
std::optional<int> parseInteger(std::string_view text) {
    text = text::trimmed(text, kBlanks);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // The wider type holds 2147483648, so "-2147483648" can be negated first and still pass the
    // int range check below.
    long long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The whole text must be consumed, so "12abc" is refused. from_chars accepts a minus sign of
    // its own, and the test for a negative magnitude refuses a second sign as in "--5".
    if (error != std::errc{} || end != text.data() + text.size() || magnitude < 0)
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// One rule for every line end: CR LF, LF and a CR alone each end a line. So no line keeps a
// CR, and what is saved (lines joined by one kind of end) reads back as the same lines.
std::string_view nextLine(std::string_view text, std::size_t& start) {
    // With "a\r\nb" and start 0, end is 1, the line is "a" and start moves to 3, past both
    // characters. At the end of the text start equals its size, which stops the caller's loop.
    const auto end = std::min(text.find_first_of("\r\n", start), text.size());
    const auto line = text.substr(start, end - start);
    start = end;
    if (start < text.size())
        start += text.substr(start).starts_with("\r\n") ? 2 : 1;
    return line;
}

} // namespace

IniFile IniFile::load(const std::filesystem::path& file) {
    auto bytes = readWholeFile(file);
    // A missing file is not an error here: the empty object can be filled and saved, which creates
    // the file.
    if (!bytes)
        return IniFile{};
    return fromText(decodeTextFile(*bytes));
}

IniFile IniFile::fromText(std::string_view text) {
    IniFile ini;
    // A single CR LF anywhere makes it the line end for the whole text on output, so mixed ends
    // come out uniform.
    if (text.find("\r\n") != std::string_view::npos)
        ini.newline_ = "\r\n";
    // Points at the list that receives the next line. Adding a section may move the earlier ones
    // in memory, so the pointer is set again right after each push_back.
    std::vector<Line>* target = &ini.preamble_;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto raw = nextLine(text, start);

        const auto trimmed = text::trimmed(raw, kBlanks);
        if (trimmed.starts_with('[') && trimmed.find(']') != std::string_view::npos) {
            Section section;
            section.header = std::string(raw);
            // For "[Red] x" the bracket is found at 4, so substr(1, 3) gives "Red". The header
            // keeps the raw line, with whatever follows the bracket.
            section.name =
                std::string(text::trimmed(trimmed.substr(1, trimmed.find(']') - 1), kBlanks));
            section.foldedName = foldCase(section.name);
            ini.sections_.push_back(std::move(section));
            target = &ini.sections_.back().lines;
            continue;
        }
        Line line;
        line.text = std::string(raw);
        // The first "=" divides the line, so "a=b=c" has key "a" and value "b=c". A line with
        // nothing before it, such as "=5", is kept as plain text that no look-up finds.
        const auto equals = trimmed.find('=');
        const bool comment = trimmed.starts_with(';') || trimmed.starts_with('#');
        if (!comment && equals != std::string_view::npos &&
            !text::trimmed(trimmed.substr(0, equals), kBlanks).empty()) {
            line.entry = true;
            line.key = std::string(text::trimmed(trimmed.substr(0, equals), kBlanks));
            line.foldedKey = foldCase(line.key);
            line.value = readValue(trimmed.substr(equals + 1));
        }
        target->push_back(std::move(line));
    }
    return ini;
}

void IniFile::save(const std::filesystem::path& file) const {
    writeFileAtomically(file, toText());
}

// Each line is followed by a line end, so a last line that had none when loaded gains one.
std::string IniFile::toText() const {
    std::string out;
    for (const auto& line : preamble_)
        out += line.text + newline_;
    for (const auto& section : sections_) {
        out += section.header + newline_;
        for (const auto& line : section.lines)
            out += line.text + newline_;
    }
    return out;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto folded = foldCase(text::trimmed(name, kBlanks));
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const Section& s) { return s.foldedName == folded; });
    return it == sections_.end() ? nullptr : &*it;
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    // Casting const away is allowed because this overload runs on a non-const object; it lets both
    // overloads share one search.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

// Expects a key already trimmed and folded. Lines that are not entries have an empty foldedKey,
// and the entry test keeps an empty key from matching them.
const IniFile::Line* IniFile::findLine(const Section& section, std::string_view foldedKey) {
    auto it = std::find_if(section.lines.begin(), section.lines.end(), [&](const Line& line) {
        return line.entry && line.foldedKey == foldedKey;
    });
    return it == section.lines.end() ? nullptr : &*it;
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return value(section, key).has_value();
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    for (const auto& section : sections_)
        names.push_back(section.name);
    return names;
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    for (const auto& [key, value] : sectionValues(section))
        names.push_back(key);
    return names;
}

std::vector<std::pair<std::string, std::string>>
IniFile::sectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> values;
    if (const auto* found = findSection(section)) {
        for (const auto& line : found->lines) {
            // A repeated key is shadowed by its first line, as in every look-up.
            if (line.entry && findLine(*found, line.foldedKey) == &line)
                values.emplace_back(line.key, line.value);
        }
    }
    return values;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto* found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto* line = findLine(*found, foldCase(text::trimmed(key, kBlanks)));
    if (!line)
        return std::nullopt;
    return line->value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto found = value(section, key);
    return found ? *found : std::string(defaultValue);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    auto found = value(section, key);
    if (!found)
        return defaultValue;
    // A key that is present but does not hold a valid int gives the default too, just like a
    // missing one.
    return parseInteger(*found).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    auto found = value(section, key);
    if (!found)
        return defaultValue;
    // Numbers are tried first, so "2" and "$1" are true and "$0" is false; an empty value matches
    // none of the forms and gives the default.
    if (auto number = parseInteger(*found))
        return *number != 0;
    if (equalsIgnoringCase(*found, "true"))
        return true;
    if (equalsIgnoringCase(*found, "false"))
        return false;
    return defaultValue;
}

IniFile::Section& IniFile::sectionForWrite(std::string_view name) {
    checkSectionName(name);
    if (auto* found = findSection(name))
        return *found;
    // Keep a blank line between sections, as people write them.
    std::vector<Line>& previous = sections_.empty() ? preamble_ : sections_.back().lines;
    const bool fileEmpty = sections_.empty() && preamble_.empty();
    if (!fileEmpty && !previous.empty() && !text::trimmed(previous.back().text, kBlanks).empty())
        previous.push_back(Line{});
    Section section;
    section.name = std::string(text::trimmed(name, kBlanks));
    section.foldedName = foldCase(section.name);
    section.header = "[" + section.name + "]";
    sections_.push_back(std::move(section));
    // The reference holds only until sections_ changes again, since growing the vector can move
    // its elements.
    return sections_.back();
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // The key is checked before the section is looked up, because sectionForWrite may add one; a
    // refused key thus leaves the object unchanged.
    checkKeyName(key);
    Section& target = sectionForWrite(section);
    const auto folded = foldCase(text::trimmed(key, kBlanks));
    auto* line = const_cast<Line*>(findLine(target, folded));
    if (!line) {
        // After the section's last non-blank line, so the blank lines that close it stay last.
        auto at = target.lines.end();
        while (at != target.lines.begin() && text::trimmed(std::prev(at)->text, kBlanks).empty())
            --at;
        Line added;
        added.entry = true;
        added.key = std::string(text::trimmed(key, kBlanks));
        added.foldedKey = folded;
        // Inserting can move the list's storage, so the pointer comes from the iterator that
        // insert returns.
        line = &*target.lines.insert(at, std::move(added));
    }
    const auto written = writtenValue(value);
    // An existing line keeps its key's spelling, whatever case the caller used, but loses any
    // blanks around "=".
    line->text = line->key + "=" + written;
    // Reading back the written text keeps memory equal to what a reload would give: "a\nb" is held
    // as "a b".
    line->value = readValue(written);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    auto* found = findSection(section);
    if (!found)
        return;
    const auto folded = foldCase(text::trimmed(key, kBlanks));
    // Removes every repeat of the key in the section; erasing the first alone would bring a
    // shadowed value to light.
    std::erase_if(found->lines,
                  [&](const Line& line) { return line.entry && line.foldedKey == folded; });
}

void IniFile::eraseSection(std::string_view section) {
    const auto folded = foldCase(text::trimmed(section, kBlanks));
    // Same-named sections all go together, for otherwise the next one would start answering
    // look-ups.
    std::erase_if(sections_, [&](const Section& s) { return s.foldedName == folded; });
}

} // namespace tesela::common
