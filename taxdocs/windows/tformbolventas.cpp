/*
 * Keeps a month's sales receipts as numbered ranges, with a list page and an entry page for one
 * range, its amounts and its account lines. showMonth loads rows_ for the process month and branch
 * filter; ingresa and modifica put a row on the entry page through showRow and setEditing. From
 * then on the widgets hold the data: handlers read them with rowOnScreen, recalculate and write
 * amounts back, and acepta stores what rowOnScreen returns. mode_ decides what may change,
 * original_ holds the stored row's key, and filling_ silences handlers while code writes to
 * widgets. A new row's accept button appears only after detalles.
 */
#include "taxdocs/windows/tformbolventas.h"

#include "common/config/program_state.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/core/number_parse.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "platform/db/error.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "platform/text/trim.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformpidecuenta.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_save.h"
#include "taxdocs/daily_book.h"
#include "taxdocs/daily_import.h"
#include "taxdocs/document_checks.h"
#include "taxdocs/document_store.h"
#include "taxdocs/windows/document_fields.h"
#include "taxdocs/windows/window_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

// Empty or unreadable text counts as 0, so a caller cannot tell a bad entry from a zero; detalles,
// for instance, reports an unreadable first number as a missing one.
double amountOf(const QLineEdit* edit) {
    return common::parseChileanNumber(st(edit->text())).value_or(0);
}

// The item grid's columns, in the order entry goes.
enum ItemColumn { kCuenta, kDescripcion, kCentroCosto, kItem, kCantidad, kPrecio, kMonto };

// The captions must follow the order of ItemColumn, since itemsOnScreen, showItems and
// onItemChanged address the cells by those constants.
ItemGridLayout itemGridLayout() {
    ItemGridLayout layout;
    layout.captions = {QStringLiteral("Cuenta"),      QStringLiteral("Descripcion"),
                       QStringLiteral("CentroCosto"), QStringLiteral("Item"),
                       QStringLiteral("Cantidad"),    QStringLiteral("PrecioU"),
                       QStringLiteral("Monto")};
    layout.stretchedColumn = kDescripcion;
    return layout;
}

} // namespace

// The VAT rate is read once here and kept in vatRate_ for the amount calculations and the import,
// so a change to the parameters while the window is open does not reach them.
Tformbolventas::Tformbolventas(store::TBD& bd, store::CompanyParameters& parameters,
                               common::CurrentUser user, common::LinePrinter& printer,
                               QWidget* parent)
    : DocumentWindow(QStringLiteral("Boletas de Ventas"), QStringLiteral("BolVentas"), bd,
                     parameters, std::move(user), printer, parent),
      vatRate_(TaxRates::of(parameters).vat) {
    buildMenuPage();
    buildRowPage();
    resize(1000, 650);
    // Comes last because setEditing touches widgets of the entry page, which must exist by then.
    setEditing(std::nullopt);
}

Tformbolventas::~Tformbolventas() = default;

