/*
 * Walks a dataset once and hands each record's fields to a sink, choosing the sink call by field
 * type. writeDataSet does the walk for any sink; dataSetWorksheet runs it into an in-memory
 * Biff2Sink and returns the bytes. The titles take sink row 0, so the nth record lands on row n.
 * The walk moves the dataset's own cursor, and a guard object tries to put it back on the way out,
 * exceptions included.
 */
#include "common/export/data_grid_export.h"

#include "common/export/biff2_sink.h"
#include "common/export/export_error.h"
#include "common/export/export_messages.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"

#include <algorithm>

namespace tesela::common {

namespace {

std::optional<sheet::SheetDate> sheetDate(const db::Field& field) {
    const std::optional<db::Date> date = field.asDate();
    if (!date)
        return std::nullopt;
    return sheet::SheetDate{date->year, date->month, date->day};
}

void writeField(WorksheetSink& sink, int row, int column, const db::Field& field) {
    switch (field.type()) {
    case db::FieldType::String:
        sink.text(row, column, field.asString());
        return;
    case db::FieldType::Boolean:
        sink.count(row, column, field.asBoolean() ? 1 : 0);
        return;
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        sink.count(row, column, static_cast<double>(field.asInteger()));
        return;
    case db::FieldType::Float:
        sink.amount(row, column, field.asFloat());
        return;
    case db::FieldType::Date:
        // A null date goes as nullopt together with its display text, so the sink decides what to
        // show for it.
        sink.date(row, column, field.isNull() ? std::nullopt : sheetDate(field),
                  field.displayText());
        return;
    case db::FieldType::Time:
        break;
    }
    sink.blank(row, column);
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

int writeDataSet(WorksheetSink& sink, db::DataSet& data, const std::vector<ExportColumn>& columns,
                 int maxRows, int progressTotal, const ExportProgress& progress) {
    std::vector<db::Field> fields;
    fields.reserve(columns.size());
    for (const auto& column : columns)
        fields.push_back(data.field(column.fieldName));

    // Made after the field lookups and before the first move: an unknown field name throws while
    // the dataset is still unmoved and the sink has received nothing.
    PositionKeeper keeper(data);
    for (std::size_t c = 0; c < columns.size(); ++c)
        sink.text(0, static_cast<int>(c), titleOf(columns[c], fields[c]));
    if (progress)
        progress(0, progressTotal);
    int row = 0;
    for (data.first(); !data.eof(); data.next()) {
        // Counted before the cells go out: with maxRows 65000, record 65001 throws before its
        // first cell, while the 65000 earlier rows are already in the sink.
        if (++row > maxRows)
            throw ExportError(ExportError::Kind::TooManyRows, std::string(kTooManyRowsMessage));
        for (std::size_t c = 0; c < fields.size(); ++c)
            writeField(sink, row, static_cast<int>(c), fields[c]);
        // The walk can outrun the total given, so the total is raised to the row: row 12 with a
        // total of 10 is reported as 12 of 12.
        if (progress)
            progress(row, std::max(progressTotal, row));
    }
    return row;
}

std::string dataSetWorksheet(db::DataSet& data, const std::vector<ExportColumn>& columns,
                             int maxRows, int progressTotal, const ExportProgress& progress) {
    Biff2Sink sink;
    writeDataSet(sink, data, columns, maxRows, progressTotal, progress);
    return std::move(sink).finish();
}

} // namespace tesela::common
