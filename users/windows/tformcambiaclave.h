#pragma once
// "Cambio de Palabra Clave": the new password typed twice, masked. "Aceptar" hands both to the
// change; a refused password shows its message and the dialog stays open with both edits
// emptied. "Cancelar" leaves the password as it was.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tesela::users {

class Tformcambiaclave : public QDialog {
    Q_OBJECT
public:
    // Stores the new password; throws (a UserError) to refuse it.
    using ChangeAction = std::function<void(const std::string& typed, const std::string& repeated)>;
    using ErrorReporter = std::function<void(QWidget* parent, const QString& message)>;

    explicit Tformcambiaclave(QWidget* parent = nullptr);

    // The reason shown above the edits.
    void setReason(const QString& text);
    void setChangeAction(ChangeAction action) { changeAction_ = std::move(action); }
    // By default an error box; tests install their own.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    QLineEdit* newPasswordEdit() const { return editnueva; }
    QLineEdit* repeatedPasswordEdit() const { return editrepite; }
    QPushButton* okButton() const { return btonok; }
    QPushButton* cancelButton() const { return btoncancel; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearEdits();

    QLabel* lbelmotivo = nullptr;
    QLineEdit* editnueva = nullptr;
    QLineEdit* editrepite = nullptr;
    QPushButton* btonok = nullptr;
    QPushButton* btoncancel = nullptr;
    ChangeAction changeAction_;
    ErrorReporter reportError_;
};

} // namespace tesela::users
