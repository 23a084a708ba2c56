// The bank movement of a line on a "BANCO" account, kept as the line's working analysis row.
#include "vouchers/bank_movement.h"

#include "common/core/user_error.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "vouchers/line_document.h"
#include "vouchers/voucher_book.h"

#include <cstdlib>

namespace tesela::vouchers {

using store::TBD;

namespace {

// On success the cursor of TRAnalisis stays on the matching row, and both callers work on that row
// through the cursor, so nothing may move it between this call and their field access.
bool locateWorkingAnalysis(TBD& bd) {
    db::Table& line = bd.TRContables();
    return bd.TRAnalisis().locate("Fecha;Folio;Tipo;Linea",
                                  {line.field("Fecha").value(), line.field("Folio").value(),
                                   line.field("Tipo").value(), line.field("Linea").value()});
}

// A line without a date of its own takes the voucher's, and a voucher without one takes the data
// module's current day, so the result is a date in every case.
db::Date lineDate(TBD& bd) {
    if (const auto fecha = bd.TRContables().field("Fecha").asDate())
        return *fecha;
    return voucherBook(bd).currentVoucher().fecha.value_or(bd.today());
}

// The line's `Documento` as a document number: its digits, 0 when it has none.
double documentNumber(const std::string& documento) {
    // "FA 120" gives 120 and "12-3" gives 123, since the digits are joined across whatever
    // separates them. Beyond 15 digits a double can no longer hold every whole number exactly, so
    // such a text counts as having no number.
    std::string digits;
    for (char c : documento)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.empty() || digits.size() > 15 ? 0 : std::strtod(digits.c_str(), nullptr);
}

} // namespace

BankMovement openBankMovement(TBD& bd, std::string_view firstBankCode) {
    BankMovement movement;
    if (locateWorkingAnalysis(bd)) {
        db::Table& analysis = bd.TRAnalisis();
        movement.movimiento = analysis.field("TipoReferencia").asString();
        movement.numero = analysis.field("Referencia").asFloat();
        movement.bankCode = analysis.field("Auxiliar").asString();
        const db::Date date = lineDate(bd);
        // A stored row may lack either date; the line's date then fills the gap, so the entry
        // opens with both dates set.
        movement.fechaDocumento = analysis.field("FechaReferencia").asDate().value_or(date);
        movement.fechaVencimiento = analysis.field("FechaVencimiento").asDate().value_or(date);
        return movement;
    }
    movement.movimiento = std::string(kBankMovements.front());
    movement.numero = documentNumber(bd.TRContables().field("Documento").asString());
    movement.fechaDocumento = movement.fechaVencimiento = lineDate(bd);
    movement.bankCode = std::string(firstBankCode);
    return movement;
}

void acceptBankMovement(TBD& bd, const BankMovement& movement) {
    // Zero is also what documentNumber() yields for a `Documento` without digits, so a movement
    // opened on such a line is refused until a number is given. The test comes before any write.
    if (movement.movimiento.empty() || movement.numero == 0)
        common::raiseUserError("Análisis incompleto");
    db::Table& line = bd.TRContables();
    const auto account = store::findAccount(bd.Cuentas(), line.field("Cuenta").asString());
    db::Table& analysis = bd.TRAnalisis();
    analysis.checkBrowseMode();
    if (locateWorkingAnalysis(bd)) {
        analysis.edit();
    } else {
        analysis.append();
        // The key is written for a new row only: a row found by locateWorkingAnalysis() already
        // holds these four values.
        for (const char* field : {"Fecha", "Folio", "Tipo", "Linea"})
            analysis.field(field).setValue(line.field(field).value());
    }
    try {
        for (const char* field : {"Cuenta", "Descripcion", "Debe", "Haber"})
            analysis.field(field).setValue(line.field(field).value());
        analysis.field("TipoAuxiliar")
            .setAsString(account ? account->auxiliaryType : std::string(kBankAuxiliaryType));
        analysis.field("Auxiliar").setAsString(movement.bankCode);
        analysis.field("TipoReferencia").setAsString(movement.movimiento);
        analysis.field("Referencia").setAsFloat(movement.numero);
        analysis.field("FechaReferencia").setAsDate(movement.fechaDocumento);
        analysis.field("FechaVencimiento").setAsDate(movement.fechaVencimiento);
        analysis.field("Valor").setAsFloat(0);
        analysis.post();
    } catch (...) {
        // Cancelling drops the half-filled row, so the table is not left in edit or insert state.
        // The rethrow also skips setLineDocument(), and the line keeps its old `Documento`.
        analysis.cancel();
        throw;
    }
    // The cast gives plain digits: 1520 becomes "1520", where std::to_string on the double would
    // give "1520.000000".
    setLineDocument(line, std::to_string(static_cast<long long>(movement.numero)));
}

} // namespace tesela::vouchers
