#pragma once
// A view reading rows by moving the dataset itself. While the walk lasts, the dataset's
// before/after scroll rules are held back and data sources ignore its moves; at the end the
// dataset is put back on its row with its bof/eof flags, so a loop that was walking it goes
// on as if nothing had happened.
//
// Other observers of the dataset (detail tables linked to it) still follow each move, and a
// scroll rule must not let events run while it runs; that is why views walk only when they
// must, and never inside one of the dataset's own events.

#include "platform/ui/engine.h"

namespace tesela::ui {

class DataSetWalk {
public:
    explicit DataSetWalk(db::DataSet& dataSet);
    ~DataSetWalk();
    DataSetWalk(const DataSetWalk&) = delete;
    DataSetWalk& operator=(const DataSetWalk&) = delete;

    static bool isWalking(const db::DataSet& dataSet);
    // Open, browsing (a pending edit would be posted by a move) and not walked already.
    static bool canWalk(const db::DataSet& dataSet);

private:
    void restore();

    db::DataSet& dataSet_;
    db::Bookmark home_;
    bool bof_;
    bool eof_;
    db::DataSet::Event beforeScroll_;
    db::DataSet::Event afterScroll_;
};

} // namespace tesela::ui
