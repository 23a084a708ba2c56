#include "app/program_startup_services.h"

#include "shell/config/parametros_ini.h"

namespace tesela::app {

namespace {

constexpr const char* kRegisterCreationMissing =
    "La creación del registro de empresas aún no está disponible en esta versión.";
constexpr const char* kCompanySelectionMissing =
    "La selección de empresa aún no está disponible en esta versión.";
constexpr const char* kAuditLogMissing =
    "La bitácora del sistema aún no está disponible en esta versión.";

} // namespace

ProgramStartupServices::ProgramStartupServices(db::Session& session, shell::ProgramState& state)
    : session_(session), state_(state) {}

ProgramStartupServices::~ProgramStartupServices() = default;

void ProgramStartupServices::createLongLivedObject(std::string_view className) {
    if (className == "Tformglobal")
        state_.printer = shell::ParametrosIni(state_.dataRoot).readPrinterSettings();
}

bool ProgramStartupServices::companyRegisterExists() {
    db::Table table(session_, "EMPRESAS", "Empresas");
    return table.exists();
}

void ProgramStartupServices::createCompanyRegister() {
    throw shell::NotYetAvailable(kRegisterCreationMissing);
}

void ProgramStartupServices::openCompanyRegister() {
    companies_ = std::make_unique<db::Table>(session_, "EMPRESAS", "Empresas");
    companies_->open();
}

int ProgramStartupServices::companyCount() {
    return static_cast<int>(companies_->recordCount());
}

void ProgramStartupServices::selectOnlyCompany() {
    throw shell::NotYetAvailable(kCompanySelectionMissing);
}

bool ProgramStartupServices::showCompanyRecordWindow() {
    throw shell::NotYetAvailable(kCompanySelectionMissing);
}

void ProgramStartupServices::closeAuditLog() {}

bool ProgramStartupServices::showCompanySelection() {
    throw shell::NotYetAvailable(kCompanySelectionMissing);
}

void ProgramStartupServices::writeAuditEntry(std::string_view) {
    throw shell::NotYetAvailable(kAuditLogMissing);
}

void ProgramStartupServices::installErrorDisplay() {}

} // namespace tesela::app
