#pragma once
// A shared dataset filtered while a pick list shows it, and given back with the filter it had:
// the windows that use the same table meanwhile see it as they left it.

#include <string>

namespace tesela::db {
class Table;
}

namespace tesela::taxdocs {

class ScopedTableFilter {
public:
    // `filter` in the engine's filter language, with no user text in it.
    ScopedTableFilter(db::Table& table, std::string filter);
    ~ScopedTableFilter();
    ScopedTableFilter(const ScopedTableFilter&) = delete;
    ScopedTableFilter& operator=(const ScopedTableFilter&) = delete;

private:
    void restore() noexcept;

    db::Table& table_;
    std::string previousText_;
    bool previouslyFiltered_;
};

} // namespace tesela::taxdocs
