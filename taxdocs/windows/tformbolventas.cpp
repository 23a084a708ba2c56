#include "taxdocs/windows/tformbolventas.h"

#include "common/config/program_state.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/core/number_parse.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/tformlista.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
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
#include "taxdocs/windows/centralize_month.h"
#include "taxdocs/windows/window_failures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string st(const QString& text) {
    return text.toStdString();
}

QString amountText(double amount) {
    return qs(common::formatNumber(amount, common::kAmountFormat));
}

double amountOf(const QLineEdit* edit) {
    return common::parseChileanNumber(st(edit->text())).value_or(0);
}

QDate pickerDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

// The item grid's columns, in the order entry goes.
enum ItemColumn { kCuenta, kDescripcion, kCentroCosto, kItem, kCantidad, kPrecio, kMonto };
constexpr int kItemColumns = 7;

QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

Tformbolventas::Tformbolventas(store::TBD& bd, store::CompanyParameters& parameters,
                               common::CurrentUser user, common::LinePrinter& printer,
                               QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(std::move(user)),
      printer_(printer), vatRate_(TaxRates::of(parameters).vat) {
    setWindowTitle(QStringLiteral("Boletas de Ventas"));
    pagecontrol = new QTabWidget(this);
    buildMenuPage();
    buildRowPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagecontrol);
    resize(1000, 650);
    setEditing(std::nullopt);
}

Tformbolventas::~Tformbolventas() = default;

void Tformbolventas::buildMenuPage() {
    menuPage_ = new QWidget(pagecontrol);
    pagecontrol->addTab(menuPage_, QStringLiteral("Menu"));
    auto button = [this](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, menuPage_);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btontipo = button(QStringLiteral("Tipo"), [this] {
        editfiltro->setVisible(!editfiltro->isVisible());
        attempt([this] { showMonth(); });
    });
    editfiltro = new QLineEdit(menuPage_);
    editfiltro->setPlaceholderText(QStringLiteral("Sucursal"));
    editfiltro->setMaxLength(10);
    editfiltro->setVisible(false);
    connect(editfiltro, &QLineEdit::editingFinished, this,
            [this] { attempt([this] { showMonth(); }); });
    btoningresa = button(QStringLiteral("&Ingresa"), [this] { ingresa(); });
    btonmodifica = button(QStringLiteral("&Modifica"), [this] { modifica(); });
    btonimprime = button(QStringLiteral("Im&prime"), [this] { printBook(true); });
    btonnocentralizados =
        button(QStringLiteral("Imprime &NO Centralizados"), [this] { printBook(false); });
    btoncentraliza = button(QStringLiteral("&Centraliza"), [this] { centraliza(); });
    btondesdeescel = button(QStringLiteral("Desde Escel"), [this] { desdeEscel(); });
    btondesdeescel->setToolTip(qs(dailySheetLayoutHint()));
    btoneliminames =
        button(QStringLiteral("Elimina Mes Completo"), [this] { eliminaMesCompleto(); });
    btonsale = button(QStringLiteral("&Sale"), [this] { close(); });

    btoningresa->setEnabled(user_.canInsert());
    btonmodifica->setEnabled(user_.canModify());
    btondesdeescel->setEnabled(user_.canInsert());
    btoncentraliza->setEnabled(user_.allows(common::TypeRule::CentralizeReceipts));
    btoneliminames->setEnabled(user_.canDelete() &&
                               user_.allows(common::TypeRule::DeleteWholeMonth));

    gridmenu = new QTableWidget(0, 11, menuPage_);
    gridmenu->setHorizontalHeaderLabels(
        {QStringLiteral("Fecha"), QStringLiteral("Tipo"), QStringLiteral("Sucursal"),
         QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Cantidad"),
         QStringLiteral("Total"), QStringLiteral("S/Boletas"), QStringLiteral("Exenta"),
         QStringLiteral("Neto"), QStringLiteral("Procesado")});
    gridmenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridmenu->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridmenu->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(gridmenu, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (user_.canModify())
            modifica(row);
    });

    auto* first = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btontipo, editfiltro, btoningresa, btonmodifica,
                                         btonimprime, btonnocentralizados, btoncentraliza})
        first->addWidget(w);
    auto* second = new QHBoxLayout;
    second->addWidget(btondesdeescel);
    second->addWidget(btoneliminames);
    second->addStretch();
    second->addWidget(btonsale);
    auto* layout = new QVBoxLayout(menuPage_);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addWidget(gridmenu);
}

