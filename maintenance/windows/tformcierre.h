#pragma once
// "Cierre Anual" (Tformcierre): the four steps of the year-end closing of the process year,
// each behind its button and label: "&Crea" (enabled only while the next year has no chart),
// "C&uentas", "&Genera" and "C&ierra", which closes the window.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include "forms/tformform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tesela::store {
class TBD;
class TableMaintenance;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::maintenance {

class YearEndClosing;

class Tformcierre : public forms::Tformform {
    Q_OBJECT

public:
    // Asks for the opening voucher's number, proposing one; nothing when cancelled.
    using NumberQuestion = std::function<std::optional<std::int64_t>(std::int64_t proposed)>;

    // The process year now is the year closed. Without a question, the voucher number dialog
    // of voucher entry asks.
    Tformcierre(store::TBD& bd, store::TableMaintenance& maintenance,
                store::CompanyParameters& parameters, QWidget* parent = nullptr,
                NumberQuestion askNumber = {});
    ~Tformcierre() override;

    void crea();
    void cuentas();
    void genera();
    void cierra();

    QLabel* lbelcrea = nullptr;
    QLabel* lbelcuentas = nullptr;
    QLabel* lbelgenera = nullptr;
    QLabel* lbelcierra = nullptr;
    QPushButton* btoncrea = nullptr;
    QPushButton* btoncuentas = nullptr;
    QPushButton* btongenera = nullptr;
    QPushButton* btoncierra = nullptr;

private:
    void refreshCreate();
    std::optional<std::int64_t> askNumber(std::int64_t proposed);

    std::unique_ptr<YearEndClosing> closing_;
    NumberQuestion askNumber_;
};

} // namespace tesela::maintenance
