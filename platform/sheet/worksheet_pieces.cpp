/*
 * Cuts the rows of a worksheet's XML into chunks, so that a document tree is built for one chunk
 * at a time and not for the whole sheet. The constructor reads the root's name and finds where the
 * rows begin and end. forEachPiece then walks that range with TagScanner, counts the nesting depth
 * and passes each balanced chunk through XmlPart to the callback. TagScanner finds only where tags
 * begin and end and does not match closing names with opening ones; parsing proper is left to
 * XmlPart.
 */
#include "platform/sheet/worksheet_pieces.h"

#include "platform/sheet/sheet_error.h"
#include "platform/sheet/xlsx_xml.h"

#include <optional>
#include <vector>

namespace tesela::sheet {

namespace {

// localName points into the scanned text, which must outlive the tag; begin and end are offsets
// from the start of that text.
struct Tag {
    std::string_view localName;
    bool closing = false;     // </name>
    bool selfClosing = false; // <name/>
    std::size_t begin = 0;    // at '<'
    std::size_t end = 0;      // after '>'
};

// Lets names be compared whatever prefix the file uses: "x:sheetData" and "sheetData" both give
// "sheetData".
std::string_view withoutPrefix(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Steps from tag to tag, over comments, processing instructions, CDATA, the DOCTYPE and text,
// and over quoted attribute values, which may hold '>'.
class TagScanner {
public:
    TagScanner(std::string_view xml, std::size_t from) : xml_(xml), pos_(from) {}

    // Nullopt at the end of the text; `malformed` tells a cut-off construct from a clean end.
    std::optional<Tag> next() {
        for (;;) {
            const auto open = xml_.find('<', pos_);
            if (open == std::string_view::npos) {
                pos_ = xml_.size();
                return std::nullopt;
            }
            // The order of these tests matters. Comments and CDATA also start like a declaration,
            // and skipDeclaration would stop at the first '>' inside them, so they must be
            // recognised before it.
            const std::string_view rest = xml_.substr(open);
            if (rest.starts_with("<!--")) {
                if (!skipPast(open, "-->"))
                    return std::nullopt;
            } else if (rest.starts_with("<![CDATA[")) {
                if (!skipPast(open, "]]>"))
                    return std::nullopt;
            } else if (rest.starts_with("<?")) {
                if (!skipPast(open, "?>"))
                    return std::nullopt;
            } else if (rest.starts_with("<!")) {
                if (!skipDeclaration(open))
                    return std::nullopt;
            } else {
                return element(open);
            }
        }
    }
    bool malformed() const { return malformed_; }

private:
    // Moves pos_ only when the end mark is found; without one the construct is cut off and the
    // scan reports malformed.
    bool skipPast(std::size_t from, std::string_view end) {
        const auto at = xml_.find(end, from);
        if (at == std::string_view::npos) {
            malformed_ = true;
            return false;
        }
        pos_ = at + end.size();
        return true;
    }

    // <!DOCTYPE name [ internal subset ]>
    bool skipDeclaration(std::size_t from) {
        // Declarations inside the internal subset end in '>' themselves, so only a '>' outside the
        // brackets ends the DOCTYPE.
        int brackets = 0;
        for (std::size_t i = from + 2; i < xml_.size(); ++i) {
            const char c = xml_[i];
            if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (c == '>' && brackets <= 0) {
                pos_ = i + 1;
                return true;
            }
        }
        malformed_ = true;
        return false;
    }

    std::optional<Tag> element(std::size_t open) {
        Tag tag;
        tag.begin = open;
        std::size_t i = open + 1;
        if (i < xml_.size() && xml_[i] == '/') {
            tag.closing = true;
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < xml_.size() && xml_[i] != '>' && xml_[i] != '/' && xml_[i] != ' ' &&
               xml_[i] != '\t' && xml_[i] != '\r' && xml_[i] != '\n')
            ++i;
        tag.localName = withoutPrefix(xml_.substr(nameStart, i - nameStart));
        // Holds the quote character that opened the current value, or 0 outside one. Only the same
        // character closes it, so a '>' or the other kind of quote inside a value is passed over.
        char quote = 0;
        for (; i < xml_.size(); ++i) {
            const char c = xml_[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // A slash ending a quoted value is not mistaken for this one, because the closing
                // quote stands between it and the '>'.
                tag.selfClosing = xml_[i - 1] == '/';
                tag.end = i + 1;
                pos_ = tag.end;
                if (tag.localName.empty()) {
                    malformed_ = true;
                    return std::nullopt;
                }
                return tag;
            }
        }
        // The text ran out before the '>' of this tag, or inside a quoted value.
        malformed_ = true;
        return std::nullopt;
    }

    std::string_view xml_;
    std::size_t pos_;
    bool malformed_ = false;
};

} // namespace

WorksheetPieces::WorksheetPieces(std::string_view xml, std::string_view partName)
    : xml_(xml), partName_(partName) {
    const auto bad = [&] {
        return SheetError("La planilla está dañada: la parte " + partName_ + " no es XML válido");
    };
    TagScanner scanner(xml, 0);
    auto root = scanner.next();
    if (!root || root->closing)
        throw bad();
    rootName_ = root->localName;
    if (root->selfClosing)
        return;
    std::optional<Tag> tag;
    // Leaves the loop with tag set to the opening container; an empty tag means the scan ended
    // without finding one.
    while ((tag = scanner.next()))
        if (!tag->closing && tag->localName == "sheetData")
            break;
    if (!tag) {
        if (scanner.malformed())
            throw bad();
        return; // a sheet without rows
    }
    // Both ends start at the same place, so a self-closing container leaves an empty range and
    // forEachPiece calls nothing.
    rowsBegin_ = rowsEnd_ = tag->end;
    if (tag->selfClosing)
        return;
    // The rows end at the last closing tag of the container; the walk over the pieces checks
    // that everything between is balanced.
    const auto close = xml.rfind("sheetData>");
    // For a container closed as "x:sheetData", close lies 4 past open, so the substring takes 4 -
    // 2 + 9 = 11 characters: the prefix with its colon and the nine letters of the name. A match
    // before rowsBegin_ cannot close this container.
    const auto open = close == std::string_view::npos ? close : xml.rfind("</", close);
    if (open == std::string_view::npos || open < rowsBegin_ ||
        withoutPrefix(xml.substr(open + 2, close - open - 2 + 9)) != "sheetData")
        throw bad();
    rowsEnd_ = open;
}

void WorksheetPieces::forEachPiece(
    std::size_t pieceBytes, const std::function<void(const pugi::xml_node&)>& onPiece) const {
    // The text is cut before the container's closing tag, so balanced rows bring depth back to 0.
    // It still starts at offset 0, which keeps tag offsets comparable with pieceBegin and
    // rowsEnd_.
    TagScanner scanner(xml_.substr(0, rowsEnd_), rowsBegin_);
    std::size_t pieceBegin = rowsBegin_;
    int depth = 0;
    auto parse = [&](std::size_t end) {
        const std::string_view text = xml_.substr(pieceBegin, end - pieceBegin);
        if (text.find('<') == std::string_view::npos)
            return; // blanks between rows
        // Several rows side by side have no single root, so they get a container of their own. The
        // parsed piece is local to this call, so onPiece must not keep the node it receives.
        std::string wrapped = "<sheetData>";
        wrapped += text;
        wrapped += "</sheetData>";
        XmlPart piece(std::move(wrapped), partName_);
        onPiece(piece.root());
        // The next piece starts exactly where this one ended, so no row is skipped or handed over
        // twice.
        pieceBegin = end;
    };
    while (auto tag = scanner.next()) {
        if (tag->closing)
            --depth;
        else if (!tag->selfClosing)
            ++depth;
        // Cuts only between rows, which makes pieceBytes a minimum and not a maximum. With 1000
        // and rows of 400 bytes, a piece ends after the third row, at 1200; one very long row
        // becomes a piece by itself.
        if (depth == 0 && tag->end - pieceBegin >= pieceBytes)
            parse(tag->end);
    }
    // Earlier pieces may already have reached onPiece when this throws, so the caller has the
    // complete sheet only once the method returns.
    if (scanner.malformed() || depth != 0)
        throw SheetError("La planilla está dañada: la parte " + partName_ + " no es XML válido");
    // Hands over the last rows, which did not add up to pieceBytes.
    parse(rowsEnd_);
}

} // namespace tesela::sheet