void Tformbolventas::buildRowPage() {
    rowPage_ = new QWidget(pagecontrol);
    pagecontrol->addTab(rowPage_, QStringLiteral("BolVentas"));
    auto* header = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, rowPage_);
        l->setBuddy(buddy);
        return l;
    };
    editdesde = new QLineEdit(rowPage_);
    edithasta = new QLineEdit(rowPage_);
    editcantidad = new QLineEdit(rowPage_);
    editcantidad->setReadOnly(true);
    datefecha = new QDateEdit(rowPage_);
    datefecha->setCalendarPopup(true);
    datefecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editsucursal = new QLineEdit(rowPage_);
    editsucursal->setMaxLength(10);
    editcuenta = new QLineEdit(rowPage_);
    lbldescuenta = new QLabel(rowPage_);
    editcuentasb = new QLineEdit(rowPage_);
    lbldescuentasb = new QLabel(rowPage_);
    cboxtipodoc = new QComboBox(rowPage_);
    for (const std::string& type : parameters_.receiptTypes)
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

    grpmontos = new QGroupBox(rowPage_);
    auto* amounts = new QGridLayout(grpmontos);
    edittotal = new QLineEdit(grpmontos);
    editsinboletas = new QLineEdit(grpmontos);
    editexenta = new QLineEdit(grpmontos);
    editneto = new QLineEdit(grpmontos);
    editiva = new QLineEdit(grpmontos);
    lbliva = new QLabel(qs(TaxRates::of(parameters_).vatText + " % I.V.A."), grpmontos);
    lbliva->setBuddy(editiva);
    const std::pair<QString, QLineEdit*> amountEdits[] = {
        {QStringLiteral("&Total"), edittotal},
        {QStringLiteral("S/Boletas"), editsinboletas},
        {QStringLiteral("&Exenta"), editexenta},
        {QStringLiteral("&Neto"), editneto}};
    int column = 0;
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
    connect(edithasta, &QLineEdit::editingFinished, this, [this] {
        DailyReceiptRow row = rowOnScreen();
        dailyRangeLeft(row);
        editcantidad->setText(amountText(row.valor1));
    });
    connect(editdesde, &QLineEdit::editingFinished, this, [this] { onFirstNumberLeft(); });
    connect(editcuenta, &QLineEdit::editingFinished, this,
            [this] { onAccountLeft(editcuenta, lbldescuenta); });
    connect(cboxtipodoc, &QComboBox::currentTextChanged, this, [this] { onAmountLeft(edittotal); });

    btondetalles = new QPushButton(QStringLiteral("&Detalles"), rowPage_);
    connect(btondetalles, &QPushButton::clicked, this, [this] { detalles(); });
    griditems = new QTableWidget(0, kItemColumns, rowPage_);
    griditems->setHorizontalHeaderLabels({QStringLiteral("Cuenta"), QStringLiteral("Descripcion"),
                                          QStringLiteral("CentroCosto"), QStringLiteral("Item"),
                                          QStringLiteral("Cantidad"), QStringLiteral("PrecioU"),
                                          QStringLiteral("Monto")});
    griditems->horizontalHeader()->setSectionResizeMode(kDescripcion, QHeaderView::Stretch);
    griditems->installEventFilter(this);
    connect(griditems, &QTableWidget::cellChanged, this,
            [this](int row, int column) { onItemChanged(row, column); });
    connect(griditems, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { pickForItem(row, column); });
    lblcentralizado = new QLabel(rowPage_);
    lblnotas = new QLabel(rowPage_);
    btonelimina = new QPushButton(QStringLiteral("&Elimina"), rowPage_);
    btonacepta = new QPushButton(QStringLiteral("&Acepta"), rowPage_);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"), rowPage_);
    connect(btonelimina, &QPushButton::clicked, this, [this] { elimina(); });
    connect(btonacepta, &QPushButton::clicked, this, [this] { acepta(); });
    connect(btoncancela, &QPushButton::clicked, this, [this] { cancela(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btondetalles);
    buttons->addWidget(lblcentralizado);
    buttons->addWidget(lblnotas);
    buttons->addStretch();
    buttons->addWidget(btonelimina);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    auto* layout = new QVBoxLayout(rowPage_);
    layout->addLayout(header);
    layout->addWidget(grpmontos);
    layout->addLayout(buttons);
    layout->addWidget(griditems);
}

int Tformbolventas::runModal(QDialog& window) const {
    return runModal_ ? runModal_(window) : window.exec();
}

bool Tformbolventas::attempt(const std::function<void()>& action) {
    return runShowingFailures(this, action);
}

void Tformbolventas::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    if (!editingRow())
        attempt([this] { showMonth(); });
}

