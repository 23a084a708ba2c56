#pragma once
// "Pago" of the document page: the stored document on screen settled at once by the means,
// number and date of the window's payment panel, with its own voucher.

#include "platform/db/value.h"
#include "taxdocs/tax_book.h"
#include "taxdocs/tax_document.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

// The panel's controls: cash, transfer, and the third means ("DEPOSITO" on sales, "CHEQUE" on
// purchases), the document number and date of the payment.
struct PaymentPanelControls {
    QRadioButton* cash = nullptr;
    QRadioButton* transfer = nullptr;
    QRadioButton* third = nullptr;
    QLineEdit* number = nullptr;
    QDateEdit* date = nullptr;
};

// True when a voucher was stored (the caller shows the document again, now paid).
bool payDocumentOnScreen(QWidget* window, store::TBD& bd,
                         const store::CompanyParameters& parameters,
                         const common::CurrentUser& user, TaxBook book, const TaxDocument& document,
                         const PaymentPanelControls& panel);

} // namespace tesela::taxdocs
