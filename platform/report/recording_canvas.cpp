#include "platform/report/recording_canvas.h"

#include <utility>

namespace tesela::report {

// font_ reads setup_, not the moved-from parameter, and so relies on setup_ being declared before
// it.
RecordingCanvas::RecordingCanvas(JobSetup setup, std::shared_ptr<const FontMetrics> metrics)
    : setup_(std::move(setup)), metrics_(std::move(metrics)), font_(setup_.defaultFont) {
    job_.title = setup_.title;
    job_.printerIndex = setup_.printerIndex;
}

void RecordingCanvas::newPage(Orientation orientation) {
    // Pages of a listing hold about as many items as the one before: room for them at once
    // instead of growing the page item by item.
    const std::size_t expected = job_.pages.empty() ? 0 : job_.pages.back().items.size();
    job_.pages.push_back(Page{orientation, setup_.pageSize, {}});
    job_.pages.back().items.reserve(expected);
    font_ = setup_.defaultFont;
    penWidth_ = 1;
    penColor_ = PenColor::Black;
}

Page& RecordingCanvas::currentPage() {
    // Drawing before the first page starts one, as a printer canvas would.
    if (job_.pages.empty()) {
        // Unlike newPage, this keeps the font and pen that were set before the first drawing call.
        job_.pages.push_back(Page{Orientation::Portrait, setup_.pageSize, {}});
    }
    return job_.pages.back();
}

void RecordingCanvas::textOut(double x, double y, std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    currentPage().items.emplace_back(TextRun{x, y, std::string(utf8), font_});
}

double RecordingCanvas::textWidth(std::string_view utf8) const {
    return metrics_->textWidth(font_, utf8);
}

void RecordingCanvas::polyline(std::span<const Point> points) {
    if (points.size() < 2) {
        return;
    }
    currentPage().items.emplace_back(
        LineRun{std::vector<Point>(points.begin(), points.end()), penWidth_, penColor_});
}

void RecordingCanvas::setPenWidth(int width) {
    penWidth_ = width < 1 ? 1 : width;
}

// Bold is left as it was.
void RecordingCanvas::setFont(std::string family, double pointSize) {
    font_.family = std::move(family);
    font_.pointSize = pointSize;
}

Job RecordingCanvas::takeJob() {
    Job job = std::move(job_);
    // The moved-from job is rebuilt with its title and printer index, ready to record again; font
    // and pen stay.
    job_ = Job{setup_.title, setup_.printerIndex, {}};
    return job;
}

} // namespace tesela::report
