#pragma once
// Bringing an old installation's books into tesela: for each company of the old `Empresas`,
// its catalogued tables (every year found in its folder) mapped onto the catalogue by field
// name without case, texts cut to their field's size and counted, unknown tables and fields
// listed, missing tables created empty, `empresa.Ini` carried over and the users' clear
// passwords turned into hashes at once.
//
// Each company is read whole before anything is written and goes into a new folder in one
// transaction, checked (rows stored against rows read) before it is kept; a company that fails
// is left out whole with its reasons and the others go on. Companies are recognised by RUT: one
// already in the register is replaced only when the caller agrees, else left as it is, so a
// second run adds nothing. The register rows and the shared users are written last, in one
// transaction, so a stopped run leaves the destination as it was. A run that ends adds its log
// to "importacion_anterior.log" beside the company register.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tesela::legacy {

struct TableImport {
    std::string name; // stored name in tesela ("comd2023")
    std::int64_t rowsRead = 0;
    std::int64_t valuesCut = 0;             // texts longer than their field
    std::int64_t valuesUnreadable = 0;      // values of a kind the field cannot hold: left blank
    std::vector<std::string> unknownFields; // fields of the old table the catalogue lacks
};

struct CompanyImport {
    std::string rut;
    std::string name;
    std::filesystem::path sourceFolder;
    std::filesystem::path folder; // the new company folder; empty when not imported
    bool imported = false;
    bool replaced = false;
    bool skipped = false;             // already in the register and not replaced
    std::vector<std::string> reasons; // why it was left out
    std::vector<TableImport> tables;
    std::vector<std::string> unknownTables;
    std::vector<std::string> createdEmpty;       // catalogued tables the old folder lacked
    std::vector<std::string> unbalancedVouchers; // imported as they stand, never mended
    std::vector<std::string> unpairedAnalysis;   // analysis rows without their voucher line
    std::vector<int> years;
    double seconds = 0;

    std::int64_t valuesCut() const;
};

struct LegacyImport {
    std::vector<CompanyImport> companies;
    std::vector<std::string> log;
    std::int64_t usersImported = 0;
    bool stopped = false;
};

struct LegacyImportHooks {
    // A company of this RUT is already recorded: true to replace it by the old one.
    std::function<bool(const std::string& rut, const std::string& name)> replaceCompany;
    // A step begins (a line of the log); false stops the run.
    std::function<bool(const std::string& step)> progress;
};

// `source`: the old data root (holding parametros.Ini; its companies root is read from it and
// taken as the data root itself when the folder named there does not exist). `destination`:
// tesela's data root. Throws UserError when the old company register cannot be read.
LegacyImport importOldInstallation(const std::filesystem::path& source,
                                   const std::filesystem::path& destination,
                                   const LegacyImportHooks& hooks = {});

// The summary lines of one company, as the log and the printed summary show them.
std::vector<std::string> summaryLines(const CompanyImport& company);

} // namespace tesela::legacy
