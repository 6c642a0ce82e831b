/*
 * Turns formula text into a tree of ExprNode and computes values from that tree. The Parser pulls
 * tokens one by one from the Lexer and builds the tree by recursive descent; Bind then replaces
 * names by list positions, and evaluate() walks the bound tree and asks the EvalContext for
 * fields, parameters, formulas and aggregates. Text with field or formula names in it must be
 * bound before it is evaluated, because an unresolved name throws. Aggregates are not summed up
 * here: ForEachAggregate hands out their descriptions with a slot for an id, and evaluate() later
 * gives that id to the context. Errors in a formula leave as ReportError.
 */
#include "Expression.h"

#include "ReportError.h"
#include "Value.h"

#include <cmath>

namespace report {

// The kind decides which other fields count. A fresh node is a Lit with a null value, so the
// parser fills in just value for constants and sets kind for everything else.
struct ExprNode
{
    // The parser produces Name, and bindNode() turns it into Column or Formula. A Param keeps its
    // kind and just receives an index.
    enum Kind { Lit, Name, Column, Param, Formula, Unary, Binary, Call, Aggregate };
    Kind kind = Lit;
    QVariant value;
    QString name; // name, operator or function (lower case)
    // Position in the BindNames list that matches the kind; -1 until bound.
    int index = -1;
    // Operands in the order written. An Aggregate keeps at most its field here; its scope words
    // have moved into agg.
    std::vector<std::shared_ptr<ExprNode>> args;
    AggregateInfo agg;
    // Written from outside through AggregateInfo::id, and handed to the context's Aggregate() on
    // evaluation. It stays -1 until a caller of ForEachAggregate numbers it.
    int aggId = -1;
};

namespace {

using NodePtr = std::shared_ptr<ExprNode>;

// Being noreturn, it can end a function that has a result, as in parsePrimary(). Both texts go
// into one arg() call, so a %2 typed in the formula is not mistaken for a placeholder.
[[noreturn]] void fail(const QString &text, const QString &why)
{
    throw ReportError(errors::Formula, QStringLiteral("Formula \"%1\": %2").arg(text, why));
}

// The text is already cleaned: strings come without quotes and with doubled quotes reduced, field
// names without brackets, parameters without the question mark. Brackets and commas leave it
// empty.
struct Token
{
    enum Type { End, Number, String, Ident, Param, Op, LParen, RParen, Comma };
    Type type = End;
    QString text;
    double number = 0;
};

class Lexer
{
public:
    explicit Lexer(const QString &s)
        : m_s(s)
    {
    }

