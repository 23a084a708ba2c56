#pragma once
// Replays recorded pages onto a Qt paint device: the preview, a printer or a PDF writer.
// Page units map to the device's physical resolution, so 96 units are one inch on paper.

#include "platform/report/job.h"

#include <QPageLayout>
#include <span>

class QPainter;
class QPagedPaintDevice;

namespace tesela::report {

// Draws one page with the painter's origin at the page's top-left corner.
void paintPage(QPainter& painter, const Page& page);

enum class PaperChoice {
    JobPage,     // each device page takes the job page's size and orientation (PDF, preview)
    DevicePaper, // the device keeps its paper; only the orientation follows the page (printer)
};

// Paints the given pages (indexes into job.pages) one per device page. The device must not
// be painted on yet. Throws ReportError when it cannot be opened for painting.
void paintPages(QPagedPaintDevice& device, const Job& job, std::span<const int> pageIndexes,
                PaperChoice paper);

// The exact layout of a job page: its size and orientation, no margins.
QPageLayout jobPageLayout(const Page& page);

} // namespace tesela::report
