/*
 * Joins the header table of one book, sales or purchases, to a menu page with the month's
 * documents and a page for editing one of them. An edit starts in ingresa or modifica, which keep
 * the document in loaded_ and set mode_; the boxes are filled from it and documentOnScreen reads
 * them back over a copy. For a new document detalles checks the heading, locks the key and shows
 * the accept button; acepta then stores. Each way out passes through setEditing, which empties
 * mode_, and showMonth, which narrows the shared table again.
 */
#include "taxdocs/windows/tax_document_window.h"

#include "common/access/user_types.h"
#include "common/config/program_state.h"
#include "common/core/number_format.h"
#include "common/core/peso_rounding.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/tformlista.h"
#include "output/windows/grid_export.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/sql_text.h"
#include "platform/text/trim.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformclientes.h"
#include "registers/windows/tformproveedores.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_types.h"
#include "taxdocs/month_deletion.h"
#include "taxdocs/tax_book_print.h"
#include "taxdocs/windows/document_fields.h"
#include "taxdocs/windows/party_registration.h"
#include "taxdocs/windows/scoped_table_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

bool sales(TaxBook book) {
    return book == TaxBook::Sales;
}

// The table belongs to the data module and other windows use it too, so a range or filter set
// through this reference shows there as well; releaseMonth undoes both.
db::Table& headersOf(store::TBD& bd, TaxBook book) {
    return sales(book) ? bd.Ventas() : bd.COMPRAS();
}

// The item grid's columns, in the order entry goes.
enum ItemColumn { kCuenta, kDescripcion, kCentroCosto, kItemGasto, kCantidad, kPrecio, kTotal };

// The units add up to 16, the divisor ItemGrid::sizeColumns uses. If a column is added or a unit
// changed without keeping that sum, the columns no longer fill the width.
ItemGridLayout itemGridLayout() {
    ItemGridLayout layout;
    layout.captions = {QStringLiteral("Cuenta"),       QStringLiteral("Descripción"),
                       QStringLiteral("Centro Costo"), QStringLiteral("Item Gasto"),
                       QStringLiteral("Cantidad"),     QStringLiteral("Precio Unitario"),
                       QStringLiteral("Total")};
    // Units of the grid's width: account 2, description 4, cost centre 3, item 2, quantity 1,
    // price 2, total 2.
    layout.widthUnits = {2, 4, 3, 2, 1, 2, 2};
    layout.rowNumbersWidth = 45;
    return layout;
}

} // namespace

// The rates are read once, here, so a later change of the parameters does not reach an open
// window. Both pages must be built before setEditing, which touches widgets of each of them.
TaxDocumentWindow::TaxDocumentWindow(TaxBook book, store::TBD& bd,
                                     store::CompanyParameters& parameters, common::CurrentUser user,
                                     common::LinePrinter& printer, QWidget* parent)
    : DocumentWindow(sales(book) ? QStringLiteral("Documentos de Ventas")
                                 : QStringLiteral("Documentos de Compras"),
                     sales(book) ? QStringLiteral("Ventas") : QStringLiteral("Compras"), bd,
                     parameters, std::move(user), printer, parent),
      book_(book), rates_(TaxRates::of(parameters)) {
    buildMenuPage();
    buildDocumentPage();
    resize(1100, 700);
    setEditing(false, false);
}

TaxDocumentWindow::~TaxDocumentWindow() = default;

// The grid shows the shared header table itself, read-only, so what it lists is whatever range and
// filter showMonth left on that table. The two books have different columns: purchases begin with
// Correlativo, sales include Vendedor.
void TaxDocumentWindow::buildMenuPage() {
    source_ = new ui::DataSource(&headersOf(bd(), book_), this);
    gridmenu = new ui::DataGrid(menuPage());
    gridmenu->setObjectName(QStringLiteral("gridmenu"));
    gridmenu->setDataSource(source_);
    gridmenu->setReadOnly(true);
    gridmenu->setColumns(sales(book_)
                             ? "TipoDocumento;Documento;Rut;Fecha;FechaVencimiento;Neto;Exento;"
                               "ValorIva;imp1;Total;Vendedor;Procesado"
                             : "Correlativo;TipoDocumento;Documento;Rut;Fecha;FechaVencimiento;"
                               "Neto;Exento;ValorIva;Impuestos;Total;Procesado");
    connect(gridmenu, &QAbstractItemView::doubleClicked, this, [this] { modifica(); });

    btoningresa = menuButton(QStringLiteral("&Ingresa"), [this] { ingresa(); });
    btonmodifica = menuButton(QStringLiteral("&Modifica"), [this] { modifica(); });
    btonimprime = menuButton(sales(book_) ? QStringLiteral("Im&prime")
                                          : QStringLiteral("Imprime &Libro de Compras"),
                             [this] { printBook(true); });
    btonnocentralizados =
        menuButton(QStringLiteral("Imprime &NO Centralizados"), [this] { printBook(false); });
    btoncentraliza = menuButton(QStringLiteral("&Centraliza"), [this] { centraliza(); });
    btonexcel = menuButton(QStringLiteral("A Excel"), [this] { aExcel(); });
    btondesdeexcel = menuButton(QStringLiteral("Desde Excel"), [this] { desdeExcel(); });
    btondesdeexcel->setToolTip(qs(workbookLayoutHint(book_, false)));
    btoneliminames =
        menuButton(QStringLiteral("Elimina Mes Completo"), [this] { eliminaMesCompleto(); });
    btonsii = menuButton(QStringLiteral("Lee desde SII"), [this] { leeDesdeSii(); });
    btonsii->setToolTip(qs(registerLayoutHint(book_)));
    btonsale = menuButton(QStringLiteral("&Sale"), [this] { close(); });
    chkunalinea = new QCheckBox(QStringLiteral("En una línea"), menuPage());

    enableByRights(btoningresa, btonmodifica, btondesdeexcel, btoneliminames);
    // Reading the register file inserts documents, so this button follows the insert right, the
    // same one importWith demands when it runs.
    btonsii->setEnabled(user().canInsert());
    // As the main menu: a "DIGITADOR" enters documents but does not centralize them.
    btoncentraliza->setEnabled(user().type() != common::kDigitador);

    menuButtons_ = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btoningresa, btonmodifica, btonimprime,
                                                      btonnocentralizados, btoncentraliza})
        menuButtons_->addWidget(w);
    layOutMenuPage(menuButtons_, {btonexcel, btondesdeexcel, btoneliminames, btonsii, chkunalinea},
                   btonsale, gridmenu);
}

