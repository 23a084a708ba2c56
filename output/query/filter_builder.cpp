/*
 * Keeps one filter condition in two forms, condition_ with its line breaks and comboText_ on one
 * line, and applies the second to a dataset. Changes by field, operator or memo go through
 * setCondition(), which derives the combo text, while setComboText() overwrites both. Only clear()
 * adds to the history.
 */
#include "output/query/filter_builder.h"

#include "output/query/query_messages.h"
#include "platform/db/dataset.h"

#include <algorithm>

namespace tesela::output::query {

const std::array<std::string_view, 10>& FilterBuilder::operators() {
    static const std::array<std::string_view, 10> items = {
        ">", "<", "= ", ">=", "<=", "<>", "AND", "OR", "(", ")"};
    return items;
}

std::vector<std::string> FilterBuilder::conditionLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test includes the end of the text, so a trailing line break yields a last empty line,
    // and an empty condition yields one empty line that is dropped below.
    while (start <= condition_.size()) {
        auto end = condition_.find('\n', start);
        if (end == std::string::npos)
            end = condition_.size();
        std::string line = condition_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.size() == 1 && lines.front().empty())
        lines.clear();
    return lines;
}

void FilterBuilder::setCondition(std::string text) {
    condition_ = std::move(text);
    std::string joined;
    // conditionLines() reads condition_, so the new text has to be stored first. Empty lines at
    // the start add no blank, but one between "A" and "B" leaves two blanks there.
    for (const auto& line : conditionLines()) {
        if (!joined.empty())
            joined += ' ';
        joined += line;
    }
    comboText_ = std::move(joined);
}

void FilterBuilder::setComboText(std::string text) {
    comboText_ = text;
    condition_ = std::move(text);
}

void FilterBuilder::addField(std::string_view name) {
    std::string term(name);
    if (term.find(' ') != std::string::npos)
        term = "[" + term + "]";
    setCondition(condition_.empty() ? term : condition_ + " " + term);
}

void FilterBuilder::addOperator(std::string_view op) {
    if (condition_.empty())
        return;
    setCondition(condition_ + " " + std::string(op));
}

void FilterBuilder::clear() {
    // Must run before the texts are emptied. The comparison is exact, so conditions that differ
    // only in case or blanks are both kept.
    if (!comboText_.empty() &&
        std::find(history_.begin(), history_.end(), comboText_) == history_.end())
        history_.push_back(comboText_);
    condition_.clear();
    comboText_.clear();
}

db::FilterOptions FilterBuilder::options() const {
    // The first option is the opposite of its check box: it is on when case is ignored.
    return db::FilterOptions{!caseSensitive, noPartialCompare};
}

std::string_view FilterBuilder::apply(db::DataSet& dataSet) const {
    dataSet.checkBrowseMode();
    if (comboText_.find_first_not_of(" \t\r\n") == std::string::npos) {
        dataSet.setFiltered(false);
        dataSet.setFilterText({});
        return kUnfilteredCaption;
    }
    // A condition the engine refuses (bad syntax, unknown field, a value that does not suit
    // its field) leaves the old filter in force.
    const std::string previousText = dataSet.filterText();
    // Text and state are kept apart because a dataset can hold a filter text with filtering
    // switched off.
    const bool previouslyFiltered = dataSet.filtered();
    try {
        dataSet.setFilterOptions(options());
        dataSet.setFilterText(comboText_);
        dataSet.setFiltered(true);
        // Inside the try, so that an error raised while moving to the first matching row also
        // brings the old text back.
        dataSet.first();
    } catch (...) {
        // Filtering goes off first, so the old text is not put in while the refused filter is
        // active.
        dataSet.setFiltered(false);
        dataSet.setFilterText(previousText);
        dataSet.setFiltered(previouslyFiltered);
        throw;
    }
    return kFilteredCaption;
}

std::vector<std::string> filterFieldNames(db::DataSet& dataSet) {
    std::vector<std::string> names;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        db::Field field = dataSet.fieldAt(i);
        if (field.props().visible)
            names.push_back(field.name());
    }
    return names;
}

} // namespace tesela::output::query
