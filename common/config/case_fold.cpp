#include "common/config/case_fold.h"

#include "platform/text/utf8.h"

namespace tesela::common {

namespace {

char32_t lowerLatin(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z')
        return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    if (cp == 0x178) // Ÿ
        return 0xFF;
    // Latin Extended-A pairs its letters upper-lower, on even code points in two runs and on
    // odd ones in two others; U+0130 (dotted I) and U+0138 (kra) stand alone.
    const bool evenUpper = (cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) ||
                           (cp >= 0x14A && cp <= 0x177);
    const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    if ((evenUpper && cp % 2 == 0) || (oddUpper && cp % 2 == 1))
        return cp + 1;
    return cp;
}

} // namespace

std::string foldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // Only one- and two-byte sequences hold Latin letters; everything else is copied.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            text::appendUtf8(out, lowerLatin(cp));
            i += 2;
        } else if (c < 0x80) {
            out += static_cast<char>(lowerLatin(c));
            ++i;
        } else {
            out += utf8[i];
            ++i;
        }
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return foldCase(a) == foldCase(b);
}

} // namespace tesela::common
