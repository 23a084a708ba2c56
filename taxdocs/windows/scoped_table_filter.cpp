#include "taxdocs/windows/scoped_table_filter.h"

#include "platform/db/table.h"

namespace tesela::taxdocs {

ScopedTableFilter::ScopedTableFilter(db::Table& table, std::string filter)
    : table_(table), previousText_(table.filterText()), previouslyFiltered_(table.filtered()) {
    try {
        table_.setFilterText(std::move(filter));
        table_.setFiltered(true);
    } catch (...) {
        restore();
        throw;
    }
}

ScopedTableFilter::~ScopedTableFilter() {
    restore();
}

void ScopedTableFilter::restore() noexcept {
    // Runs while a failure may be on its way to the box: it must not throw.
    try {
        table_.setFilterText(previousText_);
        table_.setFiltered(previouslyFiltered_);
    } catch (...) {
    }
}

} // namespace tesela::taxdocs
