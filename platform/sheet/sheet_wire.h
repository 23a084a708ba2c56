#pragma once
// The bytes a reading child process sends back: either a Spanish error message, or the sheet
// names and, when a sheet was read, its cells.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

struct WorkbookReply {
    std::vector<std::string> names;
    std::optional<SheetData> sheet;
};

std::string encodeReply(const WorkbookReply& reply);
std::string encodeError(std::string_view message);
// Throws SheetError with the child's message, or a damage message when the bytes are cut.
WorkbookReply decodeReply(std::string_view bytes, const SheetLimits& limits);

} // namespace tesela::sheet
