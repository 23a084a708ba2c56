/*
 * Shows the chart of accounts in a grid and enters, changes, removes, prints, imports and exports
 * accounts through a side panel. The rules and the open row live in entry_; the window passes user
 * actions to it and follows the chart through the data source's signals, which lead to
 * followState, showAccount and showFlags. A new code is typed into an unbound masked edit, so it
 * reaches entry_ as an argument from typedCode. Actions go through run, which turns exceptions
 * into messages, and settingLevel_ marks level changes made by the program.
 */
#include "registers/windows/tformcuentas.h"

#include "forms/window_progress_panel.h"
#include "output/listing/tlistadofacil.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
#include "output/windows/grid_export.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "registers/account_code.h"
#include "registers/chart_book.h"
#include "registers/chart_columns.h"
#include "registers/chart_import.h"
#include "registers/chart_rules.h"
#include "registers/plan_listing.h"
#include "store/datamodule/data_module.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace cuentas_window {

constexpr const char* kSheetName = "Resumen Análisis";

// The length is passed explicitly because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N> QStringList choices(const std::array<std::string_view, N>& list) {
    QStringList texts;
    for (std::string_view item : list)
        texts << qs(item);
    return texts;
}

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QWidget* makePanel(const char* name, QPushButton* first, QPushButton* second) {
    auto* panel = new QWidget;
    panel->setObjectName(name);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    return panel;
}

// Each column as wide as what it holds, so that the flags fit beside the codes.
std::vector<ui::GridColumn> chartGridColumns() {
    // Widths match kChartColumns by position: the third column gets 5 characters. Too many values
    // would not compile, but too few would silently leave the last columns with width 0, so a new
    // chart column needs its width here.
    constexpr std::array<int, kChartColumns.size()> widths = {12, 30, 5,  8,  14, 7,
                                                              10, 8,  10, 13, 10};
    std::vector<ui::GridColumn> columns;
    for (std::size_t i = 0; i < kChartColumns.size(); ++i) {
        ui::GridColumn grid;
        grid.field = std::string(kChartColumns[i].field);
        grid.title = qs(kChartColumns[i].title);
        grid.readOnly = true;
        grid.widthInChars = widths[i];
        columns.push_back(std::move(grid));
    }
    return columns;
}

bool isOpenRow(db::DataSetState state) {
    return state == db::DataSetState::Insert || state == db::DataSetState::Edit;
}

} // namespace cuentas_window

