// The centralization voucher in memory. Sums stay in a map by account while the documents are
// walked, so a month of thousands of documents costs one pass and no table look-ups beyond the
// chart. A negative amount (a discount item) goes to the other side as a positive one: the
// voucher balances the same and no line carries a negative peso.
#include "taxdocs/centralization_voucher.h"

#include "common/core/date_text.h"
#include "platform/db/field.h"
#include "platform/text/trim.h"
#include "taxdocs/document_store.h"

#include <map>

namespace tesela::taxdocs {

namespace {

enum class Side { Debit, Credit };

// Items and tax go on the side opposite the document's counterpart, which is what makes the
// voucher balance.
Side opposite(Side side) {
    return side == Side::Debit ? Side::Credit : Side::Debit;
}

// Adds an amount on its side; a negative one on the other side.
template <class Row> void place(Row& row, Side side, double amount) {
    // A discount item of -500 meant for the credit side adds 500 to `debe`.
    if (amount < 0) {
        side = opposite(side);
        amount = -amount;
    }
    (side == Side::Debit ? row.debe : row.haber) += amount;
}

// For these two auxiliary types the analysis row also carries the item's quantity in `valor` and
// its centroCosto in `tipoMoneda`.
bool keepsQuantity(const std::string& auxiliaryType) {
    return auxiliaryType == "CONTROL" || auxiliaryType == "ACTIVOFIJO";
}

// Collects the voucher while a book's function walks the documents. Lines and counterpart analysis
// rows draw their numbers from one counter, so no number is used twice, and an item's analysis row
// repeats the number of its line.
class VoucherBuilder {
public:
    VoucherBuilder(const CentralizationLayout& layout, const AccountFinder& accounts)
        : layout_(layout), accounts_(accounts) {
        voucher_.folio = layout.folio;
        voucher_.fecha = layout.fecha;
        voucher_.glosa = centralizationGlosa(layout.book, layout.fecha);
    }

    // The line of the account (created on first use, summed into afterwards).
    void addToAccount(const std::string& cuenta, Side side, double amount,
                      const std::string& groupKey = {}) {
        // A zero amount must not create a line, which would otherwise stand empty in the voucher.
        if (amount == 0)
            return;
        // Without a key of its own, an amount joins the single line of its account. The caller's
        // key starts with a different letter, so its lines stay apart from that one even for the
        // same account.
        const std::string key = groupKey.empty() ? "A\x1f" + cuenta : groupKey;
        // The size before the insertion is the index the new line will get, so newLine must follow
        // at once, before any other line is added.
        auto [at, created] = grouped_.try_emplace(key, voucher_.lines.size());
        if (created)
            newLine(cuenta, voucher_.glosa);
        // Debit and credit build up separately and are not netted: an invoice of 1000 and a credit
        // note of 200 on one customer account leave 1000 in `debe` and 200 in `haber` of the same
        // line.
        place(voucher_.lines[at->second], side, amount);
    }

    // The reference returned points into the vector and holds only until the next line is added.
    CentralizationLine& newLine(const std::string& cuenta, const std::string& descripcion) {
        CentralizationLine line;
        line.linea = ++counter_;
        line.cuenta = cuenta;
        line.descripcion = db::cutToCharacters(descripcion, 50);
        voucher_.lines.push_back(std::move(line));
        return voucher_.lines.back();
    }

    // An item's own line, with its analysis row when its account keeps them.
    void addItemLine(const CentralizationDocument& d, const CentralizationItem& item, Side side,
                     const std::string& documento, const std::string& description,
                     const std::function<void(CentralizationAnalysis&)>& reference) {
        CentralizationLine& line = newLine(item.cuenta, description);
        line.centroCosto = item.centroCosto;
        line.glosa = item.itemGasto;
        line.documento = documento;
        place(line, side, item.total);
        // An account the finder does not know, or one that keeps no auxiliary, gets its line but
        // no analysis row.
        const auto account = accounts_(item.cuenta);
        if (!account || !account->auxiliar)
            return;
        CentralizationAnalysis a;
        a.linea = line.linea;
        a.cuenta = item.cuenta;
        a.tipoAuxiliar = account->auxiliaryType;
        // The code or RUT the pick list wrote, padded to 13 characters: the padding is not part
        // of it.
        a.auxiliar = std::string(text::trimmedRight(db::cutToCharacters(item.descripcion, 12)));
        a.tipoReferencia = d.tipo;
        a.referencia = d.numero;
        a.fechaReferencia = d.fecha;
        a.fechaVencimiento = d.vencimiento;
        a.descripcion = d.rut + " " + d.nombre;
        if (keepsQuantity(a.tipoAuxiliar)) {
            a.valor = item.cantidad;
            a.tipoMoneda = item.centroCosto;
        }
        // The caller may replace the reference fields set above. The amounts are copied
        // afterwards, so they always equal those of the line.
        if (reference)
            reference(a);
        // Taken from the line and not from the item, so a negative total is already on its other
        // side.
        a.debe = line.debe;
        a.haber = line.haber;
        voucher_.analysis.push_back(std::move(a));
    }

