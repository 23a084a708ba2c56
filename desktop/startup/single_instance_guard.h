#pragma once
// One running copy of the program per user. The first copy listens on a local socket named
// after the main window's class name; a later copy that reaches it asks it to come to the
// front and ends without touching any file. A socket left behind by a copy that crashed does
// not count: nobody answers on it, so it is removed and taken over.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringView>

class QWidget;

namespace tesela::desktop {

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // What a later copy sends: the bring-to-front message number with both parameters 0.
    static constexpr int kBringToFrontMessage = 5120;

    explicit SingleInstanceGuard(QStringView windowClassName, QObject* parent = nullptr);

    // True when this is the only copy (it now listens for later ones); false when another copy
    // runs, which has been asked to come to the front: this copy must end.
    bool claim();

    // Asks a running copy to come to the front; true when one was reached.
    bool notifyRunningCopy(int timeoutMilliseconds = 2000) const;

    const QString& serverName() const { return serverName_; }
    // A socket name of letters, digits and "_" from the class name, with the user's identity,
    // so that two users of one machine each have their own copy.
    static QString serverNameFor(QStringView windowClassName);

signals:
    void bringToFrontRequested();

private:
    bool listen();
    void acceptConnection();

    QString serverName_;
    QLocalServer server_;
};

// Restores a minimised window, otherwise brings it to the front.
void bringWindowToFront(QWidget* window);
// The same for the application: its active window, else each visible top-level window.
void bringApplicationToFront();

} // namespace tesela::desktop
