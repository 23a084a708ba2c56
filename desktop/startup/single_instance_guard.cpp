#include "desktop/startup/single_instance_guard.h"

#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QtGlobal>
#else
#include <unistd.h>
#endif

namespace tesela::desktop {

namespace {

QByteArray bringToFrontLine() {
    return QByteArray::number(SingleInstanceGuard::kBringToFrontMessage) + " 0 0\n";
}

QString plainName(QStringView text) {
    QString out;
    for (QChar c : text)
        out += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar('_');
    return out;
}

QString userIdentity() {
#ifdef Q_OS_WIN
    return plainName(qEnvironmentVariable("USERNAME"));
#else
    return QString::number(::getuid());
#endif
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(QStringView windowClassName, QObject* parent)
    : QObject(parent), serverName_(serverNameFor(windowClassName)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptConnection);
}

QString SingleInstanceGuard::serverNameFor(QStringView windowClassName) {
    return QStringLiteral("tesela-") + plainName(windowClassName) + QChar('-') + userIdentity();
}

bool SingleInstanceGuard::claim() {
    // Asking first touches no file, which is what a second copy must do.
    if (notifyRunningCopy())
        return false;
    // Two copies started at the same moment: the lock lets one of them listen first.
    QLockFile lock(QDir(QDir::tempPath()).filePath(serverName_ + QStringLiteral(".lock")));
    lock.tryLock(5000);
    if (notifyRunningCopy())
        return false;
    return listen();
}

bool SingleInstanceGuard::notifyRunningCopy(int timeoutMilliseconds) const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    socket.write(bringToFrontLine());
    socket.waitForBytesWritten(timeoutMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMilliseconds);
    return true;
}

// Nobody answered, so a socket file still there belongs to a copy that crashed.
bool SingleInstanceGuard::listen() {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(serverName_))
        return true;
    QLocalServer::removeServer(serverName_);
    // Without the socket the program still runs; it only cannot be brought to the front.
    server_.listen(serverName_);
    return true;
}

void SingleInstanceGuard::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one short line is expected; anything longer is dropped.
            while (socket->canReadLine() || socket->bytesAvailable() > 64) {
                const QByteArray line = socket->readLine(64);
                if (line == bringToFrontLine())
                    emit bringToFrontRequested();
            }
        });
    }
}

void bringWindowToFront(QWidget* window) {
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void bringApplicationToFront() {
    if (QWidget* active = QApplication::activeWindow()) {
        bringWindowToFront(active);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() || window->isMinimized())
            bringWindowToFront(window);
}

} // namespace tesela::desktop
