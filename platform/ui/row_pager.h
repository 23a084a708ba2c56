#pragma once
// Rows of a dataset by position, read a page at a time and only when asked for. Positions are
// found by walking from anchors: bookmarks of known positions kept every few hundred rows
// along every walk, plus the first and last rows. Opening a grid over a million rows reads
// its first page and nothing else.

#include "platform/ui/engine.h"
#include "platform/ui/row_walker.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tesela::ui {

// What a grid shows of one row, taken while the dataset stood on it.
struct RowData {
    db::Bookmark mark;
    std::vector<QString> display;
    std::vector<QString> edit;
    std::vector<signed char> checked; // per column: -1 not a logical field, 0 or 1
    QColor background;                // invalid: the grid's own
};

using RowCapture = std::function<RowData(db::DataSet&)>;

class RowPager {
public:
    struct Options {
        int pageSize = 64;
        int maxPages = 48;
        int anchorEvery = 256;
    };

    RowPager(RowWalker& walker, RowCapture capture, Options options);
    RowPager(RowWalker& walker, RowCapture capture) : RowPager(walker, std::move(capture), {}) {}

    // Forgets rows and positions: the rows changed.
    void reset(std::int64_t rowCount);
    // Forgets the rows' contents but keeps positions: values changed, the order did not.
    void dropRows();
    std::int64_t rowCount() const { return rowCount_; }

    // The row when it is held, without reading.
    const RowData* cachedRow(std::int64_t position) const;
    // The row, reading its page when needed; null when the position holds no row (the table
    // lost rows since they were counted) or the walker cannot read now.
    const RowData* row(std::int64_t position);

    // Where a row is, when known without reading.
    std::optional<std::int64_t> knownPosition(db::Bookmark mark) const;
    // Where a row is, walking from it to a known row or an end when needed; nullopt when
    // the row is gone or cannot be read now.
    std::optional<std::int64_t> locate(db::Bookmark mark);
    // Records where a row is (the dataset stood on it at a known position).
    void notePosition(std::int64_t position, db::Bookmark mark);

    // A walk met fewer rows than counted: the table changed under the grid.
    bool shortfall() const { return shortfall_; }
    void clearShortfall() { shortfall_ = false; }

private:
    struct Page {
        std::vector<std::optional<RowData>> rows;
        std::uint64_t used = 0;
    };
    struct Origin {
        std::int64_t position = 0;
        db::Bookmark mark; // invalid: the first or the last row
        bool forward = true;
        std::int64_t distance = 0;
    };

    void loadPage(std::int64_t page);
    Origin bestOrigin(std::int64_t start, std::int64_t end) const;
    void readPage(Page& page, std::int64_t start, std::int64_t end, const Origin& origin);
    void addAnchor(std::int64_t position, db::Bookmark mark);
    void forgetAnchor(std::int64_t position);
    void evictPages();
    void forgetPage(const Page& page);

    RowWalker& walker_;
    RowCapture capture_;
    Options options_;
    std::int64_t rowCount_ = 0;
    std::map<std::int64_t, Page> pages_;
    std::map<std::int64_t, std::int64_t> anchors_;             // position -> row id
    std::unordered_map<std::int64_t, std::int64_t> positions_; // row id -> position
    std::uint64_t useCounter_ = 0;
    bool shortfall_ = false;
};

} // namespace tesela::ui
