// The rows of a worksheet cut into pieces for parsing: every row comes through once, in order,
// whatever sits between and inside them.

#include "platform/sheet/sheet_error.h"
#include "platform/sheet/worksheet_pieces.h"
#include "platform/sheet/xlsx_xml.h"

#include <gtest/gtest.h>

namespace tesela::sheet {
namespace {

// The r attribute (or "-") of each row, and the number of pieces, for a piece size.
std::pair<std::string, int> walk(std::string_view xml, std::size_t pieceBytes) {
    // Both the constructor and forEachPiece run inside walk, so a test that expects a throw does
    // not depend on which of them finds the damage.
    WorksheetPieces pieces(xml, "hoja.xml");
    std::string rows;
    int count = 0;
    pieces.forEachPiece(pieceBytes, [&](const pugi::xml_node& piece) {
        ++count;
        // Only direct children of the piece node are looked at, so a row lost inside another
        // element would be missing from the result.
        for (auto row : piece.children())
            if (isNamed(row, "row")) {
                // A row without r reads as an empty string and is written as "-", which keeps it
                // visible in the order of the rows.
                const char* r = attribute(row, "r").value();
                rows += std::string(*r ? r : "-") + " ";
            }
    });
    return {rows, count};
}

// Each row hides a trap for a cutter that searches for plain text: closing tags inside CDATA, a
// closing tag in a comment, ">" inside an attribute value, a self-closed row without r, and a
// formula with an escaped "<" before "/x:row>".
const char* kTricky = R"(<?xml version="1.0"?>
<!DOCTYPE worksheet [<!ENTITY x "y">]>
<x:worksheet xmlns:x="urn:x"><x:dimension ref="A1:B4"/><x:sheetData>
<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t><![CDATA[</x:row></x:sheetData>]]></x:t></x:is></x:c></x:row>
<!-- </x:row> in a comment -->
<x:row r="2" x:note="a > b"><x:c r="A2"><x:v>2</x:v></x:c></x:row>
<x:row/>
<x:row r="4"><x:c r="B4"><x:f>IF(A2>1,"a&lt;/x:row>","b")</x:f><x:v>b</x:v></x:c></x:row>
</x:sheetData><x:pageMargins/></x:worksheet>)";

TEST(WorksheetPieces, EveryRowOnceInOrderWhateverThePieceSize) {
    // With a size of 1 byte a piece is full after one row, so four rows give four pieces; 1u << 20
    // is 1048576 bytes, more than the whole text, so all four share one piece.
    EXPECT_EQ(walk(kTricky, 1), std::make_pair(std::string("1 2 - 4 "), 4));
    EXPECT_EQ(walk(kTricky, 1u << 20), std::make_pair(std::string("1 2 - 4 "), 1));
    EXPECT_EQ(WorksheetPieces(kTricky, "hoja.xml").rootName(), "worksheet");
}

TEST(WorksheetPieces, SheetsWithoutRowsAndDamagedOnes) {
    // No rows means the callback is not called at all, rather than once with an empty piece.
    EXPECT_EQ(walk("<worksheet><sheetData/></worksheet>", 1).second, 0);
    EXPECT_EQ(walk("<worksheet/>", 1).second, 0);
    EXPECT_EQ(WorksheetPieces("<chartsheet><drawing/></chartsheet>", "c.xml").rootName(),
              "chartsheet");
    for (const char* damaged : {"", "texto", "<worksheet><sheetData><row>",
                                "<worksheet><sheetData><row r=\"1></row></sheetData></worksheet>",
                                "<worksheet><sheetData><!-- sin cerrar"}) {
        EXPECT_THROW(walk(damaged, 1), SheetError) << damaged;
    }
}

} // namespace
} // namespace tesela::sheet
