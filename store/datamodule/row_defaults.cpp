// Defaults of new rows: the entry date, the process period of sales receipts, the year and
// cost centre of budgets, and the buttons of the company window.
#include "common/config/program_state.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/rules.h"

#include <initializer_list>

namespace tesela::store::rules {

namespace {

// Does nothing on a table without the field, so one handler can serve tables of different shape.
void stampEntryDate(TBD& bd, db::DataSet& dataSet) {
    if (auto field = dataSet.findField("FechaIngreso"))
        field->setAsDate(bd.today());
}

void setIfPresent(db::DataSet& dataSet, std::string_view name, double value) {
    if (auto field = dataSet.findField(name))
        field->setAsFloat(value);
}

// Without a company window there is nobody to tell, and the event passes silently.
void tellCompanyWindow(TBD& bd, bool rowOpen) {
    if (CompanyWindowHooks* window = bd.companyWindow())
        window->rowOpen(rowOpen);
}

} // namespace

// The handlers keep a reference to bd, so it must outlive their use. Each call chains another set
// behind the earlier ones, so a second call would run every default twice.
void installRowDefaults(TBD& bd) {
    auto stamp = [&bd](db::DataSet& dataSet) {
        stampEntryDate(bd, dataSet);
    };
    // Honorarios, bolhonventas and ActivoFijo are only in this list: their date is set when the
    // row is started and not renewed on posting.
    for (db::Table* table :
         {&bd.Cuentas(), &bd.CCostos(), &bd.CContables(), &bd.Empresas(), &bd.Ventas(),
          &bd.COMPRAS(), &bd.ItemGastos(), &bd.Honorarios(), &bd.BolHonorarios(),
          &bd.bolhonventas(), &bd.ActivoFijo(), &bd.BolVentas()})
        chain(table->onNewRecord, stamp);
    // Posting sets the date again, replacing what the row held. Proveedores is only here, so its
    // new rows show no date from this handler until they are posted.
    for (db::Table* table :
         {&bd.Cuentas(), &bd.CCostos(), &bd.CContables(), &bd.Empresas(), &bd.Ventas(),
          &bd.COMPRAS(), &bd.Proveedores(), &bd.ItemGastos(), &bd.BolHonorarios(), &bd.BolVentas()})
        chain(table->beforePost, stamp);

    // The period is read when the row is created, not at installation, so a later change of
    // process period applies to the next receipt.
    chain(bd.BolVentas().onNewRecord, [&bd](db::DataSet& receipt) {
        setIfPresent(receipt, "Procesado", 0);
        setIfPresent(receipt, "AnoProceso", bd.state().process.year());
        setIfPresent(receipt, "MesProceso", bd.state().process.month());
    });

    chain(bd.Presupuestos().onNewRecord, [&bd](db::DataSet& budget) {
        budget.field("Ano").setAsFloat(bd.state().process.year());
        db::Table& costCentres = bd.CCostos();
        // The default is the cost centre the shared dataset currently stands on; with that table
        // closed or empty the field is left untouched.
        if (costCentres.active() && !costCentres.isEmpty())
            budget.field("CentroCosto").setValue(costCentres.field("CentroCosto").value());
    });

    db::Table& companies = bd.Empresas();
    chain(companies.onNewRecord, [&bd](db::DataSet&) { tellCompanyWindow(bd, true); });
    chain(companies.afterEdit, [&bd](db::DataSet&) { tellCompanyWindow(bd, true); });
    chain(companies.afterPost, [&bd](db::DataSet&) { tellCompanyWindow(bd, false); });
    chain(companies.afterCancel, [&bd](db::DataSet&) { tellCompanyWindow(bd, false); });
}

} // namespace tesela::store::rules
