/*
 * Shows whatever dataset it is given in a read-only grid and exports the columns on view. The
 * dataset reaches the grid through dsbrowse; it is opened, stripped of its filter and given its
 * columns when the window is shown, or at once if the window is already visible. The filter window
 * comes from outside as a function and works on the same data source, and the lines it returns
 * fill the memo above the grid. Errors are reported to the user at the point where they are
 * caught, and the window stays open.
 */
#include "forms/tformbrowse.h"

#include "common/export/export_error.h"
#include "common/export/gen_export.h"
#include "common/widgets/progress_panel.h"
#include "forms/export_save_dialog.h"
#include "forms/not_yet_available.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/password_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace tesela::forms {

namespace {

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and one of them would then
    // become the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tformbrowse::Tformbrowse(QWidget* parent) : Tformform(parent) {
    setObjectName("formbrowse");
    setWindowTitle(QString::fromUtf8(kBrowseCaption));

    dsbrowse = new ui::DataSource(this);
    dsbrowse->setObjectName("dsbrowse");
    dsbrowse->setAutoEdit(false);

    lbeltabla = new QLabel;
    lbeltabla->setObjectName("lbeltabla");
    QFont font = lbeltabla->font();
    font.setBold(true);
    lbeltabla->setFont(font);
    btonplanilla = makeButton(QStringLiteral("A planilla"), "btonplanilla");
    btonfiltro = makeButton(QStringLiteral("Filtro"), "btonfiltro");
    btonsale = makeButton(QStringLiteral("&Sale"), "btonsale");
    auto* header = new QHBoxLayout;
    header->addWidget(lbeltabla, 1);
    header->addWidget(btonplanilla);
    header->addWidget(btonfiltro);
    header->addWidget(btonsale);

    pnelfiltro = new QWidget;
    pnelfiltro->setObjectName("pnelfiltro");
    auto* filterLayout = new QVBoxLayout(pnelfiltro);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    memofiltro = new QPlainTextEdit;
    memofiltro->setObjectName("memofiltro");
    memofiltro->setReadOnly(true);
    memofiltro->setMaximumHeight(memofiltro->fontMetrics().lineSpacing() * 5);
    filterLayout->addWidget(memofiltro);
    pnelfiltro->hide();

