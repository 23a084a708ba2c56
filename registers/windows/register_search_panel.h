#pragma once
// "Ordenado por" and "&BUSCA" of the counterpart registers: the order of the table (its
// primary index or a secondary one) and an incremental search that moves to the nearest entry
// of that order on every change of the typed text.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace tesela::db {
class Table;
}

namespace tesela::registers {

struct RegisterOrder {
    QString caption;       // "Rut", "Nombre de empresa"
    std::string indexName; // "" for the primary index
};

class RegisterSearchPanel : public QWidget {
    Q_OBJECT
public:
    // Orders the table by `orders[initial]` at once.
    RegisterSearchPanel(db::Table& table, std::vector<RegisterOrder> orders, int initial,
                        QWidget* parent = nullptr);
    // The table goes back to its primary order.
    ~RegisterSearchPanel() override;

    QRadioButton* orderButton(int index) const {
        return buttons_.at(static_cast<std::size_t>(index));
    }
    QLineEdit* searchEdit() const { return editbusca; }
    void setOrder(int index);
    int order() const { return order_; }

private:
    void search(const QString& text);

    db::Table& table_;
    std::vector<RegisterOrder> orders_;
    std::vector<QRadioButton*> buttons_;
    QLineEdit* editbusca = nullptr;
    int order_ = 0;
};

} // namespace tesela::registers
