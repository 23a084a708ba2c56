/*
 * Packs a company's tables and settings into one ZIP and brings such a ZIP back. Writing copies
 * the rows into a staging database, zips it with the settings file, unpacks the result as a test
 * and only then renames it into place. Restoring unpacks into a private folder under strict checks
 * of names, types and sizes, then hands that folder to the general company restore with a mapping
 * of table names. Both directions share the table list and the stock filter, so a table left out
 * of the archive is also left alone by the restore.
 */
#include "maintenance/archive_backup.h"

#include "common/core/user_error.h"
#include "maintenance/company_backup.h"
#include "maintenance/database_file_backup.h"
#include "maintenance/file_storage_only.h"
#include "maintenance/foreign_database.h"
#include "maintenance/row_copy.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/parameters/empresa_ini.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

namespace tesela::maintenance {

namespace fs = std::filesystem;
using store::TableId;

namespace {

constexpr std::string_view kStagingAlias = "RRARCHIVO";
// 1048576 bytes: up to this inflated size the compression ratio of an entry is not tested.
constexpr std::int64_t kRatioFloor = std::int64_t{1} << 20; // small files may pack well

// The tables of the archive with their short names, in the order they are copied.
const std::vector<std::pair<TableId, const char*>>& archiveTables() {
    using enum TableId;
    // One list drives the copy, the naming and the choice of tables a restore keeps, so an
    // addition here affects all three. The yearly tables are absent because their names carry the
    // year.
    static const std::vector<std::pair<TableId, const char*>> tables = {
        {bitacora, "bitacora"},        {Usuarios, "usuarios"},      {Analisis, "analisis"},
        {Itemgasto, "itemgast"},       {activofijo, "actvfijo"},    {bolhonorarios, "bolhonor"},
        {bolhonorariosit, "bolhonit"}, {BolVentas, "bolventa"},     {BolVentasIt, "bolvenit"},
        {TabHonorarios, "honorari"},   {TabAuxiliares, "Auxiliar"}, {tabClientes, "clientes"},
        {tabProveedores, "proveedo"},  {FacVentas, "FacVenta"},     {facVentasIt, "FacVenit"},
        {facCompras, "FacCompr"},      {facComprasIt, "FacComit"}};
    return tables;
}

// In stock mode these tables are neither archived nor restored; both sides must use this same
// test.
bool stockTable(TableId id) {
    using enum TableId;
    return id == tabClientes || id == tabProveedores || id == FacVentas || id == facVentasIt ||
           id == facCompras || id == facComprasIt;
}

// Handed to the restore as a callback. Header and detail tables of one document share a message,
// and a table without its own wording is named from the catalogue.
std::string failureMessageOf(TableId id) {
    using enum TableId;
    switch (id) {
    case bitacora:
        return "Problemas al importar Bitacora";
    case Usuarios:
        return "Problemas al importar Usuarios";
    case Analisis:
        return "Problemas al importar An{alisis";
    case Itemgasto:
        return "Problemas al importar ItemGasto";
    case activofijo:
        return "Problemas al importar Activo Fijo";
    case bolhonorarios:
    case bolhonorariosit:
        return "Problemas al importar Bol. Honorarios";
    case BolVentas:
    case BolVentasIt:
        return "Problemas al importar Bol. Ventas";
    case TabHonorarios:
        return "Problemas al importar Personal Honorarios";
    case TabAuxiliares:
        return "Problemas al importar Personal Auxiliares";
    default:
        return "Problemas al importar " + store::tableSpec(id).name;
    }
}

[[noreturn]] void damaged(const std::string& why) {
    common::raiseUserError("Respaldo dañado o no válido: " + why);
}

// A folder of its own for one operation, removed with what it holds when the scope ends.
class PrivateFolder {
public:
    // create_directory returns false for a folder that already exists, so one belonging to another
    // operation is never adopted; a new random name is tried, up to 16 times. If all fail the
    // constructor throws, the destructor does not run, and nothing is removed.
    PrivateFolder(const fs::path& parent, std::string_view purpose) {
        std::random_device seed;
        std::error_code ec;
        fs::create_directories(parent, ec);
        for (int attempt = 0; attempt < 16; ++attempt) {
            path_ = parent / fmt::format(".{}-{:08x}{:08x}", purpose, seed(), seed());
            if (fs::create_directory(path_, ec))
                return;
        }
        common::raiseUserError("No se pudo crear el directorio " + path_.string());
    }
    ~PrivateFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder twice, the first time while the other owner still uses
    // it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The date only fills a parameter. Writing and restoring both pass through here with the same one,
// so they reach the same folder.
fs::path archiveFolderOf(const fs::path& companiesRoot, const fs::path& companyFolder) {
    return backupPaths(companiesRoot, companyFolder, {2000, 1, 1}).companyBackups;
}

std::int64_t rowsIn(db::Connection& connection, const std::string& table) {
    return std::get<std::int64_t>(
        connection.scalar("SELECT count(*) FROM " + db::quoteIdentifier(table)));
}

// The staging database: every table of the archive created as the catalogue defines it and
// filled from the company, in one transaction.
std::vector<ArchiveLine> buildStagingDatabase(db::Session& session, const ArchiveRequest& request,
                                              const fs::path& folder) {
    struct Copy {
        const store::TableSpec* entry;
        std::optional<int> year;
        std::string shortName;
    };
    // The years come from the company's own database, so yearly tables are archived for the years
    // found there and no others.
    db::Connection& companyConnection =
        session.database(store::databases::kContabAnual).connection();
    std::vector<Copy> copies;
    for (int year : ForeignDatabase::chartYearsIn(companyConnection.handle()))
        for (TableId id : {TableId::ctas, TableId::cenc, TableId::comc, TableId::comd})
            copies.push_back({&store::tableSpec(id), year, *archiveNameOf(id, year)});
    for (const auto& [id, shortName] : archiveTables())
        if (!(request.stockMode && stockTable(id)))
            copies.push_back({&store::tableSpec(id), std::nullopt, shortName});

    db::Session staging;
    staging.addAlias(kStagingAlias, folder);
    // Both settings must precede the transaction, as SQLite does not change them inside one.
    // Without a journal a failed build cannot be rolled back; the caller's private folder is
    // removed with the broken file instead.
    auto connection = staging.connectionFor(folder);
    // Packed and checked before it counts: no waits for the disk while it is built, and no
    // indexes (the restore builds its tables anew).
    connection->execute("PRAGMA journal_mode=OFF");
    connection->execute("PRAGMA synchronous=OFF");
    std::vector<ArchiveLine> lines;
    {
        db::TransactionGuard transaction(*connection);
        for (const Copy& copy : copies) {
            // The empty second list leaves the indexes out.
            db::Table(staging, folder.string(), copy.shortName)
                .createTable({copy.entry->definition.fields, {}});
            const std::string source = store::storedTableName(*copy.entry, copy.year);
            db::Connection& from =
                session.database(store::databaseOf(*copy.entry, request.sharedUsers)).connection();
            // A table the source lacks stays in the archive with its fields and no rows, and its
            // line reports 0. The count is taken from the staging copy, so it tells what was
            // really stored.
            if (ForeignDatabase::tableIn(from.handle(), source))
                copyRowsByName(from.handle(), source, *connection, copy.shortName,
                               copy.entry->definition, UnfitRows::Refuse);
            lines.push_back(
                {copy.shortName, copy.year.value_or(0), rowsIn(*connection, copy.shortName)});
        }
        transaction.commit();
    }
    // The connection is given up before returning because the caller packs the database file
    // straight from disk.
    connection->execute("PRAGMA journal_mode=DELETE");
    connection.reset();
    return lines;
}

// Owns a libzip handle. Opening does not throw: get() must be tested first, and openError() gives
// the reason. Destroying an archive that was not closed discards its changes, so an exception
// while packing writes nothing out.
class ZipArchive {
public:
    ZipArchive(const fs::path& file, int flags) {
        int error = 0;
        zip_ = zip_open(file.string().c_str(), flags, &error);
        if (!zip_) {
            zip_error_t detail;
            zip_error_init_with_code(&detail, error);
            message_ = zip_error_strerror(&detail);
            zip_error_fini(&detail);
        }
    }
    ~ZipArchive() {
        if (zip_)
            zip_discard(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    zip_t* get() const { return zip_; }
    const std::string& openError() const { return message_; }
    // Writes the archive out; false with the reason when it cannot.
    bool close(std::string& why) {
        // On success libzip frees the handle, so the pointer is cleared to keep the destructor
        // from touching it. On failure the handle remains ours and is discarded later.
        if (zip_close(zip_) != 0) {
            why = zip_strerror(zip_);
            return false;
        }
        zip_ = nullptr;
        return true;
    }

private:
    zip_t* zip_ = nullptr;
    std::string message_;
};

// The file is read when the archive is closed, not here, so it must stay in place until then. Once
// added, the source belongs to the archive; it is freed here only when adding failed.
void addFile(ZipArchive& archive, const char* entry, const fs::path& file) {
    zip_source_t* source = zip_source_file(archive.get(), file.string().c_str(), 0, -1);
    const zip_int64_t index =
        source ? zip_file_add(archive.get(), entry, source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (source)
            zip_source_free(source);
        common::raiseUserError(std::string("No se pudo empacar ") + entry + ": " +
                               zip_strerror(archive.get()));
    }
    // The fastest deflate: a database of the books packs well at any level.
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

// A name of the archive is one of the two entries, written plainly: no folder, no parent, no
// drive, no backslash, no control character.
bool plainEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The bytes are compared as unsigned, otherwise those of accented letters would be negative
    // and count as control characters. "a/b" and "C:x" are refused.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f;
    });
}

bool expectedEntry(const std::string& name) {
    return name == kArchiveDatabaseEntry || name == kArchiveSettingsEntry;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads to the end of the entry, which is also what makes libzip verify its CRC. Failures are
// gathered in a string so that both files are closed before the error is raised; the partial
// output is removed by unpackArchive.
void inflateEntry(zip_t* archive, zip_uint64_t index, const fs::path& target,
                  std::int64_t storedBytes, const ArchiveLimits& limits) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        damaged(zip_strerror(archive));
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(1 << 16);
    std::int64_t total = 0;
    std::string failure;
    while (failure.empty()) {
        const zip_int64_t read = zip_fread(entry, buffer.data(), buffer.size());
        if (read < 0) {
            failure = zip_file_strerror(entry);
            break;
        }
        if (read == 0)
            break;
        // Tested before the block is written, so the file on disk never passes the limit. With a
        // maximum ratio of 100, an entry stored in 20000 bytes may inflate to 2000000; an unknown
        // stored size counts as 1 byte.
        total += read;
        // Counted while inflating: the sizes the archive declares are not believed.
        if (total > limits.maxEntryBytes)
            failure = "una entrada excede el tamaño máximo";
        else if (total > kRatioFloor &&
                 total > limits.maxRatio * std::max<std::int64_t>(storedBytes, 1))
            failure = "tasa de compresión sospechosa";
        else
            out.write(buffer.data(), read);
    }
    zip_fclose(entry);
    out.close();
    // Checked after closing, since a full disk may show only when the last buffered bytes are
    // flushed.
    if (failure.empty() && !out)
        failure = "no se pudo escribir " + target.string();
    if (!failure.empty())
        damaged(failure);
}

} // namespace

// Stricter than the test for entries: two dots in a row are refused anywhere, so "a..b" fails too.
void checkBackupName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos ||
        !plainEntryName(name))
        common::raiseUserError("Nombre de respaldo inválido: " + name);
}

