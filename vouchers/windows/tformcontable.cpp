/*
 * Takes vouchers from a list to posting on two pages: a menu page over the header table and an
 * entry page over the working tables of lines and analysis. nuevo and modifica load the working
 * tables and switch page; detalles accepts a new header and opens its lines; actualiza or cancela
 * ends the entry and returns to the list. The flags newVoucher_, viewOnly_ and linesOpen_ decide
 * which slots act, so a new way in or out must set them. Grid moves asked for inside an event are
 * put off with zero timers, and run() turns exceptions into messages.
 */
#include "vouchers/windows/tformcontable.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "forms/not_yet_available.h"
#include "forms/tformlista.h"
#include "output/listing/tlistadofacil.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
#include "output/windows/grid_export.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformnomauxiliares.h"
#include "store/datamodule/operation_abandoned.h"
#include "store/datamodule/reference_lookup.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/bank_movement.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_deletion.h"
#include "vouchers/voucher_import.h"
#include "vouchers/voucher_line_checks.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_print_summary.h"
#include "vouchers/windows/month_calendar.h"
#include "vouchers/windows/tformconsultacomprobantes.h"
#include "vouchers/windows/tformpideanalisis.h"
#include "vouchers/windows/tformpidecheques.h"
#include "vouchers/windows/tformpidecomprobante.h"
#include "vouchers/windows/voucher_print_actions.h"
#include "vouchers/working_voucher_edits.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tesela::vouchers {

// Named, not anonymous: unity batches compile several files as one.
namespace contable_window {

constexpr int kMaxFolio = 99999999;
constexpr int kGlosaLength = 50;
const char* const kTabLetters[] = {"", "I", "E", "T"};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Enter must not press a button by itself here, because in the grid it moves from cell to
    // cell; buttons in a dialog are auto-default unless this is turned off.
    button->setAutoDefault(false);
    return button;
}

std::string isoText(const db::Date& date) {
    return date.toIso();
}

QDate toQDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

// True while the current record is open for change: Edit for a stored row, Insert for a new one.
bool editing(const db::DataSet& data) {
    return data.state() == db::DataSetState::Edit || data.state() == db::DataSetState::Insert;
}

// A new line nobody wrote in: not a line of the voucher.
bool blankNewLine(db::DataSet& line) {
    // Only the account and the two amounts count, so a new line holding just a document number
    // still passes as blank. The Insert state is required, so a stored line whose values were
    // taken out does not.
    return line.state() == db::DataSetState::Insert && line.field("Cuenta").asString().empty() &&
           line.field("Debe").asFloat() == 0 && line.field("Haber").asFloat() == 0;
}

// A sum may arrive as a real or as an integer; any other kind of value counts as 0.
double number(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

} // namespace contable_window

using contable_window::qs;

VoucherWindowRunners programRunners(store::TBD& bd, const common::CurrentUser& user,
                                    QWidget* parent) {
    VoucherWindowRunners runners;
    runners.runModal = [](QDialog& window) {
        return window.exec();
    };
    runners.pick = [](forms::Tformlista& list) {
        return list.choose();
    };
    runners.pickDate = [](QWidget* owner, const QDate& start) {
        return pickDateInCalendar(owner, start, false);
    };
    // The lambda keeps a reference to bd, a copy of the user and the bare parent pointer, so bd
    // and parent must outlive the runners. In this window the parent is the window itself, which
    // holds the runners as a member.
    runners.enterAuxiliary = [&bd, user, parent](const std::string& type, const std::string& key) {
        registers::Tformnomauxiliares window(bd, user, parent);
        return window.enterNew(type, key);
    };
    return runners;
}

