/*
 * Holds the fixed tables behind the tax files: type codes, title lines and field counts, each
 * chosen by book or by TaxFileKind. The line builders look up codes here, take the title as the
 * first line and size every data line by the field count. A title, its count and the field numbers
 * used in tax_file_lines.cpp describe the same columns, so they have to change together.
 */
#include "taxdocs/tax_file_layouts.h"

#include <array>
#include <utility>

namespace tesela::taxdocs {

namespace {

using Code = std::pair<std::string_view, std::string_view>;

// The two books name some types differently: code 33 is FELECTRON here and FACTURAEL in the sales
// table, so a lookup in the wrong table finds nothing.
constexpr std::array kPurchaseCodes = {
    Code{"FACTURA", "30"},   Code{"FEXENTA", "32"},   Code{"FELECTRON", "33"},
    Code{"FEXENTAEL", "34"}, Code{"LFACTURA", "40"},  Code{"LFACTURAEL", "43"},
    Code{"FCOMPRA", "45"},   Code{"FCOMPRAEL", "46"}, Code{"NDEBITO", "55"},
    Code{"NDEBITOEL", "56"}, Code{"NCREDITO", "60"},  Code{"NCREDITOEL", "61"}};

// The final point of "FEXPORTA." is part of the key, and the type shares code 32 with FEXENTA.
constexpr std::array kSalesCodes = {
    Code{"FACTURA", "30"},   Code{"FEXENTA", "32"},   Code{"FEXPORTA.", "32"},
    Code{"FACTURAEL", "33"}, Code{"FEXENTAEL", "34"}, Code{"BOLETA", "35"},
    Code{"BOLEXENTA", "38"}, Code{"NDEBITO", "55"},   Code{"NDEBITOEL", "56"},
    Code{"NCREDITO", "60"},  Code{"NCREDITOEL", "61"}};

// Ignores blanks around the type, so "BOLETA  " finds "35", but otherwise needs an exact match,
// case included. A blank type shrinks to empty and gives nullopt. The returned view points into a
// literal and stays valid after the call.
template <std::size_t N>
std::optional<std::string_view> codeIn(const std::array<Code, N>& table, std::string_view type) {
    while (!type.empty() && type.back() == ' ')
        type.remove_suffix(1);
    while (!type.empty() && type.front() == ' ')
        type.remove_prefix(1);
    for (const Code& c : table)
        if (c.first == type)
            return c.second;
    return std::nullopt;
}

// 29 names, with the total last, as field 29.
constexpr std::string_view kPurchaseBookTitle =
    "Tipo Doc;Folio;Rut Contraparte;Tasa Impuesto;Razón Social Contraparte;Tipo Impuesto[1=IVA:2="
    "LEY 18211];Fecha Emisión;Anulado[A];Monto Exento;Monto Neto;Monto IVA (Recuperable);Cod IVA "
    "no Rec;Monto IVA no Rec;IVA Uso Común;Cod Otro Imp (Con Crédito);Tasa Otro Imp (Con "
    "Crédito);Monto Otro Imp (Con Crédito);Monto Otro Imp Sin Crédito;Monto Activo Fijo;Monto IVA "
    "Activo Fijo;IVA No Retenido;Tabacos - Puros;Tabacos - Cigarrillos;Tabacos - "
    "Elaborados;Impuesto a Vehiculos Automóviles;Codigo sucursal SII;Numero Interno;Notas D/CR po "
    "factura de compras;Monto total";

// 40 names. This title ends with a semicolon, while a data line of 40 fields has 39 separators and
// none at the end.
constexpr std::string_view kSalesBookTitle =
    "Tipo Documento;Folio;Rut Contraparte;Tasa Impuesto;Razón Social Contraparte;Fecha "
    "Emisión;Anulado[A];Monto Exento;Monto Neto;Monto IVA (Recuperable);IVA Fuera Plazo (Nota "
    "Credito);Cod Otro Imp (Con Crédito);Tasa Otro Imp (Con Crédito);Monto Otro Imp (Con "
    "Crédito);Monto IVA Propio;Monto IVA Terceros;IVA Retenido Total;IVA Retenido Parcial;IVA No "
    "Retenido;Ley 18211;Credito Constructoras;Tipo Doc Referencia;Folio Documento "
    "Referencia;Depósito por Envase;Monto No Facturable;Monto Periodo;Venta Pasaje Nacional;Venta "
    "Pasaje Internacional;Numero Id Receptor Extranjero;Nacionalidad;Indicador de "
    "Servicio;Indicador sin Costo;Rut Liquidador;Valor Neto Comisiones;Valor Comisiones "
    "Exentos;Valor IVA Comisiones;Codigo sucursal SII;Numero Interno;Emisor/Receptor;Monto Total;";

// 28 names. It follows the purchase book up to field 17, then puts the total at 18, so later field
// numbers differ between the two layouts.
constexpr std::string_view kSmallBusinessTitle =
    "Tipo Doc;Folio;Rut Contraparte;Tasa Impuesto;Razón Social Contraparte;Tipo Impuesto[1=IVA:2="
    "LEY 18211];Fecha Emisión;Anulado[A];Monto Exento;Monto Neto;Monto IVA (Recuperable);Cod IVA "
    "no Rec;Monto IVA no Rec;IVA Uso Común;Cod Otro Imp (Con Crédito);Tasa Otro Imp (Con "
    "Crédito);Monto Otro Imp (Con Crédito);Monto Total;Monto Otro Imp Sin Crédito;Monto Activo "
    "Fijo;Monto IVA Activo Fijo;IVA No Retenido;Tabacos - Puros;Tabacos - Elaborados;Impuesto a "
    "Vehiculos Automóviles;Codigo sucursal SII;Numero Interno;Emisor/Receptor";

} // namespace

std::optional<std::string_view> purchaseTypeCode(std::string_view type) {
    return codeIn(kPurchaseCodes, type);
}

std::optional<std::string_view> salesTypeCode(std::string_view type) {
    return codeIn(kSalesCodes, type);
}

std::string_view taxFileTitleLine(TaxFileKind kind) {
    switch (kind) {
    case TaxFileKind::PurchaseBook:
        return kPurchaseBookTitle;
    case TaxFileKind::SalesBook:
        return kSalesBookTitle;
    case TaxFileKind::SmallBusinessPurchases:
        return kSmallBusinessTitle;
    }
    // Reached just for a value outside the enumeration; the switch has no default.
    return {};
}

// Sizes the field list of FieldLine, which rejects a field number above this count.
int taxFileFieldCount(TaxFileKind kind) {
    switch (kind) {
    case TaxFileKind::PurchaseBook:
        return 29;
    case TaxFileKind::SalesBook:
        return 40;
    case TaxFileKind::SmallBusinessPurchases:
        return 28;
    }
    return 0;
}

} // namespace tesela::taxdocs
