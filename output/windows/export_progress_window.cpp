/*
 * The export progress window is built once with the number of rows and then moved on by advance()
 * as rows are written. Each call sets the count and the bar, but they reach the screen only when
 * advance() runs the event loop itself, because the export keeps the thread busy. A timer started
 * in the constructor spaces those repaints out.
 */
#include "output/windows/export_progress_window.h"

#include "common/export/export_messages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tesela::output {

namespace {

constexpr int kRepaintMilliseconds = 100;

} // namespace

ExportProgressWindow::ExportProgressWindow(int total, QWidget* parent) : QDialog(parent) {
    setObjectName("formprogreso");
    setWindowTitle(QString::fromUtf8(common::kProgressCaption.data(),
                                     static_cast<qsizetype>(common::kProgressCaption.size())));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    lbelfila = new QLabel(QStringLiteral("0"));
    lbelfila->setObjectName("lbelfila");
    lbelfila->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbeltotal = new QLabel(QString::fromStdString(common::progressCountText(total)));
    lbeltotal->setObjectName("lbeltotal");
    barra = new QProgressBar;
    barra->setObjectName("barra");
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, so an export of 0 rows gets
    // the range 0 to 1.
    barra->setRange(0, std::max(total, 1));
    barra->setValue(0);
    barra->setTextVisible(false);

    auto* counts = new QHBoxLayout;
    counts->addStretch();
    counts->addWidget(lbelfila);
    counts->addWidget(lbeltotal);
    counts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(barra);
    setMinimumWidth(320);
    sinceRepaint_.start();
}

void ExportProgressWindow::advance(int row) {
    lbelfila->setText(QString::number(row));
    // QProgressBar ignores a value beyond its maximum, so a row past the total is held at the full
    // bar.
    barra->setValue(std::min(row, barra->maximum()));
    // Row 0 repaints at once so the new window is not blank; later rows wait until 100 ms have
    // passed.
    if (row == 0 || sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
        // Shows the count without handing the user's clicks and keys to the windows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint_.restart();
    }
}

} // namespace tesela::output