void Tformbolventas::closeEvent(QCloseEvent* event) {
    if (editingRow() && mode_ != Mode::View) {
        ui::showError(this, QStringLiteral(" Debe salir por Acepta o Cancela "));
        event->ignore();
        return;
    }
    forms::Tformform::closeEvent(event);
}

bool Tformbolventas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == griditems && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4) {
            pickForItem(griditems->currentRow(), griditems->currentColumn());
            return true;
        }
        if (key->key() == Qt::Key_Down && griditems->currentRow() == griditems->rowCount() - 1 &&
            griditems->editTriggers() != QAbstractItemView::NoEditTriggers) {
            griditems->insertRow(griditems->rowCount());
        }
    }
    return forms::Tformform::eventFilter(watched, event);
}

std::optional<std::string> Tformbolventas::branchFilter() const {
    if (!editfiltro->isVisibleTo(menuPage_))
        return std::nullopt;
    return std::string(text::trimmed(st(editfiltro->text())));
}

DailyMonth Tformbolventas::month() const {
    return {bd_.state().process.year(), bd_.state().process.month(), branchFilter()};
}

void Tformbolventas::showMonth() {
    rows_ = loadDailyMonth(bd_, month());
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
        for (int c = 0; c < 11; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridmenu->setItem(r, c, item);
        }
    }
}

std::optional<std::string> Tformbolventas::pickPostableAccount(const QString& title) {
    registers::Tformpidecuenta chooser(bd_, this);
    return chooser.choose(title);
}

bool Tformbolventas::requireReceiptAccounts() {
    store::SpecialAccounts accounts = parameters_.accounts;
    if (text::trimmed(accounts.receiptCustomers).empty()) {
        const auto receipts = pickPostableAccount(QStringLiteral("Boletas a Clientes "));
        if (!receipts)
            return false;
        const auto withoutReceipts = pickPostableAccount(QStringLiteral("Ventas Sin Boletas "));
        if (!withoutReceipts)
            return false;
        accounts.receiptCustomers = *receipts;
        accounts.salesWithoutReceipt = *withoutReceipts;
        store::escribeempresa(bd_.state().companyFolder(), parameters_, accounts);
    }
    for (const std::string& code :
         {parameters_.accounts.receiptCustomers, parameters_.accounts.salesWithoutReceipt})
        if (!store::findAccount(bd_.Cuentas(), code))
            common::raiseUserError("No existe cuenta " + code + " definida en Parámetros ");
    return true;
}

void Tformbolventas::ingresa() {
    attempt([this] {
        user_.requireRight(common::Right::Insert);
        if (!requireReceiptAccounts())
            return;
        const common::ProcessPeriod& period = bd_.state().process;
        DailyReceiptRow row;
        row.anoProceso = period.year();
        row.mesProceso = period.month();
        row.sucursal = branchFilter().value_or("");
        row.tipo = std::string(kReceiptType);
        const db::Date today = bd_.today();
        const auto bounds = common::monthBounds(period.year(), period.month());
        row.fecha = (today.year == period.year() && today.month == period.month()) || !bounds
                        ? today
                        : bounds->last;
        row.cuenta = parameters_.accounts.receiptCustomers;
        original_.reset();
        loaded_ = row;
        showRow(row);
        setEditing(Mode::New);
        editdesde->setFocus();
    });
}

