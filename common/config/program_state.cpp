/*
 * Builds the start-up state from a date and keeps the process period valid: an impossible month
 * throws before a ProcessPeriod exists, so setProcessPeriod leaves the old period in place on
 * failure.
 */
#include "common/config/program_state.h"

#include "common/config/folder_rules.h"
#include "common/core/month.h"

#include <cstdio>
#include <stdexcept>

namespace tesela::common {

namespace {

MonthBounds boundsOf(int year, int month) {
    auto bounds = monthBounds(year, month);
    if (!bounds)
        throw std::invalid_argument("mes de proceso no válido: " + std::to_string(month) + "/" +
                                    std::to_string(year));
    return *bounds;
}

} // namespace

ProcessPeriod::ProcessPeriod(int year, int month)
    : year_(year), month_(month), firstDay_(boundsOf(year, month).first),
      lastDay_(boundsOf(year, month).last) {}

std::string periodCodeOf(int year, int month) {
    char text[32];
    // The precision in %2.2d zero-pads the month, so March 2024 gives "202403"; the year is padded
    // with blanks instead.
    std::snprintf(text, sizeof text, "%4d%2.2d", year, month);
    return text;
}

ProgramState::ProgramState(const db::Date& today)
    : process(today.year, today.month), periodCode(periodCodeOf(today.year, today.month)) {}

void ProgramState::useTransactionFolderOf(std::string_view user) {
    auto folder = userTransactionFolderOf(dataRoot, user);
    // Must come before the assignment: if it throws, transactionFolder keeps its previous value.
    ensureFolderExists(folder);
    transactionFolder = std::move(folder);
}

} // namespace tesela::common
