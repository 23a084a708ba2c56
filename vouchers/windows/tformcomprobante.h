#pragma once
// Tformcomprobante, "Comprobante Contable": one voucher shown read-only from its VoucherView,
// a posted voucher or a library copy. The grid shows the view's own table (never the working
// tables); "A&nálisis" shows the current line's analysis row, "&Totaliza" the totals of every
// line, "Listado" prints the voucher in the six-column layout, "Excel" exports the grid and, for
// a library copy, "RECUPERA " writes it back into the year tables.

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "vouchers/voucher_view.h"

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::vouchers {

class Tformcomprobante : public forms::Tformform {
    Q_OBJECT
public:
    // A library copy offers "RECUPERA " for `restorer`, whose rights it checks when pressed;
    // a posted voucher ignores it.
    Tformcomprobante(store::TBD& bd, common::LinePrinter& printer, VoucherView view,
                     std::optional<common::CurrentUser> restorer = std::nullopt,
                     QWidget* parent = nullptr);
    ~Tformcomprobante() override;

    const VoucherView& view() const { return view_; }
    bool libraryMode() const { return view_.source == VoucherView::Source::Library; }

    // Header
    QLineEdit* edittipo = nullptr;
    QLineEdit* editnumero = nullptr;
    QLineEdit* editfecha = nullptr;
    QLineEdit* editglosa = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btonsalir = nullptr;
    QPushButton* btonlistado = nullptr;
    QPushButton* btonrecupera = nullptr; // library mode only
    // Lines
    QLabel* lbeldescuenta = nullptr; // DesCuentas: the current line's account
    QPushButton* btonanalisis = nullptr;
    QPushButton* btontotaliza = nullptr;
    ui::DataSource* dscomprobante = nullptr;
    ui::DataGrid* gridcomprobante = nullptr;
    // "ANALISIS"
    QWidget* pnelanalisis = nullptr;
    QLineEdit* editrut = nullptr;
    QLineEdit* edittipodoc = nullptr;
    QLineEdit* editdocumento = nullptr;
    QLineEdit* editfechadoc = nullptr;
    QLineEdit* editvencimiento = nullptr;
    QPushButton* btonoculta = nullptr;
    // Foot
    QLabel* lbelcentralizacion = nullptr;
    QLabel* lbeldebe = nullptr;
    QLabel* lbelhaber = nullptr;
    QLabel* lbeldiferencia = nullptr;

public slots:
    void showAnalysis();
    void totalize();
    void printListing();
    void exportToSpreadsheet();
    void restoreCopy();

private:
    void build();
    QWidget* buildHeader();
    QWidget* buildAnalysisPanel();
    QWidget* buildFoot();
    void showHeader();
    void showCurrentAccount();
    int currentLine();

    store::TBD& bd_;
    common::LinePrinter& printer_;
    VoucherView view_;
    std::optional<common::CurrentUser> restorer_;
    ViewedLinesTable lines_;
};

} // namespace tesela::vouchers
