/*
 * Lists the process month's purchase documents and exports them, either as a preview in the memo
 * or as CSV files. Both buttons read the month again before building the parts, so the export
 * matches the grid at that moment. The list is also refreshed when the window is shown or becomes
 * active. Event handlers and buttons go through attempt, which turns user and database errors into
 * a message box.
 */
#include "taxdocs/windows/tformcomprasmipyme.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "output/windows/file_dialogs.h"
#include "platform/db/error.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/tax_file_documents.h"
#include "taxdocs/tax_file_writer.h"
#include "taxdocs/windows/tformlibrosasii.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The data module and the parameters are held by reference and must outlive the window.
Tformcomprasmipyme::Tformcomprasmipyme(store::TBD& bd, store::CompanyParameters& parameters,
                                       QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters) {
    setWindowTitle(QStringLiteral("Exportar Libro de Compra a MiPyme"));
    btonmipyme = new QPushButton(QStringLiteral("A MiPyme"), this);
    btoncsv = new QPushButton(QStringLiteral("A CSV"), this);
    connect(btonmipyme, &QPushButton::clicked, this, [this] { aMiPyme(); });
    connect(btoncsv, &QPushButton::clicked, this, [this] { aCsv(); });
    lblregistros = new QLabel(this);
    griddocumentos = new QTableWidget(0, 10, this);
    griddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memo = new QPlainTextEdit(this);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonmipyme);
    buttons->addWidget(btoncsv);
    buttons->addWidget(lblregistros);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(griddocumentos, 1);
    layout->addWidget(memo, 1);
    resize(1000, 600);
}

// Returns false once the error has been shown. Exceptions of other types pass through to the
// caller.
bool Tformcomprasmipyme::attempt(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const common::UserError& error) {
        ui::showError(this, QString::fromUtf8(error.what()));
    } catch (const db::EngineError& error) {
        ui::showError(this, QString::fromUtf8(error.what()));
    }
    return false;
}

void Tformcomprasmipyme::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    attempt([this] { showMonth(); });
}

void Tformcomprasmipyme::changeEvent(QEvent* event) {
    forms::Tformform::changeEvent(event);
    // The event arrives both on gaining and on losing activation; the second test reloads only on
    // gaining it, which picks up changes made meanwhile in other windows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        attempt([this] { showMonth(); });
}

void Tformcomprasmipyme::showMonth() {
    // The member is replaced only after the read returns, so a failed read leaves the previous
    // documents and grid in place.
    documents_ =
        readSmallBusinessPurchases(bd_, bd_.state().process.year(), bd_.state().process.month());
    showTaxFileDocuments(*griddocumentos, documents_);
    lblregistros->setText(qs(taxFileRecordCountText(documents_.size())));
}

void Tformcomprasmipyme::aMiPyme() {
    attempt([this] {
        showMonth();
        const auto parts = smallBusinessParts(documents_, taxFileRatesOf(parameters_));
        QStringList text;
        // Only the first part is previewed: 120 documents cut at 50 make three parts, and the memo
        // shows the first. The empty vector stands in for a month without parts, where front()
        // would be undefined.
        for (const std::string& line : parts.empty() ? std::vector<std::string>{} : parts.front())
            text << qs(line);
        memo->setPlainText(text.join(QLatin1Char('\n')));
        // Needed because aCsv hides the memo after writing.
        memo->setVisible(true);
    });
}

void Tformcomprasmipyme::aCsv() {
    attempt([this] {
        showMonth();
        // Every part is built (and every RUT checked) before the dialog asks for a name.
        const auto parts = smallBusinessParts(documents_, taxFileRatesOf(parameters_));
        if (parts.empty())
            common::raiseUserError("Sin Documentos de Compras en el Mes");
        output::FileDialogRequest request;
        request.mode = output::FileDialogRequest::Mode::Save;
        request.title = QStringLiteral("Exportar Datos");
        request.nameFilters = {QStringLiteral("Fichero CSV (*.csv)")};
        request.defaultSuffix = QStringLiteral("csv");
        const auto chosen = output::chooseFile(this, request);
        // Cancelling is no error: nothing is written and the memo stays as it was.
        if (!chosen)
            return;
        // One path is derived per part from the chosen name. The parts were built before the
        // dialog, so a reload of documents_ when the window becomes active again does not alter
        // what is written.
        const auto files =
            smallBusinessPaths(std::filesystem::path(chosen->toStdString()), parts.size());
        writeTaxFiles(files, parts);
        memo->setVisible(false);
        QStringList names;
        for (const auto& f : files)
            names << qs(f.filename().string());
        ui::showInformation(this, QStringLiteral("Archivos grabados: ") + names.join(", "));
    });
}

} // namespace tesela::taxdocs
