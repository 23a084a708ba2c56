// The short ways a printed line takes give what the general rules give, and cutting text to a
// column with Qt's widths cuts and breaks where measuring every text length would.
#include "common/core/number_format.h"
#include "common/core/rounding.h"
#include "common/printing/listing_numbers.h"
#include "common/printing/text_fit.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/text/utf8.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace tesela::common {
namespace {

TEST(ListingNumbers, AmountsAndPositionsAreWhatTheGeneralRulesGive) {
    // The values sit where a shortcut could part from the general rule: either side of the first
    // thousands point, the last value below 1e15 and 1e15 itself, halves of both signs, a negative
    // that rounds to zero, and the values that are not finite.
    const double values[] = {0.0,
                             -0.0,
                             1,
                             -1,
                             999,
                             1000,
                             -1000,
                             123456789,
                             -987654321012.0,
                             999999999999999.0, // the last whole number of plain digits
                             1e15,
                             -1e15,
                             123456789012345678.0,
                             2.45,
                             2.5,
                             -2.5,
                             0.49,
                             1234.5,
                             -0.4,
                             99.9999999999,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        EXPECT_EQ(listingAmountText(value), formatNumber(value, kListingFormat)) << value;
        const double rounded = wholeUnits(value);
        const double general = static_cast<double>(roundToWholeUnits(value));
        // A NaN never equals another NaN, so for that input the check only passes if both
        // functions turn it into the same ordinary number.
        EXPECT_EQ(rounded, general) << value;
        // Needed besides the comparison above, because 0.0 and -0.0 compare equal. Inputs such as
        // -0.4 and -0.0 are where the sign could differ.
        EXPECT_EQ(std::signbit(rounded), std::signbit(general)) << value; // "-0" never printed
    }
}

// Every shorter text measured, the longest that fits kept: the rule itself.
std::string fitByEveryLength(std::string_view text, double width, const MeasureText& measure) {
    // The 0.2 is a margin and the comparison is strict: at 6 per character and a width of 18,
    // three characters come to 18.2 and do not fit, so two are kept. An empty text ends the loop
    // even if the width is 0.
    while (!text.empty() && !(measure(text) + 0.2 < width)) {
        std::size_t end = text.size() - 1;
        // Steps back to the first byte of the last character, so a two-byte "ñ" is dropped whole
        // and the text stays valid UTF-8.
        while (end > 0 && text::isUtf8Continuation(text[end]))
            --end;
        text = text.substr(0, end);
    }
    return std::string(text);
}

// Position of the character after the one at position. At the end of the text it gives size + 1,
// which is what ends the loop in breakByEveryLength(). That function expects a text that is not
// empty; the empty case has its own test.
std::size_t nextCharacter(std::string_view text, std::size_t position) {
    ++position;
    while (position < text.size() && text::isUtf8Continuation(text[position]))
        ++position;
    return position;
}

// Every longer text measured from the first character until one does not fit.
std::size_t breakByEveryLength(std::string_view text, double width, const MeasureText& measure) {
    const auto fits = [&](std::string_view piece) {
        return measure(piece) + 0.2 < width;
    };
    if (fits(text))
        return text.size();
    // Ends up as the length in bytes of the longest beginning that fits, and stays 0 if not even
    // the first character does.
    std::size_t overflow = 0;
    for (std::size_t next = nextCharacter(text, 0); next <= text.size();
         next = nextCharacter(text, next)) {
        if (!fits(text.substr(0, next)))
            break;
        overflow = next;
    }
    // The search includes the byte at overflow itself, so a word that ends exactly at the limit
    // stays whole: if three characters of "abc def" fit, overflow is 3, the blank is found at 3
    // and the line is "abc". A blank at position 0 is passed over because it would give an empty
    // line.
    const std::size_t blank = text.rfind(' ', overflow);
    if (blank != std::string_view::npos && blank > 0)
        return blank;
    // With no usable blank the word itself is cut. If nothing fits, one character is still taken,
    // so that a caller splitting a text always moves forward.
    return overflow > 0 ? overflow : nextCharacter(text, 0);
}

TEST(TextFitWithQtWidths, CutsWhereMeasuringEveryShorterTextCuts) {
    report::QtFontMetrics metrics;
    // Pairs such as AV and WA may be kerned, and fi, fl and ff may be drawn as one glyph, so the
    // width of a text need not be the sum of its characters. The accented texts put multi-byte
    // characters at the cuts, and the double blanks test the choice of break.
    const std::string texts[] = {
        "PAGO FACTURA PROVEEDOR AVATAR LTDA. SEGUN ORDEN 11111",
        "Depósito en cuenta corriente Banco de Chile, oficina Ñuñoa",
        "WAVE TOYOTA  fi fl ff  1.111.111",
        "ÁÉÍÓÚ ÑÑÑ ááá",
    };
    for (const report::FontStyle& font :
         {report::FontStyle{"Arial", 9, false}, report::FontStyle{"Arial", 9, true},
          report::FontStyle{"Times New Roman", 10, false}}) {
        // Holds font by reference, so it is built anew for each font and used only within this
        // pass.
        const MeasureText measure = [&](std::string_view piece) {
            return metrics.textWidth(font, piece);
        };
        // The widths run from 0, where nothing fits, up to 394.2. The uneven step of 7.3 lets the
        // limit fall at varying places within a character.
        for (const std::string& text : texts)
            for (double width = 0; width < 400; width += 7.3) {
                EXPECT_EQ(fitToWidth(text, width, measure), fitByEveryLength(text, width, measure))
                    << font.family << " \"" << text << "\" " << width;
                EXPECT_EQ(breakPosition(text, width, measure),
                          breakByEveryLength(text, width, measure))
                    << font.family << " \"" << text << "\" " << width;
            }
    }
}

TEST(TextFit, AnEmptyTextBreaksWhereItEndsWhateverTheWidth) {
    const MeasureText sixEach = [](std::string_view text) {
        return 6.0 * static_cast<double>(text::characterCount(text));
    };
    // With the 0.2 margin an empty text does not fit widths 0 and 0.2 but does fit 10. Both ways
    // must give position 0, although a text that is not empty always yields at least one
    // character.
    for (const double width : {0.0, 0.2, 10.0}) {
        EXPECT_EQ(breakPosition("", width, sixEach), 0u) << width;
        EXPECT_EQ(fitToWidth("", width, sixEach), "") << width;
    }
}

} // namespace
} // namespace tesela::common
