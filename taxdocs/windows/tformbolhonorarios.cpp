/*
 * Shows the fee receipts of the process month in a grid over the BolHonorarios table and takes one
 * receipt at a time through its own page. The table's current row gives the key by which modifica
 * loads a receipt and eliminaActual deletes one, while ingresa starts from an empty receipt. mode_
 * holds a value just while a receipt is on its page, and loaded_ keeps what the fields started
 * from; receiptOnScreen lays the fields over loaded_, and acepta passes the result to
 * storeFeeReceipt. The storing, deleting, numbering and printing are done by the fee functions
 * called here. Actions that change rows call showMonth afterwards, so that the grid follows the
 * table.
 */
#include "taxdocs/windows/tformbolhonorarios.h"

#include "common/config/program_state.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/tformlista.h"
#include "output/windows/grid_export.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/text/trim.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformhonorarios.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/document_store.h"
#include "taxdocs/fee_annual.h"
#include "taxdocs/fee_book.h"
#include "taxdocs/fee_workbook.h"
#include "taxdocs/windows/document_fields.h"
#include "taxdocs/windows/party_registration.h"
#include "taxdocs/windows/window_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

// The item grid's columns, in the order entry goes.
enum ItemColumn { kCuenta, kDescripcion, kCentroCosto, kItem, kMonto };

// Captions and widths are matched by position with ItemColumn, and itemsOnScreen and showReceipt
// use the same order, so a column added or moved has to change in all of these together.
ItemGridLayout itemGridLayout() {
    ItemGridLayout layout;
    layout.captions = {QStringLiteral("Cuenta"), QStringLiteral("Descripción"),
                       QStringLiteral("Centro Costo"), QStringLiteral("Item"),
                       QStringLiteral("Monto")};
    layout.widthUnits = {2, 4, 3, 2, 3};
    layout.rowNumbersWidth = 30;
    return layout;
}

} // namespace

Tformbolhonorarios::Tformbolhonorarios(store::TBD& bd, store::CompanyParameters& parameters,
                                       common::CurrentUser user, common::LinePrinter& printer,
                                       QWidget* parent)
    : DocumentWindow(QStringLiteral("Boletas de Honorarios Recibidas"),
                     QStringLiteral("Honorarios"), bd, parameters, std::move(user), printer,
                     parent) {
    buildMenuPage();
    buildReceiptPage();
    resize(1100, 700);
    // Comes after both pages are built, because setEditing dereferences the receipt page's
    // widgets. It leaves mode_ empty and the receipt page put away.
    setEditing(false, false);
}

Tformbolhonorarios::~Tformbolhonorarios() = default;

