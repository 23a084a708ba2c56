#pragma once
// The month calendar of the voucher windows' date buttons: opens on a given day, the chosen day
// is taken with "&Acepta" or a double click. Whether the months can be changed is the caller's.

#include <QDate>
#include <optional>

class QWidget;

namespace tesela::vouchers {

// The day chosen, or nothing after "&Cancela". Without `navigation` only the month of `start`
// is shown.
std::optional<QDate> pickDateInCalendar(QWidget* parent, const QDate& start, bool navigation);

} // namespace tesela::vouchers
