#pragma once
// The records of a dataset as a listing of the builder, the way the query screens print what
// they show: one line per record, column i showing one field. A column with a number format
// shows the field as a number in that format, on the right; any other column shows the
// field's display text cut to the column.

#include "output/listing/tlistadofacil.h"

#include <string>
#include <vector>

namespace tesela::db {
class DataSet;
}

namespace tesela::output {

// Lists every record from the first, with the columns already defined on `listing` (reset,
// titles and columns are the caller's): column i shows fields[i - 1], or the dataset's field
// i - 1 when no names are given. Afterwards a thick rule and the end of the listing. False
// when the user stopped it. The dataset is put back on the record it was on; a failure half
// way drops the job. Throws EngineError for a field the dataset does not have.
bool listDataSet(Tlistadofacil& listing, db::DataSet& data,
                 const std::vector<std::string>& fields = {});

} // namespace tesela::output
