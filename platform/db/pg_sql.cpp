/*
 * Rewrites the parameters of an SQL text as $1, $2 and so on in one pass from left to right,
 * recording their names in the same order, so parameterNames[i] belongs to $(i+1). Quoted text and
 * comments are recognised before parameters, so a "?" or ":x" inside them is not replaced.
 */
#include "platform/db/pg_sql.h"

namespace tesela::db {

namespace {
// Bytes from 0x80 up count as name characters, which keeps UTF-8 names whole.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

class Translation {
public:
    explicit Translation(std::string_view sql) : sql_(sql) { out_.text.reserve(sql.size() + 8); }

    PostgresSql run() {
        while (at_ < sql_.size()) {
            const char c = sql_[at_];
            if (c == '\'')
                copyQuoted('\'', false);
            else if (c == '"')
                copyQuoted('"', true);
            else if (c == '-' && next() == '-')
                copyUntil('\n');
            else if (c == '/' && next() == '*')
                copyBlockComment();
            else if (c == '?')
                parameter("");
            else if (c == ':' && next() == ':')
                copy(2); // a PostgreSQL cast, never a parameter
            else if ((c == ':' || c == '@' || c == '$') && isNameChar(next()) && !afterName())
                namedParameter();
            else
                copy(1);
        }
        // Moves the output away, so a Translation serves for one run.
        return std::move(out_);
    }

private:
    char next() const { return at_ + 1 < sql_.size() ? sql_[at_ + 1] : '\0'; }
    // Keeps the colon of "a[1:2]" from starting a parameter.
    bool afterName() const { return at_ > 0 && isNameChar(sql_[at_ - 1]); }

    void copy(std::size_t count) {
        out_.text.append(sql_.substr(at_, count));
        at_ += count;
    }

    // A quoted string or identifier, its doubled quotes included.
    void copyQuoted(char quote, bool fold) {
        // "CustName" becomes "custname", as the server folds unquoted names; single-quoted strings
        // keep their case. A missing closing quote copies to the end.
        out_.text += sql_[at_++];
        while (at_ < sql_.size()) {
            const char c = sql_[at_++];
            out_.text += fold ? asciiLower(c) : c;
            if (c == quote) {
                if (at_ < sql_.size() && sql_[at_] == quote)
                    out_.text += sql_[at_++];
                else
                    return;
            }
        }
    }

    void copyUntil(char end) {
        while (at_ < sql_.size() && sql_[at_] != end)
            copy(1);
    }

    void copyBlockComment() {
        const auto close = sql_.find("*/", at_ + 2);
        copy(close == std::string_view::npos ? sql_.size() - at_ : close + 2 - at_);
    }

    void namedParameter() {
        std::size_t end = at_ + 1;
        while (end < sql_.size() && isNameChar(sql_[end]))
            ++end;
        const std::string name(sql_.substr(at_, end - at_));
        at_ = end;
        // A repeated name reuses its number: ":x, ?, :x" becomes "$1, $2, $1", and one bind fills
        // both places.
        for (std::size_t i = 0; i < out_.parameterNames.size(); ++i)
            if (out_.parameterNames[i] == name) {
                out_.text += "$" + std::to_string(i + 1);
                return;
            }
        out_.parameterNames.push_back(name);
        out_.text += "$" + std::to_string(out_.parameterNames.size());
    }

    // Every "?" takes a new number, though their recorded names are all empty.
    void parameter(const std::string& name) {
        ++at_;
        out_.parameterNames.push_back(name);
        out_.text += "$" + std::to_string(out_.parameterNames.size());
    }

    std::string_view sql_;
    std::size_t at_ = 0;
    PostgresSql out_;
};
} // namespace

PostgresSql toPostgresSql(std::string_view sql) {
    return Translation(sql).run();
}

} // namespace tesela::db
