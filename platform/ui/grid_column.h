#pragma once
// A column of a data grid: the field it shows and how.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::ui {

struct GridColumn {
    std::string field;
    QString title;          // empty: the field's display label, else its name
    int widthInChars = 0;   // 0: from the field's type and size
    bool readOnly = false;  // the column is shown but not edited
    std::string sortFields; // the order a click on its title asks for; "" = the field alone
};

// Columns for "Cuenta;Descripcion"-style field lists.
std::vector<GridColumn> columnsFor(std::string_view fieldList);

} // namespace tesela::ui