    // At the end of the text the position stays put, so further calls keep returning End and the
    // parser may look again without harm.
    Token next()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
        Token t;
        if (m_pos >= m_s.size())
            return t;
        const QChar c = m_s.at(m_pos);
        // A point starts a number just when a digit follows, as in .5. A sign is not part of the
        // number: -5 arrives as the operator - and the number 5.
        if (c.isDigit()
            || (c == QLatin1Char('.') && m_pos + 1 < m_s.size() && m_s.at(m_pos + 1).isDigit())) {
            const int start = m_pos;
            while (m_pos < m_s.size()
                   && (m_s.at(m_pos).isDigit() || m_s.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            t.type = Token::Number;
            t.text = m_s.mid(start, m_pos - start);
            bool ok = false;
            t.number = t.text.toDouble(&ok);
            if (!ok)
                fail(m_s, QStringLiteral("bad number %1").arg(t.text));
            return t;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote inside is written twice.
            ++m_pos;
            QString out;
            // For 'it''s' the loop meets the first inner quote, sees a second one behind it, adds
            // one quote and skips two characters, giving it's. The other kind of quote needs no
            // doubling, since the loop compares with the opening one.
            for (;;) {
                if (m_pos >= m_s.size())
                    fail(m_s, QStringLiteral("text without its closing quote"));
                if (m_s.at(m_pos) == c) {
                    if (m_pos + 1 < m_s.size() && m_s.at(m_pos + 1) == c) {
                        out += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                out += m_s.at(m_pos++);
            }
            t.type = Token::String;
            t.text = out;
            return t;
        }
        // Brackets allow names with spaces or operator signs: [Unit Price] becomes the same Ident
        // token a bare word gives. The first ] ends the name, so a name can't contain one.
        if (c == QLatin1Char('[')) {
            const int end = int(m_s.indexOf(QLatin1Char(']'), m_pos));
            if (end < 0)
                fail(m_s, QStringLiteral("field name without its closing ]"));
            t.type = Token::Ident;
            t.text = m_s.mid(m_pos + 1, end - m_pos - 1).trimmed();
            m_pos = end + 1;
            return t;
        }
        if (c == QLatin1Char('?')) {
            ++m_pos;
            const int start = m_pos;
            while (m_pos < m_s.size() && isNameChar(m_s.at(m_pos)))
                ++m_pos;
            if (m_pos == start)
                fail(m_s, QStringLiteral("? without a parameter name"));
            t.type = Token::Param;
            t.text = m_s.mid(start, m_pos - start);
            return t;
        }
        // Points are taken into the word, so orders.total is one token; bindNode() deals with the
        // part before the point.
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@')) {
            const int start = m_pos;
            while (m_pos < m_s.size()
                   && (isNameChar(m_s.at(m_pos)) || m_s.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            t.type = Token::Ident;
            t.text = m_s.mid(start, m_pos - start);
            return t;
        }
        // Step past the character first: from here m_pos is at the possible second half of a
        // two-character operator.
        ++m_pos;
        switch (c.unicode()) {
        case '(':
            t.type = Token::LParen;
            return t;
        case ')':
            t.type = Token::RParen;
            return t;
        case ',':
            t.type = Token::Comma;
            return t;
        case '<':
            if (m_pos < m_s.size()
                && (m_s.at(m_pos) == QLatin1Char('>') || m_s.at(m_pos) == QLatin1Char('='))) {
                t.type = Token::Op;
                t.text = QString(c) + m_s.at(m_pos++);
                return t;
            }
            break;
        case '>':
        case '!':
            if (m_pos < m_s.size() && m_s.at(m_pos) == QLatin1Char('=')) {
                t.type = Token::Op;
                t.text = QString(c) + m_s.at(m_pos++);
                // Both spellings of "not equal" become <>, so the parser and evaluate() need to
                // know just that one.
                if (t.text == QLatin1String("!="))
                    t.text = QStringLiteral("<>");
                return t;
            }
            if (c == QLatin1Char('!'))
                fail(m_s, QStringLiteral("unexpected !"));
            break;
        case '=':
            // A second = is swallowed, so == and = give the same token.
            if (m_pos < m_s.size() && m_s.at(m_pos) == QLatin1Char('='))
                ++m_pos;
            break;
        case '+':
        case '-':
        case '*':
        case '/':
        case '&':
            break;
        default:
            fail(m_s, QStringLiteral("unexpected character %1").arg(c));
        }
        t.type = Token::Op;
        t.text = QString(c);
        return t;
    }

    // The point is left out on purpose of this set's users: a parameter name after ? ends at a
    // point, while the word branch in next() adds the point itself.
    static bool isNameChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@')
                || c == QLatin1Char('#') || c == QLatin1Char('$');
    }

private:
    // A reference, not a copy: the text must outlive the lexer. Expression::Parse passes the
    // m_text of the Expression it is filling.
    const QString &m_s;
    int m_pos = 0;
};

// One method per level of precedence, from loosest to tightest: or, and, not, comparisons, &, +
// and -, * and /, sign. Each level calls the next tighter one for its operands, so in 1 + 2 * 3
// the product is complete before parseAdd() builds the sum. m_tok holds the next token not yet
// used, and a method returns with m_tok just behind what it parsed.
class Parser
{
public:
    explicit Parser(const QString &s)
        : m_text(s)
        , m_lexer(s)
    {
        // Every parse method expects m_tok to be loaded already. A bad first token therefore
        // throws from the constructor.
        advance();
    }

    NodePtr parseAll()
    {
        NodePtr n = parseOr();
        // The loops stop quietly at a token they don't know, so leftovers must be caught here: 1 2
        // parses as 1 and then fails on the 2.
        if (m_tok.type != Token::End)
            fail(m_text, QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
        return n;
    }

private:
    void advance() { m_tok = m_lexer.next(); }

    // The lexer has no keywords; and, or and not arrive as ordinary Ident tokens and are told
    // apart here, in any case of letters.
    bool isWord(const char *w) const
    {
        return m_tok.type == Token::Ident
                && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    static NodePtr binary(const QString &op, NodePtr a, NodePtr b)
    {
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Binary;
        n->name = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (isWord("or")) {
            advance();
            left = binary(QStringLiteral("or"), left, parseAnd());
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(QStringLiteral("and"), left, parseNot());
        }
        return left;
    }

    // Looser than comparison, so not a = b means not (a = b). Calling itself for the operand
    // allows not not a.
    NodePtr parseNot()
    {
        if (isWord("not")) {
            advance();
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Unary;
            n->name = QStringLiteral("not");
            n->args = {parseNot()};
            return n;
        }
        return parseCompare();
    }

    // Chains group from the left: a < b < c compares the result of a < b with c.
    NodePtr parseCompare()
    {
        NodePtr left = parseConcat();
        while (m_tok.type == Token::Op
               && (m_tok.text == QLatin1String("=") || m_tok.text == QLatin1String("<>")
                   || m_tok.text == QLatin1String("<") || m_tok.text == QLatin1String(">")
                   || m_tok.text == QLatin1String("<=") || m_tok.text == QLatin1String(">="))) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseConcat());
        }
        return left;
    }

    // Looser than + and -, so "Sum " & 2 + 3 joins the text with the sum of 2 and 3, without
    // parentheses.
    NodePtr parseConcat()
    {
        NodePtr left = parseAdd();
        while (m_tok.type == Token::Op && m_tok.text == QLatin1String("&")) {
            advance();
            left = binary(QStringLiteral("&"), left, parseAdd());
        }
        return left;
    }

    // Looping, with the tree so far as the left operand, groups from the left: 10 - 4 - 3 becomes
    // (10 - 4) - 3, which is 3. Recursing on the right operand would give 9.
    NodePtr parseAdd()
    {
        NodePtr left = parseMul();
        while (m_tok.type == Token::Op
               && (m_tok.text == QLatin1String("+") || m_tok.text == QLatin1String("-"))) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseMul());
        }
        return left;
    }

    NodePtr parseMul()
    {
        NodePtr left = parseUnary();
        while (m_tok.type == Token::Op
               && (m_tok.text == QLatin1String("*") || m_tok.text == QLatin1String("/"))) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseUnary());
        }
        return left;
    }

