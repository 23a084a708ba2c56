#pragma once
// Tformuncheque, "Imprime un Cheque": one cheque on the company's form with the amount (whole
// pesos), city, date (typed, or chosen in the month calendar), payee and the strike choices of
// "Tacha". Each time the window comes up the date is today and the city "Santiago". A typist
// ("DIGITADOR") prints no cheque; each cheque printed is written in the audit log.

#include "forms/tformform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tesela::common {
class CurrentUser;
class LinePrinter;
} // namespace tesela::common
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::payments {

class Tformuncheque : public forms::Tformform {
    Q_OBJECT
public:
    Tformuncheque(store::TBD& bd, store::CompanyParameters& parameters,
                  const common::CurrentUser& user, common::LinePrinter& printer,
                  QWidget* parent = nullptr);

    QLineEdit* editmonto = nullptr;
    QLineEdit* editciudad = nullptr;
    QLineEdit* editfecha = nullptr;
    QToolButton* btoncalendario = nullptr;
    QLineEdit* editpaguese = nullptr;
    QCheckBox* checkorden = nullptr;
    QCheckBox* checkportador = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void print();
    void pickDate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    const common::CurrentUser& user_;
    common::LinePrinter& printer_;
};

} // namespace tesela::payments