void Tformbolhonorarios::buildMenuPage() {
    QWidget* page = menuPage();
    source_ = new ui::DataSource(&bd().BolHonorarios(), this);
    gridmenu = new ui::DataGrid(page);
    gridmenu->setObjectName(QStringLiteral("gridmenu"));
    gridmenu->setDataSource(source_);
    gridmenu->setReadOnly(true);
    gridmenu->setColumns("Correlativo;tipodocumento;Documento;Rut;Fecha;FechaVencimiento;Neto;"
                         "ValorIva;Total;Cuenta;Procesado");
    // A double click takes the same path as the button, so modifica's check of the right applies
    // to it too.
    connect(gridmenu, &QAbstractItemView::doubleClicked, this, [this] { modifica(); });
    // Kept as text and parsed by firstCertificate whenever certificates or the summary are asked
    // for, so a wrong entry is reported then and not while typing.
    editprimernumero = new QLineEdit(QStringLiteral("1"), page);
    editprimernumero->setObjectName(QStringLiteral("editprimernumero"));
    editprimernumero->setMaximumWidth(80);

    // The lambdas call the actions without arguments, so those that take ask run with its default.
    btoningresa = menuButton(QStringLiteral("&Ingresa"), [this] { ingresa(); });
    btonmodifica = menuButton(QStringLiteral("&Modifica"), [this] { modifica(); });
    btoneliminamenu = menuButton(QStringLiteral("&Elimina"), [this] { eliminaActual(); });
    btonimprime = menuButton(QStringLiteral("Im&prime"), [this] { printBook(true); });
    btonnocentralizados =
        menuButton(QStringLiteral("Imprime &NO Centralizados"), [this] { printBook(false); });
    btoncentraliza = menuButton(QStringLiteral("&Centraliza"), [this] { centraliza(); });
    btoncertificados = menuButton(QStringLiteral("Certificados"), [this] { certificados(); });
    btonresumen = menuButton(QStringLiteral("Resumen"), [this] { resumen(); });
    btondesdeexcel = menuButton(QStringLiteral("Desde Escel"), [this] { desdeExcel(); });
    btondesdeexcel->setToolTip(qs(feeWorkbookLayoutHint()));
    btonexcel = menuButton(QStringLiteral("A Escel"), [this] { aExcel(); });
    btonexcel->setToolTip(QStringLiteral("Exporta las boletas del mes a una planilla, hoja "
                                         "\"Libro Honorarios\", con los nombres de los campos "
                                         "en la primera fila"));
    btonreasigna =
        menuButton(QStringLiteral("Reasigna Correlativo"), [this] { reasignaCorrelativo(); });
    btoneliminames =
        menuButton(QStringLiteral("Elimina Mes Completo"), [this] { eliminaMesCompleto(); });
    btonsale = menuButton(QStringLiteral("&Sale"), [this] { close(); });

    enableByRights(btoningresa, btonmodifica, btondesdeexcel, btoneliminames);
    // These buttons depend on other rights than the four above. eliminaActual and centraliza ask
    // for theirs again when they run, since a disabled button does not stop a direct call.
    btoneliminamenu->setEnabled(user().canDelete());
    btoncentraliza->setEnabled(user().canProcess() &&
                               user().allows(common::TypeRule::CentralizeReceipts));
    btonreasigna->setEnabled(user().canModify());

    auto* first = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btoningresa, btonmodifica, btoneliminamenu, btonimprime,
                                         btonnocentralizados, btoncentraliza, btonreasigna})
        first->addWidget(w);
    first->addStretch();
    auto* caption = new QLabel(QStringLiteral("Primer número"), page);
    caption->setBuddy(editprimernumero);
    layOutMenuPage(first,
                   {caption, editprimernumero, btoncertificados, btonresumen, btondesdeexcel,
                    btonexcel, btoneliminames},
                   btonsale, gridmenu);
}

