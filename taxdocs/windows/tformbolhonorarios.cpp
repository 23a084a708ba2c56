#include "taxdocs/windows/tformbolhonorarios.h"

#include "common/config/program_state.h"
#include "common/core/number_format.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/tformlista.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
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
#include "taxdocs/windows/centralize_month.h"
#include "taxdocs/windows/tax_document_window.h"
#include "taxdocs/windows/window_failures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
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

QDate pickerDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

std::optional<db::Date> engineDate(const QDate& date) {
    if (!date.isValid())
        return std::nullopt;
    return db::Date::make(date.year(), date.month(), date.day());
}

// The item grid's columns, in the order entry goes.
enum ItemColumn { kCuenta, kDescripcion, kCentroCosto, kItem, kMonto };
constexpr int kItemColumns = 5;

} // namespace

Tformbolhonorarios::Tformbolhonorarios(store::TBD& bd, store::CompanyParameters& parameters,
                                       common::CurrentUser user, common::LinePrinter& printer,
                                       QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(std::move(user)),
      printer_(printer) {
    setWindowTitle(QStringLiteral("Boletas de Honorarios Recibidas"));
    pagecontrol = new QTabWidget(this);
    buildMenuPage();
    buildReceiptPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagecontrol);
    resize(1100, 700);
    setEditing(false, false);
}

Tformbolhonorarios::~Tformbolhonorarios() = default;

void Tformbolhonorarios::buildMenuPage() {
    auto* page = new QWidget(pagecontrol);
    pagecontrol->addTab(page, QStringLiteral("Menu"));
    source_ = new ui::DataSource(&bd_.BolHonorarios(), this);
    gridmenu = new ui::DataGrid(page);
    gridmenu->setObjectName(QStringLiteral("gridmenu"));
    gridmenu->setDataSource(source_);
    gridmenu->setReadOnly(true);
    gridmenu->setColumns("Correlativo;tipodocumento;Documento;Rut;Fecha;FechaVencimiento;Neto;"
                         "ValorIva;Total;Cuenta;Procesado");
    connect(gridmenu, &QAbstractItemView::doubleClicked, this, [this] { modifica(); });
    editprimernumero = new QLineEdit(QStringLiteral("1"), page);
    editprimernumero->setObjectName(QStringLiteral("editprimernumero"));
    editprimernumero->setMaximumWidth(80);

    auto button = [this, page](const QString& caption, auto action) {
        auto* b = new QPushButton(caption, page);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    btoningresa = button(QStringLiteral("&Ingresa"), [this] { ingresa(); });
    btonmodifica = button(QStringLiteral("&Modifica"), [this] { modifica(); });
    btoneliminamenu = button(QStringLiteral("&Elimina"), [this] { eliminaActual(); });
    btonimprime = button(QStringLiteral("Im&prime"), [this] { printBook(true); });
    btonnocentralizados =
        button(QStringLiteral("Imprime &NO Centralizados"), [this] { printBook(false); });
    btoncentraliza = button(QStringLiteral("&Centraliza"), [this] { centraliza(); });
    btoncertificados = button(QStringLiteral("Certificados"), [this] { certificados(); });
    btonresumen = button(QStringLiteral("Resumen"), [this] { resumen(); });
    btondesdeexcel = button(QStringLiteral("Desde Escel"), [this] { desdeExcel(); });
    btondesdeexcel->setToolTip(qs(feeWorkbookLayoutHint()));
    btonexcel = button(QStringLiteral("A Escel"), [this] { aExcel(); });
    btonexcel->setToolTip(QStringLiteral("Exporta las boletas del mes a una planilla, hoja "
                                         "\"Libro Honorarios\", con los nombres de los campos "
                                         "en la primera fila"));
    btonreasigna =
        button(QStringLiteral("Reasigna Correlativo"), [this] { reasignaCorrelativo(); });
    btoneliminames =
        button(QStringLiteral("Elimina Mes Completo"), [this] { eliminaMesCompleto(); });
    btonsale = button(QStringLiteral("&Sale"), [this] { close(); });

    btoningresa->setEnabled(user_.canInsert());
    btonmodifica->setEnabled(user_.canModify());
    btoneliminamenu->setEnabled(user_.canDelete());
    btoncentraliza->setEnabled(user_.canProcess() &&
                               user_.allows(common::TypeRule::CentralizeReceipts));
    btondesdeexcel->setEnabled(user_.canInsert());
    btonreasigna->setEnabled(user_.canModify());
    btoneliminames->setEnabled(user_.canDelete() &&
                               user_.allows(common::TypeRule::DeleteWholeMonth));

    auto* first = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btoningresa, btonmodifica, btoneliminamenu, btonimprime,
                                         btonnocentralizados, btoncentraliza, btonreasigna})
        first->addWidget(w);
    first->addStretch();
    auto* second = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Primer número"), page);
    caption->setBuddy(editprimernumero);
    for (QWidget* w :
         std::initializer_list<QWidget*>{caption, editprimernumero, btoncertificados, btonresumen,
                                         btondesdeexcel, btonexcel, btoneliminames})
        second->addWidget(w);
    second->addStretch();
    second->addWidget(btonsale);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addWidget(gridmenu);
}

