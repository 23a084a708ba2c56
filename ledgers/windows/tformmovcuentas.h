#pragma once
// Tformmovcuentas, "Movimientos " + month: the voucher lines of one account in one month on
// the query window base (its own read-only query by bound values, "Imprime" and "&A planilla").
// "Ver Comprobante", or a double click on a line, opens that line's voucher in the viewer.

#include "output/query_windows/tformquery.h"
#include "platform/db/value.h"
#include "vouchers/voucher_key.h"

#include <functional>
#include <optional>

class QPushButton;

namespace tesela::ledgers {

class Tformmovcuentas : public output::Tformquery {
    Q_OBJECT
public:
    // Opens the voucher of a line (the program opens the voucher viewer over this window).
    using VoucherOpener = std::function<void(const vouchers::VoucherKey& key, QWidget* window)>;

    Tformmovcuentas(output::QueryWindowServices services, int year, const std::string& account,
                    const db::Date& from, const db::Date& to, const QString& caption,
                    VoucherOpener openVoucher, QWidget* parent = nullptr);

    // The voucher of the current line; none when the query has no rows.
    std::optional<vouchers::VoucherKey> currentVoucher();

    QPushButton* btonvercomprobante = nullptr;

public slots:
    void showVoucher(); // "Ver Comprobante"

private:
    VoucherOpener openVoucher_;
};

// The number of lines of the account between the two dates of comd<year>.
long long accountLineCount(db::Session& session, int year, const std::string& account,
                           const db::Date& from, const db::Date& to);

} // namespace tesela::ledgers