void Tformbolventas::modifica(int listRow) {
    attempt([&] {
        user_.requireRight(common::Right::Modify);
        if (rows_.empty())
            common::raiseUserError(kDailyNoRowsInMonth);
        if (listRow < 0)
            listRow = std::max(0, gridmenu->currentRow());
        if (listRow >= static_cast<int>(rows_.size()))
            return;
        if (!requireReceiptAccounts())
            return;
        const auto stored = loadDailyRow(bd_, rows_[static_cast<std::size_t>(listRow)].key());
        if (!stored)
            common::raiseUserError(kDailyRowMissing);
        original_ = stored->key();
        loaded_ = *stored;
        showRow(*stored);
        if (stored->centralized()) {
            setEditing(Mode::View);
            ui::showError(this, qs(kDailyRowCentralized));
            return;
        }
        setEditing(Mode::Modify);
    });
}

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
        griditems->setEditTriggers(QAbstractItemView::AllEditTriggers);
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
        storeDailyRow(bd_, user_, rowOnScreen(), original_);
        setEditing(std::nullopt);
        showMonth();
    });
}

void Tformbolventas::cancela(bool ask) {
    if (!editingRow())
        return;
    if (ask && mode_ != Mode::View &&
        !ui::askYesNo(this, QStringLiteral("Desea Cancelar Modificación Boletas de Ventas")))
        return;
    setEditing(std::nullopt);
    attempt([this] { showMonth(); });
}

void Tformbolventas::elimina(bool ask) {
    if (!original_ || mode_ != Mode::Modify)
        return;
    if (ask && !ui::askYesNo(this, QStringLiteral("Desea Eliminar Rango Indicado")))
        return;
    attempt([this] {
        deleteDailyRow(bd_, user_, *original_);
        setEditing(std::nullopt);
        showMonth();
    });
}

void Tformbolventas::printBook(bool centralized) {
    attempt([&] {
        common::askPaperMode(printer_, this);
        const DailyBookRequest request{centralized, month()};
        printDailyBook(printer_, request, readDailyBookRows(bd_, request), &bd_.audit());
    });
}

void Tformbolventas::centraliza() {
    attempt([this] {
        user_.require(common::TypeRule::CentralizeReceipts);
        const CentralizationWindowContext context{bd_, parameters_, user_, printer_, runModal_};
        const common::ProcessPeriod& period = bd_.state().process;
        if (centralizeMonthFromWindow(context, CentralizedBook::DailySales, period.year(),
                                      period.month(), this))
            showMonth();
    });
}

void Tformbolventas::desdeEscel() {
    attempt([this] {
        user_.requireRight(common::Right::Insert);
        if (!requireReceiptAccounts())
            return;
        output::FileDialogRequest request = output::spreadsheetOpenRequest();
        request.title = QStringLiteral("Desde Escel");
        request.folder.clear();
        const auto file = output::chooseFile(this, request);
        if (!file)
            return;
        DailyImportContext context;
        context.year = bd_.state().process.year();
        context.month = bd_.state().process.month();
        context.receiptsAccount = parameters_.accounts.receiptCustomers;
        context.receiptTypes = parameters_.receiptTypes;
        context.vatRate = vatRate_;
        const DailyImportResult result =
            importDailyWorkbook(bd_, user_, context, std::filesystem::path(st(*file)));
        showMonth();
        output::ImportResultWindow window(result.reportLines(), this);
        runModal(window);
    });
}

void Tformbolventas::eliminaMesCompleto(bool ask) {
    attempt([&] {
        user_.requireRight(common::Right::Delete);
        user_.require(common::TypeRule::DeleteWholeMonth);
        const DailyMonth scope = month();
        const MonthDeletion planned = countDailyMonthDeletion(bd_, scope);
        if (ask && !ui::askYesNo(this, qs(monthDeletionQuestion(planned))))
            return;
        const MonthDeletion done = deleteDailyMonth(bd_, user_, scope);
        showMonth();
        if (ask)
            ui::showInformation(this, qs(monthDeletionReport(done)));
    });
}