void Tformbolhonorarios::buildReceiptPage() {
    QWidget* page = documentPage();
    auto* header = new QGridLayout;
    auto edit = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // Puts the label at the given column and its field in the next one. For the rut at row 2,
    // column 0, the label takes column 0 and editrut column 1, which leaves 2 for btonlista and 3
    // to 4 for lblnombre; the amounts start at column 5 for that reason.
    auto caption = [page, header](const QString& text, QWidget* buddy, int row, int column) {
        auto* label = new QLabel(text, page);
        label->setBuddy(buddy);
        header->addWidget(label, row, column);
        header->addWidget(buddy, row, column + 1);
    };
    cboxtipo = new QComboBox(page);
    for (std::string_view type : kFeeReceiptTypes)
        cboxtipo->addItem(qs(type));
    editnumero = edit("editnumero");
    editrut = edit("editrut");
    editrut->setMaxLength(12);
    btonlista = new QPushButton(QStringLiteral("&L"), page);
    btonlista->setToolTip(QStringLiteral("Lista de Profesionales"));
    lblnombre = new QLabel(page);
    datefecha = new QDateEdit(page);
    datevencimiento = new QDateEdit(page);
    for (QDateEdit* date : {datefecha, datevencimiento}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
    }
    spincorrelativo = new QSpinBox(page);
    // QSpinBox clamps what it is given to its range, so a correlative has to lie within 0 and
    // 999999 to come back from receiptOnScreen as it was shown.
    spincorrelativo->setRange(0, 999999);
    editcuenta = edit("editcuenta");
    lbldescuenta = new QLabel(page);
    editbruto = edit("editbruto");
    editretencion = edit("editretencion");
    editliquido = edit("editliquido");
    // The net amount may be typed as well; onAmountLeft has a branch of its own for it.
    editliquido->setReadOnly(false);

    caption(QStringLiteral("Tipo"), cboxtipo, 0, 0);
    caption(QStringLiteral("&Número"), editnumero, 1, 0);
    caption(QStringLiteral("&Profesional Honorario"), editrut, 2, 0);
    header->addWidget(btonlista, 2, 2);
    header->addWidget(lblnombre, 2, 3, 1, 2);
    caption(QStringLiteral("Fecha"), datefecha, 3, 0);
    caption(QStringLiteral("Vencimiento"), datevencimiento, 4, 0);
    caption(QStringLiteral("Co&rrelativo"), spincorrelativo, 5, 0);
    caption(QStringLiteral("Honorarios por Pagar"), editcuenta, 6, 0);
    header->addWidget(lbldescuenta, 6, 2, 1, 3);
    caption(QStringLiteral("&Bruto"), editbruto, 0, 5);
    // Built by hand instead of through caption because the label is kept in a member. A rate text
    // of "10" would read "10% Retención".
    lblretencion = new QLabel(
        qs(parameters().vouchers.withholdingRateText) + QStringLiteral("% Retención"), page);
    lblretencion->setBuddy(editretencion);
    header->addWidget(lblretencion, 1, 5);
    header->addWidget(editretencion, 1, 6);
    caption(QStringLiteral("&Líquido a Pagar"), editliquido, 2, 5);

    documentLayout()->addLayout(header);
    addDocumentFooter(itemGridLayout());

    // editingFinished comes with Return as well as with the loss of focus, so these handlers must
    // bear being run again on text that has not changed. It is not emitted by setText, which is
    // why code that fills a field calls the handler itself where it is needed.
    connect(editrut, &QLineEdit::editingFinished, this, &Tformbolhonorarios::onRutLeft);
    connect(btonlista, &QPushButton::clicked, this, &Tformbolhonorarios::chooseEarner);
    connect(editnumero, &QLineEdit::editingFinished, this, &Tformbolhonorarios::onNumberLeft);
    connect(editcuenta, &QLineEdit::editingFinished, this, &Tformbolhonorarios::onAccountLeft);
    // One handler serves the three amounts; the captured pointer tells it which one was left, and
    // that decides what is recalculated.
    for (QLineEdit* amount : {editbruto, editretencion, editliquido})
        connect(amount, &QLineEdit::editingFinished, this,
                [this, amount] { onAmountLeft(amount); });
    connect(datefecha, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { keepDueDateFrom(date, datevencimiento); });
}

FeeRate Tformbolhonorarios::rate() const {
    // Read at each use: the parameters are loaded again at every company selection.
    return FeeRate::of(parameters());
}

// Lifts the month's range from the table. A closed table, or one in the middle of an edit or
// insert, is left as it is.
void Tformbolhonorarios::releaseMonth() {
    db::Table& table = bd().BolHonorarios();
    if (table.active() && table.state() == db::DataSetState::Browse)
        attempt([&table] { table.cancelRange(); });
}

// Narrows the table, and with it the grid, to the process month. A closed table is passed over
// silently.
void Tformbolhonorarios::showMonth() {
    db::Table& table = bd().BolHonorarios();
    if (!table.active())
        return;
    const common::ProcessPeriod& period = bd().state().process;
    // The index is chosen before the range because the bounds are matched against its leading
    // fields, year and month.
    table.setIndexName("CorrelativoMensual");
    const std::vector<db::Value> month = {db::Value{static_cast<double>(period.year())},
                                          db::Value{static_cast<double>(period.month())}};
    // Both bounds are the same pair: for March 2024 the range runs from {2024, 3} to {2024, 3}, so
    // it holds that month alone.
    table.setRange(month, month);
}

