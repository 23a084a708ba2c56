#pragma once
// A grid column of pesos typed in place: shown as the books show amounts ("2.878.080"), while
// the cell keeps its number for editing.

#include <QStyledItemDelegate>

namespace tesela::common {

class AmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

} // namespace tesela::common
