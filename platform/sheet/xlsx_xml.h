#pragma once
// The XML parts of an .xlsx: parsed in place, matched by local name (writers differ in the
// namespace prefixes they use), and the text of string elements with the format's own escapes
// for control characters ("_x000D_") undone.

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace tesela::sheet {

class XmlPart {
public:
    // Throws SheetError naming the part when the XML is malformed.
    XmlPart(std::string bytes, std::string_view partName);
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    pugi::xml_node root() const { return document_.document_element(); }

private:
    std::string bytes_; // the parsed document points into these bytes
    pugi::xml_document document_;
};

std::string_view localName(const pugi::xml_node& node);
std::string_view localName(const pugi::xml_attribute& attribute);
bool isNamed(const pugi::xml_node& node, std::string_view local);
pugi::xml_node firstChild(const pugi::xml_node& parent, std::string_view local);
// An attribute by local name ("r:id" matches "id" when asked with the prefix dropped).
pugi::xml_attribute attribute(const pugi::xml_node& node, std::string_view local);

// All character data directly inside the node.
std::string ownText(const pugi::xml_node& node);
// The text of a string item: its <t>, or the <t> of each run; phonetic runs are skipped.
std::string stringItemText(const pugi::xml_node& item);

std::string decodeControlEscapes(std::string_view text);

} // namespace tesela::sheet
