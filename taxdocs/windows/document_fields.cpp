/*
 * Reads and shows the header fields of a document, holding no state of its own. The typed*
 * functions turn a field's text into a value or nothing, showing their own box on a refusal, so a
 * caller only stops. The show* functions go the other way, from stored values to the controls.
 */
#include "taxdocs/windows/document_fields.h"

#include "common/core/rut.h"
#include "platform/ui/message_boxes.h"
#include "taxdocs/windows/window_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tesela::taxdocs {

std::optional<double> typedAmount(QWidget* window, QLineEdit* edit) {
    const auto typed = amountFromText(edit->text());
    if (!typed) {
        ui::showError(window, QStringLiteral("Monto no válido : ") + edit->text());
        edit->setFocus();
    }
    return typed;
}

std::optional<std::string> typedRut(QWidget* window, QLineEdit* edit) {
    // A disabled or blank field gives nothing without a box, so an empty result alone does not
    // mean a refusal.
    if (!edit->isEnabled() || edit->text().trimmed().isEmpty())
        return std::nullopt;
    std::string rut = st(edit->text().trimmed());
    if (!common::checkAndFormatRut(rut)) {
        ui::showError(window, qs(common::kRutInvalido));
        edit->clear();
        edit->setFocus();
        return std::nullopt;
    }
    edit->setText(qs(rut));
    return rut;
}

void keepDueDateFrom(const QDate& date, QDateEdit* due) {
    // With a document date of 10 March, a due date of 5 March moves to 10 March and one of 20
    // March stays.
    if (!due->date().isValid() || due->date() < date)
        due->setDate(date);
}

void showDates(QDateEdit* date, QDateEdit* due, const std::optional<db::Date>& fecha,
               const std::optional<db::Date>& vencimiento) {
    // Only the document date is silenced; the due date still signals its change. An absent value
    // leaves its picker as it was.
    const QSignalBlocker quiet(date);
    if (fecha)
        date->setDate(pickerDate(*fecha));
    if (vencimiento)
        due->setDate(pickerDate(*vencimiento));
}

void showType(QComboBox* types, const QString& type) {
    const int index = types->findText(type);
    if (index >= 0) {
        types->setCurrentIndex(index);
        return;
    }
    // The new entry goes last: in a list of 5 it gets index 5, which is count() - 1 after the
    // insertion.
    types->addItem(type);
    types->setCurrentIndex(types->count() - 1);
}

} // namespace tesela::taxdocs