Tformcuentas::Tformcuentas(store::TBD& bd, common::CurrentUser user, common::LinePrinter* printer,
                           QWidget* parent)
    : Tformform(parent), bd_(bd), entry_(bd, std::move(user)), printer_(printer) {
    setObjectName("formcuentas");
    setWindowTitle(QStringLiteral("Cuentas Contables"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The controls must exist before the window is registered or any state is shown. build()
    // connects the chart's signals last, so the state and account at opening are applied by hand
    // below.
    build();
    chartBook(bd_).setAccountsWindow(this);
    followState(entry_.chart().state());
    showAccount();
}

Tformcuentas::~Tformcuentas() {
    // Unregistered first, so the chart book does not keep a pointer to a window being destroyed.
    chartBook(bd_).setAccountsWindow(nullptr);
    // The controls stop following the chart before they go.
    disconnect(dscuentas, nullptr, this, nullptr);
    // With the signals already cut, detaching the chart cannot call followState or showAccount on
    // a window that is half gone.
    gridcuentas->setDataSource(nullptr);
    dscuentas->setDataSet(nullptr);
}

void Tformcuentas::build() {
    dscuentas = new ui::DataSource(this);
    dscuentas->setObjectName("dscuentas");
    dscuentas->setDataSet(&entry_.chart());
    // Without the modify right a stored account is only looked at.
    dscuentas->setAutoEdit(entry_.user().canModify());

    gridcuentas = new ui::DataGrid;
    gridcuentas->setObjectName("gridcuentas");
    gridcuentas->setDataSource(dscuentas);
    gridcuentas->setColumns(cuentas_window::chartGridColumns());
    // The grid only displays and selects; accounts are added, changed and removed through the
    // panel and buttons, where entry_ applies its rules.
    gridcuentas->setReadOnly(true);
    gridcuentas->setAllowAppend(false);
    gridcuentas->setAllowDelete(false);

    auto* right = new QVBoxLayout;
    right->addWidget(buildAccountPanel());
    right->addStretch(1);
    right->addWidget(buildButtons());

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(gridcuentas, 5);
    layout->addLayout(right, 2);
    resize(1280, 640);

    connect(dscuentas, &ui::DataSource::stateChanged, this,
            [this](db::DataSetState state) { followState(state); });
    connect(dscuentas, &ui::DataSource::currentChanged, this, [this] { showAccount(); });
    connect(dscuentas, &ui::DataSource::dataChanged, this, [this] { showAccount(); });
    // A change in a single field refreshes just the flags: ticking Auxiliar, for instance, brings
    // up the auxiliary type controls at once, without rewriting the code and level shown.
    connect(dscuentas, &ui::DataSource::fieldChanged, this, [this] { showFlags(); });
}

QWidget* Tformcuentas::buildAccountPanel() {
    auto* panel = new QGroupBox(QStringLiteral("Cuenta"));
    panel->setObjectName("pnelcuenta");
    const int letter = fontMetrics().horizontalAdvance(QLatin1Char('M'));

    // Two edits share the code's place: editcuenta shows the stored code and cannot be typed in,
    // while editcodigo takes the code of a new account. showCodeEdit swaps them.
    editcuenta = new QLineEdit;
    editcuenta->setObjectName("editcuenta");
    editcuenta->setReadOnly(true);
    editcuenta->setFocusPolicy(Qt::NoFocus);
    editcuenta->setMaximumWidth(letter * 16);
    editcodigo = new QLineEdit;
    editcodigo->setObjectName("editcodigo");
    editcodigo->setMaximumWidth(letter * 16);
    editcodigo->hide();
    connect(editcodigo, &QLineEdit::editingFinished, this, [this] { leaveCode(); });
    auto* codes = new QHBoxLayout;
    codes->addWidget(editcuenta);
    codes->addWidget(editcodigo);
    codes->addStretch(1);

    editdescripcion = new ui::DBEdit;
    editdescripcion->setObjectName("editdescripcion");
    editdescripcion->setDataSource(dscuentas);
    editdescripcion->setFieldName(QStringLiteral("Descripcion"));

    spinnivel = new QSpinBox;
    spinnivel->setObjectName("spinnivel");
    spinnivel->setMaximumWidth(letter * 5);
    spinnivel->setEnabled(false);
    // valueChanged also fires when the program sets the value, so levelStepped has to tell those
    // changes from the user's by settingLevel_.
    connect(spinnivel, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int level) { levelStepped(level); });

    cboxclasificacion = new ui::DBComboBox;
    cboxclasificacion->setObjectName("cboxclasificacion");
    cboxclasificacion->setChoices(cuentas_window::choices(kClassifications));
    cboxclasificacion->setDataSource(dscuentas);
    cboxclasificacion->setFieldName(QStringLiteral("Equivalencia"));

    auto makeCheck = [this](const QString& caption, const char* name, const char* field) {
        auto* box = new ui::DBCheckBox(caption);
        box->setObjectName(name);
        box->setDataSource(dscuentas);
        box->setFieldName(QString::fromLatin1(field));
        return box;
    };
    cboxhabilitada = makeCheck(QStringLiteral("Habilitada"), "cboxhabilitada", "Habilitada");
    cboxauxiliar = makeCheck(QStringLiteral("Auxiliar"), "cboxauxiliar", "Auxiliar");
    cboxcentrocosto =
        makeCheck(QStringLiteral("Centro de Costo"), "cboxcentrocosto", "CentroCosto");
    // The expense item flag is kept in the field Var1, whose name does not tell its use.
    cboxitemgasto = makeCheck(QStringLiteral("Item de Gasto"), "cboxitemgasto", "Var1");

    cboxtipoauxiliar = new ui::DBComboBox;
    cboxtipoauxiliar->setObjectName("cboxtipoauxiliar");
    cboxtipoauxiliar->setChoices(cuentas_window::choices(kAccountAuxiliaryTypes));
    cboxtipoauxiliar->setDataSource(dscuentas);
    cboxtipoauxiliar->setFieldName(QStringLiteral("TipoAuxiliar"));
    cboxtipocuenta = new ui::DBComboBox;
    cboxtipocuenta->setObjectName("cboxtipocuenta");
    cboxtipocuenta->setChoices(cuentas_window::choices(kAccountTypes));
    cboxtipocuenta->setDataSource(dscuentas);
    cboxtipocuenta->setFieldName(QStringLiteral("TipoCuenta"));
    cboxtipocuenta->setToolTip(QStringLiteral("Acumula Totales de Facturas"));

    auto* form = new QFormLayout(panel);
    // Returns the label so that a caller can keep it: the two auxiliary type rows need theirs,
    // because showFlags hides label and control together.
    auto addRow = [form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
        return label;
    };
    form->addRow(QStringLiteral("Cuenta"), codes);
    addRow(QStringLiteral("&Descripción"), editdescripcion);
    addRow(QStringLiteral("&Nivel"), spinnivel);
    addRow(QStringLiteral("C&lasificación"), cboxclasificacion);
    form->addRow(QString(), cboxhabilitada);
    form->addRow(QString(), cboxauxiliar);
    form->addRow(QString(), cboxcentrocosto);
    form->addRow(QString(), cboxitemgasto);
    lbeltipoauxiliar = addRow(QStringLiteral("&Tipo Auxiliar"), cboxtipoauxiliar);
    lbeltipocuenta = addRow(QStringLiteral("Es &Fac/Hon. por (Pagar/Cobrar)"), cboxtipocuenta);
    return panel;
}

QWidget* Tformcuentas::buildButtons() {
    btoningresa = cuentas_window::makeButton(QStringLiteral("&Ingresa"), "btoningresa");
    btonelimina = cuentas_window::makeButton(QStringLiteral("&Elimina"), "btonelimina");
    // The two button pairs sit side by side, and followState shows one at a time: insert and
    // delete while browsing, accept and cancel while a row is open.
    pnelingresa = cuentas_window::makePanel("pnelingresa", btoningresa, btonelimina);
    btonacepta = cuentas_window::makeButton(QStringLiteral("&Acepta"), "btonacepta");
    btoncancela = cuentas_window::makeButton(QStringLiteral("&Cancela"), "btoncancela");
    pnelacepta = cuentas_window::makePanel("pnelacepta", btonacepta, btoncancela);
    btonimprime = cuentas_window::makeButton(QStringLiteral("Im&prime"), "btonimprime");
    btonexcel = cuentas_window::makeButton(QStringLiteral("A Excel"), "btonexcel");
    btondesdeexcel = cuentas_window::makeButton(QStringLiteral("Desde Excel"), "btondesdeexcel");
    btondesdeexcel->setToolTip(
        QStringLiteral("Agrega al plan las cuentas de una planilla como la de \"A Excel\""));
    btonsale = cuentas_window::makeButton(QStringLiteral("&Sale"), "btonsale");

    auto* others = new QHBoxLayout;
    others->addWidget(btonimprime);
    others->addWidget(btonexcel);
    others->addWidget(btondesdeexcel);
    others->addStretch(1);
    others->addWidget(btonsale);

    auto* buttons = new QWidget;
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panels = new QHBoxLayout;
    panels->addWidget(pnelingresa);
    panels->addWidget(pnelacepta);
    panels->addStretch(1);
    layout->addLayout(panels);
    layout->addLayout(others);

    connect(btoningresa, &QPushButton::clicked, this, &Tformcuentas::ingresa);
    connect(btonelimina, &QPushButton::clicked, this, &Tformcuentas::elimina);
    connect(btonacepta, &QPushButton::clicked, this, &Tformcuentas::acepta);
    connect(btoncancela, &QPushButton::clicked, this, &Tformcuentas::cancela);
    connect(btonimprime, &QPushButton::clicked, this, &Tformcuentas::imprime);
    connect(btonexcel, &QPushButton::clicked, this, &Tformcuentas::aExcel);
    connect(btondesdeexcel, &QPushButton::clicked, this, &Tformcuentas::desdeExcel);
    connect(btonsale, &QPushButton::clicked, this, &Tformcuentas::sale);
    return buttons;
}

// Returns true only when the action ran to its end. Callers use the result to stop what depends on
// it: a failed check puts the focus back on the code, and a refused pending account blocks the
// export or the closing.
template <class Action> bool Tformcuentas::run(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // An operation abandoned on purpose (a question answered No) shows nothing.
        if (*error.what() != '\0')
            ui::reportCurrentException(this);
    } catch (...) {
        ui::reportCurrentException(this);
    }
    return false;
}

