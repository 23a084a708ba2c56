/*
 * Loads a company's parameters from its ini file into a CompanyParameters that the caller owns and
 * passes in again at the next selection. The path overload of leeempresa opens the file once and
 * hands it to small readers, one per group of settings, which write over the held values and put a
 * default where a key is missing. Two readers depend on results of earlier ones, so their order
 * matters. Rates are first stored as text and turned into numbers at the end, where an unreadable
 * one yields a message instead of stopping the load. The ProgramState overload then publishes the
 * resulting period to the program.
 */
#include "store/parameters/company_parameters_load.h"

#include "common/config/ini_file.h"
#include "common/core/month.h"
#include "platform/text/trim.h"
#include "store/parameters/decimal_text.h"
#include "store/parameters/empresa_ini.h"
#include "store/parameters/title_lists.h"
#include "store/parameters/withholding_rates.h"

#include <climits>
#include <optional>
#include <string_view>

namespace tesela::store {

namespace {

namespace k = empresa_keys;
using common::IniFile;

// Splits at commas, trims each piece and drops blank ones, keeping order and duplicates: "FA,
// BO,,NC" gives FA, BO, NC. An empty list gives an empty vector.
std::vector<std::string> splitDocumentTypes(std::string_view list) {
    std::vector<std::string> types;
    std::size_t start = 0;
    while (start <= list.size()) {
        auto comma = list.find(',', start);
        // The last piece has no comma after it, so the end of the list stands in for one; start
        // then becomes size + 1, which ends the loop.
        if (comma == std::string_view::npos)
            comma = list.size();
        if (std::string type(text::trimmed(list.substr(start, comma - start))); !type.empty())
            types.push_back(std::move(type));
        start = comma + 1;
    }
    return types;
}

// INT_MIN serves as the mark of a missing key, so 0 and negative numbers such as -1 still count as
// given values. A stored INT_MIN itself would read as missing.
std::optional<int> optionalInteger(const common::IniFile& ini, std::string_view section,
                                   std::string_view key) {
    const int value = ini.readInteger(section, key, INT_MIN);
    if (value == INT_MIN)
        return std::nullopt;
    return value;
}

// The number of a rate text, or the number held with a message when the text is no number.
void readRate(const std::string& text, double& number, std::string_view message,
              std::vector<std::string>& messages) {
    // "10,75" sets number to 10.75. With a text like "abc" number is not touched, so the caller's
    // earlier value stays in force beside the new message.
    if (auto parsed = parseDecimalText(text))
        number = *parsed;
    else
        messages.emplace_back(message);
}

void readProcessPeriod(const common::IniFile& ini, CompanyParameters& p, const db::Date& today) {
    // A value the calendar cannot hold would stop the selection; the current month serves.
    const int year = ini.readInteger(k::kProcessSection, k::kProcessYear, today.year);
    const int month = ini.readInteger(k::kProcessSection, k::kProcessMonth, today.month);
    // Year and month are checked separately, so one can come from the file and the other from
    // today: a file with 2023 and month 13, read in May 2024, gives May 2023.
    p.processYear = year >= 1 && year <= 9999 ? year : today.year;
    p.processMonth = month >= 1 && month <= 12 ? month : today.month;
}

void readStructure(const common::IniFile& ini, AccountStructure& s) {
    s.levels = ini.readInteger(k::kStructureSection, k::kLevels, 0);
    for (std::size_t i = 0; i < s.digits.size(); ++i)
        s.digits[i] = ini.readString(k::kStructureSection, k::kLevelDigits[i], "");
    s.mask = ini.readString(k::kStructureSection, k::kMask, "");
    // A longer mask loses its tail, so the held mask never exceeds kMaxAccountMaskLength.
    if (s.mask.size() > kMaxAccountMaskLength)
        s.mask.resize(kMaxAccountMaskLength);
}

// Needs the level count already loaded by readStructure: without a level of its own, the statement
// uses the one just above the deepest, 4 for a structure of 5 levels.
void readIncomeStatement(const common::IniFile& ini, int levels, IncomeStatementSettings& s) {
    s.level = ini.readInteger(k::kBalancesSection, k::kIncomeStatementLevel, levels - 1);
    s.nonOperatingLine = ini.readString(k::kBalancesSection, k::kNonOperatingLine, "");
    s.beforeTaxLine = ini.readString(k::kBalancesSection, k::kBeforeTaxLine, "");
    s.resultTitles = readResultTitles(ini);
}

void readClassTotals(const common::IniFile& ini, ClassTotalTitles& t) {
    t.titles = readClassTotalTitles(ini);
    t.levelTwoTotals = ini.readBool(k::kClassTotalsSection, k::kLevelTwoTotals, false);
}

void readDocuments(const common::IniFile& ini, DocumentSettings& d) {
    const DocumentSettings defaults;
    // A missing key and a list without types differ here: the first brings the default types,
    // while a value such as " , " leaves the company with none.
    if (auto list = ini.value(k::kParametersSection, k::kDocumentTypes))
        d.documentTypes = splitDocumentTypes(*list);
    else
        d.documentTypes = defaults.documentTypes;
    d.ilaOnSales = ini.readBool(k::kParametersSection, k::kIlaOnSales, false);
    d.ilaRateText = ini.readString(k::kValuesSection, k::kIlaRate, defaults.ilaRateText);
}

// A company that has not set its withholding rate gets the legal one of its process year.
void readVouchers(const common::IniFile& ini, int processYear, VoucherSettings& v) {
    const VoucherSettings defaults;
    v.vatRateText = ini.readString(k::kValuesSection, k::kVatRate, defaults.vatRateText);
    // The default depends on the year, for instance "13,75" for 2024 and "10" for years before
    // 2019. It is used when the key is missing; a rate found in the file wins even if it differs
    // from the legal one.
    v.withholdingRateText =
        ini.readString(k::kValuesSection, k::kWithholdingRate, legalWithholdingRate(processYear));
    v.processMonthOnly = ini.readBool(k::kValuesSection, k::kProcessMonthVouchersOnly, false);
    // Voucher entry asks for the unique sequence first, so it wins over a monthly one.
    if (ini.readBool(k::kVouchersSection, k::kUniqueNumbering, false))
        v.numbering = VoucherNumbering::UniqueForYear;
    else if (ini.readBool(k::kVouchersSection, k::kMonthlyNumbering, false))
        v.numbering = VoucherNumbering::MonthlyPerType;
    else
        v.numbering = VoucherNumbering::PerTypeAndYear;
    v.libraryBackup = ini.readBool(k::kVouchersSection, k::kLibraryBackup, true);
}

void readAccounts(const common::IniFile& ini, SpecialAccounts& a) {
    // A missing account becomes an empty text, which also clears the account held from the company
    // selected before.
    auto read = [&](std::string_view key) {
        return ini.readString(k::kAccountsSection, key, "");
    };
    a.vatDebit = read(k::kVatDebitAccount);
    a.vatCredit = read(k::kVatCreditAccount);
    a.profitAndLoss = read(k::kProfitAndLossAccount);
    a.feesPayable = read(k::kFeesPayableAccount);
    a.feesReceivable = read(k::kFeesReceivableAccount);
    a.receiptCustomers = read(k::kReceiptCustomersAccount);
    a.salesWithoutReceipt = read(k::kSalesWithoutReceiptAccount);
    a.customers = read(k::kCustomersAccount);
    a.salesDetail = read(k::kSalesDetailAccount);
    a.suppliers = read(k::kSuppliersAccount);
    a.fees = read(k::kFeesAccount);
    a.bank = read(k::kBankAccount);
    a.cash = read(k::kCashAccount);
    a.purchaseTax = read(k::kPurchaseTaxAccount);
    a.centralizeToBank = ini.readBool(k::kAccountsSection, k::kCentralizeToBank, false);
}

// Month 1 lands at index 0 and month 12 at index 11. The keys are the names common::monthName
// gives, so changing those names would orphan factors already stored. A missing month is held as
// an empty text, not as zero.
MonthlyFactors readFactors(const common::IniFile& ini) {
    MonthlyFactors factors;
    for (int month = 1; month <= 12; ++month)
        factors[static_cast<std::size_t>(month - 1)] =
            ini.readString(k::kFactorsSection, common::monthName(month), "");
    return factors;
}

// A company without receipt types would offer none to the sales-receipt window; it keeps the
// two the program always knew.
std::vector<std::string> readReceiptTypes(const common::IniFile& ini) {
    // The types are the key names of the section; the values beside them are not read.
    auto types = ini.keyNames(k::kReceiptTypesSection);
    if (types.empty())
        return CompanyParameters{}.receiptTypes;
    return types;
}

BankList readBanks(const common::IniFile& ini) {
    std::vector<Bank> banks;
    // The key is the bank's code and its value the description. An empty section yields the
    // fallback list, so the caller does not get a list built from no banks.
    for (auto& [code, description] : ini.sectionValues(k::kBanksSection))
        banks.push_back(Bank{code, description});
    if (banks.empty())
        return BankList::fallback();
    return BankList(std::move(banks));
}

} // namespace

std::vector<std::string> leeempresa(const std::filesystem::path& companyFolder,
                                    CompanyParameters& p, const db::Date& today) {
    // Loading comes before the first write to p, so if it throws, the parameters held until then
    // are intact.
    const auto ini = common::IniFile::load(empresaIniOf(companyFolder));
    std::vector<std::string> messages;

    // Must come before readVouchers, which picks the default withholding rate from p.processYear
    // as corrected here, not from the raw value in the file.
    readProcessPeriod(ini, p, today);
    readStructure(ini, p.structure);
    readIncomeStatement(ini, p.structure.levels, p.incomeStatement);
    readClassTotals(ini, p.classTotals);
    readDocuments(ini, p.documents);
    readVouchers(ini, p.processYear, p.vouchers);
    readAccounts(ini, p.accounts);
    p.ilaAccount = ini.readString(k::kAccountsSection, k::kIlaAccount, "");
    p.factors = readFactors(ini);
    p.receiptTypes = readReceiptTypes(ini);
    p.banks = readBanks(ini);
    p.reconciliationStatuses =
        ini.readString(k::kReconciliationSection, k::kReconciliationStatuses, "PAGADO");
    // Colours have no default value: a missing key resets the colour to nullopt, so none carries
    // over from another company.
    p.colours.level0 = optionalInteger(ini, k::kColoursSection, k::kColourLevel0);
    p.colours.level2 = optionalInteger(ini, k::kColoursSection, k::kColourLevel2);
    // The cheque layout is the company's: a key this company lacks must not keep the value
    // of the company selected before.
    p.cheques = ChequeLayout{};
    readChequeLayout(ini, p.cheques);

    // The conversions need the texts set by readDocuments and readVouchers, defaults included.
    // Their order is the order of the messages: VAT, withholding, ILA.
    readRate(p.vouchers.vatRateText, p.vatRate, "Error en Valor del IVA, Ver parámetros", messages);
    readRate(p.vouchers.withholdingRateText, p.withholdingRate,
             "Error en Ret. Honorarios, Ver parámetros", messages);
    readRate(p.documents.ilaRateText, p.ilaRate, "Error en Valor del ILA, Ver parámetros",
             messages);
    return messages;
}

std::vector<std::string> leeempresa(common::ProgramState& state, CompanyParameters& p,
                                    const db::Date& today) {
    auto messages = leeempresa(state.companyFolder(), p, today);
    // Takes the period from p, after its range checks, so the program and the parameters agree. If
    // loading throws, this line is not reached and the program's period stays as it was.
    state.setProcessPeriod(p.processYear, p.processMonth);
    return messages;
}

// Opens the file again and passes the held layout as it stands, without the reset to
// ChequeLayout{} that leeempresa makes first. The other parameters in p are not touched, so
// changes to them in the file wait for the next full load.
void reloadChequeLayout(const std::filesystem::path& companyFolder, CompanyParameters& p) {
    readChequeLayout(common::IniFile::load(empresaIniOf(companyFolder)), p.cheques);
}

} // namespace tesela::store
