#pragma once
// The transfer voucher a centralization makes of its documents, built in memory: the lines with
// their sides (the counterpart and tax lines summed per account, one line per item), the item
// analysis rows after their line and the counterpart analysis rows numbered after the last line,
// so every analysis row of the voucher has its own `Linea`.

#include "store/datamodule/reference_lookup.h"
#include "taxdocs/centralization_documents.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesela::taxdocs {

struct CentralizationLine {
    int linea = 0;
    std::string cuenta;
    std::string descripcion;
    std::string centroCosto;
    std::string glosa; // the expense item
    std::string documento;
    double debe = 0;
    double haber = 0;
    bool operator==(const CentralizationLine&) const = default;
};

struct CentralizationAnalysis {
    int linea = 0;
    std::string cuenta;
    std::string descripcion;
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fechaReferencia;
    std::optional<db::Date> fechaVencimiento;
    std::string tipoMoneda;
    double valor = 0;
    double debe = 0;
    double haber = 0;
    bool operator==(const CentralizationAnalysis&) const = default;
};

// The accounts of the parameters a book's voucher uses (codes as displayed).
struct CentralizationAccounts {
    std::string tax;                 // IVA DEBITO (sales, daily), IVA CREDITO (purchases)
    std::string bank;                // BANCO, when a selective run settles against it
    std::string retention;           // HONORARIOS POR PAGAR (fee receipts)
    std::string receiptCustomers;    // BOLETAS A CLIENTES (daily), when the row has none
    std::string salesWithoutReceipt; // VENTAS SIN BOLETAS (daily)
};

struct CentralizationVoucher {
    std::int64_t folio = 0;
    db::Date fecha;
    std::string glosa;
    std::vector<CentralizationLine> lines;
    std::vector<CentralizationAnalysis> analysis;

    double debe() const;
    double haber() const;
    bool balanced() const { return debe() == haber(); }
};

// What the builder asks of the chart: the account with the code, or nothing.
using AccountFinder = std::function<std::optional<store::AccountFacts>(const std::string&)>;

struct CentralizationLayout {
    CentralizedBook book = CentralizedBook::Sales;
    std::int64_t folio = 0;
    db::Date fecha;
    bool toBank = false; // counterpart on the bank account, no counterpart analysis
    CentralizationAccounts accounts;
};

// "Centralización Ventas 15/03/2024" and its siblings: the header's description.
std::string centralizationGlosa(CentralizedBook book, const db::Date& fecha);

CentralizationVoucher
buildCentralizationVoucher(const CentralizationLayout& layout,
                           const std::vector<CentralizationDocument>& documents,
                           const AccountFinder& accounts);

} // namespace tesela::taxdocs
