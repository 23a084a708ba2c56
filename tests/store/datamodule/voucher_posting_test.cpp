/*
 * Posts a balanced voucher, one debit of 1190 against credits of 1000 and 190, and expects no
 * library warning and three stored lines.
 */
#include "tests/store/datamodule/book_fixture.h"

using namespace tesela::store;
using namespace tesela::store::testing;

class VoucherPosting : public BookTest {};

TEST_F(VoucherPosting, Smoke) {
    auto outcome = book.postVoucher(
        {"I",
         1,
         5,
         "Venta",
         {debit("1.01.001", 1190), credit("4.01.001", 1000), credit("2.01.002", 190)}});
    EXPECT_FALSE(outcome.libraryWarning) << *outcome.libraryWarning;
    EXPECT_EQ(book.storedLines("I", 1).size(), 3u);
}
