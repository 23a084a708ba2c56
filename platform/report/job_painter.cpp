/*
 * Paints recorded pages on a Qt device. paintPages sets the layout for a page, opens the painter
 * or starts the next device page, and passes each page to paintPage, which scales the display list
 * from page units to device pixels and draws it in recorded order. Text and line steps share one
 * painter, so each sets the pen it needs before drawing.
 */
#include "platform/report/job_painter.h"

#include "platform/report/qt_fonts.h"
#include "platform/report/report_error.h"
#include "platform/report/units.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

namespace tesela::report {

namespace {

QColor penColorOf(PenColor color) {
    return color == PenColor::Gray ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black);
}

struct DeviceScale {
    double x;
    double y;
};

DeviceScale scaleOf(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    // Page units become pixels separately on each axis: with 96 units to the inch, a 1200 dpi
    // device gives 12.5 pixels per unit.
    return {device->logicalDpiX() / kUnitsPerInch, device->logicalDpiY() / kUnitsPerInch};
}

void paintText(QPainter& painter, const TextRun& run, DeviceScale scale) {
    // Fonts are given in points, which the device resolves at its own resolution.
    painter.setFont(toQFont(run.font));
    painter.setPen(Qt::black);
    // The box only fixes the top-left corner; its huge size keeps the text from being limited on
    // the right or below.
    const QRectF box(run.x * scale.x, run.y * scale.y, 1e6, 1e6);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     QString::fromStdString(run.text));
}

void paintLine(QPainter& painter, const LineRun& run, DeviceScale scale) {
    QPen pen(penColorOf(run.color));
    pen.setWidthF(run.penWidth * scale.x);
    // Flat caps end a line exactly at its points; Qt's default square cap would add half the pen
    // width at each end.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    QPolygonF polygon;
    for (const Point& p : run.points) {
        polygon << QPointF(p.x * scale.x, p.y * scale.y);
    }
    painter.drawPolyline(polygon);
}

QPageLayout::Orientation qtOrientation(Orientation orientation) {
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void preparePage(QPagedPaintDevice& device, const Page& page, PaperChoice paper) {
    if (paper == PaperChoice::JobPage) {
        device.setPageLayout(jobPageLayout(page));
    } else {
        device.setPageOrientation(qtOrientation(page.orientation));
    }
}

} // namespace

QPageLayout jobPageLayout(const Page& page) {
    // A page size is kept in portrait; the orientation turns it.
    const double shortSide = std::min(page.width(), page.height());
    const double longSide = std::max(page.width(), page.height());
    const QPageSize size(QSizeF(shortSide / kUnitsPerInch, longSide / kUnitsPerInch),
                         QPageSize::Inch, QString(), QPageSize::ExactMatch);
    const auto orientation =
        page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void paintPage(QPainter& painter, const Page& page) {
    const DeviceScale scale = scaleOf(painter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        std::visit(
            [&](const auto& run) {
                if constexpr (std::is_same_v<std::decay_t<decltype(run)>, TextRun>) {
                    paintText(painter, run, scale);
                } else {
                    paintLine(painter, run, scale);
                }
            },
            item);
    }
    painter.restore();
}

void paintPages(QPagedPaintDevice& device, const Job& job, std::span<const int> pageIndexes,
                PaperChoice paper) {
    if (pageIndexes.empty()) {
        return;
    }
    const auto pageAt = [&](int index) -> const Page& {
        if (index < 0 || index >= static_cast<int>(job.pages.size())) {
            throw ReportError("Página fuera del listado: " + std::to_string(index + 1));
        }
        return job.pages[static_cast<std::size_t>(index)];
    };
    // The first page exists as soon as the painter begins, so its layout is set before that; this
    // also rejects a bad first index before the device is opened.
    preparePage(device, pageAt(pageIndexes.front()), paper);
    QPainter painter;
    if (!painter.begin(&device)) {
        throw ReportError("No se pudo abrir la impresora o el archivo de salida.");
    }
    bool first = true;
    for (const int index : pageIndexes) {
        const Page& page = pageAt(index);
        if (!first) {
            // The new layout takes effect with the page that newPage starts, so it is set first.
            preparePage(device, page, paper);
            device.newPage();
        }
        first = false;
        paintPage(painter, page);
    }
    painter.end();
}

} // namespace tesela::report
