/*
 * Edits a user table through a form page and a read-only grid, leaving the row changes to
 * UserRegister. The toolbar-style slots run their steps through the base's run(). Name, RUT and
 * type are data-bound; login name, password and rights are plain widgets that showRow() resets
 * from the current row, and takeLoginName(), takePassword() and asigna() carry their contents back
 * to the register. While a row is in Insert or Edit state showRow() leaves these widgets alone, so
 * typed text survives change notifications until the row is accepted or cancelled.
 */
#include "users/windows/tformusuarios.h"

#include "common/access/user_types.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/schema.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/engine.h"
#include "platform/ui/message_boxes.h"
#include "users/login/login_name.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tesela::users {

namespace {

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isOpenRow(const db::DataSet& data) {
    return data.state() == db::DataSetState::Insert || data.state() == db::DataSetState::Edit;
}

} // namespace

// The base is initialised before register_, so actingUser is handed to it before being moved from.
Tformusuarios::Tformusuarios(db::Table& usuarios, common::CurrentUser actingUser, QWidget* parent,
                             UserRegister::AuditSink audit)
    : Tformtablas(actingUser, parent), usuarios_(usuarios),
      register_(usuarios, std::move(actingUser), std::move(audit)) {
    setObjectName("formusuarios");
    setWindowTitle(QStringLiteral("Usuarios"));
    setTitle(QStringLiteral("Usuarios"));
    // The widgets must exist before showRow() runs below, as it writes to them without a null
    // test.
    buildFields();
    if (!usuarios_.active())
        usuarios_.open();
    setTable(&usuarios_);
    std::vector<ui::GridColumn> columns;
    for (const auto& field : userGridFields(usuarios_)) {
        const QString title = QString::fromStdString(userGridTitle(field));
        // Wide enough for the title and for what the field holds.
        const int width = std::max<int>(title.size() + 2, db::sameName(field, "Nombre") ? 30 : 0);
        // A title of 7 characters gives a width of 7 + 2 = 9; Nombre gets at least 30 however
        // short its title is.
        columns.push_back(ui::GridColumn{field, title, width, false, {}});
    }
    grid()->setColumns(std::move(columns));
    // Users are changed through the fields and their checks, never typed into the grid.
    grid()->setReadOnly(true);
    grid()->setAllowAppend(false);
    grid()->setAllowDelete(false);
    connect(dataSource(), &ui::DataSource::currentChanged, this, [this] { showRow(); });
    // The signal was connected only after setTable(), so the row current at this point has to be
    // shown by hand.
    showRow();
}

