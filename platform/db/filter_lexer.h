#pragma once
// Splits a filter text into tokens, each with its position for error messages.

#include "platform/db/filter_tree.h"

#include <string>
#include <string_view>

namespace tesela::db::filter {

struct Token {
    enum class Kind {
        Word,        // field name or keyword (AND, OR, NOT, TRUE, FALSE, NULL), as written
        BracketName, // [Field Name], text without the brackets
        Text,        // quoted string, text without quotes and with doubled quotes undone
        Number,      // as written, with its leading minus
        Compare,     // = <> < > <= >=
        OpenParen,
        CloseParen,
        End,
    };
    Kind kind = Kind::End;
    std::string text;
    CompareOp op = CompareOp::Equal; // Compare only
    int position = 0;                // 1-based character position
};

// Reads tokens one at a time, so that the first problem in the text is the one reported.
// next() throws EngineError(FilterSyntax) for a character that starts no token, an
// unterminated text and an unterminated or empty bracketed name; at the end it keeps
// returning End.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}
    Token next();

private:
    // The character position of pos_, counted on from the last one asked for: the lexer only
    // moves forward, so the whole text is counted once, however many tokens it has.
    int here();
    char peek(std::size_t ahead = 0) const;
    [[noreturn]] void unexpectedCharacter();
    Token quoted(char quote);
    Token bracketName();
    Token number();
    Token word();
    Token compare();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t counted_ = 0; // bytes before it are counted in position_
    int position_ = 1;
};

} // namespace tesela::db::filter
