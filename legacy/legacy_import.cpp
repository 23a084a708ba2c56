/*
 * Brings the companies of an old Paradox installation into a new one. The run reads the old
 * register, opens the destination, then reads each company whole, fits its values to the
 * catalogued fields and writes them to a new folder. The folders stay provisional in creations_
 * until recordEverything has committed the register rows, so a stop or a failure before that
 * leaves no company registered. A fault in one company becomes a reason in its report and the run
 * goes on with the next; a stop asked for by the progress hook ends the whole run.
 */
#include "legacy/legacy_import.h"

#include "common/config/ini_file.h"
#include "common/config/parametros_ini.h"
#include "common/core/user_error.h"
#include "legacy/paradox_table.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "platform/text/utf8.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/selection/company_aliases.h"
#include "store/selection/company_creation.h"
#include "store/selection/new_company_folder.h"
#include "users/login/password_hash.h"
#include "users/login/password_settings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

namespace tesela::legacy {

namespace fs = std::filesystem;
using store::TableId;
using store::TableSpec;

namespace {

constexpr std::string_view kCompanyIni = "empresa.Ini";
constexpr std::string_view kLogFile = "importacion_anterior.log";

// A file of a folder by name without case: the old program ran on a case-blind file system.
std::optional<fs::path> fileIn(const fs::path& folder, std::string_view name) {
    // With the error code a folder that cannot be opened yields no entries instead of throwing, so
    // it reads the same as a file that is not there.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && db::sameName(entry.path().filename().string(), name))
            return entry.path();
    return std::nullopt;
}

// The old `Alias` names a folder of its own machine ("C:\CONTAB\EMP1"): only its last name is
// looked for, inside the old companies root, so no value of the old register points elsewhere.
std::optional<fs::path> oldCompanyFolder(const fs::path& companiesRoot, const std::string& alias) {
    // Trailing separators go first, or the cut below would leave nothing: "C:\CONTAB\EMP1\"
    // becomes "C:\CONTAB\EMP1" and then "EMP1". A bare "C:\" ends up empty and finds no folder.
    std::string last = alias;
    while (!last.empty() && (last.back() == '\\' || last.back() == '/'))
        last.pop_back();
    if (auto cut = last.find_last_of("\\/:"); cut != std::string::npos)
        last = last.substr(cut + 1);
    if (last.empty() || last == "." || last == "..")
        return std::nullopt;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(companiesRoot, error))
        if (entry.is_directory(error) && db::sameName(entry.path().filename().string(), last))
            return entry.path();
    return std::nullopt;
}

// Null gives an empty text, the same as a blank field, so callers can test for a missing RUT or
// user name with empty().
std::string textOf(const db::Value& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return *text;
    if (auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    if (auto* real = std::get_if<double>(&value))
        return fmt::format("{}", *real);
    return {};
}

// What fit made of one value. cut means that a shortened text was kept; unreadable means that the
// value could not be converted and is left null. mapTable counts the two apart.
struct Fitted {
    db::Value value;
    bool cut = false;
    bool unreadable = false;
};

// A value of the old table made a value of the catalogued field.
Fitted fit(const db::FieldDef& field, const db::Value& value) {
    // A null is a legitimate blank, so it stays null and is not counted as unreadable.
    if (db::isNull(value))
        return {};
    switch (field.type) {
    case db::FieldType::String: {
        std::string text = textOf(value);
        // The size is compared in characters, not bytes, so accented letters in UTF-8 do not use
        // up the room twice. A size of 0 sets no limit.
        if (field.size > 0 && text::characterCount(text) > static_cast<std::size_t>(field.size))
            return {db::cutToCharacters(text, field.size), true, false};
        return {std::move(text)};
    }
    case db::FieldType::Float:
        if (auto* whole = std::get_if<std::int64_t>(&value))
            return {static_cast<double>(*whole)};
        if (std::holds_alternative<double>(value))
            return {value};
        break;
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        if (std::holds_alternative<std::int64_t>(value))
            return {value};
        // A real is taken for an integer only when it has no fraction and is small enough for the
        // cast: 12.0 becomes 12, while 12.5 is reported as unreadable rather than rounded. NaN
        // fails the first comparison and is unreadable too.
        if (auto* real = std::get_if<double>(&value);
            real && std::trunc(*real) == *real && std::fabs(*real) < 9.0e15)
            return {static_cast<std::int64_t>(*real)};
        break;
    case db::FieldType::Boolean:
        // Any whole number other than 0 is stored as 1, so -1 becomes 1.
        if (auto* whole = std::get_if<std::int64_t>(&value))
            return {std::int64_t{*whole != 0 ? 1 : 0}};
        break;
    case db::FieldType::Date:
        // The text must parse as an ISO date but is stored as it came; the parsed date is used for
        // the check alone.
        if (auto* text = std::get_if<std::string>(&value); text && db::Date::fromIso(*text))
            return {value};
        break;
    case db::FieldType::Time:
        if (auto* text = std::get_if<std::string>(&value); text && db::Time::fromText(*text))
            return {value};
        break;
    }
    // Reached by each type that could not take the value. The field becomes null, and the flag
    // makes the loss show in the summary.
    return {{}, false, true};
}

// One old table read whole and laid onto its catalogued definition.
struct MappedTable {
    const TableSpec* catalogued = nullptr;
    std::optional<int> year;
    std::string storedName;
    std::vector<std::vector<db::Value>> rows; // in the catalogue's field order
    TableImport report;
};

bool isUsersTable(const TableSpec& catalogued) {
    return catalogued.id == TableId::Usuarios;
}

// A clear `Clave` becomes its hash at once; one already hashed stays.
void hashClearPassword(const db::TableDef& def, std::vector<db::Value>& row) {
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (!db::sameName(def.fields[i].name, "Clave"))
            continue;
        // A null or empty password is left as it is, since hashing it would turn "no password"
        // into a value. The test for an existing hash keeps it from being hashed twice.
        if (auto* clear = std::get_if<std::string>(&row[i]);
            clear && !clear->empty() && !users::isPasswordHash(*clear))
            row[i] = users::hashPassword(*clear);
    }
}

// The text fields of the table's primary key. The old tables cannot tell a blank text from an
// empty one, and the books look a row up by its key with an empty text where a key part is
// blank (a daily receipt without a branch: Sucursal = ''); a key part left null would match
// no look-up, so its row could never be found, replaced or checked again.
std::vector<std::size_t> textKeyFields(const db::TableDef& def) {
    std::vector<std::size_t> keys;
    const db::IndexDef* primary = def.primaryIndex();
    if (!primary)
        return keys;
    for (const std::string& name : db::splitFieldList(primary->fields))
        for (std::size_t f = 0; f < def.fields.size(); ++f)
            if (db::sameName(def.fields[f].name, name) &&
                def.fields[f].type == db::FieldType::String)
                keys.push_back(f);
    return keys;
}

// Matches columns by name once, then moves each record through that map. Old columns may therefore
// come in another order, be missing (the field stays null) or be unknown (the name is reported and
// the values dropped).
MappedTable mapTable(const TableSpec& catalogued, std::optional<int> year,
                     const ParadoxTable& old) {
    MappedTable mapped;
    mapped.catalogued = &catalogued;
    mapped.year = year;
    mapped.storedName = store::storedTableName(catalogued, year);
    mapped.report.name = mapped.storedName;
    const db::TableDef& def = catalogued.definition;
    // target[i] is the catalogue position of old column i, or -1 when the catalogue has no such
    // field. With old columns (Nombre, Rut) and a catalogue of (Rut, Nombre), target is {1, 0}.
    std::vector<int> target(old.fields.size(), -1);
    for (std::size_t i = 0; i < old.fields.size(); ++i) {
        for (std::size_t f = 0; f < def.fields.size(); ++f)
            if (db::sameName(def.fields[f].name, old.fields[i].name))
                target[i] = static_cast<int>(f);
        if (target[i] < 0)
            mapped.report.unknownFields.push_back(old.fields[i].name);
    }
    const std::vector<std::size_t> keyTexts = textKeyFields(def);
    mapped.rows.reserve(old.records.size());
    for (const auto& record : old.records) {
        std::vector<db::Value> row(def.fields.size());
        for (std::size_t i = 0; i < record.size() && i < target.size(); ++i) {
            if (target[i] < 0)
                continue;
            Fitted fitted = fit(def.fields[static_cast<std::size_t>(target[i])], record[i]);
            mapped.report.valuesCut += fitted.cut ? 1 : 0;
            mapped.report.valuesUnreadable += fitted.unreadable ? 1 : 0;
            row[static_cast<std::size_t>(target[i])] = std::move(fitted.value);
        }
        // Done after the whole record is laid out, so it catches key texts that were null, key
        // texts that could not be read and key columns the old table lacks.
        for (std::size_t key : keyTexts)
            if (db::isNull(row[key]))
                row[key] = std::string();
        if (isUsersTable(catalogued))
            hashClearPassword(def, row);
        mapped.rows.push_back(std::move(row));
    }
    // Counts the records read, before anything is stored; writeCompany compares the stored rows
    // with it.
    mapped.report.rowsRead = static_cast<std::int64_t>(old.records.size());
    return mapped;
}

// The stem must start with the catalogued name and go on with the year: with the name "comd",
// "comd1998" gives 1998. std::stoi throws when no number follows, so call it for tables marked
// perYear alone.
int yearOf(const std::string& stem, const TableSpec& catalogued) {
    return std::stoi(stem.substr(catalogued.name.size()));
}

std::optional<std::size_t> fieldIndex(const db::TableDef& def, std::string_view name) {
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        if (db::sameName(def.fields[i].name, name))
            return i;
    return std::nullopt;
}

// Anything that is not a number, null included, counts as 0, so a line with a blank Debe or Haber
// adds nothing to that side.
double amountOf(const db::Value& value) {
    if (auto* real = std::get_if<double>(&value))
        return *real;
    if (auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    return 0;
}

// Vouchers of the old lines whose Debe and Haber differ: listed, imported as they are.
std::vector<std::string> unbalancedVouchersOf(const MappedTable& lines) {
    const db::TableDef& def = lines.catalogued->definition;
    auto date = fieldIndex(def, "Fecha"), folio = fieldIndex(def, "Folio"),
         type = fieldIndex(def, "Tipo"), debe = fieldIndex(def, "Debe"),
         haber = fieldIndex(def, "Haber");
    // Without one of these fields no voucher can be identified or summed, so the check gives no
    // faults instead of failing the import.
    if (!date || !folio || !type || !debe || !haber)
        return {};
    // Lines are gathered by type, folio and date together, since a folio alone need not be unique.
    // The ordered map also makes the faults come out in the order of that text.
    std::map<std::string, std::pair<double, double>> totals;
    for (const auto& row : lines.rows) {
        const std::string key = fmt::format("{} {} del {}", textOf(row[*type]), textOf(row[*folio]),
                                            textOf(row[*date]));
        totals[key].first += amountOf(row[*debe]);
        totals[key].second += amountOf(row[*haber]);
    }
    std::vector<std::string> faults;
    for (const auto& [key, sums] : totals)
        if (std::fabs(sums.first - sums.second) >= 0.005)
            faults.push_back(fmt::format("Comprobante {} descuadrado: Debe {:.2f}, Haber {:.2f}",
                                         key, sums.first, sums.second));
    return faults;
}

// The voucher of a row of lines or analysis, and its account, as the faults name them.
struct VoucherKeyFields {
    std::optional<std::size_t> date, folio, type, line, account;

    explicit VoucherKeyFields(const db::TableDef& def)
        : date(fieldIndex(def, "Fecha")), folio(fieldIndex(def, "Folio")),
          type(fieldIndex(def, "Tipo")), line(fieldIndex(def, "Linea")),
          account(fieldIndex(def, "Cuenta")) {}
    // Must hold before voucher, withAccount or withLine is called, because they use the positions
    // without testing them.
    bool complete() const { return date && folio && type && line && account; }
    std::string voucher(const std::vector<db::Value>& row) const {
        return textOf(row[*type]) + " " + textOf(row[*folio]) + " del " + textOf(row[*date]);
    }
    // Adds the account to the voucher text, so the same account in two vouchers gives two
    // different keys. Lines and analysis rows must both build their keys here to be comparable.
    std::string withAccount(const std::vector<db::Value>& row) const {
        return voucher(row) + "|" + textOf(row[*account]);
    }
    std::string withLine(const std::vector<db::Value>& row) const {
        return withAccount(row) + "|" + textOf(row[*line]);
    }
};

// Analysis rows of the old data without their voucher line (same voucher, line and account).
// A centralization sums each counterpart account in one line and numbers its analysis rows
// after its last line: such a row pairs with the line of its account. The opening voucher
// ("T" of 1 January) carries balances without their lines.
std::vector<std::string> unpairedAnalysisOf(const MappedTable& analysis,
                                            const std::vector<const MappedTable*>& lines) {
    const VoucherKeyFields rows(analysis.catalogued->definition);
    if (!rows.complete())
        return {};
    // Collected from the lines of all years before any analysis row is tested, so it does not
    // matter which year's table holds the line.
    std::set<std::string> byLine, byAccount;
    for (const MappedTable* table : lines) {
        const VoucherKeyFields fields(table->catalogued->definition);
        if (!fields.complete())
            continue;
        for (const auto& row : table->rows) {
            byLine.insert(fields.withLine(row));
            byAccount.insert(fields.withAccount(row));
        }
    }
    std::vector<std::string> faults;
    for (const auto& row : analysis.rows) {
        const std::string date = textOf(row[*rows.date]);
        // Looks at the text of the date: "1998-01-01" leaves "-01-01" after its first four
        // characters. The length test comes first because substr(4) would throw on a text shorter
        // than that.
        if (textOf(row[*rows.type]) == "T" && date.size() == 10 && date.substr(4) == "-01-01")
            continue;
        if (byLine.count(rows.withLine(row)) || byAccount.count(rows.withAccount(row)))
            continue;
        faults.push_back("Análisis sin línea de comprobante: Comprobante " + rows.voucher(row) +
                         ", línea " + textOf(row[*rows.line]) + ", cuenta " +
                         textOf(row[*rows.account]));
    }
    return faults;
}

// Writes the rows through one prepared statement with a placeholder per catalogued field, so three
// fields give "VALUES (?, ?, ?)". It opens no transaction: both callers have begun one, and a
// failure here is undone with the rest of their work.
void insertRows(db::Connection& connection, const MappedTable& table) {
    const db::TableDef& def = table.catalogued->definition;
    std::string insert = "INSERT INTO " + db::quoteIdentifier(table.storedName) + " (";
    std::string values;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        insert += (i ? ", " : "") + db::quoteIdentifier(def.fields[i].name);
        values += i ? ", ?" : "?";
    }
    insert += ") VALUES (" + values + ")";
    db::Statement statement = connection.prepare(insert);
    for (const auto& row : table.rows) {
        // The values are bound borrowed, so the row has to outlive the step; it does, being an
        // element of table.rows that nothing changes during the loop.
        statement.bindAllBorrowed(row);
        statement.step();
        statement.reset();
    }
}

std::int64_t storedRows(db::Connection& connection, const std::string& table) {
    const db::Value count = connection.scalar("SELECT COUNT(*) FROM " + db::quoteIdentifier(table));
    // -1 can never equal a number of rows read, so a count that is not an integer fails the
    // caller's check.
    return std::get_if<std::int64_t>(&count) ? std::get<std::int64_t>(count) : -1;
}

// One row of the old register. The whole row is kept because recordEverything writes it to the new
// register with just its Alias changed; the three texts are copies for messages and look-ups.
struct OldCompany {
    std::vector<db::Value> row; // in the order of the catalogued register
    std::string rut;
    std::string name;
    std::string alias;
};

// Thrown by step when the progress hook answers false and caught in run. It is not a
// std::exception, so the handlers that turn a failure into a company's reason do not take a stop
// for one.
class Stopped {};

// Holds the state of a single run. The hooks are kept by reference and must outlive the object.
class InstallationImport {
public:
    InstallationImport(fs::path source, fs::path destination, const LegacyImportHooks& hooks)
        : source_(std::move(source)), destination_(std::move(destination)), hooks_(hooks) {}

