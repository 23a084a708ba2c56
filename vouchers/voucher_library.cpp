/*
 * Builds the table name and month folder for a voucher's copy, then writes its two tables there.
 * Names pass through safeText, which walks the UTF-8 text with decode and replaces what is not
 * kept, so neither type nor description can bring in a slash or colon. libraryMonthFolder makes
 * the folders level by level and returns a resolved path. copyToLibrary uses the folder and name
 * as given, so both have to be prepared before it is called.
 */
#include "vouchers/voucher_library.h"

#include "common/core/user_error.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"

#include <fmt/format.h>
#include <system_error>

namespace tesela::vouchers {

using store::RowSet;
using store::TableId;

namespace {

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
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The high bits of the lead byte give the length; a continuation byte (10xxxxxx) matches no
    // case and gets 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || pos + length > text.size())
        return {1, 0xFFFFFFFF};
    // The mask keeps the payload bits of the lead byte. For "á" (C3 A1) the length is 2, so C3 &
    // 1F = 3, and the loop then makes (3 << 6) | 21 = E1 hex.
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
    std::string out;
    // Counts characters, not bytes, so the cut cannot fall inside a multi-byte letter. A byte that
    // decode rejects counts as one character and becomes one "-".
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

// Counts in the same steps as safeText, so the room worked out from it agrees with safeText's
// limit.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += decode(text, pos).first;
    return count;
}

// Creates one level only, so the parent has to exist already. A link to a directory also passes
// the first test, which is why libraryMonthFolder resolves the path afterwards.
void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return;
    if (!std::filesystem::create_directory(folder, error) || error)
        common::raiseUserError("No se pudo crear el directorio " + folder.string());
}

// Compares path text without touching the disk, so both paths must be resolved beforehand. With
// base /e/biblioteca, /e/biblioteca/2024 gives "2024" and passes, while /e/otra gives "../otra"
// and fails. The base itself gives "." and passes.
bool inside(const std::filesystem::path& folder, const std::filesystem::path& base) {
    const auto relative = folder.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

void writeTable(db::Session& session, const std::filesystem::path& folder, const std::string& name,
                TableId definition, const RowSet& rows) {
    db::Table table(session, folder.string(), name);
    table.createTable(store::tableSpec(definition).definition);
    table.open();
    store::appendRows(rows, table);
    table.close();
}

} // namespace

std::string libraryTableName(std::string_view tipo, std::int64_t folio, const db::Date& fecha,
                             std::string_view description) {
    const std::string prefix =
        safeText(tipo, kLibraryNameLimit) + fmt::format(" {:06d} Dia {:02d} ", folio, fecha.day);
    // For "I 000012 Dia 05 " the prefix has 16 characters, so 17 are used and 83 remain for the
    // description. The test before the subtraction keeps the unsigned value from wrapping round
    // when the prefix alone fills the limit.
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
    // Resolved only after the library folder exists. A failure here is kept in error and reported
    // by the first checkedInside call.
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
    return checkedInside(monthFolder);
}

void copyToLibrary(db::Session& session, const std::filesystem::path& monthFolder,
                   const std::string& name, const RowSet& lines, const RowSet& analysis) {
    {
        db::Database library(session, monthFolder.string());
        // Opened before either table is written, so an exception in the second write leaves the
        // commit unreached for the first one too.
        db::TransactionGuard both(library);
        writeTable(session, monthFolder, name, TableId::ItConttr, lines);
        writeTable(session, monthFolder, "Z" + name, TableId::tranalisis, analysis);
        both.commit();
    }
    // Outside the block, so the guard and the database object are already destroyed when the
    // connection is released.
    session.releaseConnection(monthFolder);
}

} // namespace tesela::vouchers