void Tformbolhonorarios::buildReceiptPage() {
    auto* page = new QWidget(pagecontrol);
    pagecontrol->addTab(page, QStringLiteral("Honorarios"));
    auto* header = new QGridLayout;
    auto edit = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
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
    spincorrelativo->setRange(0, 999999);
    editcuenta = edit("editcuenta");
    lbldescuenta = new QLabel(page);
    editbruto = edit("editbruto");
    editretencion = edit("editretencion");
    editliquido = edit("editliquido");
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
    lblretencion = new QLabel(
        qs(parameters_.vouchers.withholdingRateText) + QStringLiteral("% Retención"), page);
    lblretencion->setBuddy(editretencion);
    header->addWidget(lblretencion, 1, 5);
    header->addWidget(editretencion, 1, 6);
    caption(QStringLiteral("&Líquido a Pagar"), editliquido, 2, 5);

    btondetalles = new QPushButton(QStringLiteral("&Detalles"), page);
    griditems = new QTableWidget(0, kItemColumns, page);
    griditems->setObjectName(QStringLiteral("griditems"));
    griditems->setHorizontalHeaderLabels({QStringLiteral("Cuenta"), QStringLiteral("Descripción"),
                                          QStringLiteral("Centro Costo"), QStringLiteral("Item"),
                                          QStringLiteral("Monto")});
    griditems->horizontalHeader()->setStretchLastSection(true);
    lblcentralizado = new QLabel(page);
    btonelimina = new QPushButton(QStringLiteral("&Elimina"), page);
    btonacepta = new QPushButton(QStringLiteral("&Acepta"), page);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"), page);

    connect(editrut, &QLineEdit::editingFinished, this, &Tformbolhonorarios::onRutLeft);
    connect(btonlista, &QPushButton::clicked, this, &Tformbolhonorarios::chooseEarner);
    connect(editnumero, &QLineEdit::editingFinished, this, &Tformbolhonorarios::onNumberLeft);
    connect(editcuenta, &QLineEdit::editingFinished, this, &Tformbolhonorarios::onAccountLeft);
    for (QLineEdit* amount : {editbruto, editretencion, editliquido})
        connect(amount, &QLineEdit::editingFinished, this,
                [this, amount] { onAmountLeft(amount); });
    connect(datefecha, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!datevencimiento->date().isValid() || datevencimiento->date() < date)
            datevencimiento->setDate(date);
    });
    connect(btondetalles, &QPushButton::clicked, this, [this] { detalles(); });
    connect(btonacepta, &QPushButton::clicked, this, [this] { acepta(); });
    connect(btoncancela, &QPushButton::clicked, this, [this] { cancela(); });
    connect(btonelimina, &QPushButton::clicked, this, [this] { elimina(); });
    connect(griditems, &QTableWidget::cellChanged, this, &Tformbolhonorarios::onItemChanged);
    connect(griditems, &QTableWidget::cellDoubleClicked, this, &Tformbolhonorarios::pickForItem);
    griditems->installEventFilter(this);
    griditems->setToolTip(QStringLiteral("F4 o doble clic: lista de la columna"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btondetalles);
    buttons->addWidget(lblcentralizado);
    buttons->addStretch();
    for (QPushButton* b : {btonelimina, btonacepta, btoncancela})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(header);
    layout->addLayout(buttons);
    layout->addWidget(griditems);
}

