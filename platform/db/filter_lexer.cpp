/*
 * Cuts a filter text into tokens on demand, moving pos_ forward only. next() skips blanks, picks a
 * reader from the first character, and that reader leaves pos_ just after its token. Each reader
 * calls here() before it moves pos_, since here() reports the place where pos_ stands at that
 * moment. Keywords come out as plain words; telling them from field names is the parser's work.
 */
#include "platform/db/filter_lexer.h"

#include "platform/db/filter_error.h"

#include <algorithm>

namespace tesela::db::filter {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters beyond ASCII (a field called "Año") are let through as name characters; whether
// such a field exists is the resolver's decision, not the lexer's.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

Token make(Token::Kind kind, std::string text, int position) {
    return Token{kind, std::move(text), CompareOp::Equal, position};
}

} // namespace

int Lexer::here() {
    const std::size_t end = std::min(pos_, text_.size());
    // Adds just the characters between the last counted byte and pos_. For "Año = 3", a call at
    // byte 0 gives 1; the next, at the "=" in byte 5, counts four characters and gives 5.
    position_ += characterPosition(text_.substr(counted_, end - counted_), end - counted_) - 1;
    counted_ = end;
    return position_;
}

// Past the end it gives a NUL, which matches no digit, quote or operator, so callers can look
// ahead without checking bounds.
char Lexer::peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

Token Lexer::next() {
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ == text_.size())
        return make(Token::Kind::End, {}, here());
    const char c = peek();
    if (c == '\'' || c == '"')
        return quoted(c);
    if (c == '[')
        return bracketName();
    // A minus belongs to the number only when a digit follows at once. There is no subtraction:
    // "5-3" reads as the numbers 5 and -3, and "- 3" is an unexpected character.
    if (isDigit(c) || (c == '-' && isDigit(peek(1))))
        return number();
    if (isNameStart(c))
        return word();
    if (c == '(' || c == ')') {
        const int position = here();
        ++pos_;
        return make(c == '(' ? Token::Kind::OpenParen : Token::Kind::CloseParen, {}, position);
    }
    if (c == '=' || c == '<' || c == '>')
        return compare();
    unexpectedCharacter();
}

void Lexer::unexpectedCharacter() {
    // Takes in the UTF-8 continuation bytes (10xxxxxx) too, so the message shows a whole character
    // and not its first byte.
    std::size_t end = pos_ + 1;
    while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        ++end;
    throwSyntaxError(here(),
                     "carácter inesperado '" + std::string(text_.substr(pos_, end - pos_)) + "'");
}

// 'text' or "text"; the delimiter written twice stands for itself.
Token Lexer::quoted(char quote) {
    const int position = here();
    std::string value;
    ++pos_;
    for (;;) {
        if (pos_ >= text_.size())
            throwSyntaxError(position, "falta la comilla de cierre");
        const char c = text_[pos_++];
        if (c == quote) {
            // pos_ is already past the quote, so peek() sees what follows. In 'a''b' the second
            // quote is skipped and one is kept, giving a'b; any other character ends the text.
            if (peek() != quote)
                break;
            ++pos_;
        }
        value += c;
    }
    return make(Token::Kind::Text, std::move(value), position);
}

Token Lexer::bracketName() {
    const int position = here();
    // The first "]" closes the name; there is no way to write one inside it.
    const std::size_t close = text_.find(']', pos_ + 1);
    if (close == std::string_view::npos)
        throwSyntaxError(position, "falta el corchete de cierre ']'");
    const std::string_view name = trimBlanks(text_.substr(pos_ + 1, close - pos_ - 1));
    if (name.empty())
        throwSyntaxError(position, "nombre de campo vacío entre corchetes");
    pos_ = close + 1;
    return make(Token::Kind::BracketName, std::string(name), position);
}

Token Lexer::number() {
    const int position = here();
    const std::size_t start = pos_;
    if (peek() == '-')
        ++pos_;
    while (isDigit(peek()))
        ++pos_;
    // The point is taken only with a digit after it. "3." gives the number 3 and leaves the point
    // to fail as the next token.
    if (peek() == '.' && isDigit(peek(1))) {
        ++pos_;
        while (isDigit(peek()))
            ++pos_;
    }
    return make(Token::Kind::Number, std::string(text_.substr(start, pos_ - start)), position);
}

Token Lexer::word() {
    const int position = here();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isNameChar(text_[pos_]))
        ++pos_;
    return make(Token::Kind::Word, std::string(text_.substr(start, pos_ - start)), position);
}

Token Lexer::compare() {
    const int position = here();
    const char c = peek();
    const char d = peek(1);
    CompareOp op = CompareOp::Equal;
    std::size_t length = 2;
    if (c == '<' && d == '>')
        op = CompareOp::NotEqual;
    else if (c == '<' && d == '=')
        op = CompareOp::LessOrEqual;
    else if (c == '>' && d == '=')
        op = CompareOp::GreaterOrEqual;
    else {
        // No two-character operator matched, so only one character is consumed. The else branch of
        // the caller's choice leaves "=", which makes "==" two tokens.
        length = 1;
        op = c == '<' ? CompareOp::Less : c == '>' ? CompareOp::Greater : CompareOp::Equal;
    }
    Token token = make(Token::Kind::Compare, std::string(text_.substr(pos_, length)), position);
    token.op = op;
    pos_ += length;
    return token;
}

} // namespace tesela::db::filter
