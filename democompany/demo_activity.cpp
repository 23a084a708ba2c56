/*
 * Fills one demo year of books by driving the storing, posting and payment routines with random
 * data. seedRegisters loads the chart and the parties; runMonth then stores a month's documents,
 * centralizes them, settles debts and tops up the voucher count. Months must run in rising order
 * from January, because a month pays documents left by earlier ones and reads the previous month's
 * postings. Document counters, the random source and the post-dated cheques carry over between
 * months, while the goods and cash totals restart. Reconciliation, totals and closing then work on
 * the year as a whole.
 */
#include "democompany/demo_activity.h"

#include "common/core/peso_rounding.h"
#include "democompany/demo_book.h"
#include "democompany/demo_chart.h"
#include "democompany/demo_registers.h"
#include "ledgers/totals_recompute.h"
#include "maintenance/year_end.h"
#include "payments/bank_reconciliation.h"
#include "payments/document_payment.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "taxdocs/centralization.h"
#include "taxdocs/daily_receipt.h"
#include "taxdocs/daily_receipt_store.h"
#include "taxdocs/document_store.h"
#include "taxdocs/fee_receipt.h"
#include "taxdocs/fee_store.h"
#include "taxdocs/purchase_correlative.h"
#include "vouchers/document_matching.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tesela::demo {