int Tformbolhonorarios::runModal(QDialog& window) const {
    return runModal_ ? runModal_(window) : window.exec();
}

bool Tformbolhonorarios::attempt(const std::function<void()>& action) {
    return runShowingFailures(this, action);
}

FeeRate Tformbolhonorarios::rate() const {
    // Read at each use: the parameters are loaded again at every company selection.
    return FeeRate::of(parameters_);
}

void Tformbolhonorarios::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    if (!editingReceipt())
        attempt([this] { showMonth(); });
}

void Tformbolhonorarios::closeEvent(QCloseEvent* event) {
    if (editingReceipt()) {
        ui::showError(this, QStringLiteral(" Debe salir por Acepta o Cancela "));
        event->ignore();
        return;
    }
    db::Table& table = bd_.BolHonorarios();
    if (table.active() && table.state() == db::DataSetState::Browse)
        attempt([&table] { table.cancelRange(); });
    forms::Tformform::closeEvent(event);
}

void Tformbolhonorarios::resizeEvent(QResizeEvent* event) {
    forms::Tformform::resizeEvent(event);
    sizeItemColumns();
}

void Tformbolhonorarios::sizeItemColumns() {
    constexpr int kUnits[kItemColumns] = {2, 4, 3, 2, 3};
    const int unit = std::max(10, (griditems->viewport()->width() - 30) / 16);
    for (int column = 0; column < kItemColumns; ++column)
        griditems->setColumnWidth(column, kUnits[column] * unit);
}

void Tformbolhonorarios::showMonth() {
    db::Table& table = bd_.BolHonorarios();
    if (!table.active())
        return;
    const common::ProcessPeriod& period = bd_.state().process;
    table.setIndexName("CorrelativoMensual");
    const std::vector<db::Value> month = {db::Value{static_cast<double>(period.year())},
                                          db::Value{static_cast<double>(period.month())}};
    table.setRange(month, month);
}

void Tformbolhonorarios::setEditing(bool editing, bool newReceipt) {
    if (!editing)
        mode_.reset();
    else
        mode_ = newReceipt ? FeeStoreMode::New : FeeStoreMode::Modify;
    pagecontrol->setTabEnabled(0, !editing);
    pagecontrol->setTabEnabled(1, editing);
    pagecontrol->setCurrentIndex(editing ? 1 : 0);
    for (QWidget* key : std::initializer_list<QWidget*>{cboxtipo, editrut, btonlista, editnumero})
        key->setEnabled(editing && newReceipt);
    for (QWidget* w :
         std::initializer_list<QWidget*>{datefecha, datevencimiento, spincorrelativo, editcuenta,
                                         editbruto, editretencion, editliquido, btondetalles})
        w->setEnabled(editing);
    btonacepta->setVisible(false);
    btoncancela->setVisible(editing);
    btonelimina->setEnabled(editing && !newReceipt && user_.canDelete());
    griditems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblcentralizado->clear();
}

std::optional<FeeKey> Tformbolhonorarios::currentKey() const {
    db::Table& table = bd_.BolHonorarios();
    if (!table.active() || table.isEmpty())
        return std::nullopt;
    return FeeKey{table.field("tipodocumento").asString(), table.field("Rut").asString(),
                  table.field("Documento").asFloat()};
}

void Tformbolhonorarios::ingresa() {
    attempt([this] {
        user_.requireRight(common::Right::Insert);
        const std::vector<std::string> accounts = feePayableAccounts(bd_);
        if (accounts.empty())
            common::raiseUserError(kFeeAccountMissing);
        FeeReceipt r;
        const common::ProcessPeriod& period = bd_.state().process;
        r.anoProceso = period.year();
        r.mesProceso = period.month();
        const db::Date today = bd_.today();
        r.fecha = today.year == period.year() && today.month == period.month() ? today
                                                                               : period.firstDay();
        r.vencimiento = r.fecha;
        if (accounts.size() == 1)
            r.cuenta = accounts.front();
        r.correlativo = nextFeeCorrelative(bd_, period.year(), period.month());
        proposedCorrelative_ = r.correlativo;
        loaded_ = r;
        showReceipt(r);
        setEditing(true, true);
        cboxtipo->setFocus();
    });
}

