#pragma once
// The compound file container of binary Office documents (an .xls keeps its workbook as the
// stream "Workbook" inside one). Only what is needed to read one stream, with every sector
// number checked against the file, so a damaged container cannot send the reading astray.

#include <optional>
#include <string>
#include <string_view>

namespace tesela::sheet {

// The bytes of the first stream whose name is one of `names` (ASCII, any case); nullopt when
// the container is damaged or has no such stream.
std::optional<std::string> compoundFileStream(std::string_view file,
                                              std::initializer_list<std::string_view> names);

} // namespace tesela::sheet
