/*
 * Walks a job's pages in order and builds one string: a header line per page, numbered from 1,
 * then a line per item. std::visit picks the appendItem overload by item type, so a type added to
 * PageItem needs an overload here as well.
 */
#include "platform/report/job_text.h"

#include <fmt/format.h>
#include <type_traits>
#include <variant>

namespace tesela::report {

namespace {

void appendItem(std::string& out, const TextRun& run) {
    out += fmt::format("  text {} {} {} {}{} \"{}\"\n", run.x, run.y, run.font.family,
                       run.font.pointSize, run.font.bold ? " bold" : "", run.text);
}

void appendItem(std::string& out, const LineRun& run) {
    out += "  line";
    for (const Point& p : run.points) {
        out += fmt::format(" {} {}", p.x, p.y);
    }
    // Only gray is marked; a black line of width 1 ends in "width 1" with nothing after it.
    out += fmt::format(" width {}{}\n", run.penWidth, run.color == PenColor::Gray ? " gray" : "");
}

} // namespace

std::string jobToText(const Job& job) {
    std::string out;
    int number = 0;
    for (const Page& page : job.pages) {
        out += fmt::format("page {} {} {}x{}\n", ++number,
                           page.orientation == Orientation::Portrait ? "portrait" : "landscape",
                           page.width(), page.height());
        for (const PageItem& item : page.items) {
            std::visit([&](const auto& run) { appendItem(out, run); }, item);
        }
    }
    return out;
}

} // namespace tesela::report