Tformcontable::Tformcontable(store::TBD& bd, store::CompanyParameters& parameters,
                             common::CurrentUser user, QWidget* parent)
    : Tformform(parent), bd_(bd), parameters_(parameters), user_(std::move(user)) {
    setObjectName("formcontable");
    setWindowTitle(QStringLiteral("Comprobante Contable"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    runners_ = programRunners(bd_, user_, this);
    // The widgets must exist before the three calls that follow on them: applyRights and
    // resetTotals write to them, and showMenuPage switches the page and fills the list.
    build();
    applyRights();
    resetTotals();
    // Makes this window known to the voucher rules. showEvent does it again on every show, and the
    // destructor takes the pointer out so that the rules do not keep a destroyed window.
    installVoucherRules(bd_).setVoucherWindow(this);
    showMenuPage();
}

Tformcontable::~Tformcontable() {
    // The rules are only looked up here, not installed; when none are found there is no pointer to
    // clear.
    if (auto* book = bd_.findBookRules<VoucherBook>(); book != nullptr)
        book->setVoucherWindow(nullptr);
    listTotals_.reset();
}

// --- Building ---------------------------------------------------------------------------------

void Tformcontable::build() {
    notebook = new QStackedWidget;
    notebook->setObjectName("notebook");
    pagemenu = buildMenuPage();
    pagecomprobante = buildVoucherPage();
    notebook->addWidget(pagemenu);
    notebook->addWidget(pagecomprobante);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notebook);
    resize(1100, 680);
}

QWidget* Tformcontable::buildMenuPage() {
    using contable_window::makeButton;
    auto* page = new QWidget;
    page->setObjectName("Menu");
    lbelnota = new QLabel(QStringLiteral("Todos los comprobante se refieren al mes de Proceso"));
    lbelnota->setObjectName("lbelnota");
    tabtipos = new QTabBar;
    tabtipos->setObjectName("tabtipos");
    for (const char* tab : {"TODOS", "INGRESOS", "EGRESOS", "TRASPASOS"})
        tabtipos->addTab(QString::fromLatin1(tab));
    dscomprobantes = new ui::DataSource(&bd_.CContables(), this);
    dscomprobantes->setAutoEdit(false);
    gridcomprobantes = new ui::DataGrid;
    gridcomprobantes->setObjectName("gridcomprobantes");
    gridcomprobantes->setDataSource(dscomprobantes);
    gridcomprobantes->setColumns(
        {{"Folio", QStringLiteral("Folio"), 9, false, ""},
         {"Tipo", QStringLiteral("Tipo"), 4, false, ""},
         {"Fecha", QStringLiteral("Fecha"), 10, false, ""},
         {"Glosa", QStringLiteral("Glosa"), 32, false, ""},
         {"Centralizacion", QStringLiteral("Centralización"), 4, false, ""},
         {"FechaIngreso", QStringLiteral("FechaIngreso"), 10, false, ""},
         {"debe", QStringLiteral("Debe"), 14, false, ""},
         {"haber", QStringLiteral("Haber"), 14, false, ""}});
    gridcomprobantes->setReadOnly(true);
    gridcomprobantes->setAllowAppend(false);
    gridcomprobantes->setAllowDelete(false);
    gridcomprobantes->setFilterBarVisible(true);
    // A header whose debe and haber differ is painted yellow. The comparison is exact, and a
    // balanced row returns an invalid QColor, which stands for no colour of its own.
    gridcomprobantes->setRowPainter([](db::DataSet& header) {
        return header.field("debe").asFloat() != header.field("haber").asFloat()
                   ? QColor(Qt::yellow)
                   : QColor();
    });

    btoningreso = makeButton(QStringLiteral("INGRESO"), "btoningreso");
    btonegreso = makeButton(QStringLiteral("EGRESO"), "btonegreso");
    btontraspaso = makeButton(QStringLiteral("TRASPASO"), "btontraspaso");
    btonmodifica = makeButton(QStringLiteral("&Modifica"), "btonmodifica");
    btonelimina = makeButton(QStringLiteral("&Elimina"), "btonelimina");
    btonimprime = makeButton(QStringLiteral("Im&prime"), "btonimprime");
    btonimpanalisis = makeButton(QStringLiteral("Imp. con A&nálisis"), "btonimpanalisis");
    btonresumido = makeButton(QStringLiteral("Resumido"), "btonresumido");
    btonnomina = makeButton(QStringLiteral("Nómina"), "btonnomina");
    btonexcel = makeButton(QStringLiteral("A Excel"), "btonexcel");
    btondesdeexcel = makeButton(QStringLiteral("Desde Excel"), "btondesdeexcel");
    btoncambiofecha = makeButton(QStringLiteral("Cambio fecha de proceso"), "btoncambiofecha");
    btonsale = makeButton(QStringLiteral("&Sale"), "btonsale");
    // These four need a LinePrinter, which comes later through setPrinter; until then they are
    // marked as not available.
    for (QPushButton* print : {btonimprime, btonimpanalisis, btonresumido, btonnomina})
        forms::markNotYetAvailable(print);

    pnelfecha = new QWidget;
    pnelfecha->setObjectName("pnelfecha");
    editanoproceso = new QSpinBox;
    editanoproceso->setObjectName("editanoproceso");
    editanoproceso->setRange(1900, 9999);
    cboxmes = new QComboBox;
    cboxmes->setObjectName("cboxmes");
    // Months are added in order, so the index is the month less one: March is month 3 at index 2.
    // cambioFecha and aceptaFecha convert by that rule.
    for (int month = 1; month <= 12; ++month)
        cboxmes->addItem(qs(std::string(common::monthName(month))));
    btonaceptafecha = makeButton(QStringLiteral("Acepta"), "btonaceptafecha");
    btoncancelafecha = makeButton(QStringLiteral("Cancela"), "btoncancelafecha");
    auto* dateLayout = new QHBoxLayout(pnelfecha);
    dateLayout->addWidget(new QLabel(QStringLiteral("Año")));
    dateLayout->addWidget(editanoproceso);
    dateLayout->addWidget(new QLabel(QStringLiteral("Mes")));
    dateLayout->addWidget(cboxmes);
    dateLayout->addWidget(btonaceptafecha);
    dateLayout->addWidget(btoncancelafecha);
    dateLayout->addStretch(1);
    pnelfecha->hide();

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {btoningreso, btonegreso, btontraspaso, btonmodifica, btonelimina, btonimprime,
          btonimpanalisis, btonresumido, btonnomina, btonexcel, btondesdeexcel, btoncambiofecha})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btonsale);
    auto* listLayout = new QVBoxLayout;
    listLayout->addWidget(lbelnota);
    listLayout->addWidget(tabtipos);
    listLayout->addWidget(gridcomprobantes, 1);
    listLayout->addWidget(pnelfecha);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(listLayout, 1);
    layout->addLayout(buttons);

    // Connected only now that the tabs and the grid exist. Adding the first tab to a QTabBar makes
    // it current and emits currentChanged, which would run refreshList before there is a grid.
    connect(tabtipos, &QTabBar::currentChanged, this, [this] { refreshList(); });
    connect(btoningreso, &QPushButton::clicked, this, [this] { nuevo("I"); });
    connect(btonegreso, &QPushButton::clicked, this, [this] { nuevo("E"); });
    connect(btontraspaso, &QPushButton::clicked, this, [this] { nuevo("T"); });
    connect(btonmodifica, &QPushButton::clicked, this, &Tformcontable::modifica);
    connect(btonelimina, &QPushButton::clicked, this, &Tformcontable::elimina);
    connect(btonexcel, &QPushButton::clicked, this, &Tformcontable::aExcel);
    connect(btonimprime, &QPushButton::clicked, this, &Tformcontable::imprime);
    connect(btonimpanalisis, &QPushButton::clicked, this, &Tformcontable::impAnalisis);
    connect(btonresumido, &QPushButton::clicked, this, &Tformcontable::resumido);
    connect(btonnomina, &QPushButton::clicked, this, &Tformcontable::nomina);
    connect(btondesdeexcel, &QPushButton::clicked, this, &Tformcontable::desdeExcel);
    connect(btoncambiofecha, &QPushButton::clicked, this, &Tformcontable::cambioFecha);
    connect(btonaceptafecha, &QPushButton::clicked, this, &Tformcontable::aceptaFecha);
    connect(btoncancelafecha, &QPushButton::clicked, pnelfecha, &QWidget::hide);
    connect(btonsale, &QPushButton::clicked, this, &Tformcontable::sale);
    return page;
}

