#pragma once
// A fee receipt received (boleta de honorarios) as the window edits it: the header and its
// expense lines, held in memory until "&Acepta" stores them whole. The gross fee (`Neto`) less
// the tax withheld (`ValorIva`) is the net payable (`Total`).

#include "common/core/peso_rounding.h"
#include "platform/db/value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {
struct CompanyParameters;
}

namespace tesela::taxdocs {

// The receipt types, "BELECTRON" first: the type of a new receipt.
inline constexpr std::array<std::string_view, 4> kFeeReceiptTypes = {"BELECTRON", "BOLETAS",
                                                                     "BHTERCERO", "BHTERCEROEL"};

struct FeeItem {
    std::string cuenta; // expense account
    std::string descripcion;
    std::string centroCosto;
    std::string item; // expense item
    double monto = 0;

    bool blank() const;
    bool operator==(const FeeItem&) const = default;
};

// The primary key of a stored receipt.
struct FeeKey {
    std::string tipo;
    std::string rut;
    double documento = 0;

    bool operator==(const FeeKey&) const = default;
};

struct FeeReceipt {
    std::string tipo = std::string(kFeeReceiptTypes.front());
    std::string rut;
    double documento = 0;
    std::optional<db::Date> fecha;
    std::optional<db::Date> vencimiento;
    std::string cuenta;  // the account of the net payable ("Honorarios por Pagar")
    double neto = 0;     // "&Bruto"
    double valorIva = 0; // the tax withheld
    double total = 0;    // "&Líquido a Pagar"
    double correlativo = 0;
    double procesado = 0; // 0: not centralized; else the folio of its voucher
    int anoProceso = 0;
    int mesProceso = 0;
    std::string glosa; // kept as stored
    std::vector<FeeItem> items;

    FeeKey key() const { return {tipo, rut, documento}; }
    bool centralized() const { return procesado > 0; }
    double itemsTotal() const;

    bool operator==(const FeeReceipt&) const = default;
};

// The company's withholding rate, read as an exact decimal from the text of the parameter
// "Retencion de Honorarios" (the label shows the text + "% Retención").
struct FeeRate {
    common::ExactDecimal rate;
    std::string text;

    // "Error en Ret. Honorarios, Ver parámetros" when the text is not a number.
    static FeeRate fromText(std::string_view text);
    static FeeRate of(const store::CompanyParameters& parameters);
};

// round(gross × rate / 100), a half peso up: 100 000 at "10,75" withholds 10 750.
double feeRetention(double gross, const FeeRate& rate);
// Leaving "&Bruto": the gross to whole pesos, its retention and the net payable.
void grossLeft(FeeReceipt& receipt, const FeeRate& rate);
// Leaving the retention: to whole pesos, then the net payable.
void retentionLeft(FeeReceipt& receipt);

// "&Detalles": errors in the window's order (UserError); the warnings for the window to show.
std::vector<std::string> checkFeeDetails(const FeeReceipt& receipt, const FeeRate& rate);
// "&Acepta": the lines add up to the gross.
void checkFeeAcceptance(const FeeReceipt& receipt);

// The monthly adjustment factors as exact decimals, January first. A factor that is missing or
// not a number stops with `message`.
using FeeFactors = std::array<common::ExactDecimal, 12>;
FeeFactors feeFactorsOf(const std::array<std::string, 12>& texts, const std::string& message);
inline constexpr const char* kCertificateFactorsMessage =
    "Ingresar los factores de actualziación en parámetros ";
inline constexpr const char* kSummaryFactorsMessage =
    "Ingresar los factores de actualización en parámetros ";

// round(amount × factor), a half peso up: 50 000 at 1,035 is 51 750.
double adjustedAmount(double amount, const common::ExactDecimal& factor);

// The messages of the entry, for the window that repeats them.
inline constexpr const char* kFeeDuplicate = " Boleta de Honorarios YA existe ";
inline constexpr const char* kFeeCentralized = "Boleta de Honorarios YA Centralizado";
inline constexpr const char* kFeeAccountMissing =
    "Debe definir en Plan de Cuentas : \"Honorarios por Pagar\" ";
inline constexpr const char* kFeeDueFirstDate = "Debe ingresar primero Fecha del Documento";

} // namespace tesela::taxdocs