void Tformbolventas::buildMenuPage() {
    QWidget* page = menuPage();
    btontipo = menuButton(QStringLiteral("Tipo"), [this] {
        // Hiding the box also switches the filter off, since branchFilter looks at its visibility;
        // the list is therefore reloaded after either change.
        editfiltro->setVisible(!editfiltro->isVisible());
        attempt([this] { showMonth(); });
    });
    editfiltro = new QLineEdit(page);
    editfiltro->setPlaceholderText(QStringLiteral("Sucursal"));
    editfiltro->setMaxLength(10);
    editfiltro->setVisible(false);
    connect(editfiltro, &QLineEdit::editingFinished, this,
            [this] { attempt([this] { showMonth(); }); });
    btoningresa = menuButton(QStringLiteral("&Ingresa"), [this] { ingresa(); });
    btonmodifica = menuButton(QStringLiteral("&Modifica"), [this] { modifica(); });
    btonimprime = menuButton(QStringLiteral("Im&prime"), [this] { printBook(true); });
    btonnocentralizados =
        menuButton(QStringLiteral("Imprime &NO Centralizados"), [this] { printBook(false); });
    btoncentraliza = menuButton(QStringLiteral("&Centraliza"), [this] { centraliza(); });
    btondesdeescel = menuButton(QStringLiteral("Desde Escel"), [this] { desdeEscel(); });
    btondesdeescel->setToolTip(qs(dailySheetLayoutHint()));
    btoneliminames =
        menuButton(QStringLiteral("Elimina Mes Completo"), [this] { eliminaMesCompleto(); });
    btonsale = menuButton(QStringLiteral("&Sale"), [this] { close(); });

    // Rights are applied to the buttons once, here. The actions check them again, because they can
    // also be reached without a button, as with the double click on the list.
    enableByRights(btoningresa, btonmodifica, btondesdeescel, btoneliminames);
    btoncentraliza->setEnabled(user().allows(common::TypeRule::CentralizeReceipts));

    gridmenu = new QTableWidget(0, 11, page);
    gridmenu->setHorizontalHeaderLabels(
        {QStringLiteral("Fecha"), QStringLiteral("Tipo"), QStringLiteral("Sucursal"),
         QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Cantidad"),
         QStringLiteral("Total"), QStringLiteral("S/Boletas"), QStringLiteral("Exenta"),
         QStringLiteral("Neto"), QStringLiteral("Procesado")});
    gridmenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridmenu->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridmenu->setSelectionMode(QAbstractItemView::SingleSelection);
    // The right is tested before modifica is called, so a double click by a user who may not
    // modify does nothing instead of raising an error.
    connect(gridmenu, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (user().canModify())
            modifica(row);
    });

    auto* first = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btontipo, editfiltro, btoningresa, btonmodifica,
                                         btonimprime, btonnocentralizados, btoncentraliza})
        first->addWidget(w);
    layOutMenuPage(first, {btondesdeescel, btoneliminames}, btonsale, gridmenu);
}

