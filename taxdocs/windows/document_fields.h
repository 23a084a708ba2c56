#pragma once
// The rules of the fields a document's header shares between the books: an amount or a RUT as
// it is left, the date and due date, the document type.

#include "platform/db/value.h"

#include <optional>
#include <string>

class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QString;
class QWidget;

namespace tesela::taxdocs {

// The amount typed in `edit` as it is left. Text that is no amount is refused in a box over
// `window` and the field keeps the focus.
std::optional<double> typedAmount(QWidget* window, QLineEdit* edit);

// The RUT typed in `edit` as it is left, written back in its standard form ("12.345.678-5").
// Nothing when the field is off or empty, or when the RUT is refused (in a box over `window`,
// the field emptied and given the focus).
std::optional<std::string> typedRut(QWidget* window, QLineEdit* edit);

// The due date is never before the document's date.
void keepDueDateFrom(const QDate& date, QDateEdit* due);

// A stored document's date and due date shown without the date's rules running.
void showDates(QDateEdit* date, QDateEdit* due, const std::optional<db::Date>& fecha,
               const std::optional<db::Date>& vencimiento);

// The document's type selected, added to the list when the list lacks it (a type stored by an
// older version).
void showType(QComboBox* types, const QString& type);

} // namespace tesela::taxdocs
