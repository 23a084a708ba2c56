#pragma once
// Field and index definitions: the contract between the table catalogue and the engine.

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

enum class FieldType { String, Float, Integer, Boolean, Date, Time, AutoInc };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0; // characters, for String fields only
    bool required = false;
};

struct IndexDef {
    std::string name;
    std::string fields; // field names separated by ";"
    bool primary = false;
    bool unique = false;
};

struct TableDef {
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef* field(std::string_view name) const; // case-insensitive
    const IndexDef* index(std::string_view name) const; // case-insensitive
    const IndexDef* primaryIndex() const;
};

// "a;b; c" -> {"a","b","c"}; blanks around names are dropped, empty parts ignored.
std::vector<std::string> splitFieldList(std::string_view list);

// ASCII case-insensitive equality, the rule for table, field and index names.
bool sameName(std::string_view a, std::string_view b);
std::string lowerName(std::string_view name);

const char* fieldTypeName(FieldType type);

} // namespace tesela::db
