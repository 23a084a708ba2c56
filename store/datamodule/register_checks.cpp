// Checks before posting on registers and document lines, and the rounding of amounts typed
// into them.
#include "common/core/user_error.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/datamodule/rules.h"

namespace tesela::store::rules {

namespace {

constexpr std::size_t kAuxiliaryKeySize = 12;

// How one kind of document line names its expense item and reports a missing account.
struct DocumentLineKind {
    std::string_view expenseItemField;
    bool accountInMessage;
    bool roundsAmount;
};

std::string firstCharacters(const std::string& text, std::size_t count) {
    return db::cutToCharacters(text, static_cast<int>(count));
}

// A line of a sales or purchase document or of a fee receipt must point at registers that
// exist: its account, and, as the account asks, its cost centre, expense item and auxiliary.
void checkDocumentLine(TBD& bd, db::DataSet& line, const DocumentLineKind& kind) {
    const std::string code = line.field("Cuenta").asString();
    const auto account = findAccount(bd.Cuentas(), code);
    if (!account)
        common::raiseUserError(kind.accountInMessage ? "Cuenta Contable No Definida " + code
                                                     : "Cuenta Contable No Definida");
    if (account->costCentre &&
        !rowExists(bd.CCostos(), {"CentroCosto"}, {line.field("CentroCosto").value()}))
        common::raiseUserError("Centro Costo No Definido");
    if (account->expenseItem &&
        !rowExists(bd.ItemGastos(), {"Item"}, {line.field(kind.expenseItemField).value()}))
        common::raiseUserError("Item Gasto No Definido");
    if (account->auxiliar) {
        const std::string key =
            firstCharacters(line.field("Descripcion").asString(), kAuxiliaryKeySize);
        if (!rowExists(bd.Auxiliares(), {"Tipo", "Rut"},
                       {db::Value{account->auxiliaryType}, db::Value{key}}))
            common::raiseUserError("Auxiliar No Definido");
    }
    if (kind.roundsAmount)
        roundToWholeNumber(line, "Monto");
}

} // namespace

void installRegisterChecks(TBD& bd) {
    chain(bd.CCostos().beforePost, [](db::DataSet& costCentre) {
        if (trimmedText(costCentre, "Descripcion").empty())
            common::raiseUserError(" Debe ingresar Descripción ");
    });

    chain(bd.ItVentas().beforePost, [&bd](db::DataSet& line) {
        checkDocumentLine(bd, line, {"ItemGasto", true, false});
    });
    chain(bd.ITCOMPRAS().beforePost, [&bd](db::DataSet& line) {
        checkDocumentLine(bd, line, {"ItemGasto", false, false});
    });
    chain(bd.BolHonorariosIt().beforePost, [&bd](db::DataSet& line) {
        checkDocumentLine(bd, line, {"item", false, true});
    });

    chain(bd.BolVentasIt().beforePost,
          [](db::DataSet& line) { roundToWholeNumber(line, "Monto"); });
    chain(bd.TRAnalisis().beforePost, [](db::DataSet& analysis) {
        roundToWholeNumber(analysis, "Debe");
        roundToWholeNumber(analysis, "Haber");
    });
}

} // namespace tesela::store::rules
