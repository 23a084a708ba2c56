/*
 * Compares names, parses field lists and looks up definitions for the rest of the engine. Lookups
 * scan in stored order and return pointers into the TableDef's own vectors, so a result holds only
 * while that definition lives unchanged; null means not found.
 */
#include "platform/db/schema.h"

#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

namespace tesela::db {

bool sameName(std::string_view a, std::string_view b) {
    return text::equalsIgnoringAsciiCase(a, b);
}

std::string lowerName(std::string_view name) {
    return text::toAsciiLower(name);
}

std::vector<std::string> splitFieldList(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The inclusive bound lets an empty list or a trailing separator yield one more empty part,
    // which is then dropped. For "a;b" the last part ends at 3, start becomes 4 and the loop
    // stops.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view part =
            text::trimmed(list.substr(start, end - start), text::kAsciiWhitespace);
        if (!part.empty())
            out.emplace_back(part);
        start = end + 1;
    }
    return out;
}

const FieldDef* TableDef::field(std::string_view name) const {
    for (const auto& f : fields)
        if (sameName(f.name, name))
            return &f;
    return nullptr;
}

const IndexDef* TableDef::index(std::string_view name) const {
    for (const auto& i : indexes)
        if (sameName(i.name, name))
            return &i;
    return nullptr;
}

const IndexDef* TableDef::primaryIndex() const {
    for (const auto& i : indexes)
        if (i.primary)
            return &i;
    return nullptr;
}

const char* fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::String:
        return "string";
    case FieldType::Float:
        return "float";
    case FieldType::Integer:
        return "integer";
    case FieldType::Boolean:
        return "boolean";
    case FieldType::Date:
        return "date";
    case FieldType::Time:
        return "time";
    case FieldType::AutoInc:
        return "autoincrement";
    }
    return "?";
}

} // namespace tesela::db
