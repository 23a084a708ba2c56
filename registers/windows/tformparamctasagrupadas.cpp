/*
 * Edits the ordered accounts of one account group at a time, together with two colours for the
 * income statement. Loading a group fills grouping_, the row commands change that copy and set
 * modified_, and storing writes the whole list back. The table widget is redrawn from grouping_
 * after a change and is asked only for its current row, never for account data. Switching groups
 * and closing both pass through settleChanges first. Colours take a separate path: picking one
 * changes colours_ in memory, and actualiza saves them.
 */
#include "registers/windows/tformparamctasagrupadas.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "forms/tformlista.h"
#include "platform/db/table.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "registers/account_choice.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace agrupadas_window {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Qt makes push buttons inside a dialog auto-default, which lets Enter click them; with this
    // off, Enter pressed elsewhere in the window does not set off a store or a close.
    button->setAutoDefault(false);
    return button;
}

QColor qcolour(int colour) {
    const Rgb rgb = rgbOfColour(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Inverse of qcolour for the three channels; any alpha in the colour is dropped.
int colourOf(const QColor& colour) {
    return colourOfRgb(Rgb{colour.red(), colour.green(), colour.blue()});
}

void paintSwatch(QPushButton* swatch, int colour) {
    const QColor shown = qcolour(colour);
    // Lightness runs from 0 to 255 and is the mean of the strongest and weakest channel. Navy (0,
    // 0, 128) gives 64 and gets white text; a grey of 200 gives 200 and gets black.
    const QColor text = shown.lightness() < 128 ? Qt::white : Qt::black;
    swatch->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(shown.name(), text.name()));
}

} // namespace agrupadas_window