// Lays the heading out in a grid: the identification, dates and account from column 0 on, the
// amounts in columns 6 and 7. The item grid and the footer buttons come from addDocumentFooter, so
// the code that places btonpago and the tab order has to stay after that call.
void TaxDocumentWindow::buildDocumentPage() {
    QWidget* page = documentPage();
    header_ = new QGridLayout;
    auto label = [page](const QString& text) {
        return new QLabel(text, page);
    };
    auto edit = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    editrut = edit("editrut");
    editrut->setMaxLength(12);
    btonlista = new QPushButton(QStringLiteral("&L"), page);
    btonlista->setToolTip(sales(book_) ? QStringLiteral("Lista de Clientes")
                                       : QStringLiteral("Lista de Proveedores"));
    lblnombre = label(QString());
    cboxtipo = new QComboBox(page);
    cboxtipo->setObjectName(QStringLiteral("cboxtipo"));
    // Each book offers its own document types, and the order of that list is the order in the box.
    const auto& types = sales(book_) ? salesDocumentTypes() : purchaseDocumentTypes();
    for (const DocumentType& type : types)
        cboxtipo->addItem(qs(type.code));
    editnumero = edit("editnumero");
    datefecha = new QDateEdit(page);
    datevencimiento = new QDateEdit(page);
    for (QDateEdit* date : {datefecha, datevencimiento}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
    }
    editcuenta = edit("editcuenta");
    lbldescuenta = label(QString());
    editfactura = edit("editfactura");
    lblfactura = label(QStringLiteral("Factura"));
    chkpagada = new QCheckBox(QStringLiteral("Pagada"), page);
    editneto = edit("editneto");
    editexento = edit("editexento");
    editiva = edit("editiva");
    lbliva = label(qs(rates_.vatText) + QStringLiteral(" % I.V.A."));
    editotros = edit("editotros");
    lblotros = label(sales(book_) ? QStringLiteral("I.L.A.") : QStringLiteral("&IMPUESTOS"));
    edittotal = edit("edittotal");

    header_->addWidget(
        label(sales(book_) ? QStringLiteral("Cliente") : QStringLiteral("&Proveedor")), 0, 0);
    header_->addWidget(editrut, 0, 1);
    header_->addWidget(btonlista, 0, 2);
    header_->addWidget(lblnombre, 0, 3, 1, 3);
    header_->addWidget(label(QStringLiteral("Tipo")), 1, 0);
    header_->addWidget(cboxtipo, 1, 1);
    header_->addWidget(label(QStringLiteral("Número")), 1, 2);
    header_->addWidget(editnumero, 1, 3);
    header_->addWidget(label(QStringLiteral("Fecha")), 2, 0);
    header_->addWidget(datefecha, 2, 1);
    header_->addWidget(label(QStringLiteral("Vencimiento")), 2, 2);
    header_->addWidget(datevencimiento, 2, 3);
    header_->addWidget(label(sales(book_) ? QStringLiteral("Clientes por Cobrar")
                                          : QStringLiteral("Proveedores por Pagar")),
                       3, 0);
    header_->addWidget(editcuenta, 3, 1);
    header_->addWidget(lbldescuenta, 3, 2, 1, 2);
    header_->addWidget(lblfactura, 4, 0);
    header_->addWidget(editfactura, 4, 1);
    header_->addWidget(chkpagada, 4, 2);
    const bool salesBook = sales(book_);
    header_->addWidget(label(salesBook ? QStringLiteral("NETO") : QStringLiteral("&NETO")), 0, 6);
    header_->addWidget(editneto, 0, 7);
    header_->addWidget(label(salesBook ? QStringLiteral("EXENTO") : QStringLiteral("&EXENTO")), 1,
                       6);
    header_->addWidget(editexento, 1, 7);
    header_->addWidget(lbliva, 2, 6);
    header_->addWidget(editiva, 2, 7);
    header_->addWidget(lblotros, 3, 6);
    header_->addWidget(editotros, 3, 7);
    header_->addWidget(label(salesBook ? QStringLiteral("TOTAL") : QStringLiteral("T&OTAL")), 4, 6);
    header_->addWidget(edittotal, 4, 7);

    // A caption with a mnemonic takes the focus to the field beside it.
    for (int row = 0; row < header_->rowCount(); ++row)
        for (int column = 0; column + 1 < header_->columnCount(); ++column) {
            auto* caption =
                header_->itemAtPosition(row, column)
                    ? qobject_cast<QLabel*>(header_->itemAtPosition(row, column)->widget())
                    : nullptr;
            // This looks at the widgets already placed, so it has to follow the addWidget calls.
            // In purchases "&Proveedor" at row 0, column 0 gets editrut at column 1 as its buddy,
            // and "&IMPUESTOS" at row 3, column 6 gets editotros. A caption without a mnemonic
            // gets none.
            QLayoutItem* next = header_->itemAtPosition(row, column + 1);
            if (caption && next && next->widget() && caption->text().contains(u'&'))
                caption->setBuddy(next->widget());
        }

    documentLayout()->addLayout(header_);
    addDocumentFooter(itemGridLayout());
    // "Pago" stands beside "&Detalles" and follows the item grid in the keyboard order.
    btonpago = new QPushButton(QStringLiteral("Pago"), page);
    btonpago->setEnabled(false); // the payment of documents comes with its own window
    documentButtons()->insertWidget(1, btonpago);
    QWidget::setTabOrder(griditems, btonpago);

    connect(editrut, &QLineEdit::editingFinished, this, &TaxDocumentWindow::onRutLeft);
    connect(editnumero, &QLineEdit::editingFinished, this, &TaxDocumentWindow::onNumberLeft);
    // The box is captured by value, since the loop variable is gone by the time the signal
    // arrives; onAmountLeft compares that pointer to know which amount was left.
    for (QLineEdit* amount : {editneto, editexento, editiva, editotros, edittotal})
        connect(amount, &QLineEdit::editingFinished, this,
                [this, amount] { onAmountLeft(amount); });
    connect(cboxtipo, &QComboBox::currentTextChanged, this, &TaxDocumentWindow::onTypeChanged);
    // This also fires when code sets the date, not only when the user does. The test on mode_
    // limits the identification check to a new sales document that is already open.
    connect(datefecha, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        keepDueDateFrom(date, datevencimiento);
        // Sales identify the document before its date is changed.
        if (sales(book_) && mode_ == StoreMode::New)
            attempt([this] {
                checkIdentification(book_, st(editrut->text()), st(cboxtipo->currentText()),
                                    st(editnumero->text()));
            });
    });
    connect(btonlista, &QPushButton::clicked, this, &TaxDocumentWindow::chooseFromList);
    connect(editcuenta, &QLineEdit::editingFinished, this, &TaxDocumentWindow::onAccountLeft);
    // A line edit has no signal for F4, so the window watches the box's key presses in
    // eventFilter.
    editcuenta->installEventFilter(this);
    editcuenta->setToolTip(QStringLiteral("F4: lista de cuentas"));
}

