/*
 * Writes one group of company settings at a time to the settings file and then mirrors it in the
 * parameters held in memory. Each save function does the checks it has, then hands
 * changeEmpresaIni a lambda that edits a loaded copy of the file, which is saved when the lambda
 * returns. The held group is assigned last, so an exception at any earlier step leaves it as it
 * was. What is held can differ from what was typed: title lists are read back from the edited
 * copy, and empty receipt-type and bank lists are replaced by fallbacks.
 */
#include "store/parameters/company_parameters_save.h"

#include "common/config/case_fold.h"
#include "common/config/ini_file.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "platform/text/trim.h"
#include "store/parameters/decimal_text.h"
#include "store/parameters/empresa_ini.h"
#include "store/parameters/title_lists.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace tesela::store {

namespace {

namespace k = empresa_keys;
using common::IniFile;

// Loads the file, lets `change` write its keys, and saves it at once.
template <typename Change>
void changeEmpresaIni(const std::filesystem::path& companyFolder, Change&& change) {
    // Resolved once, so the load and the save use the same spelling of the file name.
    const auto file = empresaIniOf(companyFolder);
    auto ini = common::IniFile::load(file);
    // An exception thrown by `change` skips the save, so a key refused halfway through a list
    // leaves the file on disk as it was.
    change(ini);
    ini.save(file);
}

// Called before changeEmpresaIni, so a bad rate stops the save before the file is even loaded. A
// blank text is refused too, because parseDecimalText needs at least one digit.
double rateOrRefuse(const std::string& text, std::string_view message) {
    auto rate = parseDecimalText(text);
    if (!rate)
        common::raiseUserError(std::string(message));
    return *rate;
}

// The lines that become keys: trimmed, non-blank, each name once (names ignore case).
std::vector<std::string> distinctNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) {
        std::string name(text::trimmed(line));
        if (name.empty())
            continue;
        // The first spelling wins and the order is kept: "Afecta", " AFECTA " and "Exenta" give
        // "Afecta" and "Exenta".
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
            return common::equalsIgnoringCase(other, name);
        });
        if (!seen)
            names.push_back(std::move(name));
    }
    return names;
}

// Writes a key whose name the user typed; a name the file cannot hold is a user error.
void writeTypedKey(common::IniFile& ini, std::string_view section, const std::string& key,
                   std::string_view value, std::string_view refusal) {
    try {
        ini.writeString(section, key, value);
    } catch (const std::invalid_argument&) {
        // The message ends with the offending name so the user can find it in the list. Since this
        // runs inside the change, it also prevents the save.
        common::raiseUserError(std::string(refusal) + key);
    }
}

// A list section written anew keeps its place in the file (and any comment in it); only its
// entries go.
void eraseEntries(common::IniFile& ini, std::string_view section) {
    for (const auto& key : ini.keyNames(section))
        ini.eraseKey(section, key);
}

// Codes become key names, so "b1" and "B1" could not both be kept. Each code is compared only with
// those before it, and the message therefore shows the later of the two spellings.
void checkDistinctCodes(const std::vector<Bank>& banks) {
    for (auto it = banks.begin(); it != banks.end(); ++it) {
        const bool repeated = std::any_of(banks.begin(), it, [&](const Bank& earlier) {
            return common::equalsIgnoringCase(earlier.code, it->code);
        });
        if (repeated)
            common::raiseUserError("Código de Banco repetido : " + it->code);
    }
}

// Keeps order and repeats, unlike distinctNames, because these lines are joined into one value
// instead of becoming keys.
std::vector<std::string> nonBlankLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (const auto trimmedLine = text::trimmed(line); !trimmedLine.empty())
            kept.emplace_back(trimmedLine);
    return kept;
}

std::string joinedWithCommas(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) {
        // An empty `joined` stands for "this is the first line". That works because nonBlankLines
        // has already dropped empty lines; a leading empty one would lose its comma.
        if (!joined.empty())
            joined += ",";
        joined += line;
    }
    return joined;
}

} // namespace

// The group spans two sections of the file. The rate is written as typed while its parsed number
// is held separately: "20,5" stays "20,5" in the file and `held.ilaRate` becomes 20.5.
void saveDocumentSettings(const std::filesystem::path& companyFolder, CompanyParameters& held,
                          const DocumentSettings& edited) {
    const double ilaRate = rateOrRefuse(edited.ilaRateText, "Error en Valor del ILA");
    DocumentSettings saved = edited;
    saved.documentTypes = nonBlankLines(edited.documentTypes);
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        ini.writeString(k::kParametersSection, k::kDocumentTypes,
                        joinedWithCommas(saved.documentTypes));
        ini.writeBool(k::kParametersSection, k::kIlaOnSales, saved.ilaOnSales);
        ini.writeString(k::kValuesSection, k::kIlaRate, saved.ilaRateText);
    });
    held.documents = std::move(saved);
    held.ilaRate = ilaRate;
}

