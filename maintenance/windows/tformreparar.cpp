/*
 * Shows one table's properties and lets the user verify or rebuild it. setTable stores the target
 * and enables the two action buttons, and clearTable undoes both; verifica and reconstruye return
 * at once without a target. The work runs synchronously in the window's own thread and reports
 * through showPhase, which moves the bars and lets the window repaint. The result or the failure
 * text ends up in MessageLB.
 */
#include "maintenance/windows/tformreparar.h"

#include "maintenance/table_repair.h"
#include "platform/db/session.h"
#include "platform/db/table_utilities.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::maintenance {

namespace {

// Paired by position with properties_ and with the values in showProperties: index 5 is "Versión:"
// here and restructureVersion there. The three arrays need the same length and order, since the
// loops index one by the size of another.
constexpr std::array<const char*, 10> kPropertyCaptions = {
    "Campos:",  "Largo Registro:",    "Indexes:",       "Validaciones:", "Referencias:",
    "Versión:", "Password auxiliar:", "Código página:", "Largo Bloque:", "Nivel tabla:"};

QProgressBar* phaseBar(const char* name) {
    auto* bar = new QProgressBar;
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

// The hourglass for the length of a step, restored also on failure.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. That is why
    // copying is deleted below: a copy's destructor would restore once too often.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

Tformreparar::Tformreparar(db::Session& session, const store::TableMaintenance& maintenance,
                           QWidget* parent)
    : QDialog(parent), session_(session), maintenance_(maintenance) {
    setObjectName("Tformreparar");
    setWindowTitle(QStringLiteral("Repara Tablas"));
    auto* layout = new QVBoxLayout(this);

    auto* location = new QFormLayout;
    TableLocEdit = new QLineEdit;
    TableLocEdit->setObjectName("TableLocEdit");
    TableLocEdit->setReadOnly(true);
    location->addRow(QStringLiteral("Ubicación tabla:"), TableLocEdit);
    layout->addLayout(location);

    auto* propertyBox = new QGroupBox;
    auto* propertyForm = new QFormLayout(propertyBox);
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        properties_[i] = new QLabel(QStringLiteral("0"));
        propertyForm->addRow(QString::fromUtf8(kPropertyCaptions[i]), properties_[i]);
    }
    layout->addWidget(propertyBox);

    auto* bars = new QFormLayout;
    PBHeader = phaseBar("PBHeader");
    PBIndexes = phaseBar("PBIndexes");
    PBData = phaseBar("PBData");
    PBRebuild = phaseBar("PBRebuild");
    bars->addRow(QStringLiteral("Encabezado:"), PBHeader);
    bars->addRow(QStringLiteral("Índices:"), PBIndexes);
    bars->addRow(QStringLiteral("Datos:"), PBData);
    bars->addRow(QStringLiteral("Reconstrucción:"), PBRebuild);
    layout->addLayout(bars);
    MessageLB = new QLabel;
    MessageLB->setObjectName("MessageLB");
    layout->addWidget(MessageLB);

    auto* buttons = new QHBoxLayout;
    btonverifica = new QPushButton(QStringLiteral("Verifica"));
    btonreconstruye = new QPushButton(QStringLiteral("Reconstruye"));
    auto* sale = new QPushButton(QStringLiteral("Sale"));
    for (QPushButton* button : {btonverifica, btonreconstruye, sale}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(btonverifica, &QPushButton::clicked, this, &Tformreparar::verifica);
    connect(btonreconstruye, &QPushButton::clicked, this, &Tformreparar::reconstruye);
    connect(sale, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it uses the location field and both buttons, which have to exist by then.
    // The dialog starts with no target and its actions disabled.
    clearTable();
}

Tformreparar::~Tformreparar() = default;

void Tformreparar::clearStatus() {
    MessageLB->clear();
    for (QProgressBar* bar : {PBHeader, PBIndexes, PBData, PBRebuild})
        bar->setValue(0);
}

// Separate from clearTable, which leaves the figures on screen.
void Tformreparar::clearProperties() {
    for (QLabel* label : properties_)
        label->setText(QStringLiteral("0"));
}

void Tformreparar::clearTable() {
    target_.reset();
    TableLocEdit->clear();
    btonverifica->setEnabled(false);
    btonreconstruye->setEnabled(false);
}

void Tformreparar::setTable(const RepairTarget& target) {
    // Keeps a copy, so the caller's object need not outlive the call. It has to be set before
    // showProperties, which reads target_ without a null test.
    target_ = std::make_unique<RepairTarget>(target);
    const auto folder = session_.resolveFolder(target.databaseName);
    TableLocEdit->setText(QString::fromStdString((folder / target.tableName).string()));
    btonverifica->setEnabled(true);
    btonreconstruye->setEnabled(true);
    clearStatus();
    showProperties();
}

// Left as they were when the table does not open.
void Tformreparar::showProperties() {
    try {
        db::TableUtilities utilities(session_, target_->databaseName, target_->tableName);
        // All the properties are read before the first label changes, so a failure cannot leave
        // figures of two tables mixed.
        const db::TableProperties p = utilities.properties();
        const std::array<int, 10> values = {
            p.fieldCount,        p.recordSize,         p.indexCount,   p.validityChecks,
            p.referentialChecks, p.restructureVersion, p.auxPasswords, p.codePage,
            p.blockSize,         p.tableLevel};
        for (std::size_t i = 0; i < values.size(); ++i)
            properties_[i]->setText(QString::number(values[i]));
    } catch (const std::exception&) {
    }
}

// Phases 0, 1, 2 and 8 have a bar; another phase moves none but still lets the window repaint. For
// example, phase 2 at 40 sets PBData to 40.
void Tformreparar::showPhase(int phase, int percent) {
    QProgressBar* bar = phase == 0   ? PBHeader
                        : phase == 1 ? PBIndexes
                        : phase == 2 ? PBData
                        : phase == 8 ? PBRebuild
                                     : nullptr;
    if (bar)
        bar->setValue(percent);
    // The caller is blocking the event loop, so pending paints are handled here. User input is
    // held back, because a click handled now could start a second run or close the dialog in the
    // middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A failure to open or verify the table replaces the result text in MessageLB. Bars stay where the
// last report left them until the next clearStatus.
void Tformreparar::verifica() {
    if (!target_)
        return;
    // Lives until the method returns, so the hourglass goes away on the error path too.
    WaitCursor wait;
    clearStatus();
    try {
        db::TableUtilities utilities(session_, target_->databaseName, target_->tableName);
        const db::VerifyResult result =
            utilities.verify([this](db::UtilityPhase phase, int percent) {
                showPhase(static_cast<int>(phase), percent);
            });
        MessageLB->setText(QString::fromStdString(verificationText(result.level)));
    } catch (const std::exception& error) {
        MessageLB->setText(QString::fromStdString(error.what()));
    }
}

void Tformreparar::reconstruye() {
    if (!target_)
        return;
    WaitCursor wait;
    clearStatus();
    // A failed rebuild is read from the outcome, whose failure text is shown after a space. On
    // success the memo line is joined with no separator added here.
    const RepairOutcome outcome = verifyAndRebuild(session_, maintenance_, *target_,
                                                   [this](db::UtilityPhase phase, int percent) {
                                                       showPhase(static_cast<int>(phase), percent);
                                                   });
    MessageLB->setText(QString::fromStdString(
        outcome.succeeded() ? std::string(kRebuildSucceeded) + repairMemoLine(outcome)
                            : std::string(kRebuildFailed) + " " + outcome.failure));
    // The properties are read again after either outcome, as a rebuild can change figures read
    // earlier; verifica does not do this.
    showProperties();
}

} // namespace tesela::maintenance
