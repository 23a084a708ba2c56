/*
 * Stores the text at once on a browsed line, but leaves the post to the caller when an edit is
 * pending.
 */
#include "vouchers/line_document.h"

#include "platform/db/table.h"

namespace tesela::vouchers {

void setLineDocument(db::Table& line, const std::string& document) {
    if (line.state() == db::DataSetState::Browse) {
        line.edit();
        line.field("Documento").setAsString(document);
        line.post();
    } else {
        line.field("Documento").setAsString(document);
    }
}

} // namespace tesela::vouchers
