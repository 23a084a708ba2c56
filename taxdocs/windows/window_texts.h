#pragma once
// Values between the engine and the document windows' fields: UTF-8 text, the pickers' dates and
// amounts as the fields show them ("1.234.567").

#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::taxdocs {

QString qs(std::string_view text);
std::string st(const QString& text);

QDate pickerDate(const db::Date& date);
// Nothing for a picker left without a date.
std::optional<db::Date> engineDate(const QDate& date);

// An amount as the fields show it ("1.234.567") and read it back (0 when empty; nothing when
// the text is no amount).
QString amountText(double amount);
std::optional<double> amountFromText(const QString& text);

} // namespace tesela::taxdocs
