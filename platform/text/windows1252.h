#pragma once
// The Windows code page of Western Europe (windows-1252), which the old program's text files,
// old spreadsheet files and CSV files saved on Windows use. Text inside the program is UTF-8;
// files are converted at the edge.

#include <string>
#include <string_view>

namespace tesela::text {

// Every byte is one character; the five bytes the code page leaves unassigned map to the
// control character of the same number, as Windows does.
std::string windows1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of one windows-1252 byte.
void appendWindows1252(std::string& out, unsigned char byte);

// Characters without a windows-1252 form, and bytes that are not valid UTF-8, become "?".
std::string utf8ToWindows1252(std::string_view text);

} // namespace tesela::text
