#pragma once
// TFormcentralizaventas: the selective centralization of the sales documents of the process month.

#include "taxdocs/windows/centralization_selection_window.h"

namespace tesela::taxdocs {

class TFormcentralizaventas : public CentralizationSelectionWindow {
    Q_OBJECT
public:
    TFormcentralizaventas(store::TBD& bd, store::CompanyParameters& parameters,
                          common::CurrentUser user, common::LinePrinter& printer,
                          QWidget* parent = nullptr)
        : CentralizationSelectionWindow(CentralizedBook::Sales, bd, parameters, std::move(user),
                                        printer, parent) {
        setObjectName("TFormcentralizaventas");
    }
};

} // namespace tesela::taxdocs
