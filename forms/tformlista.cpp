/*
 * Lets the user pick one row, either from a caller's dataset (listDataSet) or from a list built
 * here by caption (listKind). A built list is read by search(), through a query or through the
 * auxiliaries table, and read again when the order changes or a row may have been inserted. The
 * caller sets up the list, calls choose(), which runs the window modally, and then reads the key
 * and chosenValue(). These are copied as text when the row is accepted, because hiding the window
 * detaches the rows.
 */
#include "forms/tformlista.h"

#include "platform/text/ascii_case.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/filter_conditions.h"
#include "store/catalog/table_catalog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tesela::forms {

namespace {

QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tformlista::Tformlista(db::Session& session, QWidget* parent)
    : Tformform(parent), session_(session) {
    setObjectName("formlista");
    build();
    // Starts with no insert action, which leaves "Ingresa" disabled.
    setInsertAction({});
}

Tformlista::~Tformlista() {
    // query_ and auxiliaries_ are members and die before the data source, a child object, so the
    // source must let go of them first.
    dslista->setDataSet(nullptr);
}

void Tformlista::build() {
    dslista = new ui::DataSource(this);
    dslista->setObjectName("dslista");
    dslista->setAutoEdit(false);

    lboxlista = new ui::DataGrid;
    lboxlista->setObjectName("lboxlista");
    lboxlista->setDataSource(dslista);
    lboxlista->setReadOnly(true);
    lboxlista->setAllowAppend(false);
    lboxlista->setAllowDelete(false);
    lboxlista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lboxlista->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lboxlista, &QAbstractItemView::doubleClicked, this, [this] { acepta(); });

    pnelorden = new QGroupBox(QStringLiteral("Orden"));
    pnelorden->setObjectName("pnelorden");
    rbrut = new QRadioButton(QStringLiteral("Rut"));
    rbrut->setObjectName("rbrut");
    rbnombre = new QRadioButton(QStringLiteral("Nombre"));
    rbnombre->setObjectName("rbnombre");
    // Checked before the signals are connected, so building the window does not call setOrder.
    rbnombre->setChecked(true);
    auto* orderLayout = new QHBoxLayout(pnelorden);
    orderLayout->addWidget(rbrut);
    orderLayout->addWidget(rbnombre);
    orderLayout->addStretch(1);
    auto* orderGroup = new QButtonGroup(this);
    orderGroup->addButton(rbrut);
    orderGroup->addButton(rbnombre);
    connect(rbrut, &QRadioButton::toggled, this, [this](bool on) {
        // A change of order toggles both buttons; only the one switched on acts.
        if (on)
            setOrder(PickListOrder::Rut);
    });
    connect(rbnombre, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setOrder(PickListOrder::Nombre);
    });

    pnelfiltro = new QWidget;
    pnelfiltro->setObjectName("pnelfiltro");
    auto* filterLabel = new QLabel(QStringLiteral("Filtro :"));
    editfiltro = new QLineEdit;
    editfiltro->setObjectName("editfiltro");
    filterLabel->setBuddy(editfiltro);
    btonbuscar = makeButton(QStringLiteral("&Buscar"), "btonbuscar");
    auto* filterLayout = new QHBoxLayout(pnelfiltro);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->addWidget(filterLabel);
    filterLayout->addWidget(editfiltro, 1);
    filterLayout->addWidget(btonbuscar);
    connect(btonbuscar, &QPushButton::clicked, this, &Tformlista::search);

    btonacepta = makeButton(QStringLiteral("&Acepta"), "btonacepta");
    btoncancela = makeButton(QStringLiteral("&Cancela"), "btoncancela");
    btoningresa = makeButton(QStringLiteral("&Ingresa"), "btoningresa");
    connect(btonacepta, &QPushButton::clicked, this, &Tformlista::acepta);
    connect(btoncancela, &QPushButton::clicked, this, &Tformlista::cancela);
    connect(btoningresa, &QPushButton::clicked, this, &Tformlista::ingresa);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btoningresa);
    buttons->addStretch(1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnelorden);
    layout->addWidget(pnelfiltro);
    layout->addWidget(lboxlista, 1);
    layout->addLayout(buttons);
    resize(560, 460);
    showKindPanels(false);
}

void Tformlista::showKindPanels(bool shown) {
    pnelorden->setVisible(shown);
    pnelfiltro->setVisible(shown);
}

