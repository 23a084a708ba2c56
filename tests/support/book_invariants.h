#pragma once
// The accounting invariants of a book, checked on what is stored, for every test that changes
// vouchers, analysis rows or totals: each voucher balances, each analysis row pairs with its
// voucher line (same voucher, line and account) and every line of an account with auxiliaries
// has its analysis row, and the month totals of each parent account are the sums of its direct
// children. Each check lists the faults it finds in words; none means it holds.
//
// Link `tesela_test_book` and include "tests/support/book_invariants.h".

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}
namespace tesela::store {
struct DataModuleSettings;
}

namespace tesela::store::testing {

class TestBook;

// Vouchers of the year whose lines' Debe and Haber totals differ.
std::vector<std::string> unbalancedVouchers(db::Session& session, int year);

// Analysis rows dated in the year without a voucher line of the same voucher, line and account;
// lines on accounts with `Auxiliar` without their analysis row. A centralization voucher sums
// each counterpart account in one line and numbers its analysis rows after its last line: such
// rows pair with the line of their account. The year's opening voucher ("T" of 1 January,
// "Comprobante de Apertura ...") carries balances without their documents.
std::vector<std::string> unpairedAnalysis(db::Session& session, int year);

// Sales, purchase, fee and daily documents of the year marked centralized (`Procesado`) whose
// number is no voucher of their month (centralizations are "T" vouchers; the check asks only
// that the voucher the mark names is there).
std::vector<std::string> centralizedDocumentsWithoutVoucher(db::Session& session, int year);

// Parent accounts whose month Debe or Haber differs from the sum over their direct children
// (a missing total counts as 0).
std::vector<std::string> totalsNotRolledUp(db::Session& session, int year,
                                           const DataModuleSettings& settings);

// Accounts whose stored month Debe or Haber differs from the sum of the lines posted that month
// to the account and to every account below it (codes that start with its code and a ".").
// Holds once the totals have been recomputed after the last posting.
std::vector<std::string> totalsNotMatchingLines(db::Session& session, int year);

// All four on the book's process year.
::testing::AssertionResult bookInvariantsHold(TestBook& book);

// The four, and the month totals equal to the lines: for books whose totals were recomputed.
::testing::AssertionResult ledgerInvariantsHold(TestBook& book);

} // namespace tesela::store::testing
