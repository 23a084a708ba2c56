/*
 * Turns a parsed filter tree into an SQL condition with ? placeholders and the list of values to
 * bind to them. Each call to compileFilter uses its own Compiler, whose node() walks the tree and
 * hands each comparison to a routine chosen by the literal's kind and the field's type. Literal
 * values reach the SQL only through bind(), and column names only through quoteIdentifier().
 * Placeholders are matched by position, so bind() must be called in the order in which the marks
 * appear in the text. An unknown field or a literal that does not suit its field ends the
 * compilation with an exception.
 */
#include "platform/db/filter_compiler.h"

#include "platform/db/error.h"
#include "platform/db/filter_case_fold.h"
#include "platform/db/filter_error.h"
#include "platform/db/filter_literals.h"
#include "platform/db/sql_text.h"
#include "platform/text/trim.h"
#include "platform/text/utf8.h"

#include <cstdint>

namespace tesela::db::filter {

namespace {

using Node = FilterExpression::Node;

// Lives only while one comparison is compiled: ref points into the filter tree and serves error
// messages, which show the name as the user wrote it.
struct ResolvedField {
    std::string sql; // quoted column
    FieldType type;
    const FieldRef* ref;
};

bool isNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::AutoInc;
}

// Types kept as text in storage, where an empty text may stand for "no value".
bool isStoredAsText(FieldType type) {
    return type == FieldType::String || type == FieldType::Date || type == FieldType::Time;
}

// Only = and <> give a special meaning to an empty text or a trailing asterisk; the ordering
// operators compare the text as it stands.
bool isEquality(CompareOp op) {
    return op == CompareOp::Equal || op == CompareOp::NotEqual;
}

// Expects an integer or a double; std::get throws for any other content.
bool isNonZero(const Value& number) {
    if (auto* i = std::get_if<std::int64_t>(&number))
        return *i != 0;
    return std::get<double>(number) != 0.0;
}

std::string quotedForMessage(const std::string& text) {
    return "'" + text + "'";
}

// Meant for a single run, since run() moves the collected values out.
class Compiler {
public:
    Compiler(const FilterFieldResolver& resolve, FilterOptions options)
        : resolve_(resolve), options_(options) {}

    SqlFragment run(const Node& root) {
        // A separate statement, because walking the tree is what fills params_; it must be
        // finished before params_ is moved.
        std::string sql = node(root);
        return SqlFragment{std::move(sql), std::move(params_)};
    }

private:
    std::string node(const Node& n) {
        switch (n.kind) {
        case Node::Kind::And:
            return junction(n, " AND ");
        case Node::Kind::Or:
            return junction(n, " OR ");
        case Node::Kind::Not:
            // Relies on the node having a child; front() on an empty list is undefined.
            return "(NOT " + node(n.children.front()) + ")";
        case Node::Kind::Compare:
            return comparison(n.comparison);
        }
        return {};
    }

    std::string junction(const Node& n, const char* separator) {
        // The brackets preserve the grouping of the tree whatever SQL's own precedence: an Or
        // below an And gives "((a OR b) AND c)". A node without children would give "()", which is
        // not valid SQL, so at least one is required.
        std::string sql = "(";
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            if (i > 0)
                sql += separator;
            sql += node(n.children[i]);
        }
        return sql + ")";
    }

    ResolvedField resolve(const FieldRef& ref) {
        // With no resolver set, each name counts as unknown instead of calling an empty function.
        auto field = resolve_ ? resolve_(ref.name) : std::nullopt;
        if (!field)
            throw EngineError(EngineError::Kind::NotFound,
                              "Campo desconocido en el filtro: " + ref.name);
        return ResolvedField{quoteIdentifier(field->column), field->type, &ref};
    }

    std::string bind(Value value) {
        // The value's place in params_ is its placeholder's number, so the returned mark must go
        // into the SQL exactly once and after the marks already handed out.
        params_.push_back(std::move(value));
        return "?";
    }

    bool foldsCase(const ResolvedField& field) const {
        // Dates and times are stored as text too, but they are bound in a fixed form and need no
        // folding.
        return options_.caseInsensitive && field.type == FieldType::String;
    }

