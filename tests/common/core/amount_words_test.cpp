/*
 * Checks the Spanish wording of peso amounts by comparing amountInWords with complete literal
 * strings, blanks included. A table runs through units, thousands, millions and thousands of
 * millions, with negatives and a rounded figure. A second test covers zero and figures that round
 * to thirteen digits, which come back as grouped digits instead of words.
 */
#include "common/core/amount_words.h"

#include <gtest/gtest.h>

using namespace tesela::common;

TEST(AmountInWords, WritesEachGroupOfTheFigure) {
    struct Case {
        double amount;
        const char* words;
    };
    // The blank at the front is part of the result. It is there for 2000000 but not for
    // 2000000000, whose text starts with the thousands of millions. After "Menos" it shows as a
    // second blank: -5 gives "Menos  cinco", -2000000000 gives "Menos dos mil millones".
    for (auto c : {
             Case{1000, " mil pesos M/N"},
             Case{21, " veintiun pesos M/N"},
             Case{1000000, " un millon pesos M/N"},
             Case{2000000000, "dos mil millones pesos M/N"},
             Case{-5, "Menos  cinco pesos M/N"},
             Case{1, " un pesos M/N"},
             Case{15, " quince pesos M/N"},
             Case{30, " treinta pesos M/N"},
             Case{99, " noventa y nueve pesos M/N"},
             Case{100, " cien pesos M/N"},
             Case{101, " ciento un pesos M/N"},
             Case{110, " ciento diez pesos M/N"},
             Case{999, " novecientos noventa y nueve pesos M/N"},
             Case{1001, " mil un pesos M/N"},
             Case{21000, " veintiun mil pesos M/N"},
             Case{100000, " cien mil pesos M/N"},
             Case{154320, " ciento cincuenta y cuatro mil trescientos veinte pesos M/N"},
             Case{2000000, " dos millones pesos M/N"},
             Case{1000001, " un millon un pesos M/N"},
             Case{3500000, " tres millones quinientos mil pesos M/N"},
             Case{1000000000, "mil millones pesos M/N"},
             Case{1001000000, "mil un millon pesos M/N"},
             Case{2003004005, "dos mil tres millones cuatro mil cinco pesos M/N"},
             Case{999999999999,
                  "novecientos noventa y nueve mil novecientos noventa y nueve millones "
                  "novecientos noventa y nueve mil novecientos noventa y nueve pesos M/N"},
             Case{-2000000000, "Menos dos mil millones pesos M/N"},
             Case{1234.5, " mil doscientos treinta y cinco pesos M/N"}, // whole pesos, halves up
         }) {
        EXPECT_EQ(amountInWords(c.amount), c.words) << c.amount;
    }
}

TEST(AmountInWords, ZeroAndFiguresBeyondTwelvePlaces) {
    EXPECT_EQ(amountInWords(0), " cero pesos M/N");
    // Rounds to zero, and the sign goes with the fraction: no "Menos" before "cero".
    EXPECT_EQ(amountInWords(-0.4), " cero pesos M/N");
    EXPECT_EQ(amountInWords(1e12), "1.000.000.000.000 pesos M/N");
    // Rounding comes before the choice between words and digits: this becomes 1000000000000, one
    // more than the largest figure spelled above.
    EXPECT_EQ(amountInWords(999999999999.5), "1.000.000.000.000 pesos M/N");
    EXPECT_EQ(amountInWords(-1234567890123.0), "Menos 1.234.567.890.123 pesos M/N");
}