// Moves the window between its two pages and sets mode_, on which acepta, cancela, elimina and
// onNumberLeft depend. With editing false, newReceipt has no effect on mode_. It resets every
// control it touches to a common starting state, so callers make their exceptions after it, as
// modifica does.
void Tformbolhonorarios::setEditing(bool editing, bool newReceipt) {
    if (!editing)
        mode_.reset();
    else
        mode_ = newReceipt ? FeeStoreMode::New : FeeStoreMode::Modify;
    showDocumentPage(editing);
    // Type, rut and number form the key of the stored row, so they are open for a new receipt and
    // locked while one is modified.
    for (QWidget* key : std::initializer_list<QWidget*>{cboxtipo, editrut, btonlista, editnumero})
        key->setEnabled(editing && newReceipt);
    for (QWidget* w :
         std::initializer_list<QWidget*>{datefecha, datevencimiento, spincorrelativo, editcuenta,
                                         editbruto, editretencion, editliquido, btondetalles})
        w->setEnabled(editing);
    // Accepting and the item grid start closed in both modes. A new receipt gets them through
    // detalles, while modifica opens them itself when the receipt is not centralized.
    btonacepta->setVisible(false);
    btoncancela->setVisible(editing);
    // A new receipt has no stored row to delete yet.
    btonelimina->setEnabled(editing && !newReceipt && user().canDelete());
    griditems->setEditable(false);
    // Wipes the notice left by the receipt shown before; modifica writes its own after this call.
    lblcentralizado->clear();
}

// Key of the table's current record, read from the table and not from the grid's cells. A closed
// table or an empty month gives nullopt, on which the callers stop without a message.
std::optional<FeeKey> Tformbolhonorarios::currentKey() const {
    db::Table& table = bd().BolHonorarios();
    if (!table.active() || table.isEmpty())
        return std::nullopt;
    return FeeKey{table.field("tipodocumento").asString(), table.field("Rut").asString(),
                  table.field("Documento").asFloat()};
}

void Tformbolhonorarios::ingresa() {
    attempt([this] {
        user().requireRight(common::Right::Insert);
        const std::vector<std::string> accounts = feePayableAccounts(bd());
        // Without a payable account in the chart the entry is refused before anything on the page
        // changes.
        if (accounts.empty())
            common::raiseUserError(kFeeAccountMissing);
        FeeReceipt r;
        const common::ProcessPeriod& period = bd().state().process;
        r.anoProceso = period.year();
        r.mesProceso = period.month();
        r.fecha = newDocumentDate();
        r.vencimiento = r.fecha;
        // A single payable account is filled in. With two or more the field stays empty, so the
        // choice is left to the user.
        if (accounts.size() == 1)
            r.cuenta = accounts.front();
        r.correlativo = nextFeeCorrelative(bd(), period.year(), period.month());
        // Remembered apart from the receipt because the user may change the number in
        // spincorrelativo; acepta passes both on, so the store can compare them.
        proposedCorrelative_ = r.correlativo;
        // receiptOnScreen starts from loaded_, so a fresh receipt has to replace the former one
        // here, or its fields without a control would pass into the new row.
        loaded_ = r;
        showReceipt(r);
        setEditing(true, true);
        // Has to follow setEditing, since a disabled widget does not take the focus.
        cboxtipo->setFocus();
    });
}

void Tformbolhonorarios::modifica() {
    attempt([this] {
        user().requireRight(common::Right::Modify);
        const auto key = currentKey();
        if (!key)
            return;
        // The receipt is read again by its key with its items, and the user is told if the row can
        // no longer be found.
        const auto receipt = loadFeeReceipt(bd(), *key);
        if (!receipt)
            common::raiseUserError("Boleta de Honorarios NO existe");
        loaded_ = *receipt;
        showReceipt(*receipt);
        setEditing(true, false);
        // setEditing has just enabled the fields, so a centralized receipt is closed again here,
        // after it. The accept button stays hidden and the items stay locked, which leaves the
        // receipt for viewing and Cancel as the way out.
        if (receipt->centralized()) {
            lblcentralizado->setText(qs(kFeeCentralized));
            for (QWidget* w : std::initializer_list<QWidget*>{
                     datefecha, datevencimiento, spincorrelativo, editcuenta, editbruto,
                     editretencion, editliquido, btondetalles, btonelimina})
                w->setEnabled(false);
            return;
        }
        // A stored receipt may be accepted at once, without passing through detalles first.
        btonacepta->setVisible(true);
        griditems->setEditable(true);
    });
}