void Tformbolventas::buildRowPage() {
    QWidget* page = documentPage();
    auto* header = new QGridLayout;
    // Ties each caption to its field, so that the Alt shortcut marked by & moves the focus there.
    auto label = [page](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, page);
        l->setBuddy(buddy);
        return l;
    };
    editdesde = new QLineEdit(page);
    edithasta = new QLineEdit(page);
    editcantidad = new QLineEdit(page);
    // The count is not typed: it is worked out when the last number is left, or comes from the row
    // being shown.
    editcantidad->setReadOnly(true);
    datefecha = new QDateEdit(page);
    datefecha->setCalendarPopup(true);
    datefecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editsucursal = new QLineEdit(page);
    editsucursal->setMaxLength(10);
    editcuenta = new QLineEdit(page);
    lbldescuenta = new QLabel(page);
    editcuentasb = new QLineEdit(page);
    lbldescuentasb = new QLabel(page);
    cboxtipodoc = new QComboBox(page);
    for (const std::string& type : parameters().receiptTypes)
        cboxtipodoc->addItem(qs(type));
    header->addWidget(label(QStringLiteral("&Nº Desde"), editdesde), 0, 0);
    header->addWidget(editdesde, 0, 1);
    header->addWidget(label(QStringLiteral("&Hasta"), edithasta), 0, 2);
    header->addWidget(edithasta, 0, 3);
    header->addWidget(label(QStringLiteral("Canti&dad"), editcantidad), 0, 4);
    header->addWidget(editcantidad, 0, 5);
    header->addWidget(label(QStringLiteral("&Fecha"), datefecha), 1, 0);
    header->addWidget(datefecha, 1, 1);
    header->addWidget(label(QStringLiteral("&Sucursal"), editsucursal), 1, 2);
    header->addWidget(editsucursal, 1, 3);
    header->addWidget(label(QStringLiteral("Tipo Documento"), cboxtipodoc), 1, 4);
    header->addWidget(cboxtipodoc, 1, 5);
    header->addWidget(label(QStringLiteral("C&uenta Contable"), editcuenta), 2, 0);
    header->addWidget(editcuenta, 2, 1);
    header->addWidget(lbldescuenta, 2, 2, 1, 4);
    header->addWidget(label(QStringLiteral("Cta.Contable Venta S/Boletas"), editcuentasb), 3, 0);
    header->addWidget(editcuentasb, 3, 1);
    header->addWidget(lbldescuentasb, 3, 2, 1, 4);

    grpmontos = new QGroupBox(page);
    auto* amounts = new QGridLayout(grpmontos);
    edittotal = new QLineEdit(grpmontos);
    editsinboletas = new QLineEdit(grpmontos);
    editexenta = new QLineEdit(grpmontos);
    editneto = new QLineEdit(grpmontos);
    editiva = new QLineEdit(grpmontos);
    lbliva = new QLabel(qs(TaxRates::of(parameters()).vatText + " % I.V.A."), grpmontos);
    lbliva->setBuddy(editiva);
    const std::pair<QString, QLineEdit*> amountEdits[] = {
        {QStringLiteral("&Total"), edittotal},
        {QStringLiteral("S/Boletas"), editsinboletas},
        {QStringLiteral("&Exenta"), editexenta},
        {QStringLiteral("&Neto"), editneto}};
    int column = 0;
    // The column advances with each field: the four amounts take columns 0 to 3 and leave it at 4,
    // where the VAT label and field go.
    for (const auto& [caption, edit] : amountEdits) {
        auto* l = new QLabel(caption, grpmontos);
        l->setBuddy(edit);
        amounts->addWidget(l, 0, column);
        amounts->addWidget(edit, 1, column++);
    }
    amounts->addWidget(lbliva, 0, column);
    amounts->addWidget(editiva, 1, column);
    for (QLineEdit* edit : {edittotal, editsinboletas, editexenta, editneto, editiva}) {
        edit->setAlignment(Qt::AlignRight);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { onAmountLeft(edit); });
    }
    // dailyRangeLeft works on a copy of the screen, and only valor1, the count, is taken back from
    // it; anything else it might set in that copy is dropped.
    connect(edithasta, &QLineEdit::editingFinished, this, [this] {
        DailyReceiptRow row = rowOnScreen();
        dailyRangeLeft(row);
        editcantidad->setText(amountText(row.valor1));
    });
    connect(editdesde, &QLineEdit::editingFinished, this, [this] { onFirstNumberLeft(); });
    connect(editcuenta, &QLineEdit::editingFinished, this,
            [this] { onAccountLeft(editcuenta, lbldescuenta); });
    // A new document type is treated as if the total had just been left, so the amounts are worked
    // out again. The connection is made after the types were added above, so filling the list does
    // not trigger it.
    connect(cboxtipodoc, &QComboBox::currentTextChanged, this, [this] { onAmountLeft(edittotal); });

    documentLayout()->addLayout(header);
    documentLayout()->addWidget(grpmontos);
    addDocumentFooter(itemGridLayout());
    // Must follow addDocumentFooter, which receives the item grid's layout; the filter is what
    // lets eventFilter see the grid's keys.
    griditems->installEventFilter(this);
    lblnotas = new QLabel(page);
    documentButtons()->insertWidget(2, lblnotas);
}

// A centralized row is open only for viewing, so it does not count as a document that may change.
bool Tformbolventas::documentMayChange() const {
    return editingRow() && mode_ != Mode::View;
}

bool Tformbolventas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == griditems && event->type() == QEvent::KeyPress) {
        // Down on the last row opens the next one.
        const auto* key = static_cast<QKeyEvent*>(event);
        // An empty grid is covered too: with no rows currentRow is -1 and rowCount() - 1 is also
        // -1, so Down opens the first line.
        if (key->key() == Qt::Key_Down && griditems->currentRow() == griditems->rowCount() - 1 &&
            griditems->editable()) {
            griditems->insertRow(griditems->rowCount());
        }
    }
    // The key press is passed on rather than swallowed, so that the grid can still move the
    // cursor, now with a row to move to.
    return DocumentWindow::eventFilter(watched, event);
}