Tformusuarios::~Tformusuarios() {
    // The base lets go of the table after this part of the window is gone: not to be told.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Creates the widgets without a parent; the layouts installed on dataPanel() and on the two group
// boxes take them over.
void Tformusuarios::buildFields() {
    editusuario = new QLineEdit;
    editusuario->setObjectName("editusuario");
    editusuario->setMaxLength(static_cast<int>(kLoginNameWidth));
    // Editable only between ingresa() and the lockLoginName() that follows a successful accept or
    // cancel.
    editusuario->setReadOnly(true);
    // Checks the name as soon as the field is left; acepta() calls takeLoginName() again for a
    // name whose field has not lost the focus yet.
    connect(editusuario, &QLineEdit::editingFinished, this,
            [this] { run([this] { takeLoginName(); }); });

    editnombre = new ui::DBEdit;
    editnombre->setObjectName("editnombre");
    editnombre->setDataSource(dataSource());
    editnombre->setFieldName(QStringLiteral("Nombre"));
    editrut = new ui::DBEdit;
    editrut->setObjectName("editrut");
    editrut->setDataSource(dataSource());
    editrut->setFieldName(QStringLiteral("Rut"));
    connect(editrut, &QLineEdit::editingFinished, this,
            [this] { runFieldCheck(editrut, [this] { checkRut(); }); });
    cboxtipo = new ui::DBComboBox;
    cboxtipo->setObjectName("cboxtipo");
    QStringList types;
    for (auto type : common::kUserTypes)
        types << qt(type);
    cboxtipo->setChoices(types);
    cboxtipo->setDataSource(dataSource());
    cboxtipo->setFieldName(QStringLiteral("TipoUsuario"));

    auto* form = new QFormLayout;
    auto addRow = [form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    // Each field as wide as what it holds.
    const int digit = editusuario->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    editusuario->setMaximumWidth(digit * 12);
    editrut->setMaximumWidth(digit * 14);
    cboxtipo->setMaximumWidth(digit * 14);
    addRow(QStringLiteral("&Usuario"), editusuario);
    addRow(QStringLiteral("&Nombre"), editnombre);
    addRow(QStringLiteral("&Rut"), editrut);
    addRow(QStringLiteral("&Tipo de Usuario"), cboxtipo);

    auto* passwordGroup = new QGroupBox(QStringLiteral("Palabra Clave"));
    passwordGroup->setObjectName("grupoclave");
    editclave = new QLineEdit;
    editclave->setObjectName("editclave");
    editclave->setEchoMode(QLineEdit::Password);
    auto* passwordLayout = new QVBoxLayout(passwordGroup);
    passwordLayout->addWidget(editclave);
    // The typed password stays in its field until "&Acepta" stores its hash.

    auto* rightsGroup = new QGroupBox(QStringLiteral("Privilegios"));
    rightsGroup->setObjectName("grupoprivilegios");
    auto* rightsLayout = new QVBoxLayout(rightsGroup);
    auto makeBox = [rightsLayout](common::Right right, const char* name) {
        auto* box = new QCheckBox(qt(rightCaption(right)));
        box->setObjectName(name);
        rightsLayout->addWidget(box);
        return box;
    };
    cboxprocesos = makeBox(common::Right::Process, "cboxprocesos");
    cboxelimina = makeBox(common::Right::Delete, "cboxelimina");
    cboxingresa = makeBox(common::Right::Insert, "cboxingresa");
    cboxmodifica = makeBox(common::Right::Modify, "cboxmodifica");
    btonasigna = new QPushButton(QStringLiteral("&Asigna"));
    btonasigna->setObjectName("btonasigna");
    // Keeps Enter from pressing this button through Qt's auto-default handling in dialogs.
    btonasigna->setAutoDefault(false);
    rightsLayout->addWidget(btonasigna, 0, Qt::AlignLeft);
    connect(btonasigna, &QPushButton::clicked, this, &Tformusuarios::asigna);

    auto* groups = new QHBoxLayout;
    groups->addWidget(passwordGroup, 0, Qt::AlignTop);
    groups->addWidget(rightsGroup, 0, Qt::AlignTop);
    groups->addStretch(1);

    auto* layout = new QVBoxLayout(dataPanel());
    layout->addLayout(form);
    layout->addLayout(groups);
    layout->addStretch(1);
}

// Callers use the result without a null test, so every right in common::kAllRights needs a case
// here and a box made in buildFields().
QCheckBox* Tformusuarios::rightBox(common::Right right) const {
    switch (right) {
    case common::Right::Process:
        return cboxprocesos;
    case common::Right::Delete:
        return cboxelimina;
    case common::Right::Insert:
        return cboxingresa;
    case common::Right::Modify:
        return cboxmodifica;
    }
    return nullptr;
}

void Tformusuarios::showRow() {
    if (usuarios_.active() && isOpenRow(usuarios_))
        return; // the row being entered keeps what was typed, the password included
    const bool hasRow = usuarios_.active() && !usuarios_.isEmpty();
    editusuario->setText(hasRow ? QString::fromStdString(usuarios_.field("Usuario").asString())
                                : QString());
    showRights(register_.shownRights());
    register_.rememberShownRow();
    // Emptied with each row shown, so a password typed while one user was current cannot be taken
    // for another.
    editclave->clear();
}

// A RUT is checked and written formatted on leaving its field, as everywhere.
void Tformusuarios::checkRut() {
    // Leaving the field while merely browsing must not change the row, so only a row in Insert or
    // Edit state is checked.
    if (!usuarios_.active() || !isOpenRow(usuarios_))
        return;
    std::string rut = editrut->text().trimmed().toStdString();
    // An empty RUT is accepted here and leaves the field as it is.
    if (rut.empty())
        return;
    if (!common::checkAndFormatRut(rut))
        common::raiseUserError(std::string(common::kRutInvalido));
    // checkAndFormatRut() rewrote rut in place; the formatted text goes to the row and to the edit
    // so that both agree.
    usuarios_.field("Rut").setAsString(rut);
    editrut->setText(QString::fromStdString(rut));
}

void Tformusuarios::showRights(const common::UserRights& rights) {
    for (common::Right right : common::kAllRights)
        rightBox(right)->setChecked(rights.has(right));
}

// Does nothing outside Insert state, so the login name of an existing user cannot be changed
// through this field.
void Tformusuarios::takeLoginName() {
    if (!register_.loginNameEditable() || usuarios_.state() != db::DataSetState::Insert)
        return;
    const std::string typed = editusuario->text().trimmed().toStdString();
    // A name the row already holds is not set again, which spares acepta() a second check of it.
    if (typed == usuarios_.field("Usuario").asString())
        return;
    try {
        register_.setLoginName(typed);
    } catch (...) {
        // The focus returns to the refused name, and the rethrow stops acepta() before it takes
        // the password or accepts the row.
        editusuario->setFocus();
        throw;
    }
}

// An empty field means that the password is not to be changed. When setPassword() throws, clear()
// is not reached and the typed text stays for correction.
void Tformusuarios::takePassword() {
    const std::string typed = editclave->text().toStdString();
    if (!typed.empty())
        register_.setPassword(typed);
    editclave->clear();
}

// Call it once the row has been accepted or cancelled: with the row still open showRow() would
// return early and leave the typed texts in place.
void Tformusuarios::lockLoginName() {
    editusuario->setReadOnly(true);
    showRow();
}

void Tformusuarios::ingresa() {
    run([this] {
        // Comes first, so a refused insert leaves the widgets as they were. Once the row is open
        // showRow() no longer resets them, hence the explicit clearing of login name and rights.
        register_.insert();
        editusuario->clear();
        editusuario->setReadOnly(false);
        showRights(common::UserRights{});
        pages()->setCurrentWidget(dataPanel());
        editusuario->setFocus();
    });
}

// The order matters: login name, password and bound edits must reach the row before
// register_.accept(). An exception in one step skips the rest, lockLoginName() included, so the
// login name of a new user stays editable for correction.
void Tformusuarios::acepta() {
    run([this] {
        takeLoginName();
        takePassword();
        dataSource()->updateRecord();
        register_.accept();
        lockLoginName();
    });
}

// lockLoginName() follows the cancel so that showRow() replaces the abandoned login name, rights
// and password with those of the row now current, the password field being left blank.
void Tformusuarios::cancela() {
    run([this] {
        register_.cancel();
        lockLoginName();
    });
}

// The register words the question and decides when to ask it; the window only supplies the box and
// returns the answer.
void Tformusuarios::elimina() {
    run([this] {
        register_.remove([this](const std::string& question) {
            return ui::confirmOkCancel(this, QString::fromStdString(question));
        });
    });
}

// acepta() returns no result, so the state of the row afterwards tells whether it was refused.
void Tformusuarios::sale() {
    acepta();
    // A row the checks refused stays on screen to be corrected instead of being dropped.
    if (usuarios_.active() && isOpenRow(usuarios_))
        return;
    close();
}

// Builds the whole set from the boxes, starting from an empty UserRights, so a box left unchecked
// takes its right away and the register gets all rights at once, not just the changed ones.
void Tformusuarios::asigna() {
    run([this] {
        common::UserRights rights;
        for (common::Right right : common::kAllRights)
            rights.set(right, rightBox(right)->isChecked());
        register_.assignRights(rights);
    });
}

} // namespace tesela::users
