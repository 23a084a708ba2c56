/*
 * Turns a hand-written table of accounts into the demo company's chart and supplies the settings
 * that refer to it. A table row holds what cannot be worked out from its code; demoChart() adds
 * the level and the equivalence on its first call and hands out that same vector from then on.
 * demoExpenseAccounts() filters the finished chart. The special accounts and the level structure
 * do not read the chart: they come from the header's constants and from literals, so a code
 * renumbered in the table has to be renumbered there as well.
 */
#include "democompany/demo_chart.h"

#include <algorithm>

namespace tesela::demo {

namespace {

struct Row {
    const char* code;
    const char* description;
    // Empty text rather than a null pointer, because demoChart() builds a std::string from it and
    // a null pointer would be undefined behaviour there.
    const char* auxiliaryType = "";
    const char* accountType = "";
    // The two flags are independent. The cost of sales and payroll rows ask for a cost centre
    // without an expense item, which keeps them out of demoExpenseAccounts().
    bool costCentre = false;
    bool expenseItem = false;
};

// Codes and names; the level is read from the code and the classification from its class.
const Row kRows[] = {
    {"1", "ACTIVOS"},
    {"1.01", "ACTIVO CIRCULANTE"},
    {"1.01.01", "DISPONIBLE"},
    {"1.01.01.001", "CAJA"},
    {"1.01.01.002", "BANCO DE CHILE CTA. CTE.", "BANCO"},
    {"1.01.01.003", "FONDO FIJO"},
    {"1.01.02", "INVERSIONES FINANCIERAS"},
    {"1.01.02.001", "DEPOSITOS A PLAZO"},
    {"1.01.02.002", "FONDOS MUTUOS"},
    {"1.01.03", "DEUDORES POR VENTAS"},
    {"1.01.03.001", "CLIENTES", "CLIENTES", "CLIENTES"},
    {"1.01.03.002", "DOCUMENTOS POR COBRAR"},
    {"1.01.03.003", "DEUDORES VARIOS"},
    {"1.01.03.004", "ESTIMACION DEUDORES INCOBRABLES"},
    {"1.01.04", "CUENTAS DEL PERSONAL"},
    {"1.01.04.001", "ANTICIPOS DE SUELDOS"},
    {"1.01.04.002", "PRESTAMOS AL PERSONAL"},
    {"1.01.05", "IMPUESTOS POR RECUPERAR"},
    {"1.01.05.001", "IVA CREDITO FISCAL"},
    {"1.01.05.002", "OTROS IMPUESTOS POR RECUPERAR"},
    {"1.01.05.003", "RETENCIONES DE HONORARIOS POR COBRAR"},
    {"1.01.05.004", "PAGOS PROVISIONALES MENSUALES"},
    {"1.01.05.005", "CREDITO SENCE"},
    {"1.01.06", "EXISTENCIAS"},
    {"1.01.06.001", "MERCADERIAS"},
    {"1.01.06.002", "MERCADERIAS EN TRANSITO"},
    {"1.01.06.003", "MATERIALES Y REPUESTOS"},
    {"1.01.07", "GASTOS ANTICIPADOS"},
    {"1.01.07.001", "SEGUROS ANTICIPADOS"},
    {"1.01.07.002", "ARRIENDOS ANTICIPADOS"},
    {"1.02", "ACTIVO FIJO"},
    {"1.02.01", "BIENES DEL ACTIVO FIJO"},
    {"1.02.01.001", "TERRENOS"},
    {"1.02.01.002", "MUEBLES Y UTILES"},
    {"1.02.01.003", "EQUIPOS COMPUTACIONALES"},
    {"1.02.01.004", "VEHICULOS"},
    {"1.02.01.005", "MAQUINARIAS Y HERRAMIENTAS"},
    {"1.02.01.006", "INSTALACIONES"},
    {"1.02.02", "DEPRECIACIONES"},
    {"1.02.02.001", "DEPRECIACION ACUMULADA MUEBLES"},
    {"1.02.02.002", "DEPRECIACION ACUMULADA EQUIPOS"},
    {"1.02.02.003", "DEPRECIACION ACUMULADA VEHICULOS"},
    {"1.03", "OTROS ACTIVOS"},
    {"1.03.01", "GARANTIAS Y DERECHOS"},
    {"1.03.01.001", "GARANTIAS DE ARRIENDO"},
    {"1.03.01.002", "MARCAS Y PATENTES"},
    {"1.03.01.003", "SOFTWARE"},
    {"2", "PASIVOS"},
    {"2.01", "PASIVO CIRCULANTE"},
    {"2.01.01", "OBLIGACIONES FINANCIERAS"},
    {"2.01.01.001", "PRESTAMOS BANCARIOS"},
    {"2.01.01.002", "LINEA DE CREDITO"},
    {"2.01.01.003", "TARJETA DE CREDITO EMPRESA"},
    {"2.01.02", "CUENTAS POR PAGAR"},
    {"2.01.02.001", "PROVEEDORES", "PROVEEDORES", "PROVEEDORES"},
    {"2.01.02.002", "HONORARIOS POR PAGAR", "HONORARIOS", "HONORARIOS"},
    {"2.01.02.003", "DOCUMENTOS POR PAGAR", "BANCO"},
    {"2.01.02.004", "ACREEDORES VARIOS"},
    {"2.01.03", "REMUNERACIONES Y LEYES SOCIALES"},
    {"2.01.03.001", "REMUNERACIONES POR PAGAR"},
    {"2.01.03.002", "A.F.P. POR PAGAR"},
    {"2.01.03.003", "SALUD POR PAGAR"},
    {"2.01.03.004", "SEGURO DE CESANTIA POR PAGAR"},
    {"2.01.03.005", "MUTUAL DE SEGURIDAD POR PAGAR"},
    {"2.01.04", "IMPUESTOS POR PAGAR"},
    {"2.01.04.001", "IVA DEBITO FISCAL"},
    {"2.01.04.002", "RETENCION IMPUESTO HONORARIOS"},
    {"2.01.04.003", "IMPUESTO UNICO SEGUNDA CATEGORIA"},
    {"2.01.04.004", "PPM POR PAGAR"},
    {"2.01.04.005", "IMPUESTO A LA RENTA POR PAGAR"},
    {"2.01.05", "PROVISIONES"},
    {"2.01.05.001", "PROVISION VACACIONES"},
    {"2.01.05.002", "PROVISION GASTOS GENERALES"},
    {"2.02", "PASIVO LARGO PLAZO"},
    {"2.02.01", "OBLIGACIONES LARGO PLAZO"},
    {"2.02.01.001", "PRESTAMOS BANCARIOS LARGO PLAZO"},
    {"2.02.01.002", "LEASING POR PAGAR"},
    {"3", "PATRIMONIO"},
    {"3.01", "CAPITAL Y RESERVAS"},
    {"3.01.01", "CAPITAL"},
    {"3.01.01.001", "CAPITAL PAGADO"},
    {"3.01.01.002", "REVALORIZACION CAPITAL PROPIO"},
    {"3.01.02", "RESERVAS"},
    {"3.01.02.001", "RESERVAS FUTUROS DIVIDENDOS"},
    {"3.01.03", "RESULTADOS"},
    {"3.01.03.001", "UTILIDAD (PERDIDA) DEL EJERCICIO"},
    {"3.01.03.002", "UTILIDADES ACUMULADAS"},
    {"3.01.03.003", "RETIROS DE SOCIOS"},
    {"4", "INGRESOS"},
    {"4.01", "INGRESOS DE EXPLOTACION"},
    {"4.01.01", "VENTAS"},
    {"4.01.01.001", "VENTAS DE MERCADERIAS"},
    {"4.01.01.002", "VENTAS DE SERVICIOS"},
    {"4.01.01.003", "VENTAS SIN BOLETA"},
    {"4.01.01.004", "VENTAS EXENTAS"},
    {"4.01.02", "DEVOLUCIONES Y DESCUENTOS"},
    {"4.01.02.001", "DESCUENTOS SOBRE VENTAS"},
    {"4.02", "INGRESOS FUERA DE EXPLOTACION"},
    {"4.02.01", "INGRESOS FINANCIEROS"},
    {"4.02.01.001", "INTERESES GANADOS"},
    {"4.02.01.002", "REAJUSTES GANADOS"},
    {"4.02.02", "OTROS INGRESOS"},
    {"4.02.02.001", "ARRIENDOS PERCIBIDOS"},
    {"4.02.02.002", "UTILIDAD VENTA ACTIVO FIJO"},
    {"5", "COSTOS"},
    {"5.01", "COSTOS DE EXPLOTACION"},
    {"5.01.01", "COSTO DE VENTAS"},
    {"5.01.01.001", "COSTO DE MERCADERIAS VENDIDAS", "", "", true, false},
    {"5.01.01.002", "FLETES Y ACARREOS", "", "", true, false},
    {"5.01.01.003", "MERMAS DE MERCADERIAS", "", "", true, false},
    {"5.01.02", "COSTOS DE IMPORTACION"},
    {"5.01.02.001", "DERECHOS DE ADUANA"},
    {"5.01.02.002", "AGENTES DE ADUANA"},
    {"6", "GASTOS"},
    {"6.01", "GASTOS DE ADMINISTRACION"},
    {"6.01.01", "REMUNERACIONES"},
    {"6.01.01.001", "SUELDOS", "", "", true, false},
    {"6.01.01.002", "LEYES SOCIALES", "", "", true, false},
    {"6.01.01.003", "BONOS Y GRATIFICACIONES", "", "", true, false},
    {"6.01.01.004", "INDEMNIZACIONES", "", "", true, false},
    {"6.01.02", "SERVICIOS PROFESIONALES"},
    {"6.01.02.001", "HONORARIOS PROFESIONALES", "", "", true, true},
    {"6.01.02.002", "ASESORIAS CONTABLES", "", "", true, true},
    {"6.01.02.003", "ASESORIAS LEGALES", "", "", true, true},
    {"6.01.03", "GASTOS GENERALES"},
    {"6.01.03.001", "ARRIENDO DE OFICINAS", "", "", true, true},
    {"6.01.03.002", "ENERGIA ELECTRICA", "", "", true, true},
    {"6.01.03.003", "AGUA POTABLE", "", "", true, true},
    {"6.01.03.004", "TELEFONO E INTERNET", "", "", true, true},
    {"6.01.03.005", "MATERIALES DE OFICINA", "", "", true, true},
    {"6.01.03.006", "MANTENCION Y REPARACIONES", "", "", true, true},
    {"6.01.03.007", "SEGUROS", "", "", true, true},
    {"6.01.03.008", "ASEO Y SEGURIDAD", "", "", true, true},
    {"6.01.03.009", "GASTOS NOTARIALES", "", "", true, true},
    {"6.01.03.010", "PATENTES MUNICIPALES", "", "", true, true},
    {"6.01.04", "DEPRECIACIONES Y AMORTIZACIONES"},
    {"6.01.04.001", "DEPRECIACION DEL EJERCICIO"},
    {"6.02", "GASTOS DE VENTAS"},
    {"6.02.01", "GASTOS COMERCIALES"},
    {"6.02.01.001", "COMBUSTIBLES Y LUBRICANTES", "", "", true, true},
    {"6.02.01.002", "PUBLICIDAD Y PROPAGANDA", "", "", true, true},
    {"6.02.01.003", "COMISIONES SOBRE VENTAS", "", "", true, true},
    {"6.02.01.004", "GASTOS DE REPRESENTACION", "", "", true, true},
    {"6.02.01.005", "CORREOS Y ENCOMIENDAS", "", "", true, true},
    {"6.03", "GASTOS FUERA DE EXPLOTACION"},
    {"6.03.01", "GASTOS FINANCIEROS"},
    {"6.03.01.001", "GASTOS BANCARIOS"},
    {"6.03.01.002", "INTERESES PAGADOS"},
    {"6.03.01.003", "MULTAS E INTERESES FISCALES"},
    {"6.03.02", "OTROS EGRESOS"},
    {"6.03.02.001", "PERDIDA VENTA ACTIVO FIJO"},
    {"6.03.02.002", "CORRECCION MONETARIA"},
};

int levelOf(const std::string& code) {
    return 1 + static_cast<int>(std::count(code.begin(), code.end(), '.'));
}

std::string equivalenceOf(char accountClass) {
    switch (accountClass) {
    case '1':
        return "ACTIVO";
    case '2':
    case '3':
        return "PASIVO";
    case '4':
        return "GANANCIA";
    // Costs (5) and expenses (6) both arrive here, and so would a class added later, which needs
    // its own case if it is not a loss account.
    default:
        return "PERDIDA";
    }
}

} // namespace

store::AccountStructure demoAccountStructure() {
    store::AccountStructure structure;
    structure.levels = kDemoLevels;
    structure.digits = {"1", "2", "2", "3", "0"};
    return structure;
}

// The chart is built once, on the first call, and lives until the program ends, so callers may
// keep the reference.
const std::vector<DemoAccount>& demoChart() {
    // Filling the vector inside a lambda that runs at once lets the finished chart be const.
    static const std::vector<DemoAccount> chart = [] {
        std::vector<DemoAccount> accounts;
        // Nothing is sorted here: the header's promise of code order, parents before children,
        // rests on the order of kRows. A new account goes in its place in the table, not at the
        // end.
        for (const Row& row : kRows) {
            const std::string code = row.code;
            accounts.push_back({code, row.description, levelOf(code), equivalenceOf(code[0]),
                                row.auxiliaryType, row.accountType, row.costCentre,
                                row.expenseItem});
        }
        return accounts;
    }();
    return chart;
}

// The accounts named here are all level 4 rows of the chart, so each of them is imputable. Fields
// that are not assigned keep the defaults of store::SpecialAccounts.
store::SpecialAccounts demoSpecialAccounts() {
    store::SpecialAccounts special;
    special.vatDebit = accounts::kVatDebit;
    special.vatCredit = accounts::kVatCredit;
    special.profitAndLoss = accounts::kProfitAndLoss;
    special.feesPayable = accounts::kFeesWithholding;
    special.feesReceivable = accounts::kFeesWithheldByCustomers;
    // The same cash account also fills `cash` below, so a change to kCash moves both.
    special.receiptCustomers = accounts::kCash;
    special.salesWithoutReceipt = accounts::kSalesWithoutReceipt;
    special.customers = accounts::kCustomers;
    special.salesDetail = accounts::kSales;
    special.suppliers = accounts::kSuppliers;
    special.fees = accounts::kFeesPayable;
    special.bank = accounts::kBank;
    special.cash = accounts::kCash;
    special.purchaseTax = accounts::kOtherTaxCredit;
    special.centralizeToBank = false;
    return special;
}

std::vector<std::string> demoExpenseAccounts() {
    std::vector<std::string> codes;
    // In the present table only level 4 rows carry the flags; the imputable() test keeps a group
    // heading out of the list even if one were flagged.
    for (const DemoAccount& account : demoChart())
        if (account.imputable() && account.costCentre && account.expenseItem)
            codes.push_back(account.code);
    return codes;
}

} // namespace tesela::demo
