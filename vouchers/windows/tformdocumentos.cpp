/*
 * Lets the user query the documents of auxiliaries from two sides: one tab starts at an account
 * and lists its auxiliaries, the other starts at an auxiliary and lists the accounts. The widgets
 * of a tab are gathered into a choice value, which library functions turn into an optional query
 * or report; an empty optional ends the action without a word. Queries go to one analysis window
 * shared by both tabs, reports go to the printer. The vectors of accounts and auxiliaries run
 * parallel to the widget rows, so a vector and its widget must be refilled together and in the
 * same order.
 */
#include "vouchers/windows/tformdocumentos.h"

#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/menu_actions.h"
#include "forms/screen_reference.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/windows/auxiliary_window_support.h"
#include "vouchers/windows/tformanalisis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::vouchers {

namespace {

using auxiliary_windows::engineDate;
using auxiliary_windows::pickerDate;
using auxiliary_windows::qs;

// One reference per tab; pageShown() switches between them as the user changes tab.
const char* const kAccountReference = "AnalisisCuentaAuxiliar";
const char* const kAuxiliaryReference = "AnalisisAuxiliarCuenta";

QDateEdit* dateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// Takes at most nine digits and also accepts an empty field, which optionsOf() later reads as 0.
// The validator is a child of the edit and goes with it.
QLineEdit* numberEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    return edit;
}