Tformparamctasagrupadas::Tformparamctasagrupadas(store::TBD& bd, common::CurrentUser user,
                                                 store::CompanyParameters& parameters,
                                                 QWidget* parent)
    : Tformform(parent), bd_(bd), user_(std::move(user)), parameters_(parameters),
      colours_(groupingColours(parameters)) {
    setObjectName("formparamctasagrupadas");
    setWindowTitle(QStringLiteral("Agrupación de Cuentas"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // traeCuenta and the two colour picks call these members instead of opening a dialog
    // themselves, so the source of a choice can change without touching the commands. Both answer
    // nullopt when the user gives up.
    chooseAccount_ = [this] {
        return chooseFromChart();
    };
    chooseColour_ = [this](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, this, QStringLiteral("Color"));
        // QColorDialog returns an invalid colour on cancel.
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
    // Must run before the next two calls, which paint buttons and fill the label and grid created
    // here.
    build();
    showColours();
    // loadGroup returns at once for the group already in group_, so this first load relies on
    // group_ not starting at 1.
    loadGroup(1);
}

void Tformparamctasagrupadas::build() {
    lbelgrupo = new QLabel;
    lbelgrupo->setObjectName("lbelgrupo");
    QFont titleFont = lbelgrupo->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    lbelgrupo->setFont(titleFont);

    gridcuentas = new QTableWidget(0, 2);
    gridcuentas->setObjectName("gridcuentas");
    gridcuentas->setHorizontalHeaderLabels(
        {QStringLiteral("Cuenta"), QStringLiteral("Descripción")});
    // The cells are display only: text typed into them would not reach grouping_ and the next
    // redraw would overwrite it.
    gridcuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridcuentas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridcuentas->setSelectionMode(QAbstractItemView::SingleSelection);
    gridcuentas->horizontalHeader()->setStretchLastSection(true);
    gridcuentas->setColumnWidth(0, gridcuentas->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                       16);
    // With this policy Qt builds the context menu from the grid's own actions, so each action
    // added below is both a menu entry and a shortcut.
    gridcuentas->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto makeAction = [this](const QString& caption, const char* name, QKeySequence keys,
                             void (Tformparamctasagrupadas::*slot)()) {
        auto* action = new QAction(caption, gridcuentas);
        action->setObjectName(name);
        action->setShortcut(keys);
        // The keys act only while the grid has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        gridcuentas->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actiontrae = makeAction(QStringLiteral("Trae Cuenta"), "actiontrae",
                            QKeySequence(Qt::Key_Insert), &Tformparamctasagrupadas::traeCuenta);
    actionsube = makeAction(QStringLiteral("Sube"), "actionsube",
                            QKeySequence(Qt::CTRL | Qt::Key_Up), &Tformparamctasagrupadas::sube);
    actionbaja = makeAction(QStringLiteral("Baja"), "actionbaja",
                            QKeySequence(Qt::CTRL | Qt::Key_Down), &Tformparamctasagrupadas::baja);
    actionelimina =
        makeAction(QStringLiteral("Elimina línea"), "actionelimina",
                   QKeySequence(Qt::CTRL | Qt::Key_Delete), &Tformparamctasagrupadas::eliminaLinea);

    auto* groups = new QGroupBox(QStringLiteral("Grupos"));
    auto* groupLayout = new QGridLayout(groups);
    buildGroupButtons(groupLayout);

    btonalmacena = agrupadas_window::makeButton(QStringLiteral("Almacena"), "btonalmacena");
    connect(btonalmacena, &QPushButton::clicked, this, &Tformparamctasagrupadas::almacena);

    auto* colours = new QGroupBox(QStringLiteral("Colores Estado de Resultados"));
    btonnivel0 = agrupadas_window::makeButton(QStringLiteral("Nivel 0"), "btonnivel0");
    btonnivel2 = agrupadas_window::makeButton(QStringLiteral("Nivel 2"), "btonnivel2");
    btonactualiza = agrupadas_window::makeButton(QStringLiteral("Actualiza"), "btonactualiza");
    auto* colourLayout = new QHBoxLayout(colours);
    colourLayout->addWidget(btonnivel0);
    colourLayout->addWidget(btonnivel2);
    colourLayout->addWidget(btonactualiza);
    connect(btonnivel0, &QPushButton::clicked, this, &Tformparamctasagrupadas::pickLevel0Colour);
    connect(btonnivel2, &QPushButton::clicked, this, &Tformparamctasagrupadas::pickLevel2Colour);
    connect(btonactualiza, &QPushButton::clicked, this, &Tformparamctasagrupadas::actualiza);

    btonsale = agrupadas_window::makeButton(QStringLiteral("&Sale"), "btonsale");
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);

    auto* right = new QVBoxLayout;
    right->addWidget(groups);
    right->addWidget(btonalmacena);
    right->addWidget(colours);
    right->addStretch(1);
    right->addWidget(btonsale, 0, Qt::AlignRight);
    auto* left = new QVBoxLayout;
    left->addWidget(lbelgrupo);
    left->addWidget(gridcuentas, 1);
    left->addWidget(new QLabel(QStringLiteral(
        "Botón derecho sobre la grilla: Trae Cuenta (Ins), Sube (Ctrl+↑), Baja (Ctrl+↓), "
        "Elimina línea (Ctrl+Supr)")));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    resize(960, 600);
}

void Tformparamctasagrupadas::buildGroupButtons(QGridLayout* layout) {
    for (int group = 1; group <= static_cast<int>(kAccountGroups.size()); ++group) {
        // The temporary name string lives until the end of this statement, and makeButton has
        // copied it into the object by then.
        auto* button = agrupadas_window::makeButton(agrupadas_window::qs(groupName(group)),
                                                    ("btongrupo" + std::to_string(group)).c_str());
        // Groups count from 1 and fill two columns row by row: group 3 goes to row 1, column 0,
        // and group 4 to row 1, column 1.
        layout->addWidget(button, (group - 1) / 2, (group - 1) % 2);
        // The number is captured by value; a reference would outlive the loop variable.
        connect(button, &QPushButton::clicked, this, [this, group] { loadGroup(group); });
        btongrupos.push_back(button);
    }
}

// Runs an action and turns any exception into a report and a false result, so that none escapes
// into Qt's event loop. Callers must put their state changes after the step that can fail, or test
// the result.
template <class Action> bool Tformparamctasagrupadas::run(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // An exception with an empty text ends the action without a message, but the result is
        // still false.
        if (*error.what() != '\0')
            ui::reportCurrentException(this);
    } catch (...) {
        ui::reportCurrentException(this);
    }
    return false;
}

// True means the current group may be left. Answering no also gives true and keeps modified_ set;
// the edits are dropped only once another group has loaded or the window has closed.
bool Tformparamctasagrupadas::settleChanges() {
    if (!modified_)
        return true;
    const QString question =
        QStringLiteral("El grupo %1 tiene cambios sin almacenar.\n¿Desea almacenarlos?")
            .arg(agrupadas_window::qs(groupName(group_)));
    if (!ui::askYesNo(this, question))
        return true;
    almacena();
    // almacena clears modified_ only on success, so a failed store answers false and keeps the
    // user on the group.
    return !modified_;
}

void Tformparamctasagrupadas::loadGroup(int group) {
    if (group == group_ || !settleChanges())
        return;
    run([this, group] {
        // The read comes first: if it throws, the old rows, group number, title and modified_ all
        // stay together. The qualified name is needed because the member function hides the free
        // one.
        grouping_ = AccountGrouping(registers::loadGroup(bd_, group));
        group_ = group;
        modified_ = false;
        lbelgrupo->setText(agrupadas_window::qs(groupName(group)));
        showRows(0);
    });
}

