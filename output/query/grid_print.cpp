/*
 * Turns the rows of a dataset into a paper listing. printGrid first settles the columns and their
 * field indexes, then sets up the listing and walks the dataset once, with gridCellText making the
 * text of each cell. Scope objects created before the listing begins do the clean-up on every way
 * out, a stop or an exception included.
 */
#include "output/query/grid_print.h"

#include "common/printing/line_printer.h"
#include "common/printing/portrait_afterwards.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"

#include <optional>

namespace tesela::output::query {

namespace {

// Puts the dataset back on the row it stood on when the listing began.
class RowKeeper {
public:
    explicit RowKeeper(db::DataSet& data) : data_(data), mark_(data.bookmark()) {}
    ~RowKeeper() {
        if (!mark_.valid())
            return;
        // An exception leaving a destructor would end the program, so an engine error stops here.
        try {
            data_.gotoBookmark(mark_);
        } catch (const db::EngineError&) {
            // The row went away meanwhile; the dataset stays where the walk ended.
        }
    }
    RowKeeper(const RowKeeper&) = delete;
    RowKeeper& operator=(const RowKeeper&) = delete;

private:
    db::DataSet& data_;
    db::Bookmark mark_;
};

} // namespace

int columnUnitsOf(int widthPixels) {
    // 119 pixels give 2 units, and 39 give 0.
    return widthPixels / kGridPixelsPerUnit;
}

std::string gridCellText(const db::Field& field) {
    // Tested before the type, so a null logical field prints blank and not "F".
    if (field.isNull())
        return {};
    if (field.type() == db::FieldType::Boolean)
        return field.asBoolean() ? "V" : "F";
    return field.asString();
}

PrintOutcome printGrid(common::LinePrinter& printer, db::DataSet& data,
                       const GridPrintRequest& request) {
    data.checkBrowseMode();
    if (!data.active() || data.isEmpty())
        return PrintOutcome::NoRows;

    // The toolkit has 100 columns; a wider grid would not fit the page anyway.
    std::vector<GridPrintColumn> columns = request.columns;
    if (columns.size() > static_cast<std::size_t>(common::LinePrinter::kMaxColumns))
        columns.resize(static_cast<std::size_t>(common::LinePrinter::kMaxColumns));
    // Looked up once, not per row; fields[i] belongs to columns[i] and prints in column i + 1.
    std::vector<int> fields;
    for (const auto& column : columns)
        fields.push_back(data.field(column.field).index());

    // Destroyed in reverse order: the listing guard first, then the portrait reset, and the
    // dataset's row last.
    RowKeeper keeper(data);
    common::PortraitAfterwards portrait(printer);
    common::ListingGuard guard(printer);

    printer.beginListing(request.title);
    printer.setSubtitles(request.subtitle1, request.subtitle2);
    printer.setLandscape(request.landscape);
    for (std::size_t i = 0; i < columns.size(); ++i)
        printer.defineColumn(static_cast<int>(i) + 1, columnUnitsOf(columns[i].widthPixels),
                             columns[i].title);

    for (data.first(); !data.eof(); data.next()) {
        // Stopping skips endListing, so the guard's destructor is what runs for the unfinished
        // listing.
        if (!printer.nextRecord())
            return PrintOutcome::Stopped;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string text = gridCellText(data.fieldAt(fields[i]));
            if (!text.empty())
                printer.fittedInColumn(static_cast<int>(i) + 1, text);
        }
    }
    printer.nextLine();
    printer.thickRule();
    printer.nextLine();
    printer.endListing();
    return PrintOutcome::Printed;
}

} // namespace tesela::output::query