// The hint may be null, and then no tooltip is set. An ampersand in the caption marks the Alt
// letter of the button.
QPushButton* button(const char* caption, const char* hint, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// The two-column list both tabs use. Whole rows are selected one at a time and cells can't be
// edited, so the current row alone tells what the user chose.
QTableWidget* listTable(QWidget* parent) {
    auto* table = new QTableWidget(0, 2, parent);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

// Replaces the contents of a listTable(). The table owns the items and deletes the old ones as new
// ones take their cells, while setRowCount() drops the surplus rows. The rows must come in the
// order of the vector behind the list, because the row number is used later as an index into it.
void fillList(QTableWidget& table, const QStringList& titles,
              const std::vector<std::pair<std::string, std::string>>& rows) {
    table.setHorizontalHeaderLabels(titles);
    table.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table.setItem(r, 0, new QTableWidgetItem(qs(rows[static_cast<std::size_t>(r)].first)));
        table.setItem(r, 1, new QTableWidgetItem(qs(rows[static_cast<std::size_t>(r)].second)));
    }
    // A filled list starts with its first row current, so a query finds a row even when the user
    // has clicked none. An empty list has no current row.
    if (!rows.empty())
        table.setCurrentCell(0, 0);
}

QLabel* note(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

Tformdocumentos::Tformdocumentos(store::TBD& bd, const store::CompanyParameters& parameters,
                                 common::LinePrinter& printer, ReportModeMemory& modes,
                                 QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), printer_(printer), modes_(modes),
      today_([] { return db::Date::today(); }) {
    setObjectName(QStringLiteral("formdocumentos"));
    setWindowTitle(QStringLiteral("Documentos"));
    // Must be read before the pages are built: the combo of the first tab and the table of the
    // second are both filled from this vector while they are made. It is not read again
    // afterwards, so the row numbers of both stay valid for the life of the window.
    accounts_ = auxiliaryAccounts(bd_);
    notebook = new QTabWidget(this);
    notebook->addTab(buildAccountPage(), QStringLiteral("Cuenta"));
    notebook->addTab(buildAuxiliaryPage(), QStringLiteral("Auxiliar"));
    // Connected after the tabs are added, since adding the first one already changes the current
    // index. The first pageShown() is therefore called by hand at the end of the constructor.
    connect(notebook, &QTabWidget::currentChanged, this, &Tformdocumentos::pageShown);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notebook);
    resize(1000, 680);
    pageShown(kAccountPage);
}

// --- Building -------------------------------------------------------------------------------

QueryControls Tformdocumentos::buildQueryControls(QWidget* page, bool accountPage) {
    // Makes the controls both tabs have in common. They are only created here, as children of the
    // page; the caller places them in layouts and connects them. The Alt letters differ between
    // the tabs to leave room for other captions: on the auxiliary tab "&Auxiliar" uses A and
    // "&Tipo Auxiliar" uses T, so analysis moves to N and the every-account box to O.
    QueryControls c;
    c.datedesde = dateEdit(page);
    c.datehasta = dateEdit(page);
    c.btondetalles = button("&Detalles", "Imprime detalle Cuenta Corriente de Auxiliares ", page);
    c.btonsaldos = button("Sa&ldos ", "Imprime sólo Saldos Cuenta Corriente de Auxiliares ", page);
    c.cboxtodos = new QCheckBox(
        QString::fromUtf8(accountPage ? "&Todos los Auxiliares" : "T&odas las Cuentas"), page);
    if (accountPage)
        c.cboxtodos->setToolTip(QStringLiteral("Imprime todos los auxiliares o sólo el indicado"));
    c.btonanalisis = button(accountPage ? "&Análisis" : "A&nálisis", "Despliega análisis", page);
    c.cboxpagados = new QCheckBox(
        QString::fromUtf8(accountPage ? "Incluye Pagados" : "Inclu&ye Pagados"), page);
    c.cboxvencimientos = new QCheckBox(
        QString::fromUtf8(accountPage ? "Sólo Vencimientos" : "Sólo &Vencimientos"), page);
    c.datevencedesde = dateEdit(page);
    c.datevencehasta = dateEdit(page);
    c.cboxdocumentos = new QCheckBox(
        QString::fromUtf8(accountPage ? "Documentos específicos" : "Doc&umentos específicos"),
        page);
    c.cboxtipodocumento = new QComboBox(page);
    // The types are read from the company's parameters once, when the window is made. The first
    // one added becomes current until resetQueryControls() clears the selection.
    for (const std::string& type : parameters_.documents.documentTypes)
        c.cboxtipodocumento->addItem(qs(type));
    c.editdesdenumero = numberEdit(page);
    c.edithastanumero = numberEdit(page);
    c.btonsale = button("&Sale", "Vuelve al panel anterior", page);
    return c;
}

// Ties the check boxes to the fields they govern. It needs every pointer in the struct filled in,
// because the lambdas capture a copy of the struct: they keep working after this call, but would
// not see a control replaced later.
void Tformdocumentos::wireQueryControls(QueryControls& c) {
    auto dueEnabled = [c](bool on) {
        c.datevencedesde->setEnabled(on);
        c.datevencehasta->setEnabled(on);
    };
    auto documentsEnabled = [c](bool on) {
        c.cboxtipodocumento->setEnabled(on);
        c.editdesdenumero->setEnabled(on);
        c.edithastanumero->setEnabled(on);
    };
    connect(c.cboxvencimientos, &QCheckBox::toggled, this, dueEnabled);
    // Asking for specific documents and asking for everyone exclude each other, so ticking one
    // unticks the other. Only the ticking side acts: the untick it causes arrives at the other
    // handler with on == false and goes no further, which ends the exchange. Both boxes may be off
    // at the same time.
    connect(c.cboxdocumentos, &QCheckBox::toggled, this, [c, documentsEnabled](bool on) {
        documentsEnabled(on);
        if (on)
            c.cboxtodos->setChecked(false);
    });
    connect(c.cboxtodos, &QCheckBox::toggled, this, [c](bool on) {
        if (on)
            c.cboxdocumentos->setChecked(false);
    });
    // Listens to clicked and not to toggled, so that only the user's own click changes an analysis
    // already made; resetQueryControls() unticks the box in code and leaves that window alone.
    // Before the first analysis there is no window and the click just sets the option for the next
    // query.
    connect(c.cboxpagados, &QCheckBox::clicked, this, [this](bool on) {
        if (analysis_)
            analysis_->setIncludePaid(on);
    });
    connect(c.btonsale, &QPushButton::clicked, this, &QWidget::close);
    // Both boxes start unticked, so no toggled signal has been sent yet. Without these two calls
    // the date and number fields would be enabled while their boxes are off.
    dueEnabled(false);
    documentsEnabled(false);
}

// Builds the tab that goes from one account to its auxiliaries. The common controls come first
// because the layouts below place them among the widgets made here.
QWidget* Tformdocumentos::buildAccountPage() {
    auto* page = new QWidget(this);
    cuenta = buildQueryControls(page, true);
    QueryControls& c = cuenta;

    auto* accountGroup = new QGroupBox(QStringLiteral("&Cuenta"), page);
    lboxcuentas = new QComboBox(accountGroup);
    lboxcuentas->setObjectName(QStringLiteral("lboxcuentas"));
    lboxcuentas->setToolTip(QStringLiteral("Despliega Cuentas Contables"));
    lboxcuentas->setMaxVisibleItems(30);
    for (const AuxiliaryAccount& account : accounts_)
        lboxcuentas->addItem(qs(account.cuenta + "  " + account.descripcion));
    // Adding items to an empty combo makes the first one current. Going back to -1 means that no
    // account counts as chosen until the user picks one.
    lboxcuentas->setCurrentIndex(-1);
    lbeldescripcion = new QLabel(accountGroup);
    btonsale2 = button("&Sale", "Vuelve al panel anterior", accountGroup);
    connect(btonsale2, &QPushButton::clicked, this, &QWidget::close);
    auto* accountLayout = new QGridLayout(accountGroup);
    accountLayout->addWidget(lboxcuentas, 0, 0, 1, 2);
    accountLayout->addWidget(lbeldescripcion, 0, 2, 1, 2);
    auto* desde = new QLabel(QStringLiteral("De&sde"), accountGroup);
    desde->setBuddy(c.datedesde);
    auto* hasta = new QLabel(QStringLiteral("&Hasta"), accountGroup);
    hasta->setBuddy(c.datehasta);
    accountLayout->addWidget(desde, 1, 0);
    accountLayout->addWidget(c.datedesde, 1, 1);
    accountLayout->addWidget(hasta, 1, 2);
    accountLayout->addWidget(c.datehasta, 1, 3);
    accountLayout->addWidget(c.btonsale, 2, 0);
    accountLayout->addWidget(btonsale2, 2, 3);
    // The activated signal comes from the user's choice only, so setting the index in code, as
    // openPage() does, lists nothing. qOverload names the int version of the signal.
    connect(lboxcuentas, qOverload<int>(&QComboBox::activated), this,
            &Tformdocumentos::chooseAccount);

    lboxauxiliares = listTable(page);
    lboxauxiliares->setObjectName(QStringLiteral("lboxauxiliares"));
    rbtonrut = new QRadioButton(QStringLiteral("Por RUT"), page);
    rbtonnombre = new QRadioButton(QStringLiteral("Por Nombre"), page);
    rbtonnombre->setChecked(true);
    // A click lists again in the new order even if the button was already set. The focus then
    // returns to the list, where Enter opens the analysis through handleEnter().
    connect(rbtonrut, &QRadioButton::clicked, this, [this] {
        listAccountAuxiliaries();
        lboxauxiliares->setFocus();
    });
    connect(rbtonnombre, &QRadioButton::clicked, this, [this] {
        listAccountAuxiliaries();
        lboxauxiliares->setFocus();
    });
    // The slot drops the row and column of the signal; the double click has already made that row
    // current, and accountChoice() reads it from there.
    connect(lboxauxiliares, &QTableWidget::cellDoubleClicked, this,
            &Tformdocumentos::showAccountAnalysis);

    wireQueryControls(c);
    c.cboxtodos->setChecked(true);
    connect(c.btondetalles, &QPushButton::clicked, this,
            [this] { printAccountReport(AuxiliaryReportMode::AuxiliaryDetail); });
    connect(c.btonsaldos, &QPushButton::clicked, this,
            [this] { printAccountReport(AuxiliaryReportMode::AuxiliaryBalances); });
    connect(c.btonanalisis, &QPushButton::clicked, this, &Tformdocumentos::showAccountAnalysis);

    auto* printGroup = new QGroupBox(QStringLiteral("&Imprime"), page);
    auto* printLayout = new QVBoxLayout(printGroup);
    printLayout->addWidget(c.btondetalles);
    printLayout->addWidget(c.btonsaldos);
    printLayout->addWidget(note("( No considera vencimientos )", printGroup));
    printLayout->addWidget(c.cboxtodos);
    auto* showGroup = new QGroupBox(QStringLiteral("&Despliega"), page);
    auto* showLayout = new QVBoxLayout(showGroup);
    showLayout->addWidget(c.btonanalisis);
    showLayout->addWidget(c.cboxpagados);
    showLayout->addWidget(note("( No considera vencimientos )", showGroup));

    auto* due = new QHBoxLayout;
    due->addWidget(c.cboxvencimientos);
    due->addWidget(c.datevencedesde);
    due->addWidget(c.datevencehasta);
    due->addStretch();
    auto* documents = new QHBoxLayout;
    documents->addWidget(c.cboxdocumentos);
    documents->addWidget(c.cboxtipodocumento);
    documents->addWidget(c.editdesdenumero);
    documents->addWidget(c.edithastanumero);
    documents->addStretch();

    auto* order = new QHBoxLayout;
    order->addWidget(rbtonrut);
    order->addWidget(rbtonnombre);
    order->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(printGroup);
    right->addWidget(showGroup);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    auto* list = new QVBoxLayout;
    list->addLayout(order);
    list->addWidget(lboxauxiliares, 1);
    middle->addLayout(list, 1);
    middle->addLayout(right);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(accountGroup);
    layout->addLayout(middle, 1);
    layout->addLayout(due);
    layout->addLayout(documents);
    layout->addWidget(note(
        "Ubiquese sobre la línea y haga doble Click si desea ver detalle del comprobante", page));
    return page;
}

// Builds the tab that goes from one auxiliary to the accounts. It mirrors the account tab, except
// that the auxiliary is found in two steps, type and then name, and that there are two more print
// buttons.
QWidget* Tformdocumentos::buildAuxiliaryPage() {
    auto* page = new QWidget(this);
    auxiliar = buildQueryControls(page, false);
    QueryControls& c = auxiliar;

    auto* auxiliaryGroup = new QGroupBox(QStringLiteral("&Auxiliar"), page);
    lboxauxiliar = new QComboBox(auxiliaryGroup);
    lboxauxiliar->setObjectName(QStringLiteral("lboxauxiliar"));
    lboxauxiliar->setToolTip(QStringLiteral("Seleccione Auxiliar"));
    lboxauxiliar->setMaxVisibleItems(30);
    lbelrut = new QLabel(auxiliaryGroup);
    cboxtipoauxiliar = new QComboBox(auxiliaryGroup);
    cboxtipoauxiliar->setObjectName(QStringLiteral("cboxtipoauxiliar"));
    cboxtipoauxiliar->setToolTip(QStringLiteral("Seleccione Tipo Auxiliar"));
    for (const std::string& type : auxiliaryTypes())
        cboxtipoauxiliar->addItem(qs(type));
    // No type is chosen at the start, and the combo of auxiliaries stays empty until one is.
    cboxtipoauxiliar->setCurrentIndex(-1);
    auto* typeLabel = new QLabel(QStringLiteral("&Tipo Auxiliar"), auxiliaryGroup);
    typeLabel->setBuddy(cboxtipoauxiliar);
    connect(cboxtipoauxiliar, qOverload<int>(&QComboBox::activated), this,
            &Tformdocumentos::chooseAuxiliaryType);
    connect(lboxauxiliar, qOverload<int>(&QComboBox::activated), this,
            &Tformdocumentos::chooseAuxiliary);
    auto* auxiliaryLayout = new QGridLayout(auxiliaryGroup);
    auxiliaryLayout->addWidget(typeLabel, 0, 0);
    auxiliaryLayout->addWidget(cboxtipoauxiliar, 0, 1);
    auxiliaryLayout->addWidget(lboxauxiliar, 1, 0, 1, 2);
    auxiliaryLayout->addWidget(lbelrut, 1, 2, 1, 2);
    auto* desde = new QLabel(QStringLiteral("De&sde"), auxiliaryGroup);
    desde->setBuddy(c.datedesde);
    auto* hasta = new QLabel(QStringLiteral("&Hasta"), auxiliaryGroup);
    hasta->setBuddy(c.datehasta);
    auxiliaryLayout->addWidget(desde, 2, 0);
    auxiliaryLayout->addWidget(c.datedesde, 2, 1);
    auxiliaryLayout->addWidget(hasta, 2, 2);
    auxiliaryLayout->addWidget(c.datehasta, 2, 3);
    auxiliaryLayout->addWidget(c.btonsale, 3, 0);

    lboxcuentasauxiliar = listTable(page);
    lboxcuentasauxiliar->setObjectName(QStringLiteral("lboxcuentasauxiliar"));
    // The table is filled once, in the order of accounts_, and isn't sortable by the user. Row 3
    // is thus always accounts_[3], which is what auxiliaryChoice() relies on.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const AuxiliaryAccount& account : accounts_)
        rows.emplace_back(account.cuenta, account.descripcion);
    fillList(*lboxcuentasauxiliar, {QStringLiteral("Cuenta"), QStringLiteral("Descripcion")}, rows);
    connect(lboxcuentasauxiliar, &QTableWidget::cellDoubleClicked, this,
            &Tformdocumentos::showAuxiliaryAnalysis);

    btondetalleauxiliar = button("Detalle x Auxiliar", nullptr, page);
    btonsaldoauxiliar = button("Saldo x Auxiliar", nullptr, page);
    wireQueryControls(c);
    // The RUT under every type and account: only while every account is asked for.
    connect(c.cboxtodos, &QCheckBox::toggled, btondetalleauxiliar, &QWidget::setEnabled);
    connect(c.cboxtodos, &QCheckBox::toggled, btonsaldoauxiliar, &QWidget::setEnabled);
    c.cboxtodos->setChecked(true);
    // The four print buttons combine two modes, detail and balances, with a flag that is false for
    // the common buttons and true for the two "x Auxiliar" ones.
    connect(c.btondetalles, &QPushButton::clicked, this,
            [this] { printAuxiliaryReport(AuxiliaryReportMode::AccountDetail, false); });
    connect(c.btonsaldos, &QPushButton::clicked, this,
            [this] { printAuxiliaryReport(AuxiliaryReportMode::AccountBalances, false); });
    connect(btondetalleauxiliar, &QPushButton::clicked, this,
            [this] { printAuxiliaryReport(AuxiliaryReportMode::AccountDetail, true); });
    connect(btonsaldoauxiliar, &QPushButton::clicked, this,
            [this] { printAuxiliaryReport(AuxiliaryReportMode::AccountBalances, true); });
    connect(c.btonanalisis, &QPushButton::clicked, this, &Tformdocumentos::showAuxiliaryAnalysis);

    auto* printGroup = new QGroupBox(QStringLiteral("&Imprime"), page);
    auto* printLayout = new QVBoxLayout(printGroup);
    printLayout->addWidget(c.btondetalles);
    printLayout->addWidget(c.btonsaldos);
    printLayout->addWidget(c.cboxtodos);
    printLayout->addWidget(btondetalleauxiliar);
    printLayout->addWidget(btonsaldoauxiliar);
    auto* showGroup = new QGroupBox(QStringLiteral("&Despliega"), page);
    auto* showLayout = new QVBoxLayout(showGroup);
    showLayout->addWidget(c.btonanalisis);
    showLayout->addWidget(c.cboxpagados);

    auto* due = new QHBoxLayout;
    due->addWidget(c.cboxvencimientos);
    due->addWidget(c.datevencedesde);
    due->addWidget(c.datevencehasta);
    due->addStretch();
    auto* documents = new QHBoxLayout;
    documents->addWidget(c.cboxdocumentos);
    documents->addWidget(c.cboxtipodocumento);
    documents->addWidget(c.editdesdenumero);
    documents->addWidget(c.edithastanumero);
    documents->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(printGroup);
    right->addWidget(showGroup);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(lboxcuentasauxiliar, 1);
    middle->addLayout(right);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(auxiliaryGroup);
    layout->addLayout(middle, 1);
    layout->addLayout(due);
    layout->addLayout(documents);
    layout->addWidget(
        note("Ubiquese sobre la línea y haga doble Click si desea ver detalle ", page));
    return page;
}

// --- Opening and choosing -------------------------------------------------------------------

void Tformdocumentos::resetQueryControls(QueryControls& c) {
    // Unticking the document and due date boxes also disables their fields through the toggled
    // handlers. The dates set below still reach the disabled edits, so they are in place when the
    // user ticks the box.
    c.cboxpagados->setChecked(false);
    c.cboxdocumentos->setChecked(false);
    c.cboxtipodocumento->setCurrentIndex(-1);
    c.editdesdenumero->clear();
    c.edithastanumero->clear();
    c.cboxvencimientos->setChecked(false);
    // Both spans are worked out from the store's process state and from today's date. They are
    // asked for on each opening of a page, so a window kept from one day to the next gets new
    // dates.
    const QueryDates dates = defaultQueryDates(bd_.state().process, today_());
    c.datedesde->setDate(pickerDate(dates.movements.from));
    c.datehasta->setDate(pickerDate(dates.movements.to));
    c.datevencedesde->setDate(pickerDate(dates.dueDates.from));
    c.datevencehasta->setDate(pickerDate(dates.dueDates.to));
}

// Opens the window on one tab with its choices cleared; the other tab keeps what it had.
void Tformdocumentos::openPage(Page page) {
    if (page == kAccountPage) {
        resetQueryControls(cuenta);
        // No auxiliary is listed until an account is chosen.
        lboxcuentas->setCurrentIndex(-1);
        // Setting the combo to -1 doesn't call chooseAccount(), so what that method fills has to
        // be emptied here: the description, the vector and the rows. Leaving the vector full
        // beside an empty table would break the match between the two.
        lbeldescripcion->clear();
        accountAuxiliaries_.clear();
        lboxauxiliares->setRowCount(0);
    } else {
        resetQueryControls(auxiliar);
        cboxtipoauxiliar->setCurrentIndex(-1);
        typeAuxiliaries_.clear();
        lboxauxiliar->clear();
        lbelrut->clear();
    }
    notebook->setCurrentIndex(page);
    // The tab widget signals only a real change of tab. If the wanted page was already current,
    // this call is what sets its reference; otherwise pageShown() simply runs twice with the same
    // page.
    pageShown(page);
}

Tformdocumentos::Page Tformdocumentos::page() const {
    // Anything other than the auxiliary tab counts as the account tab, also an index of -1.
    return notebook->currentIndex() == kAuxiliaryPage ? kAuxiliaryPage : kAccountPage;
}

void Tformdocumentos::pageShown(int page) {
    setOwnScreenReference(
        QString::fromUtf8(page == kAuxiliaryPage ? kAuxiliaryReference : kAccountReference));
    // The program's current reference is touched only while this window is visible. While it is
    // being built or is hidden, just its own reference is stored.
    if (isVisible())
        forms::setScreenReference(windowScreenReference());
}

void Tformdocumentos::chooseAccount(int index) {
    // Rejects -1 and any index beyond the accounts read at the start.
    if (index < 0 || index >= static_cast<int>(accounts_.size()))
        return;
    lbeldescripcion->setText(qs(accounts_[static_cast<std::size_t>(index)].descripcion));
    // The result of runReporting() decides whether event() lists again the next time the window
    // becomes active.
    relistOnActivation_ = auxiliary_windows::runReporting(this, [&] { listAccountAuxiliaries(); });
}

// Reads the auxiliaries of the chosen account's type and shows them in the order of the radio
// buttons. It serves the choice of an account, the change of order and the return to the window,
// and does nothing while no account is chosen.
void Tformdocumentos::listAccountAuxiliaries() {
    const auto index = lboxcuentas->currentIndex();
    if (index < 0 || index >= static_cast<int>(accounts_.size()))
        return;
    // The auxiliary the user stands on stays current when the list is read again.
    std::optional<std::string> current;
    // The row number belongs to the old vector, so the RUT has to be copied out before that vector
    // is replaced below.
    const int row = lboxauxiliares->currentRow();
    if (row >= 0 && row < static_cast<int>(accountAuxiliaries_.size()))
        current = accountAuxiliaries_[static_cast<std::size_t>(row)].rut;
    // Read once, so that the order of the query, the order of the columns and the titles agree:
    // the column sorted by comes first.
    const bool byRut = rbtonrut->isChecked();
    accountAuxiliaries_ =
        auxiliariesOfType(bd_, accounts_[static_cast<std::size_t>(index)].tipoAuxiliar,
                          byRut ? AuxiliaryOrder::ByRut : AuxiliaryOrder::ByName);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Auxiliary& auxiliary : accountAuxiliaries_)
        rows.push_back(byRut ? std::pair{auxiliary.rut, auxiliary.nombre}
                             : std::pair{auxiliary.nombre, auxiliary.rut});
    fillList(*lboxauxiliares,
             byRut ? QStringList{QStringLiteral("Rut"), QStringLiteral("Nombre")}
                   : QStringList{QStringLiteral("Nombre"), QStringLiteral("Rut")},
             rows);
    // Finds the kept auxiliary by its RUT because its row may have moved: someone at row 0 by name
    // can be at row 4 by RUT, and then row 4 becomes current. With nothing kept, or if the RUT is
    // no longer listed, the first row set by fillList() stays current.
    for (std::size_t i = 0; current && i < accountAuxiliaries_.size(); ++i)
        if (accountAuxiliaries_[i].rut == *current)
            lboxauxiliares->setCurrentCell(static_cast<int>(i), 0);
}

