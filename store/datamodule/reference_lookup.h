#pragma once
// Reads the registers the rules check against (chart of accounts, cost centres, expense items,
// auxiliaries) straight from the tables the module's datasets are bound to, so a check never
// moves a dataset a window is showing.

#include "platform/db/table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {

// What the rules need to know of an account of the chart.
struct AccountFacts {
    std::string code;
    std::string description;
    int level = 0;
    bool imputable = false;
    bool auxiliar = false;    // keeps analysis lines
    bool costCentre = false;  // lines need a cost centre
    bool expenseItem = false; // lines need an expense item (Var1)
    std::string auxiliaryType;
    std::string equivalence;
};

// The account with exactly this code in the chart the dataset is bound to.
std::optional<AccountFacts> findAccount(db::Table& chart, std::string_view code);

// The account just before `code` in code order, leaving out `excluded` (the stored code of an
// account being edited); nullopt when none precedes it.
std::optional<std::string> precedingAccount(db::Table& chart, std::string_view code,
                                            std::string_view excluded);
// The level of the account just after `code` in code order.
std::optional<int> followingAccountLevel(db::Table& chart, std::string_view code);

// True when the table the dataset is bound to holds a row whose fields equal the values.
bool rowExists(db::Table& table, const std::vector<std::string>& fields,
               const std::vector<db::Value>& values);

} // namespace tesela::store
