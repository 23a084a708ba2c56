#pragma once
// Tformcentralizacompras: the selective centralization of the purchase documents of the process
// month.

#include "taxdocs/windows/centralization_selection_window.h"

namespace tesela::taxdocs {

class Tformcentralizacompras : public CentralizationSelectionWindow {
    Q_OBJECT
public:
    Tformcentralizacompras(store::TBD& bd, store::CompanyParameters& parameters,
                           common::CurrentUser user, common::LinePrinter& printer,
                           QWidget* parent = nullptr)
        : CentralizationSelectionWindow(CentralizedBook::Purchases, bd, parameters, std::move(user),
                                        printer, parent) {
        setObjectName("Tformcentralizacompras");
    }
};

} // namespace tesela::taxdocs