void Tformdocumentos::chooseAuxiliaryType(int) {
    // Clearing the RUT first makes listAuxiliariesOfType() find nothing to keep, so a newly chosen
    // type starts without a selected auxiliary. When event() lists again the label is still
    // filled, and the selection survives.
    lbelrut->clear();
    relistOnActivation_ = auxiliary_windows::runReporting(this, [&] { listAuxiliariesOfType(); });
}

void Tformdocumentos::listAuxiliariesOfType() {
    // Has to come before clear(), which sets the index to -1. The label serves as the memory of
    // the chosen RUT, and counts only while an auxiliary is selected.
    const QString kept = lboxauxiliar->currentIndex() >= 0 ? lbelrut->text() : QString();
    lboxauxiliar->clear();
    typeAuxiliaries_.clear();
    if (cboxtipoauxiliar->currentIndex() < 0)
        return;
    typeAuxiliaries_ = auxiliariesOfType(bd_, cboxtipoauxiliar->currentText().toStdString(),
                                         AuxiliaryOrder::ByName);
    int current = -1;
    for (std::size_t i = 0; i < typeAuxiliaries_.size(); ++i) {
        lboxauxiliar->addItem(qs(typeAuxiliaries_[i].nombre + "  " + typeAuxiliaries_[i].rut));
        if (!kept.isEmpty() && qs(typeAuxiliaries_[i].rut) == kept)
            current = static_cast<int>(i);
    }
    // Always needed, even for -1: the first addItem() has made entry 0 current, and without this
    // line an auxiliary nobody chose would go into the query. Setting the index in code doesn't
    // call chooseAuxiliary().
    lboxauxiliar->setCurrentIndex(current);
}

