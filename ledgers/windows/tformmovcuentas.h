#pragma once
// Tformmovcuentas, "Movimientos " + month: the voucher lines of one account in one month on
// the query window base (its own read-only query by bound values, "Imprime" and "&A planilla").

#include "output/query_windows/tformquery.h"
#include "platform/db/value.h"

namespace tesela::ledgers {

class Tformmovcuentas : public output::Tformquery {
    Q_OBJECT
public:
    Tformmovcuentas(output::QueryWindowServices services, int year, const std::string& account,
                    const db::Date& from, const db::Date& to, const QString& caption,
                    QWidget* parent = nullptr);
};

// The number of lines of the account between the two dates of comd<year>.
long long accountLineCount(db::Session& session, int year, const std::string& account,
                           const db::Date& from, const db::Date& to);

} // namespace tesela::ledgers
