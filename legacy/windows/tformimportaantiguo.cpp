/*
 * Runs the import on the window's own thread and keeps the window responsive by handling pending
 * events at each reported step. The hooks given to the import lead back here: one asks about
 * replacing a company, the other shows the step and tells whether to go on. Two flags carry the
 * state between the buttons and the running import, and the last finished result is kept for
 * printing.
 */
#include "legacy/windows/tformimportaantiguo.h"

#include "common/core/user_error.h"
#include "common/widgets/progress_panel.h"
#include "legacy/import_summary_print.h"
#include "legacy/legacy_import.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::legacy {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Goes through UTF-16 so that accented folder names do not depend on the system's narrow encoding.
std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(folder.toStdU16String());
}

} // namespace

Tformimportaantiguo::Tformimportaantiguo(const QString& dataRoot, common::LinePrinter& printer,
                                         QWidget* parent)
    : QDialog(parent), dataRoot_(dataRoot), printer_(printer) {
    setObjectName("Tformimportaantiguo");
    setWindowTitle("Importa instalación anterior");
    // Defaults that open real dialogs; both are called through the members, so a replacement set
    // later takes effect at once.
    question_ = [this](const QString& text) {
        return QMessageBox::question(this, windowTitle(), text) == QMessageBox::Yes;
    };
    message_ = [this](const QString& text) {
        QMessageBox::warning(this, windowTitle(), text);
    };

    auto* layout = new QVBoxLayout(this);
    auto* sourceRow = new QHBoxLayout;
    auto* label = new QLabel("Carpeta de la instalación anterior", this);
    origen_ = new QLineEdit(this);
    label->setBuddy(origen_);
    auto* browse = new QPushButton("&Examina", this);
    sourceRow->addWidget(label);
    sourceRow->addWidget(origen_, 1);
    sourceRow->addWidget(browse);
    layout->addLayout(sourceRow);

    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setMinimumSize(560, 300);
    layout->addWidget(log_, 1);

    auto* buttons = new QHBoxLayout;
    importa_ = new QPushButton("&Importa", this);
    detiene_ = new QPushButton("&Detiene", this);
    imprime_ = new QPushButton("Im&prime Resumen", this);
    auto* sale = new QPushButton("&Sale", this);
    detiene_->setEnabled(false);
    imprime_->setEnabled(false);
    for (auto* button : {importa_, detiene_, imprime_, sale})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, [this] { examina(); });
    connect(importa_, &QPushButton::clicked, this, [this] { importa(); });
    connect(detiene_, &QPushButton::clicked, this, [this] { detiene(); });
    connect(imprime_, &QPushButton::clicked, this, [this] { imprime(); });
    // Ignored during an import, whose hooks still use this window and its log.
    connect(sale, &QPushButton::clicked, this, [this] {
        if (!running_)
            reject();
    });
}

// Defined here, where LegacyImport is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
Tformimportaantiguo::~Tformimportaantiguo() = default;

void Tformimportaantiguo::examina() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, "Carpeta de la instalación anterior", origen_->text());
    if (!folder.isEmpty())
        origen_->setText(folder);
}

// Handling events here is what lets a click on the stop button arrive while importa is still on
// the stack. The answer goes back to the import, where false means stop.
bool Tformimportaantiguo::stepShown(const QString& step) {
    log_->appendPlainText(step);
    QCoreApplication::processEvents();
    return !stopAsked_;
}

// The running_ test guards against re-entry, since events are handled in the middle of the import.
// An empty source, or the data root itself, is refused before any state changes.
void Tformimportaantiguo::importa() {
    if (running_)
        return;
    const QString source = origen_->text().trimmed();
    if (source.isEmpty()) {
        message_("Indique la carpeta de la instalación anterior");
        return;
    }
    if (pathOf(source) == pathOf(dataRoot_)) {
        message_("La carpeta de origen es la de esta instalación");
        return;
    }
    LegacyImportHooks hooks;
    hooks.replaceCompany = [this](const std::string& rut, const std::string& name) {
        return question_(fromUtf8("La empresa " + rut + " " + name +
                                  " ya está registrada. ¿Desea reemplazarla?"));
    };
    hooks.progress = [this](const std::string& step) {
        return stepShown(fromUtf8(step));
    };

    running_ = true;
    // Cleared for each run, or a stop asked in an earlier one would end this one at its first
    // step.
    stopAsked_ = false;
    importa_->setEnabled(false);
    imprime_->setEnabled(false);
    detiene_->setEnabled(true);
    log_->clear();
    try {
        common::ProgressPanel panel(this, 0, "Importando instalación anterior");
        // Assigned only once the import has returned, so a run that throws leaves the previous
        // result in place and printable. The live steps are then replaced by the log of the
        // result; after an exception they stay, with the error added below.
        result_ = std::make_unique<LegacyImport>(
            importOldInstallation(pathOf(source), pathOf(dataRoot_), hooks));
        log_->clear();
        for (const auto& line : result_->log)
            log_->appendPlainText(fromUtf8(line));
    } catch (const std::exception& error) {
        log_->appendPlainText(fromUtf8(error.what()));
        message_(fromUtf8(error.what()));
    }
    // Reached after success and after a caught exception alike, so the buttons come back in both
    // cases.
    running_ = false;
    detiene_->setEnabled(false);
    importa_->setEnabled(true);
    imprime_->setEnabled(result_ != nullptr);
}

// Only records the wish; the import learns of it when its next step is reported.
void Tformimportaantiguo::detiene() {
    if (running_)
        stopAsked_ = true;
}

void Tformimportaantiguo::imprime() {
    if (result_)
        printImportSummary(printer_, *result_);
}

} // namespace tesela::legacy
