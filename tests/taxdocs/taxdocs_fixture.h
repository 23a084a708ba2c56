/*
 * Gives the tests a book whose registers already hold the parties that its documents name.
 * documentOf builds a balanced document, store runs it through storeDocument as a supervisor, and
 * centralize sets the processed mark straight in the table. Documents take a RUT from the same
 * constants the constructor registers, so the two must change together. TaxDocsBook holds the
 * state and does not derive from a test class, which lets a window test join it to another
 * fixture; TaxDocsTest is the plain combination.
 */
#pragma once
// The test book with what the tax documents need: a customer and a supplier in their registers,
// a branch, and documents built and stored the way "&Acepta" stores them.

#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "taxdocs/document_checks.h"
#include "taxdocs/document_store.h"
#include "taxdocs/tax_document.h"
#include "tests/support/book_fixture.h"

#include <string>

namespace tesela::taxdocs::testing {

using store::testing::TestBook;
using test_support::userErrorOf;

inline constexpr const char* kCustomerRut = "76.543.210-3";
inline constexpr const char* kSupplierRut = "96.512.340-7";
inline constexpr const char* kOtherSupplierRut = "12.345.678-5";
inline constexpr const char* kSalesAccount = "4.01.001";
inline constexpr const char* kExpenseAccount = "3.01.001"; // asks for cost centre and item

inline common::CurrentUser userOf(std::string type, std::string rights = "1111") {
    return common::CurrentUser("ANA", std::move(type), std::move(rights),
                               std::filesystem::temp_directory_path());
}

inline TaxRates chileanRates(bool ilaOnSales = false) {
    TaxRates rates;
    // The optional is dereferenced unchecked, which holds because the literal is a valid number; a
    // changed literal must stay parseable.
    rates.vat = *common::ExactDecimal::fromText("19");
    rates.ila = *common::ExactDecimal::fromText("20,5");
    rates.ilaOnSales = ilaOnSales;
    return rates;
}

// A balanced document of the process month: its amounts from the net at 19 %, one item for
// net + exempt + other taxes.
inline TaxDocument documentOf(TaxBook book, std::string tipo, double numero, double neto,
                              double exento = 0, int day = 5, std::string rut = {}) {
    TaxDocument d;
    d.book = book;
    d.tipo = std::move(tipo);
    d.numero = numero;
    // An empty RUT means the registered party of the book: the customer for sales, the supplier
    // for purchases.
    d.rut = rut.empty() ? (book == TaxBook::Sales ? kCustomerRut : kSupplierRut) : rut;
    d.fecha = TestBook::day(day);
    d.vencimiento = d.fecha;
    d.cuenta = book == TaxBook::Sales ? "1.01.003" : "2.01.001";
    d.neto = neto;
    d.exento = exento;
    // Both steps must run before the item is added, because the item amount reads the net, the
    // exempt amount and otherTaxes() to balance the document.
    netLeft(d, chileanRates());
    vatLeft(d);
    d.anoProceso = TestBook::kYear;
    d.mesProceso = TestBook::kMonth;
    d.items.push_back({book == TaxBook::Sales ? kSalesAccount : "1.02.001", "Mercadería", "", "", 1,
                       d.neto + d.exento + d.otherTaxes()});
    return d;
}

// The book with its registers, and the ways tests store and centralize documents.
class TaxDocsBook {
public:
    TaxDocsBook() {
        execute(
            "INSERT INTO tabClientes (Rut, Nombre) VALUES (?, ?)",
            {db::Value{std::string(kCustomerRut)}, db::Value{std::string("FERRETERIA EL PERNO")}});
        // This supplier gets a Region, the same account that documentOf uses for a purchase item;
        // the other supplier is left without one.
        execute("INSERT INTO tabProveedores (Rut, Nombre, Region) VALUES (?, ?, ?)",
                {db::Value{std::string(kSupplierRut)}, db::Value{std::string("DISTRIBUIDORA SUR")},
                 db::Value{std::string("1.02.001")}});
        execute(
            "INSERT INTO tabProveedores (Rut, Nombre) VALUES (?, ?)",
            {db::Value{std::string(kOtherSupplierRut)}, db::Value{std::string("COMERCIAL NORTE")}});
    }

    void execute(const std::string& sql, const std::vector<db::Value>& values) {
        documentsConnection(bd, TaxBook::Sales).execute(sql, values);
    }

    StoreOutcome store(TaxDocument d, StoreOptions options = {}) {
        return storeDocument(bd, supervisor, std::move(d), options);
    }

    // Marks a stored document as centralized by writing a voucher number into Procesado; no
    // voucher is created. A sale is found by type and number, but a purchase needs the RUT too,
    // since two suppliers can use the same number.
    void centralize(TaxBook book, const DocumentKey& key, double voucher = 7) {
        if (book == TaxBook::Sales)
            execute("UPDATE FacVentas SET Procesado = ? WHERE TipoDocumento = ? AND Documento = ?",
                    {db::Value{voucher}, db::Value{key.tipo}, db::Value{key.numero}});
        else
            execute("UPDATE facCompras SET Procesado = ? WHERE Rut = ? AND TipoDocumento = ? AND "
                    "Documento = ?",
                    {db::Value{voucher}, db::Value{key.rut}, db::Value{key.tipo},
                     db::Value{key.numero}});
    }

    std::int64_t rows(std::string_view table) { return book.rowCount("VENTAS", table); }

    TestBook book;
    // Refers into book, so it must be declared after it: members are initialised in that order.
    store::TBD& bd = book.bd();
    common::CurrentUser supervisor = userOf("SUPERVISOR");
};

class TaxDocsTest : public ::testing::Test, public TaxDocsBook {};

} // namespace tesela::taxdocs::testing
