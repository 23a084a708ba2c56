#pragma once
// Tformleecartolas, the bank statement reader (caption "Control de Folios"): "Lee Cartolas"
// loads a statement file into the first memo and shows each movement in the second; "Lee TXT"
// appends any text file to the first memo; the date picker holds the voucher date.

#include "forms/tformform.h"

class QDateEdit;
class QPlainTextEdit;
class QPushButton;

namespace tesela::payments {

class Tformleecartolas : public forms::Tformform {
    Q_OBJECT
public:
    explicit Tformleecartolas(QWidget* parent = nullptr);

    QPushButton* btonleecartolas = nullptr;
    QPushButton* btonleetxt = nullptr;
    QDateEdit* datecomprobante = nullptr;
    QPlainTextEdit* memoarchivo = nullptr;
    QPlainTextEdit* memomovimientos = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void readStatement();
    void readText();
};

} // namespace tesela::payments
