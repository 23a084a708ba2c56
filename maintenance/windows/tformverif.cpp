/*
 * Shows the checks of the company's data as tabs, each with its action buttons, a read-only memo
 * for the findings and, where it has a print title, a print button. A click goes through run,
 * which builds a Verification, lets the given check work on it and writes the resulting lines to
 * the tab's memo. Tabs are known by position: the numbers passed to run, the memos and the print
 * titles must all follow the order of the addTab calls. Questions, messages, help and file choice
 * go through the Services functions, so the window opens no dialog of its own for them.
 */
#include "maintenance/windows/tformverif.h"

#include "forms/window_progress_panel.h"
#include "maintenance/verification.h"
#include "maintenance/verification_print.h"
#include "maintenance/verification_sheet.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

namespace tesela::maintenance {

namespace {

// The topic travels as the link's target and comes back in linkActivated. The function is captured
// by copy, because the reference parameter ends with this call while the label lives on; an empty
// function makes the link do nothing.
QLabel* helpLabel(const QString& caption, const QString& topic,
                  const std::function<void(const QString&)>& openHelp, QWidget* parent) {
    auto* label = new QLabel("<a href=\"" + topic + "\">" + caption + "</a>", parent);
    label->setObjectName(caption);
    QObject::connect(label, &QLabel::linkActivated, parent, [openHelp](const QString& link) {
        if (openHelp)
            openHelp(link);
    });
    return label;
}

} // namespace

Tformverif::Tformverif(store::TBD& bd, const store::CompanyParameters& parameters,
                       common::LinePrinter& printer, Services services, QWidget* parent)
    : QDialog(parent), bd_(bd), parameters_(parameters), printer_(printer),
      services_(std::move(services)) {
    setObjectName("Tformverif");
    // The checks read the tables whole: no filter, range or index another window left.
    bd_.resetViews();
    setWindowTitle("Verificación de la Información");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    // Must come after tabs_ exists, since each page is created with it as parent.
    buildTabs();
    auto* help = new QHBoxLayout;
    help->addWidget(helpLabel("Recostruye Tablas", "CreaBase", services_.openHelp, this));
    help->addWidget(helpLabel("Errores Frecuentes", "Errores", services_.openHelp, this));
    help->addStretch();
    layout->addLayout(help);
    resize(720, 480);
}

Tformverif::~Tformverif() = default;

// Searches the whole window by exact caption and returns the first match, or null. "Imprime" is
// repeated on several tabs, so a search for it cannot pick a particular one.
QPushButton* Tformverif::button(const QString& caption) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

QPlainTextEdit*
Tformverif::addTab(const QString& caption, const QString& printTitle,
                   const std::vector<std::pair<QString, std::function<void()>>>& buttons,
                   QWidget* extra) {
    auto* page = new QWidget(tabs_);
    auto* column = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    for (const auto& [text, action] : buttons) {
        auto* b = new QPushButton(text, page);
        connect(b, &QPushButton::clicked, this, action);
        row->addWidget(b);
    }
    // The check box arrives without a parent; giving it the page makes the page its owner.
    if (extra != nullptr) {
        extra->setParent(page);
        row->addWidget(extra);
    }
    // The size before the push_back below is the index this tab will get: the first tab sees 0,
    // the second 1. The print button keeps it by value.
    const int tab = static_cast<int>(memos_.size());
    // An empty title means a tab that cannot be printed, as with "Auxiliares".
    if (!printTitle.isEmpty()) {
        auto* print = new QPushButton("Imprime", page);
        connect(print, &QPushButton::clicked, this, [this, tab] { printTab(tab); });
        row->addWidget(print);
    }
    row->addStretch();
    column->addLayout(row);
    auto* memo = new QPlainTextEdit(page);
    memo->setReadOnly(true);
    column->addWidget(memo);
    tabs_->addTab(page, caption);
    memos_.push_back(memo);
    // Stored even when empty, so that printTitles_ and memos_ keep the same indexes.
    printTitles_.push_back(printTitle);
    return memo;
}

// A tab inserted or moved here shifts those after it, so the numbers given to run, and the 5 in
// readVoucherWorkbook, must change with it.
void Tformverif::buildTabs() {
    using store::VoucherNumbering;
    // Read at each click rather than once here, so a check uses the numbering in force at that
    // moment. The buttons copy this small function, since the local one is gone when they are
    // clicked.
    auto numbering = [this] {
        return parameters_.vouchers.numbering;
    };
    addTab("Ventas", "Documentos de Ventas Descuadrados ",
           {{"Ventas", [=, this] {
                 run(0, [&](Verification& v) { return v.checkSales(numbering()); });
             }}});
    addTab("Compras", "Documentos de Compras Descuadrados ",
           {{"Compras", [this] {
                 run(1, [](Verification& v) { return v.checkPurchases(); });
             }}});
    addTab("Boletas de Honorarios", "Boletas de Honorarios con problemas ",
           {{"Boletas Honorarios",
             [=, this] {
                 run(2, [&](Verification& v) { return v.checkFeeReceipts(numbering()); });
             }},
            {"Tipo boletas", [this] {
                 run(2, [this](Verification& v) {
                     // Counting first lets the question state how many receipts would change. With
                     // a count of 0 nothing is asked, and with 0 or a No the retyping is never
                     // called.
                     const int count = v.feeReceiptsToRetype();
                     if (count == 0 ||
                         !services_.ask(QString::number(count) +
                                        " boletas de honorarios del año de proceso cambiarán su "
                                        "tipo a BOLETAS. ¿Continúa?"))
                         return CheckResult{};
                     return v.retypeFeeReceipts();
                 });
             }}});
    addTab("Boletas de Ventas", "Boletas de Ventas con problemas ",
           {{"Boletas", [=, this] {
                 run(3, [&](Verification& v) { return v.checkDailyReceipts(numbering()); });
             }}});
    addTab("Comprobantes sin Análisis", " Registros Comprobantes sin Análisis ",
           {{"Sus Análisis", [this] {
                 run(4, [](Verification& v) { return v.checkLinesAgainstAnalysis(); });
             }}});
    rebuild_ = new QCheckBox("Reconstruye análisis");
    addTab("Comprobantes", " Comprobantes Descuadrados ",
           {{"Comprobante",
             [this] {
                 run(5, [](Verification& v) { return v.checkVouchers(); });
             }},
            {"Verifica análisis",
             [this] {
                 // The box is read when the button is clicked and passed by value, so the check
                 // works with one fixed choice.
                 const bool rebuild = rebuild_->isChecked();
                 run(5,
                     [rebuild](Verification& v) { return v.checkCentralizationAnalysis(rebuild); });
             }},
            {"Lee Comprobante",
             [this] {
                 readVoucherWorkbook();
             }}},
           rebuild_);
    // Ticking the box only asks for the removal; the confirmation function that run gives to
    // Verification can still decline it.
    deleteOrphans_ = new QCheckBox("Elimina líneas sin comprobantes");
    addTab("Análisis sin Comprobante", "Registros Analisis sin Comprobantes ",
           {{"Ver sus Comprobantes",
             [this] {
                 const bool remove = deleteOrphans_->isChecked();
                 run(6,
                     [remove](Verification& v) { return v.checkAnalysisAgainstVouchers(remove); });
             }}},
           deleteOrphans_);
    addTab("Cuentas Contables", "Registros Cuentas Contables ",
           {{"Cuentas Contables", [this] {
                 run(7, [](Verification& v) { return v.checkChart(); });
             }}});
    addTab("Auxiliares", {}, {{"Auxiliares", [this] {
                                   run(8, [](Verification& v) { return v.checkAuxiliaries(); });
                               }}});
}

void Tformverif::run(int tab, const std::function<CheckResult(Verification&)>& check) {
    // at() throws on a wrong tab number, and does so before any check starts.
    QPlainTextEdit* memo = memos_.at(static_cast<std::size_t>(tab));
    memo->clear();
    forms::WindowProgressPanel panel(this);
    // Called with the records about to be deleted. For the lines "A" and "B" the question lists
    // each on its own line under the heading and ends with "¿Continúa?"; the answer goes back to
    // the check.
    Verification verification(bd_, &panel, [this](const std::vector<std::string>& lines) {
        QString text = "Se eliminarán estos registros:\n";
        for (const std::string& line : lines)
            text += QString::fromStdString(line) + "\n";
        return services_.ask(text + "¿Continúa?");
    });
    try {
        const CheckResult result = check(verification);
        for (const std::string& line : result.lines)
            memo->appendPlainText(QString::fromStdString(line));
        // Lines found are still shown after a No, followed by this note, so the user can tell a
        // declined change from one that was made.
        if (result.declined)
            memo->appendPlainText("No se hicieron cambios");
    } catch (const std::exception& error) {
        // A check that throws leaves the memo empty, because the lines are written only after it
        // has returned.
        services_.inform(QString::fromUtf8(error.what()));
    }
}

// Stores a voucher read from a workbook, logging to the memo of the "Comprobantes" tab. Without a
// file chooser, or when the choice is cancelled, it returns before touching the memo.
void Tformverif::readVoucherWorkbook() {
    if (!services_.chooseWorkbook)
        return;
    const QString file = services_.chooseWorkbook();
    if (file.isEmpty())
        return;
    QPlainTextEdit* memo = memos_.at(5);
    memo->clear();
    try {
        // Comes first, so a voucher still being typed stops the import before the workbook is
        // read. Its refusal is an exception and reaches the user through inform.
        refuseUnsavedVoucher(bd_);
        const SheetVoucher voucher = readSheetVoucher(bd_, file.toStdString());
        const bool stored = sheetVoucherStored(bd_, voucher);
        // The question appears only when the voucher already exists; a No leaves it as it is. The
        // same flag tells loadSheetVoucher whether it has one to replace.
        if (stored && !services_.ask("Comprobante " + QString::fromStdString(voucher.tipo) + " " +
                                     QString::number(voucher.folio) + " ya existe. ¿Lo reemplaza?"))
            return;
        for (const std::string& line : loadSheetVoucher(bd_, voucher, stored))
            memo->appendPlainText(QString::fromStdString(line));
    } catch (const std::exception& error) {
        services_.inform(QString::fromUtf8(error.what()));
    }
}

// Prints what the memo shows now, without running the check again. Empty lines are dropped, so an
// empty memo passes an empty list to the printer together with the tab's title.
void Tformverif::printTab(int tab) {
    std::vector<std::string> lines;
    const QStringList text = memos_.at(static_cast<std::size_t>(tab))->toPlainText().split('\n');
    for (const QString& line : text)
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    try {
        printVerificationMemo(printer_,
                              printTitles_.at(static_cast<std::size_t>(tab)).toStdString(), lines);
    } catch (const std::exception& error) {
        services_.inform(QString::fromUtf8(error.what()));
    }
}

} // namespace tesela::maintenance
