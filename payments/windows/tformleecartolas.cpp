/*
 * Lets the user pick a text file and shows its lines, either as plain text or as a bank statement
 * parsed into movements. Both button handlers use the same chooser and do their reading inside the
 * same error wrapper, so a failed read ends in a message. The two read-only memos hold all that
 * has been loaded, and no parsed statement is kept once a handler returns.
 */
#include "payments/windows/tformleecartolas.h"

#include "output/windows/file_dialogs.h"
#include "output/windows/string_grid_window.h"
#include "payments/bank_statement.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::payments {

namespace {

// The second filter accepts any file name, so a statement saved with another extension can still
// be picked. Callers take an empty result as "no file chosen" and leave the memos alone.
std::optional<QString> chooseTextFile(QWidget* parent, const QString& title) {
    output::FileDialogRequest request;
    request.mode = output::FileDialogRequest::Mode::Open;
    request.title = title;
    request.nameFilters = {QStringLiteral("Texto (*.txt *.csv)"), QStringLiteral("Todos (*)")};
    return output::chooseFile(parent, request);
}

} // namespace

Tformleecartolas::Tformleecartolas(QWidget* parent) : forms::Tformform(parent) {
    setWindowTitle(QStringLiteral("Control de Folios"));
    btonleecartolas = new QPushButton(QStringLiteral("Lee Cartolas"), this);
    btonleetxt = new QPushButton(QStringLiteral("Lee TXT"), this);
    datecomprobante = new QDateEdit(QDate::currentDate(), this);
    datecomprobante->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    datecomprobante->setCalendarPopup(true);
    memoarchivo = new QPlainTextEdit(this);
    memoarchivo->setReadOnly(true);
    memomovimientos = new QPlainTextEdit(this);
    memomovimientos->setReadOnly(true);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    connect(btonleecartolas, &QPushButton::clicked, this, &Tformleecartolas::readStatement);
    connect(btonleetxt, &QPushButton::clicked, this, &Tformleecartolas::readText);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(btonleecartolas);
    top->addWidget(btonleetxt);
    top->addWidget(datecomprobante);
    top->addStretch();
    top->addWidget(btonsale);
    auto* memos = new QHBoxLayout;
    memos->addWidget(memoarchivo);
    memos->addWidget(memomovimientos);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch 1 against the button row's 0 hands the spare height to the memos.
    layout->addLayout(memos, 1);
    resize(900, 560);
}

void Tformleecartolas::readStatement() {
    const std::optional<QString> file = chooseTextFile(this, QStringLiteral("Lee Cartolas"));
    if (!file)
        return;
    output::runShowingErrors(this, [&] {
        // Read whole first: a refused file leaves both memos as they were.
        const std::vector<std::string> lines = readTextLines(file->toStdString());
        // Parsing also comes before the clears, so an exception thrown here keeps the previous
        // statement on screen.
        const StatementReading reading = readStatementLines(lines);
        memoarchivo->clear();
        memomovimientos->clear();
        for (const std::string& line : lines)
            memoarchivo->appendPlainText(QString::fromStdString(line));
        for (const std::string& problem : reading.problems)
            memomovimientos->appendPlainText(QString::fromStdString(problem));
        // The empty line separates problems from movements and appears only when there are
        // problems: two problems give two lines, a blank one, then the movements.
        if (!reading.problems.empty())
            memomovimientos->appendPlainText(QString());
        for (const StatementMovement& movement : reading.movements)
            for (const std::string& text : movementText(movement))
                memomovimientos->appendPlainText(QString::fromStdString(text));
    });
}

void Tformleecartolas::readText() {
    const std::optional<QString> file = chooseTextFile(this, QStringLiteral("Lee TXT"));
    if (!file)
        return;
    output::runShowingErrors(this, [&] {
        // Nothing is cleared here, so successive files pile up in the memo. The file is read in
        // full before the first append, so a failing read adds no partial text.
        for (const std::string& line : readTextLines(file->toStdString()))
            memoarchivo->appendPlainText(QString::fromStdString(line));
    });
}

} // namespace tesela::payments