void Tformdocumentos::chooseAuxiliary(int index) {
    if (index < 0 || index >= static_cast<int>(typeAuxiliaries_.size()))
        return;
    // Choosing an auxiliary narrows the query to single accounts. Unticking the box also disables
    // the two "x Auxiliar" buttons, and the first account is made current so that there is one to
    // ask for.
    auxiliar.cboxtodos->setChecked(false);
    lbelrut->setText(qs(typeAuxiliaries_[static_cast<std::size_t>(index)].rut));
    if (lboxcuentasauxiliar->rowCount() > 0)
        lboxcuentasauxiliar->setCurrentCell(0, 0);
}

bool Tformdocumentos::event(QEvent* event) {
    // Back in the window: the auxiliaries are listed again for the page of the last print.
    if (event->type() == QEvent::WindowActivate && relistOnActivation_) {
        // The mode comes from the last report that print() remembered, so the list refreshed may
        // belong to the tab that isn't showing. The new result replaces the flag, and a false one
        // stops further listing until the user chooses an account or a type again.
        relistOnActivation_ = auxiliary_windows::runReporting(this, [&] {
            if (groupsByAuxiliary(modes_.last()))
                listAccountAuxiliaries();
            else
                listAuxiliariesOfType();
        });
    }
    // The event goes on to the base class in every case; the listing is done in addition to the
    // normal handling.
    return forms::Tformform::event(event);
}

