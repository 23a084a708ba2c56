/*
 * Left-pads a formatted amount, with four spaces after it, to a measured width.
 */
#include "shell/core/amount_padding.h"

#include "shell/core/number_format.h"

namespace tesela::shell {

std::string amountPaddedToWidth(double amount, int width, const TextWidth& textWidth) {
    std::string text = formatAmount(amount) + "    ";
    // At most `width` spaces are added, so the loop ends even if textWidth never grows.
    for (int added = 0; added < width && textWidth(text) < width; ++added)
        text.insert(text.begin(), ' ');
    return text;
}

} // namespace tesela::shell