// The extension is recognised in either case and added only when lacking: "enero" becomes
// "enero.zip", "Enero.ZIP" stays as it is.
fs::path archivePathOf(const fs::path& archiveFolder, const std::string& name) {
    checkBackupName(name);
    return archiveFolder / (lower(name).ends_with(".zip") ? name : name + ".zip");
}

// With a year the stored name is used as it is; without one the short name is looked up. Nothing
// returned means the archive does not hold that table, which restoreArchive relies on.
std::optional<std::string> archiveNameOf(TableId id, std::optional<int> year) {
    if (year)
        return store::storedTableName(store::tableSpec(id), year);
    for (const auto& [table, shortName] : archiveTables())
        if (table == id)
            return shortName;
    return std::nullopt;
}

std::vector<ArchiveLine> archiveLines(const fs::path& database) {
    std::vector<ArchiveLine> lines;
    ForeignDatabase db(database);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(),
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite_%' AND name <> 'tesela_sequences' ORDER BY rowid",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ArchiveLine line{name, 0, 0};
            // Four characters and four digits mark a yearly table: "comd2023" gives 2023.
            // "bolhonor" also has eight characters but no digits, so its year stays 0.
            if (name.size() == 8 && std::all_of(name.begin() + 4, name.end(), ::isdigit))
                line.year = std::stoi(name.substr(4));
            sqlite3_stmt* count = nullptr;
            const std::string sql = "SELECT count(*) FROM " + db::quoteIdentifier(name);
            // If the count cannot be taken the line is still listed, with 0 rows. Finalizing a
            // null statement does nothing, so no separate path is needed.
            if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &count, nullptr) == SQLITE_OK &&
                sqlite3_step(count) == SQLITE_ROW)
                line.rows = sqlite3_column_int64(count, 0);
            sqlite3_finalize(count);
            lines.push_back(line);
        }
    sqlite3_finalize(st);
    return lines;
}

