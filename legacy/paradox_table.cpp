/*
 * Reads one table whole through pxlib, turning the C library's return codes and error callback
 * into a single exception. The header's counts are checked against the file's length, then the
 * field list against the record size, and only then is each record fetched into one shared buffer
 * and cut into fields by their widths. The type of a field picks the converter for its bytes;
 * blank data, or data the converter cannot use, becomes null. No table is returned if pxlib
 * reported a fault at any point of the walk.
 */
#include "legacy/paradox_table.h"

#include "platform/text/windows1252.h"

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <fmt/format.h>
#include <memory>
#include <system_error>

namespace tesela::legacy {

namespace fs = std::filesystem;

namespace {

// Days from 1 January of year 1 to the Julian day number 0 (as Paradox counts dates).
constexpr long kParadoxDayOffset = 1721425;

// A negative count leaves the number out, while 0 is printed: a file found cut says "(0 registros
// leídos)", one that could not be opened says nothing of records.
std::string describe(const fs::path& file, const std::string& reason, long recordsRead) {
    std::string text = "Archivo " + file.string() + ": " + reason;
    if (recordsRead >= 0)
        text += " (" + std::to_string(recordsRead) + " registros leídos)";
    return text;
}

// pxlib reports faults through a callback: they are kept and raised as one error after the
// call, never printed.
struct ErrorSink {
    std::string last;
};

// Called from inside pxlib's C code, so it stores the text and leaves the raising to
// readParadoxTable. A later message replaces an earlier one.
void keepError(pxdoc_t*, int, const char* message, void* data) {
    if (data && message)
        static_cast<ErrorSink*>(data)->last = message;
}

// Lets unique_ptr end the document on exceptions as well as on return: the file is closed first,
// then the document itself is released.
struct DocumentCloser {
    void operator()(pxdoc_t* doc) const {
        PX_close(doc);
        PX_delete(doc);
    }
};

// The kind announced for a field agrees with what fieldValue yields: the three integer types
// become one, currency joins number, and a type without a converter is Other, whose values are all
// null.
ParadoxFieldKind kindOf(char type) {
    switch (type) {
    case pxfAlpha:
        return ParadoxFieldKind::Text;
    case pxfDate:
        return ParadoxFieldKind::Date;
    case pxfTime:
        return ParadoxFieldKind::Time;
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
        return ParadoxFieldKind::Integer;
    case pxfNumber:
    case pxfCurrency:
        return ParadoxFieldKind::Number;
    case pxfLogical:
        return ParadoxFieldKind::Logical;
    default:
        return ParadoxFieldKind::Other;
    }
}

// The bytes a field of this type takes in a record; 0 when the size is the field's own.
int fixedSize(char type) {
    switch (type) {
    case pxfDate:
    case pxfTime:
    case pxfLong:
    case pxfAutoInc:
        return 4;
    case pxfShort:
        return 2;
    case pxfNumber:
    case pxfCurrency:
        return 8;
    case pxfLogical:
        return 1;
    default:
        return 0;
    }
}

// The text comes back in memory allocated by pxlib, so it is copied and released with the
// document's own free. Trailing spaces are padding and go, leading ones stay: "AB  " gives "AB",
// and a field of spaces alone gives null. Trimming comes before decoding, while one byte is still
// one character.
db::Value textValue(pxdoc_t* doc, char* data, int size) {
    char* raw = nullptr;
    if (PX_get_data_alpha(doc, data, size, &raw) <= 0 || !raw)
        return {};
    std::string bytes(raw);
    doc->free(doc, raw);
    if (bytes.size() > static_cast<std::size_t>(size))
        bytes.resize(static_cast<std::size_t>(size));
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.pop_back();
    if (bytes.empty())
        return {};
    return text::windows1252ToUtf8(bytes);
}

// Day 1 is 1 January of year 1: 1 + 1721425 = 1721426, its Julian day number. Zero, negative
// counts and dates that Date::make refuses become null.
db::Value dateValue(pxdoc_t* doc, char* data, int size) {
    long days = 0;
    if (PX_get_data_long(doc, data, size, &days) <= 0 || days <= 0)
        return {};
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(days + kParadoxDayOffset, &year, &month, &day);
    auto date = db::Date::make(year, month, day);
    if (!date)
        return {};
    return date->toIso();
}

// Stored as milliseconds since midnight, with the fraction dropped: 3723000 gives 3723 seconds,
// hence "01:02:03". The remainder keeps the hour below 24, so 86400000 reads "00:00:00".
db::Value timeValue(pxdoc_t* doc, char* data, int size) {
    long milliseconds = 0;
    if (PX_get_data_long(doc, data, size, &milliseconds) <= 0 || milliseconds < 0)
        return {};
    const long seconds = (milliseconds / 1000) % 86400;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

// A blank field of any type but text is all zero bytes (a stored zero has its sign bit set).
bool blank(const char* data, int size) {
    for (int i = 0; i < size; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

// Text skips the zero-byte test because textValue finds its own empties. The caller must have
// checked that px_flen bytes are available at data.
db::Value fieldValue(pxdoc_t* doc, const pxfield_t& field, char* data) {
    if (field.px_ftype != pxfAlpha && blank(data, field.px_flen))
        return {};
    switch (field.px_ftype) {
    case pxfAlpha:
        return textValue(doc, data, field.px_flen);
    case pxfDate:
        return dateValue(doc, data, field.px_flen);
    case pxfTime:
        return timeValue(doc, data, field.px_flen);
    case pxfShort: {
        short value = 0;
        if (PX_get_data_short(doc, data, field.px_flen, &value) <= 0)
            return {};
        return std::int64_t{value};
    }
    case pxfLong:
    case pxfAutoInc: {
        long value = 0;
        if (PX_get_data_long(doc, data, field.px_flen, &value) <= 0)
            return {};
        return std::int64_t{value};
    }
    case pxfNumber:
    case pxfCurrency: {
        double value = 0;
        if (PX_get_data_double(doc, data, field.px_flen, &value) <= 0)
            return {};
        return value;
    }
    case pxfLogical: {
        char value = 0;
        if (PX_get_data_byte(doc, data, field.px_flen, &value) <= 0)
            return {};
        return std::int64_t{value != 0 ? 1 : 0};
    }
    default:
        return {};
    }
}

} // namespace

ParadoxReadError::ParadoxReadError(const fs::path& file, const std::string& reason,
                                   long recordsRead)
    : std::runtime_error(describe(file, reason, recordsRead)) {}

// Works from the outside in: file size, header, field list, records. Each stage relies on the
// limits proved by the one before.
ParadoxTable readParadoxTable(const fs::path& file) {
    std::error_code error;
    const auto fileSize = fs::file_size(file, error);
    if (error)
        throw ParadoxReadError(file, "no se puede leer el archivo");

    // Declared before the document so that it is destroyed after it: closing may still report a
    // fault into this sink.
    ErrorSink sink;
    std::unique_ptr<pxdoc_t, DocumentCloser> doc(PX_new2(keepError, nullptr, nullptr, nullptr));
    if (!doc)
        throw ParadoxReadError(file, "sin memoria para leer la tabla");
    doc->errorhandler_user_data = &sink;
    if (PX_open_file(doc.get(), file.string().c_str()) < 0)
        throw ParadoxReadError(file, "no es una tabla Paradox válida o su encabezado está dañado");

    const pxhead_t* head = doc->px_head;
    const int fieldCount = PX_get_num_fields(doc.get());
    const int recordCount = PX_get_num_records(doc.get());
    const int recordSize = PX_get_recordsize(doc.get());
    pxfield_t* fields = PX_get_fields(doc.get());
    if (!head || fieldCount <= 0 || fieldCount > 255 || recordCount < 0 || recordSize <= 0 ||
        !fields)
        throw ParadoxReadError(file, "el encabezado de la tabla está dañado");
    // Every block the header counts lies inside the file: a header that claims more is a cut
    // file, whose last records are gone.
    const std::uintmax_t blockSize = static_cast<std::uintmax_t>(head->px_maxtablesize) * 1024u;
    // Two lower bounds on the file's length, by records and by whole blocks. With a 2048-byte
    // header, 100 records of 50 bytes need 7048 bytes, and two blocks of 4 KiB need 10240. The
    // sums use uintmax_t so that large counts do not overflow an int.
    if (head->px_headersize <= 0 || head->px_maxtablesize <= 0 ||
        static_cast<std::uintmax_t>(head->px_headersize) +
                static_cast<std::uintmax_t>(recordCount) * static_cast<std::uintmax_t>(recordSize) >
            fileSize ||
        static_cast<std::uintmax_t>(head->px_headersize) + head->px_fileblocks * blockSize >
            fileSize)
        throw ParadoxReadError(file, "el archivo está cortado: faltan registros", 0);

    ParadoxTable table;
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const pxfield_t& field = fields[i];
        const int size = field.px_flen;
        const int expected = fixedSize(field.px_ftype);
        // Keeps the running offset within the record, which is what lets the loop below advance
        // through the buffer unchecked. In a 20-byte record with 12 bytes taken, a field of 10 is
        // refused because 8 remain.
        if (!field.px_fname || size <= 0 || (expected && size != expected) ||
            size > recordSize - offset)
            throw ParadoxReadError(file, "la lista de campos está dañada");
        offset += size;
        table.fields.push_back({field.px_fname, kindOf(field.px_ftype), size});
    }

    std::vector<char> data(static_cast<std::size_t>(recordSize));
    table.records.reserve(static_cast<std::size_t>(recordCount));
    for (int recno = 0; recno < recordCount; ++recno) {
        int deleted = 0;
        pxdatablockinfo_t block{};
        // The index of the failing record equals the number already read, so it serves as the
        // count in the message.
        if (!PX_get_record2(doc.get(), recno, data.data(), &deleted, &block))
            throw ParadoxReadError(file, "registro ilegible, el archivo está dañado", recno);
        std::vector<db::Value> record;
        record.reserve(table.fields.size());
        char* at = data.data();
        for (int i = 0; i < fieldCount; ++i) {
            record.push_back(fieldValue(doc.get(), fields[i], at));
            at += fields[i].px_flen;
        }
        table.records.push_back(std::move(record));
    }
    // pxlib may report a fault and still return a record, so the sink is looked at once more
    // before the table is handed over.
    if (!sink.last.empty())
        throw ParadoxReadError(file, "el archivo está dañado (" + sink.last + ")",
                               static_cast<long>(table.records.size()));
    return table;
}

} // namespace tesela::legacy
