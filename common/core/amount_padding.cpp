/*
 * Pads one blank at a time and measures again after each; the four trailing blanks count towards
 * the width.
 */
#include "common/core/amount_padding.h"

#include "common/core/number_format.h"

namespace tesela::common {

std::string amountPaddedToWidth(double amount, int width, const TextWidth& textWidth) {
    std::string text = formatAmount(amount) + "    ";
    for (int added = 0; added < width && textWidth(text) < width; ++added)
        text.insert(text.begin(), ' ');
    return text;
}

} // namespace tesela::common