// Distinguishes two cases: a hidden box gives no filter at all, while a visible one gives its
// trimmed text, even when that is empty. isVisibleTo asks about the box relative to its page, so
// the filter still holds while the entry page is in front.
std::optional<std::string> Tformbolventas::branchFilter() const {
    if (!editfiltro->isVisibleTo(menuPage()))
        return std::nullopt;
    return std::string(text::trimmed(st(editfiltro->text())));
}

// Built afresh on each call from the process period and the filter box. The list, the printed book
// and the month deletion share it, so a branch filter in force narrows the scope handed to each of
// them.
DailyMonth Tformbolventas::month() const {
    return {bd().state().process.year(), bd().state().process.month(), branchFilter()};
}

void Tformbolventas::showMonth() {
    // rows_ and the grid are filled in the same order, and modifica uses the grid's row number as
    // an index into rows_. Sorting or filtering the grid alone would open the wrong row.
    rows_ = loadDailyMonth(bd(), month());
    gridmenu->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const DailyReceiptRow& row = rows_[static_cast<std::size_t>(r)];
        const QString texts[] = {
            row.fecha ? pickerDate(*row.fecha).toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            qs(row.tipo),
            qs(row.sucursal),
            qs(numberText(row.desde)),
            qs(numberText(row.hasta)),
            amountText(row.valor1),
            amountText(row.monto),
            amountText(row.valor2),
            amountText(row.valor3),
            amountText(row.neto),
            qs(numberText(row.procesado))};
        // The bound must match both the texts above and the 11 columns of gridmenu. Columns 0 to 2
        // hold date, type and branch; from 3 on they are numbers and align right.
        for (int c = 0; c < 11; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridmenu->setItem(r, c, item);
        }
    }
}

std::optional<std::string> Tformbolventas::pickPostableAccount(const QString& title) {
    registers::Tformpidecuenta chooser(bd(), this);
    return chooser.choose(title);
}

// Makes sure the two accounts needed for entry and import are set and exist. Returns false when
// the user leaves a chooser without picking, and raises an error when a configured code is not in
// the chart of accounts, so callers must stop on false.
bool Tformbolventas::requireReceiptAccounts() {
    // Works on a copy: if the second chooser is abandoned, the first choice is discarded too and
    // nothing is saved.
    store::SpecialAccounts accounts = parameters().accounts;
    if (text::trimmed(accounts.receiptCustomers).empty()) {
        const auto receipts = pickPostableAccount(QStringLiteral("Boletas a Clientes "));
        if (!receipts)
            return false;
        const auto withoutReceipts = pickPostableAccount(QStringLiteral("Ventas Sin Boletas "));
        if (!withoutReceipts)
            return false;
        accounts.receiptCustomers = *receipts;
        accounts.salesWithoutReceipt = *withoutReceipts;
        store::escribeempresa(bd().state().companyFolder(), parameters(), accounts);
    }
    // Runs on each call, not just after a choice, since an account configured earlier may no
    // longer exist.
    for (const std::string& code :
         {parameters().accounts.receiptCustomers, parameters().accounts.salesWithoutReceipt})
        if (!store::findAccount(bd().Cuentas(), code))
            common::raiseUserError("No existe cuenta " + code + " definida en Parámetros ");
    return true;
}

// Prepares an unsaved row with the process period, the filtered branch and the default account.
// Nothing is written to the database until acepta.
void Tformbolventas::ingresa() {
    attempt([this] {
        user().requireRight(common::Right::Insert);
        if (!requireReceiptAccounts())
            return;
        const common::ProcessPeriod& period = bd().state().process;
        DailyReceiptRow row;
        row.anoProceso = period.year();
        row.mesProceso = period.month();
        row.sucursal = branchFilter().value_or("");
        row.tipo = std::string(kReceiptType);
        const db::Date today = bd().today();
        const auto bounds = common::monthBounds(period.year(), period.month());
        // Proposes today when it falls in the process month, otherwise that month's last day. With
        // March 2024 in process and today 10 April 2024, the row starts at 31 March 2024.
        row.fecha = (today.year == period.year() && today.month == period.month()) || !bounds
                        ? today
                        : bounds->last;
        row.cuenta = parameters().accounts.receiptCustomers;
        // Without a key, acepta passes no original row to storeDailyRow; a key left here would
        // make the new entry look like a change to that row.
        original_.reset();
        loaded_ = row;
        showRow(row);
        setEditing(Mode::New);
        editdesde->setFocus();
    });
}

