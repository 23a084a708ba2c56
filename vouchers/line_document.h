#pragma once
// The document a working line names ("FA 120", a cheque number), written whether the line is
// being typed or already stored.

#include <string>

namespace tesela::db {
class Table;
}

namespace tesela::vouchers {

void setLineDocument(db::Table& line, const std::string& document);

} // namespace tesela::vouchers
