#pragma once
// Everything listings print through, built once at start-up in dependency order: Qt's text
// metrics, the preview that shows finished jobs, the shared printer object, the wait window,
// the line-printer toolkit and the printer set-up window "Global".

#include "common/printing/line_printer.h"
#include "common/widgets/printer_setup_window.h"
#include "common/widgets/wait_window.h"
#include "platform/report/preview/preview_presenter.h"
#include "platform/report/report_printer.h"

#include <memory>

class QWidget;

namespace tesela::common {

class ListingServices {
public:
    // `settings`: the "Impresora" section as read; `save` writes it back (called by
    // "&Guarda Configuración"); previews are owned by `mainWindow` when given.
    ListingServices(const PrinterSettings& settings, Tformglobal::SaveSettings save,
                    QWidget* mainWindow = nullptr);
    ~ListingServices();
    ListingServices(const ListingServices&) = delete;
    ListingServices& operator=(const ListingServices&) = delete;

    LinePrinter& toolkit() { return *toolkit_; }
    report::ReportPrinter& engine() { return *engine_; }
    report::PreviewPresenter& preview() { return preview_; }
    Tformespere& waitWindow() { return *wait_; }
    Tformglobal& printerSetup() { return *setup_; }

private:
    report::PreviewPresenter preview_;
    std::unique_ptr<report::ReportPrinter> engine_;
    std::unique_ptr<Tformespere> wait_;
    std::unique_ptr<LinePrinter> toolkit_;
    std::unique_ptr<Tformglobal> setup_;
};

} // namespace tesela::common