// Fills the page from a receipt without changing mode_ or loaded_. Setting the texts does not run
// onAmountLeft, so stored amounts appear as they are and are not recalculated from the current
// rate.
void Tformbolhonorarios::showReceipt(const FeeReceipt& r) {
    showType(cboxtipo, qs(r.tipo));
    // Zero stands for no number yet and is shown as an empty field; receiptOnScreen turns the
    // empty field back into 0.
    editnumero->setText(r.documento == 0 ? QString() : qs(numberText(r.documento)));
    editrut->setText(qs(r.rut));
    const auto name = r.rut.empty() ? std::nullopt : feeEarnerName(bd(), r.rut);
    lblnombre->setText(name ? qs(*name) : QString());
    showDates(datefecha, datevencimiento, r.fecha, r.vencimiento);
    spincorrelativo->setValue(static_cast<int>(r.correlativo));
    editcuenta->setText(qs(r.cuenta));
    // The description has to be refreshed by hand, because setText does not emit editingFinished.
    onAccountLeft();
    editbruto->setText(amountText(r.neto));
    editretencion->setText(amountText(r.valorIva));
    editliquido->setText(amountText(r.total));
    std::vector<QStringList> rows;
    for (const FeeItem& item : r.items)
        rows.push_back({qs(item.cuenta), qs(item.descripcion), qs(item.centroCosto), qs(item.item),
                        amountText(item.monto)});
    griditems->showRows(rows, 1);
}

// Collects the grid's lines that hold something; blank rows are skipped, so gaps between lines do
// not reach the store. Codes are trimmed and the description is kept as typed. An amount that
// cannot be read counts as 0.
std::vector<FeeItem> Tformbolhonorarios::itemsOnScreen() const {
    auto cell = [this](int row, int column) {
        return griditems->cellText(row, column);
    };
    std::vector<FeeItem> items;
    for (int row = 0; row < griditems->rowCount(); ++row) {
        FeeItem item{st(cell(row, kCuenta).trimmed()), st(cell(row, kDescripcion)),
                     st(cell(row, kCentroCosto).trimmed()), st(cell(row, kItem).trimmed()),
                     amountFromText(cell(row, kMonto)).value_or(0)};
        if (!item.blank())
            items.push_back(std::move(item));
    }
    return items;
}

// Starts from loaded_ so that what has no field on the page, such as the process year and month,
// is carried over. Amounts and the number become 0 when their text is empty or unreadable, so the
// callers have to treat 0 as missing.
FeeReceipt Tformbolhonorarios::receiptOnScreen() const {
    FeeReceipt r = loaded_;
    r.tipo = std::string(text::trimmed(st(cboxtipo->currentText())));
    r.documento = amountFromText(editnumero->text()).value_or(0);
    r.rut = st(editrut->text());
    // A rut of blanks alone becomes empty, which is what onNumberLeft tests for; otherwise the
    // text is kept exactly as it stands in the field.
    if (text::trimmed(r.rut).empty())
        r.rut.clear();
    r.fecha = engineDate(datefecha->date());
    r.vencimiento = engineDate(datevencimiento->date());
    r.correlativo = spincorrelativo->value();
    r.cuenta = std::string(text::trimmed(st(editcuenta->text())));
    r.neto = amountFromText(editbruto->text()).value_or(0);
    r.valorIva = amountFromText(editretencion->text()).value_or(0);
    r.total = amountFromText(editliquido->text()).value_or(0);
    r.items = itemsOnScreen();
    return r;
}

