/*
 * Builds one dialog that serves two purposes, with setStartupMode switching between the gauge and
 * the button and changing the window frame to match. The date label is filled from the clock
 * whenever the window is shown or activated, not by a timer, so the time stands still in between.
 */
#include "desktop/startup/tformlogo.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::desktop {

namespace {

QLabel* addLabel(QVBoxLayout* layout, const QString& text, const QString& name,
                 int pointSizeDelta = 0, bool bold = false) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointSizeDelta);
    font.setBold(bold);
    label->setFont(font);
    // Adding the label to the panel's layout gives it the panel as parent, which deletes it.
    layout->addWidget(label);
    return label;
}

} // namespace

// The clock must hold a callable, since showing the window calls it; a caller can pass one that
// returns a fixed time.
Tformlogo::Tformlogo(QWidget* parent, Clock clock) : QDialog(parent), clock_(std::move(clock)) {
    setObjectName("formlogo");
    setWindowTitle(QStringLiteral("Autores"));

    auto* panel = new QFrame;
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto* panelLayout = new QVBoxLayout(panel);
    addLabel(panelLayout, QStringLiteral("CONTABILIDAD"), "lbelsistema", 8, true);
    addLabel(panelLayout, QStringLiteral("Versión 2024.01.01"), "lbelversion");
    addLabel(panelLayout, QStringLiteral("Fecha 01/01/2021"), "lbelfechaversion");
    lbelfecha = addLabel(panelLayout, QString(), "lbelfecha");
    Gauge1 = new QProgressBar;
    Gauge1->setObjectName("Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    panelLayout->addWidget(Gauge1);

    btonsale = new QPushButton(QStringLiteral("&Acepta"));
    btonsale->setObjectName("btonsale");
    btonsale->setDefault(true);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(btonsale, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
    // The dialog follows its layout's size, so it adapts when the button or the gauge is hidden,
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last, because it uses the button and the gauge created above.
    setStartupMode(false);
}

void Tformlogo::setStartupMode(bool startup) {
    btonsale->setVisible(!startup);
    Gauge1->setVisible(startup);
    // Changing the flags hides a shown window; it comes back as it was.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, !startup);
    // At start-up it is a splash: no frame, nothing to move or close.
    setWindowFlag(Qt::FramelessWindowHint, startup);
    if (wasVisible)
        show();
}

bool Tformlogo::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        showCurrentDateTime();
    // The base class must still get the event, as it passes it on to handlers such as showEvent.
    return QDialog::event(event);
}

void Tformlogo::showEvent(QShowEvent* event) {
    // A window can be shown without becoming active, so the activation event alone would not be
    // enough to fill the label.
    showCurrentDateTime();
    QDialog::showEvent(event);
}

void Tformlogo::showCurrentDateTime() {
    // For example, 5 March 2024 at 14:07:09 gives "05/03/2024 14:07:09".
    lbelfecha->setText(clock_().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

} // namespace tesela::desktop