QWidget* Tformcontable::buildVoucherPage() {
    using contable_window::makeButton;
    auto* page = new QWidget;
    page->setObjectName("Comprobante");

    lbeltipo = new QLabel;
    lbeltipo->setObjectName("lbeltipo");
    QFont bold = lbeltipo->font();
    bold.setBold(true);
    lbeltipo->setFont(bold);
    auto* typeLabel = new QLabel(QStringLiteral("&Tipo"));
    typeLabel->setBuddy(lbeltipo);
    editfolio = new QSpinBox;
    editfolio->setObjectName("editfolio");
    // The number starts at 1, so zero cannot be typed; detalles and trae take the value from this
    // box without a range check of their own.
    editfolio->setRange(1, contable_window::kMaxFolio);
    editfolio->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto* numberLabel = new QLabel(QStringLiteral("&Número"));
    numberLabel->setBuddy(editfolio);
    editfecha = new QLineEdit;
    editfecha->setObjectName("editfecha");
    // With a mask set, an untouched field still returns its slashes, so its text is not empty.
    // That is why detalles looks for a digit to tell whether a date was typed.
    editfecha->setInputMask(QStringLiteral("99/99/9999;_"));
    editfecha->setMaximumWidth(editfecha->fontMetrics().horizontalAdvance("00/00/00000") + 16);
    btonfecha = makeButton(QStringLiteral("&Fecha"), "btonfecha");
    editglosa = new QLineEdit;
    editglosa->setObjectName("editglosa");
    // The box stops at the same length to which actualiza cuts the default description.
    editglosa->setMaxLength(contable_window::kGlosaLength);
    auto* glosaLabel = new QLabel(QStringLiteral("&Glosa"));
    glosaLabel->setBuddy(editglosa);
    btondetalles = makeButton(QStringLiteral("&Detalles"), "btondetalles");
    btontrae = makeButton(QStringLiteral("Trae Comrprobante"), "btontrae");
    editano = new QSpinBox;
    editano->setObjectName("editano");
    editano->setRange(1900, 9999);
    editano->setButtonSymbols(QAbstractSpinBox::NoButtons);
    btonactualiza = makeButton(QStringLiteral("&Actualiza"), "btonactualiza");
    btonactualiza->setToolTip(
        QStringLiteral("Actualiza el Comprobante Contable ( Debe estar cuadrado )"));
    btoncancela = makeButton(QStringLiteral("&Cancela"), "btoncancela");
    btonreversa = makeButton(QStringLiteral("Reversa"), "btonreversa");

    auto* header = new QHBoxLayout;
    header->addWidget(typeLabel);
    header->addWidget(lbeltipo);
    header->addSpacing(12);
    header->addWidget(numberLabel);
    header->addWidget(editfolio);
    header->addSpacing(12);
    header->addWidget(btonfecha);
    header->addWidget(editfecha);
    header->addSpacing(12);
    header->addWidget(glosaLabel);
    header->addWidget(editglosa, 1);
    header->addWidget(btondetalles);
    auto* actions = new QHBoxLayout;
    actions->addWidget(btonactualiza);
    actions->addWidget(btoncancela);
    actions->addWidget(btonreversa);
    actions->addStretch(1);
    actions->addWidget(btontrae);
    actions->addWidget(editano);

    pnellineas = new QWidget;
    pnellineas->setObjectName("pnellineas");
    dscontable = new ui::DataSource(&bd_.TRContables(), this);
    gridcontable = new ui::DataGrid;
    gridcontable->setObjectName("GridContable");
    gridcontable->setDataSource(dscontable);
    gridcontable->setColumns({{"Cuenta", QStringLiteral("Cuenta"), 14, false, ""},
                              {"Descripcion", QStringLiteral("Descripción"), 30, false, ""},
                              {"Documento", QStringLiteral("Documento"), 12, false, ""},
                              {"CentroCosto", QStringLiteral("CentroCosto"), 10, false, ""},
                              {"Glosa", QStringLiteral("Item de Gasto"), 10, false, ""},
                              {"Debe", QStringLiteral("Debe"), 14, false, ""},
                              {"Haber", QStringLiteral("Haber"), 14, false, ""}});
    gridcontable->installEventFilter(this);
    auto* pick = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), gridcontable);
    // The context takes in the grid's child widgets, so Alt+Down also works while a cell editor
    // has the focus.
    pick->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pick, &QShortcut::activated, this, &Tformcontable::listaColumna);
    lbeldescuenta = new QLabel;
    lbeldescuenta->setObjectName("lbeldescuenta");
    btonanalisis = makeButton(QStringLiteral("A&nálisis"), "btonanalisis");
    btontotaliza = makeButton(QStringLiteral("&Totaliza"), "btontotaliza");
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(lbeldescuenta, 1);
    lineButtons->addWidget(btonanalisis);
    lineButtons->addWidget(btontotaliza);
    auto* linesLayout = new QVBoxLayout(pnellineas);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(gridcontable, 1);
    linesLayout->addLayout(lineButtons);

    lbelcentralizacion = new QLabel;
    lbelcentralizacion->setObjectName("lbelcentralizacion");
    lbeldebe = new QLabel;
    lbeldebe->setObjectName("lbeldebe");
    lbelhaber = new QLabel;
    lbelhaber->setObjectName("lbelhaber");
    lbeldiferencia = new QLabel;
    lbeldiferencia->setObjectName("lbeldiferencia");
    for (QLabel* total : {lbeldebe, lbelhaber, lbeldiferencia, lbelcentralizacion})
        total->setFont(bold);
    auto* footer = new QHBoxLayout;
    footer->addWidget(lbelcentralizacion);
    footer->addStretch(1);
    footer->addWidget(lbeldebe);
    footer->addSpacing(24);
    footer->addWidget(lbelhaber);
    footer->addSpacing(24);
    footer->addWidget(lbeldiferencia);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(header);
    layout->addLayout(actions);
    layout->addWidget(pnellineas, 1);
    layout->addLayout(footer);

    connect(btonfecha, &QPushButton::clicked, this, &Tformcontable::fecha);
    connect(btondetalles, &QPushButton::clicked, this, &Tformcontable::detalles);
    connect(btontrae, &QPushButton::clicked, this, &Tformcontable::trae);
    connect(btonactualiza, &QPushButton::clicked, this, &Tformcontable::actualiza);
    connect(btoncancela, &QPushButton::clicked, this, &Tformcontable::cancela);
    connect(btonreversa, &QPushButton::clicked, this, &Tformcontable::reversa);
    connect(btonanalisis, &QPushButton::clicked, this, [this] {
        // The button opens the entry for its own sake. A wish to move on, left by an abandoned
        // post, is dropped so that the cursor stays on this line after the dialog.
        advanceAfterAnalysis_ = false;
        analisis();
    });
    connect(btontotaliza, &QPushButton::clicked, this, &Tformcontable::totaliza);
    // This is tied to the selection model the grid has now. A Qt view that is given another model
    // gets a new selection model, and the connection would have to be made again.
    connect(gridcontable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                onGridCellChanged(current.row(), current.column(), previous.row(),
                                  previous.column());
            });
    connect(dscontable, &ui::DataSource::currentChanged, this,
            &Tformcontable::showAccountDescription);
    return page;
}

// This only enables the buttons; nuevo, modifica, elimina and desdeExcel ask for the right again
// when they run. cancela also reads the enabled state of btoningreso, so a change here can change
// when its question is asked.
void Tformcontable::applyRights() {
    btoningreso->setEnabled(user_.canInsert());
    btonegreso->setEnabled(user_.canInsert());
    btontraspaso->setEnabled(user_.canInsert());
    btondesdeexcel->setEnabled(user_.canInsert());
    btonmodifica->setEnabled(user_.canModify());
    btonelimina->setEnabled(user_.canDelete());
}

// Runs the body of a slot and shows any exception as a message, because none may pass through Qt's
// event loop. False means that the action stopped part way, so callers must not count on what it
// was to set.
bool Tformcontable::run(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        ui::reportCurrentException(this);
        return false;
    }
}

// --- Pages --------------------------------------------------------------------------------------

bool Tformcontable::onVoucherPage() const {
    return notebook->currentWidget() == pagecomprobante;
}

void Tformcontable::showMenuPage() {
    // The flags fall before the page changes, so timers still waiting from the entry, such as
    // those of openAnalysisEntry and advanceLine, find nothing to do. newVoucher_ keeps its value
    // until the next nuevo or modifica.
    linesOpen_ = false;
    viewOnly_ = false;
    analysisPending_ = false;
    advanceAfterAnalysis_ = false;
    notebook->setCurrentWidget(pagemenu);
    // The totals object over the header table lives only while the list is in use: it is made here
    // when absent and dropped by showVoucherPage, by a change of period and on closing.
    if (!listTotals_)
        listTotals_.emplace(bd_.CContables());
    refreshList();
    gridcomprobantes->setFocus();
}

void Tformcontable::showVoucherPage() {
    listTotals_.reset();
    notebook->setCurrentWidget(pagecomprobante);
}

// Joins two optional conditions. For March 2024 with month-only set and the EGRESOS tab, the text
// asks for Fecha from '2024-03-01' to '2024-03-31' and Tipo = 'E'. Tab 0 adds no type. With
// neither condition the text is empty, and refreshList then turns filtering off.
std::string Tformcontable::listFilter() const {
    std::string filter;
    if (parameters_.vouchers.processMonthOnly) {
        const common::ProcessPeriod& period = bd_.state().process;
        filter = "Fecha >= '" + contable_window::isoText(period.firstDay()) + "' and " +
                 " Fecha <= '" + contable_window::isoText(period.lastDay()) + "'";
    }
    const int tab = tabtipos->currentIndex();
    if (tab > 0) {
        const std::string byType =
            std::string("Tipo = '") + contable_window::kTabLetters[tab] + "'";
        filter = filter.empty() ? byType : filter + " and " + byType;
    }
    return filter;
}

void Tformcontable::refreshList() {
    run([this] {
        db::Table& headers = bd_.CContables();
        if (!headers.active())
            return;
        // The header table belongs to bd_ and is shared, so its order by number and type is put
        // back whenever it is found changed.
        if (headers.indexFieldNames() != "Folio;Tipo")
            headers.setIndexFieldNames("Folio;Tipo");
        const std::string filter = listFilter();
        headers.setFilterText(filter);
        headers.setFiltered(!filter.empty());
        // The table is read again first and the grid's model after it, so that the model takes up
        // the rows of the new filter.
        headers.refresh();
        gridcomprobantes->dataModel().reload();
    });
}