// Every account is written on each call, so a caller changing just one must pass the others with
// their current values or they are overwritten.
void escribeempresa(const std::filesystem::path& companyFolder, CompanyParameters& held,
                    const SpecialAccounts& edited) {
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        auto write = [&](std::string_view key, const std::string& account) {
            ini.writeString(k::kAccountsSection, key, account);
        };
        write(k::kVatDebitAccount, edited.vatDebit);
        write(k::kVatCreditAccount, edited.vatCredit);
        write(k::kProfitAndLossAccount, edited.profitAndLoss);
        write(k::kFeesPayableAccount, edited.feesPayable);
        write(k::kFeesReceivableAccount, edited.feesReceivable);
        write(k::kReceiptCustomersAccount, edited.receiptCustomers);
        write(k::kSalesWithoutReceiptAccount, edited.salesWithoutReceipt);
        write(k::kCustomersAccount, edited.customers);
        write(k::kSalesDetailAccount, edited.salesDetail);
        write(k::kSuppliersAccount, edited.suppliers);
        write(k::kFeesAccount, edited.fees);
        write(k::kBankAccount, edited.bank);
        write(k::kCashAccount, edited.cash);
        write(k::kPurchaseTaxAccount, edited.purchaseTax);
        ini.writeBool(k::kAccountsSection, k::kCentralizeToBank, edited.centralizeToBank);
    });
    held.accounts = edited;
}

void saveClassTotalTitles(const std::filesystem::path& companyFolder, CompanyParameters& held,
                          const ClassTotalTitles& edited) {
    ClassTotalTitles saved = edited;
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        writeTitleList(ini, kClassTotalKeys, edited.titles);
        ini.writeBool(k::kClassTotalsSection, k::kLevelTwoTotals, edited.levelTwoTotals);
        // Read back here because `ini` exists only inside the change; the result waits in `saved`
        // until the file has been saved.
        saved.titles = readClassTotalTitles(ini); // as the next load shows them
    });
    held.classTotals = std::move(saved);
}

void saveReceiptTypes(const std::filesystem::path& companyFolder, CompanyParameters& held,
                      const std::vector<std::string>& edited) {
    const auto types = distinctNames(edited);
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        // Erased first so that types dropped from the list do not return at the next load. This
        // touches only the loaded copy, so a type refused below still leaves the old entries on
        // disk.
        eraseEntries(ini, k::kReceiptTypesSection);
        // The type itself is the key name; its value is left empty.
        for (const auto& type : types)
            writeTypedKey(ini, k::kReceiptTypesSection, type, "", "Tipo de Boleta no válido : ");
    });
    // With no types left the section has no entries, and the default types are held instead of an
    // empty list.
    held.receiptTypes = types.empty() ? CompanyParameters{}.receiptTypes : types;
}

void saveBanks(const std::filesystem::path& companyFolder, CompanyParameters& held,
               const std::vector<Bank>& gridRows) {
    const auto banks = banksToSave(gridRows);
    // Checked on the rows that will really be saved, so a repeated code in a row that banksToSave
    // leaves out is not refused.
    checkDistinctCodes(banks);
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        eraseEntries(ini, k::kBanksSection);
        for (const auto& bank : banks)
            writeTypedKey(ini, k::kBanksSection, bank.code, bank.description,
                          "Código de Banco no válido : ");
    });
    held.banks = banks.empty() ? BankList::fallback() : BankList(banks);
}

void saveAccountStructure(const std::filesystem::path& companyFolder, CompanyParameters& held,
                          const AccountStructure& edited) {
    // Must precede the mask and the file change, so that a refused structure leaves both file and
    // held values alone.
    checkAccountStructure(edited);
    AccountStructure saved = edited;
    saved.mask = accountMaskOf(edited);
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        ini.writeInteger(k::kStructureSection, k::kLevels, saved.levels);
        // Index 0 goes to "Nivel 1" and index 4 to "Nivel 5", so `digits` must not have more
        // entries than kLevelDigits.
        for (std::size_t i = 0; i < saved.digits.size(); ++i)
            ini.writeString(k::kStructureSection, k::kLevelDigits[i], saved.digits[i]);
        ini.writeString(k::kStructureSection, k::kMask, saved.mask);
    });
    held.structure = std::move(saved);
}

