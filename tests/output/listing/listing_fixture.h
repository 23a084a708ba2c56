#pragma once
// The listing builder on the toolkit of the printing tests: fixed-width text (6 units a
// character), default printer settings (W 810, H 1010, L 18, margins 18: U 37, reserve 72, 52
// usable lines), a fixed clock and a wait window stand-in that can play the user's stop.

#include "output/listing/tlistadofacil.h"
#include "tests/common/printing/printing_fixture.h"

namespace tesela::output::testing {

using common::testing::drawnAt;

struct Placed {
    std::string text;
    double x;
    double y;
};

inline common::PrintStamp fixedStamp() {
    return common::PrintStamp{*db::Date::make(2024, 3, 5), db::Time{14, 30, 5}};
}

class ListingFixture : public common::testing::PrintingFixture {
protected:
    ListingFixture() : listing(printer) { listing.setClock(fixedStamp); }

    // "CHEQUES A FECHA" with a code column of 3 units and an amount column of 4 on the right.
    void beginChequeListing() {
        listing.reset();
        listing.setTitle(1, "CHEQUES A FECHA");
        listing.defineColumn(1, "Cheque", 3);
        listing.defineColumn(2, "Monto", 4);
        listing.setColumnAlignment(2, common::ColumnAlignment::Right);
    }
    void printRows(int count) {
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(listing.nextLine()) << "row " << i;
            listing.text(1, "CH" + std::to_string(i));
            listing.number(2, i * 1000.0);
        }
    }

    Tlistadofacil listing;
};

// y of a line of the page: lines are counted from the top margin.
constexpr double lineY(int line) {
    return 18 + line * 18;
}

} // namespace tesela::output::testing
