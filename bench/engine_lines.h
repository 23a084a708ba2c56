#pragma once
// Handles on the fields of an open line table, taken once so a loop over many rows does not
// look each field up by name.

#include "bench/voucher_lines.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace tesela::bench {

struct LineFields {
    explicit LineFields(db::Table& table);

    db::Field fecha, folio, tipo, linea, cuenta, descripcion, centroCosto, glosa, documento, debe,
        haber;

    // Fills the row being appended or edited.
    void set(const VoucherLine& line);
};

} // namespace tesela::bench
