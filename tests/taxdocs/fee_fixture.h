/*
 * Gives the fee tests a ready book and short ways to fill it. The fixture's constructor adds
 * accounts and fee earners to a TestBook; receiptOf then builds a valid receipt in memory, which a
 * test may alter before store() passes it through the real acceptance code as the supervisor.
 * centralize() and execute() write to the tables directly and so skip those checks. The constants
 * tie the parts together: a receipt is accepted because its RUT and payable account are the ones
 * the constructor registered.
 */
#pragma once
// The test book with what fee receipts need: the payable account "Honorarios por Pagar"
// (auxiliary HONORARIOS), a withholding account, two fee earners in the register and their
// auxiliary mirrors, and receipts built the way the window builds them.

#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "taxdocs/fee_receipt.h"
#include "taxdocs/fee_store.h"
#include "tests/support/book_fixture.h"

#include <filesystem>
#include <string>

namespace tesela::taxdocs::testing {

using store::testing::TestBook;
using test_support::userErrorOf;

inline constexpr const char* kEarnerRut = "12.345.678-5";
// The leading blank pads the RUT to the same twelve characters as the other one. It is part of the
// stored key, so a lookup has to include it.
inline constexpr const char* kOtherEarnerRut = " 9.876.543-3";
inline constexpr const char* kPayableAccount = "2.01.003";
inline constexpr const char* kWithholdingAccount = "2.01.004";
// The constructor below does not add this account, so the test book itself must bring it along.
inline constexpr const char* kExpenseAccount = "3.01.001"; // asks for cost centre and item

// The default rights grant everything; tests take one away by passing a string such as "1011".
inline common::CurrentUser feeUser(std::string type, std::string rights = "1111") {
    return common::CurrentUser("ANA", std::move(type), std::move(rights),
                               std::filesystem::temp_directory_path());
}

inline FeeRate rateOf(const char* text) {
    return FeeRate::fromText(text);
}

// A receipt of the process month: its retention at 10,75 %, one expense line for the gross.
inline FeeReceipt receiptOf(double documento, double neto, int day = 5,
                            std::string rut = kEarnerRut, std::string tipo = "BELECTRON") {
    // neto must be set before grossLeft, which works out retention and total from it. A test that
    // changes neto afterwards must also bring retention, total and the expense line into step. The
    // correlative is left at its default for the caller to fill in.
    FeeReceipt r;
    r.tipo = std::move(tipo);
    r.rut = std::move(rut);
    r.documento = documento;
    r.fecha = TestBook::day(day);
    r.vencimiento = r.fecha;
    r.cuenta = kPayableAccount;
    r.neto = neto;
    grossLeft(r, rateOf("10,75"));
    r.anoProceso = TestBook::kYear;
    r.mesProceso = TestBook::kMonth;
    // The line carries the whole gross, because acceptance refuses a receipt whose lines do not
    // add up to neto.
    r.items.push_back({kExpenseAccount, "Asesoría contable", "ADM", "LUZ", neto});
    return r;
}

// Has no GoogleTest base of its own, so it can be combined with different test fixtures.
// GoogleTest builds a new fixture object per test, so each test starts with its own book.
class FeeBookFixture {
public:
    FeeBookFixture() {
        db::Table& chart = bd.Cuentas();
        auto account = [&chart](const char* code, const char* description, bool auxiliary,
                                const char* accountType) {
            chart.append();
            chart.field("Cuenta").setAsString(code);
            chart.field("Descripcion").setAsString(description);
            chart.field("Nivel").setAsFloat(3);
            chart.field("Imputable").setAsBoolean(true);
            chart.field("Habilitada").setAsBoolean(true);
            chart.field("Equivalencia").setAsString("PASIVO");
            chart.field("Auxiliar").setAsBoolean(auxiliary);
            chart.field("TipoAuxiliar").setAsString(auxiliary ? "HONORARIOS" : "");
            chart.field("TipoCuenta").setAsString(accountType);
            chart.post();
        };
        account(kPayableAccount, "HONORARIOS POR PAGAR", true, "HONORARIOS");
        account(kWithholdingAccount, "RETENCION HONORARIOS", false, "");
        earner(kEarnerRut, "MARÍA JOSÉ ÑUÑEZ");
        earner(kOtherEarnerRut, "PEDRO SOTO");
    }

    // Writes the professional to both tables with the same RUT and name, so that the register and
    // the auxiliaries agree.
    void earner(const std::string& rut, const std::string& name) {
        execute("INSERT INTO TabHonorarios (Rut, Nombre) VALUES (?, ?)",
                {db::Value{rut}, db::Value{name}});
        execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES ('HONORARIOS', ?, ?)",
                {db::Value{rut}, db::Value{name}});
    }

    void execute(const std::string& sql, const std::vector<db::Value>& values = {}) {
        feeConnection(bd).execute(sql, values);
    }

    FeeStoreOutcome store(FeeReceipt r, FeeStoreOptions options = {}) {
        return storeFeeReceipt(bd, supervisor, std::move(r), options);
    }

    // Sets the folio directly, without making any accounting entry; a folio other than zero is
    // what marks the receipt as centralized. A key that matches no row updates nothing and raises
    // no error, so store the receipt first.
    void centralize(const FeeKey& key, double folio = 7) {
        execute(
            "UPDATE bolhonorarios SET Procesado = ? WHERE tipodocumento = ? AND Rut = ? AND "
            "Documento = ?",
            {db::Value{folio}, db::Value{key.tipo}, db::Value{key.rut}, db::Value{key.documento}});
    }

    std::int64_t rows(std::string_view table) { return book.rowCount("CONTABILIDAD", table); }

    // Members are built in this order: bd refers into book, so book must stay declared above it.
    TestBook book;
    store::TBD& bd = book.bd();
    common::CurrentUser supervisor = feeUser("SUPERVISOR");
};

class FeeTest : public ::testing::Test, public FeeBookFixture {};

} // namespace tesela::taxdocs::testing
