#pragma once
// What "Centraliza Facturas de Ventas" and "Centraliza Facturas de Compras" share: the month's
// documents not yet centralized, the column `Considerar` the user marks ("S"), marking all or
// none, "&Verifica" and the selective "Centraliza". Each mark is stored as it changes.

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "taxdocs/centralization_documents.h"

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

class CentralizationSelectionWindow : public forms::Tformform {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog&)>;

    // Grid columns; `Considerar` first.
    enum Column { Considerar, Tipo, Numero, Rut, Nombre, Fecha, Neto, Exento, Iva, Total, Count };

    CentralizationSelectionWindow(CentralizedBook book, store::TBD& bd,
                                  store::CompanyParameters& parameters, common::CurrentUser user,
                                  common::LinePrinter& printer, QWidget* parent = nullptr);
    ~CentralizationSelectionWindow() override;

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
    CentralizedBook book() const { return book_; }

    // The buttons' actions, for the tests.
    void showDocuments();
    void toggle(int row);
    void markAll(bool considered);
    // "&Verifica": true when the marked documents hold no problem (the first one is shown).
    bool verifica();
    // "Centraliza": true when a voucher was stored.
    bool centraliza();

    QTableWidget* gridfacturas = nullptr;
    QPushButton* btontodas = nullptr;
    QPushButton* btonninguna = nullptr;
    QPushButton* btonverifica = nullptr;
    QPushButton* btoncentraliza = nullptr;
    QPushButton* btonsale = nullptr;
    QProgressBar* gauge = nullptr;
    QLabel* lbelnota1 = nullptr;
    QLabel* lbelnota2 = nullptr;
    QLabel* lbelnota3 = nullptr;
    QLabel* lbelnota4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    bool attempt(const std::function<void()>& action);
    void setMark(int row, bool considered);

    CentralizedBook book_;
    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    common::CurrentUser user_;
    common::LinePrinter& printer_;
    ModalRunner runModal_;
    std::vector<CentralizationDocument> documents_;
};

} // namespace tesela::taxdocs