void Tformcontable::showEvent(QShowEvent* event) {
    Tformform::showEvent(event);
    // Set on every show because the mask comes from the parameters, which may have changed while
    // the window was hidden.
    bd_.TRContables().fieldProps("Cuenta").editMask = parameters_.accountInputMask();
    installVoucherRules(bd_).setVoucherWindow(this);
    // Showing the window again in the middle of an entry leaves the list alone; showMenuPage
    // refreshes it when the entry ends.
    if (!onVoucherPage())
        refreshList();
    showAccountDescription();
}

// --- New voucher and its header
// -------------------------------------------------------------------

std::string Tformcontable::typeLetter() const {
    // The type of the voucher on screen is read back from the label: its word is compared with the
    // word of each letter. The label must therefore be filled only through voucherTypeWord; with
    // any other text the result is empty.
    for (const char* letter : {"I", "E", "T"})
        if (lbeltipo->text().toStdString() == voucherTypeWord(letter))
            return letter;
    return {};
}

// The calendar opens on today if today lies in the process month, otherwise on the first day of
// that month. With March 2024 in process, 15 March opens on itself and 2 April opens on 1 March.
QDate Tformcontable::calendarStart() const {
    const common::ProcessPeriod& period = bd_.state().process;
    const db::Date today = bd_.today();
    if (today.year == period.year() && today.month == period.month())
        return contable_window::toQDate(today);
    return contable_window::toQDate(period.firstDay());
}

void Tformcontable::nuevo(const std::string& tipo) {
    run([this, &tipo] {
        user_.requireRight(common::Right::Insert);
        // Runs before any flag or widget changes, so when the right is missing or no voucher can
        // be begun the window stays on the list as it was.
        const std::int64_t proposed = beginNewVoucher(bd_, tipo);
        newVoucher_ = true;
        viewOnly_ = false;
        // The stamp is for noticing that a stored voucher was changed elsewhere; a new voucher has
        // nothing to compare.
        readStamp_ = {};
        lbelcentralizacion->clear();
        showVoucherPage();
        // The lines stay shut until detalles has accepted the header.
        closeLines();
        editfolio->setEnabled(true);
        editfecha->setEnabled(true);
        btonfecha->setEnabled(true);
        editglosa->setEnabled(true);
        btondetalles->setEnabled(true);
        editglosa->clear();
        const common::ProcessPeriod& period = bd_.state().process;
        const db::Date today = bd_.today();
        // Today is proposed only when it falls in the process month; otherwise the date is left
        // for the user to type.
        editfecha->setText(today.year == period.year() && today.month == period.month()
                               ? qs(common::dateToText(today))
                               : QString());
        lbeltipo->setText(qs(voucherTypeWord(tipo)));
        editfolio->setValue(static_cast<int>(proposed));
        btontrae->hide();
        editano->hide();
        btoncancela->show();
        resetTotals();
        editfecha->setFocus();
        editfecha->setCursorPosition(0);
    });
}

void Tformcontable::detalles() {
    VoucherHeaderInput header;
    header.tipo = typeLetter();
    header.folio = editfolio->value();
    header.glosa = editglosa->text().toStdString();
    const QString dateText = editfecha->text();
    // Only a text with at least one digit is read as a date. An untouched field goes on without
    // one, and acceptVoucherHeader decides about that; a typed date that cannot be read is refused
    // here with the focus back on it.
    if (dateText.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        header.fecha = common::dateFromText(dateText.toStdString());
        if (!header.fecha) {
            ui::showError(this, QStringLiteral("'%1' no es una fecha válida").arg(dateText));
            editfecha->setFocus();
            return;
        }
    }
    try {
        acceptVoucherHeader(bd_, header, newVoucher_);
    } catch (const VoucherHeaderError& error) {
        // The error names its field, and the focus goes there before the message appears. Any
        // field other than the date leads to the number.
        if (error.field() == HeaderField::Date)
            editfecha->setFocus();
        else
            editfolio->setFocus();
        ui::reportCurrentException(this);
        return;
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    // Number and date are accepted and locked, since the lines now belong to that header. The
    // description stays open, because actualiza reads it again when posting.
    editfolio->setEnabled(false);
    editfecha->setEnabled(false);
    btonfecha->setEnabled(false);
    btondetalles->setEnabled(false);
    // Copying from another voucher is offered only for a new one; trae makes the same test.
    if (newVoucher_) {
        btontrae->show();
        editano->show();
        editano->setValue(bd_.state().process.year());
    }
    openLines(true);
}

// Serves both entry and viewing. The panel is enabled in both cases, so a view-only voucher can
// still be scrolled and totalled, but that case returns before the working table is touched.
void Tformcontable::openLines(bool editable) {
    linesOpen_ = true;
    pnellineas->setEnabled(true);
    btonactualiza->setVisible(editable);
    btonreversa->setVisible(editable);
    btonanalisis->setVisible(editable);
    gridcontable->setReadOnly(!editable);
    if (!editable)
        return;
    run([this] {
        db::Table& lines = bd_.TRContables();
        if (!lines.active())
            bd_.openWorkingTables();
        // An empty voucher gets its first line at once. The Browse test keeps a line that is
        // already being added from being added a second time.
        if (lines.isEmpty() && lines.state() == db::DataSetState::Browse)
            lines.append();
    });
    gridcontable->setFocus();
    gridToFirstColumn();
}

// Changes only the flag and the widgets; the working tables keep what they hold.
void Tformcontable::closeLines() {
    linesOpen_ = false;
    pnellineas->setEnabled(false);
    btonactualiza->hide();
    btonreversa->hide();
    btonanalisis->hide();
    btontrae->hide();
    editano->hide();
}

void Tformcontable::fecha() {
    const auto chosen = runners_.pickDate(this, calendarStart());
    if (!chosen)
        return;
    // The format must fit the input mask of the field: 5 March 2024 goes in as 05/03/2024.
    editfecha->setText(chosen->toString(QStringLiteral("dd/MM/yyyy")));
}

// --- Line entry
// ------------------------------------------------------------------------------------

int Tformcontable::currentLineRow() const {
    // A new line shows as the grid's last row.
    auto& model = gridcontable->dataModel();
    // With five rows a new line is row 4. With no rows both branches give 0, not -1, so callers
    // can always ask the model for an index.
    if (bd_.TRContables().state() == db::DataSetState::Insert)
        return std::max(model.rowCount() - 1, 0);
    return std::max(model.currentRow(), 0);
}

void Tformcontable::gridToFirstColumn() {
    // Waits for the event loop so that the grid can take in a line just appended, and for the same
    // reason works out the row inside the timer. movingInGrid_ tells onGridCellChanged that this
    // jump was not made by the user; without it the jump would count as leaving a column.
    QTimer::singleShot(0, this, [this] {
        const int row = currentLineRow();
        movingInGrid_ = true;
        gridcontable->setCurrentIndex(gridcontable->dataModel().index(row, ColCuenta));
        movingInGrid_ = false;
        gridcontable->setFocus();
        showAccountDescription();
    });
}

void Tformcontable::focusAmountColumn() {
    // The same deferred jump, to the Debe column. With this window as the timer's context the call
    // is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        const int row = currentLineRow();
        movingInGrid_ = true;
        gridcontable->setCurrentIndex(gridcontable->dataModel().index(row, ColDebe));
        movingInGrid_ = false;
        gridcontable->setFocus();
    });
}

void Tformcontable::refreshDisplay() {
    gridcontable->viewport()->update();
}

bool Tformcontable::isShown() const {
    return isVisible();
}

bool Tformcontable::asksForAnalysis() const {
    // Only an entry whose lines can be edited takes analysis; the list and a voucher opened for
    // viewing do not.
    return onVoucherPage() && linesOpen_ && !viewOnly_;
}

bool Tformcontable::analysisIncomplete() {
    return !completeWorkingAnalysis(bd_);
}

