/*
 * Files posted vouchers as copies in one database per month and reads them back. Posting gets a
 * folder from libraryMonthFolder and a name from libraryTableName, then copyToLibrary stores the
 * line and analysis rows under that name in one transaction. Reading goes the other way: month
 * folders are listed, their names are listed, readLibraryName turns a name back into a voucher
 * key, and readLibraryCopy fetches the rows by the name without its "Z". Writer and reader share
 * safeText and characterCount, so a change to the kept characters or to the limit alters which
 * stored names still read back. The columns on both sides come from the working tables'
 * definitions.
 */
#include "vouchers/voucher_library.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/folder_storage.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <system_error>

namespace tesela::vouchers {

using store::RowSet;
using store::TableId;

namespace {

// It is itself a kept character, so running safeText over its own result changes nothing;
// readLibraryName relies on that to recognise a valid description.
constexpr char kReplacement = '-';

bool keptAscii(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_' || c == '.' || c == ',';
}

// Latin letters with accents (á, Ñ, ü...), not the multiplication and division signs.
bool latinLetter(char32_t c) {
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// The length of the UTF-8 sequence starting at `pos` and its code point; 1 and a value no
// letter has for a byte that starts no valid sequence.
std::pair<std::size_t, char32_t> decode(std::string_view text, std::size_t pos) {
    // `pos` must lie inside the text. The high bits of the lead byte give the length: 0xC3 is 110
    // 00011 in binary, so `lead >> 5` is 6 and the sequence has two bytes.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // A stray continuation byte and a sequence cut off by the end of the text both end here.
    // Reporting length 1 lets the caller resume at the very next byte, so a good letter after a
    // broken byte is still read.
    if (length == 0 || pos + length > text.size())
        return {1, 0xFFFFFFFF};
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "Ñ" (C3 91) this leaves 3, and the loop makes (3 << 6) | 0x11 = 0xD1.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next >> 6) != 0x2)
            return {1, 0xFFFFFFFF};
        code = (code << 6) | (next & 0x3F);
    }
    return {length, code};
}

// The text with every character that is not kept replaced, cut to `limit` characters.
std::string safeText(std::string_view text, std::size_t limit) {
    // The limit counts characters while the result grows in bytes, so an accented letter uses one
    // place but two bytes and is never cut in half. Each invalid byte becomes one "-".
    std::string out;
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size() && characters < limit; ++characters) {
        const auto [length, code] = decode(text, pos);
        if (length == 1 && keptAscii(text[pos]))
            out += text[pos];
        else if (length > 1 && latinLetter(code))
            out.append(text.substr(pos, length));
        else
            out += kReplacement;
        pos += length;
    }
    return out;
}

// Counts as safeText does, through decode, so lengths measured here can be compared with its
// limit.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += decode(text, pos).first;
    return count;
}

// Makes one level only: the parent must already exist, which is why libraryMonthFolder calls it
// for the library, the year and the month in turn.
void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return;
    if (!std::filesystem::create_directory(folder, error) || error)
        common::raiseUserError("No se pudo crear el directorio " + folder.string());
}

// Compares path text without touching the disk, so both paths must be resolved beforehand. An
// empty result means no relative path exists, as between different roots; a first part of ".."
// means the folder lies outside. The base itself gives "." and counts as inside.
bool inside(const std::filesystem::path& folder, const std::filesystem::path& base) {
    const auto relative = folder.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

// The copy's rows under its name: the fields the table and the rows have in common, by name.
void insertRows(db::Connection& connection, std::string_view table, const db::TableDef& definition,
                const std::string& name, const RowSet& rows) {
    // Holds, for each bound value after the name, its position in the source row. A field the
    // table lacks is skipped, and a source field called as the name field is too, since that
    // column is already filled from `name`.
    std::vector<int> columns;
    std::string fields = db::quoteIdentifier(kLibraryNameField);
    std::string values = ":nombre";
    for (std::size_t f = 0; f < rows.fields.size(); ++f) {
        if (definition.field(rows.fields[f]) == nullptr ||
            db::sameName(rows.fields[f], kLibraryNameField))
            continue;
        columns.push_back(static_cast<int>(f));
        fields += ", " + db::quoteIdentifier(rows.fields[f]);
        // The size is taken after the push, so the parameters run from :v1, matching their places
        // in `bound`, where index 0 is the name.
        values += ", :v" + std::to_string(columns.size());
    }
    // Cached on the month's connection, which posting keeps open: the next copy reuses it.
    db::Statement& insert = connection.cached("INSERT INTO " + db::quoteIdentifier(table) + " (" +
                                              fields + ") VALUES (" + values + ")");
    // One buffer serves all rows: the name stays in front and the loop overwrites the other values
    // each time.
    std::vector<db::Value> bound(columns.size() + 1);
    bound[0] = db::Value{name};
    for (const auto& row : rows.rows) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            bound[c + 1] = row[static_cast<std::size_t>(columns[c])];
        insert.bindAll(bound);
        insert.step();
        insert.reset();
    }
}

