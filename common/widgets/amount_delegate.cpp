/*
 * Displays a cell that converts to a number through formatAmount, and leaves one that does not to
 * the base delegate.
 */
#include "common/widgets/amount_delegate.h"

#include "common/core/number_format.h"

namespace tesela::common {

QString AmountDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    bool number = false;
    const double amount = value.toDouble(&number);
    if (!number)
        return QStyledItemDelegate::displayText(value, locale);
    return QString::fromStdString(formatAmount(amount));
}

} // namespace tesela::common
