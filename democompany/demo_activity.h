#pragma once
// A year of the demo company's work, done through the books' own operations: the registers,
// then month by month the sales, purchases, fee receipts and daily sales receipts stored as
// their windows store them, each book centralized, customers collected and suppliers paid
// through the payment of documents, the other vouchers of an ordinary month posted, and at
// the end the bank reconciled and the month totals recomputed.

#include "democompany/demo_random.h"
#include "platform/db/value.h"

#include <cstdint>
#include <vector>

namespace tesela::demo {

class DemoBook;
struct DemoParty;

class DemoActivity {
public:
    DemoActivity(DemoBook& book, std::uint64_t seed, int vouchers);

    void seedRegisters();
    // Month `month` of the book's year, made its process month.
    void runMonth(int month);
    void reconcileBank();
    void recomputeTotals();
    // The closing of the year into the next: the next year's tables and its opening voucher.
    void closeYearIntoNext();

    int year() const { return year_; }

private:
    void storeSales(int month, int count);
    void storeCreditNote(int month, const DemoParty& customer, double invoice,
                         const db::Date& invoiceDate, double returned);
    void storePurchases(int month, int count);
    void storeFeeReceipts(int month, int count);
    void storeDailyReceipts(int month, int count);
    void centralizeMonth(int month);
    void collectCustomers(int month);
    void paySuppliers(int month);
    void cashPostDatedCheques(int month);
    void postOrdinaryVouchers(int month, int count);
    std::vector<int> risingDays(int month, int count, int lastDay);
    void postOpeningVoucher();
    struct MonthlyVoucher;
    std::vector<MonthlyVoucher> monthlyVouchers(int month);
    static void numberBankDocumentsInOrder(std::vector<MonthlyVoucher>& vouchers);
    double movement(const char* cuenta, int month, bool debits);
    int vouchersPosted();
    double vatOf(double net) const;
    double scaledPesos(double atFullSize) const;
    static constexpr int kFullSizeVouchers = 2000;

    DemoBook& book_;
    DemoRandom random_;
    int vouchersWanted_;
    int year_;
    double nextInvoice_ = 1001;
    double nextPurchaseNumber_ = 5001;
    double nextCreditNote_ = 201;
    double nextFeeNumber_ = 101;
    double nextReceipt_ = 100001;
    double nextDeposit_ = 700001;
    double nextCheque_ = 3000001;
    struct PostDatedCheque {
        double number = 0;
        double amount = 0;
        db::Date due;
    };
    std::vector<PostDatedCheque> postDatedCheques_;
    double goodsSold_ = 0;    // net of the month's sales of goods, for their cost
    double cashReceived_ = 0; // the month's receipts, deposited at its end
};

} // namespace tesela::demo
