/*
 * Parses one XML part and gives the other readers lookups by local name, plus the text of string
 * elements. Lookups that find nothing return null pugixml handles, which read as empty and have no
 * children, so callers can chain them without a test at each step. String items are gathered by
 * ownText and then unescaped by decodeControlEscapes. Nodes are only handles into the document, so
 * the XmlPart must outlive them.
 */
#include "platform/sheet/xlsx_xml.h"

#include "platform/sheet/sheet_error.h"
#include "platform/text/utf8.h"

namespace tesela::sheet {

namespace {

std::string_view afterPrefix(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An escaped surrogate half ("_xD800_") stands for no character: it is read as '?'.
char32_t escapedCharacter(unsigned cp) {
    return cp >= 0xD800 && cp <= 0xDFFF ? U'?' : cp;
}

} // namespace

// Parsing in place rewrites bytes_, and names and values then point into it. The whitespace option
// keeps text that is only blanks when it is its parent's sole child, as in a string item of one
// space.
XmlPart::XmlPart(std::string bytes, std::string_view partName) : bytes_(std::move(bytes)) {
    // Entities declared in a DOCTYPE are never expanded: the DOCTYPE is skipped.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const auto result =
        document_.load_buffer_inplace(bytes_.data(), bytes_.size(), options, pugi::encoding_auto);
    if (!result)
        throw SheetError("La planilla está dañada: la parte " + std::string(partName) +
                         " no es XML válido (" + result.description() + ")");
}

std::string_view localName(const pugi::xml_node& node) {
    return afterPrefix(node.name());
}

std::string_view localName(const pugi::xml_attribute& attribute) {
    return afterPrefix(attribute.name());
}

// The type is tested as well because processing instructions also have names.
bool isNamed(const pugi::xml_node& node, std::string_view local) {
    return node.type() == pugi::node_element && localName(node) == local;
}

pugi::xml_node firstChild(const pugi::xml_node& parent, std::string_view local) {
    for (auto child : parent.children())
        if (isNamed(child, local))
            return child;
    return {};
}

pugi::xml_attribute attribute(const pugi::xml_node& node, std::string_view local) {
    for (auto a : node.attributes())
        if (localName(a) == local)
            return a;
    return {};
}

// CDATA sections split the text into several sibling nodes, so all of them are joined; text inside
// child elements is left out.
std::string ownText(const pugi::xml_node& node) {
    std::string text;
    for (auto child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

// The runs "Total " and "2024" give "Total 2024". Escapes are undone once, after joining.
std::string stringItemText(const pugi::xml_node& item) {
    std::string text;
    for (auto child : item.children()) {
        if (isNamed(child, "t")) {
            text += ownText(child);
        } else if (isNamed(child, "r")) {
            for (auto t : child.children())
                if (isNamed(t, "t"))
                    text += ownText(t);
        }
    }
    return decodeControlEscapes(text);
}

// Works in a single pass and never looks again at what it wrote. "a_x000D_b" gives a, carriage
// return, b; "_x005F_x000D_" gives the literal "_x000D_", since 005F is the underscore itself.
std::string decodeControlEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned cp = 0;
            bool hex = true;
            for (std::size_t k = i + 2; k < i + 6 && hex; ++k) {
                const int v = hexValue(text[k]);
                hex = v >= 0;
                // For a bad digit v is -1 and cp becomes meaningless, but hex is then false and cp
                // goes unused.
                cp = cp * 16 + static_cast<unsigned>(v);
            }
            if (hex) {
                text::appendUtf8(out, escapedCharacter(cp));
                // With the loop's own step this passes the seven characters of the escape.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace tesela::sheet
