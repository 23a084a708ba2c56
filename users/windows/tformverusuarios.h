#pragma once
// "Verifica usuarios": the programs connected to the shared data, shown when an exclusive
// operation finds that this one is not alone. "Continue" closes it: OK when alone, Cancel
// otherwise.

#include "users/login/connected_users_check.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tesela::db {
class Session;
}

namespace tesela::users {

class Tformverusuarios : public QDialog {
    Q_OBJECT
public:
    explicit Tformverusuarios(ConnectedUsersCheck check, QWidget* parent = nullptr);
    // Asks the engine on creation.
    explicit Tformverusuarios(const db::Session& session, QWidget* parent = nullptr);

    bool alone() const { return check_.alone; }
    QListWidget* userList() const { return lboxusuarios; }
    QPushButton* continueButton() const { return btoncontinua; }

private:
    ConnectedUsersCheck check_;
    QListWidget* lboxusuarios = nullptr;
    QPushButton* btoncontinua = nullptr;
};

// For callers of exclusive operations: true when this program is alone on the shared data;
// otherwise shows the window modally and returns false (the operation is to be abandoned).
bool aloneOnSharedData(const db::Session& session, QWidget* parent = nullptr);

} // namespace tesela::users