    std::string comparison(const Comparison& c) {
        ResolvedField field = resolve(c.field);
        if (auto* other = std::get_if<FieldRef>(&c.other))
            return fieldToField(field, c.op, resolve(*other));
        return fieldToLiteral(field, c.op, std::get<Literal>(c.other));
    }

    std::string fieldToField(const ResolvedField& a, CompareOp op, const ResolvedField& b) {
        // Both sides are folded or neither is; folding just one would make equal texts differ.
        const bool fold = foldsCase(a) && foldsCase(b);
        return "(" + (fold ? foldCaseSql(a.sql) : a.sql) + " " + sqlOperator(op) + " " +
               (fold ? foldCaseSql(b.sql) : b.sql) + ")";
    }

    std::string plain(const ResolvedField& field, CompareOp op, Value value) {
        return "(" + field.sql + " " + sqlOperator(op) + " " + bind(std::move(value)) + ")";
    }

    // BDE kept no difference between an empty text and no value at all.
    std::string blankTest(const ResolvedField& field, bool equal) {
        // IS NULL is needed because "= NULL" is true for no row in SQL. Numbers and Booleans have
        // no empty text, so the null test is enough for them.
        if (!isStoredAsText(field.type))
            return "(" + field.sql + (equal ? " IS NULL)" : " IS NOT NULL)");
        return equal ? "(" + field.sql + " IS NULL OR " + field.sql + " = '')"
                     : "(" + field.sql + " IS NOT NULL AND " + field.sql + " <> '')";
    }

    [[noreturn]] void expected(const Literal& literal, const ResolvedField& field,
                               const std::string& what) {
        throwSyntaxError(literal.position,
                         "se esperaba " + what + " para el campo " + field.ref->name);
    }

    std::string fieldToLiteral(const ResolvedField& field, CompareOp op, const Literal& literal) {
        switch (literal.kind) {
        case Literal::Kind::Null:
            // Equal asks for blank fields; any other operator becomes the test for a field that
            // has a value.
            return blankTest(field, op == CompareOp::Equal);
        case Literal::Kind::Boolean:
            // Numeric columns accept True and False as well, compared through the number held in
            // the literal. Text, date and time columns refuse them.
            if (field.type != FieldType::Boolean && !isNumeric(field.type))
                expected(literal, field, expectedValue(field.type));
            return plain(field, op, literal.number);
        case Literal::Kind::Number:
            return numberLiteral(field, op, literal);
        case Literal::Kind::Text:
            return textLiteral(field, op, literal);
        }
        return {};
    }

    std::string numberLiteral(const ResolvedField& field, CompareOp op, const Literal& literal) {
        switch (field.type) {
        case FieldType::String:
            // A code written without quotes ("Cuenta = 0101") is the text as written.
            return plain(field, op, literal.text);
        case FieldType::Boolean:
            // Boolean fields are stored as 0 or 1, so a filter value of 5 is bound as 1; bound as
            // 5 it would match no true row.
            return plain(field, op, std::int64_t{isNonZero(literal.number) ? 1 : 0});
        case FieldType::Date:
        case FieldType::Time:
            expected(literal, field, expectedValue(field.type));
        default:
            return plain(field, op, literal.number);
        }
    }