void Tformbolhonorarios::onRutLeft() {
    const auto typed = typedRut(this, editrut);
    if (!typed)
        return;
    const std::string& rut = *typed;
    attempt([&] {
        // Either a HONORARIOS row in Auxiliares or a name found by feeEarnerName makes the rut
        // known. Registration opens when both are missing; a rut with the row but no name is
        // accepted and shown with an empty name.
        const bool auxiliary =
            store::rowExists(bd().Auxiliares(), {"Tipo", "Rut"},
                             {db::Value{std::string("HONORARIOS")}, db::Value{rut}});
        auto name = feeEarnerName(bd(), rut);
        if (!auxiliary && !name) {
            registerUnknownEarner(rut);
            return;
        }
        lblnombre->setText(name ? qs(*name) : QString());
    });
}

// Opens the register of earners for a rut that was not found. The rut that registerParty returns
// replaces the typed one, and the name is looked up for it, so the two fields agree even when
// another earner was chosen.
void Tformbolhonorarios::registerUnknownEarner(const std::string& rut) {
    registers::Tformhonorarios window(bd(), user(), this);
    const std::string chosen = registerParty(window, bd().Honorarios(), rut,
                                             [this](QDialog& shown) { return runModal(shown); });
    editrut->setText(qs(chosen));
    const auto name = feeEarnerName(bd(), chosen);
    lblnombre->setText(name ? qs(*name) : QString());
}

void Tformbolhonorarios::chooseEarner() {
    attempt([this] {
        forms::Tformlista list(bd().session(), this);
        // The list is first asked for by its kind; if that gives false, the Honorarios table
        // itself is listed, with Rut as the value returned.
        if (!list.listKind(QStringLiteral("HONORARIOS")))
            list.listDataSet(bd().Honorarios(), QStringLiteral("HONORARIOS"), "Nombre;Rut", "Rut");
        if (const auto chosen = list.choose()) {
            editrut->setText(qs(*chosen));
            // Called directly because setText does not announce the end of an edit; a chosen rut
            // thus goes through the same lookup as a typed one.
            onRutLeft();
        }
    });
}

// Checks for a duplicate while a new receipt is entered. It must not run for one being modified,
// whose own stored row would be found as the duplicate, nor after detalles has locked the key.
void Tformbolhonorarios::onNumberLeft() {
    if (!editnumero->isEnabled() || mode_ != FeeStoreMode::New)
        return;
    attempt([this] {
        const FeeReceipt r = receiptOnScreen();
        // The key is incomplete without both number and rut, so there is nothing to look up yet.
        if (r.documento == 0 || r.rut.empty())
            return;
        if (feeReceiptExists(bd(), r.key())) {
            // Emptied before the error is raised, since nothing after the raise would run.
            editnumero->clear();
            common::raiseUserError(kFeeDuplicate);
        }
    });
}

// Recalculates from whichever amount was left. The gross is worked out with the current rate, the
// retention from the amounts alone, and a typed net amount is just brought to whole pesos, leaving
// the other two as they were.
void Tformbolhonorarios::onAmountLeft(QLineEdit* edit) {
    const auto typed = typedAmount(this, edit);
    if (!typed)
        return;
    attempt([&] {
        FeeReceipt r = receiptOnScreen();
        if (edit == editbruto) {
            r.neto = *typed;
            grossLeft(r, rate());
        } else if (edit == editretencion) {
            r.valorIva = *typed;
            retentionLeft(r);
        } else {
            r.total = common::wholePesos(*typed);
        }
        // The three are written back whichever was typed, because the calculation may have changed
        // the others. setText does not emit editingFinished, so this does not call the handler
        // again.
        editbruto->setText(amountText(r.neto));
        editretencion->setText(amountText(r.valorIva));
        editliquido->setText(amountText(r.total));
    });
}

// An empty or unknown code clears the description without a message, which matters because
// showReceipt also calls this while filling the page.
void Tformbolhonorarios::onAccountLeft() {
    const std::string code = std::string(text::trimmed(st(editcuenta->text())));
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd().Cuentas(), code);
    lbldescuenta->setText(account ? qs(account->description) : QString());
}

void Tformbolhonorarios::onItemChanged(int row, int column) {
    checkItemAccount(row, column);
}