void TaxDocumentWindow::releaseMonth() {
    // The shared dataset goes back to the whole table for the other windows.
    db::Table& table = headersOf(bd(), book_);
    // A table in the middle of an insert or edit, or not open, is left as it is: moving the range
    // then would disturb a record someone is still typing.
    if (table.active() && table.state() == db::DataSetState::Browse)
        attempt([&table] {
            table.cancelRange();
            table.setFiltered(false);
        });
}

// Refused while a document is open, because refreshing the tables and the month would pull them
// from under the edit. The tables are reloaded only when something was stored, and the result
// tells whether it was, whatever becomes of the redisplay.
bool TaxDocumentWindow::centraliza() {
    if (editingDocument())
        return false;
    const bool stored =
        centralizeProcessMonth(sales(book_) ? CentralizedBook::Sales : CentralizedBook::Purchases);
    if (stored) {
        refreshBookDatasets(bd(), book_);
        attempt([this] { showMonth(); });
    }
    return stored;
}

// Narrows the shared table to the process month and, when branchFilter names one, to that branch.
// The old filter is switched off first, so that a branch chosen earlier does not linger when there
// is none now. Nothing happens while the table is closed.
void TaxDocumentWindow::showMonth() {
    db::Table& table = headersOf(bd(), book_);
    if (!table.active())
        return;
    if (table.filtered())
        table.setFiltered(false);
    const common::ProcessPeriod& period = bd().state().process;
    table.setIndexName("Mes");
    // The same pair is both the start and the end of the range, so only exact matches on year and
    // month remain: for March 2023 that is 2023 and 3 at either end. The range works on the fields
    // of the index selected just above.
    const std::vector<db::Value> month = {db::Value{static_cast<double>(period.year())},
                                          db::Value{static_cast<double>(period.month())}};
    table.setRange(month, month);
    if (const auto branch = branchFilter()) {
        // Branch codes come from the cost centres; one with a quote could not be a literal.
        if (branch->find('\'') != std::string::npos)
            common::raiseUserError("Código de sucursal no válido : " + *branch);
        // The branch goes into the filter as a quoted literal, for example Vendedor = '01', which
        // is why the quote is refused just before.
        table.setFilterText("Vendedor = '" + *branch + "'");
        table.setFiltered(true);
    }
}