void Tformcontable::openAnalysisEntry() {
    // Asked from inside the line's post: the entry opens once the post has been given up.
    if (analysisPending_ || analysisOpen_)
        return;
    // Together the two flags allow one entry at a time: analysisPending_ holds from the request
    // until the timer fires, analysisOpen_ while the dialog runs.
    analysisPending_ = true;
    QTimer::singleShot(0, this, [this] {
        analysisPending_ = false;
        // Asked again because the user may have left the voucher page between the request and the
        // timer.
        if (asksForAnalysis())
            analisis();
    });
}

bool Tformcontable::postPendingLine() {
    db::Table& lines = bd_.TRContables();
    // Comes first, because the tests below judge the record and not what is still in a cell
    // editor.
    dscontable->updateRecord();
    // True tells the caller that no line is left open, which also holds when none was. False
    // leaves the line as it is: blank, waiting for its analysis, or refused with a message.
    if (!contable_window::editing(lines))
        return true;
    if (contable_window::blankNewLine(lines))
        return false;
    try {
        lines.post();
    } catch (const store::OperationAbandoned&) {
        // An abandoned post is not shown as an error. The line waits for its analysis, and the
        // flag makes analisis go on to the next line once the entry has been accepted.
        advanceAfterAnalysis_ = true;
        return false;
    } catch (...) {
        ui::reportCurrentException(this);
        return false;
    }
    totaliza();
    return true;
}

void Tformcontable::advanceLine() {
    if (!linesOpen_ || viewOnly_)
        return;
    // Lines are numbered in entry order and listed so: after a new line comes a new one, after
    // a stored line the one below it.
    const bool newLine = bd_.TRContables().state() == db::DataSetState::Insert;
    // Read before the post, like the state above: posting ends Insert, and the grid may then stand
    // on another row.
    const int viewRow = gridcontable->currentIndex().row();
    if (!postPendingLine())
        return;
    // The post went through, so the wish to advance is met here and must not linger for a later
    // analysis.
    advanceAfterAnalysis_ = false;
    afterGridSettles([this, newLine, viewRow] {
        // The step runs later, so the state is tested again: by then the lines may be closed or
        // another line may be open.
        if (!linesOpen_ || contable_window::editing(bd_.TRContables()))
            return;
        auto& model = gridcontable->dataModel();
        // With five rows, a stored line at row 2 leads to row 3. From row 4, or after a new line,
        // there is nothing below to go to and a new line is appended.
        if (!newLine && viewRow >= 0 && viewRow + 1 < model.rowCount()) {
            gridcontable->setCurrentIndex(model.index(viewRow + 1, ColCuenta));
            return;
        }
        run([this] { bd_.TRContables().append(); });
    });
}

void Tformcontable::afterGridSettles(std::function<void()> step) {
    // The step runs two turns of the event loop later and goes on waiting while the grid has rows
    // but no current one. An empty grid does not wait, since it has no row that could become
    // current.
    QTimer::singleShot(0, this, [this, step = std::move(step)] {
        QTimer::singleShot(0, this, [this, step] {
            if (gridcontable->dataModel().currentRow() < 0 &&
                gridcontable->dataModel().rowCount() > 0)
                return afterGridSettles(step);
            step();
        });
    });
}

void Tformcontable::onGridCellChanged(int row, int column, int previousRow, int previousColumn) {
    // Only a move between two cells of the same line is handled. Jumps made by this code under
    // movingInGrid_, changes of row and voucher pages that are not being edited pass by.
    if (movingInGrid_ || !linesOpen_ || viewOnly_ || row < 0 || previousRow != row)
        return;
    // Leaving the account cell checks the account. If it is refused the cursor goes back, in a
    // later event because the selection model is still reporting this move, and under
    // movingInGrid_ so that the return is not checked as well.
    if (previousColumn == ColCuenta && column != ColCuenta && !leaveAccountColumn()) {
        QTimer::singleShot(0, this, [this, row] {
            movingInGrid_ = true;
            gridcontable->setCurrentIndex(gridcontable->dataModel().index(row, ColCuenta));
            movingInGrid_ = false;
        });
        return;
    }
    if (previousColumn == ColCentroCosto)
        clearUnneededCostCentre();
    // These jumps are not marked with movingInGrid_, so each comes back through this method as a
    // move out of the skipped column. A jump from CentroCosto to Debe ends at the one-column test
    // below, after unneeded values have been cleared.
    auto moveTo = [this, row](int target) {
        QTimer::singleShot(0, this, [this, row, target] {
            gridcontable->setCurrentIndex(gridcontable->dataModel().index(row, target));
        });
    };
    // Going from Haber to Cuenta in the same row counts as having finished the line. The post
    // waits for a timer so that it does not run inside the selection change.
    if (previousColumn == ColHaber && column == ColCuenta) {
        QTimer::singleShot(0, this, &Tformcontable::advanceLine);
        return;
    }
    // From here on only a step of one column to the right counts; clicks further away and backward
    // moves stay where the user put them.
    if (column != previousColumn + 1)
        return;
    // Going forward (Enter): columns the account does not use are skipped, and a debit ends
    // the line.
    db::Table& lines = bd_.TRContables();
    const auto account = store::findAccount(bd_.Cuentas(), lines.field("Cuenta").asString());
    // An account that is not found skips no column. One without a cost centre goes on to the item
    // if it takes one, else straight to Debe. A line with 500 in Debe does not stop in Haber on
    // the way forward: advanceLine posts it.
    if (column == ColCentroCosto && account && !account->costCentre)
        moveTo(account->expenseItem ? ColItem : ColDebe);
    else if (column == ColItem && account && !account->expenseItem)
        moveTo(ColDebe);
    else if (column == ColHaber && lines.field("Debe").asFloat() != 0)
        QTimer::singleShot(0, this, &Tformcontable::advanceLine);
}

bool Tformcontable::leaveAccountColumn() {
    db::Table& lines = bd_.TRContables();
    const std::string code = lines.field("Cuenta").asString();
    // An empty code may be left, so the user can walk away from a line not yet begun. False means
    // the account was refused and run has already shown why; the caller then keeps the cursor in
    // the cell.
    if (code.empty())
        return true;
    if (!run([this, &code] { checkEntryAccount(bd_, code); }))
        return false;
    clearUnneededCostCentre();
    showAccountDescription();
    return true;
}

void Tformcontable::clearUnneededCostCentre() {
    db::Table& lines = bd_.TRContables();
    const auto account = store::findAccount(bd_.Cuentas(), lines.field("Cuenta").asString());
    if (!account)
        return;
    run([&] {
        auto clear = [&lines](const char* field) {
            // An empty field returns before edit(), so walking through a stored line with nothing
            // to clear does not put it into Edit state.
            if (lines.field(field).asString().empty())
                return;
            if (!contable_window::editing(lines))
                lines.edit();
            lines.field(field).setAsString("");
        };
        if (!account->costCentre)
            clear("CentroCosto");
        // The item of expense is stored in the line's Glosa field, which the grid shows as "Item
        // de Gasto".
        if (!account->expenseItem)
            clear("Glosa");
    });
}

void Tformcontable::showAccountDescription() {
    db::Table& lines = bd_.TRContables();
    // While a first line is being typed the table may still count as empty although there is a
    // current record, so the label is cleared only when there is neither a row nor an open edit.
    if (!lines.active() || (lines.isEmpty() && !contable_window::editing(lines))) {
        lbeldescuenta->clear();
        return;
    }
    const auto account = store::findAccount(bd_.Cuentas(), lines.field("Cuenta").asString());
    lbeldescuenta->setText(account ? qs(account->description) : QString());
}

