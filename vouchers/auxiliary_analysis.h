#pragma once
// The subsidiary ledger of the accounts with auxiliaries, read from `Analisis` by ranges over
// the leading fields of its two indexes: `analisis` (account first: one account, its
// auxiliaries) and `auxiliar` (auxiliary first: one auxiliary, its accounts). Every value is
// bound; the SQL text only depends on which fields the range holds.
//
// Also the lists the query window offers: the accounts with auxiliaries of the process year's
// chart and the auxiliaries of one type, and the names the reports print.

#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// One row of `Analisis`.
struct AnalysisLine {
    std::optional<db::Date> fecha; // the voucher's date
    std::int64_t folio = 0;
    std::string tipo; // voucher type
    double linea = 0;
    std::string cuenta;
    std::string descripcion;
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fechaReferencia;
    std::optional<db::Date> fechaVencimiento;
    double valor = 0; // a quantity, for CONTROL and ACTIVOFIJO
    double debe = 0;
    double haber = 0;
};

// "Documentos específicos": one document type and a range of numbers.
struct DocumentRange {
    std::string tipoReferencia;
    double first = 0;
    double last = 0;
};

// The range of the chosen type and numbers: up to the last number when both are given, only
// the first when the last is 0, and every number (up to 999999999) when the first is 0.
DocumentRange documentRange(std::string tipoReferencia, double first, double last);

enum class AnalysisOrder {
    ByAccount,   // index `analisis`: Cuenta;TipoAuxiliar;Auxiliar;TipoReferencia;Referencia;Fecha
    ByAuxiliary, // index `auxiliar`: TipoAuxiliar;Auxiliar;Cuenta;TipoReferencia;Referencia;Fecha
};

// Which lines to read: the fields given (leading fields of the order's index, in any
// combination the windows use) must be equal; `documents` adds the type and number range.
// With only `auxiliar` given the lines of that RUT or code under every auxiliary type and
// account are read, in the order of `auxiliar`.
struct AnalysisRange {
    AnalysisOrder order = AnalysisOrder::ByAccount;
    std::optional<std::string> cuenta;
    std::optional<std::string> tipoAuxiliar;
    std::optional<std::string> auxiliar;
    std::optional<DocumentRange> documents;
};

// Calls `visit` for each line of the range in index order (ties in voucher and line order).
void forEachAnalysisLine(store::TBD& bd, const AnalysisRange& range,
                         const std::function<void(const AnalysisLine&)>& visit);
std::vector<AnalysisLine> readAnalysisLines(store::TBD& bd, const AnalysisRange& range);

// True when the company has at least one analysis line.
bool hasAnalysisLines(store::TBD& bd);

// An account of the process year's chart marked `Auxiliar`.
struct AuxiliaryAccount {
    std::string cuenta;
    std::string descripcion;
    std::string tipoAuxiliar;
};
// In code order.
std::vector<AuxiliaryAccount> auxiliaryAccounts(store::TBD& bd);
std::optional<AuxiliaryAccount> findAuxiliaryAccount(store::TBD& bd, const std::string& cuenta);

struct Auxiliary {
    std::string rut;
    std::string nombre;
};
enum class AuxiliaryOrder { ByRut, ByName };
// The auxiliaries of one type in `TabAuxiliares`, by RUT (index `Auxiliares`) or by name
// (index `nombres`).
std::vector<Auxiliary> auxiliariesOfType(store::TBD& bd, const std::string& tipo,
                                         AuxiliaryOrder order);
// The name of an auxiliary of a type; nullopt when the register does not hold it.
std::optional<std::string> registeredAuxiliaryName(store::TBD& bd, const std::string& tipo,
                                                   const std::string& rut);

// The auxiliary types the window offers.
const std::vector<std::string>& auxiliaryTypes();

} // namespace tesela::vouchers
