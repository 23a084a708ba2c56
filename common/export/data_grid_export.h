#pragma once
// The records of a dataset as a worksheet, one column per grid column: row 0 the titles, then
// each record's fields by their type.

#include "common/export/export_progress.h"

#include <string>
#include <vector>

namespace tesela::db {
class DataSet;
}

namespace tesela::common {

class WorksheetSink;

struct ExportColumn {
    std::string fieldName;
    std::string title; // empty: the field's display label, else its name
};

// The worksheet bytes: text fields as text, logical fields as 1 or 0, integers as whole numbers,
// floats as numbers, dates as their display text (dd/mm/yyyy), other types as empty cells.
// Walks the dataset from its first record; throws ExportError(TooManyRows) as soon as the walk
// passes `maxRows`. The dataset is left where it was.
// The same walk into any sink, where dates go as dates; returns the data rows written.
int writeDataSet(WorksheetSink& sink, db::DataSet& data, const std::vector<ExportColumn>& columns,
                 int maxRows, int progressTotal, const ExportProgress& progress);

std::string dataSetWorksheet(db::DataSet& data, const std::vector<ExportColumn>& columns,
                             int maxRows, int progressTotal, const ExportProgress& progress);

} // namespace tesela::common
