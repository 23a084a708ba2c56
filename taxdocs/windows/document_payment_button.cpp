/*
 * Turns the state of the payment panel and the document on screen into the arguments of a payment
 * run. The means comes from the radio buttons, the number from the text field and the key from the
 * document's own RUT, type and number. Only a number that cannot be read stops it here; the rest
 * is left to runDocumentPayment, whose result is returned as it comes.
 */
#include "taxdocs/windows/document_payment_button.h"

#include "common/core/user_error.h"
#include "output/windows/string_grid_window.h"
#include "payments/windows/document_payment_actions.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace tesela::taxdocs {

bool payDocumentOnScreen(QWidget* window, store::TBD& bd,
                         const store::CompanyParameters& parameters,
                         const common::CurrentUser& user, TaxBook book, const TaxDocument& document,
                         const PaymentPanelControls& panel) {
    // Cash is tested first, then transfer; with neither checked the payment goes as
    // DepositOrCheque.
    const payments::PaymentMeans means = panel.cash->isChecked() ? payments::PaymentMeans::Cash
                                         : panel.transfer->isChecked()
                                             ? payments::PaymentMeans::Transfer
                                             : payments::PaymentMeans::DepositOrCheque;
    const QString numberText = panel.number->text().trimmed();
    bool numeric = false;
    // A blank number is accepted and passed as 0, while "12a" leaves `numeric` false and is
    // refused below.
    const double number = numberText.isEmpty() ? 0 : numberText.toDouble(&numeric);
    if (!numberText.isEmpty() && !numeric) {
        // The error is raised inside the runner so that it is handled there and does not leave
        // this function.
        output::runShowingErrors(window, [&] {
            common::raiseUserError("Número de documento de pago inválido: " +
                                   numberText.toStdString());
        });
        return false;
    }
    const payments::DocumentKey key{book == TaxBook::Sales ? payments::DocumentBook::Sales
                                                           : payments::DocumentBook::Purchases,
                                    document.rut, document.tipo, document.numero};
    return payments::runDocumentPayment(window, bd, parameters, user, key, means, number,
                                        output::engineDate(panel.date->date()));
}

} // namespace tesela::taxdocs