    // Tighter than * and /, so -a * b negates a first, and 2 * -3 works because parseMul() asks
    // for its operands here.
    NodePtr parseUnary()
    {
        if (m_tok.type == Token::Op
            && (m_tok.text == QLatin1String("-") || m_tok.text == QLatin1String("+"))) {
            const QString op = m_tok.text;
            advance();
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Unary;
            n->name = op;
            n->args = {parseUnary()};
            return n;
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        auto n = std::make_shared<ExprNode>();
        switch (m_tok.type) {
        case Token::Number:
            n->value = m_tok.number;
            advance();
            return n;
        case Token::String:
            n->value = m_tok.text;
            advance();
            return n;
        case Token::Param:
            n->kind = ExprNode::Param;
            n->name = m_tok.text;
            advance();
            return n;
        // Parentheses leave no node of their own: the inner tree is returned, and its shape alone
        // keeps the grouping.
        case Token::LParen: {
            advance();
            NodePtr inner = parseOr();
            expect(Token::RParen, ")");
            return inner;
        }
        case Token::Ident: {
            const QString name = m_tok.text;
            advance();
            // The token after the word decides: an opening parenthesis makes a call, anything else
            // a constant or a name. So a column named sum can be used as plain sum. A column named
            // null can be reached with field("null"), which skips the constants below.
            if (m_tok.type != Token::LParen) {
                const QString lower = name.toLower();
                if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
                    n->value = (lower == QLatin1String("true"));
                    return n;
                }
                if (lower == QLatin1String("null")) {
                    n->value = QVariant();
                    return n;
                }
                n->kind = ExprNode::Name;
                n->name = name;
                return n;
            }
            advance();
            std::vector<NodePtr> args;
            // An empty list is allowed, as in today(). A comma must be followed by another value,
            // since parseOr() fails on the closing parenthesis.
            if (m_tok.type != Token::RParen) {
                for (;;) {
                    args.push_back(parseOr());
                    if (m_tok.type == Token::Comma) {
                        advance();
                        continue;
                    }
                    break;
                }
            }
            expect(Token::RParen, ")");
            // Lower case from here on: the tables in call() and the comparisons in evaluate() know
            // lower-case names alone.
            return call(name.toLower(), std::move(args));
        }
        default:
            fail(m_text,
                 m_tok.type == Token::End ? QStringLiteral("unexpected end")
                                          : QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
        }
    }

    // Sorts a call into an Aggregate, a Param, a Name or a plain Call node. The number of values
    // is checked here, which is what lets evaluate() index args without checking again.
    NodePtr call(const QString &fn, std::vector<NodePtr> args)
    {
        auto n = std::make_shared<ExprNode>();
        static const QHash<QString, AggregateFunction> aggregates {
                {QStringLiteral("sum"), AggregateFunction::Sum},
                {QStringLiteral("count"), AggregateFunction::Count},
                {QStringLiteral("min"), AggregateFunction::Minimum},
                {QStringLiteral("minimum"), AggregateFunction::Minimum},
                {QStringLiteral("max"), AggregateFunction::Maximum},
                {QStringLiteral("maximum"), AggregateFunction::Maximum},
                {QStringLiteral("avg"), AggregateFunction::Average},
                {QStringLiteral("average"), AggregateFunction::Average},
        };
        const auto agg = aggregates.constFind(fn);
        if (agg != aggregates.constEnd()) {
            n->kind = ExprNode::Aggregate;
            n->agg.function = *agg;
            auto keyword = [](const NodePtr &a, const char *word) {
                return a->kind == ExprNode::Name
                        && a->name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
            };
            // count(running) and count(page): the keyword is the scope, not a field.
            size_t fields = args.empty() ? 0 : 1;
            // Just count() can do without a field. In sum(page) the word page is therefore read as
            // a field name, while count(page) has no field and the page mode.
            if (*agg == AggregateFunction::Count && !args.empty()
                && (keyword(args[0], "running") || keyword(args[0], "page")))
                fields = 0;
            if (fields == 0 && *agg != AggregateFunction::Count)
                fail(m_text, QStringLiteral("%1() needs a field").arg(fn));
            // The scope values are copied out before resize() drops them. For sum(Amount, running,
            // "Region") fields is 1, scope gets running and "Region", and args keeps Amount.
            std::vector<NodePtr> scope(args.begin() + qsizetype(fields), args.end());
            args.resize(fields);
            size_t next = 0;
            if (next < scope.size() && keyword(scope[next], "running")) {
                n->agg.mode = AggregateMode::Running;
                ++next;
            } else if (next < scope.size() && keyword(scope[next], "page")) {
                n->agg.mode = AggregateMode::Page;
                ++next;
            }
            // A running total may name the group it runs over, but a page total takes no further
            // scope: sum(Amount, page, "Region") leaves "Region" unread and fails at the leftover
            // check below.
            if (next < scope.size() && n->agg.mode != AggregateMode::Page) {
                // The word report is taken bare, a group name must be quoted. This keeps group
                // names apart from fields, which are written without quotes.
                const ExprNode &s = *scope[next];
                if (keyword(scope[next], "report"))
                    n->agg.scope = QStringLiteral("report");
                else if (s.kind == ExprNode::Lit && s.value.typeId() == QMetaType::QString)
                    n->agg.scope = s.value.toString();
                else
                    fail(m_text,
                         QStringLiteral("the scope of %1() is report, page, running or a group "
                                        "name in quotes")
                                 .arg(fn));
                n->agg.hasScope = true;
                ++next;
            }
            if (next < scope.size())
                fail(m_text, QStringLiteral("%1() takes a field and a scope").arg(fn));
            n->args = std::move(args);
            checkNoAggregate(n->args);
            return n;
        }
        struct Arity
        {
            int min, max;
        };
        // Smallest and largest number of values per function. A new entry also needs a branch in
        // evaluate(), otherwise the formula parses and then throws when it is evaluated.
        static const QHash<QString, Arity> functions {
                {QStringLiteral("if"), {3, 3}},        {QStringLiteral("iif"), {3, 3}},
                {QStringLiteral("format"), {2, 2}},    {QStringLiteral("totext"), {1, 2}},
                {QStringLiteral("tonumber"), {1, 1}},  {QStringLiteral("todate"), {1, 1}},
                {QStringLiteral("upper"), {1, 1}},     {QStringLiteral("lower"), {1, 1}},
                {QStringLiteral("trim"), {1, 1}},      {QStringLiteral("left"), {2, 2}},
                {QStringLiteral("right"), {2, 2}},     {QStringLiteral("mid"), {2, 3}},
                {QStringLiteral("len"), {1, 1}},       {QStringLiteral("isnull"), {1, 1}},
                {QStringLiteral("coalesce"), {1, 99}}, {QStringLiteral("round"), {1, 2}},
                {QStringLiteral("abs"), {1, 1}},       {QStringLiteral("today"), {0, 0}},
                {QStringLiteral("now"), {0, 0}},       {QStringLiteral("pagenumber"), {0, 0}},
                {QStringLiteral("pagecount"), {0, 0}}, {QStringLiteral("title"), {0, 0}},
                {QStringLiteral("subject"), {0, 0}},   {QStringLiteral("param"), {1, 1}},
                {QStringLiteral("field"), {1, 1}},     {QStringLiteral("year"), {1, 1}},
                {QStringLiteral("month"), {1, 1}},     {QStringLiteral("day"), {1, 1}},
                {QStringLiteral("dateadd"), {3, 3}},   {QStringLiteral("datediff"), {3, 3}},
        };
        const auto f = functions.constFind(fn);
        if (f == functions.constEnd())
            fail(m_text, QStringLiteral("unknown function %1()").arg(fn));
        if (int(args.size()) < f->min || int(args.size()) > f->max)
            fail(m_text, QStringLiteral("wrong number of values for %1()").arg(fn));
        // The name must be a literal because Bind resolves names before any value exists. The
        // result is the same node as ?name or a bare field name, but the quotes allow characters
        // those forms can't hold, such as spaces in a parameter name.
        if (fn == QLatin1String("param") || fn == QLatin1String("field")) {
            if (args[0]->kind != ExprNode::Lit || args[0]->value.typeId() != QMetaType::QString)
                fail(m_text, QStringLiteral("%1() takes a name in quotes").arg(fn));
            n->kind = fn == QLatin1String("param") ? ExprNode::Param : ExprNode::Name;
            n->name = args[0]->value.toString();
            return n;
        }
        n->kind = ExprNode::Call;
        n->name = fn == QLatin1String("iif") ? QStringLiteral("if") : fn;
        n->args = std::move(args);
        return n;
    }

    // Goes down the whole subtree, so sum(1 + max(x)) is refused as well as sum(max(x)).
    void checkNoAggregate(const std::vector<NodePtr> &args)
    {
        for (const NodePtr &a : args) {
            if (a->kind == ExprNode::Aggregate)
                fail(m_text, QStringLiteral("an aggregate inside an aggregate"));
            checkNoAggregate(a->args);
        }
    }

    // Checks the current token and also consumes it, so callers must not advance again.
    void expect(Token::Type type, const char *what)
    {
        if (m_tok.type != type)
            fail(m_text, QStringLiteral("%1 expected").arg(QLatin1String(what)));
        advance();
    }

    const QString &m_text;
    Lexer m_lexer;
    Token m_tok;
};

// Ignores case. When two entries differ just in case, the first one wins; -1 means not found.
int indexOfName(const QStringList &list, const QString &name)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Resolves names in place. Column and Formula nodes are looked up again too, since their name is
// kept, so the same tree can be bound anew to other lists. If a name is missing, the nodes visited
// before it stay bound.
void bindNode(ExprNode &n, const BindNames &names, const QString &text)
{
    if (n.kind == ExprNode::Name || n.kind == ExprNode::Column || n.kind == ExprNode::Formula) {
        // Formulas come before columns, so a formula hides a column of the same name.
        int i = indexOfName(names.formulas, n.name);
        if (i >= 0) {
            n.kind = ExprNode::Formula;
            n.index = i;
        } else if ((i = indexOfName(names.columns, n.name)) >= 0
                   || (n.name.contains(QLatin1Char('.'))
                       && (i = indexOfName(names.columns, n.name.section(QLatin1Char('.'), -1)))
                               >= 0)) {
            // "table.column" finds the column by its own name.
            n.kind = ExprNode::Column;
            // The full name was tried first, then the part behind the last point: orders.total
            // looks for orders.total and, failing that, for total.
            n.index = i;
        } else {
            fail(text, QStringLiteral("no field or formula named %1").arg(n.name));
        }
    } else if (n.kind == ExprNode::Param) {
        QString name = n.name;
        int i = indexOfName(names.parameters, name);
        // The name as written has priority; then ?id also finds a parameter listed as @id. The
        // reverse does not hold: ?@id needs the @ in the list.
        if (i < 0 && !name.startsWith(QLatin1Char('@')))
            i = indexOfName(names.parameters, QLatin1Char('@') + name);
        if (i < 0)
            fail(text, QStringLiteral("no parameter named %1").arg(n.name));
        n.index = i;
    }
    for (const NodePtr &a : n.args)
        bindNode(*a, names, text);
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

bool isNull(const QVariant &v)
{
    return IsNullValue(v);
}

// Handles & + - and *, and treats whatever remains as division. evaluate() must therefore deal
// with comparisons and logic before calling it.
QVariant arith(const QString &op, const QVariant &a, const QVariant &b)
{
    if (op == QLatin1String("&"))
        return ToText(a) + ToText(b);
    if (op == QLatin1String("+")) {
        // One text that isn't null is enough to leave plain addition. Two texts are joined even
        // when both hold numbers: "5" + "7" is 57, while 5 + "7" adds up to 12.
        if ((isText(a) && !isNull(a)) || (isText(b) && !isNull(b))) {
            if (!(isText(a) && isText(b)) && (IsNumeric(a) || IsNumeric(b))) {
                // A number and a text: add when the text is a number, else join.
                bool ok = false;
                const QString t = isText(a) ? a.toString() : b.toString();
                t.trimmed().toDouble(&ok);
                if (ok)
                    return ToNumber(a) + ToNumber(b);
            }
            return ToText(a) + ToText(b);
        }
        // The number counts days and may have a fraction: a day has 86400000 milliseconds, so
        // adding 0.5 moves the time on by 43200000, or twelve hours. The date has to be on the
        // left for this.
        if (IsDateValue(a) && !IsDateValue(b))
            return QVariant(ToDateTime(a).addMSecs(qint64(std::llround(ToNumber(b) * 86400000.0))));
        return ToNumber(a) + ToNumber(b);
    }
    if (op == QLatin1String("-")) {
        // The difference of two dates is in days with a fraction, positive when the left one is
        // later: six hours give 0.25.
        if (IsDateValue(a) && IsDateValue(b))
            return double(ToDateTime(b).msecsTo(ToDateTime(a))) / 86400000.0;
        if (IsDateValue(a))
            return QVariant(
                    ToDateTime(a).addMSecs(-qint64(std::llround(ToNumber(b) * 86400000.0))));
        return ToNumber(a) - ToNumber(b);
    }
    if (op == QLatin1String("*"))
        return ToNumber(a) * ToNumber(b);
    // Division by zero prints blank rather than stopping the whole report.
    const double d = ToNumber(b);
    if (d == 0.0)
        return QVariant();
    return ToNumber(a) / d;
}

// Returns a negative number, zero or a positive number, which evaluate() tests against 0 for all
// six comparison operators.
int compare(const QVariant &a, const QVariant &b)
{
    // A number against a text that holds a number compares as numbers.
    if ((IsNumeric(a) && isText(b)) || (isText(a) && IsNumeric(b))) {
        bool ok = false;
        (isText(a) ? a : b).toString().trimmed().toDouble(&ok);
        // The order differs from that of texts: 10 against "9" gives 1 here, though as text 10
        // would come first. A text that holds no number falls through to a case-sensitive text
        // comparison.
        if (ok) {
            const double x = ToNumber(a), y = ToNumber(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return QString::compare(ToText(a), ToText(b));
    }
    if (isNull(a) != isNull(b)) {
        // A null equals the empty value of the other side.
        const QVariant &other = isNull(a) ? b : a;
        // A number or a bool is compared with 0, a text with the empty text. Other types, such as
        // dates, have no empty value here, so the null sorts first.
        QVariant empty;
        if (IsNumeric(other) || other.typeId() == QMetaType::Bool)
            empty = 0.0;
        else if (isText(other))
            empty = QString();
        else
            return isNull(a) ? -1 : 1;
        return isNull(a) ? CompareValues(empty, b) : CompareValues(a, empty);
    }
    return CompareValues(a, b);
}

enum class Interval { Year, Quarter, Month, Week, Day, Hour, Minute, Second };

// The interval names of dateadd() and datediff(), short or long.
Interval interval(const QString &name)
{
    static const QHash<QString, Interval> names {
            {QStringLiteral("yyyy"), Interval::Year},
            {QStringLiteral("year"), Interval::Year},
            {QStringLiteral("q"), Interval::Quarter},
            {QStringLiteral("quarter"), Interval::Quarter},
            {QStringLiteral("m"), Interval::Month},
            {QStringLiteral("month"), Interval::Month},
            {QStringLiteral("ww"), Interval::Week},
            {QStringLiteral("week"), Interval::Week},
            {QStringLiteral("d"), Interval::Day},
            {QStringLiteral("day"), Interval::Day},
            {QStringLiteral("h"), Interval::Hour},
            {QStringLiteral("hour"), Interval::Hour},
            {QStringLiteral("n"), Interval::Minute},
            {QStringLiteral("minute"), Interval::Minute},
            {QStringLiteral("s"), Interval::Second},
            {QStringLiteral("second"), Interval::Second},
    };
    // Case and outer spaces don't matter. An unknown name throws instead of falling back to days,
    // so a typing error can't yield a plausible wrong date.
    const auto it = names.constFind(name.trimmed().toLower());
    if (it == names.constEnd())
        throw ReportError(errors::Formula,
                          QStringLiteral("\"%1\" is not a date interval (yyyy, q, m, ww, d, h, n "
                                         "or s).")
                                  .arg(name));
    return *it;
}

QVariant dateAdd(const QString &unit, double amount, const QVariant &date)
{
    const QDateTime dt = ToDateTime(date);
    // An invalid date gives null before the unit is looked at, so a wrong interval name goes
    // unreported for such a row.
    if (!dt.isValid())
        return QVariant();
    // Cuts towards zero: 1.9 adds one unit and -1.9 takes one away.
    const qint64 n = qint64(std::trunc(amount));
    QDateTime out;
    switch (interval(unit)) {
    case Interval::Year:
        out = dt.addYears(int(n));
        break;
    case Interval::Quarter:
        // Qt shortens the day to fit the target month: 30 November plus one quarter lands on the
        // last day of February. The month and year cases behave alike.
        out = dt.addMonths(int(n * 3));
        break;
    case Interval::Month:
        out = dt.addMonths(int(n));
        break;
    case Interval::Week:
        out = dt.addDays(n * 7);
        break;
    case Interval::Day:
        out = dt.addDays(n);
        break;
    case Interval::Hour:
        out = dt.addSecs(n * 3600);
        break;
    case Interval::Minute:
        out = dt.addSecs(n * 60);
        break;
    case Interval::Second:
        out = dt.addSecs(n);
        break;
    }
    // A date stays a date.
    if (date.typeId() == QMetaType::QDate && out.time() == QTime(0, 0))
        return out.date();
    // A QDate gets here just when the result has a time of day, for instance after adding 1 hour;
    // dropping the time would lose what was added.
    return out;
}

// The number of interval boundaries from the first date to the second (negative when
// the second is earlier), as the database's DATEDIFF counts them.
QVariant dateDiff(const QString &unit, const QVariant &from, const QVariant &to)
{
    const QDateTime a = ToDateTime(from), b = ToDateTime(to);
    if (!a.isValid() || !b.isValid())
        return QVariant();
    // Days are ignored because boundaries are counted, not full months: 31 January to 1 February
    // is 1.
    const qint64 months = qint64(b.date().year() - a.date().year()) * 12
            + (b.date().month() - a.date().month());
    const qint64 days = a.date().daysTo(b.date());
    // Rounds down, where C++ division cuts towards zero: -1 by 7 gives 0 - 1 = -1. The week count
    // needs this when the second date is earlier.
    const auto floorDiv
            = [](qint64 x, qint64 y) { return x / y - ((x % y != 0) && ((x < 0) != (y < 0))); };
    // Milliseconds are dropped first, so seconds are counted by their boundaries too.
    const qint64 secsA = qint64(a.time().msecsSinceStartOfDay() / 1000);
    const qint64 secsB = qint64(b.time().msecsSinceStartOfDay() / 1000);
    switch (interval(unit)) {
    case Interval::Year:
        return double(b.date().year() - a.date().year());
    case Interval::Quarter:
        // November to the next February: the quarters counted from 0 are 3 and 0, so 0 - 3 + 4 =
        // 1.
        return double(floorDiv(b.date().month() - 1, 3) - floorDiv(a.date().month() - 1, 3)
                      + qint64(b.date().year() - a.date().year()) * 4);
    case Interval::Month:
        return double(months);
    // dayOfWeek() % 7 makes Sunday 0 and Saturday 6, the days already gone in the first date's
    // week. Saturday to the next day gives (1 + 6) / 7 = 1; Sunday to the day before gives -1 / 7,
    // rounded down to -1.
    case Interval::Week:
        // Weeks start on Sunday.
        return double(floorDiv(days + a.date().dayOfWeek() % 7, 7));
    case Interval::Day:
        return double(days);
    case Interval::Hour:
        // From 23:59 to 00:01 on the next day is 24 + 0 - 23 = 1, though two minutes passed. Dates
        // and clock times are used, not elapsed time, so a daylight saving change does not alter
        // the count.
        return double(days * 24 + floorDiv(secsB, 3600) - floorDiv(secsA, 3600));
    case Interval::Minute:
        return double(days * 1440 + floorDiv(secsB, 60) - floorDiv(secsA, 60));
    case Interval::Second:
        return double(days * 86400 + secsB - secsA);
    }
    return QVariant();
}

// Computes a node by computing its operands first. Nothing is stored in the tree, so each call
// starts afresh and the answer depends on the context, and for now() and today() on the clock.
QVariant evaluate(const ExprNode &n, const EvalContext &ctx)
{
    switch (n.kind) {
    case ExprNode::Lit:
        return n.value;
    case ExprNode::Column:
        return ctx.Column(n.index);
    case ExprNode::Param:
        return ctx.Parameter(n.index);
    case ExprNode::Formula:
        return ctx.Formula(n.index);
    case ExprNode::Aggregate:
        return ctx.Aggregate(n.aggId);
    // Reaching this means Bind was not run on the tree.
    case ExprNode::Name:
        throw ReportError(errors::Formula,
                          QStringLiteral("The name %1 was not resolved.").arg(n.name));
    case ExprNode::Unary: {
        const QVariant v = evaluate(*n.args[0], ctx);
        if (n.name == QLatin1String("not"))
            return !ToBool(v);
        if (n.name == QLatin1String("-"))
            return -ToNumber(v);
        // A plus sign is not without effect: it turns its operand into a number.
        return ToNumber(v);
    }
    case ExprNode::Binary: {
        // The right side is evaluated just when the left one leaves the answer open; the same goes
        // for or. All other operators evaluate both sides.
        if (n.name == QLatin1String("and"))
            return ToBool(evaluate(*n.args[0], ctx)) && ToBool(evaluate(*n.args[1], ctx));
        if (n.name == QLatin1String("or"))
            return ToBool(evaluate(*n.args[0], ctx)) || ToBool(evaluate(*n.args[1], ctx));
        const QVariant a = evaluate(*n.args[0], ctx);
        const QVariant b = evaluate(*n.args[1], ctx);
        const QString &op = n.name;
        if (op == QLatin1String("="))
            return compare(a, b) == 0;
        if (op == QLatin1String("<>"))
            return compare(a, b) != 0;
        if (op == QLatin1String("<"))
            return compare(a, b) < 0;
        if (op == QLatin1String(">"))
            return compare(a, b) > 0;
        if (op == QLatin1String("<="))
            return compare(a, b) <= 0;
        if (op == QLatin1String(">="))
            return compare(a, b) >= 0;
        return arith(op, a, b);
    }
    case ExprNode::Call:
        break;
    }
    const QString &fn = n.name;
    // Evaluates the argument anew each time it is called. Branches that skip an argument never run
    // it, and one that needs a value twice should keep it in a variable, as coalesce does.
    auto arg = [&](size_t i) { return evaluate(*n.args[i], ctx); };
    // Just the chosen branch is evaluated, so an error in the other one does not surface.
    if (fn == QLatin1String("if"))
        return ToBool(arg(0)) ? arg(1) : arg(2);
    if (fn == QLatin1String("format"))
        return FormatValue(arg(0), ToText(arg(1)));
    if (fn == QLatin1String("totext"))
        return n.args.size() > 1 ? FormatValue(arg(0), ToText(arg(1))) : ToText(arg(0));
    if (fn == QLatin1String("tonumber"))
        return ToNumber(arg(0));
    if (fn == QLatin1String("todate")) {
        const QDateTime dt = ToDateTime(arg(0));
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    if (fn == QLatin1String("upper"))
        return ToText(arg(0)).toUpper();
    if (fn == QLatin1String("lower"))
        return ToText(arg(0)).toLower();
    if (fn == QLatin1String("trim"))
        return ToText(arg(0)).trimmed();
    // A negative count becomes 0 and gives an empty text; QString::left() itself would return the
    // whole text for it.
    if (fn == QLatin1String("left"))
        return ToText(arg(0)).left(qMax(0, int(ToNumber(arg(1)))));
    if (fn == QLatin1String("right"))
        return ToText(arg(0)).right(qMax(0, int(ToNumber(arg(1)))));
    if (fn == QLatin1String("mid")) {
        // Positions count from 1, those of QString from 0: mid("abcdef", 2, 3) takes three
        // characters from index 1 and gives bcd. A start below 1 counts as 1, and a negative
        // length as 0, because QString::mid() would read -1 as "up to the end".
        const int start = qMax(1, int(ToNumber(arg(1))));
        return n.args.size() > 2 ? ToText(arg(0)).mid(start - 1, qMax(0, int(ToNumber(arg(2)))))
                                 : ToText(arg(0)).mid(start - 1);
    }
    if (fn == QLatin1String("len"))
        return double(ToText(arg(0)).size());
    if (fn == QLatin1String("isnull")) {
        const QVariant v = arg(0);
        return isNull(v);
    }
    if (fn == QLatin1String("coalesce")) {
        // Stops at the first value that isn't null, so later arguments are not evaluated. If all
        // are null, the result is null.
        for (size_t i = 0; i < n.args.size(); ++i) {
            const QVariant v = arg(i);
            if (!isNull(v))
                return v;
        }
        return QVariant();
    }
    if (fn == QLatin1String("round")) {
        // Negative digits round to tens and hundreds: round(1234.6, -2) scales by 0.01 to 12.346,
        // rounds to 12 and divides back to 1200. Halves go away from zero, so round(-2.5) is -3.
        const double p = std::pow(10.0, n.args.size() > 1 ? ToNumber(arg(1)) : 0.0);
        const double v = ToNumber(arg(0));
        return std::round(v * p) / p;
    }
    if (fn == QLatin1String("abs"))
        return std::fabs(ToNumber(arg(0)));
    if (fn == QLatin1String("today"))
        return QDate::currentDate();
    if (fn == QLatin1String("now"))
        return QDateTime::currentDateTime();
    if (fn == QLatin1String("year") || fn == QLatin1String("month") || fn == QLatin1String("day")) {
        const QDateTime dt = ToDateTime(arg(0));
        if (!dt.isValid())
            return QVariant();
        const QDate d = dt.date();
        return double(fn == QLatin1String("year")
                              ? d.year()
                              : (fn == QLatin1String("month") ? d.month() : d.day()));
    }
    if (fn == QLatin1String("dateadd"))
        return dateAdd(ToText(arg(0)), ToNumber(arg(1)), arg(2));
    if (fn == QLatin1String("datediff"))
        return dateDiff(ToText(arg(0)), arg(1), arg(2));
    if (fn == QLatin1String("pagenumber"))
        return double(ctx.PageNumber());
    if (fn == QLatin1String("pagecount"))
        return double(ctx.PageCount());
    if (fn == QLatin1String("title"))
        return ctx.SummaryText(0);
    if (fn == QLatin1String("subject"))
        return ctx.SummaryText(1);
    // The parser admits known names alone, so this is met when its table has a function that lacks
    // a branch above.
    throw ReportError(errors::Formula, QStringLiteral("Unknown function %1().").arg(fn));
}

// Visits parents before their arguments, from left to right. The argument and id pointers lead
// into the node itself, so they hold as long as the tree does. The callback can write an id
// through them; argument is null for a count without a field.
void forEachAgg(ExprNode &n, const std::function<void(AggregateInfo &)> &fn)
{
    if (n.kind == ExprNode::Aggregate) {
        n.agg.argument = n.args.empty() ? nullptr : n.args[0].get();
        n.agg.id = &n.aggId;
        fn(n.agg);
    }
    for (const NodePtr &a : n.args)
        forEachAgg(*a, fn);
}

// Parameters count as constant, as do title() and subject(), so evaluating a constant formula may
// still need a context. Page numbers and the clock functions do not, since their value can change
// between two evaluations.
bool constantNode(const ExprNode &n)
{
    if (n.kind == ExprNode::Name || n.kind == ExprNode::Column || n.kind == ExprNode::Formula
        || n.kind == ExprNode::Aggregate)
        return false;
    if (n.kind == ExprNode::Call
        && (n.name == QLatin1String("pagenumber") || n.name == QLatin1String("pagecount")
            || n.name == QLatin1String("now") || n.name == QLatin1String("today")))
        return false;
    for (const NodePtr &a : n.args) {
        if (!constantNode(*a))
            return false;
    }
    return true;
}

} // namespace

// Blank text is not an error: it gives an expression without a tree, which evaluates to null and
// counts as constant.
Expression Expression::Parse(const QString &text)
{
    Expression e;
    e.m_text = text;
    if (text.trimmed().isEmpty())
        return e;
    // The parser refers to the member, which is why m_text is set before it is created.
    Parser p(e.m_text);
    e.m_root = p.parseAll();
    return e;
}

// The text is for display and messages alone. It is not parsed, so the value may contain anything,
// even what would be a broken formula.
Expression Expression::Literal(const QVariant &value)
{
    Expression e;
    e.m_root = std::make_shared<ExprNode>();
    e.m_root->value = value;
    e.m_text = ToText(value);
    return e;
}

// Const, yet it rewrites the nodes: another Expression holding the same tree sees the new binding
// too.
void Expression::Bind(const BindNames &names) const
{
    if (m_root)
        bindNode(*m_root, names, m_text);
}

QVariant Expression::Evaluate(const EvalContext &context) const
{
    return m_root ? evaluate(*m_root, context) : QVariant();
}

// For the argument pointers given out by ForEachAggregate. A null node, as for a count without a
// field, yields a null value.
QVariant Expression::EvaluateNode(const ExprNode *node, const EvalContext &context)
{
    return node ? evaluate(*node, context) : QVariant();
}

bool Expression::IsConstant() const
{
    return !m_root || constantNode(*m_root);
}

void Expression::ForEachAggregate(const std::function<void(AggregateInfo &)> &fn) const
{
    if (m_root)
        forEachAgg(*m_root, fn);
}

// Returns the name as written, so orders.total keeps its first part even when it was bound to
// total. The answer can change with Bind: a name that proves to be a formula is returned before
// binding and gives an empty text afterwards.
QString Expression::SingleColumnName() const
{
    if (m_root && (m_root->kind == ExprNode::Name || m_root->kind == ExprNode::Column))
        return m_root->name;
    return QString();
}

} // namespace report
