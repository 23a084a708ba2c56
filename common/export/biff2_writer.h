#pragma once
// The record writer of the Excel 2.1 worksheet format (BIFF2): every record is a 2-byte record
// number, a 2-byte data length and the data, little-endian. A worksheet is BOF, DIMENSIONS, the
// cell records and EOF. The bytes are gathered in memory; the caller writes them out whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesela::common {

class Biff2Writer {
public:
    static constexpr std::size_t kMaxLabelBytes = 255;

    // Starts the worksheet with BOF and DIMENSIONS.
    Biff2Writer();

    void blank(std::uint16_t row, std::uint16_t column);
    void integer(std::uint16_t row, std::uint16_t column, std::uint16_t value);
    void number(std::uint16_t row, std::uint16_t column, double value);
    // UTF-8 text, stored in windows-1252 ("?" for characters it lacks) and cut to 255 bytes.
    void label(std::uint16_t row, std::uint16_t column, std::string_view text);
    void boolean(std::uint16_t row, std::uint16_t column, bool value);
    // INTEGER when the value is a whole number in 0..65535, NUMBER otherwise.
    void wholeOrNumber(std::uint16_t row, std::uint16_t column, double value);

    // Appends EOF and hands over the bytes; the writer is spent.
    std::string finish() &&;

private:
    void record(std::uint16_t number, std::uint16_t length);
    void cellHeader(std::uint16_t number, std::uint16_t length, std::uint16_t row,
                    std::uint16_t column);
    void u8(std::uint8_t value) { bytes_ += static_cast<char>(value); }
    void u16(std::uint16_t value);

    std::string bytes_;
};

} // namespace tesela::common
