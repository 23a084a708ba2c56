#pragma once
// Installing the rules on the module's datasets. Each group of rules lives in its own file;
// the handlers are chained, so several groups can hang on one event of a dataset.

#include "platform/db/dataset.h"

#include <functional>
#include <string_view>

namespace tesela::store {

class TBD;

namespace rules {

// Runs `next` after whatever the slot already runs.
void chain(db::DataSet::Event& slot, db::DataSet::Event next);
void chain(std::function<void(db::Field)>& slot, std::function<void(db::Field)> next);

// The field's value rounded to a whole number, halves to the even neighbour; null stays null.
void roundToWholeNumber(db::DataSet& dataSet, std::string_view field);
// The text of a string field without blanks around it.
std::string trimmedText(db::DataSet& dataSet, std::string_view field);

void installRowDefaults(TBD& bd);
void installRegisterChecks(TBD& bd);
void installCalculatedFields(TBD& bd);

} // namespace rules
} // namespace tesela::store