void Tformbolhonorarios::modifica() {
    attempt([this] {
        user_.requireRight(common::Right::Modify);
        const auto key = currentKey();
        if (!key)
            return;
        const auto receipt = loadFeeReceipt(bd_, *key);
        if (!receipt)
            common::raiseUserError("Boleta de Honorarios NO existe");
        loaded_ = *receipt;
        showReceipt(*receipt);
        setEditing(true, false);
        if (receipt->centralized()) {
            lblcentralizado->setText(qs(kFeeCentralized));
            for (QWidget* w : std::initializer_list<QWidget*>{
                     datefecha, datevencimiento, spincorrelativo, editcuenta, editbruto,
                     editretencion, editliquido, btondetalles, btonelimina})
                w->setEnabled(false);
            return;
        }
        btonacepta->setVisible(true);
        griditems->setEditTriggers(QAbstractItemView::AllEditTriggers);
    });
}

void Tformbolhonorarios::showReceipt(const FeeReceipt& r) {
    const int type = cboxtipo->findText(qs(r.tipo));
    if (type >= 0) {
        cboxtipo->setCurrentIndex(type);
    } else {
        cboxtipo->addItem(qs(r.tipo));
        cboxtipo->setCurrentIndex(cboxtipo->count() - 1);
    }
    editnumero->setText(r.documento == 0 ? QString() : qs(numberText(r.documento)));
    editrut->setText(qs(r.rut));
    const auto name = r.rut.empty() ? std::nullopt : feeEarnerName(bd_, r.rut);
    lblnombre->setText(name ? qs(*name) : QString());
    {
        const QSignalBlocker quiet(datefecha);
        if (r.fecha)
            datefecha->setDate(pickerDate(*r.fecha));
        if (r.vencimiento)
            datevencimiento->setDate(pickerDate(*r.vencimiento));
    }
    spincorrelativo->setValue(static_cast<int>(r.correlativo));
    editcuenta->setText(qs(r.cuenta));
    onAccountLeft();
    editbruto->setText(amountText(r.neto));
    editretencion->setText(amountText(r.valorIva));
    editliquido->setText(amountText(r.total));
    const QSignalBlocker quiet(griditems);
    griditems->setRowCount(0);
    griditems->setRowCount(static_cast<int>(r.items.size()) + 1);
    for (int row = 0; row < static_cast<int>(r.items.size()); ++row) {
        const FeeItem& item = r.items[static_cast<std::size_t>(row)];
        const QString cells[kItemColumns] = {qs(item.cuenta), qs(item.descripcion),
                                             qs(item.centroCosto), qs(item.item),
                                             amountText(item.monto)};
        for (int column = 0; column < kItemColumns; ++column)
            griditems->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

std::vector<FeeItem> Tformbolhonorarios::itemsOnScreen() const {
    auto cell = [this](int row, int column) {
        const QTableWidgetItem* item = griditems->item(row, column);
        return item ? item->text() : QString();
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

FeeReceipt Tformbolhonorarios::receiptOnScreen() const {
    FeeReceipt r = loaded_;
    r.tipo = std::string(text::trimmed(st(cboxtipo->currentText())));
    r.documento = amountFromText(editnumero->text()).value_or(0);
    r.rut = st(editrut->text());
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
    if (!editrut->isEnabled() || editrut->text().trimmed().isEmpty())
        return;
    std::string rut = st(editrut->text().trimmed());
    if (!common::checkAndFormatRut(rut)) {
        ui::showError(this, qs(common::kRutInvalido));
        editrut->clear();
        editrut->setFocus();
        return;
    }
    editrut->setText(qs(rut));
    attempt([&] {
        const bool auxiliary =
            store::rowExists(bd_.Auxiliares(), {"Tipo", "Rut"},
                             {db::Value{std::string("HONORARIOS")}, db::Value{rut}});
        auto name = feeEarnerName(bd_, rut);
        if (!auxiliary && !name) {
            registerUnknownEarner(rut);
            return;
        }
        lblnombre->setText(name ? qs(*name) : QString());
    });
}

void Tformbolhonorarios::registerUnknownEarner(const std::string& rut) {
    db::Table& earners = bd_.Honorarios();
    registers::Tformhonorarios window(bd_, user_, this);
    window.ingresa();
    if (earners.state() == db::DataSetState::Insert)
        earners.field("Rut").setAsString(rut);
    runModal(window);
    if (earners.state() == db::DataSetState::Insert || earners.state() == db::DataSetState::Edit)
        earners.cancel(); // left without "&Acepta"
    std::string chosen = rut;
    if (earners.active() && !earners.isEmpty() && earners.state() == db::DataSetState::Browse)
        chosen = earners.field("Rut").asString();
    editrut->setText(qs(chosen));
    const auto name = feeEarnerName(bd_, chosen);
    lblnombre->setText(name ? qs(*name) : QString());
}

void Tformbolhonorarios::chooseEarner() {
    attempt([this] {
        forms::Tformlista list(bd_.session(), this);
        if (!list.listKind(QStringLiteral("HONORARIOS")))
            list.listDataSet(bd_.Honorarios(), QStringLiteral("HONORARIOS"), "Nombre;Rut", "Rut");
        if (const auto chosen = list.choose()) {
            editrut->setText(qs(*chosen));
            onRutLeft();
        }
    });
}

void Tformbolhonorarios::onNumberLeft() {
    if (!editnumero->isEnabled() || mode_ != FeeStoreMode::New)
        return;
    attempt([this] {
        const FeeReceipt r = receiptOnScreen();
        if (r.documento == 0 || r.rut.empty())
            return;
        if (feeReceiptExists(bd_, r.key())) {
            editnumero->clear();
            common::raiseUserError(kFeeDuplicate);
        }
    });
}

void Tformbolhonorarios::onAmountLeft(QLineEdit* edit) {
    const auto typed = amountFromText(edit->text());
    if (!typed) {
        ui::showError(this, QStringLiteral("Monto no válido : ") + edit->text());
        edit->setFocus();
        return;
    }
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
        editbruto->setText(amountText(r.neto));
        editretencion->setText(amountText(r.valorIva));
        editliquido->setText(amountText(r.total));
    });
}

void Tformbolhonorarios::onAccountLeft() {
    const std::string code = std::string(text::trimmed(st(editcuenta->text())));
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd_.Cuentas(), code);
    lbldescuenta->setText(account ? qs(account->description) : QString());
}

void Tformbolhonorarios::onItemChanged(int row, int column) {
    const QSignalBlocker quiet(griditems);
    auto cellText = [this, row](int c) {
        const QTableWidgetItem* item = griditems->item(row, c);
        return item ? item->text().trimmed() : QString();
    };
    const std::string code = st(cellText(kCuenta));
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd_.Cuentas(), code);
    if (column == kCuenta && !code.empty() && !account) {
        griditems->setItem(row, kCuenta, new QTableWidgetItem());
        ui::showError(this, QStringLiteral("Cuenta Contable No Definida"));
        return;
    }
    if (account && !account->costCentre && !cellText(kCentroCosto).isEmpty())
        griditems->setItem(row, kCentroCosto, new QTableWidgetItem());
    if (account && !account->expenseItem && !cellText(kItem).isEmpty())
        griditems->setItem(row, kItem, new QTableWidgetItem());
    if (row == griditems->rowCount() - 1 && !cellText(kCuenta).isEmpty())
        griditems->insertRow(griditems->rowCount());
}

