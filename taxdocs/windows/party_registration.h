#pragma once
// A customer, supplier or fee earner typed on a document that its register lacks: the register's
// window opens on a new record holding the RUT, to be filled in before the document goes on.

#include <functional>
#include <string>

class QDialog;

namespace tesela::db {
class Table;
}
namespace tesela::registers {
class RegisterWindow;
}

namespace tesela::taxdocs {

// Runs `window` (through `runModal`) on a new record of `records` with `rut`. The RUT of the
// record the window leaves current (the one accepted or chosen there); the typed one when the
// window was left without a record. A record left half-typed is cancelled.
std::string registerParty(registers::RegisterWindow& window, db::Table& records,
                          const std::string& rut, const std::function<int(QDialog&)>& runModal);

} // namespace tesela::taxdocs