    LegacyImport run();

private:
    void step(const std::string& text);
    std::vector<OldCompany> readOldRegister();
    std::vector<MappedTable> readCompanyTables(CompanyImport& company);
    void importCompany(const OldCompany& old, CompanyImport& company);
    void writeCompany(CompanyImport& company, std::vector<MappedTable>& tables);
    void recordEverything();
    void openDestination();
    void copyCompanyIni(const CompanyImport& company);
    void writeLog();

    fs::path source_;
    fs::path destination_;
    const LegacyImportHooks& hooks_;
    fs::path oldCompaniesRoot_;
    fs::path companiesRoot_;
    fs::path transactionFolder_;
    bool sharedUsers_ = true;
    db::Session session_;
    // The RUTs already in the destination when the run began; seenRuts_ holds those met in the old
    // register during this run. They stay apart because the first kind may be replaced on request,
    // while the second is refused.
    std::set<std::string> recordedRuts_;
    std::set<std::string> seenRuts_;
    // The old shared users, then those of each company recorded whose old installation kept
    // one user table per company: all go into the shared table, the first of each name kept.
    std::vector<MappedTable> usersToShare_;
    // Kept until the register rows are written: a creation that is let go takes its folder away.
    std::vector<std::unique_ptr<store::CompanyFolderCreation>> creations_;
    // Companies fully written and waiting for their register row. The pointers lead into the
    // vector of run and into result_.companies, so neither may be resized once importing has
    // begun.
    std::vector<std::pair<const OldCompany*, CompanyImport*>> toRecord_;
    LegacyImport result_;
};

// Logs the text, then lets the user stop. It is called before each table is read or written, so a
// stop takes effect between tables and not in the middle of one. Without a progress hook the run
// cannot be stopped.
void InstallationImport::step(const std::string& text) {
    result_.log.push_back(text);
    if (hooks_.progress && !hooks_.progress(text))
        throw Stopped{};
}

void InstallationImport::openDestination() {
    const auto installation = common::ParametrosIni(destination_).readInstallation();
    companiesRoot_ = installation.companiesRoot;
    sharedUsers_ = installation.usersShared();
    transactionFolder_ = destination_ / "transacciones";
    std::error_code error;
    fs::create_directories(companiesRoot_, error);
    fs::create_directories(transactionFolder_, error);
    session_.addAlias("RREMPRESAS", companiesRoot_);
    session_.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
    // A destination without these tables gets them now, since the RUTs are read from Empresas just
    // below. Usuarios is made here only when the users are shared.
    for (TableId id : {TableId::Empresas, TableId::Usuarios}) {
        if (id == TableId::Usuarios && !sharedUsers_)
            continue;
        const TableSpec& catalogued = store::tableSpec(id);
        db::Table table(session_, std::string(store::databases::kEmpresas), catalogued.name);
        if (!table.exists())
            table.createTable(catalogued.definition);
    }
    auto& connection = session_.database(store::databases::kEmpresas).connection();
    db::Statement ruts = connection.prepare("SELECT " + db::quoteIdentifier("Rut") + " FROM " +
                                            db::quoteIdentifier("Empresas"));
    while (ruts.step())
        recordedRuts_.insert(textOf(ruts.column(0)));
}

std::vector<OldCompany> InstallationImport::readOldRegister() {
    const auto old = common::ParametrosIni(source_).readInstallation();
    std::error_code error;
    // The folder named in the old settings may not exist on this machine, for instance after the
    // installation was copied; the source folder itself is then searched.
    oldCompaniesRoot_ = fs::is_directory(old.companiesRoot, error) ? old.companiesRoot : source_;
    auto file = fileIn(oldCompaniesRoot_, "Empresas.DB");
    if (!file)
        common::raiseUserError("No se encuentra la tabla Empresas en " +
                               oldCompaniesRoot_.string());
    ParadoxTable table;
    try {
        table = readParadoxTable(*file);
    } catch (const ParadoxReadError& failure) {
        // The register is the list of companies, so nothing can be imported without it and the
        // failure ends the run. An unreadable Usuarios, further down, is just logged.
        common::raiseUserError(failure.what());
    }
    MappedTable mapped = mapTable(store::tableSpec(TableId::Empresas), std::nullopt, table);
    const db::TableDef& def = mapped.catalogued->definition;
    const auto rut = *fieldIndex(def, "Rut"), name = *fieldIndex(def, "Nombre"),
               alias = *fieldIndex(def, "Alias");
    std::vector<OldCompany> companies;
    for (auto& row : mapped.rows) {
        OldCompany company{row, textOf(row[rut]), textOf(row[name]), textOf(row[alias])};
        companies.push_back(std::move(company));
    }
    // Read before any company, which puts these users first in usersToShare_; on a repeated name
    // they win over the users of a company.
    if (auto users = fileIn(oldCompaniesRoot_, "Usuarios.DB")) {
        try {
            usersToShare_.push_back(mapTable(store::tableSpec(TableId::Usuarios), std::nullopt,
                                             readParadoxTable(*users)));
        } catch (const ParadoxReadError& failure) {
            result_.log.push_back(std::string("Usuarios no importados: ") + failure.what());
        }
    }
    return companies;
}

std::vector<MappedTable> InstallationImport::readCompanyTables(CompanyImport& company) {
    std::vector<MappedTable> tables;
    std::set<int> years;
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(company.sourceFolder, error))
        if (entry.is_regular_file(error) && db::sameName(entry.path().extension().string(), ".DB"))
            files.push_back(entry.path());
    // The order of a directory listing is unspecified; sorting keeps the steps, the log and the
    // summary the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string stem = file.stem().string();
        const TableSpec* catalogued = store::findTableSpec(stem);
        // A file the catalogue does not know, or that does not belong in a company folder, is
        // listed and passed over without rejecting the company.
        if (!catalogued || catalogued->home != store::TableHome::CompanyFolder) {
            company.unknownTables.push_back(file.filename().string());
            continue;
        }
        step("Lee " + file.filename().string());
        std::optional<int> year;
        if (catalogued->perYear) {
            year = yearOf(stem, *catalogued);
            years.insert(*year);
        }
        // A ParadoxReadError is not caught here: one unreadable table makes importCompany leave
        // the whole company out rather than import part of its books.
        tables.push_back(mapTable(*catalogued, year, readParadoxTable(file)));
    }
    // The set yields the years without repeats and in ascending order, and writeCompany takes the
    // front one as the company's first year.
    company.years.assign(years.begin(), years.end());
    return tables;
}

