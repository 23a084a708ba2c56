// "&Verifica". Amounts are rounded as the documents round them (half up, exact decimals), so a
// stored 1 000,49 becomes 1 000 and 1 000,5 becomes 1 001.
#include "taxdocs/centralization_verification.h"

#include "common/core/peso_rounding.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/datamodule/window_hooks.h"
#include "taxdocs/document_store.h"

#include <cmath>

namespace tesela::taxdocs {

namespace {

// The placeholders follow keyFieldsOf, so a document's `key` can be bound to them as it is.
std::string keyCondition(CentralizedBook book) {
    std::string where;
    for (const std::string& field : keyFieldsOf(book))
        where += (where.empty() ? " WHERE " : " AND ") + field + " = ?";
    return where;
}

bool accountExists(store::TBD& bd, const std::string& code) {
    return store::findAccount(bd.Cuentas(), code).has_value();
}

// Rounds the stored amounts and completes the items given by their amount alone; true when
// something changed.
bool repair(db::Connection& c, store::TBD& bd, CentralizedBook book, CentralizationDocument& d) {
    const std::string where = keyCondition(book);
    const std::string headers = headerTableOf(bd, book);
    bool changed = false;
    // Each amount is rounded by itself, so rounding can uncover a difference: neto 1000.5, IVA
    // 190.5 and total 1191 become 1001, 191 and 1191, and problemOf then reports the total as one
    // peso off.
    const double neto = common::wholePesos(d.neto);
    const double exento = common::wholePesos(d.exento);
    const double iva = common::wholePesos(d.valorIva);
    const double total = common::wholePesos(d.total);
    // Written only when some amount really changes, so that the count of repaired documents stays
    // true.
    if (neto != d.neto || exento != d.exento || iva != d.valorIva || total != d.total) {
        std::vector<db::Value> values = {db::Value{neto}, db::Value{exento}, db::Value{iva},
                                         db::Value{total}};
        values.insert(values.end(), d.key.begin(), d.key.end());
        c.execute("UPDATE " + headers + " SET Neto = ?, Exento = ?, ValorIva = ?, Total = ?" +
                      where,
                  values);
        // The copy in memory must follow the table, because problemOf checks these fields later
        // without reading the header again.
        d.neto = neto;
        d.exento = exento;
        d.valorIva = iva;
        d.total = total;
        changed = true;
    }
    std::vector<db::Value> values = d.key;
    // An item with Monto 5000 and neither quantity nor price becomes 1 unit at 5000. Without this
    // its total, worked out as quantity by price, would be 0. Items with either value given are
    // left alone.
    c.execute("UPDATE " + itemTableOf(bd, book) + " SET Cantidad = 1, PrecioUnitario = Monto" +
                  where +
                  " AND coalesce(Cantidad, 0) = 0 AND coalesce(PrecioUnitario, 0) = 0 AND "
                  "coalesce(Monto, 0) <> 0",
              values);
    if (c.changesOfLastStatement() > 0)
        changed = true;
    return changed;
}

// The items as they stand after the repair.
double itemsTotal(db::Connection& c, store::TBD& bd, CentralizedBook book,
                  CentralizationDocument& d) {
    // The items loaded with the document predate the repair, so they are read again and replaced.
    // Only the account and the total are filled in, which is all problemOf needs.
    db::Statement st = c.prepare("SELECT Cuenta, Cantidad, PrecioUnitario FROM " +
                                 itemTableOf(bd, book) + keyCondition(book) + " ORDER BY Corr");
    st.bindAll(d.key);
    d.items.clear();
    double sum = 0;
    while (st.step()) {
        CentralizationItem item;
        const db::Value cuenta = st.column(0);
        if (const auto* s = std::get_if<std::string>(&cuenta))
            item.cuenta = *s;
        auto number = [](const db::Value& v) {
            if (const auto* x = std::get_if<double>(&v))
                return *x;
            if (const auto* i = std::get_if<std::int64_t>(&v))
                return static_cast<double>(*i);
            return 0.0;
        };
        // The same rounding as in readDocuments, so the sum checked here is the one a run would
        // post.
        item.total = common::lineTotal(number(st.column(1)), number(st.column(2)));
        sum += item.total;
        d.items.push_back(std::move(item));
    }
    return sum;
}

// The first check that fails gives the message, so accounts are reported before amounts and a
// document with several problems shows one at a time.
std::optional<std::string> problemOf(store::TBD& bd, const CentralizationDocument& d,
                                     double items) {
    const std::string name = d.tipo + "  " + numberText(d.numero);
    if (!accountExists(bd, d.cuenta))
        return name + " Cuenta Por Cobrar No existe";
    // Items with a zero total are skipped because the voucher gives them no line, so their account
    // is never used.
    for (const CentralizationItem& item : d.items)
        if (item.total != 0 && !accountExists(bd, item.cuenta))
            return name + " Cuenta en Detalle No existe";
    const double base = d.exento + d.otherTaxes + d.neto;
    // Half a peso of tolerance absorbs noise in the doubles while a difference of one whole peso
    // is still caught: items of 999 against a base of 1000 fail.
    if (std::fabs(items - base) >= 0.5)
        return d.rut + "  " + name + "   Neto y Cuentas Descuadrados";
    if (std::fabs(d.total - (base + d.valorIva)) >= 0.5)
        return d.rut + "  " + name + "   imp1 + ext + neto + iva distinto a Total ";
    return std::nullopt;
}

} // namespace

VerificationResult verifyMarkedDocuments(store::TBD& bd, CentralizedBook book, int year, int month,
                                         store::ProgressPanel* panel) {
    std::vector<CentralizationDocument> documents =
        readPendingDocuments(bd, book, CentralizationRun::Selective, year, month);
    VerificationResult result;
    result.documents = static_cast<int>(documents.size());
    // Two steps per document, one for the repair and one for the check; the second round stops
    // early at the first problem.
    if (panel != nullptr)
        panel->begin(kVerificationCaption, 2 * result.documents);
    // Closes the panel on every way out, including an exception thrown during the repairs.
    struct PanelEnd {
        store::ProgressPanel* panel;
        ~PanelEnd() {
            if (panel != nullptr)
                panel->end();
        }
    } panelEnd{panel};

    db::Connection& c = documentsConnection(bd, TaxBook::Sales);
    std::vector<double> items(documents.size());
    {
        db::TransactionGuard transaction(c);
        for (std::size_t i = 0; i < documents.size(); ++i) {
            if (repair(c, bd, book, documents[i]))
                ++result.repaired;
            items[i] = itemsTotal(c, bd, book, documents[i]);
            if (panel != nullptr)
                panel->step();
        }
        c.noteChange();
        transaction.commit();
    }
    // Done after the commit, and only when something changed, so that the book's datasets pick up
    // the repaired rows.
    if (result.repaired > 0)
        refreshBookDatasets(bd,
                            book == CentralizedBook::Sales ? TaxBook::Sales : TaxBook::Purchases);
    // The checks run once the repairs are committed, so a problem found here does not undo them.
    for (std::size_t i = 0; i < documents.size() && !result.problem; ++i) {
        result.problem = problemOf(bd, documents[i], items[i]);
        if (panel != nullptr)
            panel->step();
    }
    return result;
}

} // namespace tesela::taxdocs
