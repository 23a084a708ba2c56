/*
 * Turns a workbook reply or an error message into a flat byte string and back. The first byte
 * tells the two apart; a good reply goes on with the name count, the names, a flag for the sheet
 * and then its cells up to an End byte. Fields carry no names, so encoder and decoder must change
 * together and keep the same order. Decoding checks the remaining length through Reader and passes
 * the cells through SheetBuilder, which applies the limits on the receiving side too.
 */
#include "platform/sheet/sheet_wire.h"

#include "platform/sheet/sheet_builder.h"
#include "platform/sheet/sheet_error.h"

#include <bit>
#include <cstdint>

namespace tesela::sheet {

namespace {

enum Tag : std::uint8_t { Ok = 0, Error = 1 };
// End takes the place of a cell's kind byte, so no kind may use 0.
enum Kind : std::uint8_t { End = 0, Text = 1, Number = 2, Date = 3, Logical = 4 };

// Lowest byte first whatever the machine's own order: 258 goes out as 02 01 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8)
        out += static_cast<char>(v & 0xFF);
}

void putText(std::string& out, std::string_view text) {
    put32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A cursor over bytes it does not own. Each read calls need() before it moves at_, so at_ stays
// within the size.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
        at_ += 4;
        return v;
    }
    std::string text() {
        const std::uint32_t length = u32();
        need(length);
        std::string t(bytes_.substr(at_, length));
        at_ += length;
        return t;
    }

private:
    void need(std::size_t n) const {
        // Subtracting cannot wrap, as at_ is at most the size. A huge length in damaged bytes is
        // refused here, before text() allocates anything for it.
        if (bytes_.size() - at_ < n)
            throw SheetError("La planilla está dañada: no se pudo leer completa");
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// An empty cell would write nothing, not even a kind, and the row after it would be read as one.
// SheetData drops empty cells, so none arrive from storedCells().
void putCell(std::string& out, const SheetCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        out += static_cast<char>(Text);
        putText(out, *text);
    } else if (const auto* number = std::get_if<double>(&cell)) {
        out += static_cast<char>(Number);
        // The bit pattern travels instead of printed digits, so the double comes back exactly.
        const auto bits = std::bit_cast<std::uint64_t>(*number);
        put32(out, static_cast<std::uint32_t>(bits));
        put32(out, static_cast<std::uint32_t>(bits >> 32));
    } else if (const auto* date = std::get_if<SheetDate>(&cell)) {
        out += static_cast<char>(Date);
        for (int part :
             {date->year, date->month, date->day, date->hour, date->minute, date->second})
            put32(out, static_cast<std::uint32_t>(part));
    } else if (const auto* logical = std::get_if<bool>(&cell)) {
        out += static_cast<char>(Logical);
        out += static_cast<char>(*logical ? 1 : 0);
    }
}

SheetCell takeCell(Reader& in, std::uint8_t kind) {
    switch (kind) {
    case Text:
        return in.text();
    case Number: {
        // Two statements, because the order of the reads matters: putCell wrote the low half
        // first.
        const std::uint64_t low = in.u32();
        const std::uint64_t high = in.u32();
        return std::bit_cast<double>(low | (high << 32));
    }
    case Date: {
        SheetDate d;
        for (int* part : {&d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second})
            *part = static_cast<int>(in.u32());
        return d;
    }
    case Logical:
        return in.u8() != 0;
    // End stops the loop in decodeReply before it gets here, so this catches kinds that putCell
    // does not write, such as 5.
    default:
        throw SheetError("La planilla está dañada: no se pudo leer completa");
    }
}

} // namespace

std::string encodeError(std::string_view message) {
    std::string out(1, static_cast<char>(Error));
    putText(out, message);
    return out;
}

std::string encodeReply(const WorkbookReply& reply) {
    std::string out(1, static_cast<char>(Ok));
    put32(out, static_cast<std::uint32_t>(reply.names.size()));
    for (const auto& name : reply.names)
        putText(out, name);
    // The flag separates "no sheet was read" (0) from a sheet without cells (1 followed at once by
    // End).
    out += static_cast<char>(reply.sheet ? 1 : 0);
    if (reply.sheet) {
        for (const auto& cell : reply.sheet->storedCells()) {
            putCell(out, cell.value);
            put32(out, static_cast<std::uint32_t>(cell.row));
            put32(out, static_cast<std::uint32_t>(cell.column));
        }
        out += static_cast<char>(End);
    }
    return out;
}

WorkbookReply decodeReply(std::string_view bytes, const SheetLimits& limits) {
    Reader in(bytes);
    if (in.u8() == Error)
        throw SheetError(in.text());
    WorkbookReply reply;
    const std::uint32_t count = in.u32();
    // The count is not used to reserve memory; one that is too high fails in need() when the bytes
    // run out.
    for (std::uint32_t i = 0; i < count; ++i)
        reply.names.push_back(in.text());
    if (in.u8() == 0)
        return reply;
    SheetBuilder builder(limits);
    // Only an End byte finishes the sheet. In a cut reply a read throws first, so a partial sheet
    // is not returned as a whole one.
    for (std::uint8_t kind = in.u8(); kind != End; kind = in.u8()) {
        SheetCell value = takeCell(in, kind);
        // A damaged position such as 0xFFFFFFFF becomes -1, which the builder refuses as outside
        // the grid.
        const auto row = static_cast<int>(in.u32());
        const auto column = static_cast<int>(in.u32());
        builder.add(row, column, std::move(value));
    }
    reply.sheet = std::move(builder).finish();
    return reply;
}

} // namespace tesela::sheet