void Tformcontable::listaColumna() {
    if (!linesOpen_ || viewOnly_)
        return;
    db::Table& lines = bd_.TRContables();
    const int column =
        gridcontable->currentIndex().isValid() ? gridcontable->currentIndex().column() : ColCuenta;
    const auto account = store::findAccount(bd_.Cuentas(), lines.field("Cuenta").asString());
    struct Listed {
        db::Table* table;
        QString caption;
        std::string fields;
        std::string key;
        std::string lineField;
        int column;
        std::string filter;
    };
    // Accounts are the default list, limited to those marked Imputable and Habilitada. The cost
    // centre and item columns replace it only when the line's account uses them, so Alt+Down in
    // any other column picks an account.
    Listed listed{&bd_.Cuentas(),
                  QStringLiteral("CUENTAS CONTABLES"),
                  "Cuenta;Descripcion",
                  "Cuenta",
                  "Cuenta",
                  ColCuenta,
                  "Imputable = True and Habilitada = True"};
    if (column == ColCentroCosto && account && account->costCentre)
        listed = {&bd_.CCostos(),
                  QStringLiteral("CENTROS DE COSTOS"),
                  "CentroCosto;Descripcion",
                  "CentroCosto",
                  "CentroCosto",
                  ColCentroCosto,
                  ""};
    else if (column == ColItem && account && account->expenseItem)
        listed = {&bd_.ItemGastos(),
                  QStringLiteral("ITEM DE GASTOS"),
                  "Item",
                  "Item",
                  "Glosa",
                  ColItem,
                  ""};
    std::optional<std::string> chosen;
    run([&] {
        db::Table& table = *listed.table;
        const std::string previousFilter = table.filterText();
        const bool previouslyFiltered = table.filtered();
        // The listed table is shared, so its own filter must come back however the block ends. The
        // destructor swallows errors because throwing during unwinding would end the program. It
        // is declared before the list window, so that window is destroyed first, while its filter
        // still holds.
        struct Restore {
            db::Table& table;
            const std::string& text;
            bool filtered;
            ~Restore() {
                try {
                    table.setFilterText(text);
                    table.setFiltered(filtered);
                } catch (...) {
                }
            }
        } restore{table, previousFilter, previouslyFiltered};
        if (!listed.filter.empty()) {
            table.setFilterText(listed.filter);
            table.setFiltered(true);
        }
        forms::Tformlista list(bd_.session(), this);
        list.listDataSet(table, listed.caption, listed.fields, listed.key);
        chosen = runners_.pick(list);
    });
    if (!chosen)
        return;
    run([&] {
        // The value needs an open record: an empty table gets its first line, a stored line goes
        // into Edit, and a line already open is used as it is.
        if (!contable_window::editing(lines)) {
            if (lines.isEmpty())
                lines.append();
            else
                lines.edit();
        }
        lines.field(listed.lineField).setAsString(*chosen);
    });
    // An account picked from the list goes through the same check and clearing as a typed one.
    if (listed.column == ColCuenta)
        leaveAccountColumn();
    gridcontable->viewport()->update();
    gridcontable->setFocus();
}

bool Tformcontable::eventFilter(QObject* watched, QEvent* event) {
    return Tformform::eventFilter(watched, event);
}

// --- Analysis
// ----------------------------------------------------------------------------------------

// While the entry is open, a post tried from inside it must not schedule a second entry for the
// same line (the bank's cheque dialog came up twice).
int Tformcontable::runAnalysisDialog(QDialog& dialog) {
    // The flag is lowered by a destructor so that it also falls when the dialog throws. If it
    // stayed set, openAnalysisEntry would never open an entry again.
    analysisOpen_ = true;
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{analysisOpen_};
    return runners_.runModal(dialog);
}

void Tformcontable::analisis() {
    if (!linesOpen_ || viewOnly_)
        return;
    db::Table& lines = bd_.TRContables();
    dscontable->updateRecord();
    const auto account = store::findAccount(bd_.Cuentas(), lines.field("Cuenta").asString());
    // An unknown account, one without an auxiliary, or one of the payment instrument type takes no
    // entry here, and the wish to move on is dropped with it.
    if (!account || !account->auxiliar || account->auxiliaryType == kPaymentInstrument) {
        advanceAfterAnalysis_ = false;
        return;
    }
    int result = QDialog::Rejected;
    // Bank accounts get the cheque dialog and every other auxiliary type the general one. When
    // prepare() gives false the dialog is not shown.
    if (account->auxiliaryType == kBankAuxiliaryType) {
        Tformpidecheques dialog(bd_, parameters_, this);
        if (!dialog.prepare())
            return;
        result = runAnalysisDialog(dialog);
    } else {
        Tformpideanalisis dialog(bd_, parameters_, runners_, this);
        if (!dialog.prepare())
            return;
        result = runAnalysisDialog(dialog);
    }
    // Copied and cleared before the steps below, because the post they try can be abandoned again
    // and would then set the flag anew.
    const bool advance = advanceAfterAnalysis_;
    advanceAfterAnalysis_ = false;
    gridcontable->dataModel().reload();
    if (result != QDialog::Accepted)
        return;
    // The line the entry was opened for goes on: posted now that its analysis is complete, or
    // the entry opens again.
    if (contable_window::editing(bd_.TRContables())) {
        if (advance)
            advanceLine();
        else
            postPendingLine();
    }
    // A post above has already totalled; this call covers an entry opened for a line that was not
    // being edited.
    totaliza();
}

// --- Totals
// ------------------------------------------------------------------------------------------

void Tformcontable::resetTotals() {
    lbeldebe->setText(QStringLiteral("Debe : "));
    lbelhaber->setText(QStringLiteral("Haber : "));
    lbeldiferencia->clear();
    setTotalsShown(false);
}

void Tformcontable::setTotalsShown(bool unbalanced) {
    const QString colour =
        unbalanced ? QStringLiteral("color: red;") : QStringLiteral("color: blue;");
    lbeldebe->setStyleSheet(colour);
    lbelhaber->setStyleSheet(colour);
    // The difference is always red, since totaliza fills it only when the sums differ.
    lbeldiferencia->setStyleSheet(QStringLiteral("color: red;"));
}

void Tformcontable::totaliza() {
    double debe = 0;
    double haber = 0;
    run([&] {
        db::Table& lines = bd_.TRContables();
        if (!lines.active())
            return;
        // The database adds up the whole working table, so the result does not depend on what the
        // grid shows, and a line still being typed is not in it until posted. If the table is not
        // active both sums stay 0.
        db::Statement sums = lines.connection().prepare("SELECT " + db::totalSql("Debe") + ", " +
                                                        db::totalSql("Haber") + " FROM " +
                                                        db::quoteIdentifier(lines.tableName()));
        if (sums.step()) {
            debe = contable_window::number(sums.column(0));
            haber = contable_window::number(sums.column(1));
        }
    });
    lbeldebe->setText(QStringLiteral("Debe : ") + qs(common::formatAmount(debe)));
    lbelhaber->setText(QStringLiteral("Haber : ") + qs(common::formatAmount(haber)));
    // The test is exact. Debe 1500 against Haber 1200 turns the sums red and shows 300; the other
    // way round the difference is -300. Equal sums leave the label empty.
    const bool unbalanced = debe != haber;
    setTotalsShown(unbalanced);
    lbeldiferencia->setText(unbalanced ? qs(common::formatAmount(debe - haber)) : QString());
}

// --- Posting and cancelling ----------------------------------------------------------------------

