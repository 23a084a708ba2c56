/*
 * Connects the buttons of a register window to the dataset set by setTable(). A button's slot runs
 * its action inside run(), which shows a refusal as a message, and the action checks the user's
 * right before it touches the data. The slots mostly leave the panels alone: the dataset changes
 * state, dstabla signals it, and onStateChanged() picks the panels and the label. A row can
 * therefore be started outside the buttons and still meet the rights check. Closing the window
 * cancels a row still open.
 */
#include "forms/tformtablas.h"

#include "common/core/user_error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/message_boxes.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tesela::forms {

namespace {

// Qt makes push buttons in a QDialog auto-default, which lets Enter press them; that is turned off
// here.
QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The buttons move from the window into the panel, so hiding the panel hides both. The panel
// itself has no parent until the window's layout takes it.
QWidget* makePanel(const char* name, QPushButton* first, QPushButton* second) {
    auto* panel = new QWidget;
    panel->setObjectName(name);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    first->setParent(panel);
    second->setParent(panel);
    layout->addWidget(first);
    layout->addWidget(second);
    return panel;
}

bool isOpenRow(db::DataSetState state) {
    return state == db::DataSetState::Insert || state == db::DataSetState::Edit;
}

} // namespace

// build() has to come first, because the lines after it use the widgets it creates. The buttons
// are enabled once, from the copy of the user kept here.
Tformtablas::Tformtablas(common::CurrentUser user, QWidget* parent)
    : Tformform(parent), user_(std::move(user)) {
    setObjectName("formtablas");
    build();
    btonelimina->setEnabled(user_.canDelete());
    btoningresa->setEnabled(user_.canInsert());
    showBrowsePanels();
}

Tformtablas::~Tformtablas() {
    // The grid and the controls stop following the table before they go.
    dstabla->setDataSet(nullptr);
}

void Tformtablas::build() {
    dstabla = new ui::DataSource(this);
    dstabla->setObjectName("dstabla");

    lbeltitulo = new QLabel;
    lbeltitulo->setObjectName("lbeltitulo");
    QFont titleFont = lbeltitulo->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lbeltitulo->setFont(titleFont);
    btonsale = makeButton(QStringLiteral("&Sale"), "btonsale", this);
    auto* header = new QHBoxLayout;
    header->addWidget(lbeltitulo, 1);
    header->addWidget(btonsale);

    pagetablas = new QTabWidget;
    pagetablas->setObjectName("pagetablas");
    gridtabla = new ui::DataGrid;
    gridtabla->setObjectName("gridtabla");
    gridtabla->setDataSource(dstabla);
    pagetablas->addTab(gridtabla, QStringLiteral("Tabla"));
    pneldatos = new QWidget;
    pneldatos->setObjectName("pneldatos");
    pagetablas->addTab(pneldatos, QStringLiteral("Datos"));

    lbelestado = new QLabel;
    lbelestado->setObjectName("lbelestado");
    QFont stateFont = lbelestado->font();
    stateFont.setBold(true);
    lbelestado->setFont(stateFont);
    // Reserves the width of the longer state text, so the footer does not shift when the label is
    // filled or cleared. The bold font must already be set, since the width is measured with it.
    lbelestado->setMinimumWidth(lbelestado->fontMetrics().horizontalAdvance("MODIFICANDO") + 8);

    btoningresa = makeButton(QStringLiteral("&Ingresa"), "btoningresa", this);
    btonelimina = makeButton(QStringLiteral("&Elimina"), "btonelimina", this);
    pnelingresa = makePanel("pnelingresa", btoningresa, btonelimina);
    btonacepta = makeButton(QStringLiteral("&Acepta"), "btonacepta", this);
    btoncancela = makeButton(QStringLiteral("&Cancela"), "btoncancela", this);
    pnelacepta = makePanel("pnelacepta", btonacepta, btoncancela);

    auto* footer = new QHBoxLayout;
    footer->addWidget(lbelestado);
    footer->addStretch(1);
    footer->addWidget(pnelingresa);
    footer->addWidget(pnelacepta);

    // Installing this layout gives the parentless widgets created above the window as parent, and
    // with it their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(pagetablas, 1);
    layout->addLayout(footer);
    resize(760, 520);

    // The lambdas call virtual slots, so an override in a derived window is what runs. Only the
    // accept button takes a detour, through acceptFromButton(); a direct call of acepta() is never
    // dropped.
    connect(btoningresa, &QPushButton::clicked, this, [this] { ingresa(); });
    connect(btonelimina, &QPushButton::clicked, this, [this] { elimina(); });
    connect(btonacepta, &QPushButton::clicked, this, [this] { acceptFromButton(); });
    connect(btoncancela, &QPushButton::clicked, this, [this] { cancela(); });
    connect(btonsale, &QPushButton::clicked, this, [this] { sale(); });
    connect(dstabla, &ui::DataSource::stateChanged, this,
            [this](db::DataSetState state) { onStateChanged(state); });
}

