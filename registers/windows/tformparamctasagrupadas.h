#pragma once
// Tformparamctasagrupadas, "Agrupación de Cuentas ": the accounts of each of the six groups of
// the grouped income statement. A button per group loads it; the grid's pop-up brings an
// account ("Trae Cuenta", from the imputable, enabled accounts), moves a row ("Sube", "Baja")
// or removes it ("Elimina línea"); "Almacena" stores the group. Two swatches pick the colours of
// the statement's level-0 and level-2 lines; "Actualiza" stores them in empresa.Ini.

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "registers/grouping_colours.h"
#include "registers/grouping_rows.h"

#include <QColor>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCloseEvent;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::registers {

class Tformparamctasagrupadas : public forms::Tformform {
    Q_OBJECT
public:
    // Picks an account for "Trae Cuenta"; nothing when the user cancelled.
    using AccountChooser = std::function<std::optional<GroupedAccount>()>;
    // Picks a colour starting from the swatch's; nothing when the user cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& current)>;

    // The colours are the company's parameters, saved into the company's folder.
    Tformparamctasagrupadas(store::TBD& bd, common::CurrentUser user,
                            store::CompanyParameters& parameters, QWidget* parent = nullptr);

    // By default the pick list over the chart and the colour dialog.
    void setAccountChooser(AccountChooser chooser) { chooseAccount_ = std::move(chooser); }
    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

    int group() const { return group_; }
    const AccountGrouping& grouping() const { return grouping_; }
    bool modified() const { return modified_; }
    const GroupingColours& colours() const { return colours_; }

    QLabel* lbelgrupo = nullptr;
    std::vector<QPushButton*> btongrupos; // groups 1..6
    QTableWidget* gridcuentas = nullptr;
    QAction* actiontrae = nullptr;
    QAction* actionsube = nullptr;
    QAction* actionbaja = nullptr;
    QAction* actionelimina = nullptr;
    QPushButton* btonalmacena = nullptr;
    QPushButton* btonnivel0 = nullptr;
    QPushButton* btonnivel2 = nullptr;
    QPushButton* btonactualiza = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    // Loads a group (1..6), offering first to store changes of the one shown.
    void loadGroup(int group);
    void traeCuenta();
    void sube();
    void baja();
    void eliminaLinea();
    void almacena();
    void pickLevel0Colour();
    void pickLevel2Colour();
    void actualiza();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildGroupButtons(QGridLayout* layout);
    void showRows(int currentRow);
    void showColours();
    int currentRow() const;
    // Changes not stored are stored, dropped or kept as the user answers; false to stay.
    bool settleChanges();
    template <class Action> bool run(Action&& action);
    std::optional<GroupedAccount> chooseFromChart();

    store::TBD& bd_;
    common::CurrentUser user_;
    store::CompanyParameters& parameters_;
    AccountChooser chooseAccount_;
    ColourChooser chooseColour_;
    int group_ = 0;
    AccountGrouping grouping_;
    bool modified_ = false;
    GroupingColours colours_;
};

} // namespace tesela::registers
