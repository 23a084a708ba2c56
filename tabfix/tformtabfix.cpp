/*
 * Runs the repair dialog on a database session: choosing a folder fills the table list, choosing a
 * table shows its properties and enables the two actions, and each action reports through the
 * bars, the message line and the error box. folder_ and table_ carry the choice between these
 * steps, and an empty table_ means that there is nothing to verify or rebuild. The actions run
 * inside the button's slot, and their progress callback keeps the window painted. After each use
 * of the session the folder's connection is released.
 */
#include "tabfix/tformtabfix.h"

#include "platform/db/connection.h"
#include "platform/db/exclusive_use.h"
#include "platform/db/session.h"
#include "platform/db/table_utilities.h"
#include "platform/ui/message_boxes.h"
#include "tabfix/table_folders.h"
#include "tabfix/tool_errors.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::tabfix {

namespace fs = std::filesystem;

namespace {

// The order is that of the values array in showProperties(), which fills the labels by index; a
// caption moved without its value would name the wrong number.
constexpr std::array<const char*, 10> kPropertyCaptions = {
    "Campos:",        "       Record:", "Indices:",
    "Validaciones:",  "Referencias:",   "          Reestructura:",
    "Aux Passwords:", "Code Page:",     "Block Size:",
    "Table Level:"};
constexpr std::array<const char*, 4> kPhaseCaptions = {"Header:", "Indices:", "Datos:", "Rebuild:"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

QString Tformtabfix::verificationText(int level) {
    switch (level) {
    case 0:
        return QStringLiteral("Verificación exitosa.  Tabla sin errores.");
    case 1:
        return QStringLiteral("Verificación exitosa.  Verificación completa.");
    case 2:
        return QStringLiteral("Verification Exitosa.  Verificación no pudo ser completada.");
    case 3:
        return QStringLiteral("Verificación exitosa.  Tabla debe ser reconstruída manualmente.");
    case 4:
        return QStringLiteral("Verificación exitosa.  Tabla no puede ser reconstruída.");
    default:
        return {};
    }
}

namespace {

// Shows the wait cursor for as long as it lives. Qt stacks override cursors, so each set needs
// exactly one restore; the destructor gives it on returns and exceptions alike, and copying is
// barred because a copy would restore twice.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void warningBox(QWidget* parent, const ToolError& error) {
    QApplication::beep();
    // The box belongs to the window with the focus, which may be another than this dialog; without
    // a focus the given parent owns it.
    QWidget* owner = QApplication::focusWidget() ? QApplication::focusWidget()->window() : parent;
    QMessageBox::warning(owner, text(error.title), text(error.text));
}

} // namespace

Tformacerca::Tformacerca(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Acerca de..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tarvex Computación")));
    layout->addWidget(new QLabel(QStringLiteral("tabfix: verifica y reconstruye tablas")));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds the widgets, then fills the alias list. The file picker, the error box and the about box
// are held as functions, so that a caller can replace these defaults through the setters.
Tformtabfix::Tformtabfix(fs::path dataRoot, QWidget* parent)
    : QDialog(parent), dataRoot_(std::move(dataRoot)), session_(std::make_unique<db::Session>()),
      pickFile_([](QWidget* owner) {
          const QString file = QFileDialog::getOpenFileName(
              owner, {}, {}, QStringLiteral("DB Files (*.db)"), nullptr, QFileDialog::ReadOnly);
          // A cancelled dialog gives an empty name and so an empty path, which porDirectorio()
          // takes as no choice.
          return fs::path(file.toStdString());
      }),
      showError_(&warningBox), about_([this] {
          Tformacerca about(this);
          about.exec();
      }) {
    setWindowTitle(QStringLiteral("Tarvex Computación. Repara Bancos de datos"));
    auto* layout = new QVBoxLayout(this);

    auto* choose =
        new QGroupBox(QStringLiteral(" Seleccione Directorio de Tablas y Banco de Datos : "));
    auto* chooseForm = new QFormLayout(choose);
    cboxalias = new QComboBox;
    cboxtabla = new QComboBox;
    btondirectorio = new QPushButton(QStringLiteral("Por directorio"));
    editlocalizacion = new QLineEdit;
    editlocalizacion->setReadOnly(true);
    chooseForm->addRow(QStringLiteral("Nombre database :"), cboxalias);
    chooseForm->addRow(QStringLiteral("Nombre de la tabla :"), cboxtabla);
    chooseForm->addRow(QString(), btondirectorio);
    chooseForm->addRow(QStringLiteral("Localización : "), editlocalizacion);
    layout->addWidget(choose);

    auto* info = new QGroupBox(QStringLiteral(" Información de la Tabla y acciones : "));
    auto* infoGrid = new QGridLayout(info);
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        properties_[i] = new QLabel(QStringLiteral("0"));
        // Five rows in two pairs of columns: property 7 goes to row 2 (7 % 5), its caption in
        // column 2 (7 / 5 * 2) and its value in column 3.
        const int row = static_cast<int>(i % 5), column = static_cast<int>(i / 5) * 2;
        infoGrid->addWidget(new QLabel(QString::fromUtf8(kPropertyCaptions[i])), row, column);
        infoGrid->addWidget(properties_[i], row, column + 1);
    }
    btonverificar = new QPushButton(QStringLiteral("Verificar"));
    btonrebobinar = new QPushButton(QStringLiteral("Rebobinar"));
    infoGrid->addWidget(btonverificar, 5, 0, 1, 2);
    infoGrid->addWidget(btonrebobinar, 5, 2, 1, 2);
    layout->addWidget(info);

    auto* status = new QGroupBox(QStringLiteral(" Status: "));
    auto* statusForm = new QFormLayout(status);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        bars_[i] = new QProgressBar;
        bars_[i]->setRange(0, 100);
        statusForm->addRow(QString::fromUtf8(kPhaseCaptions[i]), bars_[i]);
    }
    lbelmensaje = new QLabel;
    statusForm->addRow(QStringLiteral("Mensaje"), lbelmensaje);
    layout->addWidget(status);