void Tformlista::listDataSet(db::DataSet& data, const QString& caption, std::string_view listFields,
                             std::string_view keyField) {
    releaseOwnRows();
    // Without a kind, search() and the order buttons leave the caller's rows alone.
    kind_.reset();
    setWindowTitle(caption);
    showKindPanels(false);
    keyField_ = keyField;
    listFields_ = listFields;
    dslista->setDataSet(&data);
    lboxlista->setColumns(listFields_);
}

bool Tformlista::listKind(const QString& caption) {
    auto kind = pickListKindOf(caption.toStdString());
    // An unknown caption returns before anything is changed, so the list shown until then stays.
    if (!kind)
        return false;
    releaseOwnRows();
    kind_ = std::move(kind);
    setWindowTitle(caption);
    showKindPanels(true);
    // The case does not matter: chosenValue() looks fields up in lower case, so "Rut" finds the
    // column "rut".
    keyField_ = "Rut";
    order_ = PickListOrder::Nombre;
    // The order is already set above, so the buttons only have to show it; the single search comes
    // at the end.
    const QSignalBlocker blockRut(rbrut);
    const QSignalBlocker blockName(rbnombre);
    rbnombre->setChecked(true);
    editfiltro->clear();
    search();
    return true;
}

void Tformlista::setOrder(PickListOrder order) {
    // The same order again neither touches the buttons nor reads the rows.
    if (order_ == order)
        return;
    order_ = order;
    // Checking the button would otherwise call setOrder a second time through toggled.
    const QSignalBlocker blockRut(rbrut);
    const QSignalBlocker blockName(rbnombre);
    (order == PickListOrder::Rut ? rbrut : rbnombre)->setChecked(true);
    if (kind_)
        search();
}

// Only fills the box: the rows change at the next search(). Call it after listKind(), which clears
// the text.
void Tformlista::setFilterText(const QString& text) {
    editfiltro->setText(text);
}

void Tformlista::setInsertAction(std::function<void()> action) {
    insertAction_ = std::move(action);
    btoningresa->setEnabled(static_cast<bool>(insertAction_));
}

std::string Tformlista::databaseOf(const std::string& table) const {
    const auto* entry = store::findTableSpec(table);
    // A table that the catalogue does not know is looked for in the kContabilidad database.
    return entry ? entry->databaseName : std::string(store::databases::kContabilidad);
}