bool TaxDocumentWindow::editingDocument() const {
    return mode_.has_value();
}

// The one place in this code where mode_ changes: empty on the menu page, New or Modify on the
// document page. It sets the strictest start, with the accept button hidden and the items closed;
// modifica and detalles open them afterwards, so they must do it after this call. The key boxes
// can be typed in only for a new document, since a stored one is found by its key.
void TaxDocumentWindow::setEditing(bool editing, bool newDocument) {
    if (!editing)
        mode_.reset();
    else
        mode_ = newDocument ? StoreMode::New : StoreMode::Modify;
    showDocumentPage(editing);
    for (QWidget* key : std::initializer_list<QWidget*>{editrut, btonlista, editnumero})
        key->setEnabled(editing && newDocument);
    cboxtipo->setEnabled(editing && newDocument && sales(book_));
    btonacepta->setVisible(false);
    btoncancela->setVisible(editing);
    btonelimina->setEnabled(editing && !newDocument && user().canDelete());
    griditems->setEditable(false);
}

// The key of the record under the menu grid's cursor, or nothing when the table is closed or
// empty. Purchases include the supplier's RUT, so two suppliers may have a document of the same
// type and number; sales leave the RUT empty, as type and number are enough.
std::optional<DocumentKey> TaxDocumentWindow::currentKey() const {
    db::Table& table = headersOf(bd(), book_);
    if (!table.active() || table.isEmpty())
        return std::nullopt;
    return DocumentKey{sales(book_) ? std::string() : table.field("Rut").asString(),
                       table.field("TipoDocumento").asString(), table.field("Documento").asFloat()};
}

QString TaxDocumentWindow::accountType() const {
    return sales(book_) ? QStringLiteral("CLIENTES") : QStringLiteral("PROVEEDORES");
}

// The dataset is not put into insert state: a new document lives in loaded_ and on the screen
// until acepta stores it. Cancelling therefore has no half-made record to undo.
void TaxDocumentWindow::ingresa() {
    attempt([this] {
        user().requireRight(common::Right::Insert);
        if (!readyForNewDocument())
            return;
        db::Connection& c = documentsConnection(bd(), book_);
        std::vector<std::string> accounts;
        {
            // The statement lives in this inner block, so it is finished before any message or
            // page change that follows. The account type is bound as a parameter, and a null code
            // is skipped.
            db::Statement query =
                c.prepare("SELECT Cuenta FROM " + db::quoteIdentifier(bd().Cuentas().tableName()) +
                          " WHERE TipoCuenta = ? ORDER BY Cuenta");
            query.bindAll({db::Value{st(accountType())}});
            while (query.step()) {
                const db::Value code = query.column(0);
                if (const auto* s = std::get_if<std::string>(&code))
                    accounts.push_back(*s);
            }
        }
        if (accounts.empty())
            common::raiseUserError(
                sales(book_) ? "Debe definir en Plan de Cuentas : \"Clientes por Cobrar\" "
                             : "Debe definir en Plan de Cuentas : \"Proveedores por Pagar\" ");
        TaxDocument d;
        d.book = book_;
        const common::ProcessPeriod& period = bd().state().process;
        d.anoProceso = period.year();
        d.mesProceso = period.month();
        d.fecha = newDocumentDate();
        d.vencimiento = d.fecha;
        // A single matching account is filled in at once. With several, the account of the last
        // document stored from this window is proposed, which is empty until acepta has stored
        // one, unless it was set elsewhere.
        d.cuenta = accounts.size() == 1 ? accounts.front() : lastAccount_;
        // The type left in the box is kept, so a run of documents of the same type need not choose
        // it each time.
        d.tipo = cboxtipo->currentText().toStdString();
        fillNewDocument(d);
        loaded_ = d;
        // Shown before setEditing on purpose: with no document open, mode_ is still empty while
        // the dates are filled in, and the date handler does not check an identification nobody
        // has typed yet.
        showDocument(d);
        setEditing(true, true);
        editrut->setFocus();
    });
}

