/*
 * Lets the user build a filter condition and apply it to the dataset behind a data source. The
 * condition lives in builder_; the memo and the combo are two editors of it. Double clicks on a
 * field or operator change the builder and then redraw both, while typing in one editor updates
 * the builder and the other editor. Signals are blocked whenever code writes to an editor, so that
 * no change echoes back. aplica hands the condition to the dataset, and limpia empties it and
 * offers the earlier ones.
 */
#include "output/query_windows/tformfiltros.h"

#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tesela::output {

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, push buttons are automatic defaults unless told otherwise, and Enter in the
    // combo could press one.
    b->setAutoDefault(false);
    return b;
}

// The buddy receives the focus when the "&" letter of the caption is pressed with Alt.
QLabel* labelFor(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

Tformfiltros::Tformfiltros(ui::DataSource* source, QWidget* parent)
    : QDialog(parent), source_(source) {
    setObjectName(QStringLiteral("formfiltros"));
    setWindowTitle(QStringLiteral("Filtros"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Doubleclick to add"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    // A string_view need not end in a null character, so the length is passed along.
    for (std::string_view op : query::FilterBuilder::operators())
        ListBox2->addItem(QString::fromUtf8(op.data(), static_cast<int>(op.size())));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(90);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Enter in the combo adds no entry; its list is filled only by limpia.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);

    auto* options = new QGroupBox(QStringLiteral("Opcion de filtros"), this);
    cboxcase = new QCheckBox(QStringLiteral("Case Sensitive"), options);
    cboxcase->setObjectName(QStringLiteral("cboxcase"));
    cboxpartial = new QCheckBox(QStringLiteral("No Partial Compare"), options);
    cboxpartial->setObjectName(QStringLiteral("cboxpartial"));
    cboxpartial->setToolTip(
        QStringLiteral("Disable partial string comparisons (strings ending with '*')"));
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->addWidget(cboxcase);
    optionsLayout->addWidget(cboxpartial);

    btonaplica = button(QStringLiteral("Aplica"), QStringLiteral("btonaplica"), this);
    btonlimpia = button(QStringLiteral("Limpia"), QStringLiteral("btonlimpia"), this);
    btoncierra = button(QStringLiteral("Cierra"), QStringLiteral("btoncierra"), this);

    auto* lists = new QGridLayout;
    lists->addWidget(labelFor(QStringLiteral("&Campos"), ListBox1, this), 0, 0);
    lists->addWidget(labelFor(QStringLiteral("&Operadores"), ListBox2, this), 0, 1);
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonaplica);
    buttons->addWidget(btonlimpia);
    buttons->addWidget(btoncierra);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(labelFor(QStringLiteral("&Condición"), Memo1, this));
    layout->addWidget(Memo1);
    layout->addWidget(labelFor(QStringLiteral("&Lista"), ComboBox1, this));
    layout->addWidget(ComboBox1);
    layout->addWidget(options);
    layout->addLayout(buttons);
    resize(520, 460);

    // Connected after the widgets are filled, so no slot runs during construction.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tformfiltros::fieldChosen);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &Tformfiltros::operatorChosen);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &Tformfiltros::memoChanged);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &Tformfiltros::comboChanged);
    connect(btonaplica, &QPushButton::clicked, this, &Tformfiltros::aplica);
    connect(btonlimpia, &QPushButton::clicked, this, &Tformfiltros::limpia);
    connect(btoncierra, &QPushButton::clicked, this, &QDialog::reject);
}

void Tformfiltros::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fields are read again at each showing, since the source may have another dataset by
    // then. Without an open dataset the list stays empty.
    ListBox1->clear();
    if (db::DataSet* data = source_ ? source_->dataSet() : nullptr; data && data->active())
        for (const auto& name : query::filterFieldNames(*data))
            ListBox1->addItem(QString::fromStdString(name));
}

void Tformfiltros::showBuilder() {
    // Without the blockers setPlainText would call memoChanged and setEditText would call
    // comboChanged, each writing back into the builder while it is being shown.
    QSignalBlocker memoBlock(Memo1);
    QSignalBlocker comboBlock(ComboBox1);
    Memo1->setPlainText(QString::fromStdString(builder_.condition()));
    ComboBox1->setEditText(QString::fromStdString(builder_.comboText()));
}

void Tformfiltros::fieldChosen(QListWidgetItem* item) {
    builder_.addField(item->text().toStdString());
    showBuilder();
}

void Tformfiltros::operatorChosen(QListWidgetItem* item) {
    builder_.addOperator(item->text().toStdString());
    showBuilder();
}

void Tformfiltros::memoChanged() {
    // The memo itself is not rewritten here: setPlainText would move the cursor to the start while
    // the user types.
    builder_.setCondition(Memo1->toPlainText().toStdString());
    QSignalBlocker comboBlock(ComboBox1);
    ComboBox1->setEditText(QString::fromStdString(builder_.comboText()));
}

void Tformfiltros::comboChanged(const QString& text) {
    // The mirror of memoChanged: the combo is left alone and only the memo is rewritten.
    builder_.setComboText(text.toStdString());
    QSignalBlocker memoBlock(Memo1);
    Memo1->setPlainText(text);
}

void Tformfiltros::aplica() {
    db::DataSet* data = source_ ? source_->dataSet() : nullptr;
    // With no dataset nothing is applied and the window stays open.
    if (!data)
        return;
    // The two options reach the builder only here, so they must be set before apply() runs;
    // ticking a box alone changes nothing.
    builder_.caseSensitive = cboxcase->isChecked();
    builder_.noPartialCompare = cboxpartial->isChecked();
    try {
        std::string_view caption = builder_.apply(*data);
        setWindowTitle(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
    } catch (...) {
        // A condition that fails is reported over this window, which stays open with the text to
        // be corrected; accept() is not reached.
        ui::reportCurrentException(this);
        return;
    }
    accept();
}

void Tformfiltros::limpia() {
    builder_.clear();
    {
        // Clearing and refilling change the edit text, which would otherwise reach the builder
        // through comboChanged.
        QSignalBlocker comboBlock(ComboBox1);
        ComboBox1->clear();
        for (const auto& earlier : builder_.history())
            ComboBox1->addItem(QString::fromStdString(earlier));
        // Qt makes the first item added to an empty combo current; -1 undoes that, so no earlier
        // condition looks chosen.
        ComboBox1->setCurrentIndex(-1);
    }
    // Runs after the inner blocker has ended and sets its own; both editors then show the cleared
    // builder.
    showBuilder();
}

QStringList showFilterWindow(ui::DataSource& source, QWidget* parent) {
    Tformfiltros dialog(&source, parent);
    // exec() waits until the window closes. Its result is not examined, so the condition lines are
    // returned after Cierra as well as after Aplica.
    dialog.exec();
    QStringList lines;
    for (const auto& line : dialog.conditionLines())
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace tesela::output
