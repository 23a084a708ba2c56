#pragma once
// The program-wide state: the folders, the installation settings, the process month and year,
// the selected company, the logged-in user and the start-up state. One object is made at
// start-up and handed by reference to whatever needs it; tests build their own.

#include "common/config/parametros_ini.h"
#include "common/config/printer_settings.h"
#include "common/core/paper_mode.h"
#include "platform/db/value.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tesela::common {

inline constexpr std::string_view kSystemName = "CONTABILIDAD"; // "Sistema" of audit rows
inline constexpr std::string_view kDriverName = "PARADOX";
inline constexpr std::string_view kAccountSeparator = ".";
inline constexpr std::string_view kInitialUser = "SUPERVISOR";

// Paper of listings: blank, pre-numbered (foliated) sheets, or foliated sheets printed with the
// legal representative.

// The identity copied from the selected row of the company register.
struct SelectedCompany {
    std::string Empresa; // company code
    std::string Nombre;
    std::string Rut;
    std::string Direccion;
    std::string Giro;
    std::string Comuna;
    std::string RepresentanteLegal;
    std::string RutRepresentanteLegal;
    std::filesystem::path folder; // the row's Alias

    bool operator==(const SelectedCompany&) const = default;
};

// The process month with its first and last day, always consistent with each other.
class ProcessPeriod {
public:
    // std::invalid_argument for a month outside 1..12 or a year outside 1..9999.
    ProcessPeriod(int year, int month);

    int year() const { return year_; }
    int month() const { return month_; }
    const db::Date& firstDay() const { return firstDay_; }
    const db::Date& lastDay() const { return lastDay_; }

    bool operator==(const ProcessPeriod&) const = default;

private:
    int year_;
    int month_;
    db::Date firstDay_;
    db::Date lastDay_;
};

// "%4d%2.2d": "202403".
std::string periodCodeOf(int year, int month);

struct ProgramState {
    // Process month and period code from today's date, everything else at its initial value.
    explicit ProgramState(const db::Date& today);

    // Folders.
    std::filesystem::path dataRoot;
    std::filesystem::path companiesRoot;
    std::filesystem::path transactionFolder; // the user's own one after a login

    InstallationSettings installation;
    std::string ownerName;
    PrinterSettings printer;
    PaperMode paperMode = PaperMode::Blank;

    // Set by start-up; the same for every run.
    std::string systemName;
    std::string driverName;
    std::string separator;

    // Changed only by company selection, the month change and the year-end closing.
    ProcessPeriod process;
    // Built once when the program starts; not rebuilt when the process month changes.
    std::string periodCode;
    // The decimal separator of the user's settings when the program started.
    std::string decimalSeparator = ",";

    SelectedCompany company;

    std::string userName{kInitialUser};
    std::string userType{kInitialUser};

    // True while start-up has succeeded; any failed step and a cancelled company selection
    // clear it, and the main window then closes itself.
    bool startupSucceeded = false;

    const std::filesystem::path& companyFolder() const { return company.folder; }
    // After a login: the user's own transaction folder, created when missing (UserError
    // "No puede crear directorio " + folder on failure).
    void useTransactionFolderOf(std::string_view user);
    void setProcessPeriod(int year, int month) { process = ProcessPeriod(year, month); }
};

} // namespace tesela::common