// Each time the window comes to the front.
void Tformcuentas::activate() {
    run([this] { entry_.activate(); });
    const common::CurrentUser& user = entry_.user();
    // A failed activation has been reported by now and the rest still runs, so the buttons reflect
    // the user's rights in any case. Importing adds accounts, hence it follows the insert right.
    btoningresa->setEnabled(user.canInsert());
    btonelimina->setEnabled(user.canDelete());
    btondesdeexcel->setEnabled(user.canInsert());
    settingLevel_ = true;
    // With no levels defined, levelCount() of 0 gives the range 1 to 1 instead of an upside-down
    // one. Narrowing the range can change the value and fire valueChanged, so the flag is up
    // meanwhile.
    spinnivel->setRange(1, std::max(1, entry_.levelCount()));
    settingLevel_ = false;
    followState(entry_.chart().state());
    showAccount();
}

void Tformcuentas::showEvent(QShowEvent* event) {
    Tformform::showEvent(event);
    activate();
}

// Sets the panel for a chart state. The code edit and the level are open only during an insertion:
// a stored account can have its other fields edited but not its code or level here.
void Tformcuentas::followState(db::DataSetState state) {
    const bool open = cuentas_window::isOpenRow(state);
    pnelingresa->setVisible(!open);
    pnelacepta->setVisible(open);
    const bool inserting = state == db::DataSetState::Insert;
    showCodeEdit(inserting);
    spinnivel->setEnabled(inserting);
    if (state == db::DataSetState::Edit && !entry_.user().canModify()) {
        // The chart is still telling its observers: the change is dropped once it has done so.
        QTimer::singleShot(0, this, [this] {
            // The state is read again because the row may have been closed before the event loop
            // got here. The window is the timer's context object, so the call is dropped if the
            // window goes first.
            if (entry_.chart().state() == db::DataSetState::Edit)
                run([this] { entry_.cancel(); });
        });
    }
}

