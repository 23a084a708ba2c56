#pragma once
// Writes a job to a PDF file, one PDF page per job page at the job's page size. Works
// without a display (QT_QPA_PLATFORM=offscreen) once a QGuiApplication exists.

#include "platform/report/job.h"

#include <filesystem>

namespace tesela::report {

// Throws ReportError when the job has no pages or the file cannot be written.
void renderJobToPdf(const Job& job, const std::filesystem::path& path);

} // namespace tesela::report
