#pragma once
// What the query windows of the subsidiary ledger share: actions whose failures reach the
// error display, and dates between the pickers and the engine.

#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace tesela::vouchers::auxiliary_windows {

// Runs `action`; a failure is reported to the user over `window`, and gives false.
bool runReporting(QWidget* window, const std::function<void()>& action);

QString qs(const std::string& text);
db::Date engineDate(const QDate& date);
QDate pickerDate(const db::Date& date);

} // namespace tesela::vouchers::auxiliary_windows
