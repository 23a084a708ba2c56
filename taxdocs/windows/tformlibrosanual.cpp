/*
 * Shows, exports and prints one of three books for a span of months. request() turns the controls
 * into an AnnualBookRequest, and selectDocuments uses it to fill shown_ and the grid of that book
 * when a date or the book changes and when the window becomes active. exportBook writes shown_ as
 * it stands, while printBook reads the documents again with a request of its own.
 */
#include "taxdocs/windows/tformlibrosanual.h"

#include "common/config/program_state.h"
#include "common/export/export_error.h"
#include "common/export/gen_export.h"
#include "common/widgets/paper_question.h"
#include "output/windows/file_dialogs.h"
#include "output/windows/string_grid_window.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

using output::fillTable;
using output::qs;
using output::runShowingErrors;

namespace {

QDateEdit* annualDatePicker(const char* name, const QDate& date, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    // Holds each date inside one year, because the request carries a single year and two months.
    picker->setDateRange(QDate(date.year(), 1, 1), QDate(date.year(), 12, 31));
    picker->setDate(date);
    return picker;
}

QTableWidget* bookGrid(const char* name, QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

} // namespace

Tformlibrosanual::Tformlibrosanual(store::TBD& bd, const store::CompanyParameters& parameters,
                                   common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), printer_(printer) {
    setObjectName(QStringLiteral("formlibrosanual"));
    setWindowTitle(QStringLiteral("Libros Anuales"));
    const int year = bd_.state().process.year();
    editdesde = annualDatePicker("editdesde", QDate(year, 1, 1), this);
    edithasta = annualDatePicker("edithasta", QDate(year, 12, 31), this);
    editlibro = new QComboBox(this);
    editlibro->setObjectName(QStringLiteral("editlibro"));
    // The order matters: chosenBook goes by the index, 0 for sales, 1 for purchases and 2 for
    // fees.
    editlibro->addItems({QStringLiteral("Libro de Ventas"), QStringLiteral("Libo de Compras"),
                         QStringLiteral("Libro de Honorarios")});
    cboxunalinea = new QCheckBox(QStringLiteral("En una línea"), this);
    btonplanilla = new QPushButton(QStringLiteral("A Planilla"), this);
    btonpdf = new QPushButton(QStringLiteral("A PDF"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    Ventas = bookGrid("Ventas", this);
    COMPRAS = bookGrid("COMPRAS", this);
    BolHonorarios = bookGrid("BolHonorarios", this);

    // Connected only now, so that giving the controls their first values does not run
    // selectDocuments while the grids are still null. cboxunalinea is not connected: its state
    // counts from the next request() on.
    connect(editdesde, &QDateEdit::dateChanged, this, &Tformlibrosanual::selectDocuments);
    connect(edithasta, &QDateEdit::dateChanged, this, &Tformlibrosanual::selectDocuments);
    connect(editlibro, &QComboBox::currentIndexChanged, this, &Tformlibrosanual::selectDocuments);
    connect(btonplanilla, &QPushButton::clicked, this, &Tformlibrosanual::exportBook);
    connect(btonpdf, &QPushButton::clicked, this, &Tformlibrosanual::printBook);
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);

    auto* choice = new QFormLayout;
    choice->addRow(QStringLiteral("&Desde"), editdesde);
    choice->addRow(QStringLiteral("&Hasta"), edithasta);
    choice->addRow(QStringLiteral("Libro"), editlibro);
    choice->addRow(QString(), cboxunalinea);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btonplanilla, btonpdf, btonsale})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    for (QTableWidget* grid : {Ventas, COMPRAS, BolHonorarios})
        layout->addWidget(grid);
    resize(1000, 600);
    // The first reading, needed because none of the signals has fired yet; it also hides the two
    // grids not chosen.
    selectDocuments();
}

// An index of -1, nothing selected, falls to the default and gives sales.
AnnualBook Tformlibrosanual::chosenBook() const {
    switch (editlibro->currentIndex()) {
    case 1:
        return AnnualBook::Purchases;
    case 2:
        return AnnualBook::Fees;
    default:
        return AnnualBook::Sales;
    }
}

AnnualBookRequest Tformlibrosanual::request() const {
    AnnualBookRequest r;
    r.book = chosenBook();
    r.year = bd_.state().process.year();
    // Only the months count: 15/03 to 02/05 gives 3 to 5, and the days are dropped.
    r.fromMonth = editdesde->date().month();
    r.toMonth = edithasta->date().month();
    r.oneLine = cboxunalinea->isChecked();
    r.withholdingText = parameters_.vouchers.withholdingRateText;
    return r;
}

// Sales leaves the switch and shares the return below it, so there is a grid for whatever value
// comes in.
QTableWidget* Tformlibrosanual::gridOf(AnnualBook book) const {
    switch (book) {
    case AnnualBook::Purchases:
        return COMPRAS;
    case AnnualBook::Fees:
        return BolHonorarios;
    case AnnualBook::Sales:
        break;
    }
    return Ventas;
}

// Takes the request once, so the visible grid, the documents and the column kinds belong to the
// same book even though the controls are not read again.
void Tformlibrosanual::selectDocuments() {
    const AnnualBookRequest r = request();
    for (AnnualBook book : {AnnualBook::Sales, AnnualBook::Purchases, AnnualBook::Fees})
        gridOf(book)->setVisible(book == r.book);
    // Emptied before the reading: if annualBookGrid throws, the assignment does not happen, and no
    // rows of the former book are left to be shown or exported under the new one.
    shown_.clear();
    runShowingErrors(this, [&] { shown_ = annualBookGrid(bd_, r); });
    fillTable(*gridOf(r.book), shown_, annualBookGridKinds(r.book));
}

void Tformlibrosanual::changeEvent(QEvent* event) {
    forms::Tformform::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow keeps the gain, so coming back to the window reads the documents anew.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        selectDocuments();
}

void Tformlibrosanual::exportBook() {
    // As every "A Excel", but the dialog proposes the book's name rather than the caption.
    const AnnualBook book = chosenBook();
    // One name for the file proposed in the dialog and for Solapa.
    const std::string name = annualBookName(book);
    const std::optional<QString> file =
        output::chooseFile(this, output::exportSaveRequest(qs(name)));
    // A cancelled dialog ends here, before an exporter exists.
    if (!file)
        return;
    try {
        common::TGenExport exporter;
        exporter.Destino = file->toStdString();
        exporter.Solapa = name;
        exporter.Tipo = common::TGenExportType::ExExcel;
        // The same kinds that selectDocuments gave fillTable, so they fit the columns of shown_.
        exporter.columnKinds = annualBookGridKinds(book);
        const common::ExportResult result = exporter.exportStringGrid(shown_);
        // When nothing was written and nothing was thrown, no message appears.
        if (result.written)
            ui::showInformation(this, qs(result.message));
    } catch (const common::ExportError& error) {
        // An ExportError may be a notice rather than a failure, and then gets the information box.
        // Other exception types are not caught here.
        if (error.isInformation())
            ui::showInformation(this, qs(error.what()));
        else
            ui::showError(this, qs(error.what()));
    }
}

void Tformlibrosanual::printBook() {
    runShowingErrors(this, [&] {
        // The paper question comes first; if it throws, nothing is read or printed.
        common::askPaperMode(printer_, this);
        // The same request goes to the reading and to the printing, so documents read for months 3
        // to 5 are also laid out as 3 to 5.
        const AnnualBookRequest r = request();
        printAnnualBook(printer_, r, readAnnualDocuments(bd_, r));
    });
}

} // namespace tesela::taxdocs