// Loads the whole document by its key rather than from the grid's record, since it may have been
// removed meanwhile; that case is reported. A centralized document opens too, but only to be
// looked at: its fields, the delete button and the items stay closed, and no accept button
// appears.
void TaxDocumentWindow::modifica() {
    attempt([this] {
        user().requireRight(common::Right::Modify);
        const auto key = currentKey();
        if (!key)
            return;
        const auto document = loadDocument(bd(), book_, *key);
        if (!document)
            common::raiseUserError("Documento NO existe");
        loaded_ = *document;
        showDocument(*document);
        setEditing(true, false);
        const bool centralized = document->centralized();
        // This has to come after showDocument, which clears the label.
        lblcentralizado->setText(centralized ? qs(centralizedMessage(book_)) : QString());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 cboxtipo, datefecha, datevencimiento, editcuenta, editfactura, chkpagada, editneto,
                 editexento, editiva, editotros, edittotal, btondetalles})
            w->setEnabled(!centralized);
        // Repeats the delete right, because this line overrides what setEditing decided from it.
        btonelimina->setEnabled(!centralized && user().canDelete());
        // The loop above has just enabled the type along with the other fields; it is part of the
        // key, so it is closed again.
        cboxtipo->setEnabled(false);
        if (!centralized) {
            btonacepta->setVisible(true);
            griditems->setEditable(true);
        }
    });
}

// Fills the boxes from a document without changing mode_ or loaded_. An empty type leaves the box
// at its present choice, and a document or invoice number of 0 shows as an empty box, which
// documentOnScreen reads back as 0.
void TaxDocumentWindow::showDocument(const TaxDocument& d) {
    editrut->setText(qs(d.rut));
    if (!d.tipo.empty())
        showType(cboxtipo, qs(d.tipo));
    editnumero->setText(d.numero == 0 ? QString() : qs(numberText(d.numero)));
    showDates(datefecha, datevencimiento, d.fecha, d.vencimiento);
    editcuenta->setText(qs(d.cuenta));
    // An account missing from the chart just leaves the description empty here; the message about
    // it belongs to onAccountLeft, when the user leaves the box.
    const auto account =
        d.cuenta.empty() ? std::nullopt : store::findAccount(bd().Cuentas(), d.cuenta);
    lbldescuenta->setText(account ? qs(account->description) : QString());
    editfactura->setText(d.factura == 0 ? QString() : qs(numberText(d.factura)));
    chkpagada->setChecked(d.pagada == "S");
    editneto->setText(amountText(d.neto));
    editexento->setText(amountText(d.exento));
    editiva->setText(amountText(d.valorIva));
    editotros->setText(amountText(d.otherTaxes()));
    edittotal->setText(amountText(d.total));
    lblcentralizado->clear();
    // Called by hand because the box signals only a change of text: if the type is the same as
    // before, the reference field would otherwise not be set up.
    onTypeChanged();
    showExtraFields(d);
    showItems(d.items);
}

// Starts from a copy of loaded_, so whatever has no box on the page keeps the value it was loaded
// with. An empty or unreadable number counts as 0. The items are replaced as a whole by those in
// the grid.
TaxDocument TaxDocumentWindow::documentOnScreen() const {
    TaxDocument d = loaded_;
    d.book = book_;
    d.rut = std::string(text::trimmed(st(editrut->text())));
    d.tipo = std::string(text::trimmed(st(cboxtipo->currentText())));
    d.numero = amountFromText(editnumero->text()).value_or(0);
    d.fecha = engineDate(datefecha->date());
    d.vencimiento = engineDate(datevencimiento->date());
    d.cuenta = std::string(text::trimmed(st(editcuenta->text())));
    d.factura = amountFromText(editfactura->text()).value_or(0);
    d.pagada = chkpagada->isChecked() ? "S" : "N";
    d.neto = amountFromText(editneto->text()).value_or(0);
    d.exento = amountFromText(editexento->text()).value_or(0);
    d.valorIva = amountFromText(editiva->text()).value_or(0);
    // One box serves both books, but its value goes to a different field in each: imp1 for sales,
    // impuestos for purchases.
    const double others = amountFromText(editotros->text()).value_or(0);
    if (sales(book_))
        d.imp1 = others;
    else
        d.impuestos = others;
    d.total = amountFromText(edittotal->text()).value_or(0);
    readExtraFields(d);
    d.items = itemsOnScreen();
    return d;
}

// The cells of a row must follow the order of ItemColumn, because itemsOnScreen reads them back by
// those positions. The total is worked out from the item and is never read back.
void TaxDocumentWindow::showItems(const std::vector<DocumentItem>& items) {
    std::vector<QStringList> rows;
    for (const DocumentItem& item : items)
        rows.push_back(
            {qs(item.cuenta), qs(item.descripcion), qs(item.centroCosto), qs(item.itemGasto),
             qs(common::formatNumber(item.cantidad, common::kUpToTwoDecimalsFormat)),
             qs(common::formatNumber(item.precioUnitario, common::kUpToTwoDecimalsFormat)),
             amountText(item.total())});
    // One empty row is added for the next entry; itemsOnScreen drops it again if it stays blank.
    griditems->showRows(rows, 1);
}