// A negative listRow means the row current in the grid. With nothing selected currentRow is -1,
// and the max with 0 falls back to the first row.
void Tformbolventas::modifica(int listRow) {
    attempt([&] {
        user().requireRight(common::Right::Modify);
        if (rows_.empty())
            common::raiseUserError(kDailyNoRowsInMonth);
        if (listRow < 0)
            listRow = std::max(0, gridmenu->currentRow());
        if (listRow >= static_cast<int>(rows_.size()))
            return;
        if (!requireReceiptAccounts())
            return;
        // The row is read again by its key, because the list may be older than the database: it
        // could have been deleted or centralized since showMonth ran.
        const auto stored = loadDailyRow(bd(), rows_[static_cast<std::size_t>(listRow)].key());
        if (!stored)
            common::raiseUserError(kDailyRowMissing);
        original_ = stored->key();
        loaded_ = *stored;
        showRow(*stored);
        // A centralized row is still shown, but in View mode, where the fields are read-only and
        // acepta and elimina return without acting.
        if (stored->centralized()) {
            setEditing(Mode::View);
            ui::showError(this, qs(kDailyRowCentralized));
            return;
        }
        setEditing(Mode::Modify);
    });
}

// Second step of a new entry: once the first number and the account are given, it shows the split
// notes, opens the item grid with at least one line and reveals the accept button, which
// setEditing keeps hidden in New mode.
void Tformbolventas::detalles() {
    attempt([this] {
        const DailyReceiptRow row = rowOnScreen();
        if (row.desde == 0)
            common::raiseUserError(kDailyNoFirstNumber);
        if (row.cuenta.empty())
            common::raiseUserError(kDailyNoAccount);
        QStringList notes;
        for (const std::string& note : dailySplitNotes(row))
            notes << qs(note);
        lblnotas->setText(notes.join(QStringLiteral("\n")));
        griditems->setEditable(true);
        if (griditems->rowCount() == 0)
            griditems->insertRow(0);
        btonacepta->setVisible(true);
        griditems->setFocus();
    });
}

bool Tformbolventas::acepta() {
    if (!editingRow() || mode_ == Mode::View)
        return false;
    return attempt([this] {
        // original_ tells storeDailyRow which stored row is being replaced, and is empty for a new
        // one. It must be used before setEditing clears it. If storing raises an error, the two
        // calls below are skipped and the entry stays on screen to be corrected.
        storeDailyRow(bd(), user(), rowOnScreen(), original_);
        setEditing(std::nullopt);
        showMonth();
    });
}

void Tformbolventas::cancela(bool ask) {
    if (!editingRow())
        return;
    // Leaving a row that was only being viewed needs no confirmation, as there are no changes to
    // lose.
    if (ask && mode_ != Mode::View &&
        !ui::askYesNo(this, QStringLiteral("Desea Cancelar Modificación Boletas de Ventas")))
        return;
    setEditing(std::nullopt);
    attempt([this] { showMonth(); });
}

void Tformbolventas::elimina(bool ask) {
    // original_ is also set for a centralized row opened in View mode, so the test on mode_ is
    // what keeps that row from being deleted.
    if (!original_ || mode_ != Mode::Modify)
        return;
    if (ask && !ui::askYesNo(this, QStringLiteral("Desea Eliminar Rango Indicado")))
        return;
    attempt([this] {
        // The key is read from original_ here, before setEditing resets it.
        deleteDailyRow(bd(), user(), *original_);
        setEditing(std::nullopt);
        showMonth();
    });
}

