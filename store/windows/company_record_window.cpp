/*
 * Shows one register row in data-bound edits and turns the buttons into calls of CompanyRecord,
 * whose outcome follow() translates into staying, closing, choosing another company or ending the
 * program. Which buttons are enabled is decided in showRowOpen() alone; the data module reaches it
 * through ButtonSwitch when a row opens or closes, and the window calls it when the user or the
 * first-recording state changes. Actions go through run(), so a refusal by the rules becomes a
 * message and the window stays open.
 */
#include "store/windows/company_record_window.h"

#include "platform/ui/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/selection/company_record.h"
#include "store/selection/selection_messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tesela::store {

namespace msg = selection_messages;

namespace {

// A string_view need not end in a null character, so its length is passed along.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct FieldCaption {
    const char* field;
    const char* caption;
};

// Two columns of edits, in the order the user fills them in.
constexpr FieldCaption kLeftColumn[] = {
    {"Rut", "&Rut"},       {"Nombre", "&Razón Social"}, {"Direccion", "&Dirección"},
    {"Giro", "&Giro"},     {"Comuna", "C&omuna"},       {"Ciudad", "C&iudad"},
    {"Region", "Re&gión"}, {"Empresa", "E&mpresa"},
};
constexpr FieldCaption kRightColumn[] = {
    {"email", "E-ma&il"},
    {"Fax", "&Fax"},
    {"Telefono", "&Teléfono"},
    {"RepresentanteLegal", "Re&presentante Legal"},
    {"RutRepresentanteLegal", "R&ut Representante Legal"},
    {"Contador", "Co&ntador"},
    {"RutContador", "Rut Conta&dor"},
};

// The object name is the only link from a field to its edit: "RutContador" becomes
// "editrutcontador", and edit() searches for exactly that.
QString objectNameFor(const QString& fieldName) {
    return QStringLiteral("edit") + fieldName.toLower();
}

} // namespace

// The data module tells the window when a register row opens and closes.
class Tformempresas::ButtonSwitch : public CompanyWindowHooks {
public:
    explicit ButtonSwitch(Tformempresas& window) : window_(window) {}
    void rowOpen(bool open) override { window_.showRowOpen(open); }

private:
    Tformempresas& window_;
};

Tformempresas::Tformempresas(TBD& bd, const MaintenanceSettings& settings, QWidget* parent)
    : QDialog(parent), bd_(bd),
      rules_(std::make_unique<CompanyRecord>(
          bd, settings,
          [this](std::string_view question) { return ui::confirmOkCancel(this, qs(question)); })),
      buttonSwitch_(std::make_unique<ButtonSwitch>(*this)) {
    setObjectName(QStringLiteral("formempresas"));
    setWindowTitle(QStringLiteral("Datos Empresa"));
    source_ = new ui::DataSource(&bd_.Empresas(), this);
    buildControls();
    // The hook leads to showRowOpen(), which uses the buttons, so the controls must exist before
    // it is registered. The call after it covers a row that was already open.
    bd_.setCompanyWindow(buttonSwitch_.get());
    showRowOpen(rules_->rowOpen());
}

Tformempresas::~Tformempresas() {
    // Another window may have registered its own hooks in the meantime; those stay. Its own are
    // withdrawn so that the data module is not left pointing at a destroyed object.
    if (bd_.companyWindow() == buttonSwitch_.get())
        bd_.setCompanyWindow(nullptr);
}

