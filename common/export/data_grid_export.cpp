/*
 * Walks a dataset once from its first record and turns it into worksheet bytes. The field handles
 * are looked up before the walk and read again on each record, while PositionKeeper holds the
 * user's place and restores it on return or on a throw. Titles take row 0, so a record's number in
 * the walk is also its worksheet row.
 */
#include "common/export/data_grid_export.h"

#include "common/export/biff2_writer.h"
#include "common/export/export_error.h"
#include "common/export/export_messages.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"

#include <algorithm>

namespace tesela::common {

namespace {

void writeField(Biff2Writer& writer, std::uint16_t row, std::uint16_t column,
                const db::Field& field) {
    switch (field.type()) {
    case db::FieldType::String:
        writer.label(row, column, field.asString());
        return;
    case db::FieldType::Boolean:
        writer.integer(row, column, field.asBoolean() ? 1 : 0);
        return;
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        // 65535 still goes out as INTEGER, while 65536 or -1 becomes NUMBER.
        writer.wholeOrNumber(row, column, static_cast<double>(field.asInteger()));
        return;
    case db::FieldType::Float:
        writer.number(row, column, field.asFloat());
        return;
    case db::FieldType::Date:
        writer.label(row, column, field.displayText());
        return;
    case db::FieldType::Time:
        break;
    }
    writer.blank(row, column);
}

std::string titleOf(const ExportColumn& column, const db::Field& field) {
    if (!column.title.empty())
        return column.title;
    if (!field.props().displayLabel.empty())
        return field.props().displayLabel;
    return field.name();
}

// Brings the dataset back to the record the user was on, as far as it still exists.
class PositionKeeper {
public:
    explicit PositionKeeper(db::DataSet& data) : data_(data), mark_(data.bookmark()) {}
    // Runs also while a TooManyRows error unwinds, when a second exception leaving the destructor
    // would end the program; hence the catch.
    ~PositionKeeper() {
        try {
            if (mark_.valid())
                data_.gotoBookmark(mark_);
        } catch (const db::EngineError&) {
            // The record went away meanwhile; staying on another one is harmless.
        }
    }
    PositionKeeper(const PositionKeeper&) = delete;
    PositionKeeper& operator=(const PositionKeeper&) = delete;

private:
    db::DataSet& data_;
    db::Bookmark mark_;
};

} // namespace

std::string dataSetWorksheet(db::DataSet& data, const std::vector<ExportColumn>& columns,
                             int maxRows, int progressTotal, const ExportProgress& progress) {
    // Resolved before the cursor moves, so an unknown field name throws with the dataset
    // untouched.
    std::vector<db::Field> fields;
    fields.reserve(columns.size());
    for (const auto& column : columns)
        fields.push_back(data.field(column.fieldName));

    PositionKeeper keeper(data);
    Biff2Writer writer;
    for (std::size_t c = 0; c < columns.size(); ++c)
        writer.label(0, static_cast<std::uint16_t>(c), titleOf(columns[c], fields[c]));
    if (progress)
        progress(0, progressTotal);
    int row = 0;
    for (data.first(); !data.eof(); data.next()) {
        // Tested before the record is written: with maxRows 65000, record 65001 throws. The limit
        // must stay within 65535, since the row is narrowed to 16 bits below.
        if (++row > maxRows)
            throw ExportError(ExportError::Kind::TooManyRows, std::string(kTooManyRowsMessage));
        for (std::size_t c = 0; c < fields.size(); ++c)
            writeField(writer, static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(c),
                       fields[c]);
        // The total grows when the walk outruns the estimate: with a total of 10, row 12 reports
        // 12 of 12.
        if (progress)
            progress(row, std::max(progressTotal, row));
    }
    return std::move(writer).finish();
}

} // namespace tesela::common