void Tformbolventas::printBook(bool centralized) {
    attempt([&] {
        common::askPaperMode(printer(), this);
        // One request serves both reading and printing, so the book's heading data and its rows
        // refer to the same month, branch filter and centralized state.
        const DailyBookRequest request{centralized, month()};
        printDailyBook(printer(), request, readDailyBookRows(bd(), request), &bd().audit());
    });
}

void Tformbolventas::centraliza() {
    attempt([this] {
        user().require(common::TypeRule::CentralizeReceipts);
        // The list is reloaded only when the centralization reports success, so that the voucher
        // numbers in the column "Procesado" are up to date.
        if (centralizeProcessMonth(CentralizedBook::DailySales))
            showMonth();
    });
}

void Tformbolventas::desdeEscel() {
    attempt([this] {
        user().requireRight(common::Right::Insert);
        if (!requireReceiptAccounts())
            return;
        // The context is filled inside the callback, once there is a file to read, and uses the
        // same receipts account and VAT rate as manual entry.
        importSpreadsheet(QStringLiteral("Desde Escel"), [this](const std::filesystem::path& file) {
            DailyImportContext context;
            context.year = bd().state().process.year();
            context.month = bd().state().process.month();
            context.receiptsAccount = parameters().accounts.receiptCustomers;
            context.receiptTypes = parameters().receiptTypes;
            context.vatRate = vatRate_;
            return importDailyWorkbook(bd(), user(), context, file).reportLines();
        });
    });
}

void Tformbolventas::eliminaMesCompleto(bool ask) {
    attempt([&] {
        requireMonthDeletion();
        // The scope is taken once, so the count shown in the question and the deletion refer to
        // the same month and branch.
        const DailyMonth scope = month();
        const MonthDeletion planned = countDailyMonthDeletion(bd(), scope);
        if (ask && !ui::askYesNo(this, qs(monthDeletionQuestion(planned))))
            return;
        // The final report uses the result of the deletion itself, not the earlier count. With ask
        // false both the question and the report are left out.
        const MonthDeletion done = deleteDailyMonth(bd(), user(), scope);
        showMonth();
        if (ask)
            ui::showInformation(this, qs(monthDeletionReport(done)));
    });
}

DailyReceiptRow Tformbolventas::rowOnScreen() const {
    // Starts from the loaded row so that values without a field on the page, such as the process
    // year and month and the voucher number, survive the round trip to the store.
    DailyReceiptRow row = loaded_;
    row.desde = amountOf(editdesde);
    row.hasta = amountOf(edithasta);
    row.valor1 = amountOf(editcantidad);
    const QDate date = datefecha->date();
    row.fecha = db::Date::make(date.year(), date.month(), date.day());
    row.sucursal = std::string(text::trimmed(st(editsucursal->text())));
    row.cuenta = std::string(text::trimmed(st(editcuenta->text())));
    row.tipo = st(cboxtipodoc->currentText());
    row.monto = amountOf(edittotal);
    row.valor2 = amountOf(editsinboletas);
    row.valor3 = amountOf(editexenta);
    row.neto = amountOf(editneto);
    row.iva = amountOf(editiva);
    row.items = itemsOnScreen();
    return row;
}

