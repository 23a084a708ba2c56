/*
 * Works out a page's drawn size from its portrait size, and picks its text runs or lines out of
 * the mixed display list, keeping drawing order.
 */
#include "platform/report/job.h"

namespace tesela::report {

double Page::width() const {
    return orientation == Orientation::Portrait ? size.width : size.height;
}

double Page::height() const {
    return orientation == Orientation::Portrait ? size.height : size.width;
}

std::vector<TextRun> Page::texts() const {
    std::vector<TextRun> result;
    for (const auto& item : items) {
        if (const auto* text = std::get_if<TextRun>(&item)) {
            result.push_back(*text);
        }
    }
    return result;
}

std::vector<LineRun> Page::lines() const {
    std::vector<LineRun> result;
    for (const auto& item : items) {
        if (const auto* line = std::get_if<LineRun>(&item)) {
            result.push_back(*line);
        }
    }
    return result;
}

const TextRun* Page::findText(std::string_view text) const {
    for (const auto& item : items) {
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text) {
            // The pointer leads into items itself, while texts() and lines() return copies;
            // changing items can leave it dangling.
            return run;
        }
    }
    return nullptr;
}

} // namespace tesela::report
