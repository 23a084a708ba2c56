/*
 * Prepares the lines of the yearly fee statement and saves them as a file, in two separate steps.
 * The first reads the process year, applies the factors from the parameters and the first number
 * typed, then keeps the lines and shows them. The second writes the kept lines without reading the
 * database again, so a changed number or changed data counts only after preparing anew.
 */
#include "taxdocs/windows/tformdeclaracionhonorarios.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "output/windows/file_dialogs.h"
#include "platform/db/error.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/fee_annual.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::taxdocs {

// Both references are kept for later reads, so their objects must outlive the window.
Tformdeclaracionhonorarios::Tformdeclaracionhonorarios(store::TBD& bd,
                                                       store::CompanyParameters& parameters,
                                                       QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters) {
    setWindowTitle(QStringLiteral("Declaración Jurada 1879 "));
    editprimernumero = new QLineEdit(QStringLiteral("1"), this);
    editprimernumero->setObjectName(QStringLiteral("editprimernumero"));
    editprimernumero->setMaximumWidth(80);
    btonprepara = new QPushButton(QStringLiteral("Prepara Declaraciòn Jurada"), this);
    btoncsv = new QPushButton(QStringLiteral("A CSV"), this);
    btoncsv->setToolTip(QStringLiteral("Graba las líneas en un archivo CSV (separado por \";\")"));
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    memolineas = new QPlainTextEdit(this);
    memolineas->setReadOnly(true);
    connect(btonprepara, &QPushButton::clicked, this, [this] { prepara(); });
    connect(btoncsv, &QPushButton::clicked, this, [this] { aCsv(); });
    connect(btonsale, &QPushButton::clicked, this, [this] { close(); });

    auto* buttons = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Primer número"), this);
    caption->setBuddy(editprimernumero);
    buttons->addWidget(caption);
    buttons->addWidget(editprimernumero);
    buttons->addWidget(btonprepara);
    buttons->addWidget(btoncsv);
    buttons->addStretch();
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(memolineas);
    resize(800, 500);
}

// Reports user and database errors in a message box and returns false; other exceptions pass
// through.
bool Tformdeclaracionhonorarios::attempt(const std::function<void()>& action) {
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

void Tformdeclaracionhonorarios::prepara() {
    attempt([this] {
        bool ok = false;
        const int first = editprimernumero->text().trimmed().toInt(&ok);
        // Text such as "12a" or an empty field clears ok, while 0 and -3 fail the second test. The
        // error is raised before lines_ changes, so lines prepared earlier remain available.
        if (!ok || first < 1)
            common::raiseUserError("Primer número no válido : " +
                                   editprimernumero->text().toStdString());
        const FeeFactors factors = feeFactorsOf(parameters_.factors, kSummaryFactorsMessage);
        // Assigned only when reading and formatting have both succeeded; after a failure the
        // member and the memo still agree on the previous result.
        lines_ = statementLines(readFeeYear(bd_, bd_.state().process.year(), factors, first));
        memolineas->clear();
        for (const std::string& line : lines_)
            memolineas->appendPlainText(QString::fromStdString(line));
        // Brings the memo back after aCsv has hidden it.
        memolineas->show();
    });
}

// True only when the file was written. The result of attempt cannot serve here, since it is also
// true when the user cancels the dialog.
bool Tformdeclaracionhonorarios::aCsv() {
    bool written = false;
    attempt([&] {
        // Holds until a first successful preparation, and stops the export before a file name is
        // asked for.
        if (lines_.empty())
            common::raiseUserError("Prepare primero la Declaración Jurada");
        output::FileDialogRequest request;
        request.mode = output::FileDialogRequest::Mode::Save;
        request.title = QStringLiteral("A CSV");
        request.defaultSuffix = QStringLiteral("csv");
        request.nameFilters = {QStringLiteral("Archivos CSV (*.csv)"),
                               QStringLiteral("Todos los archivos (*)")};
        request.proposedName = QStringLiteral("DJ1879.csv");
        const auto chosen = output::chooseFile(this, request);
        if (!chosen)
            return;
        const std::filesystem::path file(chosen->toStdString());
        writeStatementFile(file, lines_);
        // Set right after the write, so that the result no longer depends on the steps that
        // follow.
        written = true;
        ui::showInformation(this, QStringLiteral("La declaració Jurada se encuentra en ") +
                                      QString::fromStdString(file.string()));
        // Only the view is hidden; lines_ is kept, so the same statement can be saved again
        // without preparing it.
        memolineas->hide();
    });
    return written;
}

} // namespace tesela::taxdocs