    std::string textLiteral(const ResolvedField& field, CompareOp op, const Literal& literal) {
        // Comes before the type switch so that "Fecha = ''" finds blank dates instead of failing
        // as an invalid date. With < or > an empty text goes on to the switch.
        if (literal.text.empty() && isEquality(op))
            return blankTest(field, op == CompareOp::Equal);
        // Trimmed for parsing only. String fields compare literal.text, where leading and trailing
        // spaces count.
        const std::string_view value = text::trimmed(literal.text, text::kSpaces);
        switch (field.type) {
        case FieldType::String:
            return stringCompare(field, op, literal.text);
        case FieldType::Date:
            // Bound in the ISO form that date fields store, so < and > on the text follow the
            // calendar: 1 February 2024 becomes '2024-02-01'.
            if (auto date = parseDate(value))
                return plain(field, op, date->toIso());
            // Has to throw: the case has no break, and control would otherwise run on into the
            // next one.
            throwSyntaxError(literal.position, "fecha inválida " + quotedForMessage(literal.text));
        case FieldType::Time:
            if (auto time = Time::fromText(value))
                return plain(field, op, time->toText());
            throwSyntaxError(literal.position, "hora inválida " + quotedForMessage(literal.text));
        case FieldType::Boolean:
            if (auto flag = parseBoolean(value))
                return plain(field, op, std::int64_t{*flag ? 1 : 0});
            throwSyntaxError(literal.position, "valor lógico inválido " +
                                                   quotedForMessage(literal.text) +
                                                   " (se esperaba True o False)");
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::AutoInc:
            // The parsed number is bound as a number, not as text, so the comparison is numeric.
            if (auto number = parseNumber(value))
                return plain(field, op, *number);
            throwSyntaxError(literal.position, "número inválido " + quotedForMessage(literal.text));
        }
        return {};
    }

    std::string stringCompare(const ResolvedField& field, CompareOp op, const std::string& text) {
        const bool fold = foldsCase(field);
        // Takes off a single asterisk, so 'AB**' looks for the prefix "AB*". With
        // noPartialCompare, or with an ordering operator, the asterisk is an ordinary character.
        if (isEquality(op) && !options_.noPartialCompare && text.ends_with('*'))
            return startsWith(field, op, text.substr(0, text.size() - 1), fold);
        // Without folding the column stays bare, which lets the database use an ordinary index on
        // it.
        if (!fold)
            return plain(field, op, text);
        // Built by appending: GCC 12 misreads `"(" + std::string` as an overlapping copy.
        std::string sql = "(";
        sql += foldCaseSql(field.sql);
        sql += " ";
        sql += sqlOperator(op);
        sql += " ";
        // The folding wraps the placeholder, so the value itself is still bound. foldCaseSql
        // repeats its argument only once, which keeps one mark for one value.
        sql += foldCaseSql(bind(text));
        sql += ")";
        return sql;
    }

    // "Nombre = 'ABC*'": the first characters equal the prefix. substr() counts characters and
    // compares exactly, free of the wildcard and escape rules of LIKE and GLOB.
    std::string startsWith(const ResolvedField& field, CompareOp op, const std::string& prefix,
                           bool fold) {
        // The length is bound first because its mark stands to the left of the prefix's. It counts
        // characters, as substr() does: 'Muñ*' takes 3, while its 4 bytes would compare one
        // character too many. A lone '*' gives length 0 and matches any field that is not null.
        std::string head = "substr(" + field.sql + ",1," +
                           bind(static_cast<std::int64_t>(text::characterCount(prefix))) + ")";
        std::string value = bind(prefix);
        if (fold) {
            // Folding after the cut is sound because the replacements swap one letter for one
            // letter, leaving the character count unchanged.
            head = foldCaseSql(head);
            value = foldCaseSql(value);
        }
        return "(" + head + " " + sqlOperator(op) + " " + value + ")";
    }

    // Completes the sentence begun in expected(), "se esperaba ... para el campo", hence the
    // articles in the phrases.
    static std::string expectedValue(FieldType type) {
        switch (type) {
        case FieldType::Date:
            return "una fecha (dd/mm/aaaa)";
        case FieldType::Time:
            return "una hora (HH:MM:SS)";
        case FieldType::Boolean:
            return "True o False";
        case FieldType::String:
            return "un texto entre comillas";
        default:
            return "un número";
        }
    }

    // Kept by reference, so the caller's resolver must outlive the Compiler. In compileFilter the
    // Compiler is a temporary that ends with the return statement.
    const FilterFieldResolver& resolve_;
    FilterOptions options_;
    std::vector<Value> params_;
};

} // namespace

SqlFragment compileFilter(const Node& root, const FilterFieldResolver& resolve,
                          FilterOptions options) {
    return Compiler(resolve, options).run(root);
}

} // namespace tesela::db::filter
