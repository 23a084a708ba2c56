/*
 * Reads the purchase or sales documents of a span of months, lists them in a grid and turns them
 * into the text lines of a tax file. muestra stops at the grid; libro goes on to put the lines in
 * the memo. aCsv then writes what the memo holds, not the grid, so libro has to run before there
 * are generated lines to save. These actions run inside attempt, which turns user and database
 * errors into a message box.
 */
#include "taxdocs/windows/tformlibrosasii.h"

#include "common/config/program_state.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "output/windows/file_dialogs.h"
#include "platform/db/error.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/document_store.h"
#include "taxdocs/tax_file_lines.h"
#include "taxdocs/tax_file_writer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

namespace {

// Takes the text as UTF-8 and passes its size, since a string_view need not end in a zero byte.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The list starts at index 0 and the months at 1, so March, month 3, is index 2; period() adds the
// 1 back.
QComboBox* monthBox(QWidget* parent, int month) {
    auto* box = new QComboBox(parent);
    for (int m = 1; m <= 12; ++m)
        box->addItem(qs(common::monthName(m)));
    box->setCurrentIndex(month - 1);
    return box;
}

QSpinBox* yearBox(QWidget* parent, int year) {
    auto* box = new QSpinBox(parent);
    // The range is set before the value, because a new spin box ends at 99 and would cut a year
    // down to that.
    box->setRange(1900, 2999);
    box->setValue(year);
    return box;
}

} // namespace

// Hands on the rates as the texts the parameters hold, without turning them into numbers.
TaxFileRates taxFileRatesOf(const store::CompanyParameters& parameters) {
    return {parameters.vouchers.vatRateText, parameters.documents.ilaRateText};
}

// Replaces the whole content of the grid; with no documents only the titles remain. The titles,
// the texts of a row and the loop over the cells must keep the same ten columns in the same order.
void showTaxFileDocuments(QTableWidget& grid, const std::vector<TaxFileDocument>& documents) {
    grid.setColumnCount(10);
    grid.setHorizontalHeaderLabels({QStringLiteral("TipoDocumento"), QStringLiteral("Documento"),
                                    QStringLiteral("Rut"), QStringLiteral("Nombre"),
                                    QStringLiteral("Fecha"), QStringLiteral("Exento"),
                                    QStringLiteral("Neto"), QStringLiteral("ValorIva"),
                                    QStringLiteral("Otros"), QStringLiteral("Total")});
    grid.setRowCount(static_cast<int>(documents.size()));
    auto amount = [](double value) {
        return qs(common::formatNumber(value, common::kAmountFormat));
    };
    for (int r = 0; r < static_cast<int>(documents.size()); ++r) {
        const TaxFileDocument& d = documents[static_cast<std::size_t>(r)];
        // A document without a date gets an empty cell. Otros is the sum of two amounts: imp1 of
        // 100 and impuestos of 250 show as 350.
        const QString texts[] = {qs(d.tipo),
                                 qs(numberText(d.documento)),
                                 qs(d.rut),
                                 qs(d.nombre),
                                 d.fecha ? qs(d.fecha->toIso()) : QString(),
                                 amount(d.exento),
                                 amount(d.neto),
                                 amount(d.valorIva),
                                 amount(d.imp1 + d.impuestos),
                                 amount(d.total)};
        // The grid takes ownership of each new item and deletes the one it replaces.
        for (int c = 0; c < 10; ++c)
            grid.setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}

// Both ends of the span start at the process month, so the first reading covers a single month.
// The references to bd and parameters are kept and must outlive the window.
Tformlibrosasii::Tformlibrosasii(store::TBD& bd, store::CompanyParameters& parameters,
                                 QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters) {
    setWindowTitle(QStringLiteral("Declaraciones Juradas Compras y Ventas"));
    const int year = bd_.state().process.year();
    const int month = bd_.state().process.month();
    // Giving this as the context of the connection ends it with the window, so a lambda that
    // captured this is not called afterwards.
    auto button = [this](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cboxmesdesde = monthBox(this, month);
    spinanodesde = yearBox(this, year);
    btonlibrocompras =
        button(QStringLiteral("Libro Compras"), [this] { libro(TaxBook::Purchases); });
    btonmuestracompras =
        button(QStringLiteral("Muestra Compras"), [this] { muestra(TaxBook::Purchases); });
    // This button and the one in the sales row do the same: aCsv takes no book and writes the
    // memo, whichever book filled it.
    btoncsvcompras = button(QStringLiteral("A CSV"), [this] { aCsv(); });
    lblregistroscompras = new QLabel(this);
    cboxmeshasta = monthBox(this, month);
    spinanohasta = yearBox(this, year);
    btonlibroventas = button(QStringLiteral("Libro Ventas"), [this] { libro(TaxBook::Sales); });
    btonmuestraventas =
        button(QStringLiteral("Muestra Ventas"), [this] { muestra(TaxBook::Sales); });
    btoncsvventas = button(QStringLiteral("A CSV"), [this] { aCsv(); });
    lblregistrosventas = new QLabel(this);
    griddocumentos = new QTableWidget(0, 10, this);
    griddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The memo is left editable, unlike the grid, so changes made by hand in the lines go into the
    // file.
    memo = new QPlainTextEdit(this);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    btonsale = button(QStringLiteral("Sale"), [this] { close(); });

    // The rows pair the start of the span with the purchase buttons and its end with the sales
    // buttons, but period() uses both ends for either book.
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("Desde"), this));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboxmesdesde, spinanodesde, btonlibrocompras,
                                         btonmuestracompras, btoncsvcompras, lblregistroscompras})
        first->addWidget(w);
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboxmeshasta, spinanohasta, btonlibroventas,
                                         btonmuestraventas, btoncsvventas, lblregistrosventas})
        second->addWidget(w);
    second->addStretch();
    second->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addWidget(griddocumentos, 1);
    layout->addWidget(memo, 1);
    // Adds the maximized flag to the state already set instead of replacing it.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Start year and month, then end year and month; both ends are handed over as chosen, without
