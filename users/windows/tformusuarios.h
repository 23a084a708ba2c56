#pragma once
// Tformusuarios, "Usuarios": the user register on the register window base. The login name is
// typed only when the user is created; the password only through a masked field that stores
// its hash; the rights through four boxes and "&Asigna". The grid never shows `Clave`.

#include "forms/tformtablas.h"
#include "users/login/user_register.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tesela::db {
class Table;
}
namespace tesela::ui {
class DBComboBox;
class DBEdit;
} // namespace tesela::ui

namespace tesela::users {

class Tformusuarios : public forms::Tformtablas {
    Q_OBJECT
public:
    Tformusuarios(db::Table& usuarios, common::CurrentUser actingUser, QWidget* parent = nullptr,
                  UserRegister::AuditSink audit = {});
    ~Tformusuarios() override;

    UserRegister& userRegister() { return register_; }

    QLineEdit* loginEdit() const { return editusuario; }
    ui::DBEdit* nameEdit() const { return editnombre; }
    ui::DBEdit* rutEdit() const { return editrut; }
    ui::DBComboBox* typeCombo() const { return cboxtipo; }
    QLineEdit* passwordEdit() const { return editclave; }
    QCheckBox* rightBox(common::Right right) const;
    QPushButton* assignButton() const { return btonasigna; }

public slots:
    void ingresa() override;
    void acepta() override;
    void cancela() override;
    void elimina() override;
    void sale() override;
    void asigna(); // "&Asigna"

private:
    void buildFields();
    void showRow();
    void showRights(const common::UserRights& rights);
    void takeLoginName();
    void takePassword();
    void checkRut();
    void lockLoginName();

    db::Table& usuarios_;
    UserRegister register_;
    QLineEdit* editusuario = nullptr;
    ui::DBEdit* editnombre = nullptr;
    ui::DBEdit* editrut = nullptr;
    ui::DBComboBox* cboxtipo = nullptr;
    QLineEdit* editclave = nullptr;
    QCheckBox* cboxprocesos = nullptr;
    QCheckBox* cboxelimina = nullptr;
    QCheckBox* cboxingresa = nullptr;
    QCheckBox* cboxmodifica = nullptr;
    QPushButton* btonasigna = nullptr;
};

} // namespace tesela::users
