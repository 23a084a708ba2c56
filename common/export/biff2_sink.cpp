#include "common/export/biff2_sink.h"

#include <cstdint>

namespace tesela::common {

namespace {

std::uint16_t at(int index) {
    return static_cast<std::uint16_t>(index);
}

} // namespace

void Biff2Sink::text(int row, int column, std::string_view value) {
    writer_.label(at(row), at(column), value);
}

void Biff2Sink::count(int row, int column, double value) {
    writer_.wholeOrNumber(at(row), at(column), value);
}

void Biff2Sink::amount(int row, int column, double value) {
    writer_.number(at(row), at(column), value);
}

void Biff2Sink::wholeAmount(int row, int column, double value) {
    writer_.wholeOrNumber(at(row), at(column), value);
}

void Biff2Sink::date(int row, int column, const std::optional<sheet::SheetDate>&,
                     std::string_view shown) {
    writer_.label(at(row), at(column), shown);
}

void Biff2Sink::blank(int row, int column) {
    writer_.blank(at(row), at(column));
}

} // namespace tesela::common
