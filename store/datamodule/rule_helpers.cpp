/*
 * Shared pieces of the rule groups: joining event handlers into one slot, and reading or rounding
 * a field by name.
 */
#include "common/core/rounding.h"
#include "platform/text/trim.h"
#include "store/datamodule/rules.h"

namespace tesela::store::rules {

void chain(db::DataSet::Event& slot, db::DataSet::Event next) {
    if (!slot) {
        slot = std::move(next);
        return;
    }
    // The old handler is moved into the new one, so chains nest in installation order. If the
    // first raises, the second does not run.
    slot = [first = std::move(slot), second = std::move(next)](db::DataSet& dataSet) {
        first(dataSet);
        second(dataSet);
    };
}

void chain(std::function<void(db::Field)>& slot, std::function<void(db::Field)> next) {
    if (!slot) {
        slot = std::move(next);
        return;
    }
    slot = [first = std::move(slot), second = std::move(next)](db::Field field) {
        first(field);
        second(field);
    };
}

void roundToWholeNumber(db::DataSet& dataSet, std::string_view fieldName) {
    db::Field field = dataSet.field(fieldName);
    if (field.isNull())
        return;
    const double rounded = common::roundHalfEven(field.asFloat());
    // Writes only on a real change: 2.5 becomes 2 and 3.5 becomes 4, while 7 is not set again.
    if (rounded != field.asFloat())
        field.setAsFloat(rounded);
}

std::string trimmedText(db::DataSet& dataSet, std::string_view fieldName) {
    return std::string(text::trimmed(dataSet.field(fieldName).asString()));
}

} // namespace tesela::store::rules
