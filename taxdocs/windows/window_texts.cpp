/*
 * Converts in both directions between engine values and Qt field values; amounts pass through
 * UTF-8 text on the way.
 */
#include "taxdocs/windows/window_texts.h"

#include "common/core/number_format.h"
#include "common/core/number_parse.h"

namespace tesela::taxdocs {

QString qs(std::string_view text) {
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string st(const QString& text) {
    return text.toStdString();
}

QDate pickerDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

std::optional<db::Date> engineDate(const QDate& date) {
    // An invalid QDate has no year, month or day to hand on.
    if (!date.isValid())
        return std::nullopt;
    return db::Date::make(date.year(), date.month(), date.day());
}

QString amountText(double amount) {
    return qs(common::formatNumber(amount, common::kAmountFormat));
}

std::optional<double> amountFromText(const QString& text) {
    return common::parseChileanNumber(st(text));
}

} // namespace tesela::taxdocs
