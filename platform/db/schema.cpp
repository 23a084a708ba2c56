#include "platform/db/schema.h"

#include <cctype>

namespace tesela::db {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string lowerName(std::string_view name) {
    std::string r(name);
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::vector<std::string> splitFieldList(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view part = list.substr(start, end - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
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