    // A counterpart analysis row of a document, numbered after every line.
    CentralizationAnalysis& counterpartAnalysis(const CentralizationDocument& d,
                                                const std::string& tipoAuxiliar,
                                                const std::string& cuenta, Side side, double amount,
                                                const std::string& descripcion) {
        CentralizationAnalysis a;
        // Continues the count of the lines: after three lines the first row is number 4. The
        // callers therefore add these rows in a second pass, once all lines exist.
        a.linea = ++counter_;
        a.cuenta = cuenta;
        a.tipoAuxiliar = tipoAuxiliar;
        a.auxiliar = d.rut;
        a.tipoReferencia = d.tipo;
        a.referencia = d.numero;
        a.fechaReferencia = d.fecha;
        a.fechaVencimiento = d.vencimiento;
        a.descripcion = db::cutToCharacters(descripcion, 50);
        place(a, side, amount);
        voucher_.analysis.push_back(std::move(a));
        return voucher_.analysis.back();
    }

    const CentralizationLayout& layout() const { return layout_; }
    const AccountFinder& accounts() const { return accounts_; }
    // Moves the voucher out, so it is the last call on the builder.
    CentralizationVoucher take() { return std::move(voucher_); }

private:
    // Both are references, so the layout and the finder must outlive the builder.
    const CentralizationLayout& layout_;
    const AccountFinder& accounts_;
    CentralizationVoucher voucher_;
    std::map<std::string, std::size_t> grouped_;
    int counter_ = 0;
};

std::string documentTag(const CentralizationDocument& d) {
    // A "FACTURA" number 12 gives "FA 12".
    return d.tipo.substr(0, 2) + " " + numberText(d.numero);
}

// The first pass makes the lines, the second one analysis row per document against its own
// account. The line of a customer or supplier account thus holds a sum, while the rows show which
// documents form it.
void buildSalesOrPurchases(VoucherBuilder& b, const std::vector<CentralizationDocument>& docs) {
    const CentralizationLayout& layout = b.layout();
    const bool sales = layout.book == CentralizedBook::Sales;
    const std::string date = common::dateToText(layout.fecha);
    auto counterSide = [sales](const CentralizationDocument& d) {
        const bool credit = centralizesAsCreditNote(d.tipo);
        // Sales invoices and purchase credit notes have their counterpart on the debit side; sales
        // credit notes and purchase invoices on the credit side.
        return sales == !credit ? Side::Debit : Side::Credit;
    };
    const std::string glosa = centralizationGlosa(layout.book, layout.fecha);
    for (const CentralizationDocument& d : docs) {
        const Side counter = counterSide(d);
        const bool credit = centralizesAsCreditNote(d.tipo);
        const std::string counterAccount = layout.toBank ? layout.accounts.bank : d.cuenta;
        // A sales invoice of 1190 debits 1190 here, credits its items with 1000 and the tax
        // account with 190. Credit notes post this amount after their items and tax instead, which
        // affects only the order in which lines are created.
        if (d.total > 0 && !credit)
            b.addToAccount(counterAccount, counter, d.total);
        for (const CentralizationItem& item : d.items)
            if (item.total != 0)
                b.addItemLine(d, item, opposite(counter), documentTag(d), item.descripcion, {});
        if (d.valorIva > 0)
            b.addToAccount(layout.accounts.tax, opposite(counter), d.valorIva);
        if (d.total > 0 && credit)
            b.addToAccount(counterAccount, counter, d.total);
    }
    // When the counterpart is the bank, nothing is posted to the customers' or suppliers'
    // accounts, so there is nothing for their analysis rows to explain.
    if (layout.toBank)
        return;
    for (const CentralizationDocument& d : docs) {
        if (d.total == 0)
            continue;
        const std::string description =
            sales ? glosa
                  : "Centralización de Compras " + date + " Corr. " + numberText(d.correlativo);
        b.counterpartAnalysis(d, sales ? "CLIENTES" : "PROVEEDORES", d.cuenta, counterSide(d),
                              d.total, description);
    }
}

void buildFeeReceipts(VoucherBuilder& b, const std::vector<CentralizationDocument>& docs) {
    const CentralizationLayout& layout = b.layout();
    const std::string glosa = centralizationGlosa(layout.book, layout.fecha);
    for (const CentralizationDocument& d : docs) {
        // The total is what remains after the retention: with items of 1000 and 100 retained, 900
        // goes to the earner's account and 100 to the retention account, both as credit, against
        // 1000 of debit.
        if (d.total > 0)
            b.addToAccount(d.cuenta, Side::Credit, d.total);
        for (const CentralizationItem& item : d.items)
            if (item.total != 0)
                b.addItemLine(d, item, Side::Debit, "BH " + numberText(d.numero), item.descripcion,
                              {});
        if (d.valorIva > 0)
            b.addToAccount(layout.accounts.retention, Side::Credit, d.valorIva);
    }
    // Looked up once for all documents. If the account is unknown or keeps no auxiliary, the
    // retention keeps its line but gets no analysis rows.
    const auto retention = b.accounts()(layout.accounts.retention);
    for (const CentralizationDocument& d : docs) {
        if (d.total == 0)
            continue;
        b.counterpartAnalysis(d, "HONORARIOS", d.cuenta, Side::Credit, d.total,
                              glosa + " Corr. " + numberText(d.correlativo));
        if (retention && retention->auxiliar && d.valorIva != 0)
            b.counterpartAnalysis(d, retention->auxiliaryType, layout.accounts.retention,
                                  Side::Credit, d.valorIva, d.rut + " " + d.nombre);
    }
}

void buildDailySales(VoucherBuilder& b, const std::vector<CentralizationDocument>& docs) {
    const CentralizationLayout& layout = b.layout();
    const std::string glosa = centralizationGlosa(layout.book, layout.fecha);
    for (const CentralizationDocument& d : docs) {
        // A document without an account of its own falls back on the company's receipt customers
        // account.
        const std::string receipts = d.cuenta.empty() ? layout.accounts.receiptCustomers : d.cuenta;
        // The exempt amount is added because `total` does not include it here. With a total of
        // 1190, 500 exempt and 190 of tax, the debit is 1690, and the items have to credit 1500
        // for the voucher to balance.
        if (d.total + d.exenta > 0)
            b.addToAccount(receipts, Side::Debit, d.total + d.exenta);
        if (d.sinBoletas > 0)
            b.addToAccount(layout.accounts.salesWithoutReceipt, Side::Debit, d.sinBoletas);
        if (d.valorIva > 0)
            b.addToAccount(layout.accounts.tax, Side::Credit, d.valorIva);
        for (const CentralizationItem& item : d.items) {
            if (item.total == 0)
                continue;
            const auto account = b.accounts()(item.cuenta);
            if (account && account->auxiliar) {
                // A line of its own: its analysis row needs the line's number.
                b.addItemLine(d, item, Side::Credit, {}, glosa, [&d](CentralizationAnalysis& a) {
                    // addItemLine calls this before it returns, after filling the row from the
                    // document, so these values replace the general ones and the captured
                    // reference is still valid.
                    a.tipoReferencia = "BOLETAS";
                    a.referencia = d.numero;
                    a.fechaVencimiento = d.fecha;
                    a.descripcion = "Boletas " + numberText(d.numero) + " " + numberText(d.hasta);
                });
                continue;
            }
            b.addToAccount(item.cuenta, Side::Credit, item.total,
                           "I\x1f" + item.cuenta + "\x1f" + item.centroCosto + "\x1f" +
                               item.itemGasto);
        }
    }
}

} // namespace

// Sums the lines only. Analysis rows break down amounts already in the lines, so adding them would
// count those twice.
double CentralizationVoucher::debe() const {
    double sum = 0;
    for (const CentralizationLine& line : lines)
        sum += line.debe;
    return sum;
}

double CentralizationVoucher::haber() const {
    double sum = 0;
    for (const CentralizationLine& line : lines)
        sum += line.haber;
    return sum;
}

// The text serves as the voucher's glosa and as the description of its grouped lines.
std::string centralizationGlosa(CentralizedBook book, const db::Date& fecha) {
    const std::string date = common::dateToText(fecha);
    switch (book) {
    case CentralizedBook::Sales:
        return "Centralización Ventas " + date;
    case CentralizedBook::Purchases:
        return "Centralización Compras " + date;
    case CentralizedBook::FeeReceipts:
        return "Centralización Honorarios " + date;
    case CentralizedBook::DailySales:
        break;
    }
    return "Centralización Boletas Ventas " + date;
}

CentralizationVoucher
buildCentralizationVoucher(const CentralizationLayout& layout,
                           const std::vector<CentralizationDocument>& documents,
                           const AccountFinder& accounts) {
    // A builder serves a single voucher: its counter and its groups start empty here, and nothing
    // is written to the database. Whether the two sides balance is not checked at this point.
    VoucherBuilder builder(layout, accounts);
    switch (layout.book) {
    case CentralizedBook::Sales:
    case CentralizedBook::Purchases:
        buildSalesOrPurchases(builder, documents);
        break;
    case CentralizedBook::FeeReceipts:
        buildFeeReceipts(builder, documents);
        break;
    case CentralizedBook::DailySales:
        buildDailySales(builder, documents);
        break;
    }
    return builder.take();
}

} // namespace tesela::taxdocs