// Blank rows are skipped wherever they stand, so a gap in the grid does not become an item, and
// the items close up in their order. Texts are taken as typed, without trimming.
std::vector<DocumentItem> TaxDocumentWindow::itemsOnScreen() const {
    std::vector<DocumentItem> items;
    auto cell = [this](int row, int column) {
        return griditems->cellText(row, column);
    };
    for (int row = 0; row < griditems->rowCount(); ++row) {
        DocumentItem item{st(cell(row, kCuenta)),
                          st(cell(row, kDescripcion)),
                          st(cell(row, kCentroCosto)),
                          st(cell(row, kItemGasto)),
                          amountFromText(cell(row, kCantidad)).value_or(0),
                          amountFromText(cell(row, kPrecio)).value_or(0)};
        if (!item.blank())
            items.push_back(std::move(item));
    }
    return items;
}

// Checks the account rules first and stops if they refuse the cell; otherwise it works out the
// row's total when the account, quantity or price changed. The blocker is needed because writing
// the total is itself a cell change and would bring the grid back here.
void TaxDocumentWindow::onItemChanged(int row, int column) {
    const QSignalBlocker quiet(griditems);
    if (!checkItemAccount(row, column))
        return;
    if (column == kCantidad || column == kPrecio || column == kCuenta) {
        const double total = common::lineTotal(
            amountFromText(griditems->trimmedCellText(row, kCantidad)).value_or(0),
            amountFromText(griditems->trimmedCellText(row, kPrecio)).value_or(0));
        auto* cell = new QTableWidgetItem(amountText(total));
        // The total is derived, so its cell cannot be typed in even while the rest of the grid is
        // open.
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        griditems->setItem(row, kTotal, cell);
    }
}

// Shows the description for the account typed. An empty box is accepted in silence, an unknown
// code gives a message, and in neither case does an old description remain. The typed code itself
// is left in the box to be corrected.
void TaxDocumentWindow::onAccountLeft() {
    const std::string code = std::string(text::trimmed(st(editcuenta->text())));
    if (code.empty()) {
        lbldescuenta->clear();
        return;
    }
    const auto account = store::findAccount(bd().Cuentas(), code);
    if (!account) {
        lbldescuenta->clear();
        ui::showError(this, qs(kAccountUndefined));
        return;
    }
    lbldescuenta->setText(qs(account->description));
}

// Offers only accounts of the type this book needs. The filter is declared before the list, so it
// outlives it and the shared chart gets its own filter back on every way out of the block.
void TaxDocumentWindow::pickAccount() {
    attempt([this] {
        db::Table& chart = bd().Cuentas();
        // The account type is one of two constants, never typed text.
        const ScopedTableFilter ofType(chart, "TipoCuenta = '" + st(accountType()) + "'");
        forms::Tformlista list(bd().session(), this);
        list.listDataSet(chart, QStringLiteral("CUENTAS CONTABLES"), "Cuenta;Descripcion",
                         "Cuenta");
        if (const auto chosen = list.choose()) {
            editcuenta->setText(qs(*chosen));
            // Setting the text from code does not raise editingFinished, so the description is
            // refreshed by a direct call.
            onAccountLeft();
        }
    });
}

// Returning true keeps the F4 press from going on to the box; everything else goes to the base
// window.
bool TaxDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editcuenta && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
        pickAccount();
        return true;
    }
    return DocumentWindow::eventFilter(watched, event);
}

// Looks the RUT up in the book's register, customers or suppliers, and shows the name. typedRut
// yields nothing when there is no RUT to go on with, and then the name is left as it was.
void TaxDocumentWindow::onRutLeft() {
    const auto typed = typedRut(this, editrut);
    if (!typed)
        return;
    const std::string& rut = *typed;
    attempt([&] {
        db::Connection& c = documentsConnection(bd(), book_);
        const db::Value name =
            c.scalar("SELECT Nombre FROM " + bookSql(bd(), book_).registers + " WHERE Rut = ?",
                     {db::Value{rut}});
        // A null name is taken to mean that the register lacks this RUT, so the user is led to add
        // it.
        if (db::isNull(name))
            registerUnknownParty(rut);
        else
            lblnombre->setText(qs(std::get<std::string>(name)));
    });
}

