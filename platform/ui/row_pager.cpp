/*
 * Serves rows by position from a bounded set of pages, each filled by one walk over the dataset.
 * row finds or loads the page, loadPage picks the nearest starting point through bestOrigin, and
 * readPage walks from there, leaving anchors for later walks. anchors_ maps positions to row ids,
 * and positions_ maps back for anchors and for rows in held pages, so both must change together.
 * locate goes the other way, from a row to its position. reset must supply the row count before
 * any row can be read.
 */
#include "platform/ui/row_pager.h"

#include "platform/ui/engine.h"

#include <algorithm>
#include <limits>

namespace tesela::ui {

RowPager::RowPager(RowWalker& walker, RowCapture capture, Options options)
    : walker_(walker), capture_(std::move(capture)), options_(options) {}

void RowPager::reset(std::int64_t rowCount) {
    rowCount_ = std::max<std::int64_t>(rowCount, 0);
    pages_.clear();
    anchors_.clear();
    positions_.clear();
    shortfall_ = false;
}

void RowPager::dropRows() {
    // Positions known only through a held page go with it; anchored ones stay, so reloading still
    // starts nearby.
    for (const auto& [number, page] : pages_)
        forgetPage(page);
    pages_.clear();
}

// Leaves the page's use mark alone, so peeking does not protect a page from eviction. The pointer
// lasts until the page is evicted or dropped.
const RowData* RowPager::cachedRow(std::int64_t position) const {
    auto it = pages_.find(position / options_.pageSize);
    if (it == pages_.end())
        return nullptr;
    const auto& slot = it->second.rows[static_cast<std::size_t>(position % options_.pageSize)];
    return slot ? &*slot : nullptr;
}

const RowData* RowPager::row(std::int64_t position) {
    if (position < 0 || position >= rowCount_)
        return nullptr;
    // With pages of 64 rows, position 130 is slot 2 of page 2.
    const std::int64_t number = position / options_.pageSize;
    auto it = pages_.find(number);
    if (it == pages_.end()) {
        // Readiness matters only for a page that is not held; held rows are served regardless.
        if (!walker_.ready())
            return nullptr;
        loadPage(number);
        it = pages_.find(number);
        if (it == pages_.end())
            return nullptr;
    }
    it->second.used = ++useCounter_;
    const auto& slot = it->second.rows[static_cast<std::size_t>(position % options_.pageSize)];
    return slot ? &*slot : nullptr;
}

std::optional<std::int64_t> RowPager::knownPosition(db::Bookmark mark) const {
    auto it = positions_.find(mark.rowId);
    if (!mark.valid() || it == positions_.end())
        return std::nullopt;
    return it->second;
}

void RowPager::notePosition(std::int64_t position, db::Bookmark mark) {
    if (mark.valid() && position >= 0 && position < rowCount_)
        addAnchor(position, mark);
}

void RowPager::addAnchor(std::int64_t position, db::Bookmark mark) {
    auto old = anchors_.find(position);
    // A position holds one row: when another row takes it, the former one's reverse entry must go
    // or knownPosition would still report it there.
    if (old != anchors_.end() && old->second != mark.rowId)
        positions_.erase(old->second);
    anchors_[position] = mark.rowId;
    positions_[mark.rowId] = position;
}

void RowPager::forgetAnchor(std::int64_t position) {
    auto it = anchors_.find(position);
    if (it == anchors_.end())
        return;
    positions_.erase(it->second);
    anchors_.erase(it);
}

void RowPager::forgetPage(const Page& page) {
    for (const auto& slot : page.rows) {
        if (!slot)
            continue;
        auto it = positions_.find(slot->mark.rowId);
        // An anchor outlives the page, so its reverse entry is kept.
        if (it != positions_.end() && !anchors_.contains(it->second))
            positions_.erase(it);
    }
}

// Picks the start that passes the fewest rows before the page, which must then be crossed whole in
// one direction. With 1000 rows, page 832 to 895 is 832 rows from the first and 104 from the last,
// so an anchor at 768, 64 away, wins. On a tie the earlier candidate stays.
RowPager::Origin RowPager::bestOrigin(std::int64_t start, std::int64_t end) const {
    // From the first row forward, or from the last row backward...
    Origin best{0, {}, true, start};
    const std::int64_t fromLast = (rowCount_ - 1) - (end - 1);
    if (fromLast < best.distance)
        best = Origin{rowCount_ - 1, {}, false, fromLast};
    // ...or from the nearest anchor before the page, or after it.
    auto after = anchors_.lower_bound(end - 1);
    if (after != anchors_.end() && after->first - (end - 1) < best.distance)
        best = Origin{after->first, {after->second}, false, after->first - (end - 1)};
    auto before = anchors_.upper_bound(start);
    if (before != anchors_.begin()) {
        --before;
        if (start - before->first < best.distance)
            best = Origin{before->first, {before->second}, true, start - before->first};
    }
    return best;
}

void RowPager::readPage(Page& page, std::int64_t start, std::int64_t end, const Origin& origin) {
    std::int64_t position = origin.position;
    const std::int64_t every = options_.anchorEvery;
    auto visit = [&](db::DataSet& dataSet) {
        const db::Bookmark mark = dataSet.bookmark();
        // Page edges are anchored too, so a neighbouring page starts one row away: after reading 0
        // to 63, the next page walks from 63.
        if (position % every == 0 || position == start || position == end - 1)
            addAnchor(position, mark);
        // Rows passed on the way are not captured, which keeps a long approach cheap.
        if (position >= start && position < end) {
            page.rows[static_cast<std::size_t>(position - start)] = capture_(dataSet);
            positions_[mark.rowId] = position;
        }
        position += origin.forward ? 1 : -1;
        return origin.forward ? position < end : position >= start;
    };
    // The approach plus the page itself; fewer visits mean the table ended early, and the unfilled
    // slots stay empty.
    const std::int64_t wanted = origin.distance + (end - start);
    if (walker_.walk(origin.mark, origin.forward, visit) < wanted)
        shortfall_ = true;
}

void RowPager::loadPage(std::int64_t number) {
    const std::int64_t start = number * options_.pageSize;
    const std::int64_t end = std::min(start + options_.pageSize, rowCount_);
    Page page;
    page.rows.resize(static_cast<std::size_t>(options_.pageSize));
    // An anchor whose row another machine deleted is dropped and the next best taken.
    for (int attempt = 0;; ++attempt) {
        const Origin origin = bestOrigin(start, end);
        try {
            readPage(page, start, end, origin);
            break;
        } catch (const db::EngineError& e) {
            // A walk from the first or last row has no anchor to drop, so its error is passed on,
            // as is a tenth failure in a row.
            if (e.kind() != db::EngineError::Kind::NotFound || !origin.mark.valid() || attempt > 8)
                throw;
            forgetAnchor(origin.position);
        }
    }
    // Stamped before eviction so the new page counts as the most recently used.
    page.used = ++useCounter_;
    pages_[number] = std::move(page);
    evictPages();
}

void RowPager::evictPages() {
    while (static_cast<int>(pages_.size()) > options_.maxPages) {
        auto oldest =
            std::min_element(pages_.begin(), pages_.end(), [](const auto& a, const auto& b) {
                return a.second.used < b.second.used;
            });
        forgetPage(oldest->second);
        pages_.erase(oldest);
    }
}

std::optional<std::int64_t> RowPager::locate(db::Bookmark mark) {
    if (!mark.valid())
        return std::nullopt;
    if (auto known = knownPosition(mark))
        return known;
    if (!walker_.ready())
        return std::nullopt;
    // Walk away from the row in both directions, in growing steps, until a row of known
    // position or an end of the table tells where it stands.
    std::vector<std::int64_t> before{mark.rowId}; // before[k]: k rows ahead of it in order
    std::vector<std::int64_t> after{mark.rowId};  // after[k]: k rows behind it
    bool startReached = false, endReached = false;
    std::optional<std::int64_t> found;
    std::int64_t step = 64;
    auto extend = [&](std::vector<std::int64_t>& rows, bool forward, bool& edge) {
        const std::int64_t limit = static_cast<std::int64_t>(rows.size()) + step;
        bool skipFrontier = true;
        auto visit = [&](db::DataSet& dataSet) {
            // Each walk starts on the last row already collected, which must not be added twice;
            // it still counts as a visit, hence the extra one in wanted.
            if (skipFrontier) {
                skipFrontier = false;
                return true;
            }
            const db::Bookmark here = dataSet.bookmark();
            rows.push_back(here.rowId);
            const auto k = static_cast<std::int64_t>(rows.size()) - 1;
            if (auto known = knownPosition(here)) {
                // If the row 10 places before the target is known to be at 300, the target is at
                // 310; walking forward, the distance is subtracted.
                found = forward ? *known - k : *known + k;
                return false;
            }
            return static_cast<std::int64_t>(rows.size()) < limit;
        };
        const auto wanted = limit - static_cast<std::int64_t>(rows.size()) + 1;
        const std::int64_t visited = walker_.walk({rows.back()}, forward, visit);
        if (!found && visited < wanted)
            edge = true;
    };
    try {
        while (!found) {
            if (!startReached)
                extend(before, false, startReached);
            if (startReached && !found) {
                // At the start of the table, the number of rows collected before the target is its
                // position: five rows before it means position 5.
                found = static_cast<std::int64_t>(before.size()) - 1;
                break;
            }
            if (found)
                break;
            if (!endReached)
                extend(after, true, endReached);
            if (endReached && !found) {
                // Counted back from the last row: with 1000 rows and five found after the target,
                // it stands at 994.
                found = (rowCount_ - 1) - (static_cast<std::int64_t>(after.size()) - 1);
                break;
            }
            // Doubling the step keeps a nearby answer cheap while a distant one needs few separate
            // walks.
            step = std::min<std::int64_t>(step * 2, std::numeric_limits<int>::max());
        }
    } catch (const db::EngineError& e) {
        // The row walked from is gone, so there is no position to give; other engine errors are
        // passed on.
        if (e.kind() == db::EngineError::Kind::NotFound)
            return std::nullopt;
        throw;
    }
    const std::int64_t position = *found;
    // A position outside the counted range means the count no longer fits the table, so nothing is
    // anchored from this walk.
    if (position < 0 || position >= rowCount_) {
        shortfall_ = true;
        return std::nullopt;
    }
    // Keep anchors along the way, so the next look-up nearby walks little.
    const std::int64_t every = options_.anchorEvery;
    for (std::size_t k = 0; k < before.size(); ++k) {
        const std::int64_t p = position - static_cast<std::int64_t>(k);
        if (p >= 0 && p % every == 0)
            addAnchor(p, {before[k]});
    }
    for (std::size_t k = 0; k < after.size(); ++k) {
        const std::int64_t p = position + static_cast<std::int64_t>(k);
        if (p < rowCount_ && p % every == 0)
            addAnchor(p, {after[k]});
    }
    addAnchor(position, mark);
    return position;
}

} // namespace tesela::ui
