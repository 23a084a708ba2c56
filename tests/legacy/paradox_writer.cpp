/*
 * Turns rows of db::Value into a Paradox file: it builds pxlib's field list, creates the file,
 * then encodes each row into one fixed-size buffer and stores it by record number. sizeOf gives
 * both the declared field lengths and the cell offsets, so the two agree.
 */
#include "tests/legacy/paradox_writer.h"

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <cstring>
#include <stdexcept>

namespace tesela::legacy::testing {

namespace {

// Bytes a column takes in a record. The default of 4 serves dates, times and longs, and would also
// be given to a type not listed here.
int sizeOf(const PxColumn& column) {
    switch (column.type) {
    case pxfAlpha:
        return column.size;
    case pxfShort:
        return 2;
    case pxfNumber:
    case pxfCurrency:
        return 8;
    case pxfLogical:
        return 1;
    default:
        return 4;
    }
}

// Encodes one cell in place. A null returns early and leaves the zero bytes already there, which
// is the blank. The value must hold what the column type expects: a string for texts, dates and
// times, an integer for short, long and logical, a double for number and currency; std::get throws
// on another.
void put(pxdoc_t* doc, const PxColumn& column, char* at, int size, const db::Value& value) {
    if (db::isNull(value))
        return;
    switch (column.type) {
    case pxfAlpha: {
        std::string text = std::get<std::string>(value);
        PX_put_data_alpha(doc, at, size, text.data());
        break;
    }
    case pxfDate: {
        const auto date = *db::Date::fromIso(std::get<std::string>(value));
        // Shifts the Julian day number so that 1 January of year 1, day 1721426, is stored as 1.
        PX_put_data_long(
            doc, at, size,
            static_cast<int>(PX_GregorianToSdn(date.year, date.month, date.day) - 1721425));
        break;
    }
    case pxfTime: {
        const auto time = *db::Time::fromText(std::get<std::string>(value));
        // Milliseconds since midnight: 13:45:07 gives ((13 * 60 + 45) * 60 + 7) * 1000 = 49507000.
        PX_put_data_long(doc, at, size, ((time.hour * 60 + time.minute) * 60 + time.second) * 1000);
        break;
    }
    case pxfShort:
        PX_put_data_short(doc, at, size, static_cast<short>(std::get<std::int64_t>(value)));
        break;
    case pxfLogical:
        PX_put_data_byte(doc, at, size, std::get<std::int64_t>(value) ? 1 : 0);
        break;
    case pxfNumber:
    case pxfCurrency:
        PX_put_data_double(doc, at, size, std::get<double>(value));
        break;
    default:
        PX_put_data_long(doc, at, size, static_cast<int>(std::get<std::int64_t>(value)));
    }
}

} // namespace

void writeParadoxTable(const std::filesystem::path& file, const std::vector<PxColumn>& columns,
                       const std::vector<std::vector<db::Value>>& rows) {
    pxdoc_t* doc = PX_new();
    // pxlib owns the field list and its names once the file is created.
    auto* fields = static_cast<pxfield_t*>(
        doc->malloc(doc, sizeof(pxfield_t) * columns.size(), "test fields"));
    int recordSize = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto* name = static_cast<char*>(doc->malloc(doc, columns[i].name.size() + 1, "name"));
        std::memcpy(name, columns[i].name.c_str(), columns[i].name.size() + 1);
        fields[i].px_fname = name;
        fields[i].px_ftype = columns[i].type;
        fields[i].px_flen = sizeOf(columns[i]);
        fields[i].px_fdc = 0;
        recordSize += fields[i].px_flen;
    }
    if (PX_create_file(doc, fields, static_cast<int>(columns.size()), file.string().c_str(),
                       pxfFileTypNonIndexDB) < 0) {
        PX_delete(doc);
        throw std::runtime_error("cannot create " + file.string());
    }
    std::vector<char> data(static_cast<std::size_t>(recordSize));
    int position = 0;
    for (const auto& row : rows) {
        // The buffer is shared by all rows; without clearing it, a null cell would keep the bytes
        // of the row before.
        std::fill(data.begin(), data.end(), 0);
        char* at = data.data();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int size = sizeOf(columns[i]);
            // A row shorter than the column list is filled up with blanks.
            put(doc, columns[i], at, size, i < row.size() ? row[i] : db::Value{});
            at += size;
        }
        // By position: appending with PX_put_record looks for the end at every record.
        PX_put_recordn(doc, data.data(), position++);
    }
    PX_close(doc);
    PX_delete(doc);
}

} // namespace tesela::legacy::testing