void Tformtablas::setTable(db::DataSet* table) {
    dstabla->setDataSet(table);
    // Rows are added only by a user who may insert them.
    gridtabla->setAllowAppend(user_.canInsert());
    // The grid gets the same rights as the buttons, because it has append and delete settings of
    // its own.
    gridtabla->setAllowDelete(user_.canDelete());
}

db::DataSet* Tformtablas::table() const {
    return dstabla->dataSet();
}

void Tformtablas::setTitle(const QString& title) {
    lbeltitulo->setText(title);
}

// The two flags cover two moments: while the refusal message is open, and the rest of that event
// loop turn after it closes.
void Tformtablas::acceptFromButton() {
    if (fieldMessageShowing_ || fieldJustRefused_)
        return;
    acepta();
}

// Call it only from inside a catch block, because it reports the exception being handled.
void Tformtablas::refuseField(QWidget* field) {
    fieldMessageShowing_ = true;
    ui::reportCurrentException(this);
    fieldMessageShowing_ = false;
    if (field != nullptr)
        field->setFocus();
    // The click that left the field is handled after the message closes, in this same turn
    // of the event loop; the next turn takes clicks again.
    fieldJustRefused_ = true;
    // With the window as context, Qt drops the timer call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { fieldJustRefused_ = false; });
}

// A missing right throws before append(), so no row is started.
void Tformtablas::ingresa() {
    run([this] {
        user_.requireRight(common::Right::Insert);
        if (auto* data = table())
            data->append();
    });
}

// Uses table() without a null check, so the caller must have made it, as acepta() does. Exceptions
// other than EngineError pass unchanged to run().
void Tformtablas::postRow() {
    try {
        table()->post();
    } catch (const db::EngineError&) {
        common::raiseUserError(kSaveFailedText);
    }
}

// The state decides the right: a new row needs Insert, a changed one Modify. When the right is
// missing or the post fails, the exception skips the rest and nothing here cancels the row.
void Tformtablas::acepta() {
    run([this] {
        auto* data = table();
        if (!data)
            return;
        switch (data->state()) {
        case db::DataSetState::Insert:
            user_.requireRight(common::Right::Insert);
            postRow();
            break;
        case db::DataSetState::Edit:
            user_.requireRight(common::Right::Modify);
            postRow();
            break;
        // No row is open in these states, so nothing is posted.
        case db::DataSetState::Browse:
        case db::DataSetState::Inactive:
            data->cancel();
            break;
        }
    });
}

void Tformtablas::cancela() {
    run([this] {
        if (auto* data = table())
            data->cancel();
        // Needed when there is no table, as no state change would then restore the panels. It is
        // skipped if cancel() throws.
        showBrowsePanels();
    });
}

// The question comes last, so the user is not asked when the right is missing or there is no row
// to delete.
void Tformtablas::elimina() {
    run([this] {
        user_.requireRight(common::Right::Delete);
        auto* data = table();
        if (!data || !data->active() || data->isEmpty())
            return;
        if (!ui::confirmOkCancel(this, QString::fromUtf8(kDeleteQuestion), {},
                                 ui::MessageKind::Information))
            return;
        data->remove();
    });
}

void Tformtablas::sale() {
    close();
}

// A permitted row returns early with the edit panels. A refused one falls through to the browse
// panels while its cancel waits: a user with Insert but not Modify who starts an edit gets no
// accept button.
void Tformtablas::onStateChanged(db::DataSetState state) {
    switch (state) {
    case db::DataSetState::Insert:
        if (user_.canInsert()) {
            showEditPanels(QString::fromUtf8(kInsertingText));
            return;
        }
        cancelRefusedRow(state);
        break;
    case db::DataSetState::Edit:
        if (user_.canModify()) {
            showEditPanels(QString::fromUtf8(kModifyingText));
            return;
        }
        cancelRefusedRow(state);
        break;
    case db::DataSetState::Browse:
    case db::DataSetState::Inactive:
        break;
    }
    showBrowsePanels();
}

void Tformtablas::cancelRefusedRow(db::DataSetState state) {
    // The table is still telling its observers about the new state: the row is dropped once it
    // has finished, unless something else has closed it by then.
    QTimer::singleShot(0, this, [this, state] {
        // run() also keeps a failing cancel from throwing into Qt's event loop.
        run([this, state] {
            if (auto* data = table(); data && data->state() == state)
                data->cancel();
        });
    });
}

// Hiding comes before showing, here and in showEditPanels(), so the two panels are never visible
// together.
void Tformtablas::showBrowsePanels() {
    lbelestado->clear();
    pnelacepta->hide();
    pnelingresa->show();
}

void Tformtablas::showEditPanels(const QString& text) {
    lbelestado->setText(text);
    pnelingresa->hide();
    pnelacepta->show();
}

void Tformtablas::closeEvent(QCloseEvent* event) {
    // A row left open is not saved by leaving: it would stay pending in the shared table.
    if (auto* data = table(); data && isOpenRow(data->state()))
        run([data] { data->cancel(); });
    // Reached even when the cancel fails, since run() stops its exception.
    Tformform::closeEvent(event);
}

} // namespace tesela::forms
