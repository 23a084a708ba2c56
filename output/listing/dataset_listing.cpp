/*
 * Walks a dataset from its first record and prints a listing line for each, then returns the
 * cursor to where it was. The fields are looked up once before the walk, and two scope objects do
 * the cleanup on a normal end, a stop or an exception.
 */
#include "output/listing/dataset_listing.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"

namespace tesela::output {

namespace {

// Without names the dataset's own order is used, up to its last field. With names, the shorter of
// the two lists decides: five columns and three names give three fields, and columns 4 and 5 get
// nothing.
std::vector<db::Field> columnFields(db::DataSet& data, const std::vector<std::string>& names,
                                    int columns) {
    std::vector<db::Field> fields;
    for (int i = 0; i < columns; ++i) {
        if (names.empty()) {
            if (i >= data.fieldCount()) {
                break;
            }
            fields.push_back(data.fieldAt(i));
        } else if (static_cast<std::size_t>(i) < names.size()) {
            fields.push_back(data.field(names[static_cast<std::size_t>(i)]));
        }
    }
    return fields;
}

// Brings the dataset back to the record the user was on, as far as it still exists.
class RecordKeeper {
public:
    explicit RecordKeeper(db::DataSet& data) : data_(data), mark_(data.bookmark()) {}
    ~RecordKeeper() {
        // A destructor is noexcept by default, so an EngineError leaving it would end the program.
        try {
            if (mark_.valid()) {
                data_.gotoBookmark(mark_);
            }
        } catch (const db::EngineError&) {
            // The record went away meanwhile; standing on another one is harmless.
        }
    }
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

private:
    db::DataSet& data_;
    db::Bookmark mark_;
};

} // namespace

bool listDataSet(Tlistadofacil& listing, db::DataSet& data,
                 const std::vector<std::string>& fields) {
    const std::vector<db::Field> shown = columnFields(data, fields, listing.columnCount());
    common::LinePrinter& printer = listing.printer();
    common::ListingGuard guard(printer);
    // Declared after the guard, so it is destroyed first: the record is restored before the guard
    // does its cleanup.
    RecordKeeper keeper(data);
    for (data.first(); !data.eof(); data.next()) {
        if (!listing.nextLine()) {
            listing.end();
            return false;
        }
        for (std::size_t c = 0; c < shown.size(); ++c) {
            const int column = static_cast<int>(c) + 1;
            if (!listing.columnFormat(column).empty()) {
                listing.number(column, shown[c].asFloat());
            } else {
                listing.text(column, shown[c].displayText());
            }
        }
    }
    if (printer.documentOpen()) {
        printer.nextLine();
        printer.thickRule();
    }
    listing.end();
    return true;
}

} // namespace tesela::output