    auto* buttons = new QHBoxLayout;
    auto* salir = new QPushButton(QStringLiteral("&Salir"));
    auto* acerca = new QPushButton(QStringLiteral("&Acerca"));
    buttons->addStretch();
    buttons->addWidget(salir);
    buttons->addWidget(acerca);
    layout->addLayout(buttons);
    // Push buttons in a QDialog are auto-default, so Enter in another field could press one of
    // them and start an action.
    for (QPushButton* button : {btondirectorio, btonverificar, btonrebobinar, salir, acerca})
        button->setAutoDefault(false);

    for (const TableFolder& folder : findTableFolders(dataRoot_)) {
        // folders_ and the items of cboxalias grow together, so chooseAlias() can use the item's
        // index to find the folder.
        folders_.push_back(folder.folder);
        cboxalias->addItem(text(folder.alias.empty() ? "." : folder.alias));
    }
    // The first item added becomes the current one, so the selection is taken away. activated is
    // emitted for the user's choices alone: changes made from code, here and later, do not start
    // chooseAlias() or chooseTable().
    cboxalias->setCurrentIndex(-1);
    connect(cboxalias, &QComboBox::activated, this, &Tformtabfix::chooseAlias);
    connect(cboxtabla, &QComboBox::activated, this, &Tformtabfix::chooseTable);
    connect(btondirectorio, &QPushButton::clicked, this, &Tformtabfix::porDirectorio);
    connect(btonverificar, &QPushButton::clicked, this, &Tformtabfix::verificar);
    connect(btonrebobinar, &QPushButton::clicked, this, &Tformtabfix::rebobinar);
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    connect(acerca, &QPushButton::clicked, this, [this] {
        if (about_)
            about_();
    });
    clearStatus();
    clearPath();
}

// Defined here, where db::Session is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Tformtabfix::~Tformtabfix() = default;

void Tformtabfix::clearStatus() {
    lbelmensaje->clear();
    for (QProgressBar* bar : bars_)
        bar->setValue(0);
}

void Tformtabfix::clearProperties() {
    for (QLabel* label : properties_)
        label->setText(QStringLiteral("0"));
}

// Leaves no table chosen: the empty table_ stops verificar() and rebobinar() even when they are
// called without their buttons.
void Tformtabfix::clearPath() {
    table_.clear();
    editlocalizacion->clear();
    btonverificar->setEnabled(false);
    btonrebobinar->setEnabled(false);
}

void Tformtabfix::report(const ToolError& error) {
    if (showError_)
        showError_(this, error);
}

// Lists the tables of a folder. The file is probed first, so one that is no database gives the
// engine's error with its code and the list stays empty; folder_ already names the new folder by
// then.
void Tformtabfix::fillTables(const fs::path& folder) {
    folder_ = folder;
    cboxtabla->clear();
    if (auto failure = probeDatabase(folder / db::Connection::kFileName)) {
        report(*failure);
        return;
    }
    try {
        for (const std::string& name : session_->tableNames(folder.string()))
            cboxtabla->addItem(text(name));
    } catch (const std::exception& error) {
        report(utilityError(error.what()));
    }
    session_->releaseConnection(folder);
    cboxtabla->setCurrentIndex(-1);
}

void Tformtabfix::chooseAlias(int index) {
    if (index < 0 || index >= static_cast<int>(folders_.size()))
        return;
    fillTables(folders_[static_cast<std::size_t>(index)]);
    clearStatus();
    clearProperties();
    // fillTables() leaves table_ alone, so the table of the former folder has to be dropped here.
    clearPath();
}

void Tformtabfix::chooseTable(int index) {
    if (index < 0)
        return;
    table_ = cboxtabla->itemText(index).toStdString();
    setTablePath();
    clearStatus();
    showProperties();
}

