/*
 * Builds the input controls that the payment windows share and moves values in and out of them.
 * The number field is an amount field with the separator turned off, so both keep the same range
 * and whole numbers. fillBankAccounts puts each account's code behind its description and
 * chosenCode reads that code back.
 */
#include "payments/windows/payment_widgets.h"

#include "vouchers/windows/tformpidecomprobante.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLocale>

namespace tesela::payments {

namespace {
constexpr double kLargestAmount = 999999999999.0;
}

QDoubleSpinBox* makeAmountField(QWidget* parent, bool allowNegative) {
    auto* field = new QDoubleSpinBox(parent);
    field->setDecimals(0);
    // Without allowNegative the minimum is 0, so setValue(-500) leaves 0 in the field.
    field->setRange(allowNegative ? -kLargestAmount : 0, kLargestAmount);
    field->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    field->setGroupSeparatorShown(true);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QDoubleSpinBox* makeNumberField(QWidget* parent) {
    auto* field = makeAmountField(parent);
    field->setGroupSeparatorShown(false);
    return field;
}

QDateEdit* makeDateField(QWidget* parent) {
    auto* field = new QDateEdit(parent);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setCalendarPopup(true);
    return field;
}

db::Date dateOfField(const QDateEdit& field) {
    const QDate d = field.date();
    return *db::Date::make(d.year(), d.month(), d.day());
}

void setDateField(QDateEdit& field, const db::Date& date) {
    field.setDate(QDate(date.year, date.month, date.day));
}

VoucherNumberAsker defaultVoucherNumberAsker() {
    return [](QWidget* parent, int typeIndex, std::int64_t proposed,
              const QStringList& title) -> std::optional<std::int64_t> {
        vouchers::Tformpidecomprobante dialog(parent);
        const auto choice = dialog.ask(typeIndex, proposed, false, title);
        // Cancel comes back as nullopt, which a caller can tell apart from a folio of 0.
        if (!choice)
            return std::nullopt;
        return choice->folio;
    };
}

void fillBankAccounts(QComboBox& combo, const std::vector<ListingAccount>& accounts) {
    combo.clear();
    // The first row is blank and carries an empty code, so chosenCode returns an empty string
    // until an account is picked.
    combo.addItem(QString(), QString());
    for (const ListingAccount& account : accounts)
        combo.addItem(QString::fromStdString(account.descripcion),
                      QString::fromStdString(account.cuenta));
}

std::string chosenCode(const QComboBox& combo) {
    return combo.currentData().toString().toStdString();
}

} // namespace tesela::payments
