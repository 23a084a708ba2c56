/*
 * Reads a spreadsheet into a table for the user to look over and accept. readFile() first reads
 * the whole sheet into memory, then showGrid() fills the table, and last showResult() opens the
 * report of the reading. Reading guards both long stages: it holds the buttons off, moves the
 * gauge and runs the event loop, through which reject() can ask for a stop. Callers take the cells
 * from grid() and the two options from overwrite() and updateAtOnce().
 */
#include "output/windows/tformexcel.h"

#include "common/widgets/progress_panel.h"
#include "output/listing/sheet_grid.h"
#include "output/windows/file_dialogs.h"
#include "output/windows/tformhoja.h"
#include "platform/sheet/cell_reference.h"
#include "platform/sheet/sheet_error.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::output {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Tformexcel::Tformexcel(common::LinePrinter* printer, QWidget* parent)
    : QDialog(parent), printer_(printer) {
    setObjectName("formexcel");
    setWindowTitle(QStringLiteral("Planilla Excel"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    btonlee = new QPushButton(QStringLiteral("&Lee XLS"));
    btonlee->setObjectName("btonlee");
    btonacepta = new QPushButton(QStringLiteral("&Acepta"));
    btonacepta->setObjectName("btonacepta");
    // Stays off until a reading succeeds, so an empty table cannot be accepted with it.
    btonacepta->setEnabled(false);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"));
    btoncancela->setObjectName("btoncancela");
    connect(btonlee, &QPushButton::clicked, this, &Tformexcel::chooseAndRead);
    connect(btonacepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);

    cboxhoja = new QCheckBox(QStringLiteral("Lee desde la hoja (pestaña)"));
    cboxhoja->setObjectName("cboxhoja");
    edithoja = new QLineEdit;
    edithoja->setObjectName("edithoja");
    edithoja->setEnabled(false);
    edithoja->setPlaceholderText(QStringLiteral("Nombre de la hoja"));
    // The signal fires only on a change, which is why the edit was disabled by hand above to match
    // the unticked box.
    connect(cboxhoja, &QCheckBox::toggled, edithoja, &QLineEdit::setEnabled);
    cboxsobreescribe = new QCheckBox(QStringLiteral("Sobre escribe Información"));
    cboxsobreescribe->setObjectName("cboxsobreescribe");
    cboxactualiza = new QCheckBox(QStringLiteral("Actualiza de Inmediato"));
    cboxactualiza->setObjectName("cboxactualiza");

    lbelarchivo = new QLabel;
    lbelarchivo->setObjectName("lbelarchivo");
    lbelarchivo->setTextInteractionFlags(Qt::TextSelectableByMouse);

    gridie = new QTableWidget;
    gridie->setObjectName("gridie");
    gridie->horizontalHeader()->setDefaultSectionSize(120);
    gridie->setWordWrap(false);
    gridie->verticalHeader()->setDefaultSectionSize(22);

    auto* options = new QGroupBox(QStringLiteral("Opciones"));
    auto* optionsLayout = new QGridLayout(options);
    optionsLayout->addWidget(cboxhoja, 0, 0);
    optionsLayout->addWidget(edithoja, 0, 1);
    optionsLayout->addWidget(cboxsobreescribe, 1, 0);
    optionsLayout->addWidget(cboxactualiza, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonlee);
    buttons->addWidget(lbelarchivo, 1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(options);
    layout->addWidget(gridie, 1);
    resize(720, 480);
}

bool Tformexcel::overwrite() const {
    return cboxsobreescribe->isChecked();
}

bool Tformexcel::updateAtOnce() const {
    return cboxactualiza->isChecked();
}

bool Tformexcel::chooseAndRead() {
    const std::optional<QString> file = chooseFile(this, spreadsheetOpenRequest());
    // A cancelled dialog gives false and leaves the table untouched.
    return file && readFile(*file);
}

// The reading under way: the buttons that would start another one are off, the progress
// panel is over the window, and each step repaints it and lets the window see a stop.
class Tformexcel::Reading {
public:
    explicit Reading(Tformexcel& window)
        : window_(window), panel_(&window, kGaugeSteps, QStringLiteral("Leyendo planilla")),
          leeWasEnabled_(window.btonlee->isEnabled()),
          aceptaWasEnabled_(window.btonacepta->isEnabled()) {
        // Set before the events are processed below, because they can already deliver a "&Cancela"
        // that reject() must treat as a stop.
        window_.reading_ = true;
        // A stop left over from an earlier reading would otherwise end this one at its first step.
        window_.stopAsked_ = false;
        window_.btonlee->setEnabled(false);
        window_.btonacepta->setEnabled(false);
        QApplication::processEvents(); // the panel shows before the file is opened
    }
    // Runs on every way out of readFile(), errors and stops included, so the buttons cannot stay
    // disabled.
    ~Reading() {
        window_.reading_ = false;
        window_.btonlee->setEnabled(leeWasEnabled_);
        window_.btonacepta->setEnabled(aceptaWasEnabled_);
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // A new stage of the work, the gauge back at 0.
    void stage(const QString& caption) {
        if (auto* label = panel_.panel()->findChild<QLabel*>(QStringLiteral("lbelprogreso"))) {
            label->setText(caption);
        }
        // No gauge value equals -1, so the next call repaints even if the gauge already stood at
        // 0.
        shown_ = -1;
        advance(0, 1);
    }
    // False once a stop was asked.
    bool advance(std::size_t done, std::size_t total) {
        // The product comes before the division to keep the fraction: 37 of 250 gives 3700 / 250 =
        // 14. With a total of 0 there is nothing to do and the gauge shows 100.
        const int value = total == 0 ? kGaugeSteps : static_cast<int>(done * kGaugeSteps / total);
        // Events run only when the percentage changes: with 2000 rows that is once every 20 rows,
        // which is also how often a stop can be noticed.
        if (value != shown_) {
            shown_ = value;
            panel_.gauge()->setValue(value);
            panel_.panel()->repaint();
            // User input is let through here on purpose, as a click on "&Cancela" or the Escape
            // key has to reach reject().
            QApplication::processEvents();
        }
        return !window_.stopAsked_;
    }
    // The buttons as the reading leaves them: "&Acepta" is on after a reading that succeeded,
    // off once the grid was emptied.
    void succeeded() { aceptaWasEnabled_ = true; }
    void emptied() { aceptaWasEnabled_ = false; }

private:
    static constexpr int kGaugeSteps = 100;

    Tformexcel& window_;
    common::ProgressPanel panel_;
    bool leeWasEnabled_;
    bool aceptaWasEnabled_;
    int shown_ = -1;
};

bool Tformexcel::readFile(const QString& path) {
    // Events processed during a reading could lead back here; the second call is refused so that
    // two readings never share the table and the flags.
    if (reading_) {
        return false;
    }
    // The typed name counts only while its box is ticked, even if text remains in the disabled
    // edit.
    const std::string sheetName = cboxhoja->isChecked() ? edithoja->text().toStdString() : "";
    Reading reading(*this);
    std::optional<SheetGrid> read;
    try {
        // The callback returns false once a stop was asked, and the reader then hands back no
        // sheet.
        read = readSheetGrid(
            path.toStdString(), sheetName,
            [&](std::size_t placed, std::size_t total) { return reading.advance(placed, total); });
    } catch (const sheet::SheetError& error) {
        ui::showError(this, qs(error.what()));
        return false;
    } catch (...) {
        ui::reportCurrentException(this);
        return false;
    }
    if (!read) {
        return false; // stopped: the grid is as it was
    }
    reading.stage(QStringLiteral("Mostrando planilla"));
    // On a stop here the earlier contents are already gone, unlike a stop during the reading
    // above.
    if (!showGrid(*read, reading)) {
        return false;
    }
    lbelarchivo->setText(QFileInfo(path).fileName());
    // The button itself is switched on later, when the destructor of the reading applies this
    // state.
    reading.succeeded();
    showResult(readReportLines(*read));
    return true;
}

// The "&Cancela" button, Escape and closing the window all arrive here. During a reading they only
// raise the flag, so the dialog stays open until readFile() has unwound; a second press then
// closes it.
void Tformexcel::reject() {
    if (reading_) {
        stopAsked_ = true;
        return;
    }
    QDialog::reject();
}

// The grid is filled once the whole sheet is read. A stop while it fills empties it: half a
// sheet must not be taken for the sheet.
bool Tformexcel::showGrid(const SheetGrid& read, Reading& reading) {
    // This drops the items and header labels but keeps the table's size, so the counts are set
    // separately, here and after a stop.
    gridie->clear();
    gridie->setColumnCount(read.columns);
    gridie->setRowCount(static_cast<int>(read.rows.size()));
    // Columns and rows labelled as the spreadsheet labels them, so a reported cell is found.
    QStringList columnLabels;
    for (int c = 0; c < read.columns; ++c) {
        columnLabels << qs(sheet::columnLetters(c));
    }
    // Qt labels only columns and rows that exist, so the counts must be set before the labels.
    gridie->setHorizontalHeaderLabels(columnLabels);
    QStringList rowLabels;
    // The labels come from the sheet's own row numbers, not from the position in the table.
    for (const int row : read.sheetRows) {
        rowLabels << QString::number(row);
    }
    gridie->setVerticalHeaderLabels(rowLabels);
    QFont names = gridie->font();
    names.setBold(true);
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
        const auto& row = read.rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Row 0 gets an item even for an empty cell, so the whole row of names carries the
            // bold font.
            if (row[c].empty() && r > 0) {
                continue; // an empty cell needs no item: grid() reads it as ""
            }
            auto* item = new QTableWidgetItem(qs(row[c]));
            if (r == 0) {
                item->setFont(names); // the row of column names, as a fixed row shows
            }
            gridie->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
        // Counting from r + 1 brings the gauge to 100 on the last row: with 50 rows the first
        // gives 2 and the last 100.
        if (!reading.advance(r + 1, read.rows.size())) {
            gridie->clear();
            gridie->setRowCount(0);
            gridie->setColumnCount(0);
            // After an earlier success "&Acepta" would otherwise come back on over an empty table.
            reading.emptied();
            return false;
        }
    }
    return true;
}

// Reads the table as it stands now, including changes typed into it. Every row has as many entries
// as the table has columns, and row 0 holds the column names.
common::StringGrid Tformexcel::grid() const {
    common::StringGrid rows;
    rows.reserve(static_cast<std::size_t>(gridie->rowCount()));
    for (int r = 0; r < gridie->rowCount(); ++r) {
        std::vector<std::string> row(static_cast<std::size_t>(gridie->columnCount()));
        for (int c = 0; c < gridie->columnCount(); ++c) {
            if (const QTableWidgetItem* item = gridie->item(r, c)) {
                row[static_cast<std::size_t>(c)] = item->text().toStdString();
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Tformexcel::showResult(std::vector<std::string> lines) {
    // The window of an earlier reading is closed first, so at most one report is open for this
    // dialog.
    if (resultWindow_) {
        disconnect(resultWindow_, nullptr, this, nullptr); // closing it now accepts nothing
        resultWindow_->close();
        resultWindow_->deleteLater();
    }
    auto* window = new Tformhoja(std::move(lines), printer_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    resultWindow_ = window;
    // The option is read when the report opens; ticking it afterwards does not affect this report.
    if (updateAtOnce()) {
        // finished comes however the report is closed, so even dismissing it accepts this dialog.
        connect(window, &QDialog::finished, this, [this] { accept(); });
    }
    // open() returns at once, which lets readFile() end and the reading flag drop while the report
    // is still showing. A blocking call would keep the reading alive until the report closed.
    window->open();
}

} // namespace tesela::output
