#pragma once
// The money fields of the data module show amounts in the screens' format
// ("#,###,###,###,##0": whole pesos grouped by thousands, zero shown).

namespace tesela::store {
class TBD;
}

namespace tesela::desktop {

inline constexpr const char* kScreenAmountFormat = "#,###,###,###,##0";

void applyAmountDisplayFormats(store::TBD& bd);

} // namespace tesela::desktop
