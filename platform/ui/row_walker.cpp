/*
 * Visits rows by moving the dataset itself: walk() holds a DataSetWalk throughout and hands the
 * live dataset to the callback at each row.
 */
#include "platform/ui/row_walker.h"

#include "platform/ui/dataset_walk.h"

namespace tesela::ui {

bool MovingRowWalker::ready() const {
    return DataSetWalk::canWalk(dataSet_);
}

std::int64_t MovingRowWalker::walk(db::Bookmark from, bool forward, const Visit& visit) {
    DataSetWalk walk(dataSet_);
    if (from.valid())
        dataSet_.gotoBookmark(from);
    else if (forward)
        dataSet_.first();
    else
        dataSet_.last();
    // Tested before the loop, which counts and visits a row before it looks for an end.
    if (dataSet_.isEmpty())
        return 0;
    std::int64_t visited = 0;
    while (true) {
        ++visited;
        if (!visit(dataSet_))
            break;
        if (forward)
            dataSet_.next();
        else
            dataSet_.prior();
        if (forward ? dataSet_.eof() : dataSet_.bof())
            break;
    }
    return visited;
}

} // namespace tesela::ui
