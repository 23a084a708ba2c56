/*
 * Brings the chart of accounts, the cost centres or one type of auxiliary from another company's
 * folder into the open company. importSourceFolder turns an alias into a checked folder,
 * ImportSource reads the rows into memory, and importRows writes them by primary key in one
 * transaction. Rows are read through this program's table definitions, so a source column unknown
 * to them is ignored. Customers and suppliers also bring the partner row with the same key, if
 * there is one. Open datasets are refreshed and the audit entry is written only after the commit.
 */
#include "maintenance/company_import.h"

#include "common/core/user_error.h"
#include "maintenance/file_storage_only.h"
#include "maintenance/foreign_database.h"
#include "maintenance/row_copy.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"

#include <algorithm>
#include <sqlite3.h>

namespace tesela::maintenance {

namespace fs = std::filesystem;
using store::TableId;

namespace {

// The table behind an import kind, with the fields that fill `key` and `name` of a SourceRow.
struct KindTable {
    TableId id;
    const char* keyField;
    const char* nameField;
};

// The default covers the auxiliary kinds, which share one table and are told apart by the type
// from auxiliaryTypeOf.
KindTable tableOf(ImportKind kind) {
    switch (kind) {
    case ImportKind::Chart:
        return {TableId::ctas, "Cuenta", "Descripcion"};
    case ImportKind::CostCentres:
        return {TableId::cenc, "CentroCosto", "Descripcion"};
    default:
        return {TableId::TabAuxiliares, "Rut", "Nombre"};
    }
}

// The year counts only for tables kept per year and is ignored for the others, so callers can pass
// it in every case.
std::string storedName(TableId id, int year) {
    const store::TableSpec& entry = store::tableSpec(id);
    return store::storedTableName(entry, entry.perYear ? std::optional<int>(year) : std::nullopt);
}

// A value that is not text gives an empty string; for a key field that means readRows drops the
// row.
std::string textOf(const db::Value& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return *text;
    return {};
}

// Every row of a source table with its fields as stored, typed by the destination's
// definition; a row with a value that fits no field is left out.
std::vector<SourceRow> readRows(sqlite3* db, const std::string& table, const db::TableDef& def,
                                const KindTable& kind, const std::string& type) {
    // Only columns that the definition knows are selected. A field missing in the source is absent
    // from the row, so an update leaves it alone and an insert leaves it to the table's default.
    std::vector<std::string> fields;
    for (const std::string& name : storedFieldNames(db, table))
        if (def.field(name))
            fields.push_back(name);
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + db::quoteIdentifier(fields[i]);
    sql += " FROM " + db::quoteIdentifier(table);
    // The stored type is put in capitals before comparing, so `type` must be in capitals already,
    // as auxiliaryTypeOf returns it. A source table without this column fails to prepare and
    // raises the message below.
    if (!type.empty())
        sql += " WHERE upper(Tipo) = ?1";
    sqlite3_stmt* st = nullptr;
    // With no common field the statement would have an empty select list, so it is refused before
    // preparing; finalizing the null statement does nothing.
    if (fields.empty() || sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        common::raiseUserError("La tabla " + table + " de la otra empresa no se puede leer");
    }
    if (!type.empty())
        sqlite3_bind_text(st, 1, type.c_str(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    std::vector<SourceRow> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        SourceRow row;
        bool fit = true;
        for (std::size_t i = 0; i < fields.size() && fit; ++i) {
            auto value = storedValue(st, static_cast<int>(i));
            fit = value && fitField(*def.field(fields[i]), *value);
            if (!fit)
                break;
            if (db::sameName(fields[i], kind.keyField))
                row.key = textOf(*value);
            if (db::sameName(fields[i], kind.nameField))
                row.name = textOf(*value);
            // Stores the definition's spelling of the name, not the source's: Upsert looks names
            // up in its kept set by exact match. The value is moved last, once key and name have
            // been read from it.
            row.fields.emplace_back(def.field(fields[i])->name, std::move(*value));
        }
        if (fit && !row.key.empty())
            rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// A test on the end of the name, sensitive to case: "EneroDebe" passes, "Descripcion" does not.
bool monthlyColumn(const std::string& field) {
    return field.ends_with("Debe") || field.ends_with("Haber");
}

// "1.01.001" fits the mask "0.00.000" at its third level, "1.01" at its second.
bool fitsMask(const std::string& code, const std::string& mask) {
    if (code.size() > mask.size())
        return false;
    // Only the positions of the dots are compared; the other characters may be anything.
    for (std::size_t i = 0; i < code.size(); ++i)
        if ((mask[i] == '.') != (code[i] == '.'))
            return false;
    // A shorter code must end where a level ends. With "0.00.000", "1.01" fits because position 4
    // of the mask is a dot, while "1.0" does not because position 3 is a digit.
    return code.size() == mask.size() || mask[code.size()] == '.';
}

// Looks a row up by its primary key, then updates or inserts it. The lookup and the write are
// separate statements, so callers keep them in one transaction. The definition must have a primary
// index, and it must outlive this object, as must the connection.
class Upsert {
public:
    Upsert(db::Connection& connection, const std::string& table, const db::TableDef& def)
        : connection_(connection), table_(table), def_(def) {}

    // True when the row was appended, false when it updated the row with its key.
    bool write(std::vector<std::pair<std::string, db::Value>> fields,
               const std::set<std::string>& keptOnUpdate, const db::Date& today) {
        const db::IndexDef* primary = def_.primaryIndex();
        std::string where;
        std::vector<db::Value> keys;
        for (const std::string& key : db::splitFieldList(primary->fields)) {
            where += (where.empty() ? "" : " AND ") + db::quoteIdentifier(key) + " = ?";
            const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& field) {
                return db::sameName(field.first, key);
            });
            keys.push_back(found == fields.end() ? db::Value{} : found->second);
        }
        const bool exists =
            std::get<std::int64_t>(connection_.scalar(
                "SELECT count(*) FROM " + db::quoteIdentifier(table_) + " WHERE " + where, keys)) >
            0;
        std::vector<db::Value> values;
        if (exists) {
            // An update skips the kept fields and FechaIngreso, so an existing row keeps its own
            // entry date.
            std::string set;
            for (auto& [name, value] : fields) {
                if (keptOnUpdate.contains(name) || db::sameName(name, "FechaIngreso"))
                    continue;
                set += (set.empty() ? "" : ", ") + db::quoteIdentifier(name) + " = ?";
                values.push_back(std::move(value));
            }
            // The marks of the WHERE clause follow those of SET, so the key values go last. They
            // are copies taken earlier, so moving the fields out above did not empty them.
            values.insert(values.end(), keys.begin(), keys.end());
            connection_.execute("UPDATE " + db::quoteIdentifier(table_) + " SET " + set +
                                    " WHERE " + where,
                                values);
            return false;
        }
        // A new row gets today's date instead of the source's. The source's field is removed
        // first, or the INSERT would name the column twice.
        if (def_.field("FechaIngreso")) {
            std::erase_if(fields, [](const auto& field) {
                return db::sameName(field.first, "FechaIngreso");
            });
            fields.emplace_back("FechaIngreso", db::Value{today.toIso()});
        }
        std::string names, marks;
        for (auto& [name, value] : fields) {
            names += (names.empty() ? "" : ", ") + db::quoteIdentifier(name);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(std::move(value));
        }
        connection_.execute("INSERT INTO " + db::quoteIdentifier(table_) + " (" + names +
                                ") VALUES (" + marks + ")",
                            values);
        return true;
    }

private:
    db::Connection& connection_;
    std::string table_;
    const db::TableDef& def_;
};

} // namespace

// Empty for the chart and the cost centres, which tells ImportSource to read without a type filter
// and to sort by key.
std::string auxiliaryTypeOf(ImportKind kind) {
    switch (kind) {
    case ImportKind::Customers:
        return "CLIENTES";
    case ImportKind::Suppliers:
        return "PROVEEDORES";
    case ImportKind::Personnel:
        return "PERSONAL";
    case ImportKind::Others:
        return "OTROS";
    default:
        return {};
    }
}

fs::path importSourceFolder(const fs::path& companiesRoot, const std::string& alias,
                            const fs::path& openCompanyFolder) {
    // Only the last part of the alias counts: "C:\datos\acme\" loses its final separator, is cut
    // to "acme" and is looked for under the companies root.
    std::string name = alias;
    while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    const auto cut = name.find_last_of("/\\");
    if (cut != std::string::npos)
        name = name.substr(cut + 1);
    // A drive letter or a parent reference is no company folder.
    if (name.empty() || name == "." || name == ".." || name.find(':') != std::string::npos ||
        alias.find("..") != std::string::npos)
        common::raiseUserError("La carpeta de la empresa de origen no es válida: " + alias);
    const fs::path folder = companiesRoot / name;
    std::error_code ec;
    // Both paths have their links resolved first, so a link inside the root is judged by where it
    // leads. A relative path that begins with ".." lies outside the root.
    const fs::path root = fs::weakly_canonical(companiesRoot, ec);
    const fs::path real = fs::weakly_canonical(folder, ec);
    const auto relative = real.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..")
        common::raiseUserError("La empresa de origen debe estar en " + companiesRoot.string());
    // Compares the folders themselves, not their spelling. For a missing folder it returns false,
    // and the next check reports that.
    if (fs::equivalent(real, openCompanyFolder, ec))
        common::raiseUserError("La empresa de origen es la empresa abierta");
    if (!fs::is_directory(real, ec))
        common::raiseUserError("No existe Directorio " + folder.string());
    return real;
}

// Everything is read here: the other database is a local object, gone when the constructor
// returns, so the later calls work on rows in memory.
ImportSource::ImportSource(const fs::path& folder, ImportKind kind, int year)
    : kind_(kind), year_(year) {
    // Being optional, it can be opened inside the try block and still be there after it.
    std::optional<ForeignDatabase> db;
    try {
        db.emplace(folder / db::Connection::kFileName);
    } catch (const ForeignDatabaseError& error) {
        common::raiseUserError(std::string("La otra empresa no se puede leer: ") + error.what());
    }
    const KindTable table = tableOf(kind);
    const std::string name = storedName(table.id, year);
    const auto stored = db->table(name);
    if (!stored)
        common::raiseUserError("La otra empresa no tiene la tabla " + name);
    const std::string type = auxiliaryTypeOf(kind);
    rows_ = readRows(db->handle(), *stored, store::tableSpec(table.id).definition, table, type);
    // By key for the chart and the cost centres, so that "1.01" comes before "1.01.001"; by name
    // and then key for auxiliaries. importRows writes in this order too.
    std::sort(rows_.begin(), rows_.end(), [&type](const SourceRow& a, const SourceRow& b) {
        return type.empty() ? a.key < b.key : std::tie(a.name, a.key) < std::tie(b.name, b.key);
    });
    // Empresas only stands for "no partner table" here and is not read.
    const TableId partner = kind == ImportKind::Customers   ? TableId::tabClientes
                            : kind == ImportKind::Suppliers ? TableId::tabProveedores
                                                            : TableId::Empresas;
    // A source without the partner table is accepted: the list stays empty and partnerOf finds
    // nothing.
    if (partner != TableId::Empresas)
        if (const auto partners = db->table(store::tableSpec(partner).name))
            partners_ = readRows(db->handle(), *partners, store::tableSpec(partner).definition,
                                 {partner, "Rut", "Nombre"}, {});
}

ImportSource::~ImportSource() = default;

// Null when no partner has exactly this key. The pointer leads into the source's own list, so it
// is good only while the source lives.
const SourceRow* ImportSource::partnerOf(const std::string& rut) const {
    const auto found = std::find_if(partners_.begin(), partners_.end(),
                                    [&rut](const SourceRow& row) { return row.key == rut; });
    return found == partners_.end() ? nullptr : &*found;
}

bool yearHasVouchers(store::TBD& bd, int year) {
    db::Connection& connection = bd.session().database(store::databases::kContabAnual).connection();
    const std::string table = storedName(TableId::comc, year);
    // A year whose table does not exist counts as one without vouchers.
    if (!ForeignDatabase::tableIn(connection.handle(), table))
        return false;
    return std::get<std::int64_t>(
               connection.scalar("SELECT count(*) FROM " + db::quoteIdentifier(table))) > 0;
}

ImportOutcome importRows(store::TBD& bd, const ImportSource& source,
                         const std::set<std::string>& marked, const ImportOptions& options) {
    requireFileStorage("La importación desde otra empresa");
    // The chart is imported whole, without regard to `marked`, so a single account off the mask
    // refuses it all, before anything is written. An empty mask turns the check off.
    const bool chart = source.kind() == ImportKind::Chart;
    if (chart && !options.accountMask.empty())
        for (const SourceRow& row : source.rows())
            if (!fitsMask(row.key, options.accountMask))
                common::raiseUserError("La estructura de cuentas de la otra empresa es distinta (" +
                                       row.key + " no sigue " + options.accountMask +
                                       "): no se importa el plan de cuentas");
    const KindTable kind = tableOf(source.kind());
    const store::TableSpec& entry = store::tableSpec(kind.id);
    const std::string table = storedName(kind.id, options.year);
    db::Connection& connection = bd.session().database(entry.databaseName).connection();
    if (!ForeignDatabase::tableIn(connection.handle(), table))
        common::raiseUserError("No existe la tabla " + table + " en la empresa abierta");

    // Applies to accounts that already exist: the fields named here keep their amounts. Without
    // the option they are set to zero along with the rest of the update.
    std::set<std::string> kept;
    if (chart)
        for (const db::FieldDef& field : entry.definition.fields)
            if (monthlyColumn(field.name) && options.keepMonthlyColumns)
                kept.insert(field.name);
    ImportOutcome outcome;
    {
        db::TransactionGuard transaction(connection);
        Upsert upsert(connection, table, entry.definition);
        // For kinds without a partner this falls to tabProveedores, but the partner is written
        // only for customers and suppliers.
        const TableId partnerId =
            source.kind() == ImportKind::Customers ? TableId::tabClientes : TableId::tabProveedores;
        const store::TableSpec& partnerEntry = store::tableSpec(partnerId);
        Upsert partner(connection, partnerEntry.name, partnerEntry.definition);
        for (const SourceRow& row : source.rows()) {
            if (!chart && !marked.contains(row.key))
                continue;
            // A copy, because the values are changed and moved away while the source has to stay
            // as read.
            auto fields = row.fields;
            for (auto& [name, value] : fields) {
                // The other company's monthly amounts are not brought over: a new account starts
                // at 0, and an existing one gets 0 unless the field is in `kept`.
                if (chart && monthlyColumn(name))
                    value = db::Value{0.0};
                if (db::sameName(name, "Considerar"))
                    value = db::Value{std::string()};
            }
            (upsert.write(std::move(fields), kept, options.today) ? outcome.appended
                                                                  : outcome.updated)++;
            if (source.kind() == ImportKind::Customers || source.kind() == ImportKind::Suppliers)
                if (const SourceRow* found = source.partnerOf(row.key)) {
                    // Nothing is kept but FechaIngreso, so an existing partner takes over every
                    // other field the source row has. It counts once, whether appended or updated.
                    partner.write(found->fields, {}, options.today);
                    ++outcome.partners;
                }
        }
        transaction.commit();
    }
    connection.noteChange();
    // Runs after the commit, so the datasets reread the finished import. Both partner tables are
    // included for every kind; a dataset that is absent or closed is skipped.
    for (TableId id : {kind.id, TableId::tabClientes, TableId::tabProveedores})
        if (db::Table* dataset = bd.datasetOf(id); dataset && dataset->active())
            dataset->refresh();
    bd.audit().grababitacora("Importa Información desde otra empresa: " + table + ", " +
                             std::to_string(outcome.appended) + " agregados, " +
                             std::to_string(outcome.updated) + " actualizados");
    return outcome;
}

} // namespace tesela::maintenance
