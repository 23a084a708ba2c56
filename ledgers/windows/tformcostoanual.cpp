/*
 * Keeps one query open over the annual chart of the process year and shows it in the grid.
 * openYear_ links the methods: openChart sets it once the query is open, and while it is 0 the
 * filter and the movements do nothing. The spinner and the check boxes only change the filter of
 * the open query, while each activation of the window and the yearly recompute go through
 * openChart, which runs the SQL again and so picks up a changed process year.
 */
#include "ledgers/windows/tformcostoanual.h"

#include "common/config/program_state.h"
#include "common/core/month.h"
#include "forms/menu_actions.h"
#include "forms/window_progress_panel.h"
#include "ledgers/cost_annual.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/month_totals.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/windows/tformmovcuentas.h"
#include "ledgers/year_tables.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

// Amounts on screen, zero shown.
constexpr const char* kScreenAmountFormat = "#,###,###,###,##0";

} // namespace

Tformcostoanual::Tformcostoanual(output::QueryWindowServices services, store::TBD& bd,
                                 QWidget* parent)
    : output::Tformquery(std::move(services), parent), bd_(bd) {
    setObjectName(QStringLiteral("formcostoanual"));
    setWindowTitle(QStringLiteral("Costo Anual"));
    // The floor of 1 keeps the spinner usable: a setting of 0 levels would otherwise ask for the
    // range 1..0.
    const int levels = std::max(1, bd_.settings().accountLevels);
    spinnivel = new QSpinBox(this);
    spinnivel->setRange(1, levels);
    spinnivel->setValue(levels);
    cboxtodas = new QCheckBox(QStringLiteral("Todas las cuentas"), this);
    cboxsuperiores = new QCheckBox(QStringLiteral("Muestra niveles superiores"), this);
    btonactualiza = new QPushButton(QStringLiteral("Actualización Anual"), this);
    sideLayout()->addWidget(new QLabel(QStringLiteral("Nivel"), this));
    sideLayout()->addWidget(spinnivel);
    sideLayout()->addWidget(cboxtodas);
    sideLayout()->addWidget(cboxsuperiores);
    sideLayout()->addWidget(btonactualiza);
    // Connected after the first values are set, so that building the controls does not set off the
    // filter.
    connect(spinnivel, &QSpinBox::valueChanged, this, &Tformcostoanual::applyFilter);
    connect(cboxtodas, &QCheckBox::toggled, this, &Tformcostoanual::applyFilter);
    connect(cboxsuperiores, &QCheckBox::toggled, this, &Tformcostoanual::applyFilter);
    connect(btonactualiza, &QPushButton::clicked, this, &Tformcostoanual::updateYear);
    connect(grid, &QAbstractItemView::doubleClicked, this, &Tformcostoanual::showMovements);
    // The grid's own rows: no import, no entry.
    for (QPushButton* unused : {btonexcel, btoningresa, btonmodifica, btonelimina})
        unused->hide();
    // The database is chosen before anything opens the query, since openChart only sets the SQL
    // and the filter.
    QQuery().setDatabaseName(std::string(store::databases::kContabAnual));
    grid->setDataSource(dsQuery());
    auto column = [](std::string field, int width) {
        ui::GridColumn shown;
        shown.field = std::move(field);
        shown.widthInChars = width;
        shown.readOnly = true;
        return shown;
    };
    std::vector<ui::GridColumn> columns{column("Cuenta", 12), column("Descripcion", 28)};
    // The loop runs one step past the months: with twelve of them, m = 12 is the last month's
    // field and m = 13 falls to "Total". The same field name selects the display format in the
    // query and the column in the grid, so both must match the names the SQL returns.
    for (int m = 1; m <= kMonths + 1; ++m) {
        const std::string field = m <= kMonths ? std::string(common::monthName(m)) : "Total";
        QQuery().fieldProps(field).displayFormat = kScreenAmountFormat;
        columns.push_back(column(field, 13));
    }
    grid->setColumns(std::move(columns));
    resize(1100, 600);
    // A year without chart is told once, when the window becomes active.
    if (chartExists(bd_.session(), bd_.state().process.year()))
        openChart();
}

std::string Tformcostoanual::filterText() const {
    return annualCostFilter(spinnivel->value(), cboxtodas->isChecked(),
                            cboxsuperiores->isChecked());
}

// The result also tells changeEvent whether the window may stay open, so an opening that fails
// closes it just as a year without chart does.
bool Tformcostoanual::openChart() {
    const int year = bd_.state().process.year();
    db::Query& query = QQuery();
    if (!chartExists(bd_.session(), year)) {
        // With the year back at 0, applyFilter and showMovements return at once instead of working
        // on a closed query.
        query.close();
        openYear_ = 0;
        ui::showError(this, qs(kAnnualCostNoYear));
        return false;
    }
    return runShowingErrors(this, [&] {
        // The query is closed before its SQL is replaced, and the filter is in place before it
        // opens, so the first rows shown are already filtered. The year is noted only after open
        // has succeeded.
        query.close();
        query.setSql(annualCostSql(year));
        query.setFilterText(filterText());
        query.setFiltered(true);
        query.open();
        openYear_ = year;
        setListingSubtitles("Año " + std::to_string(year));
    });
}

void Tformcostoanual::applyFilter() {
    if (openYear_ == 0)
        return;
    runShowingErrors(this, [&] { QQuery().setFilterText(filterText()); });
}

// The event comes both when the window gains and when it loses activation, hence the
// isActiveWindow test, which stands before openChart so that losing activation reads nothing. The
// close is put off to the event loop, so that the window is not closed from inside its own event
// handler.
void Tformcostoanual::changeEvent(QEvent* event) {
    output::Tformquery::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !openChart())
        QTimer::singleShot(0, this, &QWidget::close);
}

void Tformcostoanual::showMovements() {
    db::Query& query = QQuery();
    // The year alone does not prove that there are rows: the query may be closed after a failed
    // reopening, or the filter may leave it empty.
    if (openYear_ == 0 || !query.active() || query.isEmpty())
        return;
    const std::string account = query.field("Cuenta").asString();
    const std::string description = query.field("Descripcion").asString();
    // The program's month as it stands now: it may have changed since the window opened.
    const db::Date from = bd_.state().process.firstDay();
    const db::Date to = bd_.state().process.lastDay();
    // Counted first, so that an account without lines gives a message and not an empty window. The
    // year is that of the chart on screen.
    if (accountLineCount(bd_.session(), openYear_, account, from, to) == 0) {
        ui::showInformation(this, qs(msg::kNoMovements));
        return;
    }
    // The printer may be null, and then a request to open a voucher does nothing. The callback
    // holds the printer and the address of bd_, not this window.
    common::LinePrinter* printer = services().printer;
    auto* window = new Tformmovcuentas(
        services(), openYear_, account, from, to, qs(account + "  " + description),
        [bd = &bd_, printer](const vouchers::VoucherKey& key, QWidget* parent) {
            if (printer != nullptr)
                vouchers::openVoucherViewer(*bd, *printer, key, parent);
        },
        this);
    // The movements window frees itself when closed; as a child it also goes when this window is
    // destroyed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    forms::bringUp(*window, false);
}

// The chart is opened again only after a recompute without error, because the open query still
// holds the totals read before it.
void Tformcostoanual::updateYear() {
    forms::WindowProgressPanel panel(this);
    if (runShowingErrors(this, [&] { recomputeYear(bd_, bd_.state().process.year(), &panel); }))
        openChart();
}

} // namespace tesela::ledgers
