#pragma once
// The backup, restore, archive, import and repair tools work on the SQLite files of the
// installation themselves. On the data server they refuse at once, before anything is read or
// written, and say what to do instead.

#include <string_view>

namespace tesela::maintenance {

void requireFileStorage(std::string_view tool);

} // namespace tesela::maintenance
