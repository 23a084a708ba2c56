#include "common/widgets/listing_services.h"

#include "platform/report/qt_font_metrics.h"

namespace tesela::common {

ListingServices::ListingServices(const PrinterSettings& settings, Tformglobal::SaveSettings save,
                                 QWidget* mainWindow)
    : preview_(mainWindow), engine_(std::make_unique<report::ReportPrinter>(
                                std::make_shared<report::QtFontMetrics>(), preview_)),
      wait_(std::make_unique<Tformespere>()),
      toolkit_(std::make_unique<LinePrinter>(*engine_, *wait_, settings)),
      setup_(std::make_unique<Tformglobal>(*toolkit_, std::move(save))) {}

// Members go in reverse order: the set-up window before the toolkit it edits, the toolkit
// before the wait window and printer it uses.
ListingServices::~ListingServices() = default;

} // namespace tesela::common
