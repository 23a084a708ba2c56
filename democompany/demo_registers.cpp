/*
 * Supplies the demo company's registers as constant lists, each built on its first call and shared
 * by reference afterwards. The RUTs of parties are computed, not written down: parties() walks a
 * number through the rows and demoRut() completes it with its check digit. A party's identity
 * therefore depends on its position in the list. Cost centres, expense items, controls and fixed
 * assets are known by a written code instead, and the assets take their accounts from the chart's
 * constants.
 */
#include "democompany/demo_registers.h"

#include "common/core/rut.h"
#include "democompany/demo_chart.h"

#include <array>
#include <initializer_list>
#include <stdexcept>

namespace tesela::demo {

// Joins the number, a dash and its check digit, then passes the text through the common validation
// before returning it. For 76543219 the modulo 11 sum is 136, which leaves 4, so the digit is 11 -
// 4 = 7 and the text checked is "76543219-7".
std::string demoRut(int number) {
    std::string rut = std::to_string(number);
    rut += "-";
    rut += common::rutCheckDigit(std::to_string(number));
    // The digit was computed just above, so a refusal here means a bad number in the lists or two
    // helpers that disagree. That is a programming error, hence logic_error and not a user error.
    if (!common::checkAndFormatRut(rut))
        throw std::logic_error("demo RUT does not validate: " + rut);
    return rut;
}

std::string demoCompanyRut() {
    return demoRut(76543219);
}

namespace {

// Gives the first row `firstNumber` and each later row `step` more, so a step other than zero
// keeps the RUTs of a list distinct. The customers run 76100101, 76108020, 76115939 and so on.
std::vector<DemoParty> parties(int firstNumber, int step,
                               std::initializer_list<std::array<const char*, 3>> rows) {
    std::vector<DemoParty> list;
    int number = firstNumber;
    for (const auto& [name, activity, commune] : rows) {
        list.push_back({demoRut(number), name, activity, commune});
        // Inserting or removing a row shifts the RUT of every row after it; adding at the end
        // leaves the existing ones as they are.
        number += step;
    }
    return list;
}

} // namespace

// Twelve rows reach 76187210, which stays below the company's own number, 76543219.
const std::vector<DemoParty>& demoCustomers() {
    static const std::vector<DemoParty> list =
        parties(76100101, 7919,
                {{"FERRETERIA EL PERNO LTDA.", "FERRETERIA", "SANTIAGO"},
                 {"COMERCIAL LOS ANDES S.A.", "COMERCIO AL POR MAYOR", "LAS CONDES"},
                 {"DISTRIBUIDORA DEL PACIFICO SPA", "DISTRIBUCION", "VALPARAISO"},
                 {"CONSTRUCTORA CORDILLERA LTDA.", "CONSTRUCCION", "PROVIDENCIA"},
                 {"SUPERMERCADOS DEL SUR S.A.", "SUPERMERCADO", "TEMUCO"},
                 {"LIBRERIA NACIONAL LTDA.", "LIBRERIA", "CONCEPCION"},
                 {"CLINICA SANTA MARIA DEL MAR SPA", "SALUD", "VIÑA DEL MAR"},
                 {"TRANSPORTES ATACAMA LTDA.", "TRANSPORTE DE CARGA", "COPIAPO"},
                 {"RESTAURANTE EL FOGON SPA", "RESTAURANTE", "ÑUÑOA"},
                 {"AGRICOLA VALLE CENTRAL LTDA.", "AGRICULTURA", "RANCAGUA"},
                 {"INMOBILIARIA LAS ARAUCARIAS S.A.", "INMOBILIARIA", "PUERTO MONTT"},
                 {"COLEGIO SAN ESTEBAN", "EDUCACION", "MAIPU"}});
    return list;
}

// The numbers run from 96500203 to 96546220, clear of the customers' range, so no supplier shares
// a RUT with a customer.
const std::vector<DemoParty>& demoSuppliers() {
    static const std::vector<DemoParty> list =
        parties(96500203, 5113,
                {{"DISTRIBUIDORA SUR S.A.", "DISTRIBUCION", "SAN BERNARDO"},
                 {"IMPORTADORA ORIENTE LTDA.", "IMPORTACIONES", "SANTIAGO"},
                 {"ENEL DISTRIBUCION CHILE S.A.", "ELECTRICIDAD", "SANTIAGO"},
                 {"AGUAS ANDINAS S.A.", "AGUA POTABLE", "SANTIAGO"},
                 {"TELEFONICA CHILE S.A.", "TELECOMUNICACIONES", "PROVIDENCIA"},
                 {"COPEC S.A.", "COMBUSTIBLES", "LAS CONDES"},
                 {"OFFICE CENTER LTDA.", "ARTICULOS DE OFICINA", "SANTIAGO"},
                 {"TRANSPORTES RAPIDO SUR LTDA.", "TRANSPORTE", "QUILICURA"},
                 {"INMOBILIARIA CENTRO S.A.", "ARRIENDO DE INMUEBLES", "SANTIAGO"},
                 {"PUBLICIDAD CREATIVA SPA", "PUBLICIDAD", "PROVIDENCIA"}});
    return list;
}

// The step carries this list from seven digits to eight: 9876501 and 9981230, then 10085959. Both
// lengths of RUT are therefore present in one register.
const std::vector<DemoParty>& demoFeeEarners() {
    static const std::vector<DemoParty> list =
        parties(9876501, 104729,
                {{"ANA MARIA PEREZ SOTO", "CONTADORA AUDITORA", "SANTIAGO"},
                 {"JUAN CARLOS ROJAS MUÑOZ", "ABOGADO", "PROVIDENCIA"},
                 {"CAROLINA FUENTES DIAZ", "INGENIERA INFORMATICA", "ÑUÑOA"},
                 {"PEDRO GONZALEZ VERA", "DISEÑADOR", "LA FLORIDA"},
                 {"MARCELA SILVA TORRES", "PSICOLOGA LABORAL", "LAS CONDES"}});
    return list;
}

const std::vector<DemoCode>& demoCostCentres() {
    static const std::vector<DemoCode> list = {{"ADM", "ADMINISTRACION"},
                                               {"VTA", "VENTAS"},
                                               {"BOD", "BODEGA Y DESPACHO"},
                                               {"SUC1", "SUCURSAL PROVIDENCIA"},
                                               {"SUC2", "SUCURSAL VIÑA DEL MAR"}};
    return list;
}

const std::vector<DemoCode>& demoExpenseItems() {
    static const std::vector<DemoCode> list = {
        {"ARRIENDO", "ARRIENDOS"},         {"LUZ", "ELECTRICIDAD"},
        {"AGUA", "AGUA POTABLE"},          {"FONO", "TELEFONIA E INTERNET"},
        {"OFICINA", "MATERIALES OFICINA"}, {"MANTENCION", "MANTENCION"},
        {"ASESORIA", "ASESORIAS"},         {"COMBUSTIBLE", "COMBUSTIBLES"},
        {"PUBLICIDAD", "PUBLICIDAD"},      {"VARIOS", "GASTOS VARIOS"}};
    return list;
}

// For staff the activity field holds the job title, and for the partners below it holds their
// standing as partner, not a line of business.
const std::vector<DemoParty>& demoEmployees() {
    static const std::vector<DemoParty> list =
        parties(12345670, 211237,
                {{"MARIA JOSE CONTRERAS LAGOS", "JEFA DE ADMINISTRACION", "SANTIAGO"},
                 {"LUIS ALBERTO MORALES PINTO", "VENDEDOR", "MAIPU"},
                 {"CAMILA ANDREA NAVARRO REYES", "VENDEDORA", "PROVIDENCIA"},
                 {"JORGE IGNACIO TAPIA SOTO", "BODEGUERO", "PUDAHUEL"},
                 {"FRANCISCA VALENZUELA ORTIZ", "CAJERA", "VIÑA DEL MAR"}});
    return list;
}

const std::vector<DemoCode>& demoControls() {
    static const std::vector<DemoCode> list = {{"GARANTIA01", "GARANTIA ARRIENDO LOCAL CENTRAL"},
                                               {"GARANTIA02", "GARANTIA ARRIENDO SUCURSAL"},
                                               {"BOLETA01", "BOLETA DE GARANTIA LICITACION"}};
    return list;
}

const std::vector<DemoParty>& demoPartners() {
    static const std::vector<DemoParty> list =
        parties(8765431, 1190011,
                {{"ROBERTO ANTONIO SALINAS BRAVO", "SOCIO", "LAS CONDES"},
                 {"PATRICIA ELENA SALINAS VIDAL", "SOCIA", "LAS CONDES"}});
    return list;
}

// Useful lives are in months: 84, 120 and 72 are seven, ten and six years. By account the values
// add up to 8,000,000 in furniture and 5,000,000 in computers.
const std::vector<DemoFixedAsset>& demoFixedAssets() {
    static const std::vector<DemoFixedAsset> list = {
        {"MU-001", "ESCRITORIOS Y SILLAS DE OFICINA", accounts::kFurniture, 3'500'000, 84},
        {"MU-002", "ESTANTERIAS DE BODEGA", accounts::kFurniture, 4'500'000, 120},
        {"EC-001", "COMPUTADORES E IMPRESORAS", accounts::kComputers, 5'000'000, 72}};
    return list;
}

} // namespace tesela::demo
