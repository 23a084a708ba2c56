#pragma once
// Loading the selected company's parameters from its empresa.Ini.

#include "common/config/program_state.h"
#include "platform/db/value.h"
#include "store/parameters/company_parameters.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::store {

// Called at every company selection, once the company folder is known. Every setting is
// replaced by the file's value or, when the key is missing, by its default (a missing file
// gives all defaults; the withholding rate's default is the legal rate of the process year
// loaded), so nothing of the previously selected company remains, except:
// - a rate whose text is not a number leaves that rate's number as it was and adds the
//   message "Error en Valor del IVA, Ver parámetros" (resp. "Error en Ret. Honorarios, Ver
//   parámetros", "Error en Valor del ILA, Ver parámetros") to the result; loading goes on;
// - the cheque layout keeps the values of its missing keys.
// The file is read once and released. A file that exists but cannot be read throws
// common::FileAccessError. Returns the messages to show, in order.
std::vector<std::string> leeempresa(const std::filesystem::path& companyFolder,
                                    CompanyParameters& parameters,
                                    const db::Date& today = db::Date::today());

// The same for the program's selected company (`state.companyFolder()`), which also makes the
// loaded month and year the program's process period.
std::vector<std::string> leeempresa(common::ProgramState& state, CompanyParameters& parameters,
                                    const db::Date& today = db::Date::today());

// Re-reads only the cheque layout (the cheque windows do it each time they come to the front).
void reloadChequeLayout(const std::filesystem::path& companyFolder, CompanyParameters& parameters);

} // namespace tesela::store
