#pragma once
// A canvas that records what is drawn as a job of pages. Text widths come from the given
// font metrics, so what is measured is what the preview, printer and PDF later draw.

#include "platform/report/canvas.h"
#include "platform/report/font_metrics.h"
#include "platform/report/job.h"

#include <memory>

namespace tesela::report {

struct JobSetup {
    std::string title;
    int printerIndex = -1;
    PageSize pageSize;
    FontStyle defaultFont; // font of every new page until changed
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(JobSetup setup, std::shared_ptr<const FontMetrics> metrics);

    void newPage(Orientation orientation) override;
    void textOut(double x, double y, std::string_view utf8) override;
    double textWidth(std::string_view utf8) const override;
    void polyline(std::span<const Point> points) override;
    void setPenWidth(int width) override;
    int penWidth() const override { return penWidth_; }
    void setPenColor(PenColor color) override { penColor_ = color; }
    PenColor penColor() const override { return penColor_; }
    void setFont(std::string family, double pointSize) override;
    void setBold(bool bold) override { font_.bold = bold; }
    const FontStyle& font() const override { return font_; }

    const Job& job() const { return job_; }
    // Hands the recorded job over; the canvas is empty afterwards.
    Job takeJob();

private:
    Page& currentPage();

    JobSetup setup_;
    std::shared_ptr<const FontMetrics> metrics_;
    Job job_;
    FontStyle font_;
    int penWidth_ = 1;
    PenColor penColor_ = PenColor::Black;
};

} // namespace tesela::report