void saveVoucherSettings(const std::filesystem::path& companyFolder, CompanyParameters& held,
                         const VoucherSettings& edited) {
    // Both rates are parsed before anything is written, so a bad withholding rate keeps a good VAT
    // rate from being saved alone.
    const double vatRate = rateOrRefuse(edited.vatRateText, "Error en Valor del IVA");
    const double withholdingRate =
        rateOrRefuse(edited.withholdingRateText, "Error en Ret. Hopnorarios ");
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        ini.writeString(k::kValuesSection, k::kVatRate, edited.vatRateText);
        ini.writeString(k::kValuesSection, k::kWithholdingRate, edited.withholdingRateText);
        ini.writeBool(k::kValuesSection, k::kProcessMonthVouchersOnly, edited.processMonthOnly);
        // Two flags encode one mode: UniqueForYear writes true then false, MonthlyPerType false
        // then true, and any other mode false for both. Writing both each time clears the flag of
        // the previous mode.
        ini.writeBool(k::kVouchersSection, k::kUniqueNumbering,
                      edited.numbering == VoucherNumbering::UniqueForYear);
        ini.writeBool(k::kVouchersSection, k::kMonthlyNumbering,
                      edited.numbering == VoucherNumbering::MonthlyPerType);
        ini.writeBool(k::kVouchersSection, k::kLibraryBackup, edited.libraryBackup);
    });
    held.vouchers = edited;
    held.vatRate = vatRate;
    held.withholdingRate = withholdingRate;
}

void saveFactors(const std::filesystem::path& companyFolder, CompanyParameters& held,
                 const MonthlyFactors& edited) {
    // All twelve are checked before the file is touched, so one bad month saves none. A blank
    // factor is accepted and written as it is. Month 1 is at index 0 and month 12 at index 11.
    for (int month = 1; month <= 12; ++month) {
        const auto& factor = edited[static_cast<std::size_t>(month - 1)];
        if (!text::trimmed(factor).empty() && !parseDecimalText(factor))
            common::raiseUserError("Error en Factor de " + std::string(common::monthName(month)));
    }
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        for (int month = 1; month <= 12; ++month)
            ini.writeString(k::kFactorsSection, common::monthName(month),
                            edited[static_cast<std::size_t>(month - 1)]);
    });
    held.factors = edited;
}

void saveIncomeStatementSettings(const std::filesystem::path& companyFolder,
                                 CompanyParameters& held, const IncomeStatementSettings& edited) {
    IncomeStatementSettings saved = edited;
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        ini.writeInteger(k::kBalancesSection, k::kIncomeStatementLevel, edited.level);
        ini.writeString(k::kBalancesSection, k::kNonOperatingLine, edited.nonOperatingLine);
        ini.writeString(k::kBalancesSection, k::kBeforeTaxLine, edited.beforeTaxLine);
        writeTitleList(ini, kResultTitleKeys, edited.resultTitles);
        // The level and the two lines are held as edited; only the titles are replaced by what the
        // edited copy gives back.
        saved.resultTitles = readResultTitles(ini); // as the next load shows them
    });
    held.incomeStatement = std::move(saved);
}

// This account shares the section of the special accounts but is held outside them, so
// escribeempresa neither writes nor clears it.
void saveIlaAccount(const std::filesystem::path& companyFolder, CompanyParameters& held,
                    const std::string& account) {
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        ini.writeString(k::kAccountsSection, k::kIlaAccount, account);
    });
    held.ilaAccount = account;
}

void saveIncomeStatementColours(const std::filesystem::path& companyFolder, CompanyParameters& held,
                                const IncomeStatementColours& colours) {
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        if (colours.level0)
            ini.writeInteger(k::kColoursSection, k::kColourLevel0, *colours.level0);
        if (colours.level2)
            ini.writeInteger(k::kColoursSection, k::kColourLevel2, *colours.level2);
    });
    // Mirrors the conditions above: a colour that was not given keeps its former value in memory
    // as it does in the file.
    if (colours.level0)
        held.colours.level0 = colours.level0;
    if (colours.level2)
        held.colours.level2 = colours.level2;
}

void saveChequeLayout(const std::filesystem::path& companyFolder, CompanyParameters& held,
                      const ChequeLayout& layout) {
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) { writeChequeLayout(ini, layout); });
    held.cheques = layout;
}

// Year and month go out in a single save, so the file never pairs the new year with the old month.
// Both are written as passed.
void saveProcessPeriod(const std::filesystem::path& companyFolder, CompanyParameters& held,
                       int year, int month) {
    changeEmpresaIni(companyFolder, [&](common::IniFile& ini) {
        ini.writeInteger(k::kProcessSection, k::kProcessYear, year);
        ini.writeInteger(k::kProcessSection, k::kProcessMonth, month);
    });
    held.processYear = year;
    held.processMonth = month;
}

} // namespace tesela::store