void Tformempresas::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [field, caption] : kLeftColumn) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        auto* edit = addEdit(QString::fromUtf8(field));
        // The buddy gives the ampersand in the caption its effect: with "C&omuna", Alt+O moves the
        // focus to that edit.
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    row = 0;
    for (const auto& [field, caption] : kRightColumn) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        auto* edit = addEdit(QString::fromUtf8(field));
        label->setBuddy(edit);
        grid->addWidget(label, row, 2);
        grid->addWidget(edit, row++, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    gboxdirectorio =
        new QGroupBox(QString::fromUtf8("Directorio donde se encuentra la información"), this);
    gboxdirectorio->setObjectName(QStringLiteral("gboxdirectorio"));
    auto* folder = new QGridLayout(gboxdirectorio);
    auto* alias = addEdit(QStringLiteral("Alias"));
    btoncarpeta = new QToolButton(gboxdirectorio);
    btoncarpeta->setObjectName(QStringLiteral("btoncarpeta"));
    btoncarpeta->setText(QStringLiteral("..."));
    btoncarpeta->setToolTip(QString::fromUtf8("Elige la carpeta de la empresa"));
    editcarpeta = new QLineEdit(gboxdirectorio);
    editcarpeta->setObjectName(QStringLiteral("editcarpeta"));
    editcarpeta->setPlaceholderText(QStringLiteral("Carpeta"));
    btoncopia = new QPushButton(QStringLiteral("Co&pia a Alias"), gboxdirectorio);
    btoncopia->setObjectName(QStringLiteral("btoncopia"));
    btoncopia->setAutoDefault(false);
    folder->addWidget(alias, 0, 0);
    folder->addWidget(btoncarpeta, 0, 1);
    folder->addWidget(editcarpeta, 1, 0);
    folder->addWidget(btoncopia, 1, 1);
    gboxdirectorio->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(gboxdirectorio);
    connect(btoncarpeta, &QToolButton::clicked, this, &Tformempresas::chooseFolder);
    connect(btoncopia, &QPushButton::clicked, this, &Tformempresas::copyTypedFolder);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();
    layout->addWidget(Gauge1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& target, const char* name, const char* caption, const char* hint,
                      void (Tformempresas::*action)()) {
        target = new QPushButton(QString::fromUtf8(caption), this);
        target->setObjectName(QString::fromUtf8(name));
        target->setToolTip(QString::fromUtf8(hint));
        // Push buttons in a QDialog are auto-default, so Enter typed in an edit would otherwise
        // press one of them.
        target->setAutoDefault(false);
        connect(target, &QPushButton::clicked, this, action);
        buttons->addWidget(target);
    };
    button(btoningresa, "btoningresa", "&Ingresa", "Pide los datos de una nueva Empresa",
           &Tformempresas::ingresa);
    button(btonacepta, "btonacepta", "&Acepta", "Acepta el ingreso o los cambios realizados ",
           &Tformempresas::acepta);
    button(btoncancela, "btoncancela", "&Cancela", "Cancela el ingreso o los cambios realizados",
           &Tformempresas::cancela);
    button(btonelimina, "btonelimina", "&Elimina", "Elimina del Sistema la Empresa en pantalla",
           &Tformempresas::elimina);
    button(btonsale, "btonsale", "&Sale", "", &Tformempresas::sale);
    btonsale->setToolTip({});
    layout->addLayout(buttons);
}

ui::DBEdit* Tformempresas::addEdit(const QString& fieldName) {
    auto* edit = new ui::DBEdit(this);
    edit->setObjectName(objectNameFor(fieldName));
    edit->setMinimumWidth(240);
    edit->setDataSource(source_);
    edit->setFieldName(fieldName);
    // Only the RUT edits are watched by eventFilter(), which checks them when they lose the focus.
    for (std::string_view rutField : kRutFields)
        if (fieldName == qs(rutField))
            edit->installEventFilter(this);
    return edit;
}

ui::DBEdit* Tformempresas::edit(const QString& fieldName) const {
    // The search includes nested widgets, so the Alias edit inside the group box is found too. The
    // result is null when no edit has that name.
    return findChild<ui::DBEdit*>(objectNameFor(fieldName));
}

void Tformempresas::setFirstRecording(bool first) {
    firstRecording_ = first;
    rules_->setFirstRecording(first);
    showRowOpen(rules_->rowOpen());
}

void Tformempresas::setActingUser(const common::CurrentUser& user) {
    rules_->setActingUser(user);
    showRowOpen(rules_->rowOpen());
}

void Tformempresas::showRowOpen(bool open) {
    btonacepta->setEnabled(open);
    btoncancela->setEnabled(open);
    // A first recording disables both this button and the delete button whatever the rights are,
    // because showEvent() starts that recording itself.
    btoningresa->setEnabled(!open && !firstRecording_ && rules_->mayInsert());
    btonelimina->setEnabled(!open && !firstRecording_ && rules_->mayDelete());
    // ingresa() hides this button for a new company; it comes back when the row closes, whether
    // accepted or cancelled.
    if (!open)
        btoncarpeta->show();
}

void Tformempresas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    endRequested_ = false;
    showRowOpen(rules_->rowOpen());
    // Once the window is on the screen: an empty register starts the first company.
    QTimer::singleShot(0, this, [this] {
        db::Table& companies = bd_.Empresas();
        // The window may have been hidden or a row opened before the timer fires, so both are
        // tested now. active() comes before isEmpty() so that a closed table is not asked for its
        // rows.
        if (isVisible() && companies.active() && companies.isEmpty() && !rules_->rowOpen()) {
            ui::showInformation(this, qs(msg::kFirstInstallation));
            ingresa();
        }
    });
}

