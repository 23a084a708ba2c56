#pragma once
// The process month and year beyond the company selection: the month change ("Cambio de
// Mes"), which moves the year tables and remembers the period in empresa.Ini, and the reports
// that work in another month for the length of one operation.

#include "common/config/program_state.h"

#include <optional>
#include <string>

namespace tesela::store {

class ProgressPanel;
class TBD;
struct CompanyParameters;

// Whether the accounting year has its chart of accounts in the company folder.
bool yearDefined(TBD& bd, int year);

// One use of the month-change window. Created when the window opens, it remembers the period
// in force; change() applies a new one at once, restore() puts the remembered one back when
// the window closes without confirming.
class ProcessPeriodChange {
public:
    ProcessPeriodChange(TBD& bd, CompanyParameters& parameters);

    const common::ProcessPeriod& original() const { return original_; }

    // Makes the month and year the process period: the year tables are named after the year
    // and opened, and empresa.Ini keeps "Año Proceso" and "Mes Proceso". For a year without
    // tables the year tables stay closed and the message year + " : Año Contable NO Definido "
    // is returned. std::invalid_argument for a month outside 1..12.
    std::optional<std::string> change(int year, int month);
    // Puts the remembered period back, in the program and in empresa.Ini (so the next
    // selection of the company does not bring the abandoned one back). When the year had
    // changed, the year tables of the remembered year are opened again behind the panel
    // "Reestableciendo Fecha de Proceso Original".
    void restore(ProgressPanel* panel = nullptr);

private:
    void apply(int year, int month);

    TBD& bd_;
    CompanyParameters& parameters_;
    common::ProcessPeriod original_;
};

// Works in another process month for one operation; the period in force before comes back
// when the object goes, also when the operation fails. Year tables are not moved.
class ScopedProcessPeriod {
public:
    ScopedProcessPeriod(common::ProgramState& state, int year, int month);
    ~ScopedProcessPeriod();
    ScopedProcessPeriod(const ScopedProcessPeriod&) = delete;
    ScopedProcessPeriod& operator=(const ScopedProcessPeriod&) = delete;

private:
    common::ProgramState& state_;
    common::ProcessPeriod saved_;
};

} // namespace tesela::store