void ensureTable(db::Session& session, const std::filesystem::path& folder, std::string_view name,
                 const db::TableDef& definition) {
    db::Table table(session, folder.string(), std::string(name));
    if (!table.exists())
        table.createTable(definition);
}

db::TableDef withNameInFront(TableId working) {
    db::TableDef definition = store::tableSpec(working).definition;
    // The name becomes the first field of the working table's definition and, below, the first
    // field of its primary index: an index on "Linea" would become "Nombre;Linea". Without it, two
    // copies with the same line numbers would collide in the shared table.
    definition.fields.insert(definition.fields.begin(),
                             db::FieldDef{std::string(kLibraryNameField), db::FieldType::String,
                                          static_cast<int>(kLibraryNameLimit), true});
    // The copies are found by name only: the working table's other indexes would only slow
    // each copy down.
    std::erase_if(definition.indexes, [](const db::IndexDef& index) { return !index.primary; });
    for (auto& index : definition.indexes)
        index.fields = std::string(kLibraryNameField) + ";" + index.fields;
    return definition;
}

// The working table's fields, in its order: the copy reads back as the working table holds it.
RowSet readCopyRows(db::Connection& connection, std::string_view table, TableId working,
                    const std::string& name) {
    // The name column is left out of the selection, so the rows have the working table's shape and
    // not the library table's. Both tables must have a Linea field for the ordering.
    const db::TableDef definition = store::tableSpec(working).definition;
    std::string fields;
    RowSet rows;
    for (const auto& field : definition.fields) {
        fields += (fields.empty() ? "" : ", ") + db::quoteIdentifier(field.name);
        rows.fields.push_back(field.name);
    }
    db::Statement select =
        connection.prepare("SELECT " + fields + " FROM " + db::quoteIdentifier(table) + " WHERE " +
                           db::quoteIdentifier(kLibraryNameField) + " = :nombre ORDER BY Linea");
    select.bindAll({db::Value{name}});
    while (select.step()) {
        std::vector<db::Value> row;
        row.reserve(rows.fields.size());
        for (int c = 0; c < select.columnCount(); ++c)
            row.push_back(select.column(c));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// The month's file is let go however reading ends: the library is read now and then, and a
// month file kept open would be held against a backup or a repair.
class ReleasedAfter {
public:
    // Declare it before any database or statement on the same folder: locals are destroyed in
    // reverse order, so those are closed before the connection is released.
    ReleasedAfter(db::Session& session, std::filesystem::path folder)
        : session_(session), folder_(std::move(folder)) {}
    ~ReleasedAfter() { session_.releaseConnection(folder_); }
    ReleasedAfter(const ReleasedAfter&) = delete;
    ReleasedAfter& operator=(const ReleasedAfter&) = delete;

private:
    db::Session& session_;
    std::filesystem::path folder_;
};

bool holdsCopies(db::Session& session, const std::filesystem::path& monthFolder) {
    // Storage is tested before a table is opened on the folder. The lines table then stands for
    // both, because copyToLibrary creates the two in one transaction.
    if (!db::folderHasStorage(monthFolder))
        return false;
    db::Table lines(session, monthFolder.string(), std::string(kLibraryLinesTable));
    return lines.exists();
}

// False for empty text. Callers use it before twoDigits or from_chars, which count on plain
// digits.
bool digitsOnly(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs at least two digits and ignores what follows, so callers can pass a longer view.
int twoDigits(std::string_view text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

} // namespace

std::string libraryTableName(std::string_view tipo, std::int64_t folio, const db::Date& fecha,
                             std::string_view description) {
    const std::string prefix =
        safeText(tipo, kLibraryNameLimit) + fmt::format(" {:06d} Dia {:02d} ", folio, fecha.day);
    // For "I 000012 Dia 05 " the prefix has 16 characters, so 17 are used and 83 remain for the
    // description. A longer folio widens the prefix and shortens the description.
    const std::size_t used = characterCount(prefix) + 1; // the analysis table's "Z"
    const std::size_t room = used < kLibraryNameLimit ? kLibraryNameLimit - used : 0;
    return prefix + safeText(description, room);
}

std::filesystem::path libraryMonthFolder(const std::filesystem::path& companyFolder, int year,
                                         int month) {
    const std::filesystem::path library = std::filesystem::absolute(companyFolder) / kLibraryFolder;
    const std::filesystem::path yearFolder = library / fmt::format("{:04d}", year);
    const std::filesystem::path monthFolder = yearFolder / fmt::format("{:04d}{:02d}", year, month);
    makeFolder(library);
    std::error_code error;
    // Resolved once the library folder exists; a failure here is kept in `error` and refuses the
    // folder at the first check below.
    const auto base = std::filesystem::weakly_canonical(library, error);
    // Each level is checked before anything is made inside it: a link planted in the library
    // must not lead the copy elsewhere.
    auto checkedInside = [&](const std::filesystem::path& folder) {
        std::error_code resolveError;
        auto resolved = std::filesystem::weakly_canonical(folder, resolveError);
        if (error || resolveError || !inside(resolved, base))
            common::raiseUserError("Carpeta de biblioteca fuera de la empresa: " + folder.string());
        return resolved;
    };
    makeFolder(yearFolder);
    checkedInside(yearFolder);
    makeFolder(monthFolder);
    // The resolved path is returned, not the one composed above.
    return checkedInside(monthFolder);
}

db::TableDef libraryLinesDefinition() {
    return withNameInFront(TableId::ItConttr);
}

db::TableDef libraryAnalysisDefinition() {
    return withNameInFront(TableId::tranalisis);
}

void copyToLibrary(db::Session& session, const std::filesystem::path& monthFolder,
                   const std::string& name, const RowSet& lines, const RowSet& analysis) {
    {
        // The session's own database of the month folder holds its file open for the next
        // post: opening and closing it each time would checkpoint its journal on every post.
        // Reading the library (and anyone else) lets it go with releaseConnection.
        db::Connection& connection = session.database(monthFolder.string()).connection();
        const db::TableDef linesDefinition = libraryLinesDefinition();
        const db::TableDef analysisDefinition = libraryAnalysisDefinition();
        db::TransactionGuard both(connection);
        // The two tables are made together: once the lines table is there, so is the other.
        if (!db::Table(session, monthFolder.string(), std::string(kLibraryLinesTable)).exists()) {
            ensureTable(session, monthFolder, kLibraryLinesTable, linesDefinition);
            ensureTable(session, monthFolder, kLibraryAnalysisTable, analysisDefinition);
        }
        // Only the exact name is replaced. Deleting first matters when a voucher is posted again
        // with fewer lines: going from five lines to three would otherwise leave two old ones in
        // the copy. As the name includes the description, a changed description makes a separate
        // copy and the earlier one stays.
        const std::string byName =
            " WHERE " + db::quoteIdentifier(kLibraryNameField) + " = :nombre";
        for (std::string_view table : {kLibraryLinesTable, kLibraryAnalysisTable}) {
            db::Statement& remove =
                connection.cached("DELETE FROM " + db::quoteIdentifier(table) + byName);
            remove.bindAll({db::Value{name}});
            remove.step();
            remove.reset();
        }
        insertRows(connection, kLibraryLinesTable, linesDefinition, name, lines);
        insertRows(connection, kLibraryAnalysisTable, analysisDefinition, name, analysis);
        connection.noteChange();
        both.commit();
    }
}

std::optional<LibraryName> readLibraryName(std::string_view name, int year, int month) {
    LibraryName read;
    // No voucher type is "Z", so a leading "Z" can only mark the analysis copy. With 2024 and 3,
    // "ZI 000012 Dia 05 Pago" gives analysis = true, type I, folio 12, date 5 March 2024 and
    // linesName "I 000012 Dia 05 Pago".
    if (!name.empty() && name.front() == 'Z') {
        read.analysis = true;
        name.remove_prefix(1);
    }
    read.linesName = std::string(name);
    // Type, blank.
    if (name.size() < 2 || (name[0] != 'I' && name[0] != 'E' && name[0] != 'T') || name[1] != ' ')
        return std::nullopt;
    read.key.tipo = std::string(1, name[0]);
    name.remove_prefix(2);
    // Folio, written with at least six digits and no other leading zeros.
    const std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = name.substr(0, blank);
    // Eight digits is the width of kLargestFolio, and the bound also means from_chars cannot
    // overflow, so its result needs no check.
    if (!digitsOnly(digits) || digits.size() > 8)
        return std::nullopt;
    std::int64_t folio = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), folio);
    // Writing the number again and comparing catches wrong padding: "12" and "0000012" both differ
    // from "000012". Zero is refused by the first test.
    if (folio < 1 || fmt::format("{:06d}", folio) != digits)
        return std::nullopt;
    read.key.folio = folio;
    // The blank after the folio stays, because kDay starts with it.
    name.remove_prefix(blank);
    // " Dia " + day + " ".
    constexpr std::string_view kDay = " Dia ";
    // The 3 stands for two day digits and the blank after them, which makes the reads of name[2]
    // and twoDigits below stay in range. The description may be empty.
    if (name.size() < kDay.size() + 3 || name.substr(0, kDay.size()) != kDay)
        return std::nullopt;
    name.remove_prefix(kDay.size());
    if (!digitsOnly(name.substr(0, 2)) || name[2] != ' ')
        return std::nullopt;
    // The day is checked against the real month, so day 31 in a folder for April gives no date and
    // the name is refused.
    const auto fecha = db::Date::make(year, month, twoDigits(name));
    if (!fecha)
        return std::nullopt;
    read.key.fecha = *fecha;
    name.remove_prefix(3);
    // The description holds only what libraryTableName keeps, and the name leaves room for the
    // analysis copy's "Z".
    if (safeText(name, kLibraryNameLimit) != name ||
        characterCount(read.linesName) + 1 > kLibraryNameLimit)
        return std::nullopt;
    read.description = safeText(name, kLibraryDescriptionSize);
    return read;
}

std::optional<LibraryMonth> readLibraryMonthName(std::string_view folderName) {
    if (folderName.size() != 6 || !digitsOnly(folderName))
        return std::nullopt;
    // "202403" is read in pairs: 20 * 100 + 24 = 2024, then 03 = 3.
    LibraryMonth month{twoDigits(folderName) * 100 + twoDigits(folderName.substr(2)),
                       twoDigits(folderName.substr(4))};
    if (month.month < 1 || month.month > 12)
        return std::nullopt;
    return month;
}

std::filesystem::path libraryYearFolder(const std::filesystem::path& companyFolder, int year) {
    return std::filesystem::absolute(companyFolder) / kLibraryFolder / fmt::format("{:04d}", year);
}

std::vector<std::string> libraryMonthFolders(const std::filesystem::path& companyFolder, int year) {
    std::vector<std::string> months;
    std::error_code error;
    // With the error code passed in, a year folder that does not exist gives an empty loop and so
    // an empty list, not an exception.
    for (const auto& entry :
         std::filesystem::directory_iterator(libraryYearFolder(companyFolder, year), error)) {
        // A link is not followed: it could lead the library out of the company.
        std::error_code statusError;
        if (!std::filesystem::is_directory(entry.symlink_status(statusError)))
            continue;
        const std::string folder = entry.path().filename().string();
        const auto month = readLibraryMonthName(folder);
        // A well-formed folder of another year, such as "202303" under 2024, is left out.
        if (month && month->year == year)
            months.push_back(folder);
    }
    // Directory order is unspecified; the names have a fixed width, so text order is month order.
    std::sort(months.begin(), months.end());
    return months;
}

std::vector<std::string> libraryNames(db::Session& session,
                                      const std::filesystem::path& monthFolder) {
    std::vector<std::string> names;
    const ReleasedAfter release(session, monthFolder);
    if (!holdsCopies(session, monthFolder))
        return names;
    {
        db::Database library(session, monthFolder.string());
        // DISTINCT because a copy has one row per voucher line. The "Z" name is derived from the
        // lines name without looking at the analysis table, so it is listed even for a copy with
        // no analysis rows.
        db::Statement select = library.connection().prepare(
            "SELECT DISTINCT " + db::quoteIdentifier(kLibraryNameField) + " FROM " +
            db::quoteIdentifier(kLibraryLinesTable));
        while (select.step()) {
            const std::string name = db::textOf(select.column(0));
            names.push_back(name);
            names.push_back("Z" + name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

LibraryCopy readLibraryCopy(db::Session& session, const std::filesystem::path& monthFolder,
                            const std::string& linesName) {
    LibraryCopy copy;
    {
        const ReleasedAfter release(session, monthFolder);
        if (!holdsCopies(session, monthFolder))
            common::raiseUserError("Comprobante no existe en biblioteca " + linesName);
        db::Database library(session, monthFolder.string());
        db::Connection& connection = library.connection();
        // Both selections read the same state of the file; otherwise a posting that replaced the
        // copy between them could pair old lines with new analysis rows.
        db::ReadTransaction snapshot(connection);
        copy.lines = readCopyRows(connection, kLibraryLinesTable, TableId::ItConttr, linesName);
        copy.analysis =
            readCopyRows(connection, kLibraryAnalysisTable, TableId::tranalisis, linesName);
    }
    // Tested after the block, when the file has been released. Only the lines decide: a copy
    // without analysis rows is valid, while one stored without lines cannot be told from a missing
    // one.
    if (copy.lines.rows.empty())
        common::raiseUserError("Comprobante no existe en biblioteca " + linesName);
    return copy;
}

} // namespace tesela::vouchers