void Tformbolventas::showRow(const DailyReceiptRow& row) {
    // Choosing the type below fires currentTextChanged; without this flag, a row shown while
    // another is being edited could have its stored amounts recalculated.
    filling_ = true;
    // Zero is shown as an empty field and amountOf reads that back as 0, so the value is
    // unchanged.
    editdesde->setText(row.desde != 0 ? qs(numberText(row.desde)) : QString());
    edithasta->setText(row.hasta != 0 ? qs(numberText(row.hasta)) : QString());
    editcantidad->setText(amountText(row.valor1));
    const auto bounds = common::monthBounds(row.anoProceso, row.mesProceso);
    // The range is set before the date, because the picker would hold the new date to the limits
    // of the month shown before.
    if (bounds)
        datefecha->setDateRange(pickerDate(bounds->first), pickerDate(bounds->last));
    if (row.fecha)
        datefecha->setDate(pickerDate(*row.fecha));
    editsucursal->setText(qs(row.sucursal));
    editcuenta->setText(qs(row.cuenta));
    editcuentasb->setText(qs(parameters().accounts.salesWithoutReceipt));
    editcuentasb->setReadOnly(true);
    showType(cboxtipodoc, qs(row.tipo));
    edittotal->setText(amountText(row.monto));
    editsinboletas->setText(amountText(row.valor2));
    editexenta->setText(amountText(row.valor3));
    editneto->setText(amountText(row.neto));
    editiva->setText(amountText(row.iva));
    lblcentralizado->setText(row.centralized() ? QStringLiteral("Centralizado en comprobante ") +
                                                     qs(numberText(row.procesado))
                                               : QString());
    lblnotas->clear();
    showItems(row.items);
    filling_ = false;
    // Called after filling_ is cleared, so an unknown account in the row is reported at once. For
    // the account of sales without receipts only the description is filled in; onAccountLeft
    // reports errors for editcuenta alone.
    onAccountLeft(editcuenta, lbldescuenta);
    onAccountLeft(editcuentasb, lbldescuentasb);
}

// Single place where the window changes state: no mode shows the list, New and Modify open the
// fields, View leaves them read-only. Returning to the list also drops original_ and loaded_, so
// callers must finish using them first.
void Tformbolventas::setEditing(std::optional<Mode> mode) {
    mode_ = mode;
    const bool editing = mode.has_value();
    const bool changeable = mode == Mode::New || mode == Mode::Modify;
    showDocumentPage(editing);
    editdesde->setReadOnly(mode != Mode::New); // the first number of a stored row stays
    for (QLineEdit* edit : {edithasta, editsucursal, editcuenta, edittotal, editsinboletas,
                            editexenta, editneto, editiva})
        edit->setReadOnly(!changeable);
    datefecha->setEnabled(changeable);
    cboxtipodoc->setEnabled(changeable);
    btondetalles->setEnabled(changeable);
    btonelimina->setEnabled(mode == Mode::Modify && user().canDelete());
    // A stored row can be accepted and its lines edited straight away; a new one has to pass
    // through detalles, which turns both on.
    btonacepta->setVisible(mode == Mode::Modify);
    griditems->setEditable(mode == Mode::Modify);
    if (!editing) {
        original_.reset();
        loaded_ = {};
    }
}

// Recalculates the amounts according to the field just left. The total, sales without receipts and
// the document type go through dailyTotalLeft with the VAT rate; VAT and the exempt amount have
// their own rules; the net is only brought to whole pesos.
void Tformbolventas::onAmountLeft(QLineEdit* edit) {
    if (filling_ || !editingRow() || mode_ == Mode::View)
        return;
    DailyReceiptRow row = rowOnScreen();
    if (edit == edittotal || edit == editsinboletas)
        dailyTotalLeft(row, vatRate_);
    else if (edit == editiva)
        dailyVatLeft(row);
    else if (edit == editexenta)
        dailyExemptLeft(row);
    else
        row.neto = common::wholePesos(row.neto);
    // The five amounts are written back together because a change in one can alter the others; the
    // flag keeps these writes from starting another calculation.
    filling_ = true;
    edittotal->setText(amountText(row.monto));
    editsinboletas->setText(amountText(row.valor2));
    editexenta->setText(amountText(row.valor3));
    editneto->setText(amountText(row.neto));
    editiva->setText(amountText(row.iva));
    filling_ = false;
}

// Checks a new row's first number as soon as it is entered, instead of waiting for acepta. Stored
// rows are skipped, as their number is read-only.
void Tformbolventas::onFirstNumberLeft() {
    if (filling_ || mode_ != Mode::New)
        return;
    const DailyReceiptRow row = rowOnScreen();
    // attempt returns true when nothing was raised, meaning the number is free. If the row already
    // has items the error makes it false, and the code below empties the field for another number.
    if (row.desde != 0 && attempt([&] {
            if (dailyRowHasItems(bd(), row.key()))
                common::raiseUserError(kDailyRowExists);
        }))
        return;
    if (row.desde != 0)
        editdesde->clear();
}