bool Tformbolhonorarios::eventFilter(QObject* watched, QEvent* event) {
    if (watched == griditems && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
        pickForItem(griditems->currentRow(), griditems->currentColumn());
        return true;
    }
    return forms::Tformform::eventFilter(watched, event);
}

void Tformbolhonorarios::pickForItem(int row, int column) {
    if (griditems->editTriggers() == QAbstractItemView::NoEditTriggers)
        return;
    attempt([&] {
        const QTableWidgetItem* accountCell = griditems->item(row, kCuenta);
        const std::string code = accountCell ? st(accountCell->text().trimmed()) : std::string();
        const auto account = code.empty() ? std::nullopt : store::findAccount(bd_.Cuentas(), code);
        forms::Tformlista list(bd_.session(), this);
        bool auxiliary = false;
        if (column == kCuenta) {
            // The chart restricted to the accounts that take lines, and given back as it was.
            db::Table& chart = bd_.Cuentas();
            struct Restore {
                db::Table& table;
                std::string text;
                bool filtered;
                ~Restore() {
                    try {
                        table.setFilterText(text);
                        table.setFiltered(filtered);
                    } catch (...) {
                    }
                }
            } restore{chart, chart.filterText(), chart.filtered()};
            chart.setFilterText("Imputable = True and Habilitada = True");
            chart.setFiltered(true);
            list.listDataSet(chart, QStringLiteral("CUENTAS CONTABLES"), "Cuenta;Descripcion",
                             "Cuenta");
            if (const auto chosen = list.choose())
                griditems->setItem(row, kCuenta, new QTableWidgetItem(qs(*chosen)));
            return;
        }
        if (column == kCentroCosto && account && account->costCentre)
            list.listDataSet(bd_.CCostos(), QStringLiteral("CENTROS DE COSTOS"),
                             "CentroCosto;Descripcion", "CentroCosto");
        else if (column == kItem && account && account->expenseItem)
            list.listDataSet(bd_.ItemGastos(), QStringLiteral("ITEM DE GASTOS"), "Item", "Item");
        else if (column == kDescripcion && account && !account->auxiliaryType.empty()) {
            auxiliary = true;
            if (account->auxiliaryType == "ACTIVOFIJO")
                list.listDataSet(bd_.ActivoFijo(), QStringLiteral("ACTIVO FIJO"),
                                 "Codigo;Descripcion", "Codigo");
            else if (!list.listKind(qs(account->auxiliaryType)))
                return;
        } else {
            return;
        }
        const auto chosen = list.choose();
        if (!chosen)
            return;
        QString value = qs(*chosen);
        if (auxiliary) {
            // The code or RUT padded to 13, then the name: the line rules find the auxiliary
            // by the first 12 characters.
            std::string name = list.chosenValue("Nombre");
            if (name.empty())
                name = list.chosenValue("Descripcion");
            std::string padded = *chosen;
            if (padded.size() < 13)
                padded.append(13 - padded.size(), ' ');
            value = qs(db::cutToCharacters(padded + name, 50));
        }
        griditems->setItem(row, column, new QTableWidgetItem(value));
    });
}

