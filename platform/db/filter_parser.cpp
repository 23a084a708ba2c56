/*
 * Builds the filter tree by recursive descent with one token of lookahead, current_. Control goes
 * down from orExpression() through andExpression() and notExpression() to primary() and
 * comparison(), so the operators nearest the bottom bind tightest. Each method starts on its first
 * token and leaves current_ on the first one it does not use. depth_ and comparisons_ count
 * against the limits during the whole parse. Errors are thrown at once and end the parse, so
 * nothing is restored after them.
 */
#include "platform/db/filter_parser.h"

#include "platform/db/filter_error.h"
#include "platform/db/filter_lexer.h"
#include "platform/db/filter_literals.h"
#include "platform/db/schema.h"

#include <string>
#include <utility>

namespace tesela::db::filter {

namespace {

using Node = FilterExpression::Node;
using Operand = std::variant<FieldRef, Literal>;

class Parser {
public:
    // lexer_ must stay declared before current_: members are built in that order, and current_ is
    // read from the lexer. A bad first token therefore throws from the constructor.
    explicit Parser(std::string_view text) : lexer_(text), current_(lexer_.next()) {}

    std::optional<Node> run() {
        if (current().kind == Token::Kind::End)
            return std::nullopt;
        Node root = orExpression();
        // orExpression() stops at the first token it cannot use. A ")" here has no partner, as
        // primary() consumes the matched ones, and gets its own message.
        if (current().kind == Token::Kind::CloseParen)
            throwSyntaxError(current().position, "sobra ')': no hay un '(' que cierre");
        if (current().kind != Token::Kind::End)
            throwSyntaxError(current().position, "se esperaba AND, OR o el final del filtro");
        return root;
    }

private:
    const Token& current() const { return current_; }
    void advance() { current_ = lexer_.next(); }
    bool atKeyword(std::string_view keyword) const {
        return current().kind == Token::Kind::Word && sameName(current().text, keyword);
    }

    // Bounds the recursion, so a pasted text of thousands of "(" or NOTs fails cleanly.
    void enter(int position) {
        // Must be paired with leave() on the normal path, so depth_ measures nesting and not the
        // total: "(a = 1) AND (b = 2)" never goes above 1.
        if (++depth_ > kMaxFilterNesting)
            throwSyntaxError(position, "demasiados niveles de paréntesis o NOT (el máximo es " +
                                           std::to_string(kMaxFilterNesting) + ")");
    }
    void leave() { --depth_; }

    // Gathers a chain into one flat node: "a = 1 OR b = 2 OR c = 3" gives a single Or with three
    // children. Without the keyword the operand is returned as it is, which keeps And and Or nodes
    // at two children or more.
    Node junction(Node::Kind kind, std::string_view keyword, Node (Parser::*operand)()) {
        Node first = (this->*operand)();
        if (!atKeyword(keyword))
            return first;
        Node node{kind, {}, {}};
        node.children.push_back(std::move(first));
        while (atKeyword(keyword)) {
            advance();
            node.children.push_back((this->*operand)());
        }
        return node;
    }

    Node orExpression() { return junction(Node::Kind::Or, "OR", &Parser::andExpression); }
    Node andExpression() { return junction(Node::Kind::And, "AND", &Parser::notExpression); }

    Node notExpression() {
        if (!atKeyword("NOT"))
            return primary();
        enter(current().position);
        advance();
        Node node{Node::Kind::Not, {}, {}};
        // Recurses into itself and not into andExpression(), so "NOT a = 1 AND b = 2" negates only
        // the first comparison. It also allows NOT NOT, each one counting as a level.
        node.children.push_back(notExpression());
        leave();
        return node;
    }

    Node primary() {
        if (current().kind != Token::Kind::OpenParen)
            return comparison();
        enter(current().position);
        advance();
        // Starts again from the loosest operator. The parentheses leave no node of their own; the
        // shape of the tree records the grouping.
        Node inner = orExpression();
        if (current().kind != Token::Kind::CloseParen)
            throwSyntaxError(current().position, "se esperaba ')'");
        advance();
        leave();
        return inner;
    }

