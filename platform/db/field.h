#pragma once
// Fields of a dataset: typed access to the current row's values, and the properties that
// windows and rules attach to a field (labels, formats, masks, change and validate events).

#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::db {

class DataSet;
class Field;

enum class FieldKind { Data, Calculated, Lookup };

// Properties kept by name for the life of the dataset, across close and open.
struct FieldProps {
    std::string displayLabel;
    std::string displayFormat; // number format pattern, e.g. "#,###,###,###,##0"
    std::string editMask;
    bool visible = true;
    bool readOnly = false;
    std::function<void(Field)> onValidate; // throws to refuse the new value
    std::function<void(Field)> onChange;   // after the value is stored in the buffer
};

// Formats numbers for display texts; the shell installs the Chilean formatter at start-up.
using NumberFormatter = std::function<std::string(double value, std::string_view pattern)>;
void setNumberFormatter(NumberFormatter formatter);

// A handle on one field of a dataset's current row. Cheap to copy; valid while the
// dataset stays open.
class Field {
public:
    Field(DataSet& dataSet, int index) : dataSet_(&dataSet), index_(index) {}

    const std::string& name() const;
    FieldType type() const;
    int size() const;
    FieldKind kind() const;
    int index() const { return index_; }
    DataSet& dataSet() const { return *dataSet_; }
    FieldProps& props() const;

    bool isNull() const;
    void clear();
    Value value() const;
    void setValue(const Value& value);

    std::string asString() const;
    void setAsString(std::string_view text); // cut to the field's size in characters
    double asFloat() const;
    void setAsFloat(double value);
    std::int64_t asInteger() const;
    void setAsInteger(std::int64_t value);
    bool asBoolean() const;
    void setAsBoolean(bool value);
    std::optional<Date> asDate() const;
    void setAsDate(const Date& value);
    std::optional<Time> asTime() const;
    void setAsTime(const Time& value);

    // Text for display (display format on numbers, dd/mm/yyyy on dates) and for editing.
    std::string displayText() const;
    std::string editText() const;
    void setEditText(std::string_view text); // EngineError for text that is not a valid value

private:
    DataSet* dataSet_;
    int index_;
};

// Cuts UTF-8 text to at most `size` characters.
std::string cutToCharacters(std::string_view text, int size);

} // namespace tesela::db
