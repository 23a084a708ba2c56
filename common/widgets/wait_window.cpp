#include "common/widgets/wait_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::common {

namespace {

// The number of records is not known beforehand: the gauge runs round its range.
constexpr int kGaugeRange = 100;

} // namespace

Tformespere::Tformespere(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("formespere"));
    setWindowTitle(QStringLiteral("Espere un Poco"));
    setModal(false);
    lbeltitulo = new QLabel(this);
    lbeltitulo->setObjectName(QStringLiteral("lbeltitulo"));
    lbeltitulo->setAlignment(Qt::AlignCenter);
    lbeltitulo->setWordWrap(true);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, kGaugeRange);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false); // a percentage would mislead: the total is not known
    btondetiene = new QPushButton(QStringLiteral("Detiene Proceso"), this);
    btondetiene->setObjectName(QStringLiteral("btondetiene"));
    btondetiene->setAutoDefault(false);
    connect(btondetiene, &QPushButton::clicked, this, &Tformespere::stop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbeltitulo);
    layout->addWidget(Gauge1);
    layout->addWidget(btondetiene, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

void Tformespere::begin(std::string_view title) {
    lbeltitulo->setText(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    Gauge1->setValue(0);
    continue_ = true;
    show();
    raise();
    QCoreApplication::processEvents();
}

void Tformespere::step() {
    Gauge1->setValue(Gauge1->value() >= kGaugeRange ? 0 : Gauge1->value() + 1);
    // The window is repainted and the stop button heard a few times a second: doing it for
    // every record cost a long listing more than drawing it.
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
}

void Tformespere::end() {
    sinceEvents_.invalidate();
    hide();
}

void Tformespere::stop() {
    continue_ = false;
}

// The base class is not called, since QDialog::reject() would hide the window while the listing is
// still running.
void Tformespere::reject() {
    stop();
}

void Tformespere::closeEvent(QCloseEvent* event) {
    stop();
    event->ignore();
}

} // namespace tesela::common
