/*
 * Lays out the folio control window and fills it from one shared result, runs_. countFolios reads
 * the period's voucher numbers, reduces them to runs and refills the grid; it is the one place
 * that writes runs_. Printing takes runs_ directly, while the grid and the export both go through
 * runsGrid, so the three show the same count without reading the books again.
 */
#include "ledgers/windows/tformverfolios.h"

#include "common/config/program_state.h"
#include "common/core/month.h"
#include "forms/window_progress_panel.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

Tformverfolios::Tformverfolios(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer) {
    setObjectName(QStringLiteral("formverfolios"));
    setWindowTitle(QStringLiteral("Control de Folios"));
    auto* caption =
        new QLabel(QStringLiteral("Verificación Correlativo Unico Comprobantes Contables"), this);
    caption->setAlignment(Qt::AlignCenter);
    gridfolios = new QTableWidget(this);
    gridfolios->setObjectName(QStringLiteral("gridfolios"));
    gridfolios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtn1 = new QPushButton(QStringLiteral("&Sale"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Imprime"), this);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), this);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn2, &QPushButton::clicked, this, &Tformverfolios::printRuns);
    connect(btonexcel, &QPushButton::clicked, this, &Tformverfolios::exportRuns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BitBtn2, btonexcel, BitBtn1})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(gridfolios);
    layout->addLayout(buttons);
    resize(520, 560);
    // Comes last because it fills gridfolios, which must already exist.
    countFolios();
}

// The first row holds the headings and each run adds one row: a run from 5 to 9 becomes "5", "9".
common::StringGrid Tformverfolios::runsGrid() const {
    common::StringGrid grid{{"Desde", "Hasta"}};
    for (const FolioRun& run : runs_)
        grid.push_back({std::to_string(run.from), std::to_string(run.to)});
    return grid;
}

void Tformverfolios::countFolios() {
    const common::ProcessPeriod& process = bd_.state().process;
    runShowingErrors(this, [&] {
        const std::vector<std::int64_t> folios =
            voucherFolios(bd_.session(), process.year(), process.firstDay(), process.lastDay());
        forms::WindowProgressPanel panel(this);
        panel.begin("Contando Folios", 3 * static_cast<int>(folios.size()));
        // Assigned after the read has succeeded: if voucherFolios throws, runs_ keeps its earlier
        // content, and that is what the grid is filled from below.
        runs_ = folioRuns(folios);
        panel.end();
    });
    fillTable(*gridfolios, runsGrid(), {"ftInteger", "ftInteger"});
}

void Tformverfolios::resizeEvent(QResizeEvent* event) {
    forms::Tformform::resizeEvent(event);
    // Each column takes a sixth of the grid less 30 pixels, with a floor of 60: a grid 480 wide
    // gives (480 - 30) / 6 = 75, and one narrower than 390 stays at 60.
    const int width = std::max(60, (gridfolios->width() - 30) / 6);
    for (int c = 0; c < gridfolios->columnCount(); ++c)
        gridfolios->setColumnWidth(c, width);
}

void Tformverfolios::printRuns() {
    runShowingErrors(this, [&] {
        printFolioControl(printer_, runs_,
                          std::string(common::monthName(bd_.state().process.month())),
                          &bd_.audit());
    });
}

void Tformverfolios::exportRuns() {
    exportStringGrid(this, runsGrid(), {"ftInteger", "ftInteger"}, "Control de Folios");
}

} // namespace tesela::ledgers
