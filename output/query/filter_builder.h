#pragma once
// The filter builder "Filtros" without its window: the condition is put together by
// double-clicking field names and operators (or typed), shown both as the memo's lines and as
// one line in the combo box, and applied to the dataset as its filter. The condition goes
// through the engine's filter parser only: it never reaches SQL as text.

#include "platform/db/filter_expression.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class DataSet;
}

namespace tesela::output::query {

class FilterBuilder {
public:
    // ">", "<", "= " (with its trailing blank), ">=", "<=", "<>", "AND", "OR", "(", ")".
    static const std::array<std::string_view, 10>& operators();

    // The memo "&Condición", its lines joined by "\n".
    const std::string& condition() const { return condition_; }
    std::vector<std::string> conditionLines() const;
    // The memo changed: the combo box shows its lines joined by single blanks.
    void setCondition(std::string text);

    // The combo box "&Lista".
    const std::string& comboText() const { return comboText_; }
    // The combo's text changed: it becomes the memo's only line.
    void setComboText(std::string text);
    const std::vector<std::string>& history() const { return history_; }

    // Double click on a field name: appended, after a blank when the condition is not empty.
    // A name with blanks is written between brackets, as the filter language wants it.
    void addField(std::string_view name);
    // Double click on an operator: a blank and the operator, only when the condition is not
    // empty.
    void addOperator(std::string_view op);

    // "Limpia": memo and combo emptied; the condition goes to the history unless already there.
    void clear();

    // "Case Sensitive" (off: upper and lower case match) and "No Partial Compare" (on: a
    // trailing "*" is a plain character instead of "begins with").
    bool caseSensitive = false;
    bool noPartialCompare = false;
    db::FilterOptions options() const;

    // "Aplica": the combo's text becomes the dataset's filter and filtering goes on; an empty
    // text removes the filter. Returns the window caption it leaves ("Customers - Filtered" or
    // "Customers - Unfiltered"). A condition the parser refuses throws EngineError and leaves
    // the dataset's filter as it was.
    std::string_view apply(db::DataSet& dataSet) const;

private:
    std::string condition_;
    std::string comboText_;
    std::vector<std::string> history_;
};

// The field names of a dataset, in its order, without the hidden ones.
std::vector<std::string> filterFieldNames(db::DataSet& dataSet);

} // namespace tesela::output::query