    Node comparison() {
        // Counted over the whole filter, not per group, and before the operands are read, so the
        // 501st comparison is refused at its first token.
        if (++comparisons_ > kMaxFilterComparisons)
            throwSyntaxError(current().position, "demasiadas comparaciones (el máximo es " +
                                                     std::to_string(kMaxFilterComparisons) + ")");
        Operand left = operand();
        if (current().kind != Token::Kind::Compare)
            throwSyntaxError(current().position,
                             "se esperaba un operador de comparación (=, <>, <, >, <=, >=)");
        CompareOp op = current().op;
        advance();
        Operand right = operand();

        Comparison c;
        // The left side is tried first, so a comparison of two fields keeps the order in which it
        // was written.
        if (auto* field = std::get_if<FieldRef>(&left)) {
            c.field = std::move(*field);
            c.op = op;
            c.other = std::move(right);
        } else if (auto* field = std::get_if<FieldRef>(&right)) {
            c.field = std::move(*field);
            // Swapping the sides must turn the operator too: "5 < Nivel" is stored as Nivel > 5.
            c.op = mirrored(op);
            c.other = std::move(left);
        } else {
            throwSyntaxError(std::get<Literal>(right).position,
                             "se esperaba un nombre de campo: no se comparan dos valores entre sí");
        }
        // Checked after the swap, so "NULL < Nivel" and "Nivel > NULL" are both caught by looking
        // at c.other alone.
        if (auto* literal = std::get_if<Literal>(&c.other);
            literal && literal->kind == Literal::Kind::Null && c.op != CompareOp::Equal &&
            c.op != CompareOp::NotEqual)
            throwSyntaxError(literal->position, "NULL solo se compara con = o <>");
        return Node{Node::Kind::Compare, {}, std::move(c)};
    }

    Operand operand() {
        // A copy, because advance() overwrites current_ while the token's text and position are
        // still needed.
        const Token token = current();
        switch (token.kind) {
        case Token::Kind::BracketName: {
            FieldRef field{token.text, token.position};
            advance();
            return field;
        }
        case Token::Kind::Text: {
            Literal literal{Literal::Kind::Text, token.text, {}, token.position};
            advance();
            return literal;
        }
        case Token::Kind::Number: {
            // The lexer only passes well-formed digits, so this fails just for a number outside
            // the range of a double, such as one of 400 digits.
            auto value = parseNumber(token.text);
            if (!value)
                throwSyntaxError(token.position, "número inválido '" + token.text + "'");
            Literal literal{Literal::Kind::Number, token.text, *value, token.position};
            advance();
            return literal;
        }
        case Token::Kind::Word:
            return wordOperand();
        default:
            throwSyntaxError(token.position, "se esperaba un nombre de campo o un valor");
        }
    }

    Operand wordOperand() {
        const Token token = current();
        // Starts as a Boolean and is adjusted by the branches below. Only bare words come here:
        // 'TRUE' in quotes stays a text, and [Null] in brackets stays a field.
        Literal literal{Literal::Kind::Boolean, token.text, {}, token.position};
        if (sameName(token.text, "TRUE")) {
            literal.number = std::int64_t{1};
        } else if (sameName(token.text, "FALSE")) {
            literal.number = std::int64_t{0};
        } else if (sameName(token.text, "NULL")) {
            literal.kind = Literal::Kind::Null;
        } else if (sameName(token.text, "AND") || sameName(token.text, "OR") ||
                   sameName(token.text, "NOT")) {
            // Reserved words cannot name a field unless bracketed, so "Nivel = AND" stops here
            // rather than looking for a field called AND.
            throwSyntaxError(token.position, "se esperaba un nombre de campo o un valor");
        } else {
            FieldRef field{token.text, token.position};
            advance();
            return field;
        }
        advance();
        return literal;
    }

    Lexer lexer_;
    Token current_;
    int depth_ = 0;
    int comparisons_ = 0;
};

// Measured before the first token, so an over-long text costs nothing more than its count.
void checkLength(std::string_view text) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are skipped, so each UTF-8 character counts once and accented letters
        // do not use up the limit faster.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (++characters > kMaxFilterCharacters)
            throwSyntaxError(characters, "el filtro es demasiado largo (el máximo es " +
                                             std::to_string(kMaxFilterCharacters) + " caracteres)");
    }
}

} // namespace

std::optional<Node> parseFilter(std::string_view text) {
    // Has to come before the Parser is built, since its constructor already reads a token.
    checkLength(text);
    return Parser(text).run();
}

} // namespace tesela::db::filter
