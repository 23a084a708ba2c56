#pragma once
// Reading back what the export wrote: the records of an Excel 2.1 worksheet as a list, so tests
// say which record each cell became and with what value.

#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesela::common::testing {

using test_support::namesIn;
using test_support::readFile;
using test_support::TempFolder;

struct Record {
    std::uint16_t type = 0;
    std::string data;

    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                          (static_cast<unsigned char>(data[at + 1]) << 8));
    }
    int row() const { return u16(0); }
    int column() const { return u16(2); }
    // The value part after row, column and the 3 attribute bytes.
    std::string value() const { return data.substr(7); }
    double number() const {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | static_cast<unsigned char>(data[7 + static_cast<std::size_t>(i)]);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string label() const { return data.substr(8, static_cast<unsigned char>(data[7])); }
};

inline std::vector<Record> records(const std::string& bytes) {
    std::vector<Record> all;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        Record r;
        r.type = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                            (static_cast<unsigned char>(bytes[at + 1]) << 8));
        const std::size_t length = static_cast<unsigned char>(bytes[at + 2]) |
                                   (static_cast<unsigned char>(bytes[at + 3]) << 8);
        EXPECT_LE(at + 4 + length, bytes.size()) << "record runs past the end";
        r.data = bytes.substr(at + 4, length);
        all.push_back(r);
        at += 4 + length;
    }
    EXPECT_EQ(at, bytes.size());
    return all;
}

// The cell records (BLANK..BOOLERR) only.
inline std::vector<Record> cellRecords(const std::string& bytes) {
    std::vector<Record> cells;
    for (auto& r : records(bytes))
        if (r.type >= 1 && r.type <= 5)
            cells.push_back(r);
    return cells;
}

} // namespace tesela::common::testing