void Tformcuentas::showCodeEdit(bool shown) {
    // isVisibleTo answers as if the window itself were shown. isVisible would be false for both
    // edits before the first show, and the comparison would then go wrong.
    if (shown == editcodigo->isVisibleTo(this))
        return;
    editcodigo->setVisible(shown);
    editcuenta->setVisible(!shown);
}

void Tformcuentas::showAccount() {
    db::Table& chart = entry_.chart();
    // A pending new account counts as a row even in an empty chart; without that test the first
    // account would be treated as no account at all.
    const bool hasRow = chart.active() && (!chart.isEmpty() || entry_.pending());
    if (!entry_.inserting())
        editcuenta->setText(hasRow ? cuentas_window::qs(chart.field("Cuenta").asString())
                                   : QString());
    // The level is only being displayed here, so the flag keeps levelStepped from taking it as a
    // step by the user and rebuilding the mask.
    settingLevel_ = true;
    spinnivel->setValue(entry_.level());
    settingLevel_ = false;
    showFlags();
}

// Flags only where they mean something: lines are entered on imputable accounts only, and the
// auxiliary types only for an account with auxiliaries.
void Tformcuentas::showFlags() {
    db::Table& chart = entry_.chart();
    const bool hasRow = chart.active() && (!chart.isEmpty() || entry_.pending());
    const bool imputable = hasRow && imputableAtLevel(entry_.level(), bd_.settings());
    cboxauxiliar->setVisible(imputable);
    cboxcentrocosto->setVisible(imputable);
    cboxitemgasto->setVisible(imputable);
    // The field is read only after imputable holds, which implies an active chart with a row. An
    // imputable account with Auxiliar unticked shows the three check boxes but neither type
    // control; a non-imputable one shows none of them.
    const bool auxiliaries = imputable && chart.field("Auxiliar").asBoolean();
    for (QWidget* widget :
         {static_cast<QWidget*>(lbeltipoauxiliar), static_cast<QWidget*>(cboxtipoauxiliar),
          static_cast<QWidget*>(lbeltipocuenta), static_cast<QWidget*>(cboxtipocuenta)})
        widget->setVisible(auxiliaries);
}

