#pragma once
// The company selection window ("Selecciona Empresa"): the companies of the register by name,
// filtered by "&Buscar", with the folder of the one chosen. "&Acepta" (or a double click) opens
// the chosen company through store::CompanyOpening with the gauge "Preparando Tablas"; when its
// login is cancelled the window stays, so another choice can be made. "&Cancela" puts the
// register back on the company it was on.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <QString>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tesela::store {

class CompanyOpening;
class TBD;

class Tformselempresa : public QDialog {
    Q_OBJECT

public:
    Tformselempresa(TBD& bd, CompanyOpening& opening, QWidget* parent = nullptr);
    ~Tformselempresa() override;

    QLineEdit* filterEdit() const { return editfiltro; }
    QListWidget* companyList() const { return lboxempresas; }
    QLabel* aliasLabel() const { return lbelalias; }
    QLabel* titleLabel() const { return lbeltitulo; }
    QProgressBar* gauge() const { return Gauge1; }
    QPushButton* searchButton() const { return btonbuscar; }
    QPushButton* acceptButton() const { return btonacepta; }
    QPushButton* cancelButton() const { return btoncancela; }
    // The RUT of the company chosen in the list; empty when none.
    std::string chosenRut() const;

public slots:
    void search();          // "&Buscar"
    void accept() override; // "&Acepta"
    void reject() override; // "&Cancela"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Gauge;

    void showAlias();

    TBD& bd_;
    CompanyOpening& opening_;
    std::unique_ptr<Gauge> gauge_;
    std::string rememberedRut_;

    QLineEdit* editfiltro = nullptr;
    QPushButton* btonbuscar = nullptr;
    QListWidget* lboxempresas = nullptr;
    QLabel* lbelalias = nullptr;
    QLabel* lbeltitulo = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
};

} // namespace tesela::store
