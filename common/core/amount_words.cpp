/*
 * Turns an amount into Spanish words by printing it as a twelve-character figure and reading that
 * in four groups of three. amountInWords settles the sign, zero and amounts too large for words,
 * then wordsOfFigure joins the groups with their scale words, taking the words of each from
 * groupInWords. Each part after the first group brings its own leading blank, which is why the
 * result starts with a blank unless there are thousands of millions.
 */
#include "common/core/amount_words.h"

#include "common/core/number_format.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string_view>

namespace tesela::common {

namespace {

constexpr std::string_view kSuffix = " pesos M/N";
constexpr std::string_view kMinus = "Menos ";
// Also guards the fixed substr positions in wordsOfFigure: a thirteenth character would shift the
// groups.
constexpr double kWordsLimit = 1e12; // what twelve figures hold

constexpr std::array<std::string_view, 10> kHundreds = {
    "",           "cien",        "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// Uses the short forms "un" and "veintiun", which fit before "mil", "millones" and "pesos".
// wordsOfFigure compares against "un", so changing that entry breaks its singular cases.
constexpr std::array<std::string_view, 30> kUpToTwentyNine = {"",
                                                              "un",
                                                              "dos",
                                                              "tres",
                                                              "cuatro",
                                                              "cinco",
                                                              "seis",
                                                              "siete",
                                                              "ocho",
                                                              "nueve",
                                                              "diez",
                                                              "once",
                                                              "doce",
                                                              "trece",
                                                              "catorce",
                                                              "quince",
                                                              "dieciseis",
                                                              "diecisiete",
                                                              "dieciocho",
                                                              "diecinueve",
                                                              "veinte",
                                                              "veintiun",
                                                              "veintidos",
                                                              "veintitres",
                                                              "veinticuatro",
                                                              "veinticinco",
                                                              "veintiseis",
                                                              "veintisiete",
                                                              "veintiocho",
                                                              "veintinueve"};

constexpr std::array<std::string_view, 10> kTens = {
    "", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};

// The blanks that pad a short figure count as zero, so the group " 21" reads as 0, 2, 1.
int digitAt(std::string_view group, std::size_t i) {
    char c = group[i];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Words of one group of three characters of the figure (blank-padded on the left).
std::string groupInWords(std::string_view group) {
    int hundreds = digitAt(group, 0);
    int lastTwo = digitAt(group, 1) * 10 + digitAt(group, 2);

    std::string hundredsWord(kHundreds[static_cast<std::size_t>(hundreds)]);
    // "cien" is for exactly 100; with anything after it the word becomes "ciento", as in 101,
    // "ciento un".
    if (hundreds == 1 && lastTwo != 0)
        hundredsWord = "ciento";

    std::string rest;
    // Up to 29 each number is a single word from the table. From 30 on, tens and units are joined
    // by "y": 35 gives "treinta y cinco", 40 just "cuarenta".
    if (lastTwo < 30) {
        rest = kUpToTwentyNine[static_cast<std::size_t>(lastTwo)];
    } else {
        rest = kTens[static_cast<std::size_t>(lastTwo / 10)];
        if (lastTwo % 10 != 0)
            rest.append(" y ").append(kUpToTwentyNine[static_cast<std::size_t>(lastTwo % 10)]);
    }

    if (hundredsWord.empty())
        return rest;
    if (rest.empty())
        return hundredsWord;
    return hundredsWord + " " + rest;
}

// Expects exactly twelve characters. For 1234567 the groups are blank, "  1", "234" and "567",
// giving " un millon doscientos treinta y cuatro mil quinientos sesenta y siete".
std::string wordsOfFigure(std::string_view figure) {
    std::string thousandsOfMillions = groupInWords(figure.substr(0, 3));
    std::string millions = groupInWords(figure.substr(3, 3));
    std::string thousands = groupInWords(figure.substr(6, 3));
    std::string units = groupInWords(figure.substr(9, 3));

    std::string out;
    // One thousand is plain "mil" in Spanish, never "un mil"; the thousands group below follows
    // the same rule.
    if (thousandsOfMillions == "un")
        out = "mil";
    else if (!thousandsOfMillions.empty())
        out = thousandsOfMillions + " mil";

    // The last branch covers a blank or zero millions group under thousands of millions:
    // 2000000000 has "  2" and "000", and still needs "millones" after "dos mil".
    if (millions == "un")
        out += " un millon";
    else if (!millions.empty())
        out += " " + millions + " millones";
    else if (!thousandsOfMillions.empty())
        out += " millones";

    if (thousands == "un")
        out += " mil";
    else if (!thousands.empty())
        out += " " + thousands + " mil";

    if (!units.empty())
        out += " " + units;
    return out;
}

} // namespace

std::string amountInWords(double amount) {
    // Rounding comes before the limit test, so 999999999999.5 becomes 1000000000000 and is shown
    // as a figure rather than overflowing the twelve places.
    double pesos = std::round(std::fabs(amount));
    std::string out;
    // Tests the rounded value too, so -0.4 reads as zero without a minus word.
    if (amount < 0 && pesos != 0.0)
        out = kMinus;
    // The finiteness test is needed for NaN, which compares false with the limit and would
    // otherwise reach the word tables.
    if (!std::isfinite(pesos) || pesos >= kWordsLimit)
        out += formatAmount(pesos);
    else if (pesos == 0.0)
        out += " cero";
    else
        out += wordsOfFigure(fmt::format("{:12.0f}", pesos));
    out += kSuffix;
    return out;
}

} // namespace tesela::common
