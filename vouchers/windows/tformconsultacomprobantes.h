#pragma once
// Tformconsultacomprobantes: the chooser of "Trae Comrprobante", the headers of a year (date,
// type, number, description) with "Acepta", "Cancela"; a double click or Enter accepts.

#include "forms/tformform.h"
#include "vouchers/voucher_key.h"

#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace tesela::vouchers {

class Tformconsultacomprobantes : public forms::Tformform {
    Q_OBJECT
public:
    explicit Tformconsultacomprobantes(std::vector<StoredVoucherHeader> headers,
                                       QWidget* parent = nullptr);

    // The header of the selected row; nothing when the list is empty.
    std::optional<StoredVoucherHeader> selected() const;
    bool selectVoucher(const VoucherKey& key);

    bool handleEnter(QWidget* focused) override;

    QTableWidget* gridcomprobantes = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

private:
    std::vector<StoredVoucherHeader> headers_;
};

} // namespace tesela::vouchers
