#pragma once
// One table of the old program, read whole from its Paradox file (".DB") with pxlib: the field
// list and every record, texts decoded from windows-1252, dates as calendar dates, numbers,
// logical fields and blank values (null). The file comes from outside: every length and count
// the library hands back is checked against the file and the record size before it is used,
// and a table that does not read to its last record is refused whole.

#include "platform/db/value.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesela::legacy {

// A Spanish message naming the file and, when records were read, how many.
class ParadoxReadError : public std::runtime_error {
public:
    ParadoxReadError(const std::filesystem::path& file, const std::string& reason,
                     long recordsRead = -1);
};

enum class ParadoxFieldKind { Text, Date, Time, Integer, Number, Logical, Other };

struct ParadoxField {
    std::string name;
    ParadoxFieldKind kind = ParadoxFieldKind::Other;
    int size = 0; // bytes in the record
};

struct ParadoxTable {
    std::vector<ParadoxField> fields;
    std::vector<std::vector<db::Value>> records; // one value per field; null when blank
};

// Throws ParadoxReadError when the file is missing, is no Paradox table, or is damaged or cut.
ParadoxTable readParadoxTable(const std::filesystem::path& file);

} // namespace tesela::legacy
