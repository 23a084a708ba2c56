// Each listing reads the index range of one account of `analisis` and groups it in SQL; the
// auxiliary's name comes from its register but a document of an auxiliary missing there is
// still listed (with no name): an open cheque or invoice must never drop out of the listing.
#include "payments/due_date_listing.h"

#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/datamodule/data_module.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tesela::payments {

namespace {

using db::dateOf;
using db::numberOf;
using db::textOf;

// One entry per listing, found by its first field, so the order of entries is free. Only cheques
// to pay keep groups that sum to 0; in the other three a settled cheque or document drops out. The
// credit-minus-debit flag is read for the document query alone.
constexpr std::array<DueDateListingKind, 4> kKinds = {{
    {DueDateListing::ChequesToPay, "Cheques por Vencer", "Cheques por Vencer", true, "CHEQUES",
     false, true, true},
    {DueDateListing::ChequesOnHand, "Cheques en cartera", "Cheques por Depositar", true,
     "DEPOSITOS", false, false, false},
    {DueDateListing::DocumentsToCollect, "Documentos por cobrar", "Documentos por Cobrar", false,
     "", false, false, true},
    {DueDateListing::DocumentsToPay, "Documentos por pagar", "Documentos por Pagar", false, "",
     true, false, true},
}};

// The accounts each listing offers: (auxiliary type, equivalence), an empty equivalence for any.
std::vector<std::pair<const char*, const char*>> offeredAccounts(DueDateListing listing) {
    // Each pair becomes one query in dueDateAccounts, so documents to collect, with two auxiliary
    // types, take two.
    switch (listing) {
    case DueDateListing::ChequesToPay:
        return {{"BANCO", "PASIVO"}};
    case DueDateListing::ChequesOnHand:
        return {{"BANCO", "ACTIVO"}};
    case DueDateListing::DocumentsToCollect:
        return {{"CLIENTES", ""}, {"DEPTOS", ""}};
    case DueDateListing::DocumentsToPay:
        return {{"PROVEEDORES", ""}};
    }
    throw std::logic_error("unknown due-date listing");
}

// The placeholders are bound by position: account, from, to, movement, the order in which
// readDueDateRows builds its list. The WHERE applies before the grouping, so a line of the same
// cheque due outside the range stays out of the sum. Debits of 500 and credits of 500 within the
// range give 0, which only ChequesToPay lists.
std::string chequeQuery(const std::string& analysis) {
    return "SELECT Cuenta, Referencia, MAX(Descripcion), MIN(FechaReferencia), "
           "MIN(FechaVencimiento), MIN(Fecha), MIN(Tipo), MIN(Folio), "
           "SUM(Debe) - SUM(Haber) FROM " +
           analysis +
           " WHERE Cuenta = ? AND FechaVencimiento >= ? AND FechaVencimiento <= ?"
           " AND TipoReferencia = ? GROUP BY Cuenta, Referencia";
}

// The register is joined on both type and Rut, because a join matching two register rows would
// count each analysis line twice in the sum. The name isn't grouped on, hence MAX; it is null
// where the register has no match. Debits of 200 and credits of 1000 give 800 with
// creditMinusDebit and -800 without.
std::string documentQuery(const std::string& analysis, const std::string& auxiliaries,
                          bool creditMinusDebit) {
    const char* amount =
        creditMinusDebit ? "SUM(a.Haber) - SUM(a.Debe)" : "SUM(a.Debe) - SUM(a.Haber)";
    return std::string("SELECT a.Cuenta, a.Auxiliar, a.TipoReferencia, a.Referencia, "
                       "MAX(x.Nombre), MIN(a.FechaReferencia), MIN(a.FechaVencimiento), "
                       "MIN(a.Fecha), MIN(a.Tipo), MIN(a.Folio), ") +
           amount + " FROM " + analysis + " a LEFT JOIN " + auxiliaries +
           " x ON x.Tipo = a.TipoAuxiliar AND x.Rut = a.Auxiliar"
           " WHERE a.Cuenta = ? AND a.FechaVencimiento >= ? AND a.FechaVencimiento <= ?"
           " GROUP BY a.Cuenta, a.Auxiliar, a.TipoReferencia, a.Referencia";
}

// The column numbers follow the SELECT list of chequeQuery, so a change there must be repeated
// here. The auxiliary, its name and the reference type keep their defaults.
DueDateRow chequeRow(const db::Statement& st) {
    DueDateRow row;
    row.cuenta = textOf(st.column(0));
    row.referencia = numberOf(st.column(1));
    row.descripcion = textOf(st.column(2));
    row.fechaReferencia = dateOf(st.column(3));
    row.fechaVencimiento = dateOf(st.column(4));
    row.fecha = dateOf(st.column(5));
    row.tipo = textOf(st.column(6));
    row.folio = numberOf(st.column(7));
    row.monto = numberOf(st.column(8));
    return row;
}

// Tied in the same way to the SELECT list of documentQuery; descripcion keeps its default.
DueDateRow documentRow(const db::Statement& st) {
    DueDateRow row;
    row.cuenta = textOf(st.column(0));
    row.auxiliar = textOf(st.column(1));
    row.tipoReferencia = textOf(st.column(2));
    row.referencia = numberOf(st.column(3));
    row.nombre = textOf(st.column(4));
    row.fechaReferencia = dateOf(st.column(5));
    row.fechaVencimiento = dateOf(st.column(6));
    row.fecha = dateOf(st.column(7));
    row.tipo = textOf(st.column(8));
    row.folio = numberOf(st.column(9));
    row.monto = numberOf(st.column(10));
    return row;
}

// Dates compare as their ISO text; a missing one sorts first, as SQL's nulls do.
std::string dateKey(const std::optional<db::Date>& date) {
    return date ? date->toIso() : std::string();
}

// Cheque rows carry no auxiliary, so the due date alone decides for them. False both ways means a
// tie, and the stable sort then leaves the rows as the query returned them.
bool listingLess(const DueDateRow& a, const DueDateRow& b, bool cheques) {
    const std::string da = dateKey(a.fechaVencimiento), dbb = dateKey(b.fechaVencimiento);
    if (da != dbb)
        return da < dbb;
    if (!cheques && a.auxiliar != b.auxiliar)
        return a.auxiliar < b.auxiliar;
    return false;
}

// Compares one column only and leaves ties to the stable sort in readDueDateRows. Listing treats
// all rows as equal, so it changes no order.
bool columnLess(const DueDateRow& a, const DueDateRow& b, DueDateOrder order) {
    switch (order) {
    case DueDateOrder::Listing:
        return false;
    case DueDateOrder::Cuenta:
        return a.cuenta < b.cuenta;
    case DueDateOrder::Auxiliar:
        return a.auxiliar < b.auxiliar;
    case DueDateOrder::TipoReferencia:
        return a.tipoReferencia < b.tipoReferencia;
    case DueDateOrder::Referencia:
        return a.referencia < b.referencia;
    case DueDateOrder::Descripcion:
        return a.descripcion < b.descripcion;
    case DueDateOrder::Nombre:
        return a.nombre < b.nombre;
    case DueDateOrder::FechaReferencia:
        return dateKey(a.fechaReferencia) < dateKey(b.fechaReferencia);
    case DueDateOrder::FechaVencimiento:
        return dateKey(a.fechaVencimiento) < dateKey(b.fechaVencimiento);
    case DueDateOrder::Fecha:
        return dateKey(a.fecha) < dateKey(b.fecha);
    case DueDateOrder::Tipo:
        return a.tipo < b.tipo;
    case DueDateOrder::Folio:
        return a.folio < b.folio;
    case DueDateOrder::Monto:
        return a.monto < b.monto;
    }
    return false;
}

} // namespace

