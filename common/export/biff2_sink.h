#pragma once
// The cells of an export as Excel 2.1 records, exactly as that format has always been written:
// dates as their text, whole figures as INTEGER where they fit, other figures as NUMBER.

#include "common/export/biff2_writer.h"
#include "common/export/worksheet_sink.h"

#include <string>

namespace tesela::common {

class Biff2Sink final : public WorksheetSink {
public:
    void text(int row, int column, std::string_view value) override;
    void count(int row, int column, double value) override;
    void amount(int row, int column, double value) override;
    void wholeAmount(int row, int column, double value) override;
    void date(int row, int column, const std::optional<sheet::SheetDate>& value,
              std::string_view shown) override;
    void blank(int row, int column) override;

    // The worksheet bytes; the sink is spent.
    std::string finish() && { return std::move(writer_).finish(); }

private:
    Biff2Writer writer_;
};

} // namespace tesela::common