// comparing them.
TaxFilePeriod Tformlibrosasii::period() const {
    return {spinanodesde->value(), cboxmesdesde->currentIndex() + 1, spinanohasta->value(),
            cboxmeshasta->currentIndex() + 1};
}

std::vector<std::string> Tformlibrosasii::memoLines() const {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    // split on an empty text would give one empty line; this returns no lines at all. Blank lines
    // inside the text, or after a final line break, are kept as empty strings.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

// False means that one of the two error types below was shown to the user. Other exceptions pass
// through to the caller, and an action that merely returns early counts as true.
bool Tformlibrosasii::attempt(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const common::UserError& error) {
        ui::showError(this, QString::fromUtf8(error.what()));
    } catch (const db::EngineError& error) {
        ui::showError(this, QString::fromUtf8(error.what()));
    }
    return false;
}

// Leaves the memo alone, so after it "A CSV" still writes the lines of the last libro call. If the
// reading throws, grid and count keep their former content.
void Tformlibrosasii::muestra(TaxBook book) {
    attempt([&] {
        const auto documents = readTaxFileDocuments(bd_, book, period());
        showTaxFileDocuments(*griddocumentos, documents);
        (book == TaxBook::Sales ? lblregistrosventas : lblregistroscompras)
            ->setText(qs(taxFileRecordCountText(documents.size())));
    });
}

// Reads the documents afresh rather than using those of an earlier muestra, so the lines match the
// span now chosen.
void Tformlibrosasii::libro(TaxBook book) {
    attempt([&] {
        const auto documents = readTaxFileDocuments(bd_, book, period());
        showTaxFileDocuments(*griddocumentos, documents);
        (book == TaxBook::Sales ? lblregistrosventas : lblregistroscompras)
            ->setText(qs(taxFileRecordCountText(documents.size())));
        // The grid and the count are already updated at this point; if making the lines throws,
        // the memo keeps its former text.
        const auto lines = book == TaxBook::Sales
                               ? salesBookLines(documents, taxFileRatesOf(parameters_))
                               : purchaseBookLines(documents, taxFileRatesOf(parameters_));
        QStringList text;
        for (const std::string& line : lines)
            text << qs(line);
        // Joined with the same character memoLines splits on, so unedited lines come back one for
        // one.
        memo->setPlainText(text.join(QLatin1Char('\n')));
    });
}

void Tformlibrosasii::aCsv() {
    attempt([this] {
        output::FileDialogRequest request;
        request.mode = output::FileDialogRequest::Mode::Save;
        request.title = QStringLiteral("Exportar Datos");
        request.nameFilters = {QStringLiteral("Fichero CSV (*.csv)")};
        request.defaultSuffix = QStringLiteral("csv");
        const auto chosen = output::chooseFile(this, request);
        // Leaves the action without an error when the dialog is cancelled, and nothing is written.
        if (!chosen)
            return;
        // The chosen name goes through taxFilePath first; the result is both the file written and
        // the one named in the message.
        const std::filesystem::path file =
            taxFilePath(std::filesystem::path(chosen->toStdString()));
        writeTaxFile(file, memoLines());
        // Reached only when writeTaxFile has returned without throwing, so a failed write does not
        // announce a file.
        ui::showInformation(this, QStringLiteral("Archivo grabado: ") + qs(file.string()));
    });
}

} // namespace tesela::taxdocs
