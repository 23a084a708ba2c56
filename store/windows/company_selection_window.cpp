/*
 * Lets the user pick a company by name and opens it. Each time the window is shown it notes the
 * RUT the register stands on and runs search(), which fills the list with name, RUT and folder.
 * accept() hands the chosen RUT to CompanyOpening, whose progress Gauge draws on the window's own
 * label and bar, and closes the window unless the login is cancelled or an exception is caught.
 * reject() uses the noted RUT to put the register back before closing.
 */
#include "store/windows/company_selection_window.h"

#include "common/config/program_state.h"
#include "platform/ui/error_report.h"
#include "store/datamodule/data_module.h"
#include "store/selection/company_opening.h"
#include "store/selection/company_search.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::store {

namespace {

// List items carry their RUT and folder under these roles, beside the visible name, so no parallel
// list has to be kept in step.
constexpr int kRutRole = Qt::UserRole;
constexpr int kAliasRole = Qt::UserRole + 1;

// The length is passed because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The title and gauge of the window as the opening's progress panel.
class Tformselempresa::Gauge : public ProgressPanel {
public:
    Gauge(QLabel& title, QProgressBar& bar) : title_(title), bar_(bar) {}

    // The window keeps both widgets hidden between openings, so they are shown here as well as
    // reset.
    void begin(std::string_view caption, int steps) override {
        title_.setText(qs(caption));
        bar_.setRange(0, steps);
        bar_.setValue(0);
        title_.show();
        bar_.show();
        repaint();
    }
    void step() override {
        // Stops at the maximum when more steps come than begin() announced: with 3 steps, a fourth
        // call leaves the bar at 3.
        bar_.setValue(std::min(bar_.value() + 1, bar_.maximum()));
        repaint();
    }
    void end() override {
        bar_.setValue(bar_.maximum());
        repaint();
    }

private:
    // The opening runs inside accept(), so the widgets are painted at once instead of waiting for
    // the event loop.
    void repaint() {
        title_.repaint();
        bar_.repaint();
    }

    // Plain references to children of the window: gauge_ goes with the window's members, before
    // QWidget deletes the children.
    QLabel& title_;
    QProgressBar& bar_;
};

Tformselempresa::Tformselempresa(TBD& bd, CompanyOpening& opening, QWidget* parent)
    : QDialog(parent), bd_(bd), opening_(opening) {
    setObjectName(QStringLiteral("formselempresa"));
    setWindowTitle(QStringLiteral("Selecciona Empresa"));
    auto* layout = new QVBoxLayout(this);

    auto* filter = new QHBoxLayout;
    editfiltro = new QLineEdit(this);
    editfiltro->setObjectName(QStringLiteral("editfiltro"));
    btonbuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    btonbuscar->setObjectName(QStringLiteral("btonbuscar"));
    btonbuscar->setToolTip(QStringLiteral("Modifica datos de la empresa Seleccionada"));
    // Without auto-default this button does not take Enter away from "&Acepta", the default one.
    btonbuscar->setAutoDefault(false);
    filter->addWidget(editfiltro, 1);
    filter->addWidget(btonbuscar);
    layout->addLayout(filter);

    lboxempresas = new QListWidget(this);
    lboxempresas->setObjectName(QStringLiteral("lboxempresas"));
    layout->addWidget(lboxempresas, 1);

    lbelalias = new QLabel(this);
    lbelalias->setObjectName(QStringLiteral("lbelalias"));
    lbelalias->setToolTip(QString::fromUtf8("Directorio donde se encuentra a Información"));
    lbelalias->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lbelalias);

    lbeltitulo = new QLabel(this);
    lbeltitulo->setObjectName(QStringLiteral("lbeltitulo"));
    layout->addWidget(lbeltitulo);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    layout->addWidget(Gauge1);

    auto* buttons = new QHBoxLayout;
    btonacepta = new QPushButton(QStringLiteral("&Acepta"), this);
    btonacepta->setObjectName(QStringLiteral("btonacepta"));
    btonacepta->setToolTip(
        QString::fromUtf8("Se trabajará con la Contabilidad de la Empresa Seleccionada"));
    btonacepta->setDefault(true);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"), this);
    btoncancela->setObjectName(QStringLiteral("btoncancela"));
    btoncancela->setToolTip(QString::fromUtf8("Desiste de la Selección de Empresa"));
    btoncancela->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    layout->addLayout(buttons);

