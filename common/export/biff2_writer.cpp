/*
 * Builds a BIFF2 worksheet in memory as a run of records, each a number and a body length followed
 * by the body, with the low byte first. The constructor writes the opening records, the cell
 * methods append in call order, and finish closes the stream. Lengths are written before the
 * bodies, so a method must append exactly the bytes it declared.
 */
#include "common/export/biff2_writer.h"

#include "platform/text/windows1252.h"

#include <bit>
#include <cmath>

namespace tesela::common {

namespace {

enum Record : std::uint16_t {
    Dimensions = 0x0000,
    Blank = 0x0001,
    Integer = 0x0002,
    Number = 0x0003,
    Label = 0x0004,
    BoolErr = 0x0005,
    Bof = 0x0009,
    Eof = 0x000A,
};

constexpr std::uint16_t kCellHeaderLength = 7; // row, column, 3 attribute bytes

} // namespace

Biff2Writer::Biff2Writer() {
    record(Bof, 4);
    u16(0x0000); // version
    u16(0x0010); // worksheet
    // Written before any cell is known, so it gives the full 16-bit range instead of the real
    // extent.
    record(Dimensions, 8);
    u16(0);
    u16(0xFFFF);
    u16(0);
    u16(0xFFFF);
}

void Biff2Writer::u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void Biff2Writer::record(std::uint16_t number, std::uint16_t length) {
    u16(number);
    u16(length);
}

void Biff2Writer::cellHeader(std::uint16_t number, std::uint16_t length, std::uint16_t row,
                             std::uint16_t column) {
    record(number, length);
    u16(row);
    u16(column);
    u8(0);
    u8(0);
    u8(0);
}

void Biff2Writer::blank(std::uint16_t row, std::uint16_t column) {
    cellHeader(Blank, kCellHeaderLength, row, column);
}

void Biff2Writer::integer(std::uint16_t row, std::uint16_t column, std::uint16_t value) {
    cellHeader(Integer, kCellHeaderLength + 2, row, column);
    u16(value);
}

void Biff2Writer::number(std::uint16_t row, std::uint16_t column, double value) {
    cellHeader(Number, kCellHeaderLength + 8, row, column);
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        u8(static_cast<std::uint8_t>(bits & 0xFF));
}

void Biff2Writer::label(std::uint16_t row, std::uint16_t column, std::string_view text) {
    std::string bytes = text::utf8ToWindows1252(text);
    // Cut after the conversion, because the limit counts Windows-1252 bytes, not UTF-8 ones.
    if (bytes.size() > kMaxLabelBytes)
        bytes.resize(kMaxLabelBytes);
    const auto length = static_cast<std::uint16_t>(bytes.size());
    // The 1 is the length byte before the text: "Total" declares 7 + 1 + 5 = 13.
    cellHeader(Label, static_cast<std::uint16_t>(kCellHeaderLength + 1 + length), row, column);
    u8(static_cast<std::uint8_t>(length));
    bytes_ += bytes;
}

void Biff2Writer::boolean(std::uint16_t row, std::uint16_t column, bool value) {
    cellHeader(BoolErr, kCellHeaderLength + 2, row, column);
    u8(value ? 1 : 0);
    u8(0); // a logical value, not an error code
}

void Biff2Writer::wholeOrNumber(std::uint16_t row, std::uint16_t column, double value) {
    // The range is tested before the cast, which is undefined outside it. Negatives, fractions,
    // values above 65535 and NaN go to number.
    if (value >= 0 && value <= 0xFFFF && value == std::trunc(value))
        integer(row, column, static_cast<std::uint16_t>(value));
    else
        number(row, column, value);
}

// Callable only on an rvalue, as the buffer is moved out and the writer is spent.
std::string Biff2Writer::finish() && {
    record(Eof, 0);
    return std::move(bytes_);
}

} // namespace tesela::common
