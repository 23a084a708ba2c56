/*
 * Turns CSV bytes into a SheetData. The bytes become UTF-8 first, the separator is chosen from the
 * first record, and CsvScanner then walks the text once, passing each field on to a SheetBuilder
 * that applies the limits. pos_ is the scanner's one changing member: readField() leaves it on a
 * separator, a line break or the end, and scan() steps over what it finds there.
 */
#include "platform/sheet/csv_sheet.h"

#include "platform/sheet/sheet_builder.h"
#include "platform/sheet/sheet_error.h"
#include "platform/text/utf8.h"
#include "platform/text/windows1252.h"

namespace tesela::sheet {

namespace {

std::string decoded(std::string_view bytes) {
    // The mark must go before decoding, or it would stay as part of the first cell's text.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (text::isValidUtf8(bytes))
        return std::string(bytes);
    return text::windows1252ToUtf8(bytes);
}

// Walks the text field by field; `onField` gets (row, column, text).
class CsvScanner {
public:
    CsvScanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

    template <typename OnField> void scan(OnField&& onField) {
        int row = 0;
        int column = 0;
        // A final line break leaves pos_ at the end, so it starts no extra row. A separator at the
        // very end likewise reports no empty last field.
        while (pos_ < text_.size()) {
            std::string field = readField(row);
            onField(row, column, std::move(field));
            if (pos_ >= text_.size())
                break;
            const char c = text_[pos_];
            if (c == separator_) {
                ++pos_;
                ++column;
            } else {
                skipLineBreak();
                ++row;
                column = 0;
            }
        }
    }

private:
    // With ';' as separator, "a""b"c; yields a"bc: the doubled quote gives one, and text after the
    // closing quote is appended. A quote that is not first in its field is plain text.
    std::string readField(int row) {
        std::string field;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            // Rows are records counted from 1, so breaks inside quoted fields do not add to the
            // number.
            const int startLine = row + 1;
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size())
                    throw SheetError("El archivo CSV está dañado: una comilla abierta en la fila " +
                                     std::to_string(startLine) + " no se cierra");
                const char c = text_[pos_++];
                if (c != '"') {
                    field += c;
                } else if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                } else {
                    break;
                }
            }
        }
        // Unquoted text, or whatever follows a closing quote up to the separator.
        while (pos_ < text_.size() && text_[pos_] != separator_ && text_[pos_] != '\n' &&
               text_[pos_] != '\r')
            field += text_[pos_++];
        return field;
    }

    void skipLineBreak() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
};

} // namespace

char detectSeparator(std::string_view text) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote flips the flag twice and so leaves it unchanged. The record "1,5";2
        // counts no comma and one semicolon, giving ';', while a tie gives ','.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

SheetData readCsvSheet(std::string_view bytes, const SheetLimits& limits) {
    // The scanner keeps only a view, so this string must live until scan() returns.
    const std::string text = decoded(bytes);
    SheetBuilder builder(limits);
    CsvScanner(text, detectSeparator(text)).scan([&](int row, int column, std::string field) {
        builder.add(row, column, field.empty() ? SheetCell{} : SheetCell{std::move(field)});
    });
    return std::move(builder).finish();
}

} // namespace tesela::sheet