// --- Choices --------------------------------------------------------------------------------

QueryOptions Tformdocumentos::optionsOf(const QueryControls& c) const {
    // Turns the common controls of a tab into query options. The due dates and the document range
    // are set only when their boxes are ticked, so values left in disabled fields have no effect.
    QueryOptions options;
    options.movements = {engineDate(c.datedesde->date()), engineDate(c.datehasta->date())};
    if (c.cboxvencimientos->isChecked())
        options.dueDates =
            DateSpan{engineDate(c.datevencedesde->date()), engineDate(c.datevencehasta->date())};
    if (c.cboxdocumentos->isChecked())
        options.documents = documentRange(c.cboxtipodocumento->currentText().toStdString(),
                                          c.editdesdenumero->text().toDouble(),
                                          c.edithastanumero->text().toDouble());
    options.includePaid = c.cboxpagados->isChecked();
    options.everyOne = c.cboxtodos->isChecked();
    return options;
}

// Collects what the account tab has selected. Each index is checked against its vector, and a
// missing selection leaves that member at its default; whether the choice is enough for a query or
// report is decided by the functions that receive it.
AccountPageChoice Tformdocumentos::accountChoice() const {
    AccountPageChoice choice;
    const int account = lboxcuentas->currentIndex();
    if (account >= 0 && account < static_cast<int>(accounts_.size()))
        choice.account = accounts_[static_cast<std::size_t>(account)];
    const int auxiliary = lboxauxiliares->currentRow();
    if (auxiliary >= 0 && auxiliary < static_cast<int>(accountAuxiliaries_.size()))
        choice.auxiliary = accountAuxiliaries_[static_cast<std::size_t>(auxiliary)];
    choice.options = optionsOf(cuenta);
    return choice;
}