DailyReceiptRow Tformbolventas::rowOnScreen() const {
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
    filling_ = true;
    editdesde->setText(row.desde != 0 ? qs(numberText(row.desde)) : QString());
    edithasta->setText(row.hasta != 0 ? qs(numberText(row.hasta)) : QString());
    editcantidad->setText(amountText(row.valor1));
    const auto bounds = common::monthBounds(row.anoProceso, row.mesProceso);
    if (bounds)
        datefecha->setDateRange(pickerDate(bounds->first), pickerDate(bounds->last));
    if (row.fecha)
        datefecha->setDate(pickerDate(*row.fecha));
    editsucursal->setText(qs(row.sucursal));
    editcuenta->setText(qs(row.cuenta));
    editcuentasb->setText(qs(parameters_.accounts.salesWithoutReceipt));
    editcuentasb->setReadOnly(true);
    const int type = cboxtipodoc->findText(qs(row.tipo));
    if (type < 0)
        cboxtipodoc->addItem(qs(row.tipo));
    cboxtipodoc->setCurrentIndex(cboxtipodoc->findText(qs(row.tipo)));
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
    onAccountLeft(editcuenta, lbldescuenta);
    onAccountLeft(editcuentasb, lbldescuentasb);
}

void Tformbolventas::setEditing(std::optional<Mode> mode) {
    mode_ = mode;
    const bool editing = mode.has_value();
    const bool changeable = mode == Mode::New || mode == Mode::Modify;
    pagecontrol->setTabEnabled(0, !editing);
    pagecontrol->setTabEnabled(1, editing);
    pagecontrol->setCurrentIndex(editing ? 1 : 0);
    editdesde->setReadOnly(mode != Mode::New); // the first number of a stored row stays
    for (QLineEdit* edit : {edithasta, editsucursal, editcuenta, edittotal, editsinboletas,
                            editexenta, editneto, editiva})
        edit->setReadOnly(!changeable);
    datefecha->setEnabled(changeable);
    cboxtipodoc->setEnabled(changeable);
    btondetalles->setEnabled(changeable);
    btonelimina->setEnabled(mode == Mode::Modify && user_.canDelete());
    btonacepta->setVisible(mode == Mode::Modify);
    griditems->setEditTriggers(mode == Mode::Modify ? QAbstractItemView::AllEditTriggers
                                                    : QAbstractItemView::NoEditTriggers);
    if (!editing) {
        original_.reset();
        loaded_ = {};
    }
}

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
    filling_ = true;
    edittotal->setText(amountText(row.monto));
    editsinboletas->setText(amountText(row.valor2));
    editexenta->setText(amountText(row.valor3));
    editneto->setText(amountText(row.neto));
    editiva->setText(amountText(row.iva));
    filling_ = false;
}

void Tformbolventas::onFirstNumberLeft() {
    if (filling_ || mode_ != Mode::New)
        return;
    const DailyReceiptRow row = rowOnScreen();
    if (row.desde != 0 && attempt([&] {
            if (dailyRowHasItems(bd_, row.key()))
                common::raiseUserError(kDailyRowExists);
        }))
        return;
    if (row.desde != 0)
        editdesde->clear();
}

void Tformbolventas::onAccountLeft(QLineEdit* edit, QLabel* description) {
    const std::string code = std::string(text::trimmed(st(edit->text())));
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd_.Cuentas(), code);
    description->setText(account ? qs(account->description) : QString());
    if (!code.empty() && !account && !filling_ && edit == editcuenta)
        ui::showError(this, qs(kAccountUndefined));
}

void Tformbolventas::onItemChanged(int row, int column) {
    if (filling_)
        return;
    const std::string code = st(cellText(griditems, row, kCuenta));
    if (code.empty())
        return;
    const auto account = store::findAccount(bd_.Cuentas(), code);
    if (column == kCuenta && !account) {
        ui::showError(this, qs(kAccountUndefined));
        return;
    }
    if (!account)
        return;
    filling_ = true;
    if (column == kCentroCosto && !account->costCentre && griditems->item(row, kCentroCosto))
        griditems->item(row, kCentroCosto)->setText(QString());
    if (column == kItem && !account->expenseItem && griditems->item(row, kItem))
        griditems->item(row, kItem)->setText(QString());
    if ((column == kCantidad || column == kPrecio) && griditems->item(row, kCantidad) &&
        griditems->item(row, kPrecio)) {
        const double quantity =
            common::parseChileanNumber(st(cellText(griditems, row, kCantidad))).value_or(0);
        const double price =
            common::parseChileanNumber(st(cellText(griditems, row, kPrecio))).value_or(0);
        if (quantity != 0 && price != 0)
            griditems->setItem(
                row, kMonto, new QTableWidgetItem(amountText(common::lineTotal(quantity, price))));
    }
    filling_ = false;
}