    gridbrowse = new ui::DataGrid;
    gridbrowse->setObjectName("gridbrowse");
    gridbrowse->setDataSource(dsbrowse);
    gridbrowse->setReadOnly(true);
    gridbrowse->setAllowAppend(false);
    gridbrowse->setAllowDelete(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(pnelfiltro);
    layout->addWidget(gridbrowse, 1);
    resize(800, 540);

    // openFilter has nothing to run until setFilterWindow is given a function.
    markNotYetAvailable(btonfiltro);
    connect(btonplanilla, &QPushButton::clicked, this, &Tformbrowse::exportToSheet);
    connect(btonfiltro, &QPushButton::clicked, this, &Tformbrowse::openFilter);
    connect(btonsale, &QPushButton::clicked, this, &QWidget::close);
}

Tformbrowse::~Tformbrowse() {
    // This window never deletes the dataset. The source lets go of it here, while source and grid
    // still exist: as children they are destroyed only after this body.
    dsbrowse->setDataSet(nullptr);
}

void Tformbrowse::setDataSet(db::DataSet* dataSet) {
    dsbrowse->setDataSet(dataSet);
    // A hidden window leaves the work to showEvent, so a closed dataset can be handed over and is
    // opened only when needed.
    if (isVisible())
        prepareDataSet();
}

db::DataSet* Tformbrowse::dataSet() const {
    return dsbrowse->dataSet();
}

void Tformbrowse::setFilterWindow(FilterWindow window) {
    filterWindow_ = std::move(window);
    if (filterWindow_)
        markAvailable(btonfiltro);
    else
        markNotYetAvailable(btonfiltro);
}

// Preparing comes before the base class call and happens at each show, so a filter left from an
// earlier use is dropped.
void Tformbrowse::showEvent(QShowEvent* event) {
    prepareDataSet();
    Tformform::showEvent(event);
}

void Tformbrowse::prepareDataSet() {
    auto* data = dataSet();
    // Set before the null check, so that the label is emptied when there is no dataset.
    lbeltabla->setText(shownName());
    if (!data)
        return;
    try {
        if (!data->active())
            data->open();
        data->setFiltered(false);
        data->setFilterText("");
    } catch (...) {
        // After a failure the steps below still run: the old filter lines go away, and showColumns
        // does nothing if the dataset did not open.
        ui::reportCurrentException(this);
    }
    showFilterLines({});
    showColumns();
}

QString Tformbrowse::shownName() const {
    auto* data = dataSet();
    if (!data)
        return {};
    // A table is shown under its table name, which can differ from the name given to the dataset
    // object; other datasets have only the latter.
    if (auto* table = dynamic_cast<db::Table*>(data))
        return QString::fromStdString(table->tableName());
    return QString::fromStdString(data->name);
}

// A field is hidden if either the shown name or the dataset's own name marks it as a password, so
// renaming a table's dataset object does not reveal the field.
bool Tformbrowse::hiddenField(const std::string& fieldName) const {
    const QString name = shownName();
    return store::isPasswordField(name.toStdString(), fieldName) ||
           store::isPasswordField(dataSet() ? dataSet()->name : std::string(), fieldName);
}

void Tformbrowse::showColumns() {
    auto* data = dataSet();
    if (!data || !data->active())
        return;
    std::vector<ui::GridColumn> columns;
    for (int i = 0; i < data->fieldCount(); ++i) {
        const std::string name = data->fieldAt(i).name();
        if (!hiddenField(name) && data->fieldProps(name).visible)
            columns.push_back(ui::GridColumn{name, {}, 0, true, {}});
    }
    gridbrowse->setColumns(std::move(columns));
}

void Tformbrowse::exportToSheet() {
    auto* data = dataSet();
    if (!data || !data->active())
        return;
    const std::optional<QString> file = askExportFileName(this, windowTitle());
    if (!file)
        return;
    std::vector<common::ExportColumn> columns;
    // The export follows the grid's columns and their order. The password test is repeated because
    // grid() lets callers set columns that did not pass through showColumns.
    for (const auto& column : gridbrowse->dataModel().columns())
        if (!hiddenField(column.field))
            columns.push_back({column.field, column.title.toStdString()});

    common::TGenExport exporter;
    exporter.Destino = file->toStdString();
    exporter.Solapa = kBrowseSheetName;
    exporter.Tipo = common::TGenExportType::ExExcel;
    try {
        // The panel is made at the first progress report, when the total is known, and that report
        // does not step it: reports 0, 1, 2, 3 of 3 make the panel and then step it three times.
        // The callback holds a reference to this local, so the exporter must not run outside this
        // block.
        std::optional<common::ProgressPanel> panel;
        exporter.onProgress = [&](int row, int total) {
            if (!panel)
                panel.emplace(this, total, QString::fromUtf8("Progreso exportación"));
            else if (row > 0)
                panel->step();
        };
        const common::ExportResult result = exporter.exportDataGrid(*data, columns);
        // Closes the panel before the message box opens; on an exception, leaving the block does
        // the same.
        panel.reset();
        if (result.written)
            ui::showInformation(this, QString::fromStdString(result.message));
    } catch (const common::ExportError& error) {
        // Some export errors only inform the user and are shown without the error box.
        if (error.isInformation())
            ui::showInformation(this, QString::fromUtf8(error.what()));
        else
            ui::showError(this, QString::fromUtf8(error.what()));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformbrowse::openFilter() {
    if (!filterWindow_ || !dataSet())
        return;
    try {
        // If the filter window throws, the lines shown before stay.
        showFilterLines(filterWindow_(*dsbrowse, this));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformbrowse::showFilterLines(const QStringList& lines) {
    memofiltro->setPlainText(lines.join(QLatin1Char('\n')));
    pnelfiltro->setVisible(!lines.isEmpty());
}

} // namespace tesela::forms