void Tformbolhonorarios::detalles() {
    attempt([this] {
        if (editrut->text().trimmed().isEmpty() || editnumero->text().trimmed().isEmpty())
            common::raiseUserError("Identifique el documento con PROFESIONAL - NUMERO ");
        const FeeReceipt r = receiptOnScreen();
        for (const std::string& warning : checkFeeDetails(r, rate()))
            ui::showInformation(this, qs(warning));
        for (QWidget* key :
             std::initializer_list<QWidget*>{cboxtipo, editrut, btonlista, editnumero})
            key->setEnabled(false);
        if (r.total > 0) {
            griditems->setEditTriggers(QAbstractItemView::AllEditTriggers);
            if (r.items.empty()) {
                // The gross on one line to start with: most receipts have a single expense.
                const QSignalBlocker quiet(griditems);
                griditems->setItem(0, kMonto, new QTableWidgetItem(amountText(r.neto)));
            }
            griditems->setFocus();
            griditems->setCurrentCell(0, kCuenta);
        }
        btonacepta->setVisible(true);
    });
}

bool Tformbolhonorarios::acepta() {
    return attempt([this] {
        if (!mode_)
            return;
        FeeStoreOptions options;
        options.mode = *mode_;
        if (*mode_ == FeeStoreMode::New)
            options.proposedCorrelative = proposedCorrelative_;
        storeFeeReceipt(bd_, user_, receiptOnScreen(), options);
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
    editrut->clear();
    setEditing(false, false);
    attempt([this] { showMonth(); });
}

void Tformbolhonorarios::elimina(bool ask) {
    if (mode_ != FeeStoreMode::Modify)
        return;
    if (ask && !ui::askYesNo(this, QStringLiteral("Desea Eliminar Boleta de Honorarios")))
        return;
    attempt([this] {
        deleteFeeReceipt(bd_, user_, loaded_.key());
        setEditing(false, false);
        showMonth();
    });
}

void Tformbolhonorarios::eliminaActual(bool ask) {
    attempt([&] {
        user_.requireRight(common::Right::Delete);
        const auto key = currentKey();
        if (!key)
            return;
        if (ask && !ui::askYesNo(this, QStringLiteral("Desea Eliminar Boleta de Honorarios")))
            return;
        deleteFeeReceipt(bd_, user_, *key);
        showMonth();
    });
}

void Tformbolhonorarios::printBook(bool centralized) {
    attempt([&] {
        common::askPaperMode(printer_, this);
        FeeBookRequest request;
        request.centralized = centralized;
        request.year = bd_.state().process.year();
        request.month = bd_.state().process.month();
        request.rateText = parameters_.vouchers.withholdingRateText;
        printFeeBook(printer_, request, readFeeBookLines(bd_, request), &bd_.audit());
    });
}

void Tformbolhonorarios::centraliza() {
    attempt([this] {
        user_.requireRight(common::Right::Process);
        user_.require(common::TypeRule::CentralizeReceipts);
        const common::ProcessPeriod& period = bd_.state().process;
        const CentralizationWindowContext context{bd_, parameters_, user_, printer_, runModal_};
        if (centralizeMonthFromWindow(context, CentralizedBook::FeeReceipts, period.year(),
                                      period.month(), this))
            showMonth();
    });
}

int Tformbolhonorarios::firstCertificate() const {
    bool ok = false;
    const int first = editprimernumero->text().trimmed().toInt(&ok);
    if (!ok || first < 1)
        common::raiseUserError("Primer número no válido : " + st(editprimernumero->text()));
    return first;
}

void Tformbolhonorarios::certificados() {
    attempt([this] {
        const FeeFactors factors = feeFactorsOf(parameters_.factors, kCertificateFactorsMessage);
        const int year = bd_.state().process.year();
        printFeeCertificates(printer_, year, factors,
                             readFeeYear(bd_, year, factors, firstCertificate()), bd_.today());
    });
}

void Tformbolhonorarios::resumen() {
    attempt([this] {
        const FeeFactors factors = feeFactorsOf(parameters_.factors, kSummaryFactorsMessage);
        const int year = bd_.state().process.year();
        printFeeSummary(printer_, year, readFeeYear(bd_, year, factors, firstCertificate()));
    });
}

void Tformbolhonorarios::desdeExcel() {
    attempt([this] {
        user_.requireRight(common::Right::Insert);
        output::FileDialogRequest request = output::spreadsheetOpenRequest();
        request.title = QStringLiteral("Desde Escel");
        request.folder.clear();
        const auto file = output::chooseFile(this, request);
        if (!file)
            return;
        const common::ProcessPeriod& period = bd_.state().process;
        const ImportResult result = importFeeWorkbook(
            bd_, user_, {period.year(), period.month(), rate()}, std::filesystem::path(st(*file)));
        showMonth();
        output::ImportResultWindow window(feeImportReportLines(result), this);
        runModal(window);
    });
}

void Tformbolhonorarios::aExcel() {
    output::exportGridToSpreadsheet(this, *gridmenu, "Libro Honorarios");
}

void Tformbolhonorarios::reasignaCorrelativo() {
    attempt([this] {
        const common::ProcessPeriod& period = bd_.state().process;
        reassignFeeCorrelatives(bd_, user_, period.year(), period.month());
        showMonth();
    });
}

void Tformbolhonorarios::eliminaMesCompleto(bool ask) {
    attempt([&] {
        user_.requireRight(common::Right::Delete);
        user_.require(common::TypeRule::DeleteWholeMonth);
        const common::ProcessPeriod& period = bd_.state().process;
        const FeeMonthDeletion planned = countFeeMonthDeletion(bd_, period.year(), period.month());
        if (ask && !ui::askYesNo(this, qs(feeMonthDeletionQuestion(planned))))
            return;
        const FeeMonthDeletion done = deleteFeeMonth(bd_, user_, period.year(), period.month());
        showMonth();
        ui::showInformation(this, QStringLiteral("Boletas eliminadas : ") +
                                      QString::number(done.deleted));
    });
}

} // namespace tesela::taxdocs
