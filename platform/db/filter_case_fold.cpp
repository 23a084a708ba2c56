#include "platform/db/filter_case_fold.h"

#include <array>
#include <utility>

namespace tesela::db::filter {

namespace {
// Fixed pairs chosen here; no text of the filter ever goes into this SQL.
constexpr std::array<std::pair<const char*, const char*>, 7> spanishLetters{{
    {"á", "Á"},
    {"é", "É"},
    {"í", "Í"},
    {"ó", "Ó"},
    {"ú", "Ú"},
    {"ü", "Ü"},
    {"ñ", "Ñ"},
}};
} // namespace

std::string foldCaseSql(const std::string& sqlExpression) {
    std::string sql = sqlExpression;
    for (const auto& [lower, upper] : spanishLetters)
        sql = "replace(" + sql + ",'" + lower + "','" + upper + "')";
    return "upper(" + sql + ")";
}

} // namespace tesela::db::filter
