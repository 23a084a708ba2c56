#pragma once
// How a grid reads rows it does not hold: visit them in the dataset's order from a known row.
// The present reader moves the dataset (under a DataSetWalk); an engine read that leaves the
// current row alone can take its place behind the same interface.

#include "platform/ui/engine.h"

#include <cstdint>
#include <functional>

namespace tesela::ui {

class RowWalker {
public:
    using Visit = std::function<bool(db::DataSet&)>; // false stops the walk

    virtual ~RowWalker() = default;
    // Rows can be read now.
    virtual bool ready() const = 0;
    // Visits rows from `from` (included), or from the first row going forward or the last row
    // going backward when `from` is not valid, until `visit` says stop or the rows end.
    // Returns how many rows were visited. EngineError(NotFound) when `from` is gone.
    virtual std::int64_t walk(db::Bookmark from, bool forward, const Visit& visit) = 0;
};

class MovingRowWalker final : public RowWalker {
public:
    explicit MovingRowWalker(db::DataSet& dataSet) : dataSet_(dataSet) {}
    bool ready() const override;
    std::int64_t walk(db::Bookmark from, bool forward, const Visit& visit) override;

private:
    db::DataSet& dataSet_;
};

} // namespace tesela::ui