// Gives the new code without mask blanks: a value of "11 01" comes back as "1101". codeMask_ must
// be the mask currently on the edit, as it decides how the displayed text is read; with no mask
// the plain text is taken.
std::string Tformcuentas::typedCode() const {
    const ui::EditMask mask = ui::EditMask::parse(codeMask_);
    QString value = mask.empty() ? editcodigo->text() : mask.toValue(editcodigo->displayText());
    value.remove(QLatin1Char(' '));
    return value.toStdString();
}

// The mask of the level, keeping the characters typed that still fit.
void Tformcuentas::applyLevelMask(const std::string& levelMask) {
    // Read before codeMask_ changes, because typedCode interprets the edit through the old mask.
    const QString typed = QString::fromStdString(typedCode());
    codeMask_ = cuentas_window::qs(levelMask) + QStringLiteral(";1;_");
    const ui::EditMask mask = ui::EditMask::parse(codeMask_);
    editcodigo->setInputMask(mask.qtInputMask());
    // The text is cut to the length of the new mask: for a mask of five characters, "11-01-005" is
    // reduced to "11-01" before being fitted.
    editcodigo->setText(mask.toShownText(typed.left(static_cast<qsizetype>(levelMask.size()))));
    editcodigo->setCursorPosition(0);
}

void Tformcuentas::levelStepped(int level) {
    if (settingLevel_ || !entry_.inserting())
        return;
    run([this, level] {
        // setLevel returns the mask for the new level. The spin box is then set from entry_, which
        // holds the level that counts, with the flag up so that this does not call levelStepped
        // again.
        applyLevelMask(entry_.setLevel(level));
        settingLevel_ = true;
        spinnivel->setValue(entry_.level());
        settingLevel_ = false;
        showFlags();
    });
}

void Tformcuentas::leaveCode() {
    // Moving to "&Cancela" skips the check; otherwise an invalid code would pull the focus back
    // and get in the way of abandoning the account. For other moves a refused code returns the
    // focus to the edit.
    if (!entry_.inserting() || QApplication::focusWidget() == btoncancela)
        return;
    if (!run([this] { entry_.checkNewCode(typedCode()); }))
        editcodigo->setFocus();
}

void Tformcuentas::closeForLevels() {
    ui::showInformation(this, cuentas_window::qs(kLevelsUndefinedMessage));
    close();
}

