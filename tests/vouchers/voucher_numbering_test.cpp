// Voucher numbers under the three numbering modes, and the header checks of "&Detalles".
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Headers are all the numbering looks at: written straight into comc2024.
void storeHeader(TestBook& book, const std::string& tipo, std::int64_t folio, int month, int day) {
    // Bypasses posting, so a test can place a header in any month, not just the process month. The
    // number is bound as a double, like the folio parameters in the posting tests.
    book.session()
        .database(databases::kContabAnual)
        .connection()
        .execute(
            "INSERT INTO comc2024 (Fecha, Folio, Tipo, Glosa) VALUES (:fecha, :folio, :tipo, 'x')",
            {db::Value{db::Date::make(TestBook::kYear, month, day)->toIso()},
             db::Value{static_cast<double>(folio)}, db::Value{tipo}});
}

class VoucherNumbering : public BookTest {
protected:
    // The enum needs its namespace here because the fixture class has the same name and would hide
    // it.
    void setMode(store::VoucherNumbering mode) {
        DataModuleSettings settings = bookSettings();
        settings.voucherNumbering = mode;
        bd.setSettings(settings);
    }
    // I-1…7 in March (I-5 in February), E-1…3 in February.
    void storeYear() {
        // The day equals the number, so I-7 falls on 7 March and I-5 on 5 February.
        for (int folio = 1; folio <= 7; ++folio)
            storeHeader(book, "I", folio, folio == 5 ? 2 : 3, folio);
        for (int folio = 1; folio <= 3; ++folio)
            storeHeader(book, "E", folio, 2, folio);
    }
};

struct NumberingCase {
    store::VoucherNumbering mode;
    std::int64_t nextE;
    std::int64_t nextI;
    bool i5Free; // I-5 exists in February only
    bool e7Free; // no E-7 anywhere, but I-7 exists
};

TEST_F(VoucherNumbering, NextNumberAndFreeNumberFollowTheMode) {
    storeYear();
    const NumberingCase cases[] = {
        {store::VoucherNumbering::PerTypeAndYear, 4, 8, false, true},
        {store::VoucherNumbering::UniqueForYear, 8, 8, false, false},
        {store::VoucherNumbering::MonthlyPerType, 1, 8, true, true},
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        setMode(c.mode);
        EXPECT_EQ(nextVoucherNumber(bd, "E"), c.nextE);
        EXPECT_EQ(nextVoucherNumber(bd, "I"), c.nextI);
        // No T exists: the shared series goes on to 8, and the other modes start at 1.
        EXPECT_EQ(nextVoucherNumber(bd, "T"),
                  c.mode == store::VoucherNumbering::UniqueForYear ? 8 : 1);
        // I-5 lies in February, so it is free only when numbers restart each month. E-7 is blocked
        // only by the shared series, where I-7 already holds the number.
        EXPECT_EQ(voucherNumberTaken(bd, "I", 5), !c.i5Free);
        EXPECT_EQ(voucherNumberTaken(bd, "E", 7), !c.e7Free);
        // I-6 is a March voucher of the same type, so no mode can give it out again.
        EXPECT_TRUE(voucherNumberTaken(bd, "I", 6));

        // The header check must agree with voucherNumberTaken: what one calls free, the other
        // accepts for a new voucher.
        const std::string i5 = userErrorOf([&] {
            checkVoucherHeader(bd, {"I", 5, TestBook::day(10), "Otro"}, true);
        });
        EXPECT_EQ(i5, c.i5Free ? "(sin error)" : "Comprobante YA existe ");
    }
}

TEST_F(VoucherNumbering, AnEmptyYearStartsAtOne) {
    for (auto mode :
         {store::VoucherNumbering::PerTypeAndYear, store::VoucherNumbering::UniqueForYear,
          store::VoucherNumbering::MonthlyPerType}) {
        // With no headers at all there is no highest number to add to, and each mode has to answer
        // 1.
        setMode(mode);
        EXPECT_EQ(nextVoucherNumber(bd, "T"), 1);
    }
}

TEST_F(VoucherNumbering, HeaderChecksComeInOrderAndNameTheirField) {
    storeYear();
    struct Case {
        VoucherHeaderInput header;
        bool newVoucher;
        std::string message;
        HeaderField field;
    };
    // The second case breaks two rules, a February date and number 0, and must report the date:
    // the month is checked before the number. A missing date is incomplete data, not a wrong
    // month. The last case, I-7, is taken under any mode, since it is of the same type and month.
    const Case cases[] = {
        {{"I", 8, db::Date::make(2024, 4, 1), "x"},
         true,
         " Fecha Comprobante Fuera mes de Proceso ",
         HeaderField::Date},
        {{"I", 0, db::Date::make(2024, 2, 29), "x"},
         true,
         " Fecha Comprobante Fuera mes de Proceso ",
         HeaderField::Date},
        {{"I", 8, std::nullopt, "x"}, true, " Datos Comprobante Incompleto ", HeaderField::Date},
        {{"I", 0, TestBook::day(31), "x"},
         true,
         " Datos Comprobante Incompleto ",
         HeaderField::Number},
        {{"I", 7, TestBook::day(1), "x"}, true, "Comprobante YA existe ", HeaderField::Number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            checkVoucherHeader(bd, c.header, c.newVoucher);
            // Reached when the check did not throw, which without this line would pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const VoucherHeaderError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(error.field(), c.field);
        }
    }
    // A modified voucher keeps its own number.
    EXPECT_NO_THROW(checkVoucherHeader(bd, {"I", 7, TestBook::day(7), "x"}, false));
}

TEST_F(VoucherNumbering, AnAcceptedHeaderBecomesTheCurrentVoucherAndKeepsTheLineCount) {
    // Set beforehand to show that accepting a header overwrites the voucher's type, number, date
    // and description but leaves the line counter alone.
    voucherBook(bd).currentVoucher().lineCounter = 3;
    acceptVoucherHeader(bd, {"T", 1, TestBook::day(20), std::string(60, 'g')}, true);
    const CurrentVoucher& current = voucherBook(bd).currentVoucher();
    EXPECT_EQ(current.tipo, "T");
    EXPECT_EQ(current.folio, 1);
    EXPECT_EQ(current.fecha, TestBook::day(20));
    // The description typed had 60 characters and is cut to 50.
    EXPECT_EQ(current.defaultDescription, std::string(50, 'g'));
    EXPECT_EQ(current.lineCounter, 3);
}

} // namespace