void Tformbolventas::pickForItem(int row, int column) {
    if (row < 0 || griditems->editTriggers() == QAbstractItemView::NoEditTriggers)
        return;
    attempt([&] {
        const std::string code = st(cellText(griditems, row, kCuenta));
        const auto account = code.empty() ? std::nullopt : store::findAccount(bd_.Cuentas(), code);
        forms::Tformlista list(bd_.session(), this);
        int target = column;
        bool auxiliary = false;
        if (column == kCentroCosto && account && account->costCentre) {
            list.listDataSet(bd_.CCostos(), QStringLiteral("CENTROS DE COSTOS"),
                             "CentroCosto;Descripcion", "CentroCosto");
        } else if (column == kItem && account && account->expenseItem) {
            list.listDataSet(bd_.ItemGastos(), QStringLiteral("ITEM DE GASTOS"), "Item", "Item");
        } else if (column == kDescripcion && account && !account->auxiliaryType.empty()) {
            auxiliary = true;
            if (account->auxiliaryType == "ACTIVOFIJO")
                list.listDataSet(bd_.ActivoFijo(), QStringLiteral("ACTIVO FIJO"),
                                 "Codigo;Descripcion", "Codigo");
            else if (!list.listKind(qs(account->auxiliaryType)))
                return;
        } else if (column == kCuenta) {
            const auto chosen = pickPostableAccount(QStringLiteral("CUENTAS CONTABLES"));
            if (chosen)
                griditems->setItem(row, kCuenta, new QTableWidgetItem(qs(*chosen)));
            return;
        } else {
            return;
        }
        const auto chosen = list.choose();
        if (!chosen)
            return;
        QString value = qs(*chosen);
        if (auxiliary) {
            // The RUT or code padded to 13, then the name: the centralization's analysis line
            // takes the auxiliary from the first 12 characters.
            std::string name = list.chosenValue("Nombre");
            if (name.empty())
                name = list.chosenValue("Descripcion");
            std::string padded = *chosen;
            if (padded.size() < 13)
                padded.append(13 - padded.size(), ' ');
            value = qs(db::cutToCharacters(padded + name, 50));
        }
        griditems->setItem(row, target, new QTableWidgetItem(value));
    });
}

std::vector<DailyReceiptItem> Tformbolventas::itemsOnScreen() const {
    std::vector<DailyReceiptItem> items;
    for (int r = 0; r < griditems->rowCount(); ++r) {
        auto number = [&](int column) {
            return common::parseChileanNumber(st(cellText(griditems, r, column))).value_or(0);
        };
        DailyReceiptItem item{st(cellText(griditems, r, kCuenta)),
                              st(cellText(griditems, r, kDescripcion)),
                              st(cellText(griditems, r, kCentroCosto)),
                              st(cellText(griditems, r, kItem)),
                              number(kCantidad),
                              number(kPrecio),
                              number(kMonto)};
        if (!item.blank())
            items.push_back(std::move(item));
    }
    return items;
}

void Tformbolventas::showItems(const std::vector<DailyReceiptItem>& items) {
    const bool wasFilling = filling_;
    filling_ = true;
    griditems->setRowCount(static_cast<int>(items.size()));
    for (int r = 0; r < static_cast<int>(items.size()); ++r) {
        const DailyReceiptItem& i = items[static_cast<std::size_t>(r)];
        const QString texts[] = {qs(i.cuenta),       qs(i.descripcion),      qs(i.centroCosto),
                                 qs(i.item),         amountText(i.cantidad), amountText(i.precioU),
                                 amountText(i.monto)};
        for (int c = 0; c < kItemColumns; ++c)
            griditems->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    filling_ = wasFilling;
}

} // namespace tesela::taxdocs