// The name is checked before any work is done. Staging lies inside the destination folder so that
// the final rename stays on one file system and replaces an older archive in a single step.
ArchiveResult writeArchive(db::Session& session, const ArchiveRequest& request) {
    requireFileStorage("El respaldo histórico");
    const fs::path folder = archiveFolderOf(request.companiesRoot, request.companyFolder);
    ArchiveResult result;
    result.archive = archivePathOf(folder, request.name);
    PrivateFolder staging(folder, "empaque");
    result.lines = buildStagingDatabase(session, request, staging.path());
    const fs::path settings = store::empresaIniOf(request.companyFolder);
    std::error_code ec;
    // A company without a settings file gets an archive holding just the database.
    const bool withSettings = fs::exists(settings, ec);
    if (withSettings)
        fs::copy_file(settings, staging.path() / kArchiveSettingsEntry,
                      fs::copy_options::overwrite_existing);

    const fs::path fresh = staging.path() / "archivo.zip";
    {
        // The scope ends the archive object before the file is read back.
        ZipArchive archive(fresh, ZIP_CREATE | ZIP_TRUNCATE);
        if (!archive.get())
            common::raiseUserError("No se pudo crear " + fresh.string() + ": " +
                                   archive.openError());
        addFile(archive, kArchiveDatabaseEntry, staging.path() / db::Connection::kFileName);
        if (withSettings)
            addFile(archive, kArchiveSettingsEntry, staging.path() / kArchiveSettingsEntry);
        std::string why;
        if (!archive.close(why))
            common::raiseUserError("No se pudo escribir el respaldo " + result.archive.string() +
                                   ": " + why);
    }
    // Read back whole (every CRC) before it takes the name.
    {
        // Uses the same checks as a restore, with the default limits, so an archive they refuse
        // never replaces the previous one. Its test folder lies within staging and goes with it.
        PrivateFolder check(staging.path(), "prueba");
        unpackArchive(fresh, check.path());
    }
    // The contents are flushed before the rename and the folder after it; in the other order a
    // power cut could leave the final name on an incomplete file.
    syncFile(fresh);
    fs::rename(fresh, result.archive, ec);
    if (ec)
        common::raiseUserError("No se pudo escribir el respaldo " + result.archive.string() + ": " +
                               ec.message());
    syncFolder(folder);
    return result;
}