// The description is cleared for an empty or unknown code, so it never keeps the name of the
// previous account.
void Tformbolventas::onAccountLeft(QLineEdit* edit, QLabel* description) {
    const std::string code = std::string(text::trimmed(st(edit->text())));
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd().Cuentas(), code);
    description->setText(account ? qs(account->description) : QString());
    if (!code.empty() && !account && !filling_ && edit == editcuenta)
        ui::showError(this, qs(kAccountUndefined));
}

// Applies the account's rules to the cell just edited. A line without an account is left alone, so
// quantity and price typed before the account do not yet produce an amount.
void Tformbolventas::onItemChanged(int row, int column) {
    if (filling_)
        return;
    const std::string code = st(griditems->trimmedCellText(row, kCuenta));
    if (code.empty())
        return;
    const auto account = store::findAccount(bd().Cuentas(), code);
    if (column == kCuenta && !account) {
        ui::showError(this, qs(kAccountUndefined));
        return;
    }
    if (!account)
        return;
    // Writing to cells makes the grid report further changes; the flag stops this method from
    // calling itself through them.
    filling_ = true;
    // A cost centre typed for an account that does not carry one is erased at once; the expense
    // item below is treated the same way.
    if (column == kCentroCosto && !account->costCentre && griditems->item(row, kCentroCosto))
        griditems->item(row, kCentroCosto)->setText(QString());
    if (column == kItem && !account->expenseItem && griditems->item(row, kItem))
        griditems->item(row, kItem)->setText(QString());
    if ((column == kCantidad || column == kPrecio) && griditems->item(row, kCantidad) &&
        griditems->item(row, kPrecio)) {
        const double quantity =
            common::parseChileanNumber(st(griditems->trimmedCellText(row, kCantidad))).value_or(0);
        const double price =
            common::parseChileanNumber(st(griditems->trimmedCellText(row, kPrecio))).value_or(0);
        // Both factors are needed, so a typed amount is kept otherwise: with quantity 3 and an
        // empty price, the price reads as 0 and "Monto" stays as it was. Once both are present,
        // the computed amount replaces it.
        if (quantity != 0 && price != 0)
            griditems->setItem(
                row, kMonto, new QTableWidgetItem(amountText(common::lineTotal(quantity, price))));
    }
    filling_ = false;
}

std::optional<std::string> Tformbolventas::chooseItemAccount() {
    return pickPostableAccount(QStringLiteral("CUENTAS CONTABLES"));
}

std::vector<DailyReceiptItem> Tformbolventas::itemsOnScreen() const {
    std::vector<DailyReceiptItem> items;
    for (int r = 0; r < griditems->rowCount(); ++r) {
        auto number = [&](int column) {
            return common::parseChileanNumber(st(griditems->trimmedCellText(r, column)))
                .value_or(0);
        };
        DailyReceiptItem item{st(griditems->trimmedCellText(r, kCuenta)),
                              st(griditems->trimmedCellText(r, kDescripcion)),
                              st(griditems->trimmedCellText(r, kCentroCosto)),
                              st(griditems->trimmedCellText(r, kItem)),
                              number(kCantidad),
                              number(kPrecio),
                              number(kMonto)};
        // Blank lines are dropped here, so the empty one opened by detalles or by the Down key
        // does not end up in the stored row.
        if (!item.blank())
            items.push_back(std::move(item));
    }
    return items;
}

// The cells must follow the order of ItemColumn, the same order in which itemsOnScreen reads them
// back.
void Tformbolventas::showItems(const std::vector<DailyReceiptItem>& items) {
    std::vector<QStringList> rows;
    for (const DailyReceiptItem& i : items)
        rows.push_back({qs(i.cuenta), qs(i.descripcion), qs(i.centroCosto), qs(i.item),
                        amountText(i.cantidad), amountText(i.precioU), amountText(i.monto)});
    griditems->showRows(rows, 0);
}

} // namespace tesela::taxdocs
