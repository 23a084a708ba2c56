/*
 * Gives a register its window: a read-only grid, a data panel of bound controls and the row
 * actions, with a RegisterEditor holding the table and the rules of the chosen kind. Actions go
 * through run() to the editor, and state changes of the row come back through onStateChanged,
 * which locks or frees the grid. An action does not return success; sale and closeEvent look at
 * rowOpen() afterwards, and a row still open keeps the window open.
 */
#include "registers/windows/register_window.h"

#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tesela::registers {

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// user is copied into the base before it is moved into the editor, because bases are initialised
// before members.
RegisterWindow::RegisterWindow(store::TBD& bd, RegisterKind kind, common::CurrentUser user,
                               QWidget* parent)
    : Tformtablas(user, parent), bd_(bd),
      editor_(std::make_unique<RegisterEditor>(bd, kind, std::move(user))) {
    auto* layout = new QVBoxLayout(dataPanel());
    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    layout->addLayout(form_);
    layout->addStretch(1);
    showTable();
}

RegisterWindow::~RegisterWindow() {
    // The base lets go of the table after this part of the window is gone, and the edits it
    // empties may give up the focus on the way: neither is to be heard here any more.
    disconnect(dataSource(), nullptr, this, nullptr);
    for (const auto& [field, control] : controls_)
        disconnect(control, nullptr, this, nullptr);
}

void RegisterWindow::showTable() {
    db::Table& table = editor_->table();
    if (table.active())
        editor_->showEntries();
    setTable(&table);
    // Rows are entered in the data panel, where their checks run: the grid only shows them.
    grid()->setReadOnly(true);
    grid()->setAllowAppend(false);
    grid()->setAllowDelete(false);
    const QString title = qtText(editor_->profile().title);
    setWindowTitle(title);
    setTitle(title);
    followRowState();
}

// An open row is dropped first. The old editor supplies the user and is destroyed only after the
// new one exists; showTable then attaches the new table.
void RegisterWindow::switchKind(RegisterKind kind) {
    if (editor_->rowOpen())
        editor_->cancel();
    editor_ = std::make_unique<RegisterEditor>(bd_, kind, editor_->user());
    showTable();
}

QWidget* RegisterWindow::fieldControl(std::string_view field) const {
    const auto found = controls_.find(field);
    return found == controls_.end() ? nullptr : found->second;
}

void RegisterWindow::focusField(std::string_view field) {
    // The page comes forward first so that the control is visible when it takes the focus; a field
    // without a control is passed over.
    if (QWidget* control = fieldControl(field)) {
        pages()->setCurrentWidget(dataPanel());
        control->setFocus();
    }
}

ui::DBEdit* RegisterWindow::addEdit(const QString& caption, const char* field, const char* name,
                                    int widthInChars) {
    auto* edit = new ui::DBEdit;
    edit->setObjectName(name);
    edit->setDataSource(dataSource());
    edit->setFieldName(QString::fromLatin1(field));
    // Width is counted in capital Ms: 10 characters at 9 pixels each ask for at least 90 pixels.
    // Zero sets no minimum.
    if (widthInChars > 0)
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                              widthInChars);
    addControl(caption, field, edit);
    return edit;
}

void RegisterWindow::addControl(const QString& caption, const char* field, QWidget* control) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    form_->addRow(label, control);
    controls_[field] = control;
}

// The profile is read when the edit is left, not when it is connected, so the check follows
// switchKind. An empty key passes here.
void RegisterWindow::checkRutOnLeaving(ui::DBEdit* edit) {
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        runFieldCheck(edit, [this] {
            if (editor_->profile().keyRule != KeyRule::Rut || !editor_->rowOpen())
                return;
            db::Field key = editor_->table().field(editor_->profile().keyField);
            std::string rut = key.asString();
            if (rut.empty())
                return;
            if (!common::checkAndFormatRut(rut))
                common::raiseUserError(std::string(common::kRutInvalido));
            // The check works on a copy, and the field is written only when the text changed, so
            // leaving the edit does not touch an already formatted key.
            if (rut != key.asString())
                key.setAsString(rut);
        });
    });
}

void RegisterWindow::addBrowseControl(QWidget* control) {
    browseControls_.emplace_back(control);
    followRowState();
}

// While a row is open the grid and the browse controls are disabled, so they cannot move the table
// off it.
void RegisterWindow::followRowState() {
    const bool browsing = !editor_->rowOpen();
    grid()->setEnabled(browsing);
    for (const auto& control : browseControls_)
        if (control)
            control->setEnabled(browsing);
}

void RegisterWindow::onStateChanged(db::DataSetState state) {
    Tformtablas::onStateChanged(state);
    followRowState();
}

void RegisterWindow::changeEvent(QEvent* event) {
    Tformtablas::changeEvent(event);
    const db::Table& table = editor_->table();
    // Qt sends ActivationChange on losing activation too, hence isActiveWindow. The entries are
    // shown again only with no row open and no range set on the table.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && table.active() &&
        !editor_->rowOpen() && editor_->profile().mirror == MirrorRule::SameTable &&
        !table.hasRange())
        run([this] { editor_->showEntries(); });
}

void RegisterWindow::ingresa() {
    run([this] {
        editor_->insert();
        const RegisterProfile& profile = editor_->profile();
        // Under NextNumber the focus skips the key for the first required field; with none
        // required, or under another rule, it goes to the key.
        focusField(profile.keyRule == KeyRule::NextNumber && !profile.required.empty()
                       ? profile.required.front().field
                       : profile.keyField);
    });
}

void RegisterWindow::acepta() {
    run([this] {
        // Brings text still in the focused control into the record before accept checks it.
        dataSource()->updateRecord();
        try {
            editor_->accept();
        } catch (const RegisterRefusal& refusal) {
            // The focus moves to the refused field first, then the rethrow passes the refusal on
            // to run().
            focusField(refusal.field());
            throw;
        } catch (const RegisterInUse& inUse) {
            ui::showWarning(this, qtText(inUse.what()));
        }
    });
}

void RegisterWindow::cancela() {
    run([this] { editor_->cancel(); });
}

void RegisterWindow::elimina() {
    run([this] {
        try {
            editor_->remove([this](const std::string& question) {
                return ui::confirmOkCancel(this, qtText(question));
            });
        } catch (const RegisterInUse& inUse) {
            ui::showWarning(this, qtText(inUse.what()));
        }
    });
}

void RegisterWindow::sale() {
    acepta();
    // A row the checks refused stays on screen to be corrected instead of being dropped.
    if (!editor_->rowOpen())
        close();
}

void RegisterWindow::closeEvent(QCloseEvent* event) {
    if (editor_->rowOpen()) {
        acepta();
        // The checks may have left the row open; ignoring the event then keeps the window on
        // screen and stops delete-on-close from destroying it.
        if (editor_->rowOpen()) {
            event->ignore();
            return;
        }
    }
    Tformtablas::closeEvent(event);
}

} // namespace tesela::registers
