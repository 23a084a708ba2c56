/*
 * Looks banks up by code or description and decides which grid rows are saved. The lookups are
 * exact and scan from the front, so among duplicates the first bank wins. The list builders keep
 * the stored order and any duplicates, so a position means the same bank in each list.
 */
#include "store/parameters/bank_list.h"

#include "platform/text/trim.h"

#include <algorithm>

namespace tesela::store {

std::optional<std::string> BankList::descriptionOf(std::string_view code) const {
    auto it = std::find_if(banks_.begin(), banks_.end(),
                           [&](const Bank& bank) { return bank.code == code; });
    if (it == banks_.end())
        return std::nullopt;
    // The caller gets a copy, which stays valid when the list is replaced.
    return it->description;
}

std::optional<std::string> BankList::codeOf(std::string_view description) const {
    auto it = std::find_if(banks_.begin(), banks_.end(),
                           [&](const Bank& bank) { return bank.description == description; });
    if (it == banks_.end())
        return std::nullopt;
    return it->code;
}

std::vector<std::string> BankList::codes() const {
    std::vector<std::string> result;
    for (const auto& bank : banks_)
        result.push_back(bank.code);
    return result;
}

std::vector<std::string> BankList::descriptions() const {
    std::vector<std::string> result;
    for (const auto& bank : banks_)
        result.push_back(bank.description);
    return result;
}

std::vector<std::string> BankList::codeDescriptionLines() const {
    std::vector<std::string> result;
    for (const auto& bank : banks_)
        result.push_back(bank.code + "=" + bank.description);
    return result;
}

std::vector<Bank> banksToSave(const std::vector<Bank>& gridRows) {
    std::vector<Bank> kept;
    for (const auto& row : gridRows) {
        Bank bank{std::string(text::trimmed(row.code)),
                  std::string(text::trimmed(row.description))};
        // Stops at the first incomplete row instead of skipping it: with rows A, blank, C only A
        // is kept. If the first row is blank the result is empty, and no fallback bank is added
        // here.
        if (bank.code.empty() || bank.description.empty())
            break;
        kept.push_back(std::move(bank));
    }
    return kept;
}

} // namespace tesela::store