// The counterpart for the auxiliary tab. The type is taken from the text of the combo, the
// auxiliary and the account from the vectors behind their widgets.
AuxiliaryPageChoice Tformdocumentos::auxiliaryChoice() const {
    AuxiliaryPageChoice choice;
    if (cboxtipoauxiliar->currentIndex() >= 0)
        choice.tipoAuxiliar = cboxtipoauxiliar->currentText().toStdString();
    const int auxiliary = lboxauxiliar->currentIndex();
    if (auxiliary >= 0 && auxiliary < static_cast<int>(typeAuxiliaries_.size()))
        choice.auxiliary = typeAuxiliaries_[static_cast<std::size_t>(auxiliary)];
    const int account = lboxcuentasauxiliar->currentRow();
    if (account >= 0 && account < static_cast<int>(accounts_.size()))
        choice.account = accounts_[static_cast<std::size_t>(account)];
    choice.options = optionsOf(auxiliar);
    return choice;
}

// --- Grid and reports -----------------------------------------------------------------------

Tformanalisis& Tformdocumentos::analysisWindow() {
    // Made on the first analysis and used again for later ones, so a new query replaces the one
    // shown. As a child of this window it is deleted with it.
    if (!analysis_)
        analysis_ = new Tformanalisis(bd_, printer_, this);
    return *analysis_;
}