namespace {

using namespace accounts;

// Divides the year's voucher target into months and also names December in reconcileBank.
constexpr int kMonths = 12;

// The result of make is dereferenced at once, so the three numbers must form a real date. Callers
// pass days up to 28, which every month has, and take month ends from lastDayOf.
db::Date dayOf(int year, int month, int day) {
    return *db::Date::make(year, month, day);
}

db::Date lastDayOf(int year, int month) {
    return common::ProcessPeriod(year, month).lastDay();
}

// The company starts on 2 January, the day of its opening voucher (the first is a holiday):
// nothing of the year happens before it.
int firstDayOf(int month) {
    return month == 1 ? 2 : 1;
}

// Names what a line refers to in two pairs: the auxiliary (type and key) and the document (type
// and number). onBank fills it with the bank's code and a cheque, deposit or charge number.
struct AnalysisRef {
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
};

// One voucher line before it is written. debit and credit fill one of the two amounts and leave
// the other 0; without `analysis`, postVoucher writes no row in the analysis table.
struct Line {
    std::string cuenta;
    double debe = 0;
    double haber = 0;
    std::string centroCosto;
    std::string itemGasto;
    std::optional<AnalysisRef> analysis;
};

// Line is filled by position here and in credit, so a field added or moved in the struct must be
// matched in both.
Line debit(std::string cuenta, double amount) {
    return {std::move(cuenta), amount, 0, {}, {}, std::nullopt};
}
Line credit(std::string cuenta, double amount) {
    return {std::move(cuenta), 0, amount, {}, {}, std::nullopt};
}
// Takes the line by value and returns it, so that calls can be nested around debit or credit
// inside a voucher's list of lines. An empty `item` leaves the line without an expense item.
Line withCost(Line line, const std::string& centre, const std::string& item) {
    line.centroCosto = centre;
    line.itemGasto = item;
    return line;
}
// The bank code is the same whatever account the line is on: cashPostDatedCheques uses it for the
// post-dated cheques account as well as for the bank account. `movement` is the reference type by
// which numberBankDocumentsInOrder later tells the deposits from the rest.
Line onBank(Line line, const char* movement, double number) {
    line.analysis = AnalysisRef{"BANCO", kDemoBankCode, movement, number};
    return line;
}

// The voucher written into the working tables line by line, as voucher entry does, and posted.
void postVoucher(store::TBD& bd, const std::string& tipo, const db::Date& fecha,
                 const std::string& glosa, const std::vector<Line>& lines) {
    // The number is drawn per voucher type just before the voucher is started, so vouchers of one
    // type are numbered in the order of the calls. Callers that want numbers to follow dates must
    // sort first, as postOrdinaryVouchers does.
    const std::int64_t folio = vouchers::nextVoucherNumber(bd, tipo);
    vouchers::voucherBook(bd).startVoucher(tipo, folio, fecha, glosa);
    db::Table& working = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    for (const Line& line : lines) {
        working.append();
        working.field("Cuenta").setAsString(line.cuenta);
        working.field("CentroCosto").setAsString(line.centroCosto);
        // The line's Glosa column takes the expense item here. The voucher's own text goes to
        // startVoucher and, for lines with analysis, to Descripcion.
        working.field("Glosa").setAsString(line.itemGasto);
        working.field("Debe").setAsFloat(line.debe);
        working.field("Haber").setAsFloat(line.haber);
        working.post();
        // Only lines that carry a reference go on to the analysis table; the accounting row is
        // already posted at this point.
        if (!line.analysis)
            continue;
        // The analysis row takes its keys and amounts from the working row just posted, which must
        // still be the current one. Fecha, Folio, Tipo and Linea are not set in this loop, so
        // copying them keeps both rows tied to the same voucher line.
        analysis.append();
        for (const char* key : {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Debe", "Haber"})
            analysis.field(key).setValue(working.field(key).value());
        // What the bank's listings and its reconciliation show beside the cheque or deposit.
        analysis.field("Descripcion").setAsString(glosa);
        analysis.field("TipoAuxiliar").setAsString(line.analysis->tipoAuxiliar);
        analysis.field("Auxiliar").setAsString(line.analysis->auxiliar);
        analysis.field("TipoReferencia").setAsString(line.analysis->tipoReferencia);
        analysis.field("Referencia").setAsFloat(line.analysis->referencia);
        // Both dates are the voucher's own. A post-dated cheque cashed later therefore appears
        // here with its due date, since cashPostDatedCheques dates the voucher by it.
        analysis.field("FechaReferencia").setAsDate(fecha);
        analysis.field("FechaVencimiento").setAsDate(fecha);
        analysis.post();
    }
    (void)vouchers::postVoucher(bd);
}

// The office's landlord: its rent is invoiced every month and paid with a cheque dated thirty
// days on, as landlords take it.
bool isLandlord(const DemoParty& supplier) {
    // Matches the exact name. storePurchases uses it to find who invoices the rent and
    // paySuppliers to choose the post-dated cheque, so a change of the name in the supplier list
    // must be made here too.
    return supplier.name == "INMOBILIARIA CENTRO S.A.";
}

// Returns a reference into static data, so it stays valid after the call. An account that is not
// in the table gets "VARIOS"; kRent, for instance, gives "ARRIENDO".
const std::string& expenseItemFor(const std::string& cuenta) {
    static const std::vector<std::pair<std::string, std::string>> items = {
        {kRent, "ARRIENDO"},  {kElectricity, "LUZ"},        {kWater, "AGUA"},
        {kTelephone, "FONO"}, {kOfficeSupplies, "OFICINA"}, {kMaintenance, "MANTENCION"},
        {kFees, "ASESORIA"},  {kFuel, "COMBUSTIBLE"},       {kAdvertising, "PUBLICIDAD"}};
    static const std::string other = "VARIOS";
    for (const auto& [code, item] : items)
        if (code == cuenta)
            return item;
    return other;
}

} // namespace

// Counts the rows of the year's comc table, so vouchers from centralization, payments and the
// opening are included and not just those posted from here. The count must come back as a 64-bit
// integer, otherwise std::get throws.
int DemoActivity::vouchersPosted() {
    const db::Value count = book_.session()
                                .database(store::databases::kContabAnual)
                                .connection()
                                .scalar("SELECT count(*) FROM comc" + std::to_string(year_));
    return static_cast<int>(std::get<std::int64_t>(count));
}

// The fixed costs of a month (rent, salaries) in proportion to the company's size, so that a
// smaller demo still sells more than it spends: whole thousands of pesos.
double DemoActivity::scaledPesos(double atFullSize) const {
    // The share is capped at 1, so a demo larger than the full size keeps the same fixed costs. At
    // half the full size, a rent of 1,200,000 becomes 600,000; a very small share still gives
    // 1,000.
    const double share = std::min(1.0, vouchersWanted_ / static_cast<double>(kFullSizeVouchers));
    return std::max(1000.0, std::round(atFullSize * share / 1000) * 1000);
}

// The VAT of a net amount at the company's rate, in whole pesos.
double DemoActivity::vatOf(double net) const {
    // The rate is read from the company's parameters at each call and turned into an exact decimal
    // before the percentage is taken.
    return common::percentOf(net, common::ExactDecimal::fromDouble(book_.parameters().vatRate));
}

// The voucher target is raised to at least 1, and the year is taken once from the book's process
// state. Later changes of the process month do not alter year_, so everything this object writes
// stays in one year.
DemoActivity::DemoActivity(DemoBook& book, std::uint64_t seed, int vouchers)
    : book_(book), random_(seed), vouchersWanted_(std::max(vouchers, 1)),
      year_(book.state().process.year()) {}

// The registers -------------------------------------------------------------------------------

void DemoActivity::seedRegisters() {
    // Loads the chart first, then cost centres and expense items, then the parties and assets. The
    // auxiliary types written here are the strings the vouchers and payments later refer to, so
    // the two sides must agree.
    store::TBD& bd = book_.bd();
    db::Table& chart = bd.Cuentas();
    for (const DemoAccount& account : demoChart()) {
        chart.append();
        chart.field("Cuenta").setAsString(account.code);
        chart.field("Descripcion").setAsString(account.description);
        chart.field("Nivel").setAsFloat(account.level);
        chart.field("Imputable").setAsBoolean(account.imputable());
        chart.field("Habilitada").setAsBoolean(true);
        chart.field("Equivalencia").setAsString(account.equivalence);
        // Whether an account takes an auxiliary follows from its having an auxiliary type; there
        // is no separate flag in the demo chart. ConciliacionBancaria below is derived in the same
        // way, from the type "BANCO".
        chart.field("Auxiliar").setAsBoolean(!account.auxiliaryType.empty());
        chart.field("TipoAuxiliar").setAsString(account.auxiliaryType);
        chart.field("TipoCuenta").setAsString(account.accountType);
        chart.field("CentroCosto").setAsBoolean(account.costCentre);
        // Var1 holds whether the account asks for an expense item, next to the flag for the cost
        // centre.
        chart.field("Var1").setAsBoolean(account.expenseItem);
        chart.field("ConciliacionBancaria").setAsBoolean(account.auxiliaryType == "BANCO");
        chart.post();
    }

    db::Table& centres = bd.CCostos();
    for (const DemoCode& centre : demoCostCentres()) {
        centres.append();
        centres.field("CentroCosto").setAsString(centre.code);
        centres.field("Descripcion").setAsString(centre.description);
        centres.post();
    }
    db::Table& items = bd.ItemGastos();
    // A double because the field is set as a float; the items are numbered 1, 2, 3 in the order of
    // the list.
    double number = 1;
    for (const DemoCode& item : demoExpenseItems()) {
        items.append();
        items.field("Numero").setAsFloat(number++);
        items.field("Item").setAsString(item.code);
        items.field("Descripcion").setAsString(item.description);
        items.post();
    }

    // Enters each party twice: under its type in the shared auxiliaries, and in the register of
    // its own kind. The two rows are linked by the same Rut. The registers do not all have the
    // same columns, so place and activity are looked up before they are set.
    auto addAuxiliaries = [&](const char* type, const std::vector<DemoParty>& parties,
                              db::Table& own) {
        db::Table& auxiliaries = bd.Auxiliares();
        for (const DemoParty& party : parties) {
            auxiliaries.append();
            auxiliaries.field("Tipo").setAsString(type);
            auxiliaries.field("Rut").setAsString(party.rut);
            auxiliaries.field("Nombre").setAsString(party.name);
            auxiliaries.post();
            own.append();
            own.field("Rut").setAsString(party.rut);
            own.field("Nombre").setAsString(party.name);
            for (const char* place : {"Comuna", "Ciudad"})
                if (auto field = own.findField(place)) {
                    // The commune goes into the first of the two columns that exists, and the
                    // break keeps it out of Ciudad when the register has a Comuna.
                    field->setAsString(party.commune);
                    break;
                }
            for (const char* activity : {"Giro", "Profesion"})
                if (auto field = own.findField(activity))
                    field->setAsString(party.activity);
            own.post();
        }
    };
    // These three type names are passed again to settle by collectCustomers and paySuppliers,
    // which look up a party's documents by them.
    addAuxiliaries("CLIENTES", demoCustomers(), bd.Clientes());
    addAuxiliaries("PROVEEDORES", demoSuppliers(), bd.Proveedores());
    addAuxiliaries("HONORARIOS", demoFeeEarners(), bd.Honorarios());

    db::Table& auxiliaries = bd.Auxiliares();
    // For auxiliaries without a register written by addAuxiliaries. The Rut column holds whatever
    // key the type uses: a bank code, a control code or an asset code as well as a person's
    // number.
    auto addAuxiliary = [&](const char* type, const std::string& key, const std::string& name) {
        auxiliaries.append();
        auxiliaries.field("Tipo").setAsString(type);
        auxiliaries.field("Rut").setAsString(key);
        auxiliaries.field("Nombre").setAsString(name);
        auxiliaries.post();
    };
    // The bank whose analysis rows carry the current account's cheques and deposits.
    addAuxiliary("BANCO", kDemoBankCode, kDemoBankName);
    for (const DemoParty& employee : demoEmployees())
        addAuxiliary("PERSONAL", employee.rut, employee.name);
    for (const DemoCode& control : demoControls())
        addAuxiliary("CONTROL", control.code, control.description);
    for (const DemoParty& partner : demoPartners())
        addAuxiliary("OTROS", partner.rut, partner.name);
    // Each asset is both an auxiliary and a row of the asset register, under the same code. It is
    // bought on 2 January with no depreciation yet, so its remaining life is the whole useful
    // life.
    db::Table& assets = bd.ActivoFijo();
    for (const DemoFixedAsset& asset : demoFixedAssets()) {
        addAuxiliary("ACTIVOFIJO", asset.code, asset.description);
        assets.append();
        assets.field("Codigo").setAsString(asset.code);
        assets.field("Descripcion").setAsString(asset.description);
        assets.field("Cantidad").setAsFloat(1);
        assets.field("ValorInicial").setAsFloat(asset.value);
        assets.field("DepreciacionAcumulada").setAsFloat(0);
        assets.field("VidaUtilResidual").setAsFloat(asset.usefulLifeMonths);
        assets.field("Fechacompra").setAsDate(dayOf(year_, 1, 2));
        assets.field("CuentaContable").setAsString(asset.cuenta);
        assets.post();
    }
}

// A month --------------------------------------------------------------------------------------

void DemoActivity::runMonth(int month) {
    // The book's process month and its current date are set before anything is stored, so that the
    // routines called below work in this month. The current date is the month's last day, later
    // than the random document days, which end at 25 or 28.
    book_.setProcessMonth(year_, month);
    book_.setToday(lastDayOf(year_, month));
    // With 2,400 vouchers wanted, perMonth is 200 and documents 20. That asks for 20 sales and up
    // to half as many again, 20 purchases besides the rent, 2 fee receipts and 6 daily receipts.
    // The lower limits of 1 keep every book in use in a tiny demo.
    const int perMonth = std::max(vouchersWanted_ / kMonths, 1);
    const int documents = std::max(perMonth / 10, 1);
    // Both totals belong to one month. storeSales and storeDailyReceipts fill them, and
    // monthlyVouchers turns them into the cost of sales and the cash deposit, so the stores must
    // run before the ordinary vouchers.
    goodsSold_ = 0;
    cashReceived_ = 0;
    if (month == 1)
        postOpeningVoucher();
    storeSales(month, documents + random_.between(0, documents / 2));
    storePurchases(month, documents);
    storeFeeReceipts(month, std::max(documents / 8, 1));
    storeDailyReceipts(month, std::max(documents / 3, 1));
    // Centralization comes after all four kinds of document are stored, so it covers the whole
    // month. It also comes before the vouchers are counted below, because the vouchers it makes
    // are part of the year's total.
    centralizeMonth(month);
    collectCustomers(month);
    cashPostDatedCheques(month);
    paySuppliers(month);
    // The ordinary vouchers bring the year's count up to the share of the months gone by.
    const int wanted = vouchersWanted_ * month / kMonths;
    // Multiplying before dividing avoids losing the remainder: 2,000 wanted gives 166 for January
    // but exactly 2,000 in December. If March should reach 600 and 540 are posted, 60 are added;
    // if 610 are already there, 1 is still asked for.
    postOrdinaryVouchers(month, std::max(wanted - vouchersPosted(), 1));
}

// The debits are 60, 2, 25, 8 and 5 million and add up to the 100 million of capital. Only the
// bank line carries a reference, which takes the first number of the deposit series.
void DemoActivity::postOpeningVoucher() {
    const db::Date fecha = dayOf(year_, 1, 2);
    postVoucher(book_.bd(), "T", fecha, "Aporte de capital de los socios",
                {onBank(debit(kBank, 60'000'000), "DEPOSITOS", nextDeposit_++),
                 debit(kCash, 2'000'000), debit(kStock, 25'000'000), debit(kFurniture, 8'000'000),
                 debit(kComputers, 5'000'000), credit(kCapital, 100'000'000)});
}

// Days of the month, one per document, rising: the documents of a book are numbered in date
// order.
std::vector<int> DemoActivity::risingDays(int month, int count, int lastDay) {
    // The days are drawn first and sorted afterwards, so document i takes the i-th earliest day
    // while its number rises. Days may repeat. In January the draw starts at 2.
    std::vector<int> days;
    for (int i = 0; i < count; ++i)
        days.push_back(random_.between(firstDayOf(month), lastDay));
    std::sort(days.begin(), days.end());
    return days;
}

void DemoActivity::storeSales(int month, int count) {
    store::TBD& bd = book_.bd();
    // Invoices stop at day 25, which leaves room for a credit note two days later within the same
    // month.
    const std::vector<int> days = risingDays(month, count, 25);
    for (int i = 0; i < count; ++i) {
        const DemoParty& customer = random_.pick(demoCustomers());
        taxdocs::TaxDocument d;
        d.book = taxdocs::TaxBook::Sales;
        d.tipo = "FACTURA";
        d.numero = nextInvoice_++;
        d.rut = customer.rut;
        d.fecha = dayOf(year_, month, days[static_cast<std::size_t>(i)]);
        // Thirty days are added to the day count, so the due date rolls over month and year ends
        // without special handling.
        d.vencimiento = db::Date::fromDays(d.fecha->toDays() + 30);
        d.cuenta = kCustomers;
        // Goods are on every invoice, while services and exempt freight are added to some.
        // Services join the goods in the taxed net, and the exempt part stays outside the VAT:
        // 100,000 goods, 20,000 services and 10,000 exempt give a net of 120,000.
        const double goods = random_.pesos(80'000, 2'500'000, 10);
        const double services = random_.chance(30) ? random_.pesos(20'000, 400'000, 10) : 0;
        const double exempt = random_.chance(10) ? random_.pesos(10'000, 150'000, 10) : 0;
        d.neto = goods + services;
        d.exento = exempt;
        d.valorIva = vatOf(d.neto);
        d.total = d.neto + d.exento + d.valorIva;
        d.anoProceso = year_;
        d.mesProceso = month;
        d.tipoPago = "CREDITO 30 DIAS";
        d.items.push_back({kSales, "Venta de mercaderías", "", "", 1, goods});
        // Only the goods count towards the cost of sales; services and exempt freight take nothing
        // out of stock.
        goodsSold_ += goods;
        if (services > 0)
            d.items.push_back({kServices, "Instalación y despacho", "", "", 1, services});
        if (exempt > 0)
            d.items.push_back({kExemptSales, "Servicio de flete exento", "", "", 1, exempt});
        // Number and date are copied out before the document is moved into storeDocument, because
        // the credit note below still needs them.
        const double invoice = d.numero;
        const db::Date fecha = *d.fecha;
        (void)taxdocs::storeDocument(bd, book_.user(), std::move(d), {});
        // Now and then goods come back: a credit note on part of the invoice.
        if (random_.chance(8))
            storeCreditNote(month, customer, invoice, fecha, std::round(goods * 0.1));
    }
}

void DemoActivity::storeCreditNote(int month, const DemoParty& customer, double invoice,
                                   const db::Date& invoiceDate, double returned) {
    // Reverses part of the goods on an invoice. The amounts are positive like an invoice's, and
    // the type "NCREDITO" and the invoice number in `factura` are what mark it as a reduction.
    taxdocs::TaxDocument d;
    d.book = taxdocs::TaxBook::Sales;
    d.tipo = "NCREDITO";
    d.numero = nextCreditNote_++;
    d.rut = customer.rut;
    // Two days after the invoice but no later than the month's end, so the note stays in the same
    // month's books.
    d.fecha =
        db::Date::fromDays(std::min(invoiceDate.toDays() + 2, lastDayOf(year_, month).toDays()));
    d.vencimiento = d.fecha;
    d.cuenta = kCustomers;
    d.factura = invoice;
    d.neto = returned;
    d.valorIva = vatOf(returned);
    d.total = d.neto + d.valorIva;
    d.anoProceso = year_;
    d.mesProceso = month;
    d.items.push_back({kSales, "Devolución de mercaderías", "", "", 1, returned});
    // Returned goods leave the month's sales again, so they are not charged to the cost of sales.
    // An invoice of 500,000 with a return of 50,000 counts as 450,000.
    goodsSold_ -= returned;
    (void)taxdocs::storeDocument(book_.bd(), book_.user(), std::move(d), {});
}

// The month's purchases: the office rent on its first day, then goods and services from the
// other suppliers.
void DemoActivity::storePurchases(int month, int count) {
    store::TBD& bd = book_.bd();
    // A purchase as planned, before it has a number. The list is built completely first and stored
    // afterwards in one loop, with the rent at its head and the others by rising day. The supplier
    // is held by pointer, so the supplier list must outlive the function's work.
    struct Purchase {
        const DemoParty* supplier;
        int day;
        taxdocs::DocumentItem item;
    };
    std::vector<Purchase> purchases;
    // The supplier list must contain the landlord, as the search result is used directly.
    // demoSuppliers() must also give the same lasting list on both calls, since begin and end are
    // taken separately.
    const auto landlord = std::find_if(demoSuppliers().begin(), demoSuppliers().end(),
                                       [](const DemoParty& s) { return isLandlord(s); });
    purchases.push_back(
        {&*landlord,
         firstDayOf(month),
         {kRent, "Arriendo de oficinas del mes", "ADM", "ARRIENDO", 1, scaledPesos(1'200'000)}});
    const std::vector<int> days = risingDays(month, count, 25);
    for (int i = 0; i < count; ++i) {
        const DemoParty& supplier = random_.pick(demoSuppliers());
        const int day = days[static_cast<std::size_t>(i)];
        // About seven in ten purchases are goods for stock, without cost centre or expense item.
        // The others are services charged to an expense account, with both.
        if (random_.chance(70)) {
            const double net = random_.pesos(250'000, 2'500'000, 10);
            purchases.push_back(
                {&supplier, day, {kStock, "Compra de mercaderías", "", "", 1, net}});
        } else {
            // The local copy keeps the accounts alive while `cuenta` refers to one of them.
            const std::vector<std::string> expenses = demoExpenseAccounts();
            const std::string& cuenta = random_.pick(expenses);
            const double net = random_.pesos(20'000, 600'000, 10);
            purchases.push_back({&supplier,
                                 day,
                                 {cuenta, "Servicios del mes", random_.pick(demoCostCentres()).code,
                                  expenseItemFor(cuenta), 1, net}});
        }
    }
    for (const Purchase& purchase : purchases) {
        taxdocs::TaxDocument d;
        d.book = taxdocs::TaxBook::Purchases;
        d.tipo = "FACTURA";
        // One series runs across all suppliers, so no two purchase invoices share a number.
        d.numero = nextPurchaseNumber_++;
        d.rut = purchase.supplier->rut;
        d.fecha = dayOf(year_, month, purchase.day);
        d.vencimiento = db::Date::fromDays(d.fecha->toDays() + 30);
        d.cuenta = kSuppliers;
        d.anoProceso = year_;
        d.mesProceso = month;
        // The correlative is asked for each document after the previous one has been stored, and
        // is also handed over as the proposed one. Asking for all of them before storing would not
        // let the earlier documents count.
        d.correlativo = taxdocs::nextCorrelative(bd, "FACTURA", year_, month);
        d.items.push_back(purchase.item);
        // Each purchase has a single item with quantity 1, so its unit price is the document's
        // whole net.
        d.neto = d.items.front().precioUnitario;
        d.valorIva = vatOf(d.neto);
        d.total = d.neto + d.valorIva;
        taxdocs::StoreOptions options;
        options.proposedCorrelative = d.correlativo;
        (void)taxdocs::storeDocument(bd, book_.user(), std::move(d), options);
    }
}

void DemoActivity::storeFeeReceipts(int month, int count) {
    store::TBD& bd = book_.bd();
    // The retention rate is taken once, from the same parameters for all receipts of the month.
    const taxdocs::FeeRate rate = taxdocs::FeeRate::of(book_.parameters());
    const std::vector<int> days = risingDays(month, count, 25);
    for (int i = 0; i < count; ++i) {
        const DemoParty& earner = random_.pick(demoFeeEarners());
        taxdocs::FeeReceipt r;
        r.rut = earner.rut;
        r.documento = nextFeeNumber_++;
        r.fecha = dayOf(year_, month, days[static_cast<std::size_t>(i)]);
        r.vencimiento = r.fecha;
        r.cuenta = kFeesPayable;
        r.neto = random_.pesos(150'000, 1'200'000, 1000);
        // The retention is subtracted here, unlike VAT: the earner is paid the net less what is
        // withheld. With 100,000 withheld from 1,000,000, the total is 900,000. The item still
        // carries the full fee as the expense.
        r.valorIva = taxdocs::feeRetention(r.neto, rate);
        r.total = r.neto - r.valorIva;
        r.anoProceso = year_;
        r.mesProceso = month;
        r.correlativo = taxdocs::nextFeeCorrelative(bd, year_, month);
        r.items.push_back(
            {kFees, "Servicios profesionales " + earner.activity, "ADM", "ASESORIA", r.neto});
        taxdocs::FeeStoreOptions options;
        options.proposedCorrelative = r.correlativo;
        (void)taxdocs::storeFeeReceipt(bd, book_.user(), std::move(r), options);
    }
}

void DemoActivity::storeDailyReceipts(int month, int count) {
    store::TBD& bd = book_.bd();
    const common::ExactDecimal vat = common::ExactDecimal::fromDouble(book_.parameters().vatRate);
    for (int i = 0; i < count; ++i) {
        taxdocs::DailyReceiptRow row;
        // One row every third day, limited to day 28: from the first, the rows fall on days 1, 4,
        // 7 and so on. Beyond ten rows or so, the remaining ones share day 28.
        row.fecha = dayOf(year_, month, std::min(firstDayOf(month) + i * 3, 28));
        // The ranges of receipt numbers follow each other without gap or overlap. If a row covers
        // 101 to 150, the next one begins at 151, also across months.
        row.desde = nextReceipt_;
        row.hasta = nextReceipt_ + random_.between(20, 80);
        nextReceipt_ = row.hasta + 1;
        row.monto = random_.pesos(150'000, 900'000, 10);
        row.cuenta = kCash;
        row.anoProceso = year_;
        row.mesProceso = month;
        // The amount drawn is what the customers paid. This call must come before the item is
        // built, because row.neto is read from the row afterwards.
        taxdocs::dailyTotalLeft(row, vat);
        row.items.push_back({kSales, "Ventas del día con boleta", "", "", 1, row.neto, row.neto});
        // The net adds to the goods sold, while the full amount with VAT adds to the cash, as that
        // is what can be deposited.
        goodsSold_ += row.neto;
        cashReceived_ += row.monto;
        (void)taxdocs::storeDailyRow(bd, book_.user(), std::move(row), std::nullopt);
    }
}

void DemoActivity::centralizeMonth(int month) {
    store::TBD& bd = book_.bd();
    // Each book gets its own request with its own accounts and folio. The folio is proposed inside
    // the loop, after the previous book has been centralized, so it can take that book's voucher
    // into account.
    for (taxdocs::CentralizedBook centralized :
         {taxdocs::CentralizedBook::Sales, taxdocs::CentralizedBook::Purchases,
          taxdocs::CentralizedBook::FeeReceipts, taxdocs::CentralizedBook::DailySales}) {
        taxdocs::CentralizationRequest request;
        request.book = centralized;
        request.year = year_;
        request.month = month;
        request.accounts =
            taxdocs::centralizationAccountsOf(book_.parameters().accounts, centralized);
        request.folio = taxdocs::proposedCentralizationFolio(bd, centralized,
                                                             taxdocs::CentralizationRun::Month);
        request.user = &book_.user();
        (void)taxdocs::centralize(bd, request);
    }
}

// Customers pay most of what they owe, suppliers are paid most of what is owed to them: the
// documents of earlier months always, those of the month now and then, so the due-date
// listings keep some open.
namespace {

// How a party is paid: by the bank on the day, or with a cheque dated `days` later drawn on
// another bank-kind account.
struct PaidThrough {
    // The defaults mean paid by the bank on the day. Only the landlord gets other values, in
    // paySuppliers.
    std::string account = kBank;
    int days = 0;
};

// The cheque or deposit of a settlement: its number, amount and due date.
std::optional<payments::PaymentRow> settle(DemoBook& book, DemoRandom& random,
                                           const DemoParty& party, const char* cuenta,
                                           const char* auxiliaryType, payments::PaymentSide side,
                                           double& nextNumber, int month,
                                           const PaidThrough& through = {}) {
    store::TBD& bd = book.bd();
    // Settles one party's open documents with a single payment: mark rows, add them up, move them
    // to the payment, plan one instalment and generate the voucher. It returns nothing when there
    // is nothing to pay.
    const vouchers::DocumentQuery query{cuenta, auxiliaryType, party.rut, false, std::nullopt};
    std::vector<vouchers::DocumentRow> grid = vouchers::documentGrid(bd, query);
    // What the marked documents settle: a credit note lowers it.
    double owed = 0;
    for (vouchers::DocumentRow& row : grid) {
        // Only the month numbers are compared, which is enough because the demo's documents all
        // belong to one year. A row without a date does not count as earlier and is left to the 35
        // in 100 chance.
        const bool earlier = row.fecha && row.fecha->month < month;
        row.marked = row.saldo() != 0 && (earlier || random.chance(35));
        // Balances are positive for what customers owe and negative for what is owed to suppliers,
        // so the sign is turned when paying: a supplier's -119,000 adds 119,000 to `owed`.
        if (row.marked)
            owed += side == payments::PaymentSide::Collect ? row.saldo() : -row.saldo();
    }
    // With an invoice of 100,000 and a credit note of 120,000 marked, `owed` is -20,000 and no
    // payment is made. The marks exist only in the local grid, so the documents stay open for a
    // later month.
    if (owed <= 0)
        return std::nullopt;
    if (payments::moveToPayment(bd, {query, party.name, "", ""}, grid) == 0)
        return std::nullopt;
    payments::PaymentPlan plan = payments::openPaymentPlan(bd);
    // One instalment puts the whole payment in row 0, which the lines below edit and the function
    // returns.
    payments::splitIntoInstalments(bd, side, plan, 1);
    payments::fillBankFrom(plan, 0, through.account);
    // The number is drawn only now, after both early returns, so a party without a payment uses up
    // no cheque or deposit number. The counter belongs to the caller and is advanced through the
    // reference.
    plan.rows[0].numero = nextNumber++;
    // The days are added to the date the plan proposed; 0 leaves it as it is, 30 makes the cheque
    // post-dated.
    plan.rows[0].vencimiento = db::Date::fromDays(plan.rows[0].vencimiento.toDays() + through.days);
    payments::numberFollowingRows(plan, 0);
    const std::string tipo = payments::voucherTypeOf(side);
    (void)payments::generatePayment(bd, book.user(), {cuenta, auxiliaryType, party.rut, party.name},
                                    side, plan, vouchers::nextVoucherNumber(bd, tipo));
    return plan.rows[0];
}

} // namespace

// Receipts from customers are numbered in the deposit series. The returned row is not needed, as
// none of them is post-dated.
void DemoActivity::collectCustomers(int month) {
    for (const DemoParty& customer : demoCustomers())
        settle(book_, random_, customer, kCustomers, "CLIENTES", payments::PaymentSide::Collect,
               nextDeposit_, month);
}

void DemoActivity::paySuppliers(int month) {
    for (const DemoParty& supplier : demoSuppliers()) {
        // All the landlord's documents are paid this way, including any purchase that
        // storePurchases happened to give it besides the rent.
        const PaidThrough through =
            isLandlord(supplier) ? PaidThrough{kPostDatedCheques, 30} : PaidThrough{};
        const auto cheque = settle(book_, random_, supplier, kSuppliers, "PROVEEDORES",
                                   payments::PaymentSide::Pay, nextCheque_, month, through);
        // A cheque is remembered only if one was drawn and it falls due later.
        // cashPostDatedCheques looks through this list in the following months.
        if (cheque && through.days > 0)
            postDatedCheques_.push_back({cheque->numero, cheque->monto, cheque->vencimiento});
    }
    // Fee earners are paid on the day, from the same cheque series as the suppliers.
    for (const DemoParty& earner : demoFeeEarners())
        (void)settle(book_, random_, earner, kFeesPayable, "HONORARIOS", payments::PaymentSide::Pay,
                     nextCheque_, month);
}

// The post-dated cheques that fall due in the month, paid by the bank on their day; those of
// December's payments stay "por vencer" at the year's end.
void DemoActivity::cashPostDatedCheques(int month) {
    const db::Date first = dayOf(year_, month, 1), last = lastDayOf(year_, month);
    for (const PostDatedCheque& cheque : postDatedCheques_) {
        // Both ends of the month count. Cheques are not removed from the list once cashed; as the
        // months do not overlap, each due date matches one month only, provided each month is run
        // once.
        if (cheque.due.toDays() < first.toDays() || cheque.due.toDays() > last.toDays())
            continue;
        // Moves the amount from the post-dated cheques account to the bank account. Both lines
        // carry the number of the original cheque, so its issue and its payment can be recognized
        // as the same document.
        postVoucher(book_.bd(), "E", cheque.due, "Cobro de cheque a fecha",
                    {onBank(debit(kPostDatedCheques, cheque.amount), "CHEQUES", cheque.number),
                     onBank(credit(kBank, cheque.amount), "CHEQUES", cheque.number)});
    }
}

// A voucher planned but not yet posted. Holding them in a list lets postOrdinaryVouchers sort them
// and renumber their bank lines before any of them gets a folio.
struct DemoActivity::MonthlyVoucher {
    std::string tipo;
    db::Date fecha;
    std::string glosa;
    std::vector<Line> lines;
};

// What the month's books leave on an account: its debits or its credits.
double DemoActivity::movement(const char* cuenta, int month, bool debits) {
    // Reads posted lines from the year's comd table, with both end dates included. It adds up one
    // side only and is not a balance, so a payment that clears the account on the other side does
    // not lower the result.
    const std::string year = std::to_string(year_);
    const db::Value sum =
        book_.session()
            .database(store::databases::kContabAnual)
            .connection()
            .scalar(std::string("SELECT coalesce(sum(") + (debits ? "Debe" : "Haber") +
                        "), 0) FROM comd" + year +
                        " WHERE Cuenta = ? AND Fecha >= ? AND Fecha <= ?",
                    {db::Value{std::string(cuenta)}, db::Value{dayOf(year_, month, 1).toIso()},
                     db::Value{lastDayOf(year_, month).toIso()}});
    // The sum may arrive as a floating or an integer value, for example the literal 0 when no line
    // matches, so both types are accepted.
    if (const auto* d = std::get_if<double>(&sum))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&sum))
        return static_cast<double>(*i);
    return 0;
}

// The vouchers every month has, most needed first: payroll and its payment, the cost of the
// goods sold, the cash of the receipts deposited, and the previous month's VAT return (F29,
// with the withholdings and the employees' tax) and social security paid.
std::vector<DemoActivity::MonthlyVoucher> DemoActivity::monthlyVouchers(int month) {
    const db::Date lastDay = lastDayOf(year_, month);
    // Salaries rise by 50,000 a month before scaling. At full size January gives 6,850,000, with
    // pension 685,000, health 479,500, tax 137,000 and an employer's share of 232,900.
    const double salaries = scaledPesos(6'800'000 + 50'000 * month);
    const double pension = std::round(salaries * 0.10);
    const double health = std::round(salaries * 0.07);
    const double tax = std::round(salaries * 0.02);
    const double employer = std::round(salaries * 0.034);
    // The net is what is left after the rounded deductions, so rounding cannot unbalance the
    // voucher. In January it is 5,548,500: salaries plus employer's share make 7,082,900 in
    // debits, equal to 5,548,500 + 917,900 + 479,500 + 137,000 in credits.
    const double net = salaries - pension - health - tax;
    std::vector<MonthlyVoucher> list;
    list.push_back({"T",
                    lastDay,
                    "Remuneraciones del mes",
                    {withCost(debit(kSalaries, salaries), "ADM", ""),
                     withCost(debit(kSocialCharges, employer), "ADM", ""),
                     credit(kSalariesPayable, net), credit(kPensionFunds, pension + employer),
                     credit(kHealthFunds, health), credit(kSecondCategoryTax, tax)}});
    // Clears exactly the net that the payroll voucher left payable. It has the same date, so it
    // must stay after that voucher in the list.
    list.push_back(
        {"E",
         lastDay,
         "Pago remuneraciones",
         {debit(kSalariesPayable, net), onBank(credit(kBank, net), "CHEQUES", nextCheque_++)}});
    // The cost is taken as 45 in 100 of the month's net goods sales less returns: 10,000,000 sold
    // moves 4,500,000 out of stock. A month with nothing left to charge gets no voucher.
    const double cost = std::round(goodsSold_ * 0.45);
    if (cost > 0)
        list.push_back({"T",
                        lastDay,
                        "Costo de ventas del mes",
                        {withCost(debit(kCostOfSales, cost), "BOD", ""), credit(kStock, cost)}});
    // Of the cash received, 85 in 100 is banked and the rest stays in the cash account, from which
    // the petty-cash vouchers are paid. From 3,000,000 the deposit is 2,550,000.
    const double deposit = std::round(cashReceived_ * 0.85);
    if (deposit > 0)
        list.push_back(
            {"T",
             dayOf(year_, month, 28),
             "Depósito de ventas en efectivo",
             {onBank(debit(kBank, deposit), "DEPOSITOS", nextDeposit_++), credit(kCash, deposit)}});
    // January has no earlier month in this year's tables, so these two payments begin in February.
    if (month > 1) {
        const int previous = month - 1;
        // Sales VAT is read from the credits of its account and purchase VAT from the debits. The
        // payment voucher posts to the opposite sides, so an earlier return does not enter these
        // sums.
        const double vatDebit = movement(kVatDebit, previous, false);
        const double vatCredit = movement(kVatCredit, previous, true);
        // Purchase VAT is used only up to the sales VAT, so the VAT part of the payment cannot
        // fall below 0. With 900 against 700, 50 withheld and 30 of employees' tax, 280 is
        // payable, and the debits of 980 match the credits of 700 and 280.
        const double offset = std::min(vatDebit, vatCredit);
        const double withheld = movement(kFeesWithholding, previous, false);
        const double employeesTax = movement(kSecondCategoryTax, previous, false);
        const double payable = vatDebit - offset + withheld + employeesTax;
        std::vector<Line> lines = {debit(kVatDebit, vatDebit), credit(kVatCredit, offset),
                                   debit(kFeesWithholding, withheld),
                                   debit(kSecondCategoryTax, employeesTax)};
        lines.push_back(onBank(credit(kBank, payable), "CARGOS", nextCheque_++));
        // A concept without movement in the month would leave a line with no amount on either
        // side; such lines are dropped before posting.
        std::erase_if(lines, [](const Line& l) { return l.debe == 0 && l.haber == 0; });
        if (payable > 0)
            list.push_back({"E", dayOf(year_, month, 12), "Declaración y pago F29", lines});
        // The pension credits already include the employer's share added in the payroll voucher,
        // so the payment covers both: 917,900 for the full-size January.
        const double pensionDue = movement(kPensionFunds, previous, false);
        const double healthDue = movement(kHealthFunds, previous, false);
        if (pensionDue + healthDue > 0)
            list.push_back(
                {"E",
                 dayOf(year_, month, 10),
                 "Pago leyes sociales Previred",
                 {debit(kPensionFunds, pensionDue), debit(kHealthFunds, healthDue),
                  onBank(credit(kBank, pensionDue + healthDue), "CARGOS", nextCheque_++)}});
    }
    return list;
}

// The other vouchers of a month, after those every month has: expenses paid by cheque or from
// petty cash, bank charges, freight, interest earned. They are posted in date order, and the
// cheques and deposits they draw numbered in that order, as a book kept day by day has them.
void DemoActivity::postOrdinaryVouchers(int month, int count) {
    // Day 28 is the latest because every month has it; January starts at 2.
    auto day = [&] {
        return dayOf(year_, month, random_.between(firstDayOf(month), 28));
    };
    std::vector<MonthlyVoucher> vouchers;
    // The list comes with the most needed first, so a small count cuts off the later ones. The
    // first voucher, the payroll, is taken whatever the count.
    for (MonthlyVoucher& voucher : monthlyVouchers(month)) {
        if (!vouchers.empty() && static_cast<int>(vouchers.size()) >= count)
            break;
        vouchers.push_back(std::move(voucher));
    }
    // Fills the rest with random kinds. Values without a case of their own go to the default, the
    // expense paid by cheque. Each voucher is one debit and one credit of the same amount, so it
    // balances by itself.
    while (static_cast<int>(vouchers.size()) < count) {
        switch (random_.between(0, 5)) {
        case 1: {
            const double amount = random_.pesos(3'000, 30'000, 10);
            vouchers.push_back({"E",
                                day(),
                                "Gastos de fondo fijo",
                                {withCost(debit(kOfficeSupplies, amount), "ADM", "OFICINA"),
                                 credit(kCash, amount)}});
            break;
        }
        case 2: {
            const double amount = random_.pesos(2'000, 45'000);
            vouchers.push_back({"E",
                                day(),
                                "Comisiones y mantención cuenta corriente",
                                {debit(kBankCharges, amount),
                                 onBank(credit(kBank, amount), "CARGOS", nextCheque_++)}});
            break;
        }
        case 3: {
            const double amount = random_.pesos(15'000, 180'000, 10);
            vouchers.push_back({"E",
                                day(),
                                "Fletes de despacho a clientes",
                                {withCost(debit(kFreight, amount), "BOD", ""),
                                 onBank(credit(kBank, amount), "CHEQUES", nextCheque_++)}});
            break;
        }
        case 4: {
            const double amount = random_.pesos(5'000, 90'000);
            vouchers.push_back({"I",
                                day(),
                                "Intereses depósito a plazo",
                                {onBank(debit(kBank, amount), "DEPOSITOS", nextDeposit_++),
                                 credit(kInterestEarned, amount)}});
            break;
        }
        default: {
            const std::vector<std::string> expenses = demoExpenseAccounts();
            const std::string& cuenta = random_.pick(expenses);
            const double amount = random_.pesos(10'000, 120'000, 10);
            vouchers.push_back(
                {"E",
                 day(),
                 "Pago de gastos con cheque",
                 {withCost(debit(cuenta, amount), random_.pick(demoCostCentres()).code,
                           expenseItemFor(cuenta)),
                  onBank(credit(kBank, amount), "CHEQUES", nextCheque_++)}});
            break;
        }
        }
    }
    // The sort must be stable: payroll and its payment share the month's last day, and the payment
    // has to stay behind the payroll it clears.
    std::stable_sort(vouchers.begin(), vouchers.end(),
                     [](const MonthlyVoucher& a, const MonthlyVoucher& b) {
                         return a.fecha.toDays() < b.fecha.toDays();
                     });
    // Goes between sorting and posting: before the sort the order is not known yet, and after
    // posting the numbers are already in the tables.
    numberBankDocumentsInOrder(vouchers);
    for (const MonthlyVoucher& voucher : vouchers)
        postVoucher(book_.bd(), voucher.tipo, voucher.fecha, voucher.glosa, voucher.lines);
}

// The numbers drawn for the bank's cheques and deposits, given again in posting order: the
// same numbers, each series rising with the dates.
void DemoActivity::numberBankDocumentsInOrder(std::vector<MonthlyVoucher>& vouchers) {
    // Collects the series' numbers, sorts them and hands them back in the list's order. If the
    // voucher of day 12 drew 8 and that of day 28 drew 7, they end with 7 and 8. Both walks use
    // the same test on the same lines, so there are as many numbers as places. Each voucher here
    // has at most one bank line, so no number needs to be shared.
    auto renumber = [&](auto inSeries) {
        std::vector<double> numbers;
        for (const MonthlyVoucher& voucher : vouchers)
            for (const Line& line : voucher.lines)
                if (line.analysis && inSeries(line.analysis->tipoReferencia))
                    numbers.push_back(line.analysis->referencia);
        std::sort(numbers.begin(), numbers.end());
        std::size_t next = 0;
        for (MonthlyVoucher& voucher : vouchers)
            for (Line& line : voucher.lines)
                if (line.analysis && inSeries(line.analysis->tipoReferencia))
                    line.analysis->referencia = numbers[next++];
    };
    // Deposits have their own counter; cheques and charges both draw from nextCheque_ and so form
    // one series. Sorting them together in a single pass would mix numbers of the two counters.
    renumber([](const std::string& tipo) { return tipo == "DEPOSITOS"; });
    renumber([](const std::string& tipo) { return tipo != "DEPOSITOS"; });
}

// The year's end ------------------------------------------------------------------------------

// The bank statement of each month shows every movement of that month but the last few days of
// December, which the bank has not yet cleared: those stay pending in the reconciliation.
void DemoActivity::reconcileBank() {
    store::TBD& bd = book_.bd();
    // A movement of 20 December is still marked, one of the 21st stays pending.
    const db::Date lastCleared = dayOf(year_, kMonths, 20);
    // The lines are read into a list before any is marked, so marking does not disturb the walk.
    // Those already reconciled are not asked for.
    const std::vector<payments::BankLine> lines =
        payments::readBankLines(bd, kBank, dayOf(year_, 1, 1), lastDayOf(year_, kMonths),
                                payments::ReconciliationView::NotReconciled);
    for (const payments::BankLine& line : lines)
        if (line.fecha.toDays() <= lastCleared.toDays())
            payments::markReconciled(bd, book_.user(), line, line.fecha.month);
}

void DemoActivity::recomputeTotals() {
    // Works on the whole of year_, so it belongs after the postings whose totals it is to include.
    ledgers::recomputeYear(book_.bd(), year_);
}

void DemoActivity::closeYearIntoNext() {
    // The next year's tables with the chart, and its opening voucher with this year's balances,
    // as "&Crea" and "&Genera" make them. The process year stays this one ("C&ierra" is not run),
    // so the demo opens on the year that holds its work.
    maintenance::YearEndClosing closing(book_.bd(), book_.maintenance(), book_.parameters());
    // The next year's tables have to exist before the opening voucher is generated, and the
    // proposed number is asked for only then.
    closing.createNextYear();
    (void)closing.generateOpening(closing.proposedOpeningNumber(), true);
}

} // namespace tesela::demo
