#pragma once
// The login dialog "Selección de Usuario": the user from a drop-down list and the masked
// password. "OK" hands both to the login; a refused login shows its message and the dialog
// stays open. The password edit is emptied whenever the dialog comes to the front.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tesela::users {

class Tformacceso : public QDialog {
    Q_OBJECT
public:
    // Runs the login; throws (a UserError) to refuse it.
    using AcceptAction = std::function<void(const std::string& user, const std::string& password)>;
    using ErrorReporter = std::function<void(QWidget* parent, const QString& message)>;

    explicit Tformacceso(QWidget* parent = nullptr);

    void setUsers(const std::vector<std::string>& names, const std::string& proposed);
    void setAcceptAction(AcceptAction action) { acceptAction_ = std::move(action); }
    // By default an error box; tests install their own.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    QComboBox* userCombo() const { return editusuario; }
    QLineEdit* passwordEdit() const { return editclave; }
    QPushButton* okButton() const { return btonok; }
    QPushButton* cancelButton() const { return btoncancel; }

public slots:
    void accept() override; // "OK"

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* editusuario = nullptr;
    QLineEdit* editclave = nullptr;
    QPushButton* btonok = nullptr;
    QPushButton* btoncancel = nullptr;
    AcceptAction acceptAction_;
    ErrorReporter reportError_;
};

} // namespace tesela::users
