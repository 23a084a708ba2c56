#include "platform/report/pdf_export.h"

#include "platform/report/job_painter.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QPdfWriter>
#include <numeric>
#include <vector>

namespace tesela::report {

void renderJobToPdf(const Job& job, const std::filesystem::path& path) {
    if (job.pages.empty()) {
        throw ReportError("El listado no tiene páginas que guardar.");
    }
    const QString fileName = QString::fromStdString(path.string());
    {
        // QPdfWriter reports an unwritable file only as an inactive painter; check first
        // so the message names the file.
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly)) {
            throw ReportError("No se pudo crear el archivo " + path.string());
        }
    }
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setTitle(QString::fromStdString(job.title));
    writer.setCreator(QStringLiteral("tesela"));
    std::vector<int> all(job.pages.size());
    std::iota(all.begin(), all.end(), 0);
    paintPages(writer, job, all, PaperChoice::JobPage);
}

} // namespace tesela::report
