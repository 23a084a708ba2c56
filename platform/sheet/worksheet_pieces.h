#pragma once
// A worksheet part can be a couple of hundred megabytes of XML; as one parsed tree it would take
// several times that. Its rows are cut into pieces at row boundaries, and each piece is parsed
// as a small tree of its own while the rows are read.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace tesela::sheet {

class WorksheetPieces {
public:
    // Finds the root element and the rows' container; throws SheetError naming the part when
    // the XML around them is malformed.
    WorksheetPieces(std::string_view xml, std::string_view partName);

    const std::string& rootName() const { return rootName_; } // without prefix
    // Calls `onPiece` with a <sheetData> element holding the next rows, about `pieceBytes` of
    // XML at a time, in document order.
    void forEachPiece(std::size_t pieceBytes,
                      const std::function<void(const pugi::xml_node&)>& onPiece) const;

private:
    std::string_view xml_;
    std::string partName_;
    std::string rootName_;
    std::size_t rowsBegin_ = 0;
    std::size_t rowsEnd_ = 0;
};

} // namespace tesela::sheet