// Two passes: every entry is examined before the first is written, so a bad name at the end leaves
// no file behind. The folder should be the caller's own, since files of the expected names are
// overwritten, and removed on failure.
void unpackArchive(const fs::path& archive, const fs::path& folder, const ArchiveLimits& limits) {
    ZipArchive zip(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    if (!zip.get())
        damaged("no es un archivo ZIP legible (" + zip.openError() + ")");
    const zip_int64_t entries = zip_get_num_entries(zip.get(), 0);
    if (entries < 0 || entries > limits.maxEntries)
        damaged("tiene demasiadas entradas");
    std::map<std::string, zip_uint64_t> chosen;
    std::map<zip_uint64_t, std::int64_t> stored;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(entries); ++i) {
        // The raw bytes are taken, with no change of encoding before the checks. A null name
        // becomes empty and is refused as not plain.
        const char* raw = zip_get_name(zip.get(), i, ZIP_FL_ENC_RAW);
        const std::string name = raw ? raw : "";
        if (!plainEntryName(name))
            damaged("la entrada \"" + name + "\" no es un nombre simple");
        if (!expectedEntry(lower(name)) || !expectedEntry(name))
            damaged("la entrada \"" + name + "\" no pertenece a un respaldo");
        // ZIP allows the same name twice; accepting it would let the second entry overwrite the
        // first.
        if (!chosen.emplace(lower(name), i).second)
            damaged("la entrada \"" + name + "\" está repetida");
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip.get(), i, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // Unix archivers keep the file mode in the upper 16 bits. A regular file (0100644) or
            // a mode without a type passes; a symbolic link (0120777) or a folder is refused.
            const mode_t mode = static_cast<mode_t>(attributes >> 16);
            if ((mode & S_IFMT) != 0 && (mode & S_IFMT) != S_IFREG)
                damaged("la entrada \"" + name + "\" no es un archivo");
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), i, 0, &stat) != 0)
            damaged(zip_strerror(zip.get()));
        stored[i] =
            (stat.valid & ZIP_STAT_COMP_SIZE) ? static_cast<std::int64_t>(stat.comp_size) : 0;
    }
    if (!chosen.contains(kArchiveDatabaseEntry))
        damaged("no contiene la base de datos");
    try {
        for (const auto& [name, index] : chosen)
            inflateEntry(zip.get(), index, folder / name, stored[index], limits);
    } catch (...) {
        std::error_code ignored;
        for (const auto& [name, index] : chosen)
            fs::remove(folder / name, ignored);
        throw;
    }
}

RestoreReport restoreArchive(db::Session& session, const ArchiveRestoreRequest& request,
                             const RestoreHooks& hooks) {
    requireFileStorage("La recuperación del respaldo histórico");
    const fs::path folder = archiveFolderOf(request.companiesRoot, request.companyFolder);
    // Lives until restoreCompany has returned, as the restore reads the unpacked files from it.
    PrivateFolder staging(folder, "desempaque");
    unpackArchive(request.archive, staging.path(), request.limits);
    RestoreRequest restore{
        request.companiesRoot, request.companyFolder, staging.path(), request.settings, {}, {},
        &failureMessageOf};
    restore.savedName = [](const store::TableSpec& entry, std::optional<int> year) {
        return archiveNameOf(entry.id, year).value_or(std::string());
    };
    // A table without a year that the archive does not hold, or that stock mode excludes, is
    // marked as kept. Yearly tables are never added here.
    for (const store::TableSpec& entry : store::tableCatalog())
        if (!entry.perYear &&
            (!archiveNameOf(entry.id, std::nullopt) || (request.stockMode && stockTable(entry.id))))
            restore.kept.insert(entry.id);
    return restoreCompany(session, restore, hooks);
}

} // namespace tesela::maintenance
