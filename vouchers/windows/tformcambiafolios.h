#pragma once
// Tformcambiafolios, "Cambia Numeración": gives one stored voucher a new number, or numbers
// every voucher of the year again from a starting number. The window only reads the numbers
// typed and reports; the renumbering itself (rights, free numbers, one transaction, audit) is
// vouchers/voucher_renumbering.h.

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "vouchers/voucher_key.h"

#include <cstdint>
#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

class Tformcambiafolios : public forms::Tformform {
    Q_OBJECT
public:
    Tformcambiafolios(store::TBD& bd, common::CurrentUser user, QWidget* parent = nullptr);

    // The voucher "Número Comprobante Actual" stands for, once the field was left.
    const std::optional<VoucherKey>& currentVoucher() const { return current_; }

    QLineEdit* editactual = nullptr;
    QLineEdit* editnuevo = nullptr;
    QPushButton* btonprocede = nullptr;
    QLineEdit* editinicial = nullptr;
    QPushButton* btonprocedetodos = nullptr;
    QProgressBar* progreso = nullptr;
    QPushButton* btonsale = nullptr;

private:
    void build();
    // Leaving "Número Comprobante Actual": finds its voucher or refuses the number.
    void findCurrent();
    void renumberOne();
    void renumberAll();
    void showProgress(int done, int total);

    store::TBD& bd_;
    common::CurrentUser user_;
    std::optional<VoucherKey> current_;
};

} // namespace tesela::vouchers
