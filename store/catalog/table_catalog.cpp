/*
 * Describes the tables of the accounting store as data: their columns, indexes, folder, database,
 * audit text and check box caption, plus the orders in which they are created and opened. Small
 * builder functions return one table definition each; buildCatalog wraps these in TableSpec
 * entries through make, company, year or working, and tableCatalog builds that list once and keeps
 * it. Lookups by id or stored name hand out references and pointers into the list. From an entry,
 * the helpers near the end work out its stored name, home and database, given the year and the
 * shared-users setting. The order lists hold ids alone, so a caller passes each id through
 * tableSpec for the rest.
 */
#include "store/catalog/table_catalog.h"

#include <array>
#include <cctype>
#include <fmt/format.h>
#include <stdexcept>

namespace tesela::store {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;

// Only text columns carry a size; the builders for other types pass 0. Columns that refer to one
// another keep one width across the tables: Cuenta is 25, Rut is 20 and, where it is text,
// CentroCosto is 10. Widen one of them everywhere or a value that fits one table may not fit
// another.
FieldDef str(std::string name, int size) {
    return {std::move(name), FieldType::String, size};
}
// Used for document numbers, years and months as well as for amounts. Integer columns appear in
// cuentasagrupadas alone.
FieldDef flt(std::string name) {
    return {std::move(name), FieldType::Float, 0};
}
FieldDef integer(std::string name) {
    return {std::move(name), FieldType::Integer, 0};
}
FieldDef boolean(std::string name) {
    return {std::move(name), FieldType::Boolean, 0};
}
FieldDef date(std::string name) {
    return {std::move(name), FieldType::Date, 0};
}
FieldDef timeOfDay(std::string name) {
    return {std::move(name), FieldType::Time, 0};
}
// In the detail tables this column closes the primary key, so several lines of one document get
// different keys without the writer numbering them.
FieldDef autoinc(std::string name) {
    return {std::move(name), FieldType::AutoInc, 0};
}

// `fields` is a list joined by semicolons, and its order matters: a key such as "Fecha;Folio;Tipo"
// helps a search by Fecha, or by Fecha and Folio, but not one by Tipo alone. Both closing flags
// are true here and false in secondary.
IndexDef primary(std::string name, std::string fields) {
    return {std::move(name), std::move(fields), true, true};
}
IndexDef secondary(std::string name, std::string fields) {
    return {std::move(name), std::move(fields), false, false};
}

// These strings become column names, as they stand in presupuestos and with a suffix in ctas.
// Changing a spelling or the order changes the definition of both tables.
constexpr std::array<const char*, 12> kMonths = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                 "Mayo",       "Junio",   "Julio",     "Agosto",
                                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Voucher lines: the year's posted lines and the working copy share these fields.
std::vector<FieldDef> voucherLineFields() {
    // Documento is text of width 12 here, while the sales, purchase and fee tables hold theirs as
    // Float, so a number carried between them needs converting. A column added to this list lands
    // in both comd and ItConttr; indexes are declared separately for each.
    return {date("Fecha"),
            flt("Folio"),
            str("Tipo", 1),
            flt("Linea"),
            str("Cuenta", 25),
            str("Descripcion", 50),
            str("CentroCosto", 10),
            str("Glosa", 20),
            str("Documento", 12),
            flt("Debe"),
            flt("Haber")};
}

// Analysis lines: the posted ones and the working copy share these fields.
std::vector<FieldDef> analysisFields() {
    // A change to this list alters both analisis and tranalisis, but each keeps its own indexes,
    // so a new index has to be added to the one that needs it.
    return {date("Fecha"),
            flt("Folio"),
            str("Tipo", 1),
            flt("Linea"),
            str("Cuenta", 25),
            str("Descripcion", 50),
            str("TipoAuxiliar", 20),
            str("Auxiliar", 20),
            str("TipoReferencia", 10),
            flt("Referencia"),
            date("FechaReferencia"),
            date("FechaVencimiento"),
            str("TipoMoneda", 10),
            flt("Valor"),
            flt("Debe"),
            flt("Haber"),
            flt("Procesado"),
            flt("Enviado"),
            str("Considerar", 1),
            date("FechaIngreso")};
}

// The column "Codigo Actividad" has a space in its name, so SQL text that mentions it must quote
// it.
db::TableDef empresas() {
    return {{str("Rut", 20), str("Empresa", 150), str("Nombre", 150), str("Direccion", 150),
             str("Telefono", 30), str("Fax", 30), str("email", 100), str("Comuna", 50),
             str("Ciudad", 50), str("Region", 50), str("Giro", 150), str("Codigo Actividad", 10),
             str("RutRepresentanteLegal", 20), str("RepresentanteLegal", 50),
             str("RutContador", 20), str("Contador", 50), str("Alias", 150), str("Considerar", 1),
             date("FechaIngreso")},
            {primary("Empresas", "Rut"), secondary("Empresa", "Empresa")}};
}

// `Clave` holds a salted one-way hash (Argon2id text form, about 100 characters), never the
// password itself: hence 128 characters where a clear password needed 20.
db::TableDef usuarios() {
    // Usuario is 10 wide, the same as in bitacora, so a user's key fits whole in a log row.
    return {{str("Usuario", 10), str("Rut", 20), str("Nombre", 50), str("TipoUsuario", 20),
             str("Clave", 128), str("Provilegios", 100), str("Considerar", 1),
             date("FechaIngreso")},
            {primary("Usuarios", "Usuario")}};
}

// Date, time, system and user can all repeat for two quick entries; the AutoInc Corr at the end of
// the key still tells them apart.
db::TableDef bitacora() {
    return {{date("Fecha"), timeOfDay("Hora"), str("Sistema", 15), str("Usuario", 10),
             autoinc("Corr"), str("Glosa", 100)},
            {primary("bitacora", "Fecha;Hora;Sistema;Usuario;Corr")}};
}

// Rows are keyed by Numero, but the code text is in Item, which the second index looks up. Item is
// 20 wide, like the item columns of the detail tables and the Glosa of voucher lines.
db::TableDef itemgasto() {
    return {{flt("Numero"), str("Item", 20), str("Descripcion", 50), str("Tipo", 1),
             str("Nivel", 1), str("Considerar", 1), date("FechaIngreso")},
            {primary("Itemgasto", "Numero"), secondary("item", "Item")}};
}

// The key pairs Tipo with Rut, so one Rut may be entered once under each of several types. Both
// widths equal those of TipoAuxiliar and Auxiliar in the analysis lines.
db::TableDef tabAuxiliares() {
    return {{str("Tipo", 20), str("Rut", 20), str("Nombre", 50), str("Glosa", 100),
             str("Considerar", 1)},
            {primary("Auxiliares", "Tipo;Rut"), secondary("nombres", "Tipo;Nombre")}};
}

db::TableDef tabClientes() {
    return {{str("Rut", 20),        str("Empresa", 50),   str("Nombre", 150),
             str("Direccion", 150), str("Comuna", 30),    str("Ciudad", 30),
             str("Region", 30),     str("Giro", 150),     str("Telefonos", 30),
             str("Fax", 20),        str("email", 150),    str("Contacto", 50),
             str("Vendedor", 10),   flt("Comision"),      flt("IngresoTemporal"),
             flt("Enviado"),        flt("LimiteCredito"), flt("CreditoUtilizado"),
             flt("Descuento"),      flt("Var1"),          str("Glosa", 100),
             str("Considerar", 1),  date("FechaIngreso")},
            {primary("Clientes", "Rut"), secondary("Empresa", "Empresa")}};
}

db::TableDef tabProveedores() {
    return {{str("Rut", 20), str("Empresa", 30), str("Nombre", 50), str("Direccion", 50),
             str("Ciudad", 30), str("Region", 30), str("Giro", 30), str("Contacto", 50),
             str("Telefonos", 30), str("Fax", 20), str("email", 50), flt("IngresoTemporal"),
             flt("Enviado"), flt("Memo"), str("Glosa", 100), str("Considerar", 1),
             date("FechaIngreso")},
            {primary("Proveedores", "Rut"), secondary("Empresa", "Empresa")}};
}

db::TableDef tabHonorarios() {
    return {{str("Rut", 20), str("Nombre", 50), str("Direccion", 50), str("Comuna", 30),
             str("Ciudad", 30), str("Contacto", 50), str("Telefonos", 30), str("Fax", 20),
             str("email", 50), str("Profesion", 50), flt("IngresoTemporal"), str("Glosa", 100),
             str("Considerar", 1), date("FechaIngreso")},
            {primary("Honorarios", "Rut"), secondary("Nombre", "Nombre")}};
}

db::TableDef activofijo() {
    return {{str("Codigo", 12), str("Descripcion", 50), str("Tipo", 10), flt("Cantidad"),
             flt("ValorInicial"), flt("DepreciacionAcumulada"), flt("VidaUtilResidual"),
             date("Fechacompra"), str("CuentaContable", 25), str("Considerar", 1),
             date("FechaIngreso")},
            {primary("activofijo", "codigo")}};
}

db::TableDef presupuestos() {
    // The month columns sit between Habilitada and Considerar, which is why the list is built in
    // steps: 5 leading columns, 12 months and 2 closing ones make 19. The vector must be complete
    // before it is moved into the result.
    std::vector<FieldDef> fields = {flt("Ano"), str("CentroCosto", 10), str("Cuenta", 25),
                                    str("Descripcion", 50), boolean("Habilitada")};
    for (const char* month : kMonths)
        fields.push_back(flt(month));
    fields.push_back(str("Considerar", 1));
    fields.push_back(date("FechaIngreso"));
    return {std::move(fields), {primary("presupuesto", "Ano;CentroCosto;Cuenta")}};
}

// Here corr is a plain Integer, not AutoInc, so whoever writes a row must supply a value that
// makes orden, grupo and corr together distinct.
db::TableDef cuentasagrupadas() {
    return {{integer("orden"), integer("grupo"), integer("corr"), str("Cuenta", 25),
             str("Descripcion", 150), str("usuario", 30), date("FechaIngreso")},
            {primary("Cuentasagrupadas", "orden;grupo;corr")}};
}

// The four secondary keys end in Fecha, so rows that agree on the leading columns come out in date
// order. "analisis" and "auxiliar" hold the same six columns: the first serves searches that start
// from an account, the second those that start from TipoAuxiliar and Auxiliar with the account
// still open.
db::TableDef analisis() {
    return {analysisFields(),
            {primary("Analitico", "fecha;folio;tipo;linea"),
             secondary("analisis", "Cuenta;TipoAuxiliar;Auxiliar;TipoReferencia;Referencia;Fecha"),
             secondary("auxiliar", "TipoAuxiliar;Auxiliar;Cuenta;TipoReferencia;Referencia;Fecha"),
             secondary("numero", "Folio;Tipo;Fecha"),
             secondary("documento", "TipoAuxiliar;Auxiliar;TipoReferencia;Referencia;Fecha")}};
}

// Type and number alone form the key, without Rut, so a number can be used once per document type
// whoever the customer is. The "Mes" index starts with AnoProceso and MesProceso, not with Fecha:
// a document belongs to the month it is processed in, which may differ from its date.
db::TableDef facVentas() {
    return {{str("TipoDocumento", 10),
             flt("Documento"),
             str("Rut", 20),
             date("Fecha"),
             date("FechaVencimiento"),
             flt("GuiaDespacho"),
             flt("Factura"),
             flt("Referencia"),
             flt("doc1"),
             flt("doc2"),
             flt("doc3"),
             flt("Valor1"),
             flt("Valor2"),
             flt("imp1"),
             flt("imp2"),
             flt("imp3"),
             str("Glosa", 100),
             str("sw1", 1),
             str("sw2", 1),
             str("sw3", 1),
             str("sw4", 1),
             str("sw5", 1),
             str("PrecioConIva", 1),
             flt("memo"),
             flt("Descuento1"),
             flt("Descuento2"),
             flt("Neto"),
             flt("Impuestos"),
             flt("Exento"),
             flt("ValorIva"),
             flt("Total"),
             flt("Procesado"),
             flt("Enviado"),
             flt("AnoProceso"),
             flt("MesProceso"),
             str("Tipo", 1),
             flt("Folio"),
             str("TipoPago", 20),
             str("Vendedor", 10),
             str("Cuenta", 25),
             str("Considerar", 1),
             date("FechaIngreso")},
            {primary("Ventas", "TipoDocumento;Documento"),
             secondary("Mes", "AnoProceso;MesProceso;TipoDocumento;Documento"),
             secondary("Rut", "Rut;TipoDocumento;Documento")}};
}

// The key repeats the two key columns of FacVentas and adds Corr, so the lines of one document lie
// together and are found by its type and number.
db::TableDef facVentasIt() {
    return {{str("TipoDocumento", 10), flt("Documento"), autoinc("Corr"), str("Rut", 20),
             str("Cuenta", 25), str("Bodega", 10), str("Articulo", 30), str("Descripcion", 50),
             str("CentroCosto", 10), str("ItemGasto", 20), flt("Cantidad"), flt("PrecioUnitario"),
             flt("Monto"), flt("Var1"), flt("Var2"), flt("Var3"), str("Considerar", 1)},
            {primary("VentasIt", "TipoDocumento;Documento;Corr"),
             secondary("Articulos", "Articulo;TipoDocumento;Documento;Corr")}};
}

// Desde is in the key and Hasta is not: two rows with the same date, type and branch must start at
// different numbers, but the key does nothing to stop their ranges from overlapping. For example,
// 1 to 50 and 40 to 90 have different keys.
db::TableDef bolVentas() {
    return {{date("Fecha"), str("tipodocumento", 10), str("Sucursal", 10), flt("Desde"),
             flt("Hasta"), flt("Monto"), flt("Iva"), flt("Neto"), flt("Valor1"), flt("Valor2"),
             flt("Valor3"), flt("Procesado"), flt("AnoProceso"), flt("MesProceso"),
             str("Vendedor", 10), str("Cuenta", 25), str("Considerar", 1), date("FechaIngreso")},
            {primary("BolVentas", "Fecha;Tipodocumento;Sucursal;Desde"),
             secondary("CorrelativoMensual", "AnoProceso;MesProceso;Tipodocumento;sucursal;fecha"),
             secondary("Procesado", "AnoProceso;MesProceso;Procesado")}};
}

// Repeats the four key columns of BolVentas before Corr, so changing any of them in a header means
// changing it in its lines too.
db::TableDef bolVentasIt() {
    return {{date("Fecha"), str("tipodocumento", 10), str("Sucursal", 10), flt("Desde"),
             autoinc("Corr"), str("Cuenta", 25), str("Descripcion", 50), str("CentroCosto", 10),
             str("Item", 20), flt("Cantidad"), flt("PrecioU"), flt("Monto")},
            {primary("BolVentasIt", "Fecha;Tipodocumento;Sucursal;Desde;Corr")}};
}

// Unlike the sales table, the key begins with Rut: invoice 100 from two suppliers gives two
// different keys. The "Mes" index ends in Correlativo, so the rows of one processing month and
// document type come out in that numbering, not by the supplier's document number.
db::TableDef facCompras() {
    return {{str("Rut", 20),
             str("TipoDocumento", 10),
             flt("Documento"),
             date("Fecha"),
             date("FechaVencimiento"),
             flt("Referencia"),
             flt("GuiaDespacho"),
             flt("Factura"),
             flt("doc1"),
             flt("doc2"),
             flt("doc3"),
             flt("Valor1"),
             flt("Valor2"),
             flt("imp1"),
             flt("imp2"),
             flt("imp3"),
             str("Glosa", 100),
             str("sw1", 1),
             str("sw2", 1),
             str("sw3", 1),
             str("sw4", 1),
             str("sw5", 1),
             str("PrecioConIva", 1),
             flt("memo"),
             flt("Descuento1"),
             flt("Descuento2"),
             flt("Neto"),
             flt("Impuestos"),
             flt("Exento"),
             flt("ValorIva"),
             flt("Total"),
             flt("Procesado"),
             flt("Enviado"),
             flt("AnoProceso"),
             flt("MesProceso"),
             str("Tipo", 1),
             flt("Folio"),
             flt("Correlativo"),
             str("TipoPago", 20),
             str("Cuenta", 25),
             str("Considerar", 1),
             date("FechaIngreso")},
            {primary("Compras", "Rut;TipoDocumento;Documento"),
             secondary("Mes", "AnoProceso;MesProceso;TipoDocumento;Correlativo")}};
}

// A line is tied to its purchase by Rut, type and number together; type and number without Rut may
// match lines of several suppliers.
db::TableDef facComprasIt() {
    return {{str("Rut", 20),
             str("TipoDocumento", 10),
             flt("Documento"),
             autoinc("Corr"),
             str("Cuenta", 25),
             str("Bodega", 10),
             str("Articulo", 30),
             str("Descripcion", 50),
             str("CentroCosto", 10),
             str("ItemGasto", 20),
             flt("Cantidad"),
             flt("PrecioUnitario"),
             flt("Monto"),
             flt("Var1"),
             flt("Var2"),
             flt("Var3"),
             str("sw1", 1),
             str("sw2", 1),
             str("sw3", 1),
             str("Considerar", 1)},
            {primary("ComprasIt", "Rut;TipoDocumento;Documento;Corr"),
             secondary("Articulos", "Articulo;TipoDocumento;Documento;Corr")}};
}

// Rut is part of the key, as in the purchases, since two issuers may use the same number. Besides
// the monthly numbering, an index on AnoProceso, MesProceso and Procesado picks out the rows of a
// month by their processed state.
db::TableDef bolhonorarios() {
    return {{str("tipodocumento", 10), str("Rut", 20), flt("Documento"), date("Fecha"),
             date("FechaVencimiento"), str("Glosa", 100), flt("memo"), flt("ValorIva"), flt("Neto"),
             flt("Exento"), flt("Total"), flt("Procesado"), flt("AnoProceso"), flt("MesProceso"),
             flt("Correlativo"), str("Cuenta", 25), str("Considerar", 1), date("FechaIngreso")},
            {primary("BolHonorarios", "tipodocumento;Rut;Documento"),
             secondary("CorrelativoMensual", "AnoProceso;MesProceso;Correlativo"),
             secondary("Procesado", "AnoProceso;MesProceso;Procesado")}};
}

db::TableDef bolhonorariosit() {
    return {{str("tipodocumento", 10), str("Rut", 20), flt("Documento"), autoinc("Corr"),
             str("Cuenta", 25), str("Descripcion", 50), str("CentroCosto", 10), str("Item", 20),
             flt("Monto")},
            {primary("BolHonorariosit", "tipodocumento;Rut;Documento;Corr")}};
}

// CentroCosto and Auxiliar are booleans in this table, while the tables of lines use the same
// names for text codes. Code that joins them must not match these columns by name.
db::TableDef ctas() {
    std::vector<FieldDef> fields = {
        str("Cuenta", 25),        str("Descripcion", 50),  flt("Nivel"),
        boolean("Imputable"),     str("TipoAuxiliar", 20), boolean("Auxiliar"),
        boolean("CentroCosto"),   boolean("Habilitada"),   boolean("ConciliacionBancaria"),
        boolean("SaldoPositivo"), boolean("Var1"),         boolean("Var2"),
        boolean("Var3"),          str("Equivalencia", 8),  str("TipoCuenta", 11)};
    // Adds two columns per month, in the order EneroDebe, EneroHaber, FebreroDebe and so on. With
    // the 15 columns before and the 2 after, the table has 41.
    for (const char* month : kMonths) {
        // The month is turned into a std::string first because two plain character pointers cannot
        // be added.
        fields.push_back(flt(std::string(month) + "Debe"));
        fields.push_back(flt(std::string(month) + "Haber"));
    }
    fields.push_back(str("Considerar", 1));
    fields.push_back(date("FechaIngreso"));
    return {std::move(fields), {primary("Cuentas", "Cuenta")}};
}

// As a year table, this list exists once per year: a cost centre added in one year is not thereby
// present in the next.
db::TableDef cenc() {
    return {{str("CentroCosto", 10), str("Descripcion", 50), flt("Var1"), flt("Var2"), flt("Var3"),
             str("Tipo", 1), str("Glosa", 100), str("Considerar", 1), date("FechaIngreso")},
            {primary("CCostos", "CentroCosto")}};
}

// The key Fecha, Folio and Tipo is also the start of the line key in comd, so the three values of
// a header lead to its lines. "Numero" finds a voucher when its date is not known.
db::TableDef comc() {
    return {{date("Fecha"), flt("Folio"), str("Tipo", 1), boolean("Centralizacion"), flt("Var1"),
             flt("Var2"), flt("Var3"), str("Glosa", 100), str("Considerar", 1),
             date("FechaIngreso")},
            {primary("CContables", "Fecha;Folio;Tipo"), secondary("Numero", "Folio;Tipo")}};
}

db::TableDef comd() {
    // The indexes with ItemGasto in their names use the Glosa column, which stands for the expense
    // item in these lines. The key adds the line number to the three header columns, the same four
    // that form the primary key of analisis.
    return {voucherLineFields(),
            {primary("ItContables", "Fecha;Folio;Tipo;linea"),
             secondary("Cuenta", "Cuenta;Fecha;Folio;Tipo"),
             secondary("CentroCosto", "CentroCosto;Cuenta;Fecha"),
             secondary("CentroCostoItemGasto", "CentroCosto;Glosa;Fecha"),
             secondary("CuentaCentroCosto", "Cuenta;CentroCosto;Fecha"),
             secondary("CuentaItemGasto", "Cuenta;Glosa;Fecha"),
             secondary("ItemGasto", "Glosa;Cuenta;Fecha"),
             secondary("ItemGastoCentroCosto", "Glosa;CentroCosto;Fecha"),
             secondary("Numero", "Folio;Tipo"),
             // Covers the month totals: the lines of a date range summed per day and account
             // are read from the index alone.
             secondary("FechaCuenta", "Fecha;Cuenta;Debe;Haber")}};
}

// The working copy needs far fewer indexes than comd: the key and the search by account.
db::TableDef itConttr() {
    return {voucherLineFields(),
            {primary("ItConttr", "Fecha;Folio;Tipo;Linea"),
             secondary("Cuenta", "Cuenta;Fecha;Folio;Tipo")}};
}

// The primary index has the same name and columns as in analisis; the two tables have different
// homes and databases, and the secondary indexes are not repeated here.
db::TableDef tranalisis() {
    return {analysisFields(), {primary("Analitico", "fecha;folio;tipo;linea")}};
}

// Fee receipts issued by the company. The older program only opened this table; sizes and
// indexes follow its received-receipt and sales-document siblings.
db::TableDef bolhonventas() {
    // Rut is a plain column here and not part of the key, as in FacVentas and unlike
    // bolhonorarios.
    return {{str("TipoDocumento", 10), flt("Documento"), str("Rut", 20), date("Fecha"),
             date("FechaVencimiento"), str("Glosa", 100), flt("memo"), flt("ValorIva"), flt("Neto"),
             flt("Exento"), flt("Total"), flt("Procesado"), flt("AnoProceso"), flt("MesProceso"),
             str("Cuenta", 25), str("Considerar", 1), date("FechaIngreso")},
            {primary("bolhonventas", "TipoDocumento;Documento"),
             secondary("Mes", "AnoProceso;MesProceso;TipoDocumento;Documento")}};
}

db::TableDef bolhonventasit() {
    return {{str("TipoDocumento", 10), flt("Documento"), autoinc("Corr"), str("Cuenta", 25),
             str("Descripcion", 50), str("CentroCosto", 10), str("Item", 20), str("Rut", 20),
             flt("Monto")},
            {primary("bolhonventasit", "TipoDocumento;Documento;Corr")}};
}

// Working page of payment lines, in the transaction folder beside the working voucher.
db::TableDef pagina() {
    // The AutoInc corr is the whole key, so rows keep the order in which they were added and
    // nothing else has to be distinct.
    return {{autoinc("corr"), str("cuenta", 25), str("descripcion", 50), str("centrocosto", 10),
             str("itemgasto", 20), flt("valor"), str("tipo", 10), str("documento", 12),
             str("Imputable", 1), date("fecha"), str("tippago", 20), flt("docpago"), flt("valpago"),
             str("Considerar", 1)},
            {primary("pagina", "corr")}};
}

namespace group {
// These strings are both the group titles and the values that tie a table to its group.
// checkBoxGroups and the entries use the same constants, so the two cannot drift apart in
// spelling.
constexpr const char* kContabilidad = "Contabilidad";
constexpr const char* kCompras = "Compras";
constexpr const char* kVentas = "Ventas";
constexpr const char* kAnual = "Contabilidad Anual";
constexpr const char* kEmpresas = "Empresas";
constexpr const char* kHonorarios = "Honorarios Recibidos";
constexpr const char* kActivo = "Activo Fijo";
} // namespace group

// Every entry is made here, directly or through company, year or working. Both flags start false;
// year and buildCatalog switch one on where it applies.
TableSpec make(TableId id, std::string name, TableHome home, std::string_view database,
               db::TableDef def, std::string audit, std::string caption, std::string boxGroup) {
    // Values are matched to the members of TableSpec by position, so a member added or moved there
    // calls for the same change here.
    TableSpec entry{id,
                   std::move(name),
                   false,
                   home,
                   std::string(database),
                   false,
                   std::move(def),
                   std::move(audit),
                   std::move(caption),
                   std::move(boxGroup)};
    return entry;
}

TableSpec company(TableId id, std::string name, std::string_view database, db::TableDef def,
                  std::string audit, std::string caption, std::string boxGroup) {
    return make(id, std::move(name), TableHome::CompanyFolder, database, std::move(def),
                std::move(audit), std::move(caption), std::move(boxGroup));
}

// The name stored in such an entry is only a prefix, for example "ctas"; storedTableName adds the
// year. The database and the check box group are the same for every year table.
TableSpec year(TableId id, std::string prefix, db::TableDef def, std::string audit,
               std::string caption) {
    TableSpec entry = make(id, std::move(prefix), TableHome::CompanyFolder, databases::kContabAnual,
                          std::move(def), std::move(audit), std::move(caption), group::kAnual);
    entry.perYear = true;
    return entry;
}

TableSpec working(TableId id, std::string name, db::TableDef def, std::string caption) {
    // Must come before the return, where caption is moved away. An empty caption gives an empty
    // group, so the table gets no place among the check boxes.
    std::string boxGroup = caption.empty() ? "" : group::kContabilidad;
    return make(id, std::move(name), TableHome::TransactionFolder, databases::kAlias,
                std::move(def), "", std::move(caption), std::move(boxGroup));
}

// Inside this function the bare names kCompras, kContabilidad and kVentas are databases, and the
// group titles need the group:: prefix. Take care not to swap them: a group constant passed as the
// database would still compile, since it converts to a string_view.
std::vector<TableSpec> buildCatalog() {
    using databases::kCompras;
    using databases::kContabilidad;
    using databases::kVentas;
    std::vector<TableSpec> c;
    c.push_back(make(TableId::Empresas, "Empresas", TableHome::CompaniesRoot, databases::kEmpresas,
                     empresas(), "Crea tabla Empresas ", "Empresas", group::kEmpresas));
    TableSpec users = company(TableId::Usuarios, "Usuarios", kContabilidad, usuarios(),
                              "Crea tabla usuarios ", "Usuarios", group::kEmpresas);
    // The only entry with this flag. homeOf and databaseOf read it to place the user table beside
    // the company register when users are shared; it is set before the entry is moved into the
    // list.
    users.sharedWhenConfigured = true;
    c.push_back(std::move(users));
    c.push_back(company(TableId::Itemgasto, "Itemgasto", kContabilidad, itemgasto(),
                        "Crea tabla ItemGasto ", "Item Gastos", group::kContabilidad));
    c.push_back(company(TableId::Analisis, "Analisis", kContabilidad, analisis(),
                        "Crea tabla Análisis ", "Analisis", group::kContabilidad));
    c.push_back(company(TableId::TabAuxiliares, "TabAuxiliares", kContabilidad, tabAuxiliares(),
                        "Crea tabla Auxiliares ", "Auxiliares", group::kContabilidad));
    c.push_back(company(TableId::bitacora, "bitacora", kContabilidad, bitacora(),
                        "Crea tabla Bitacora ", "Bitacora", group::kContabilidad));
    // The working tables live in the transaction folder and carry no audit text.
    c.push_back(working(TableId::ItConttr, "ItConttr", itConttr(), "Comprobantes Internos"));
    c.push_back(working(TableId::tranalisis, "tranalisis", tranalisis(), "Análisis Internos"));
    c.push_back(company(TableId::TabHonorarios, "TabHonorarios", kContabilidad, tabHonorarios(),
                        "Crea tabla Honorarios ", "Honorarios", group::kHonorarios));
    c.push_back(company(TableId::bolhonorarios, "bolhonorarios", kContabilidad, bolhonorarios(),
                        "Crea tabla Bolhonorarios ", "Boletas de Honorarios", group::kHonorarios));
    c.push_back(company(TableId::bolhonorariosit, "bolhonorariosit", kContabilidad,
                        bolhonorariosit(), "Crea tabla Detalle de Bolhonorarios ",
                        "Detalle Boletas Honorarios", group::kHonorarios));
    c.push_back(company(TableId::activofijo, "activofijo", kContabilidad, activofijo(),
                        "Crea tabla Activo fijo ", "Activo Fijo", group::kActivo));
    c.push_back(company(TableId::presupuestos, "presupuestos", kContabilidad, presupuestos(),
                        "Crea tabla Presupuestos ", "Presupuestos", group::kActivo));
    // For these four the second argument is the prefix that findTableSpec later compares with
    // stored names.
    c.push_back(year(TableId::ctas, "ctas", ctas(), "Crea tabla Cuentas Contables ", "Cuentas"));
    c.push_back(year(TableId::cenc, "cenc", cenc(), "Crea tabla Centros de costos ", "CCostos"));
    c.push_back(year(TableId::comc, "comc", comc(), "Crea tabla Comprobantes Contables ",
                     "Comprobantes Contables"));
    c.push_back(year(TableId::comd, "comd", comd(), "Crea tabla Detalle de Comprobantes Contables",
                     "Detalles Comprobantes Contables"));
    // Shown in the yearly group but not a year table: there is one per company, stored under its
    // plain name.
    c.push_back(company(TableId::cuentasagrupadas, "cuentasagrupadas", kContabilidad,
                        cuentasagrupadas(), "", "Cuentas Agrupadas", group::kAnual));
    c.push_back(company(TableId::BolVentas, "BolVentas", kVentas, bolVentas(),
                        "Crea tabla Bolventas ", "Boletas de Ventas", group::kVentas));
    c.push_back(company(TableId::BolVentasIt, "BolVentasIt", kVentas, bolVentasIt(),
                        "Crea tabla Detalle Bolventas ", "Detalle Boletas de Ventas",
                        group::kVentas));
    c.push_back(company(TableId::tabClientes, "tabClientes", kVentas, tabClientes(),
                        "Crea tabla Clientes ", "Clientes", group::kVentas));
    c.push_back(company(TableId::FacVentas, "FacVentas", kVentas, facVentas(),
                        "Crea tabla Facturas de Venta ", "Ventas", group::kVentas));
    c.push_back(company(TableId::facVentasIt, "facVentasIt", kVentas, facVentasIt(),
                        "Crea tabla Detalle Facturas de Venta ", "Detalle de Ventas",
                        group::kVentas));
    c.push_back(company(TableId::tabProveedores, "tabProveedores", kCompras, tabProveedores(),
                        "Crea tabla Proveedores ", "Proveedores", group::kCompras));
    c.push_back(company(TableId::facCompras, "facCompras", kCompras, facCompras(),
                        "Crea tabla Facturas de Compras ", "Compras", group::kCompras));
    c.push_back(company(TableId::facComprasIt, "facComprasIt", kCompras, facComprasIt(), "",
                        "Detalles de Compras", group::kCompras));
    // This table, its detail and pagina have neither caption nor group, and the same three are
    // absent from tickedCreationOrder.
    c.push_back(
        company(TableId::bolhonventas, "bolhonventas", kContabilidad, bolhonventas(), "", "", ""));
    c.push_back(company(TableId::bolhonventasit, "bolhonventasit", kContabilidad, bolhonventasit(),
                        "", "", ""));
    c.push_back(working(TableId::pagina, "pagina", pagina(), ""));
    return c;
}

// Returns true for empty text; the one caller passes exactly four characters, so that case does
// not arise. The cast is needed because std::isdigit has undefined behaviour for negative char
// values, such as bytes of accented letters.
bool allDigits(std::string_view text) {
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

} // namespace

const std::vector<TableSpec>& tableCatalog() {
    // Built on the first call and never changed afterwards, so references and pointers to entries
    // stay valid while the program runs. The language makes this first initialisation happen once
    // even when several threads arrive together.
    static const std::vector<TableSpec> catalog = buildCatalog();
    return catalog;
}

// Searches in list order and returns the first match, so an id entered twice would hide its second
// entry.
const TableSpec& tableSpec(TableId id) {
    for (const auto& entry : tableCatalog())
        if (entry.id == id)
            return entry;
    // Reached only when an id has no entry in buildCatalog, which is a programming mistake and not
    // a user error. A new TableId therefore needs its entry before any order list names it.
    throw std::logic_error("table missing from the catalogue");
}

// Works back from a stored name to its entry: "ctas2024" yields the ctas entry, without telling
// the caller the year. An unknown name gives a null pointer, which the caller must check.
const TableSpec* findTableSpec(std::string_view storedName) {
    for (const auto& entry : tableCatalog()) {
        // Names without a year must match whole. The `continue` keeps them away from the prefix
        // test, so "Usuarios2024" is not taken for Usuarios.
        if (!entry.perYear) {
            if (db::sameName(entry.name, storedName))
                return &entry;
            continue;
        }
        // The length is tested first, which keeps both substr calls within the text. For
        // "comd2024", 8 equals 4 + 4, the prefix is "comd" and "2024" is all digits. A bare "comd"
        // fails on length and "comdabcd" on the digits.
        if (storedName.size() == entry.name.size() + 4 &&
            db::sameName(storedName.substr(0, entry.name.size()), entry.name) &&
            allDigits(storedName.substr(entry.name.size())))
            return &entry;
    }
    return nullptr;
}

std::string yearTableName(std::string_view prefix, int year) {
    // The limits keep the suffix at exactly four digits, the form findTableSpec recognises. The
    // year 10000 would give five digits, and -5 would give "-005", which is not all digits.
    if (year < 0 || year > 9999)
        throw std::out_of_range(fmt::format("Año fuera de rango: {}", year));
    // Short years are padded with zeros: prefix "comd" and year 7 give "comd0007".
    return fmt::format("{}{:04d}", prefix, year);
}

// The year is ignored for a table that has none, so a caller may pass the current year for any
// entry.
std::string storedTableName(const TableSpec& entry, std::optional<int> year) {
    if (!entry.perYear)
        return entry.name;
    // Without this check the bare prefix could be used as a table name. The range of the year is
    // checked later, in yearTableName.
    if (!year)
        throw std::logic_error("a year table needs its year: " + entry.name);
    return yearTableName(entry.name, *year);
}

// The caller supplies the shared-users setting, and it affects only entries that carry the flag.
// Pass the same value to databaseOf, or the folder and the database will not belong together.
TableHome homeOf(const TableSpec& entry, bool sharedUsers) {
    if (entry.sharedWhenConfigured && sharedUsers)
        return TableHome::CompaniesRoot;
    return entry.home;
}

// Uses the same condition as homeOf; a change to one must be made in both. With shared users,
// Usuarios goes to the database that also holds Empresas.
std::string databaseOf(const TableSpec& entry, bool sharedUsers) {
    if (entry.sharedWhenConfigured && sharedUsers)
        return std::string(databases::kEmpresas);
    return entry.databaseName;
}

// Leaves out the company register, the four year tables, which have their own list, and
// cuentasagrupadas. The working tables are included.
const std::vector<TableId>& companyCreationOrder() {
    using enum TableId;
    static const std::vector<TableId> order = {
        Usuarios,    Itemgasto,     Analisis,      TabAuxiliares,   bitacora,    ItConttr,
        tranalisis,  TabHonorarios, bolhonorarios, bolhonorariosit, activofijo,  presupuestos,
        tabClientes, FacVentas,     facVentasIt,   BolVentas,       BolVentasIt, tabProveedores,
        facCompras,  facComprasIt,  bolhonventas,  bolhonventasit,  pagina};
    return order;
}

// Kept apart because these tables are created once per year, and each needs a year to form its
// stored name.
const std::vector<TableId>& yearCreationOrder() {
    static const std::vector<TableId> order = {TableId::cenc, TableId::ctas, TableId::comc,
                                               TableId::comd};
    return order;
}

// Differs from the creation list in more than order: the year tables are included, so opening
// needs a year, while ItConttr and tranalisis are left out. pagina is the one working table opened
// here.
const std::vector<TableId>& companyOpenOrder() {
    using enum TableId;
    static const std::vector<TableId> order = {
        Usuarios,     Itemgasto,      Analisis,      TabAuxiliares,
        bitacora,     TabHonorarios,  bolhonorarios, bolhonorariosit,
        activofijo,   presupuestos,   ctas,          cenc,
        comc,         comd,           BolVentas,     BolVentasIt,
        tabClientes,  tabProveedores, facCompras,    FacVentas,
        facComprasIt, facVentasIt,    bolhonventas,  bolhonventasit,
        pagina};
    return order;
}

// Holds the 26 tables that have a caption, the company register among them. A table given a
// caption in buildCatalog must be added here too, as nothing derives this list from the catalogue.
const std::vector<TableId>& tickedCreationOrder() {
    using enum TableId;
    static const std::vector<TableId> order = {Empresas,
                                               Usuarios,
                                               Itemgasto,
                                               Analisis,
                                               TabAuxiliares,
                                               bitacora,
                                               ItConttr,
                                               tranalisis,
                                               TabHonorarios,
                                               bolhonorarios,
                                               bolhonorariosit,
                                               activofijo,
                                               presupuestos,
                                               ctas,
                                               cenc,
                                               comc,
                                               comd,
                                               cuentasagrupadas,
                                               BolVentas,
                                               BolVentasIt,
                                               tabClientes,
                                               FacVentas,
                                               facVentasIt,
                                               tabProveedores,
                                               facCompras,
                                               facComprasIt};
    return order;
}

// Lists four tables of companyOpenOrder that can be absent when a company is opened and are then
// created without notice. presupuestos is the only one of them that also has a check box.
bool createdSilentlyOnOpen(TableId id) {
    return id == TableId::presupuestos || id == TableId::bolhonventas ||
           id == TableId::bolhonventasit || id == TableId::pagina;
}

// Gives the groups in their own order, which is not the order of the catalogue entries. A new
// group constant must be added here as well. The empty group of the tables without a caption is
// not listed.
const std::vector<std::string>& checkBoxGroups() {
    static const std::vector<std::string> groups = {
        group::kContabilidad, group::kCompras,    group::kVentas, group::kAnual,
        group::kEmpresas,     group::kHonorarios, group::kActivo};
    return groups;
}

} // namespace tesela::store