void Tformcontable::actualiza() {
    if (!linesOpen_ || viewOnly_)
        return;
    db::Table& lines = bd_.TRContables();
    dscontable->updateRecord();
    // A blank new line does not stand in the way of posting. Any other open line must be posted
    // first, and if it is refused or waits for its analysis the voucher is not posted.
    if (contable_window::editing(lines) && !contable_window::blankNewLine(lines) &&
        !postPendingLine())
        return;
    // Cut by characters and not by bytes: the text is UTF-8, where an accented letter takes two
    // bytes, and a cut in the middle of one would spoil it.
    voucherBook(bd_).currentVoucher().defaultDescription =
        db::cutToCharacters(editglosa->text().toStdString(), contable_window::kGlosaLength);
    std::optional<PostOutcome> outcome;
    bool replace = false;
    // Runs at most twice. The first try does not replace; if the voucher was changed elsewhere
    // since readStamp_ was taken, the user is asked, and a yes tries once more with replace set. A
    // second exception of that kind leaves the voucher on screen.
    for (;;) {
        try {
            outcome = newVoucher_ ? postNewVoucher(bd_, user_)
                                  : postModifiedVoucher(bd_, user_, readStamp_, replace);
            break;
        } catch (const VoucherChangedElsewhere& changed) {
            if (replace || !ui::askYesNo(this, qs(changed.what())))
                return;
            replace = true;
        } catch (...) {
            ui::reportCurrentException(this);
            totaliza();
            return;
        }
    }
    afterPost(*outcome);
}

void Tformcontable::afterPost(const PostOutcome& outcome) {
    if (outcome.renumbered)
        ui::showInformation(this, qs(*outcome.renumbered));
    if (outcome.libraryWarning)
        ui::showWarning(this, qs(*outcome.libraryWarning));
    voucherBook(bd_).setCentralizationMode(false);
    // Refreshes the list before locate looks for the voucher in it.
    showMenuPage();
    // The number comes from the outcome, as posting may have given another than the one typed. The
    // type is still read from the label, which the change of page leaves alone.
    run([this, folio = outcome.folio] {
        bd_.CContables().locate("Folio;Tipo",
                                {db::Value{static_cast<double>(folio)}, db::Value{typeLetter()}});
    });
}

bool Tformcontable::hasWorkingLines() {
    db::Table& lines = bd_.TRContables();
    // A first line still being typed counts even if the table has no rows yet, while a blank one
    // does not, so cancelling an untouched voucher asks nothing.
    return lines.active() && (!lines.isEmpty() || (contable_window::editing(lines) &&
                                                   !contable_window::blankNewLine(lines)));
}

void Tformcontable::cancela() {
    // The question is for work that would be lost; viewing a voucher or leaving one without lines
    // goes straight back to the list.
    if (!viewOnly_ && hasWorkingLines() && btoningreso->isEnabled() &&
        !ui::askYesNo(this, QStringLiteral("Seguro que desea Cancelar ingreso / Modificación ?")))
        return;
    run([this] {
        // Open records are given up first and both tables emptied after that, analysis as well as
        // lines, so that nothing of this voucher remains for the next entry.
        db::Table& lines = bd_.TRContables();
        if (contable_window::editing(lines))
            lines.cancel();
        db::Table& analysis = bd_.TRAnalisis();
        if (analysis.active() && contable_window::editing(analysis))
            analysis.cancel();
        if (lines.active())
            lines.emptyTable();
        if (analysis.active())
            analysis.emptyTable();
    });
    // Outside run, so the window returns to the list even when clearing the tables failed.
    voucherBook(bd_).setCentralizationMode(false);
    showMenuPage();
}

void Tformcontable::reversa() {
    if (!linesOpen_ || viewOnly_)
        return;
    if (!ui::askYesNo(this, qs(kReverseQuestion)))
        return;
    run([this] {
        db::Table& lines = bd_.TRContables();
        dscontable->updateRecord();
        // No line may be open while the voucher is reversed: a blank new one is dropped, any other
        // is brought to Browse state first.
        if (contable_window::blankNewLine(lines))
            lines.cancel();
        else
            lines.checkBrowseMode();
        // Reversing is part of the entry in hand, so it asks for the same right as that entry:
        // Insert for a new voucher, Modify for a stored one.
        reverseWorkingVoucher(bd_, user_,
                              newVoucher_ ? common::Right::Insert : common::Right::Modify);
    });
    gridcontable->dataModel().reload();
    totaliza();
}

void Tformcontable::trae() {
    if (!newVoucher_ || !linesOpen_)
        return;
    std::optional<StoredVoucherHeader> chosen;
    const int year = editano->value();
    // The method goes on only with a header chosen; an error, a cancelled dialog and an empty
    // selection all leave the entry untouched.
    if (!run([&] {
            Tformconsultacomprobantes chooser(voucherHeadersOfYear(bd_, year), this);
            if (runners_.runModal(chooser) == QDialog::Accepted)
                chosen = chooser.selected();
        }) ||
        !chosen)
        return;
    run([&] {
        db::Table& lines = bd_.TRContables();
        if (contable_window::blankNewLine(lines))
            lines.cancel();
        else
            lines.checkBrowseMode();
        const CopiedVoucher copied = copyVoucherIntoWorking(bd_, user_, year, chosen->key);
        // The copied description fills the box only when the user has typed none.
        if (editglosa->text().trimmed().isEmpty())
            editglosa->setText(qs(copied.glosa));
        // The header is accepted again after the copy, with the type and number on screen and the
        // date of the book's current voucher, so the entry does not take over the number of the
        // voucher it was copied from.
        VoucherHeaderInput header{typeLetter(), editfolio->value(),
                                  voucherBook(bd_).currentVoucher().fecha,
                                  editglosa->text().toStdString()};
        acceptVoucherHeader(bd_, header, true);
    });
    gridcontable->dataModel().reload();
    totaliza();
    gridcontable->setFocus();
}

// --- The list's actions -------------------------------------------------------------------------

std::optional<VoucherKey> Tformcontable::currentHeaderKey() {
    db::Table& headers = bd_.CContables();
    if (!headers.active() || headers.isEmpty())
        return std::nullopt;
    // A header without a date gives no key, because the date is part of it. The number is read as
    // a double, which holds whole numbers of eight digits exactly, so the cast loses nothing.
    const auto fecha = headers.field("Fecha").asDate();
    if (!fecha)
        return std::nullopt;
    return VoucherKey{*fecha, static_cast<std::int64_t>(headers.field("Folio").asFloat()),
                      headers.field("Tipo").asString()};
}

void Tformcontable::modifica() {
    const auto key = currentHeaderKey();
    if (!key)
        return;
    std::optional<OpenedVoucher> opened;
    // The voucher is opened before any flag or widget changes, so a missing right or a failed
    // opening leaves the user on the list.
    if (!run([&] {
            user_.requireRight(common::Right::Modify);
            opened = openVoucherForModification(bd_, *key);
        }))
        return;
    newVoucher_ = false;
    viewOnly_ = opened->viewOnly;
    // Handed back to postModifiedVoucher when posting, so that a change made elsewhere in the
    // meantime is noticed.
    readStamp_ = opened->stamp;
    voucherBook(bd_).setCentralizationMode(false);
    showVoucherPage();
    closeLines();
    lbeltipo->setText(qs(voucherTypeWord(key->tipo)));
    editfolio->setValue(static_cast<int>(key->folio));
    editfecha->setText(qs(common::dateToText(key->fecha)));
    editglosa->setText(qs(opened->header.glosa));
    // Number and date identify the stored voucher and stay locked. The description can be changed
    // unless the voucher is only being viewed.
    editfolio->setEnabled(false);
    editfecha->setEnabled(false);
    btonfecha->setEnabled(false);
    btondetalles->setEnabled(false);
    editglosa->setEnabled(!viewOnly_);
    btoncancela->show();
    lbelcentralizacion->setText(viewOnly_ ? QStringLiteral("Comprobante de Centralización")
                                          : QString());
    gridcontable->dataModel().reload();
    // detalles has no part on this path: the header is already stored, so the lines open at once,
    // read-only for a voucher that may only be viewed.
    openLines(!viewOnly_);
    totaliza();
}

