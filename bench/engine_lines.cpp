/*
 * Looks up the eleven fields of a line table by name once, then copies voucher lines into the
 * current row through those handles. set() neither starts nor stores a row: the caller appends or
 * edits before it and posts after it.
 */
#include "bench/engine_lines.h"

namespace tesela::bench {

LineFields::LineFields(db::Table& table)
    : fecha(table.field("Fecha")), folio(table.field("Folio")), tipo(table.field("Tipo")),
      linea(table.field("Linea")), cuenta(table.field("Cuenta")),
      descripcion(table.field("Descripcion")), centroCosto(table.field("CentroCosto")),
      glosa(table.field("Glosa")), documento(table.field("Documento")), debe(table.field("Debe")),
      haber(table.field("Haber")) {}

void LineFields::set(const VoucherLine& line) {
    fecha.setAsDate(line.fecha);
    folio.setAsFloat(line.folio);
    tipo.setAsString(line.tipo);
    linea.setAsFloat(line.linea);
    cuenta.setAsString(line.cuenta);
    descripcion.setAsString(line.descripcion);
    centroCosto.setAsString(line.centroCosto);
    glosa.setAsString(line.glosa);
    documento.setAsString(line.documento);
    debe.setAsFloat(line.debe);
    haber.setAsFloat(line.haber);
}

} // namespace tesela::bench