// Opens the register that fits the book, with the RUT already on a new record. The window handed
// to registerParty lives only inside its branch, while the table it works on is the shared one of
// the data module.
void TaxDocumentWindow::registerUnknownParty(const std::string& rut) {
    const auto run = [this](QDialog& window) {
        return runModal(window);
    };
    // The RUT of the record left current in the register goes into the document.
    std::string chosen;
    if (sales(book_)) {
        registers::Tformclientes window(bd(), user(), this);
        chosen = registerParty(window, bd().Clientes(), rut, run);
    } else {
        registers::Tformproveedores window(bd(), user(), parameters().accountMask(), this);
        chosen = registerParty(window, bd().Proveedores(), rut, run);
    }
    editrut->setText(qs(chosen));
    // The name is asked for again because the user may have accepted or picked another RUT. If the
    // register was left without a record, the typed RUT stays in the box, and the name is empty
    // when the register does not hold it.
    const db::Value name =
        documentsConnection(bd(), book_)
            .scalar("SELECT Nombre FROM " + bookSql(bd(), book_).registers + " WHERE Rut = ?",
                    {db::Value{chosen}});
    const auto* text = std::get_if<std::string>(&name);
    lblnombre->setText(text ? qs(*text) : QString());
}

void TaxDocumentWindow::chooseFromList() {
    attempt([this] {
        forms::Tformlista list(bd().session(), this);
        // When listKind does not accept the account type, the register's table itself is listed,
        // by name and RUT.
        if (!list.listKind(accountType()))
            list.listDataSet(sales(book_) ? bd().Clientes() : bd().Proveedores(), accountType(),
                             "Nombre;Rut", "Rut");
        if (const auto chosen = list.choose()) {
            editrut->setText(qs(*chosen));
            // The chosen RUT takes the same path as a typed one, since setText raises no
            // editingFinished.
            onRutLeft();
        }
    });
}

// Catches a duplicate as soon as the number is left, before the rest is typed. It applies only to
// a new document whose number is still open; detalles closes the box once the key has been
// checked.
void TaxDocumentWindow::onNumberLeft() {
    if (!editnumero->isEnabled() || mode_ != StoreMode::New)
        return;
    attempt([this] {
        const TaxDocument d = documentOnScreen();
        if (d.numero == 0)
            return;
        if (const auto stored = findStoredDocument(bd(), book_, d.key())) {
            // Cleared before the error is raised, because nothing after the raise would run; the
            // duplicate number must not stay in the box.
            editnumero->clear();
            common::raiseUserError(duplicateMessage(book_, *stored));
        }
    });
}

// Leaving the net or the VAT recalculates the document through netLeft or vatLeft and rewrites the
// four boxes those rules may touch. The exempt amount, the other taxes and the total are only
// adjusted by amountLeft and written back to their own box.
void TaxDocumentWindow::onAmountLeft(QLineEdit* edit) {
    const auto typed = typedAmount(this, edit);
    if (!typed)
        return;
    // Read from the screen and not from loaded_, so that amounts typed before this one take part
    // in the calculation.
    TaxDocument d = documentOnScreen();
    if (edit == editneto) {
        d.neto = *typed;
        netLeft(d, rates_);
    } else if (edit == editiva) {
        d.valorIva = *typed;
        vatLeft(d);
    } else {
        double amount = *typed;
        amountLeft(amount);
        edit->setText(amountText(amount));
        return;
    }
    editneto->setText(amountText(d.neto));
    editiva->setText(amountText(d.valorIva));
    editotros->setText(amountText(d.otherTaxes()));
    edittotal->setText(amountText(d.total));
}

// The invoice a document refers to is shown only for types that need one: credit notes in sales,
// and in purchases those purchaseNeedsReference accepts. Hiding the box does not empty it.
void TaxDocumentWindow::onTypeChanged() {
    const std::string type = st(cboxtipo->currentText());
    const bool reference = sales(book_) ? isSalesCreditNote(type) : purchaseNeedsReference(type);
    editfactura->setVisible(reference);
    lblfactura->setVisible(reference);
}

// The step between the heading and the items. The identification is checked on the raw texts
// before they are turned into a document; an error there leaves the page as it was, whereas the
// texts returned by checkDetails are shown and do not stop the entry.
void TaxDocumentWindow::detalles() {
    attempt([this] {
        checkIdentification(book_, st(editrut->text()), st(cboxtipo->currentText()),
                            st(editnumero->text()));
        const TaxDocument d = documentOnScreen();
        for (const std::string& warning : checkDetails(d, rates_))
            ui::showInformation(this, qs(warning));
        // From here on the key stays as checked; if it could still be changed, the duplicate and
        // identification checks would no longer speak for the document being stored.
        for (QWidget* key :
             std::initializer_list<QWidget*>{editrut, btonlista, cboxtipo, editnumero})
            key->setEnabled(false);
        // Items are opened only for a total above 0. A document with a total of 0 can still be
        // accepted, as the button below appears in both cases.
        if (d.total > 0) {
            griditems->setEditable(true);
            griditems->setFocus();
            griditems->setCurrentCell(0, kCuenta);
        }
        afterDetails();
        btonacepta->setVisible(true);
    });
}

StoreOptions TaxDocumentWindow::storeOptions() const {
    return {mode_.value_or(StoreMode::New), std::nullopt};
}

