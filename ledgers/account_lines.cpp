#include "ledgers/account_lines.h"

#include "platform/db/error.h"

namespace tesela::ledgers {

namespace {

constexpr const char* kImputableFilter = "Imputable = true";
constexpr const char* kAccountIndex = "Cuenta"; // Cuenta;Fecha;Folio;Tipo

} // namespace

AccountLines::AccountLines(db::Table& chart, db::Table& lines)
    : chart_(chart), lines_(lines), chartFilter_(chart.filterText()),
      chartFiltered_(chart.filtered()), linesIndex_(lines.indexName()) {
    chart_.setFilterText(kImputableFilter);
    chart_.setFiltered(true);
    lines_.setIndexName(kAccountIndex);
    lines_.setRange({db::Value{std::string()}}, {db::Value{std::string()}});
}

AccountLines::~AccountLines() {
    // Other windows share these datasets: what they had is put back.
    try {
        lines_.cancelRange();
        lines_.setIndexName(linesIndex_);
        chart_.setFilterText(chartFilter_);
        chart_.setFiltered(chartFiltered_);
    } catch (const db::EngineError&) {
        // A dataset closed meanwhile (the company changed): nothing left to put back.
    }
}

void AccountLines::select(const std::string& account, const db::Date& from, const db::Date& to) {
    lines_.setRange({db::Value{account}, db::Value{from.toIso()}},
                    {db::Value{account}, db::Value{to.toIso()}});
}

} // namespace tesela::ledgers
