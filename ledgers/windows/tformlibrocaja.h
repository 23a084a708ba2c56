#pragma once
// Tformlibrocaja, "Libro mayor a Excel" (menu "Libro de Caja"): the voucher lines of one
// imputable account between two dates of the process year, in a grid; "A CVS" writes the cash
// book records into the memo (payment lines expanded into the documents they paid, unless
// "Incluye Linea Pago" keeps them too) and "A disco" saves them as a semicolon-separated file.

#include "forms/tformform.h"
#include "ledgers/cash_book.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::ledgers {

class Tformlibrocaja : public forms::Tformform {
    Q_OBJECT
public:
    Tformlibrocaja(store::TBD& bd, const store::CompanyParameters& parameters,
                   QWidget* parent = nullptr);

    // Chooses an account of the list as the user would; false when it is not there.
    bool chooseAccount(const QString& code);
    // The records "A CVS" wrote, as "A disco" saves them.
    const std::vector<std::string>& records() const { return records_; }

    QComboBox* lboxcuenta = nullptr;
    QLabel* lbelcuenta = nullptr;
    QDateEdit* editdesde = nullptr;
    QDateEdit* edithasta = nullptr;
    QCheckBox* cboxlineapago = nullptr;
    QPushButton* btonaplanilla = nullptr; // "A CVS"
    QPushButton* BitBtn1 = nullptr;       // "A disco"
    QPushButton* btonsale = nullptr;
    QTableWidget* grid = nullptr;
    QPlainTextEdit* memo = nullptr;

public slots:
    void readLines();
    void fillMemo();   // "A CVS"
    void saveToDisk(); // "A disco"

private:
    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    std::vector<CashBookRow> rows_;
    std::vector<std::string> records_;
};

} // namespace tesela::ledgers
