/*
 * Lets the user choose a table's order and find rows by typing. A click on a radio button goes to
 * setOrder, which switches the table's index; typed text goes to search, which moves the cursor
 * along whichever index is current. Both act directly on the caller's table, which must outlive
 * the panel because the destructor still uses it.
 */
#include "registers/windows/register_search_panel.h"

#include "platform/db/table.h"
#include "platform/ui/error_report.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tesela::registers {

RegisterSearchPanel::RegisterSearchPanel(db::Table& table, std::vector<RegisterOrder> orders,
                                         int initial, QWidget* parent)
    : QWidget(parent), table_(table), orders_(std::move(orders)) {
    setObjectName("pnelbusca");
    auto* box = new QGroupBox(QStringLiteral("Ordenado por"));
    box->setObjectName("rgorden");
    auto* boxLayout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        auto* button = new QRadioButton(orders_[i].caption);
        button->setObjectName(QStringLiteral("rborden%1").arg(i));
        // The button's id is its position in orders_, which setOrder receives on a click.
        group->addButton(button, static_cast<int>(i));
        boxLayout->addWidget(button);
        buttons_.push_back(button);
    }
    // idClicked comes from clicks, not from setChecked, so setOrder does not trigger itself.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { setOrder(id); });

    auto* label = new QLabel(QStringLiteral("&BUSCA"));
    editbusca = new QLineEdit;
    editbusca->setObjectName("editbusca");
    label->setBuddy(editbusca);
    connect(editbusca, &QLineEdit::textChanged, this, &RegisterSearchPanel::search);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(label);
    layout->addWidget(editbusca, 1);
    setOrder(initial);
}

RegisterSearchPanel::~RegisterSearchPanel() {
    // Other windows find the register in its own order.
    try {
        // The index is left as it is while a row is open. Nothing may be thrown out of a
        // destructor, hence the empty catch.
        if (table_.state() == db::DataSetState::Browse || !table_.active())
            table_.setIndexName({});
    } catch (const std::exception&) {
    }
}

void RegisterSearchPanel::setOrder(int index) {
    order_ = index;
    buttons_.at(static_cast<std::size_t>(index))->setChecked(true);
    try {
        table_.setIndexName(orders_.at(static_cast<std::size_t>(index)).indexName);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void RegisterSearchPanel::search(const QString& text) {
    // Moving the cursor would leave the row being edited, so typing is ignored outside Browse.
    if (!table_.active() || table_.state() != db::DataSetState::Browse)
        return;
    try {
        table_.findNearest({db::Value{text.toStdString()}});
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::registers