// Moves a receipt from its header to its items: it needs rut and number, locks the key and makes
// accepting possible.
void Tformbolhonorarios::detalles() {
    attempt([this] {
        if (editrut->text().trimmed().isEmpty() || editnumero->text().trimmed().isEmpty())
            common::raiseUserError("Identifique el documento con PROFESIONAL - NUMERO ");
        const FeeReceipt r = receiptOnScreen();
        // These are warnings: each is shown and the entry goes on.
        for (const std::string& warning : checkFeeDetails(r, rate()))
            ui::showInformation(this, qs(warning));
        // From here the key stays fixed, so the number already checked for duplicates cannot be
        // exchanged.
        for (QWidget* key :
             std::initializer_list<QWidget*>{cboxtipo, editrut, btonlista, editnumero})
            key->setEnabled(false);
        // Items are opened for a positive net amount. With a net of 0 the grid is not opened here,
        // yet the receipt can still be accepted.
        if (r.total > 0) {
            griditems->setEditable(true);
            if (r.items.empty()) {
                // The gross on one line to start with: most receipts have a single expense.
                const QSignalBlocker quiet(griditems);
                // The signals are blocked so that filling the amount does not set off the handling
                // of a changed cell. With a gross of 100000 and no items, row 0 starts with that
                // amount and an empty account, where the cursor is then placed.
                griditems->setItem(0, kMonto, new QTableWidgetItem(amountText(r.neto)));
            }
            griditems->setFocus();
            griditems->setCurrentCell(0, kCuenta);
        }
        btonacepta->setVisible(true);
    });
}

// Stores the receipt as the fields hold it. The page is closed after storeFeeReceipt has returned,
// so an error raised there leaves the page and the typed values in place.
bool Tformbolhonorarios::acepta() {
    return attempt([this] {
        if (!mode_)
            return;
        FeeStoreOptions options;
        options.mode = *mode_;
        // In a modification proposedCorrelative_ could be left over from an earlier entry, so it
        // is passed on for new receipts alone.
        if (*mode_ == FeeStoreMode::New)
            options.proposedCorrelative = proposedCorrelative_;
        storeFeeReceipt(bd(), user(), receiptOnScreen(), options);
        setEditing(false, false);
        showMonth();
    });
}

void Tformbolhonorarios::cancela(bool ask) {
    if (!mode_)
        return;
    const QString question = *mode_ == FeeStoreMode::New
                                 ? QStringLiteral("Desea Cancelar Ingreso Boletas")
                                 : QStringLiteral("Desea Cancelar Modificación Honorarios");
    if (ask && !ui::askYesNo(this, question))
        return;
    // Emptied before the page closes, so that onRutLeft cannot take up the abandoned rut if the
    // field ends its edit while being disabled.
    editrut->clear();
    setEditing(false, false);
    // The lines before touch controls alone; reading the table is the step that can raise an error
    // here.
    attempt([this] { showMonth(); });
}

// Deletes the receipt on the page, by the key it was loaded with. Without a stored receipt on the
// page, which includes a new one, it does nothing.
void Tformbolhonorarios::elimina(bool ask) {
    if (mode_ != FeeStoreMode::Modify)
        return;
    if (ask && !ui::askYesNo(this, QStringLiteral("Desea Eliminar Boleta de Honorarios")))
        return;
    attempt([this] {
        deleteFeeReceipt(bd(), user(), loaded_.key());
        setEditing(false, false);
        showMonth();
    });
}

// Deletes from the month page, without loading the receipt. The right and the key are checked
// before the question, so an empty month asks nothing.
void Tformbolhonorarios::eliminaActual(bool ask) {
    attempt([&] {
        user().requireRight(common::Right::Delete);
        const auto key = currentKey();
        if (!key)
            return;
        if (ask && !ui::askYesNo(this, QStringLiteral("Desea Eliminar Boleta de Honorarios")))
            return;
        deleteFeeReceipt(bd(), user(), *key);
        showMonth();
    });
}

