#pragma once
// The company's banks: a code (the auxiliary of bank analysis lines) and a description (what
// the drop-downs show). The list is never empty once loaded: a company without banks gets one
// bank "BANCO".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {

struct Bank {
    std::string code;
    std::string description;

    bool operator==(const Bank&) const = default;
};

inline constexpr std::string_view kDefaultBank = "BANCO"; // code and description

class BankList {
public:
    BankList() = default;
    explicit BankList(std::vector<Bank> banks) : banks_(std::move(banks)) {}
    // The list a company without banks gets.
    static BankList fallback() {
        return BankList({Bank{std::string(kDefaultBank), std::string(kDefaultBank)}});
    }

    const std::vector<Bank>& banks() const { return banks_; }
    bool empty() const { return banks_.empty(); }

    // The description of the first bank with exactly this code.
    std::optional<std::string> descriptionOf(std::string_view code) const;
    // The code of the first bank with exactly this description (a drop-down of descriptions
    // stores the code at the same position).
    std::optional<std::string> codeOf(std::string_view description) const;
    std::vector<std::string> codes() const;
    std::vector<std::string> descriptions() const;
    std::vector<std::string> codeDescriptionLines() const; // "code=description"

    bool operator==(const BankList&) const = default;

private:
    std::vector<Bank> banks_;
};

// The rows of the bank grid that a save keeps: from the first row down to the first row whose
// code or description is empty (blanks count as empty), both trimmed.
std::vector<Bank> banksToSave(const std::vector<Bank>& gridRows);

} // namespace tesela::store
