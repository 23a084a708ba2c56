#pragma once
// The shared printer object of listings: one job at a time is drawn on a recording canvas
// and, when the document ends, handed to the sink (the preview). A second job while one is
// being drawn is refused: the page state behind listings is shared.

#include "platform/report/font_metrics.h"
#include "platform/report/job_sink.h"
#include "platform/report/recording_canvas.h"

#include <memory>
#include <optional>

namespace tesela::report {

class ReportPrinter {
public:
    ReportPrinter(std::shared_ptr<const FontMetrics> metrics, JobSink& sink);

    // Throws ReportError while another job is running.
    Canvas& beginDocument(JobSetup setup);
    // Hands the job to the sink; a job without pages is handed over too, so the user sees
    // that nothing was printed. Does nothing when no job runs.
    void endDocument();
    // Drops the running job without showing it (a listing that failed half way).
    void abandonDocument();

    bool running() const { return canvas_.has_value(); }
    // The running job's canvas; throws ReportError when none runs.
    Canvas& canvas();
    const FontMetrics& metrics() const { return *metrics_; }
    std::shared_ptr<const FontMetrics> sharedMetrics() const { return metrics_; }

private:
    std::shared_ptr<const FontMetrics> metrics_;
    JobSink& sink_;
    std::optional<RecordingCanvas> canvas_;
};

} // namespace tesela::report