void Tformparamctasagrupadas::showRows(int current) {
    const std::vector<GroupedAccount>& rows = grouping_.rows();
    gridcuentas->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const GroupedAccount& row = rows[static_cast<std::size_t>(r)];
        gridcuentas->setItem(r, 0, new QTableWidgetItem(agrupadas_window::qs(row.code)));
        gridcuentas->setItem(r, 1, new QTableWidgetItem(agrupadas_window::qs(row.description)));
    }
    // Clamping lets callers pass a row that no longer exists: after removing row 3 of four,
    // current is 3 and the last row, 2, is selected. The inner max keeps the upper bound from
    // being -1 on an empty list, where no cell becomes current.
    gridcuentas->setCurrentCell(std::clamp(current, 0, std::max(0, grouping_.rowCount() - 1)), 0);
}

int Tformparamctasagrupadas::currentRow() const {
    return gridcuentas->currentRow();
}

std::optional<GroupedAccount> Tformparamctasagrupadas::chooseFromChart() {
    db::Table& chart = bd_.Cuentas();
    // Declared before the list so that it outlives it: locals are destroyed in reverse order, on
    // the cancelled path as well.
    ImputableAccountsOnly restriction(chart);
    forms::Tformlista list(bd_.session(), this);
    list.listDataSet(chart, QStringLiteral("CUENTAS CONTABLES"), "Cuenta;Descripcion", "Cuenta");
    const std::optional<std::string> key = list.choose();
    if (!key)
        return std::nullopt;
    return GroupedAccount{*key, list.chosenValue("Descripcion")};
}

void Tformparamctasagrupadas::traeCuenta() {
    run([this] {
        const std::optional<GroupedAccount> chosen = chooseAccount_();
        if (!chosen || chosen->empty())
            return;
        grouping_.add(*chosen);
        // Set after the add, so an add that throws does not mark the group as changed.
        modified_ = true;
        showRows(grouping_.rowCount() - 1);
    });
}

void Tformparamctasagrupadas::sube() {
    const int moved = grouping_.moveUp(currentRow());
    // Compared before showRows, while the grid still holds the old position. If row 2 moves to 1,
    // the values differ and the group is marked; a row that cannot move leaves modified_ as it
    // was.
    modified_ = modified_ || moved != currentRow();
    showRows(moved);
}

void Tformparamctasagrupadas::baja() {
    const int moved = grouping_.moveDown(currentRow());
    modified_ = modified_ || moved != currentRow();
    showRows(moved);
}

void Tformparamctasagrupadas::eliminaLinea() {
    const int row = currentRow();
    // The grid has no current row when the group is empty.
    if (row < 0)
        return;
    run([this, row] {
        // Declining raises a user error, which leaves the lambda before the removal and reaches
        // the user through run.
        if (!ui::askYesNo(this, agrupadas_window::qs(kRemoveRowQuestion)))
            common::raiseUserError(kRowKeptMessage);
        grouping_.removeRow(row);
        modified_ = true;
        // The same index now holds the row that followed the removed one; showRows pulls it back
        // if the last row went.
        showRows(row);
    });
}

void Tformparamctasagrupadas::almacena() {
    // Clearing the flag only after a successful store is what settleChanges relies on to detect a
    // failure.
    if (run([this] { storeGroup(bd_, user_, group_, grouping_.rows()); }))
        modified_ = false;
}

void Tformparamctasagrupadas::showColours() {
    agrupadas_window::paintSwatch(btonnivel0, colours_.level0);
    agrupadas_window::paintSwatch(btonnivel2, colours_.level2);
}

void Tformparamctasagrupadas::pickLevel0Colour() {
    // The dialog opens on the present colour, and a cancelled choice leaves both the colour and
    // its button alone.
    if (const auto chosen = chooseColour_(agrupadas_window::qcolour(colours_.level0))) {
        colours_.level0 = agrupadas_window::colourOf(*chosen);
        showColours();
    }
}

void Tformparamctasagrupadas::pickLevel2Colour() {
    if (const auto chosen = chooseColour_(agrupadas_window::qcolour(colours_.level2))) {
        colours_.level2 = agrupadas_window::colourOf(*chosen);
        showColours();
    }
}

void Tformparamctasagrupadas::actualiza() {
    // Both colours are saved together, under the folder of the company held in the data module's
    // state.
    run([this] { saveGroupingColours(bd_.state().company.folder, parameters_, colours_); });
}

void Tformparamctasagrupadas::closeEvent(QCloseEvent* event) {
    if (!settleChanges()) {
        // Ignoring the event keeps the window open, with the unsaved rows still in it, when the
        // store asked for has failed.
        event->ignore();
        return;
    }
    Tformform::closeEvent(event);
}

} // namespace tesela::registers
