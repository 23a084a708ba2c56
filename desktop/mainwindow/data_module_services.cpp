/*
 * Gives the main window its services by passing each call on to the data module, the login service
 * or the table of menu actions. The data module and login are held by reference and must outlive
 * this object.
 */
#include "desktop/mainwindow/data_module_services.h"

#include "desktop/mainwindow/amount_formats.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "users/login/login_service.h"

namespace tesela::desktop {

DataModuleServices::DataModuleServices(store::TBD& bd, users::LoginService& login)
    : bd_(bd), login_(login) {}

bool DataModuleServices::loginCompletedThisRun() const {
    return login_.loginCompletedThisRun();
}

void DataModuleServices::writeAuditEntry(std::string_view text) {
    bd_.audit().grababitacora(text);
}

void DataModuleServices::applyAmountFormats() {
    applyAmountDisplayFormats(bd_);
}

void DataModuleServices::resetViews() {
    bd_.resetViews();
}

bool DataModuleServices::analysisLinesEmpty() {
    auto& analysis = bd_.Analisis();
    // A table that is not open counts as empty, and isEmpty() is asked only of an open one.
    return !analysis.active() || analysis.isEmpty();
}

MenuAction DataModuleServices::actionFor(MenuCommand command) {
    return actions_.find(command);
}

} // namespace tesela::desktop