// An exception skips the rest of the action: when accept() refuses the row, follow() is not
// reached and nothing closes.
template <class Action> void Tformempresas::run(Action&& action) {
    try {
        action();
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformempresas::ingresa() {
    run([this] {
        rules_->startNew();
        // Reached only when startNew() succeeded, so a user without the right still has the
        // button.
        btoncarpeta->hide();
        if (auto* rut = edit(QStringLiteral("Rut")))
            rut->setFocus();
    });
}

void Tformempresas::acepta() {
    run([this] {
        // The rules read the register row and not the widgets, so text still pending in an edit
        // must be written back before accept() judges it.
        source_->updateRecord();
        follow(static_cast<int>(rules_->accept()));
    });
}

void Tformempresas::cancela() {
    // Pending text is not written back first, since the row it belongs to is about to be dropped.
    run([this] { follow(static_cast<int>(rules_->cancel())); });
}

void Tformempresas::elimina() {
    run([this] { follow(static_cast<int>(rules_->remove())); });
}

void Tformempresas::sale() {
    run([this] {
        // leave() accepts an open row, so it needs the pending text just as acepta() does.
        source_->updateRecord();
        follow(static_cast<int>(rules_->leave()));
    });
}

void Tformempresas::follow(int outcome) {
    switch (static_cast<RecordOutcome>(outcome)) {
    case RecordOutcome::Stay:
        return;
    case RecordOutcome::Close:
        done(QDialog::Rejected);
        return;
    case RecordOutcome::RestartRequired:
        endProgram(qs(msg::kRunAgain));
        return;
    case RecordOutcome::AllDeleted:
        endProgram(qs(msg::kAllDeleted));
        return;
    case RecordOutcome::ChooseCompany:
        // With no chooser set, or when it returns false, there is no company to go on with, and
        // the program ends without a message.
        if (chooseCompany_ && chooseCompany_())
            done(QDialog::Accepted);
        else
            endProgram({});
        return;
    }
}

void Tformempresas::endProgram(const QString& message) {
    // done() below returns Accepted, the same code as after choosing another company; this flag
    // tells the two apart. showEvent() clears it for the next use of the window.
    endRequested_ = true;
    // A handler, when set, takes over both the message and the ending of the program.
    if (programEnd_) {
        programEnd_(message);
    } else {
        if (!message.isEmpty())
            ui::showInformation(this, message);
        // Quitting waits for the next turn of the event loop, so the window is closed by done()
        // first.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    done(QDialog::Accepted);
}

void Tformempresas::chooseFolder() {
    const QString start = QString::fromStdString(
        bd_.Empresas().active() ? bd_.Empresas().field("Alias").asString() : std::string());
    // A chooser that was set replaces the system dialog. Either way an empty result means nothing
    // was chosen, and Alias stays as it is.
    const QString chosen =
        folderChooser_ ? folderChooser_(this, start)
                       : QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta"), start);
    if (!chosen.isEmpty())
        putIntoAlias(chosen);
}

void Tformempresas::copyTypedFolder() {
    if (!editcarpeta->text().trimmed().isEmpty())
        putIntoAlias(editcarpeta->text().trimmed());
}

// Both the chosen and the typed folder pass through here, so setFolder() applies the same limits
// to them and a refusal is reported to the user.
void Tformempresas::putIntoAlias(const QString& folder) {
    run([&] { rules_->setFolder(folder.toStdString()); });
}

bool Tformempresas::eventFilter(QObject* watched, QEvent* event) {
    // Checked once the focus has moved: a message box in the middle of a focus change would
    // leave the focus nowhere.
    if (event->type() == QEvent::FocusOut)
        if (auto* rut = qobject_cast<ui::DBEdit*>(watched))
            QTimer::singleShot(0, this, [this, edit = QPointer<ui::DBEdit>(rut)] {
                // The edit can be destroyed between the focus change and this call; the QPointer
                // is null then.
                if (edit)
                    leaveRutEdit(edit);
            });
    // The filter only observes: the event goes on, so the edit still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}

void Tformempresas::leaveRutEdit(ui::DBEdit* rut) {
    if (!rut->commit())
        return; // the edit has reported the refused text itself
    try {
        rules_->leaveRutField(rut->link().fieldName().toStdString());
    } catch (...) {
        ui::reportCurrentException(this);
        // The focus returns one turn later, after the message has been dealt with, and the timer
        // is tied to the edit so that it does not run once the edit is gone. Selecting the text
        // lets the next key replace the refused RUT.
        QTimer::singleShot(0, rut, [rut] {
            rut->setFocus();
            rut->selectAll();
        });
    }
}

} // namespace tesela::store
