#pragma once
// The options of tesela-cli's commands as parsed, and the commands that act on them. Each
// command writes its plain-text result to `out` and fails with a CliFailure.

#include "cli/credentials.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace tesela::cli {

inline constexpr const char* kNotAvailable = "no disponible en esta versión";

// What the commands take; each uses its own.
struct Options {
    std::string dataRoot = ".";
    std::string credentialsFile;
    std::string company;
    std::optional<int> year;
    std::optional<int> month;
    // libro
    std::string book;
    int fromMonth = 1;
    int toMonth = 12;
    bool monthRangeGiven = false; // --desde or --hasta given
    int level = 0;
    std::string pdf, xlsx, csv, text;
    // recupera
    std::string backupName;
    bool confirmed = false;
    // exporta-sii
    std::string taxBook;
    std::string taxFile;
    // demo
    std::string demoFolder;
    // importa-antiguo
    std::string legacySource;
    // migra
    std::string targetEngine;
    std::string server, port, database, serverUser, sslMode;
};

// The user and password: the --clave file, or else standard input.
Credentials credentialsOf(const Options& options, std::istream& in);

void listCompanies(const Options& options, std::ostream& out);
void writeBook(const Options& options, std::istream& in, std::ostream& out);
void recomputeTotals(const Options& options, std::istream& in, std::ostream& out);
void backUp(const Options& options, std::istream& in, std::ostream& out);
void restore(const Options& options, std::istream& in, std::ostream& out);
void exportTaxBook(const Options& options, std::istream& in, std::ostream& out);
// "importa-antiguo ORIGEN --empresa E": an old installation's companies into this data root, by
// the SUPERVISOR logged in on a company of it; a company already here is replaced only with --si.
void importOldInstallation(const Options& options, std::istream& in, std::ostream& out);
// "migra --a postgresql|sqlite --empresa E": every folder's tables onto the other engine, by the
// SUPERVISOR alone on the installation; parametros.Ini then names the new engine. A destination
// that already has tables is replaced only with --si.
void migrateInstallation(const Options& options, std::istream& in, std::ostream& out);
// The exit code: ok, or CheckFailed when a check finds a fault.
int verify(const Options& options, std::istream& in, std::ostream& out);

} // namespace tesela::cli
