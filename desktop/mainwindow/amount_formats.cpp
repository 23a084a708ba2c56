/*
 * Sets one display format on the money fields of the purchase, sales, fee and accounting tables of
 * the data module. Each table is given with its field names, and format() writes the shared
 * constant into the properties of each field named.
 */
#include "desktop/mainwindow/amount_formats.h"

#include "common/core/month.h"
#include "store/datamodule/data_module.h"

#include <initializer_list>
#include <string>

namespace tesela::desktop {

namespace {

void format(db::DataSet& data, std::initializer_list<const char*> fields) {
    for (const char* field : fields)
        data.fieldProps(field).displayFormat = kScreenAmountFormat;
}

} // namespace

void applyAmountDisplayFormats(store::TBD& bd) {
    format(bd.ITCOMPRAS(), {"Total"});
    format(bd.BolHonorariosIt(), {"Monto"});
    format(bd.ItVentas(), {"Total"});
    // The casts give the four tables one pointer type, without which the braced list has no common
    // element type to loop over.
    for (db::DataSet* lines :
         {static_cast<db::DataSet*>(&bd.TRContables()),
          static_cast<db::DataSet*>(&bd.ItContables()), static_cast<db::DataSet*>(&bd.TRAnalisis()),
          static_cast<db::DataSet*>(&bd.Analisis())})
        format(*lines, {"Debe", "Haber"});
    // Field names are put together from the month name, giving 12 x 2 = 24 fields of Cuentas.
    for (int month = 1; month <= 12; ++month) {
        const std::string name(common::monthName(month));
        bd.Cuentas().fieldProps(name + "Debe").displayFormat = kScreenAmountFormat;
        bd.Cuentas().fieldProps(name + "Haber").displayFormat = kScreenAmountFormat;
    }
    format(bd.COMPRAS(), {"Neto", "Exento", "ValorIva", "Total"});
    format(bd.Ventas(), {"Neto", "Exento", "imp1", "ValorIva", "Total"});
    format(bd.BolVentas(), {"Monto", "Iva", "Neto", "Valor2"});
    format(bd.BolVentasIt(), {"Monto"});
    format(bd.BolHonorarios(), {"Neto", "ValorIva", "Total"});
    format(bd.bolhonventas(), {"Neto", "ValorIva", "Total"});
}

} // namespace tesela::desktop