void Tformcontable::elimina() {
    const auto key = currentHeaderKey();
    if (!key)
        return;
    run([&] {
        user_.requireRight(common::Right::Delete);
        // The header is looked up again by its key, because the list may be out of date; a voucher
        // no longer stored ends with a message.
        const auto header = storedVoucherHeader(bd_, *key);
        if (!header)
            common::raiseUserError("Comprobante no existe");
        // Both end days belong to the month: with March 2024 in process, 1 and 31 March pass and 1
        // April is refused. The test is needed because the list can show other months when it is
        // not limited to the process month.
        if (header->key.fecha < bd_.state().process.firstDay() ||
            bd_.state().process.lastDay() < header->key.fecha)
            common::raiseUserError("Comprobante corresponde a otro mes de proceso " +
                                   common::dateToText(header->key.fecha));
        if (!ui::confirmOkCancel(this, qs(deleteQuestion(*header))))
            return;
        const DeleteOutcome outcome = deleteVoucher(bd_, user_, *key);
        ui::showInformation(this, qs(outcome.message));
    });
    // Outside run, so the list is read again after a refused or failed deletion too.
    refreshList();
}

void Tformcontable::aExcel() {
    (void)output::exportGridToSpreadsheet(this, *gridcomprobantes, "Resumen Análisis");
}

// --- Prints of the list -------------------------------------------------------------------------

void Tformcontable::setPrinter(common::LinePrinter* printer) {
    // The window only borrows the printer, which must stay alive while it is set here. Null is
    // allowed: it marks the four print buttons as not available again, and the print slots then
    // return at once.
    printer_ = printer;
    for (QPushButton* print : {btonimprime, btonimpanalisis, btonresumido, btonnomina}) {
        if (printer_ != nullptr)
            forms::markAvailable(print);
        else
            forms::markNotYetAvailable(print);
    }
}

void Tformcontable::imprime() {
    const auto key = currentHeaderKey();
    if (printer_ == nullptr || !key)
        return;
    // Made on first use and kept as a child of this window; impAnalisis uses the same dialog.
    if (pidecomprobante_ == nullptr)
        pidecomprobante_ = new Tformpidecomprobante(this);
    const auto request = askVoucherPrintRequest(*pidecomprobante_, *key, runners_.runModal);
    if (!request)
        return;
    run([&] {
        // The paper question is passed in as a callback, so the print decides when to ask it while
        // this window stays the parent of the dialog.
        printSignedVouchers(bd_, *printer_, *request, [this](common::LinePrinter& printer) {
            common::askPaperMode(printer, this);
        });
    });
}

void Tformcontable::impAnalisis() {
    const auto key = currentHeaderKey();
    if (printer_ == nullptr || !key)
        return;
    if (pidecomprobante_ == nullptr)
        pidecomprobante_ = new Tformpidecomprobante(this);
    const auto request = askVoucherPrintRequest(*pidecomprobante_, *key, runners_.runModal);
    if (!request)
        return;
    run([&] {
        // This print can end with a message instead of an exception, and that is shown as
        // information and not as an error.
        if (const auto message = printAnalysedVouchers(bd_, *printer_, *request))
            ui::showInformation(this, qs(*message));
    });
}

void Tformcontable::resumido() {
    const auto key = currentHeaderKey();
    if (printer_ == nullptr || !key)
        return;
    run([&] {
        // The description is looked up separately; if the header is not found the summary is still
        // printed, with an empty one.
        const auto header = storedVoucherHeader(bd_, *key);
        output::Tlistadofacil listing(*printer_);
        printVoucherSummary(bd_, listing, *key, header ? header->glosa : std::string());
    });
}

void Tformcontable::nomina() {
    if (printer_ == nullptr)
        return;
    run([&] {
        db::Table& headers = bd_.CContables();
        if (!headers.active())
            return;
        // The roster follows the list on screen: the table's filter text goes along, but only
        // while filtering is on, since the text alone does not limit the rows.
        output::Tlistadofacil listing(*printer_);
        (void)printVoucherRoster(listing, headers,
                                 headers.filtered() ? headers.filterText() : std::string());
    });
}

void Tformcontable::desdeExcel() {
    run([this] {
        user_.requireRight(common::Right::Insert);
        const std::optional<QString> file =
            output::chooseFile(this, output::spreadsheetOpenRequest());
        if (!file)
            return;
        const VoucherImportResult result = importVouchersFromFile(bd_, user_, file->toStdString());
        auto* report = new output::ImportResultWindow(importReportLines(result), this);
        report->setObjectName("formresultadoimportacion");
        // The report is shown without waiting and stays open after this method ends, so it deletes
        // itself when closed.
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->setWindowTitle(QStringLiteral("Comprobantes desde Excel"));
        report->show();
    });
    // Outside run, so the list is read again whether or not the import ended well.
    refreshList();
}

void Tformcontable::cambioFecha() {
    editanoproceso->setValue(bd_.state().process.year());
    cboxmes->setCurrentIndex(bd_.state().process.month() - 1);
    pnelfecha->show();
    editanoproceso->setFocus();
}

void Tformcontable::aceptaFecha() {
    const int year = editanoproceso->value();
    const int month = cboxmes->currentIndex() + 1;
    // The year is tested before anything is changed; an undefined one shows its message and leaves
    // the panel open with the old period in force.
    if (!run([&] {
            if (!voucherYearDefined(bd_, year))
                common::raiseUserError(kYearNotDefined);
        }))
        return;
    // The totals object hangs on the header table, which is about to be bound to another year, so
    // it must go first. showMenuPage makes a new one.
    listTotals_.reset();
    run([&] {
        // The order matters: rebindYearTables is given no year and relies on the period set here,
        // and the tables can be opened only once they are bound. The parameters keep their own
        // copy of year and month, which must change along with it.
        bd_.state().setProcessPeriod(year, month);
        parameters_.processYear = year;
        parameters_.processMonth = month;
        bd_.rebindYearTables();
        bd_.openYearTables();
    });
    pnelfecha->hide();
    showMenuPage();
}

// --- Closing -------------------------------------------------------------------------------------

void Tformcontable::sale() {
    close();
}

void Tformcontable::leaveByEscape() {
    // Escape closes the window from the list only; during an entry it does nothing, so a voucher
    // half typed is not lost by one key.
    if (!onVoucherPage())
        close();
}

void Tformcontable::reject() {
    // A voucher on screen is stored or cancelled first.
    if (onVoucherPage() && btoncancela->isVisible())
        return;
    Tformform::reject();
}

void Tformcontable::closeEvent(QCloseEvent* event) {
    // The same rule as in reject, for closing by the title bar or close(). isVisible() is also
    // false while the window itself is hidden, so a hidden window can be closed.
    if (onVoucherPage() && btoncancela->isVisible()) {
        event->ignore();
        return;
    }
    listTotals_.reset();
    run([this] {
        // The header table is shared and outlives this window, so the list's filter is taken off
        // before leaving; otherwise other users of the table would still see only the filtered
        // rows.
        db::Table& headers = bd_.CContables();
        if (headers.active()) {
            headers.setFiltered(false);
            headers.setFilterText("");
        }
    });
    Tformform::closeEvent(event);
}

} // namespace tesela::vouchers