void Tformtabfix::setTablePath() {
    editlocalizacion->setText(text((folder_ / table_).string()));
    btonverificar->setEnabled(true);
    btonrebobinar->setEnabled(true);
}

// A database file picked on disk: its folder stands for the alias, and its tables are listed
// for the choice of one.
void Tformtabfix::porDirectorio() {
    const fs::path file = pickFile_ ? pickFile_(this) : fs::path();
    if (file.empty())
        return;
    // The session is asked for a database by its folder, so a file of another name could not be
    // named to it. This return and the cancelled one leave the present choice as it was.
    if (file.filename() != db::Connection::kFileName) {
        report(utilityError("Las tablas se guardan en archivos " +
                            std::string(db::Connection::kFileName) + ": " + file.string()));
        return;
    }
    cboxalias->setCurrentIndex(-1);
    clearStatus();
    clearProperties();
    clearPath();
    fillTables(file.parent_path());
}

void Tformtabfix::showProperties() {
    try {
        const db::TableProperties p =
            db::TableUtilities(*session_, folder_.string(), table_).properties();
        const std::array<long long, 10> values = {
            p.fieldCount,        p.recordSize,         p.indexCount,   p.validityChecks,
            p.referentialChecks, p.restructureVersion, p.auxPasswords, p.codePage,
            p.blockSize,         p.tableLevel};
        for (std::size_t i = 0; i < values.size(); ++i)
            properties_[i]->setText(QString::number(values[i]));
    } catch (const std::exception& error) {
        report(utilityError(error.what()));
    }
    session_->releaseConnection(folder_);
}

// Moves the bar of a phase: phases 0, 1 and 2 have the first three bars and phase 8 the fourth, so
// (8, 40) sets bars_[3] to 40. Another phase moves no bar but still lets the window repaint.
void Tformtabfix::showPhase(int phase, int percent) {
    const int bar = phase == 0 ? 0 : phase == 1 ? 1 : phase == 2 ? 2 : phase == 8 ? 3 : -1;
    if (bar >= 0)
        bars_[static_cast<std::size_t>(bar)]->setValue(percent);
    // The running action holds up the event loop, so the window repaints through this call. User
    // input is left out, or a click could start a second action inside the first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tformtabfix::verificar() {
    if (table_.empty())
        return;
    WaitCursor wait;
    clearStatus();
    try {
        const db::VerifyResult result = db::TableUtilities(*session_, folder_.string(), table_)
                                            .verify([this](db::UtilityPhase phase, int percent) {
                                                showPhase(static_cast<int>(phase), percent);
                                            });
        lbelmensaje->setText(verificationText(result.level));
    } catch (const std::exception& error) {
        report(utilityError(error.what()));
        lbelmensaje->setText(QStringLiteral("Verificación no exitosa."));
    }
    session_->releaseConnection(folder_);
}

// The original rows stay as <table>_Backup; the tool refuses while another program has the
// database open, since a table rebuilt under it would lose that program's work.
void Tformtabfix::rebobinar() {
    if (table_.empty())
        return;
    if (!ui::confirmOkCancel(
            this, QStringLiteral("Se reconstruirá la tabla %1. Su contenido original queda en "
                                 "%1_Backup.\n\n¿Desea continuar?")
                      .arg(text(table_))))
        return;
    WaitCursor wait;
    clearStatus();
    // The tool's own connection is released before the file is checked for other users, so the
    // return below has nothing left to release.
    session_->releaseConnection(folder_);
    if (!db::aloneOnDatabaseFile(folder_ / db::Connection::kFileName)) {
        lbelmensaje->setText(QStringLiteral("Base de datos en uso por otro programa. Cierre "
                                            "los programas que la usan y reintente."));
        return;
    }
    try {
        db::TableUtilities utilities(*session_, folder_.string(), table_);
        const auto progress = [this](db::UtilityPhase phase, int percent) {
            showPhase(static_cast<int>(phase), percent);
        };
        // The table is verified again, whatever verificar() showed before. Levels 0 to 3 go on to
        // rebuild(); 4 or more stops with the first problem found, or with a fixed text when the
        // list is empty.
        const db::VerifyResult verified = utilities.verify(progress);
        if (verified.level >= 4) {
            report(utilityError(verified.problems.empty() ? "Tabla no puede ser reconstruída"
                                                          : verified.problems.front()));
            lbelmensaje->setText(QStringLiteral("Rebobinado no exitoso"));
        } else {
            utilities.rebuild(utilities.defaultNames(), progress);
            lbelmensaje->setText(QStringLiteral("Rebobinado exitoso"));
        }
    } catch (const std::exception& error) {
        report(utilityError(error.what()));
        lbelmensaje->setText(QStringLiteral("Rebobinado no exitoso"));
    }
    session_->releaseConnection(folder_);
    // The properties are read again after success and failure alike, since the table may have
    // changed.
    showProperties();
}

} // namespace tesela::tabfix
