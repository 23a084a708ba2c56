/*
 * Moves a dataset's own cursor for a while and then undoes the move. The constructor saves the
 * bookmark, edge flags and scroll handlers and enters the dataset in a shared list, which
 * isWalking and canWalk consult. The destructor goes home first and gives the handlers back
 * afterwards, so the trip home fires neither.
 */
#include "platform/ui/dataset_walk.h"

#include <algorithm>
#include <vector>

namespace tesela::ui {

namespace {
// The list has no lock, so walks and the queries about them belong on one thread.
std::vector<const db::DataSet*>& walking() {
    static std::vector<const db::DataSet*> dataSets;
    return dataSets;
}
} // namespace

DataSetWalk::DataSetWalk(db::DataSet& dataSet)
    : dataSet_(dataSet), home_(dataSet.bookmark()), bof_(dataSet.bof()), eof_(dataSet.eof()),
      beforeScroll_(std::move(dataSet.beforeScroll)), afterScroll_(std::move(dataSet.afterScroll)) {
    dataSet_.beforeScroll = nullptr;
    dataSet_.afterScroll = nullptr;
    walking().push_back(&dataSet_);
}

DataSetWalk::~DataSetWalk() {
    try {
        restore();
    } catch (...) {
        // The row is gone (another machine deleted it): the dataset stays where the walk left it.
    }
    dataSet_.beforeScroll = std::move(beforeScroll_);
    dataSet_.afterScroll = std::move(afterScroll_);
    auto& list = walking();
    list.erase(std::find(list.begin(), list.end(), &dataSet_));
}

void DataSetWalk::restore() {
    if (!home_.valid() || !dataSet_.active())
        return;
    auto atHome = [&] {
        return dataSet_.bookmark().rowId == home_.rowId;
    };
    if (atHome() && dataSet_.bof() == bof_ && dataSet_.eof() == eof_)
        return;
    dataSet_.gotoBookmark(home_);
    // gotoBookmark clears both flags; stepping off the edge sets one again without moving.
    if (bof_)
        dataSet_.prior();
    if (eof_)
        dataSet_.next();
    // If prior or next did move, for instance because a row now lies beyond the old edge, the
    // right row wins over the flag.
    if (!atHome())
        dataSet_.gotoBookmark(home_);
}

bool DataSetWalk::isWalking(const db::DataSet& dataSet) {
    const auto& list = walking();
    return std::find(list.begin(), list.end(), &dataSet) != list.end();
}

bool DataSetWalk::canWalk(const db::DataSet& dataSet) {
    return dataSet.state() == db::DataSetState::Browse && !isWalking(dataSet);
}

} // namespace tesela::ui
