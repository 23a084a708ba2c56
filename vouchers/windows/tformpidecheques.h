#pragma once
// Tformpidecheques, "Formulario Ingreso Cheques": the bank movement of a working line on a
// "BANCO" account (movement, number, document and due dates, bank). Opened modally by the
// voucher window's "A&nálisis".

#include "forms/tformform.h"
#include "vouchers/bank_movement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tesela::ui {
class ElidingLabel;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::vouchers {

class Tformpidecheques : public forms::Tformform {
    Q_OBJECT
public:
    Tformpidecheques(store::TBD& bd, const store::CompanyParameters& parameters,
                     QWidget* parent = nullptr);

    // Reads the current working line's movement into the window; false (after telling why)
    // when it cannot.
    bool prepare();

    // The legal name may run to 150 characters: cut with "…", never widening the form.
    ui::ElidingLabel* lbelempresa = nullptr;
    QLabel* lbelmes = nullptr;
    QComboBox* cboxmovimiento = nullptr;
    QLineEdit* editnumero = nullptr;
    QLineEdit* editfechadocumento = nullptr;
    QLineEdit* editfechavencimiento = nullptr;
    QComboBox* cboxbanco = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

public slots:
    void acepta();

private:
    void build();

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
};

} // namespace tesela::vouchers
