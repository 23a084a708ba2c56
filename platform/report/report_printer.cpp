/*
 * Holds at most one document being drawn: the optional canvas doubles as the running flag.
 * beginDocument fills it, and endDocument or abandonDocument empties it, which ends the life of
 * the Canvas reference handed out.
 */
#include "platform/report/report_printer.h"

#include "platform/report/report_error.h"

#include <utility>

namespace tesela::report {

ReportPrinter::ReportPrinter(std::shared_ptr<const FontMetrics> metrics, JobSink& sink)
    : metrics_(std::move(metrics)), sink_(sink) {}

Canvas& ReportPrinter::beginDocument(JobSetup setup) {
    if (canvas_) {
        throw ReportError("Se está generando otro listado (\"" + canvas_->job().title +
                          "\"). Espere a que termine o deténgalo antes de iniciar otro.");
    }
    canvas_.emplace(std::move(setup), metrics_);
    return *canvas_;
}

void ReportPrinter::endDocument() {
    if (!canvas_) {
        return;
    }
    Job job = canvas_->takeJob();
    // Cleared before the sink is called, so the sink may begin a new document, and a throwing sink
    // leaves none running.
    canvas_.reset();
    sink_.present(std::move(job));
}

void ReportPrinter::abandonDocument() {
    canvas_.reset();
}

Canvas& ReportPrinter::canvas() {
    if (!canvas_) {
        throw ReportError("No hay un listado en curso.");
    }
    return *canvas_;
}

} // namespace tesela::report