// The page is closed only after storeDocument has returned. If it throws, the lines below are
// skipped, so mode_, the page and all that was typed remain for another try.
bool TaxDocumentWindow::acepta() {
    return attempt([this] {
        if (!mode_)
            return;
        const StoreOutcome outcome =
            storeDocument(bd(), user(), documentOnScreen(), storeOptions());
        // Taken from the stored document, and proposed by ingresa when several accounts qualify.
        lastAccount_ = outcome.stored.cuenta;
        setEditing(false, false);
        showMonth();
    });
}

// Nothing was written while typing, so cancelling only closes the page and shows the month again.
// With ask false the question is left out, for callers that have already settled it.
void TaxDocumentWindow::cancela(bool ask) {
    if (!mode_)
        return;
    QString question;
    if (sales(book_))
        question = *mode_ == StoreMode::New ? QStringLiteral("Desea Cancelar Ingreso Ventas")
                                            : QStringLiteral("Desea Cancelar Modificación Ventas");
    else
        question = QStringLiteral("Desea Cancelar Ingreso Compras");
    if (ask && !ui::askYesNo(this, question))
        return;
    editrut->clear();
    setEditing(false, false);
    attempt([this] { showMonth(); });
}

// Only a document opened from the table can be deleted; a new one has nothing stored. The mode is
// tested here as well as on the button, since the method can be called without it.
void TaxDocumentWindow::elimina(bool ask) {
    if (mode_ != StoreMode::Modify)
        return;
    if (ask &&
        !ui::askYesNo(this, sales(book_) ? QStringLiteral("Desea Eliminar Documento de Venta")
                                         : QStringLiteral("Desea Eliminar Compra")))
        return;
    attempt([this] {
        // Uses the key as loaded, not the boxes on the screen, so it is the stored document that
        // goes.
        deleteDocument(bd(), user(), book_, loaded_.key());
        setEditing(false, false);
        showMonth();
    });
}

// The paper is asked for first, then the documents are read afresh for the process month and
// branch, so the book does not depend on the grid's order or contents. The flag tells the two
// print buttons apart.
void TaxDocumentWindow::printBook(bool centralized) {
    attempt([&] {
        common::askPaperMode(printer(), this);
        TaxBookRequest request;
        request.book = book_;
        request.centralized = centralized;
        request.oneLine = chkunalinea->isChecked();
        request.year = bd().state().process.year();
        request.month = bd().state().process.month();
        request.branch = branchFilter();
        request.ilaOnSales = rates_.ilaOnSales;
        printTaxBook(printer(), request, readBookDocuments(bd(), request), &bd().audit());
    });
}

// Counts first, asks with that count, and deletes only then. The count and the deletion share one
// fixed scope, so the question describes the same month and branch that is removed. The final
// report uses what deleteWholeMonth returned, not the earlier count.
void TaxDocumentWindow::eliminaMesCompleto(bool ask) {
    attempt([&] {
        requireMonthDeletion();
        const common::ProcessPeriod& period = bd().state().process;
        const MonthScope scope{period.year(), period.month(), branchFilter()};
        const MonthDeletion planned = countMonthDeletion(bd(), book_, scope);
        if (ask && !ui::askYesNo(this, qs(monthDeletionQuestion(planned))))
            return;
        const MonthDeletion done = deleteWholeMonth(bd(), user(), book_, scope);
        showMonth();
        ui::showInformation(this, qs(monthDeletionReport(done)));
    });
}

// Gathers what an import needs besides its file: the process month, the default accounts and the
// same rates the window calculates with. It is built anew for each file, so it follows the current
// period.
ImportContext TaxDocumentWindow::importContext() const {
    ImportContext context;
    context.year = bd().state().process.year();
    context.month = bd().state().process.month();
    const auto& accounts = parameters().accounts;
    context.accounts = {accounts.customers, accounts.salesDetail, accounts.suppliers,
                        parameters().ilaAccount};
    context.rates = rates_;
    return context;
}

// The common frame of both imports: the right to insert is demanded before a file is asked for,
// and the result is reported in the wording of this book. The callers supply only the function
// that reads one file.
void TaxDocumentWindow::importWith(
    const std::function<ImportResult(const std::filesystem::path&)>& run, const QString& title) {
    attempt([&] {
        user().requireRight(common::Right::Insert);
        importSpreadsheet(
            title, [&](const std::filesystem::path& file) { return run(file).reportLines(book_); });
    });
}

void TaxDocumentWindow::leeDesdeSii() {
    importWith(
        [this](const std::filesystem::path& file) {
            return importRegisterFile(bd(), user(), book_, importContext(), file);
        },
        QStringLiteral("Lee desde SII"));
}

void TaxDocumentWindow::desdeExcel() {
    importWith(
        [this](const std::filesystem::path& file) {
            return importWorkbook(bd(), user(), book_, false, importContext(), file);
        },
        QStringLiteral("Desde Excel"));
}

// Exports the menu grid, so the sheet holds the columns and the month that the grid shows, not the
// whole table.
void TaxDocumentWindow::aExcel() {
    output::exportGridToSpreadsheet(this, *gridmenu,
                                    sales(book_) ? "Libro Ventas" : "Libro Compras");
}

} // namespace tesela::taxdocs
