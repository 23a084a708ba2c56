#pragma once
// Small pieces the payment windows share: amount and number fields that hold numbers (never
// read back from display text), dates in the engine's type, the voucher-number question that a
// test can answer, and the bank-account drop-down.

#include "payments/due_date_listing.h"
#include "platform/db/value.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QDate;
class QDateEdit;
class QDoubleSpinBox;
class QWidget;

namespace tesela::payments {

// Whole pesos, with the Chilean thousands separator.
QDoubleSpinBox* makeAmountField(QWidget* parent, bool allowNegative = false);
// A cheque, deposit or document number: digits only.
QDoubleSpinBox* makeNumberField(QWidget* parent);
QDateEdit* makeDateField(QWidget* parent);
db::Date dateOfField(const QDateEdit& field);
void setDateField(QDateEdit& field, const db::Date& date);

// Asks the number of a generated voucher: the type index (0 "INGRESO", 1 "EGRESO"), the
// proposed number and a title of up to three lines; nullopt on Cancel. By default the
// voucher-number dialog Tformpidecomprobante.
using VoucherNumberAsker = std::function<std::optional<std::int64_t>(
    QWidget* parent, int typeIndex, std::int64_t proposed, const QStringList& title)>;
VoucherNumberAsker defaultVoucherNumberAsker();

// The bank accounts by description, the code as item data.
void fillBankAccounts(QComboBox& combo, const std::vector<ListingAccount>& accounts);
std::string chosenCode(const QComboBox& combo);

} // namespace tesela::payments