    gauge_ = std::make_unique<Gauge>(*lbeltitulo, *Gauge1);
    lbeltitulo->hide();
    Gauge1->hide();

    connect(btonbuscar, &QPushButton::clicked, this, &Tformselempresa::search);
    editfiltro->installEventFilter(this);
    connect(btonacepta, &QPushButton::clicked, this, &Tformselempresa::accept);
    connect(btoncancela, &QPushButton::clicked, this, &Tformselempresa::reject);
    connect(lboxempresas, &QListWidget::currentRowChanged, this, &Tformselempresa::showAlias);
    connect(lboxempresas, &QListWidget::itemDoubleClicked, this, &Tformselempresa::accept);
    resize(480, 420);
}

// Defined here because the unique_ptr needs the complete type of Gauge to delete it.
Tformselempresa::~Tformselempresa() = default;

// Enter in the filter searches; it does not accept whatever company the list holds then.
bool Tformselempresa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editfiltro && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tformselempresa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lbeltitulo->hide();
    Gauge1->hide();
    db::Table& companies = bd_.Empresas();
    // Taken before search(), which selects the company with this RUT. It stays empty when the
    // register is closed or has no rows.
    rememberedRut_ = companies.active() && !companies.isEmpty() ? companies.field("Rut").asString()
                                                                : std::string();
    search();
    editfiltro->setFocus();
}

void Tformselempresa::search() {
    try {
        // Queried before the list is cleared, so a search that throws leaves the previous
        // companies on screen.
        const auto companies = searchCompanies(bd_.session(), editfiltro->text().toStdString());
        lboxempresas->clear();
        // The first company is the fallback when the remembered one is filtered out; -1 means no
        // current row.
        int current = companies.empty() ? -1 : 0;
        for (const auto& company : companies) {
            auto* item = new QListWidgetItem(qs(company.empresa), lboxempresas);
            item->setData(kRutRole, qs(company.rut));
            item->setData(kAliasRole, qs(company.alias));
            // The item joined the list when it was constructed, so it is the last row: the third
            // company gives 3 - 1 = 2.
            if (company.rut == rememberedRut_)
                current = lboxempresas->count() - 1;
        }
        lboxempresas->setCurrentRow(current);
        // currentRowChanged comes only when the row changes, so the label is refreshed here too,
        // for instance when an empty list stays at -1.
        showAlias();
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

std::string Tformselempresa::chosenRut() const {
    const auto* item = lboxempresas->currentItem();
    return item ? item->data(kRutRole).toString().toStdString() : std::string();
}

void Tformselempresa::showAlias() {
    const auto* item = lboxempresas->currentItem();
    lbelalias->setText(item ? item->data(kAliasRole).toString() : QString());
}

void Tformselempresa::accept() {
    const std::string rut = chosenRut();
    // With nothing chosen, as after a search without results, the window stays open and nothing is
    // opened.
    if (rut.empty())
        return;
    try {
        // Runs to its end before returning, drawing its progress through gauge_. A result other
        // than LoginCancelled closes the window as accepted.
        const OpeningResult result = opening_.selectCompany(rut, gauge_.get());
        if (result == OpeningResult::LoginCancelled) {
            lbeltitulo->hide();
            Gauge1->hide();
            return; // nobody logged in: the choice is offered again
        }
        QDialog::accept();
    } catch (...) {
        lbeltitulo->hide();
        Gauge1->hide();
        ui::reportCurrentException(this);
    }
}

// Only a program with no company open for work is stopped by a cancelled selection; with a
// company open the user simply goes on with it.
void Tformselempresa::reject() {
    common::ProgramState& state = bd_.state();
    if (state.company.Nombre.empty() && !bd_.Bitacora().active())
        state.startupSucceeded = false;
    db::Table& companies = bd_.Empresas();
    // Skipped when the register is closed or not browsing, and when there was no company to return
    // to.
    if (companies.state() == db::DataSetState::Browse && !rememberedRut_.empty())
        companies.locate("Rut", {db::Value{rememberedRut_}});
    QDialog::reject();
}

} // namespace tesela::store
