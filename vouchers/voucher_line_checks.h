#pragma once
// What a voucher line must be before it is stored, checked on the working tables however the
// lines got there (typed, copied, imported, reversed): checked again by posting, so a line the
// grid's own rules never saw cannot reach the books.

#include <string>
#include <string_view>

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// A typed account: it must exist ("Cuenta Contable No Definida"), be imputable ("Cuenta " +
// code + " no es imputable") and enabled ("Cuenta " + code + " no está habilitada").
void checkEntryAccount(store::TBD& bd, std::string_view code);

// Every working line, in line order: the account as checkEntryAccount(); a cost centre and an
// expense item that exist when the account requires them; not both Debe and Haber; and, for an
// account that requires analysis, its analysis row complete (auxiliary, document type and
// number) and agreeing with the line (account, Debe, Haber). Analysis rows without a line are
// refused too. The first failing line is named: "Línea 3: Centro Costo No Definido".
// In centralization mode the lines are taken as generated (no check).
void checkWorkingLines(store::TBD& bd);

} // namespace tesela::vouchers
