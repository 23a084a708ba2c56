/*
 * Lists the programs connected to the shared data, from a check made once when the window is
 * created. aloneOnSharedData() creates the window for a session and runs it modally only when the
 * check found others. The list is not refreshed while it is open, so a new answer needs a new
 * window.
 */
#include "users/windows/tformverusuarios.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::users {

Tformverusuarios::Tformverusuarios(ConnectedUsersCheck check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)) {
    setObjectName("formverusuarios");
    setWindowTitle(QStringLiteral("Verifica usuarios"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QStringList lines;
    for (auto line : kConnectedUsersText)
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    auto* text = new QLabel(lines.join('\n'));
    text->setObjectName("lbeltexto");

    lboxusuarios = new QListWidget;
    lboxusuarios->setObjectName("lboxusuarios");
    for (const auto& name : check_.userNames)
        lboxusuarios->addItem(QString::fromStdString(name));

    btoncontinua = new QPushButton(QStringLiteral("Continue"));
    btoncontinua->setObjectName("btoncontinua");
    btoncontinua->setDefault(true);
    // The dialog's result comes from the stored check, not from the click: the same button gives
    // Rejected while others are connected.
    connect(btoncontinua, &QPushButton::clicked, this,
            [this] { done(check_.alone ? QDialog::Accepted : QDialog::Rejected); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(lboxusuarios);
    layout->addWidget(btoncontinua, 0, Qt::AlignHCenter);
}

Tformverusuarios::Tformverusuarios(const db::Session& session, QWidget* parent)
    : Tformverusuarios(checkConnectedUsers(session), parent) {}

bool aloneOnSharedData(const db::Session& session, QWidget* parent) {
    Tformverusuarios window(session, parent);
    if (window.alone())
        return true;
    // The result of exec() is not used: pressing "Continue" does not let the operation go ahead.
    window.exec();
    return false;
}

} // namespace tesela::users
