#pragma once
// A finished print job: its pages as display lists of text runs and lines, in page units,
// in the order they were drawn. The preview, the printer and PDF files replay it; tests
// read it back.

#include "platform/report/font_style.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tesela::report {

enum class Orientation { Portrait, Landscape };
enum class PenColor { Black, Gray };

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// The configured page as set up in portrait: a landscape page swaps width and height.
struct PageSize {
    double width = 810;
    double height = 1010;
    bool operator==(const PageSize&) const = default;
};

// Text drawn with its top-left corner at (x, y).
struct TextRun {
    double x = 0;
    double y = 0;
    std::string text; // UTF-8
    FontStyle font;
};

struct LineRun {
    std::vector<Point> points; // a polyline; two points for a rule
    int penWidth = 1;
    PenColor color = PenColor::Black;
};

using PageItem = std::variant<TextRun, LineRun>;

struct Page {
    Orientation orientation = Orientation::Portrait;
    PageSize size; // portrait size of the configured page
    std::vector<PageItem> items;

    // Width and height as drawn, after the orientation.
    double width() const;
    double height() const;
    std::vector<TextRun> texts() const;
    std::vector<LineRun> lines() const;
    // The first text run whose text is exactly `text`, or nullptr.
    const TextRun* findText(std::string_view text) const;
};

struct Job {
    std::string title;
    int printerIndex = -1; // the configured printer; -1 or past the list: the system's default
    std::vector<Page> pages;
};

} // namespace tesela::report
