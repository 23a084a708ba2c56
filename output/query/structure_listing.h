#pragma once
// "Estructura" of the table tool: the fields of the grid as a listing, with their type and
// their size in bytes as the table stores them.

#include "output/query/grid_print.h"
#include "platform/db/schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::output::query {

// "Alfanumérico", "Numérico", "Boolean", "Fecha", and for the types the old tables did not
// name: "Entero", "Hora", "Autoincremental".
std::string_view fieldTypeText(db::FieldType type);
// The data size in bytes, less the terminator of texts and logical values: a text of 30
// characters is 30, a logical value 1, a number 8, a whole number, date or time 4.
int fieldDataSize(db::FieldType type, int size);

// A listing titled with the table's name, columns "Variable " (10 units), "Tipo" (5) and
// "Largo" (2), one row per field in the order given (the grid's columns). An empty dataset
// prints nothing (NoRows); the user's stop ends it as in the grid print.
PrintOutcome printStructure(common::LinePrinter& printer, db::DataSet& data,
                            const std::string& tableName, const std::vector<std::string>& fields);

} // namespace tesela::output::query