void Tformlista::search() {
    if (!kind_)
        return;
    try {
        if (kind_->source == PickListSource::Query)
            listQuery();
        else
            listAuxiliaries();
        // Set once the rows are open, since the order also decides which column comes first. If
        // opening fails, the grid keeps its former columns.
        listFields_ = pickListColumns(*kind_, order_);
        lboxlista->setColumns(listFields_);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformlista::listQuery() {
    if (!query_)
        query_ = std::make_unique<db::Query>(session_, databaseOf(kind_->table));
    // The query object is kept between searches, so the last result is closed before its SQL and
    // parameter change.
    query_->close();
    query_->setDatabaseName(databaseOf(kind_->table));
    query_->setSql(pickListSql(*kind_, order_));
    // The typed text is a value of the query, never a piece of its SQL.
    query_->setParam(kPickListFilterParameter, db::Value{editfiltro->text().toStdString()});
    query_->name = kind_->caption;
    dslista->setDataSet(query_.get());
    query_->open();
}

void Tformlista::listAuxiliaries() {
    if (!auxiliaries_)
        auxiliaries_ = std::make_unique<db::Table>(session_);
    auxiliaries_->close();
    auxiliaries_->setDatabaseName(databaseOf(kind_->table));
    auxiliaries_->setTableName(kind_->table);
    auxiliaries_->name = kind_->caption;
    auxiliaries_->setIndexName(auxiliaryIndexFor(order_));
    // Blanks around the text are dropped here, so "  per " looks for "per*" in the filter field,
    // and blanks alone count as no filter.
    const std::string typed = editfiltro->text().trimmed().toStdString();
    if (typed.empty()) {
        // The table object is reused, so the filter of an earlier search must be turned off
        // explicitly.
        auxiliaries_->setFiltered(false);
        auxiliaries_->setFilterText("");
    } else {
        // Names that start with the text, case aside; the text goes in as a quoted literal.
        auxiliaries_->setFilterOptions(db::FilterOptions{true, false});
        auxiliaries_->setFilterText(ui::filterFieldName(kind_->filterField) + " = " +
                                    ui::quoteFilterLiteral(typed + "*"));
        auxiliaries_->setFiltered(true);
    }
    dslista->setDataSet(auxiliaries_.get());
    auxiliaries_->open();
    // Both ends of the range are the caption, which keeps the rows of one type: for "PERSONAL" the
    // range runs from PERSONAL to PERSONAL on the index chosen above.
    auxiliaries_->setRange({db::Value{kind_->caption}}, {db::Value{kind_->caption}});
}

db::DataSet* Tformlista::listedDataSet() const {
    return dslista->dataSet();
}

// The result of exec() is not needed: the key is cleared first and set only by acepta(), so a
// window closed in another way gives nothing.
std::optional<std::string> Tformlista::choose() {
    chosenKey_.reset();
    chosenRow_.clear();
    exec();
    return chosenKey_;
}

// Returns empty text both for an empty field and for a name the row does not have.
std::string Tformlista::chosenValue(std::string_view fieldName) const {
    const auto it = chosenRow_.find(text::toAsciiLower(fieldName));
    return it == chosenRow_.end() ? std::string() : it->second;
}

void Tformlista::takeChosenRow() {
    chosenKey_.reset();
    chosenRow_.clear();
    auto* data = listedDataSet();
    // With no row to take, the key stays unset and acepta() ends as a cancel.
    if (!data || !data->active() || data->isEmpty())
        return;
    // The whole row is copied, not just the key, so that callers can ask for other fields after
    // the window has released its data.
    for (int i = 0; i < data->fieldCount(); ++i) {
        auto field = data->fieldAt(i);
        chosenRow_[text::toAsciiLower(field.name())] = field.asString();
    }
    // Set last, so an error while reading the fields leaves no key behind. If the key field is
    // missing from the row, the key is set but empty.
    chosenKey_ = chosenValue(keyField_);
}

void Tformlista::acepta() {
    try {
        takeChosenRow();
    } catch (...) {
        ui::reportCurrentException(this);
        // The window stays open after the message, so the user can try again or cancel.
        return;
    }
    if (chosenKey_)
        accept();
    else
        reject();
}

void Tformlista::cancela() {
    chosenKey_.reset();
    chosenRow_.clear();
    reject();
}

void Tformlista::ingresa() {
    if (!insertAction_)
        return;
    try {
        insertAction_();
    } catch (...) {
        ui::reportCurrentException(this);
    }
    // Reads a built list again so that a new row appears, even after a reported error; for a
    // caller's dataset this does nothing.
    search();
}

// The base class would leave Enter to a data grid, so the list is tested first. The walk through
// the parents also catches the grid's inner widgets, such as a cell editor.
bool Tformlista::handleEnter(QWidget* focused) {
    // Enter on the list picks the row under the cursor.
    for (QWidget* w = focused; w && w != this; w = w->parentWidget())
        if (w == lboxlista) {
            acepta();
            return true;
        }
    return Tformform::handleEnter(focused);
}

void Tformlista::showEvent(QShowEvent* event) {
    // hideEvent drops the rows but keeps the kind, so showing the window again reads them afresh.
    // A caller's dataset is not restored this way and must be given again through listDataSet().
    if (kind_ && !listedDataSet())
        search();
    Tformform::showEvent(event);
    // With the focus on the list, Enter picks a row straight away.
    lboxlista->setFocus();
}

void Tformlista::hideEvent(QHideEvent* event) {
    // Nothing is held between two uses: another company may be selected in between, and the
    // caller's dataset may be gone.
    releaseOwnRows();
    // Detaches the caller's dataset too, which releaseOwnRows() leaves in place.
    dslista->setDataSet(nullptr);
    Tformform::hideEvent(event);
}

void Tformlista::releaseOwnRows() {
    auto* listed = dslista->dataSet();
    // Only a dataset owned by this window is detached, and that happens before it is closed below.
    // Both objects are kept for the next search.
    if (listed && (listed == query_.get() || listed == auxiliaries_.get()))
        dslista->setDataSet(nullptr);
    if (query_)
        query_->close();
    if (auxiliaries_)
        auxiliaries_->close();
}

} // namespace tesela::forms
