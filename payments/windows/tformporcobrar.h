#pragma once
// Tformporcobrar, "Documentos de Ventas": on the page "ctacte", the open documents of the
// customers account with the amount to deposit of each (editable), ticks, "&Sumar" and
// "Deposita" with the bank, the deposit number, the date and the amount deposited.
// Constructed with the data module, the company's parameters and the login.

#include "forms/tformform.h"
#include "payments/customer_deposit.h"
#include "payments/windows/payment_widgets.h"

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
struct CompanyParameters;
}

namespace tesela::payments {

class Tformporcobrar : public forms::Tformform {
    Q_OBJECT
public:
    Tformporcobrar(store::TBD& bd, const store::CompanyParameters& parameters,
                   const common::CurrentUser& user, QWidget* parent = nullptr);

    void setNumberAsker(VoucherNumberAsker asker) { askNumber_ = std::move(asker); }
    const std::vector<CustomerDocument>& documents() const { return documents_; }

    // Grid columns.
    enum Column {
        ColTick,
        ColRut,
        ColNombre,
        ColTipo,
        ColDocumento,
        ColFecha,
        ColVence,
        ColTotal,
        ColPagado,
        ColDepositar,
        ColumnCount
    };

    QTabWidget* pages = nullptr;
    QTableWidget* gridctacte = nullptr;
    QPushButton* btonsumar = nullptr;
    QLabel* lbeltotal = nullptr;
    QComboBox* combobanco = nullptr;
    QDoubleSpinBox* editdeposito = nullptr; // the deposit number
    QDateEdit* editfecha = nullptr;
    QDoubleSpinBox* editmonto = nullptr; // the amount deposited
    QPushButton* btondeposita = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void listDocuments();
    void sumar();
    void deposita();

private:
    void build();
    void cellChanged(int row, int column);

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    const common::CurrentUser& user_;
    VoucherNumberAsker askNumber_ = defaultVoucherNumberAsker();
    std::vector<CustomerDocument> documents_;
    std::optional<double> summed_;
    bool filling_ = false;
};

} // namespace tesela::payments
