/*
 * Keeps one VoucherBook per data module and hands it to the voucher operations.
 * installVoucherRules() has to run before voucherBook(), which throws otherwise; startVoucher()
 * then resets the shared current voucher.
 */
#include "vouchers/voucher_book.h"

#include "platform/db/value.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_window_hooks.h"

#include <memory>
#include <stdexcept>

namespace tesela::vouchers {

namespace rules {
void installWorkingLineRules(store::TBD& bd);
}

void VoucherBook::startVoucher(std::string tipo, std::int64_t folio, db::Date fecha,
                               std::string description) {
    voucher_.tipo = std::move(tipo);
    voucher_.folio = folio;
    voucher_.fecha = fecha;
    // The cut counts characters, to at most 50, before the text is offered to new lines.
    voucher_.defaultDescription = db::cutToCharacters(description, kDefaultDescriptionSize);
    voucher_.lineCounter = 0;
}

VoucherWindowHooks* VoucherBook::shownVoucherWindow() const {
    return window_ != nullptr && window_->isShown() ? window_ : nullptr;
}

VoucherBook& installVoucherRules(store::TBD& bd) {
    if (auto* installed = bd.findBookRules<VoucherBook>())
        return *installed;
    // The state is stored before the rules are installed, and a second call returns earlier, so
    // the rules are not hooked twice.
    VoucherBook& book = bd.keepBookRules(std::make_unique<VoucherBook>());
    rules::installWorkingLineRules(bd);
    return book;
}

VoucherBook& voucherBook(store::TBD& bd) {
    if (auto* installed = bd.findBookRules<VoucherBook>())
        return *installed;
    throw std::logic_error("las reglas de comprobantes no están instaladas en el módulo de datos");
}

} // namespace tesela::vouchers