// Decides the fate of one company. A return before the end leaves it out of toRecord_, and so out
// of the register, with the cause in reasons or skipped. All its tables are read before a folder
// is created, so a read failure has nothing to undo on disk.
void InstallationImport::importCompany(const OldCompany& old, CompanyImport& company) {
    const auto started = std::chrono::steady_clock::now();
    company.rut = old.rut;
    company.name = old.name;
    step("Empresa " + old.rut + " " + old.name);
    if (old.rut.empty()) {
        company.reasons.push_back("No tiene RUT en el registro anterior");
        return;
    }
    // The register is keyed by RUT: a second row of the same RUT would take the first one's
    // place, leaving its folder unreachable.
    if (!seenRuts_.insert(old.rut).second) {
        company.reasons.push_back("RUT repetido en el registro anterior");
        return;
    }
    if (recordedRuts_.count(old.rut)) {
        // Without a hook to ask, a registered company is never replaced. The old register row is
        // not touched yet; recordEverything deletes it in the same transaction that writes the new
        // one.
        if (!hooks_.replaceCompany || !hooks_.replaceCompany(old.rut, old.name)) {
            company.skipped = true;
            step("Empresa " + old.rut + " ya registrada: no se importa");
            return;
        }
        company.replaced = true;
    }
    auto folder = oldCompanyFolder(oldCompaniesRoot_, old.alias);
    if (!folder) {
        company.reasons.push_back("No se encuentra su carpeta " + old.alias);
        return;
    }
    company.sourceFolder = *folder;
    std::vector<MappedTable> tables;
    try {
        tables = readCompanyTables(company);
    } catch (const ParadoxReadError& failure) {
        company.reasons.push_back(failure.what());
        return;
    }
    try {
        writeCompany(company, tables);
    } catch (const Stopped&) {
        // Passed on untouched: run lets go of every creation, this company's included.
        throw;
    } catch (const std::exception& failure) {
        company.reasons.push_back(failure.what());
        company.folder.clear();
        // Each company that succeeds adds one entry to both lists, so an extra creation belongs to
        // the company that has just failed. With two companies waiting and a third failing midway
        // the sizes are 2 and 3, and the last is dropped. If the failure came before the creation
        // was stored, the sizes are equal and the previous company's folder must stay.
        if (!creations_.empty() && toRecord_.size() < creations_.size())
            creations_.pop_back(); // takes its folder away
        return;
    }
    toRecord_.emplace_back(&old, &company);
    company.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Creates the folder and its empty tables, then fills them in one transaction. It throws on any
// failure and leaves the clean-up to importCompany; the local connection is closed by then, before
// the folder is taken away.
void InstallationImport::writeCompany(CompanyImport& company, std::vector<MappedTable>& tables) {
    // A company without yearly tables has no year of its own, so its folder starts with the
    // current one.
    const int firstYear = company.years.empty() ? db::Date::today().year : company.years.front();
    const store::MaintenanceSettings settings = users::maintenanceSettings(
        sharedUsers_, users::readInitialSupervisorPassword(common::ParametrosIni(destination_)));
    const fs::path folder = store::newCompanyFolder(companiesRoot_);
    creations_.push_back(std::make_unique<store::CompanyFolderCreation>(
        store::CompanyCreationPlace{companiesRoot_, transactionFolder_}, settings, folder,
        firstYear));
    company.folder = folder;

    // The names of the tables in the new company before the import; those still not imported at
    // the end are reported as created empty.
    std::set<std::string> present;
    {
        db::Session session;
        session.addAlias("RREMPRESAS", companiesRoot_);
        session.addAlias("RRALIAS", transactionFolder_);
        session.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
        session.defineDatabase(store::databases::kAlias, "RRALIAS");
        store::pointCompanyAliases(session, folder);
        store::connectCompanyDatabases(session);
        store::TableMaintenance maintenance(session, settings, [](std::string_view) {});
        // The creation was given the first year alone, so every year found in the old data gets
        // its tables here, before rows are written to them.
        for (int year : company.years)
            maintenance.createYearTables(year);
        for (const auto& name : session.tableNames(store::databases::kContabilidad))
            present.insert(db::lowerName(name));
    }
    db::Connection connection(folder);
    connection.begin();
    std::set<std::string> imported;
    std::vector<MappedTable> companyUsers;
    for (auto& table : tables) {
        // With shared users this table does not go into the company folder. Its report is copied
        // before the move, and catalogued, a plain pointer, keeps its value in the moved-from
        // table, so the loops below can still read it.
        if (sharedUsers_ && isUsersTable(*table.catalogued)) {
            company.tables.push_back(table.report);
            companyUsers.push_back(std::move(table));
            continue;
        }
        step("Graba " + table.storedName);
        // The new table may already hold rows from its creation. Clearing it keeps them from
        // clashing with the imported ones and makes the row count below comparable with rowsRead.
        connection.execute("DELETE FROM " + db::quoteIdentifier(table.storedName));
        insertRows(connection, table);
        if (storedRows(connection, table.storedName) != table.report.rowsRead)
            throw std::runtime_error("Tabla " + table.storedName +
                                     ": las filas grabadas no son las leídas");
        imported.insert(db::lowerName(table.storedName));
        if (table.catalogued->id == TableId::comd)
            for (auto& fault : unbalancedVouchersOf(table))
                company.unbalancedVouchers.push_back(std::move(fault));
        company.tables.push_back(table.report);
    }
    std::vector<const MappedTable*> lines;
    for (const auto& table : tables)
        if (table.catalogued->id == TableId::comd)
            lines.push_back(&table);
    for (const auto& table : tables)
        if (table.catalogued->id == TableId::Analisis)
            company.unpairedAnalysis = unpairedAnalysisOf(table, lines);
    connection.commit();
    // Handed over after the commit, so a company that failed adds no users to the shared table.
    for (auto& users : companyUsers)
        usersToShare_.push_back(std::move(users));
    for (const auto& name : present)
        if (!imported.count(name))
            company.createdEmpty.push_back(name);
}

// The register rows (and the shared users) of every company imported, in one transaction.
void InstallationImport::recordEverything() {
    auto& connection = session_.database(store::databases::kEmpresas).connection();
    const db::TableDef& def = store::tableSpec(TableId::Empresas).definition;
    const std::size_t alias = *fieldIndex(def, "Alias");
    connection.begin();
    try {
        for (auto& [old, company] : toRecord_) {
            std::vector<db::Value> row = old->row;
            // The old Alias names a folder of the old machine; the register must now give the name
            // of the folder just created.
            row[alias] = company->folder.filename().string();
            // Removes the row of a company being replaced; for a new RUT it deletes nothing.
            connection.execute("DELETE FROM " + db::quoteIdentifier("Empresas") + " WHERE " +
                                   db::quoteIdentifier("Rut") + " = ?",
                               {db::Value(company->rut)});
            MappedTable table;
            table.catalogued = &store::tableSpec(TableId::Empresas);
            table.storedName = "Empresas";
            table.rows.push_back(std::move(row));
            insertRows(connection, table);
        }
        for (const auto& users : sharedUsers_ ? usersToShare_ : std::vector<MappedTable>{}) {
            const std::size_t user = *fieldIndex(users.catalogued->definition, "Usuario");
            MappedTable one;
            one.catalogued = users.catalogued;
            one.storedName = "Usuarios";
            for (const auto& row : users.rows) {
                if (textOf(row[user]).empty())
                    continue; // a user without a name can never log in
                // Asked row by row inside the transaction, so it also sees users inserted a moment
                // ago. If "ana" is in the old shared table and in a company's own, the first is
                // stored, the second finds a count of 1 and is passed over. Users already in the
                // destination are kept the same way.
                const db::Value there =
                    connection.scalar("SELECT COUNT(*) FROM " + db::quoteIdentifier("Usuarios") +
                                          " WHERE " + db::quoteIdentifier("Usuario") + " = ?",
                                      {row[user]});
                if (std::get<std::int64_t>(there) > 0)
                    continue;
                one.rows = {row};
                insertRows(connection, one);
                ++result_.usersImported;
            }
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    // Only after the commit: until then the creations can still take their folders away, so a
    // failed register write leaves no folder without a row. No step is called in this method, so a
    // stop cannot fall between the commit and this loop.
    for (auto& creation : creations_)
        creation->keep();
    for (auto& [old, company] : toRecord_) {
        company->imported = true;
        copyCompanyIni(*company);
    }
}

// After the register is written, so that a company left out leaves no file behind. The
// company's settings are not its books: a failure is logged and the company stays.
void InstallationImport::copyCompanyIni(const CompanyImport& company) {
    try {
        if (auto ini = fileIn(company.sourceFolder, kCompanyIni))
            common::IniFile::load(*ini).save(company.folder / kCompanyIni);
    } catch (const std::exception& failure) {
        result_.log.push_back("Empresa " + company.rut + ": " + std::string(kCompanyIni) +
                              " no copiado: " + failure.what());
    }
}

// The log of the run beside the company register, kept from run to run.
void InstallationImport::writeLog() {
    // Opened to append, so the lines of earlier runs stay in front.
    std::ofstream file(companiesRoot_ / kLogFile, std::ios::app | std::ios::binary);
    file << "Importación de " << source_.string() << "\n";
    for (const auto& line : result_.log)
        file << line << "\n";
}

LegacyImport InstallationImport::run() {
    // Read before the destination is opened, so a source without a readable register fails before
    // anything is created there.
    const auto companies = readOldRegister();
    openDestination();
    // Sized once for all companies because toRecord_ keeps pointers to these elements; growing the
    // vector company by company would leave them dangling.
    result_.companies.resize(companies.size());
    try {
        for (std::size_t i = 0; i < companies.size(); ++i) {
            importCompany(companies[i], result_.companies[i]);
            for (const auto& line : summaryLines(result_.companies[i]))
                result_.log.push_back(line);
        }
        // Skipped when no company was written, and then the old shared users are not imported
        // either.
        if (!toRecord_.empty())
            recordEverything();
        writeLog();
    } catch (const Stopped&) {
        result_.stopped = true;
        // The folders go away with the creations, so the report must not name them any more.
        for (auto& company : result_.companies)
            company.folder.clear();
        creations_.clear();
        result_.log.push_back("Importación detenida: no se grabó nada");
    }
    return result_;
}

} // namespace

std::int64_t CompanyImport::valuesCut() const {
    std::int64_t total = 0;
    for (const auto& table : tables)
        total += table.valuesCut;
    return total;
}

// Builds the text used by both the log and the printed summary. The first line begins with
// "Empresa " at the margin and the others are indented; printImportSummary tells the heading by
// that, so keep the indent when adding a line.
std::vector<std::string> summaryLines(const CompanyImport& company) {
    std::vector<std::string> lines;
    lines.push_back("Empresa " + company.rut + " " + company.name);
    if (company.skipped)
        lines.push_back("  Ya registrada: no se importa");
    for (const auto& reason : company.reasons)
        lines.push_back("  No importada: " + reason);
    for (const auto& table : company.tables) {
        lines.push_back(fmt::format("  Tabla {}: {} filas leídas, {} valores cortados", table.name,
                                    table.rowsRead, table.valuesCut));
        if (table.valuesUnreadable)
            lines.push_back(
                fmt::format("    {} valores ilegibles quedan en blanco", table.valuesUnreadable));
        for (const auto& field : table.unknownFields)
            lines.push_back("    Campo desconocido: " + field);
    }
    for (const auto& table : company.unknownTables)
        lines.push_back("  Tabla desconocida: " + table);
    for (const auto& table : company.createdEmpty)
        lines.push_back("  Tabla creada vacía: " + table);
    for (const auto& fault : company.unbalancedVouchers)
        lines.push_back("  " + fault);
    for (const auto& fault : company.unpairedAnalysis)
        lines.push_back("  " + fault);
    // A company that was skipped or refused before any table was written has no totals to show.
    if (!company.tables.empty())
        lines.push_back(fmt::format("  Valores cortados: {}; tiempo: {:.1f} s", company.valuesCut(),
                                    company.seconds));
    return lines;
}

LegacyImport importOldInstallation(const fs::path& source, const fs::path& destination,
                                   const LegacyImportHooks& hooks) {
    // The importer lives just for this expression, so holding the hooks by reference is enough.
    return InstallationImport(source, destination, hooks).run();
}

} // namespace tesela::legacy
