#pragma once
// Tformanalisis, "Analisis": the documents of one account and one auxiliary, a row per
// analysis line with the document's running balance and the "T O T A L" row. The grid is
// filled again each time the window becomes active, so coming back from a voucher shows the
// same query. A double click opens the voucher of the row, by the key kept with the row;
// "&Imprime" lists the rows and "A Excel" writes them to a worksheet.

#include "forms/tformform.h"
#include "vouchers/auxiliary_query.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

class Tformanalisis : public forms::Tformform {
    Q_OBJECT
public:
    using VoucherOpener = std::function<void(const VoucherKey& key)>;

    Tformanalisis(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    // The query shown from the next fill (each activation fills the grid again).
    void setQuery(AnalysisQuery query);
    const std::optional<AnalysisQuery>& query() const { return query_; }
    // "Incluye Pagados" of the page shown, copied whenever it is clicked.
    void setIncludePaid(bool includePaid);
    // How a voucher is opened; the voucher viewer unless a test says otherwise.
    void setVoucherOpener(VoucherOpener opener) { openVoucher_ = std::move(opener); }

    const std::vector<AnalysisGridRow>& rows() const { return rows_; }

    QLabel* lbeltitulo = nullptr;
    QLabel* lbelsubtitulo = nullptr;
    QTableWidget* gridanalisis = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonexcel = nullptr; // "A Excel"
    QPushButton* btonsale = nullptr;

public slots:
    void fill();
    void openVoucherAt(int row);
    void printGrid();
    void exportGrid();

    // Enter on a grid row opens its voucher, as a double click does.
    bool handleEnter(QWidget* focused) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeColumns();

    store::TBD& bd_;
    common::LinePrinter& printer_;
    std::optional<AnalysisQuery> query_;
    std::vector<AnalysisGridRow> rows_;
    VoucherOpener openVoucher_;
    bool refillOnActivation_ = true;
};

} // namespace tesela::vouchers