// The paper is asked for before anything is printed. One request serves both the reading of the
// lines and the printing, so the heading's month and the lines cannot differ.
void Tformbolhonorarios::printBook(bool centralized) {
    attempt([&] {
        common::askPaperMode(printer(), this);
        FeeBookRequest request;
        request.centralized = centralized;
        request.year = bd().state().process.year();
        request.month = bd().state().process.month();
        request.rateText = parameters().vouchers.withholdingRateText;
        printFeeBook(printer(), request, readFeeBookLines(bd(), request), &bd().audit());
    });
}

void Tformbolhonorarios::centraliza() {
    attempt([this] {
        user().requireRight(common::Right::Process);
        user().require(common::TypeRule::CentralizeReceipts);
        // The grid is read again just when the shared routine reports true.
        if (centralizeProcessMonth(CentralizedBook::FeeReceipts))
            showMonth();
    });
}

// Raises an error unless the text is a whole number from 1 up: "15" gives 15, while "", "abc" and
// "0" are refused. Callers run it inside attempt.
int Tformbolhonorarios::firstCertificate() const {
    bool ok = false;
    const int first = editprimernumero->text().trimmed().toInt(&ok);
    if (!ok || first < 1)
        common::raiseUserError("Primer número no válido : " + st(editprimernumero->text()));
    return first;
}

void Tformbolhonorarios::certificados() {
    attempt([this] {
        const FeeFactors factors = feeFactorsOf(parameters().factors, kCertificateFactorsMessage);
        const int year = bd().state().process.year();
        // The arguments are evaluated before the call, so a wrong first number or an error in
        // reading the year stops the run before a certificate is printed. The whole process year
        // is covered, not the month.
        printFeeCertificates(printer(), year, factors,
                             readFeeYear(bd(), year, factors, firstCertificate()), bd().today());
    });
}

void Tformbolhonorarios::resumen() {
    attempt([this] {
        const FeeFactors factors = feeFactorsOf(parameters().factors, kSummaryFactorsMessage);
        const int year = bd().state().process.year();
        // The summary reads the year with the same first number as the certificates, so a wrong
        // one refuses it too.
        printFeeSummary(printer(), year, readFeeYear(bd(), year, factors, firstCertificate()));
    });
}

void Tformbolhonorarios::desdeExcel() {
    attempt([this] {
        user().requireRight(common::Right::Insert);
        importSpreadsheet(QStringLiteral("Desde Escel"), [this](const std::filesystem::path& file) {
            // Period and rate are read when the import runs on the file, so the receipts go to the
            // process month current at that moment.
            const common::ProcessPeriod& period = bd().state().process;
            return feeImportReportLines(
                importFeeWorkbook(bd(), user(), {period.year(), period.month(), rate()}, file));
        });
    });
}

void Tformbolhonorarios::aExcel() {
    output::exportGridToSpreadsheet(this, *gridmenu, "Libro Honorarios");
}

void Tformbolhonorarios::reasignaCorrelativo() {
    attempt([this] {
        const common::ProcessPeriod& period = bd().state().process;
        reassignFeeCorrelatives(bd(), user(), period.year(), period.month());
        // The grid runs on the CorrelativoMensual index, so new numbers can change the order of
        // the rows.
        showMonth();
    });
}

void Tformbolhonorarios::eliminaMesCompleto(bool ask) {
    attempt([&] {
        requireMonthDeletion();
        const common::ProcessPeriod& period = bd().state().process;
        // Counted beforehand so that the question can say what would be deleted; nothing is
        // removed until it is answered with yes.
        const FeeMonthDeletion planned = countFeeMonthDeletion(bd(), period.year(), period.month());
        if (ask && !ui::askYesNo(this, qs(feeMonthDeletionQuestion(planned))))
            return;
        const FeeMonthDeletion done = deleteFeeMonth(bd(), user(), period.year(), period.month());
        showMonth();
        // Reports the number returned by the deletion itself, not the one counted for the
        // question.
        ui::showInformation(this, QStringLiteral("Boletas eliminadas : ") +
                                      QString::number(done.deleted));
    });
}

} // namespace tesela::taxdocs
