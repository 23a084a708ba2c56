#include "store/parameters/bank_list.h"

#include <algorithm>

namespace tesela::store {

namespace {

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

std::optional<std::string> BankList::descriptionOf(std::string_view code) const {
    auto it = std::find_if(banks_.begin(), banks_.end(),
                           [&](const Bank& bank) { return bank.code == code; });
    if (it == banks_.end())
        return std::nullopt;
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
        Bank bank{trimmed(row.code), trimmed(row.description)};
        if (bank.code.empty() || bank.description.empty())
            break;
        kept.push_back(std::move(bank));
    }
    return kept;
}

} // namespace tesela::store
