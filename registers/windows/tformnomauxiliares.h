#pragma once
// Tformnomauxiliares: the personnel, control and other auxiliaries, which live only in
// `TabAuxiliares`. One window serves the three types: the menu entry sets the type, which
// titles it and restricts the table to that type by name. Control entries are keyed by a code
// of the company's choosing ("Código"); the other two by a RUT. The analysis entry opens it
// modally on a new auxiliary whose key it already knows.

#include "registers/windows/register_window.h"

#include <string_view>

class QLabel;

namespace tesela::registers {

class Tformnomauxiliares : public RegisterWindow {
    Q_OBJECT
public:
    Tformnomauxiliares(store::TBD& bd, common::CurrentUser user, QWidget* parent = nullptr);

    // "Personal", "Control" or "Otros" of the menu; std::invalid_argument for another type.
    void showType(std::string_view type);
    // A new auxiliary of the type on `key`, shown modally until it is stored ("&Acepta") or
    // given up ("&Cancela", closing). True when it was stored.
    bool enterNew(std::string_view type, std::string_view key);

    QLabel* keyLabel() const { return lbelclave; }

public slots:
    void acepta() override;
    void cancela() override;

private:
    QLabel* lbelclave = nullptr;
    bool modalEntry_ = false;
};

} // namespace tesela::registers
