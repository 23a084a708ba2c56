#pragma once
// Tformverfolios, "Control de Folios": the voucher numbers of the process month as runs of
// consecutive numbers ("Desde", "Hasta"), read when the window is made, so a gap in the
// numbering shows; "&Imprime" prints them and "A Excel" exports them.

#include "common/export/string_grid_export.h"
#include "forms/tformform.h"
#include "ledgers/folio.h"

#include <vector>

class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class Tformverfolios : public forms::Tformform {
    Q_OBJECT
public:
    Tformverfolios(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    const std::vector<FolioRun>& runs() const { return runs_; }

    QTableWidget* gridfolios = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Sale"
    QPushButton* BitBtn2 = nullptr; // "&Imprime"
    QPushButton* btonexcel = nullptr;

public slots:
    void countFolios();
    void printRuns();
    void exportRuns();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    common::StringGrid runsGrid() const;

    store::TBD& bd_;
    common::LinePrinter& printer_;
    std::vector<FolioRun> runs_;
};

} // namespace tesela::ledgers
