/*
 * Turns a stream of little-endian records into sheet data. Each record has a 2-byte type, a 2-byte
 * length and that many data bytes. readBiff2Sheet checks the bounds and cuts out each record,
 * cellOf decodes the cell records, and a SheetBuilder collects them; other types are skipped.
 */
#include "platform/sheet/biff2_stream.h"

#include "platform/sheet/sheet_builder.h"
#include "platform/sheet/sheet_error.h"
#include "platform/text/windows1252.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tesela::sheet {

namespace {

// Integer to Formula must stay contiguous, because readBiff2Sheet picks out cell records by that
// range.
enum Record : std::uint16_t {
    Integer = 0x0002,
    Number = 0x0003,
    Label = 0x0004,
    BoolErr = 0x0005,
    Formula = 0x0006,
    Eof = 0x000A,
};

// The caller ensures that two bytes are there. The casts to unsigned char keep bytes from 0x80 up
// from being sign-extended; 34 12 (hex) reads as 0x1234.
std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

double f64(std::string_view bytes, std::size_t at) {
    std::uint64_t bits = 0;
    // Goes from the last byte, the most significant, to the first, so the result does not depend
    // on the machine's byte order.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

std::string errorText(unsigned code) {
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        return "#N/A";
    }
}

[[noreturn]] void truncated() {
    throw SheetError("La planilla está dañada: un registro termina antes de tiempo");
}

// The value of a cell record; `data` starts after row, column and the 3 attribute bytes.
SheetCell cellOf(std::uint16_t type, std::string_view data) {
    switch (type) {
    case Integer:
        if (data.size() < 2)
            truncated();
        // The value is unsigned, 0 to 65535, and becomes a double like the Number cells.
        return static_cast<double>(u16(data, 0));
    case Number:
    case Formula: // the formula's last result comes first
        if (data.size() < 8)
            truncated();
        return f64(data, 0);
    case Label: {
        if (data.empty())
            truncated();
        const auto length = static_cast<unsigned char>(data[0]);
        // One length byte precedes the text, so a label of 3 characters needs 4 bytes.
        if (data.size() < 1u + length)
            truncated();
        return text::windows1252ToUtf8(data.substr(1, length));
    }
    case BoolErr:
        if (data.size() < 2)
            truncated();
        // The second byte tells the kind: 0 for a boolean, otherwise the first byte is an error
        // code.
        if (data[1] == 0)
            return data[0] != 0;
        return errorText(static_cast<unsigned char>(data[0]));
    default:
        return {};
    }
}

} // namespace

bool looksLikeBiff2(std::string_view bytes) {
    // Eight bytes are the 4-byte header plus the 4 data bytes required at least; testing the size
    // first keeps u16 within the data.
    return bytes.size() >= 8 && u16(bytes, 0) == 0x0009 && u16(bytes, 2) >= 4;
}

SheetData readBiff2Sheet(std::string_view bytes, const SheetLimits& limits) {
    SheetBuilder builder(limits);
    std::size_t at = 0;
    // Fewer than 4 bytes left cannot hold a header and are ignored, and a stream without an Eof
    // record simply ends here.
    while (at + 4 <= bytes.size()) {
        const std::uint16_t type = u16(bytes, at);
        const std::uint16_t length = u16(bytes, at + 2);
        if (at + 4 + length > bytes.size())
            truncated();
        const std::string_view data = bytes.substr(at + 4, length);
        at += 4u + length;
        if (type == Eof)
            break;
        if (type >= Integer && type <= Formula) {
            // Row (2), column (2) and attributes (3) make 7 bytes before the value.
            if (data.size() < 7)
                truncated();
            builder.add(u16(data, 0), u16(data, 2), cellOf(type, data.substr(7)));
        }
    }
    return std::move(builder).finish();
}

} // namespace tesela::sheet