// Makes Enter on either list do the same as a double click. Returning true marks the key as
// handled; for any other widget the base class decides.
bool Tformdocumentos::handleEnter(QWidget* focused) {
    if (focused == lboxauxiliares) {
        showAccountAnalysis();
        return true;
    }
    if (focused == lboxcuentasauxiliar) {
        showAuxiliaryAnalysis();
        return true;
    }
    return forms::Tformform::handleEnter(focused);
}

Tformanalisis* Tformdocumentos::analysisWindowIfMade() const {
    // May return null: unlike analysisWindow(), it never creates the window.
    return analysis_.data();
}

void Tformdocumentos::showAnalysis(const std::optional<AnalysisQuery>& query) {
    if (!query)
        return;
    Tformanalisis& window = analysisWindow();
    // fill() takes no argument, so the query must be handed over before it is called. The window
    // is brought up first and filled afterwards.
    window.setQuery(*query);
    forms::bringUp(window, true);
    window.fill();
}

void Tformdocumentos::showAccountAnalysis() {
    showAnalysis(accountPageAnalysis(accountChoice()));
}

void Tformdocumentos::showAuxiliaryAnalysis() {
    showAnalysis(auxiliaryPageAnalysis(auxiliaryChoice()));
}

void Tformdocumentos::print(const std::optional<AuxiliaryReport>& report) {
    if (!report)
        return;
    auxiliary_windows::runReporting(this, [&] {
        common::askPaperMode(printer_, this);
        // The namespace is needed here, because the member function of the same name hides the
        // library's function inside this class.
        vouchers::printAuxiliaryReport(bd_, printer_, *report);
        // Comes last so that a mode is remembered only after the printing has returned. If
        // printing throws, event() goes on using the mode of the report before.
        modes_.remember(report->mode);
    });
}

void Tformdocumentos::printAccountReport(AuxiliaryReportMode mode) {
    print(accountPageReport(accountChoice(), mode));
}

void Tformdocumentos::printAuxiliaryReport(AuxiliaryReportMode mode, bool everyAuxiliaryType) {
    // The flag travels to the library unchanged; it is true only for the "x Auxiliar" buttons,
    // which are enabled while every account is asked for.
    print(auxiliaryPageReport(auxiliaryChoice(), mode, everyAuxiliaryType));
}

} // namespace tesela::vouchers