void Tformcuentas::ingresa() {
    // Without defined levels there is no mask to enter a code with, so the user is told and the
    // window closes.
    if (!entry_.levelsDefined()) {
        closeForLevels();
        return;
    }
    run([this] {
        entry_.insert();
        // A new code, empty, masked to the level the account starts at.
        editcodigo->clear();
        // applyLevelMask starts by keeping what typedCode returns, so the old text and old mask
        // are both cleared first; otherwise the code of an earlier entry could carry over into the
        // new one.
        codeMask_.clear();
        applyLevelMask(entry_.levelMask());
        showCodeEdit(true);
        showAccount();
        editcodigo->setFocus();
    });
}

void Tformcuentas::acepta() {
    run([this] {
        // The bound controls are brought into the row before it is accepted. The code edit is not
        // bound to the chart, so its text goes along separately.
        dscuentas->updateRecord();
        entry_.accept(typedCode());
    });
}

void Tformcuentas::cancela() {
    run([this] { entry_.cancel(); });
}

void Tformcuentas::elimina() {
    run([this] { entry_.remove(); });
}

void Tformcuentas::imprime() {
    if (!entry_.levelsDefined()) {
        closeForLevels();
        return;
    }
    // The printer is optional: a window made without one ignores the button.
    if (printer_ == nullptr)
        return;
    run([this] {
        forms::WindowProgressPanel panel(this);
        output::Tlistadofacil listing(*printer_);
        printChartPlan(bd_, listing, &panel);
    });
}

void Tformcuentas::aExcel() {
    // A pending account is completed first so that the sheet does not leave it half entered; if it
    // is refused, nothing is exported.
    if (!run([this] {
            dscuentas->updateRecord();
            entry_.completePending(typedCode());
        }))
        return;
    (void)output::exportGridToSpreadsheet(this, *gridcuentas, cuentas_window::kSheetName);
}

void Tformcuentas::desdeExcel() {
    run([this] {
        // The right is required before the file dialog opens, so a user without it does not choose
        // a file in vain. Closing the dialog without a file ends the import with no change.
        entry_.user().requireRight(common::Right::Insert);
        const std::optional<QString> file =
            output::chooseFile(this, output::spreadsheetOpenRequest());
        if (!file)
            return;
        const ChartImportOutcome outcome = importChartFile(bd_, entry_.user(), file->toStdString());
        auto* result = new output::ImportResultWindow(chartImportReport(outcome), this);
        result->setObjectName("formresultadoimportacion");
        // show() returns at once and the result stays open after this method ends, so the window
        // has to delete itself when closed.
        result->setAttribute(Qt::WA_DeleteOnClose);
        result->setWindowTitle(QStringLiteral("Importa Plan de Cuentas"));
        result->show();
    });
}

void Tformcuentas::sale() {
    // close() passes through closeEvent, so a pending account is dealt with there, just as when
    // the window is closed from its title bar.
    close();
}

void Tformcuentas::closeEvent(QCloseEvent* event) {
    // A pending account is accepted as "&Acepta" would; a refused one keeps the window open.
    if (entry_.pending() && !run([this] {
            dscuentas->updateRecord();
            entry_.completePending(typedCode());
        })) {
        event->ignore();
        return;
    }
    Tformform::closeEvent(event);
}

bool Tformcuentas::isShown() const {
    return isVisible();
}

void Tformcuentas::enterAcceptState() {
    // Puts the controls in their insertion layout without changing the chart's own state; the next
    // state signal or activation sets them again from the chart.
    followState(db::DataSetState::Insert);
}

void Tformcuentas::maximiseAndFocusCode() {
    showMaximized();
    // Tested after showing the window, since a child of a hidden window is not visible. Outside an
    // insertion the code edit is hidden and the focus stays where it was.
    if (editcodigo->isVisible())
        editcodigo->setFocus();
}

void Tformcuentas::warn(const std::string& text) {
    ui::showWarning(this, cuentas_window::qs(text));
}

bool Tformcuentas::confirmYesNo(const std::string& text) {
    return ui::askYesNo(this, cuentas_window::qs(text));
}

} // namespace tesela::registers