// The reference points into the constant table, so it stays valid while the program runs and can
// be kept, as the printing code does.
const DueDateListingKind& dueDateListingKind(DueDateListing listing) {
    for (const DueDateListingKind& kind : kKinds)
        if (kind.listing == listing)
            return kind;
    throw std::logic_error("unknown due-date listing");
}

std::vector<ListingAccount> dueDateAccounts(store::TBD& bd, DueDateListing listing) {
    db::Table& chart = bd.Cuentas();
    std::vector<ListingAccount> accounts;
    for (const auto& [auxiliaryType, equivalence] : offeredAccounts(listing)) {
        std::string sql = "SELECT Cuenta, Descripcion FROM " +
                          db::quoteIdentifier(chart.tableName()) + " WHERE TipoAuxiliar = ?";
        std::vector<db::Value> params = {db::Value{std::string(auxiliaryType)}};
        // The condition and its parameter are added together, so that placeholders and bound
        // values stay equal in number.
        if (*equivalence != '\0') {
            sql += " AND Equivalencia = ?";
            params.emplace_back(std::string(equivalence));
        }
        db::Statement st = chart.connection().prepare(sql);
        st.bindAll(params);
        while (st.step())
            accounts.push_back({textOf(st.column(0)), textOf(st.column(1))});
    }
    // Sorted once after all the queries, since two results put one after the other need not be in
    // code order. Codes compare as text: "10" comes before "9".
    std::sort(accounts.begin(), accounts.end(),
              [](const ListingAccount& a, const ListingAccount& b) { return a.cuenta < b.cuenta; });
    return accounts;
}

std::vector<DueDateRow> readDueDateRows(store::TBD& bd, DueDateListing listing,
                                        const std::string& cuenta, const db::Date& from,
                                        const db::Date& to, DueDateOrder order) {
    const DueDateListingKind& kind = dueDateListingKind(listing);
    db::Table& analysis = bd.Analisis();
    const std::string analysisName = db::quoteIdentifier(analysis.tableName());
    // ISO dates sort as text in calendar order, so the range test works on text. Both ends are
    // included, and a line with a null due date matches no range.
    std::vector<db::Value> params = {db::Value{cuenta}, db::Value{from.toIso()},
                                     db::Value{to.toIso()}};
    std::string sql;
    if (kind.cheques) {
        sql = chequeQuery(analysisName);
        params.emplace_back(std::string(kind.movement));
    } else {
        sql = documentQuery(analysisName, db::quoteIdentifier(bd.Auxiliares().tableName()),
                            kind.creditMinusDebit);
    }
    db::Statement st = analysis.connection().prepare(sql);
    st.bindAll(params);
    std::vector<DueDateRow> rows;
    while (st.step()) {
        DueDateRow row = kind.cheques ? chequeRow(st) : documentRow(st);
        if (kind.keepZero || row.monto != 0)
            rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const DueDateRow& a, const DueDateRow& b) {
        return listingLess(a, b, kind.cheques);
    });
    // The second sort must be stable and come after the first. Ordered by Monto, two rows of 100
    // due on 3 May and 5 May stay in that order because the listing sort had already put them so.
    if (order != DueDateOrder::Listing)
        std::stable_sort(rows.begin(), rows.end(), [&](const DueDateRow& a, const DueDateRow& b) {
            return columnLess(a, b, order);
        });
    return rows;
}

} // namespace tesela::payments
