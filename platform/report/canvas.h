#pragma once
// The page canvas listings draw on: text and lines at page-unit positions, a current font,
// pen and style, and new pages. Coordinates are from the top-left corner of the page.

#include "platform/report/font_style.h"
#include "platform/report/job.h"

#include <span>
#include <string>
#include <string_view>

namespace tesela::report {

class Canvas {
public:
    virtual ~Canvas() = default;

    // Starts a page; the font, style and pen go back to the job's defaults.
    virtual void newPage(Orientation orientation) = 0;

    virtual void textOut(double x, double y, std::string_view utf8) = 0;
    virtual double textWidth(std::string_view utf8) const = 0;
    virtual void polyline(std::span<const Point> points) = 0;
    void line(Point from, Point to) {
        const Point points[] = {from, to};
        polyline(points);
    }

    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;
    virtual void setPenColor(PenColor color) = 0;
    virtual PenColor penColor() const = 0;

    virtual void setFont(std::string family, double pointSize) = 0;
    virtual void setBold(bool bold) = 0;
    virtual const FontStyle& font() const = 0;
};

} // namespace tesela::report
