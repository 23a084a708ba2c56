/*
 * Adapts the query windows to Qt and the engine: errors thrown by an action become a message and a
 * false result, and texts and dates are converted between the two sides.
 */
#include "vouchers/windows/auxiliary_window_support.h"

#include "platform/ui/error_report.h"

namespace tesela::vouchers::auxiliary_windows {

bool runReporting(QWidget* window, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        ui::reportCurrentException(window);
        return false;
    }
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

db::Date engineDate(const QDate& date) {
    // A null QDate comes through as 0, 0, 0, which is no calendar day.
    return db::Date{date.year(), date.month(), date.day()};
}

QDate pickerDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

} // namespace tesela::vouchers::auxiliary_windows
