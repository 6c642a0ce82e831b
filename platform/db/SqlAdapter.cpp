/*
 * Turns a T-SQL text into a list of steps for SQLite, or throws a DbError naming the form it can't
 * translate. AdaptToSqlite looks in the table of exact texts, then in the cache, and otherwise
 * calls adapt, which cuts the text into tokens and statements and gives each statement to its own
 * Statement object. There rewrite walks the tokens once, calling itself for what stands in
 * parentheses, and collects lock steps from table hints on the way; these go before the SQL. The
 * tables are shared between threads under one mutex, which is not held during the translation.
 */
#include "SqlAdapter.h"

#include "DbError.h"
#include "SqlFunctions.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <mutex>

// T-SQL texts of the program into SQLite steps. Everything works on tokens, so nothing
// inside a string literal is ever touched; what this module does not know it refuses
// with the form's name rather than guess.

namespace db {

namespace {

const QString Source = QStringLiteral("Embedded");

// Keywords and bare names are both Word, and position tells them apart. A name in brackets or
// double quotes is Ident, so a column written [Order] is never taken for the keyword.
enum class T { Space, Word, Ident, String, Number, Param, Op, LParen, RParen, Comma, Dot, Semi };

// text is what goes to the output, value is what comparisons use. [Order No] has the text "Order
// No" in double quotes and the value Order No without them. The value of an Ident keeps its case,
// so comparing it with a keyword or a schema needs toUpper first.
struct Token
{
    T kind;
    QString text; // as written in SQLite (quoted identifiers and literals re-quoted)
    QString value; // Word: upper case; Ident and String: the unquoted content
};

[[noreturn]] void refuse(const QString &form, const QString &excerpt)
{
    // Line breaks and runs of blanks become single blanks before the cut at 300 characters, so the
    // message stays on one line.
    QString where = excerpt.simplified();
    if (where.size() > 300)
        where = where.left(300) + QStringLiteral("...");
    throw DbError(errors::UnsupportedForm, Source,
                  where.isEmpty()
                          ? QStringLiteral("The embedded database does not support %1.").arg(form)
                          : QStringLiteral("The embedded database does not support %1 (in: %2).")
                                    .arg(form, where));
}

QString quoteLiteral(const QString &v)
{
    // A quote inside is doubled: O'Brien becomes 'O''Brien'. The tokenizer has undone the doubling
    // before, so it is not applied twice.
    QString s = v;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString quoteIdent(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool isWordStart(QChar c)
{
    // "@" and "#" belong to the word, so @id and #tmp arrive as one token and rewrite can refuse
    // them by their full name.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

bool isWordChar(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

QList<Token> tokenize(const QString &s)
{
    // The order of the tests below matters. Comments come before operators, since "-" and "/" are
    // operators too; N'...' comes before words, or N would be a name; a dot with a digit after it
    // is a number before it is a Dot. Every branch moves i forward or refuses.
    QList<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Gives a null character past the end, so looking one or two characters ahead needs no bounds
    // check.
    auto at = [&](qsizetype k) { return k < n ? s.at(k) : QChar(); };
    auto position = [&](qsizetype k) { return QStringLiteral(" at character %1").arg(k + 1); };
    while (i < n) {
        const QChar c = s.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            out.append({T::Space, s.mid(start, i - start), {}});
        } else if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            // A comment leaves one blank behind, so that the words on its two sides don't run
            // together.
            out.append({T::Space, QStringLiteral(" "), {}});
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            int depth = 0; // T-SQL block comments nest
            do {
                if (i >= n)
                    refuse(QStringLiteral("an unterminated comment") + position(start), {});
                if (s.at(i) == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (s.at(i) == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0);
            out.append({T::Space, QStringLiteral(" "), {}});
        } else if (c == QLatin1Char('\'')
                   || ((c == QLatin1Char('N') || c == QLatin1Char('n'))
                       && at(i + 1) == QLatin1Char('\''))) {
            i += c == QLatin1Char('\'') ? 1 : 2; // N'...' is the same text here
            QString v;
            for (;;) {
                if (i >= n)
                    refuse(QStringLiteral("an unterminated string literal") + position(start), {});
                if (s.at(i) == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one and don't end the literal: 'it''s' has the
                    // value it's.
                    if (at(i + 1) == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s.at(i++);
            }
            out.append({T::String, quoteLiteral(v), v});
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            ++i;
            QString v;
            for (;;) {
                if (i >= n)
                    refuse(QStringLiteral("an unterminated quoted name") + position(start), {});
                if (s.at(i) == close) {
                    // The closing mark is doubled to stand for itself: [a]]b] is the name a]b.
                    // SQLite gets every such name in double quotes, whichever form the text used.
                    if (at(i + 1) == close) {
                        v += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s.at(i++);
            }
            out.append({T::Ident, quoteIdent(v), v});
        } else if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
            // Without this test 0x1F would split into the number 0 and the word x1F, which SQL
            // would read as a value with an alias.
            if (c == QLatin1Char('0')
                && (at(i + 1) == QLatin1Char('x') || at(i + 1) == QLatin1Char('X')))
                refuse(QStringLiteral("binary literals (0x...)"), s);
            while (i < n && s.at(i).isDigit())
                ++i;
            if (at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && s.at(i).isDigit())
                    ++i;
            }
            // The exponent is taken only if digits follow: "2e+3" is one number, while "1ex" is
            // the number 1 and the word ex. Advancing by 2 passes the "e" and the sign or first
            // digit.
            if ((at(i) == QLatin1Char('e') || at(i) == QLatin1Char('E'))
                && (at(i + 1).isDigit()
                    || ((at(i + 1) == QLatin1Char('+') || at(i + 1) == QLatin1Char('-'))
                        && at(i + 2).isDigit()))) {
                i += 2;
                while (i < n && s.at(i).isDigit())
                    ++i;
            }
            out.append({T::Number, s.mid(start, i - start), {}});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s.at(i)))
                ++i;
            const QString w = s.mid(start, i - start);
            out.append({T::Word, w, w.toUpper()});
        } else {
            ++i;
            switch (c.unicode()) {
            case '?':
                out.append({T::Param, QStringLiteral("?"), {}});
                break;
            case '(':
                out.append({T::LParen, QStringLiteral("("), {}});
                break;
            case ')':
                out.append({T::RParen, QStringLiteral(")"), {}});
                break;
            case ',':
                out.append({T::Comma, QStringLiteral(","), {}});
                break;
            case '.':
                out.append({T::Dot, QStringLiteral("."), {}});
                break;
            case ';':
                out.append({T::Semi, QStringLiteral(";"), {}});
                break;
            default: {
                static const QString single = QStringLiteral("=<>+-*/%&|~^!");
                if (!single.contains(c))
                    refuse(QStringLiteral("the character %1").arg(c) + position(start), {});
                // Two characters join when they form a known operator, so "<=" is one token but
                // "=-" in "a=-1" is two. Assignments such as "+=" are joined as well, so that
                // checkOperator can refuse them whole instead of passing on "+" and "=".
                QString op(c);
                const QChar next = at(i);
                if ((c == QLatin1Char('<')
                     && (next == QLatin1Char('>') || next == QLatin1Char('=')))
                    || (c == QLatin1Char('>') && next == QLatin1Char('='))
                    || (c == QLatin1Char('!')
                        && (next == QLatin1Char('=') || next == QLatin1Char('<')
                            || next == QLatin1Char('>')))
                    || (QStringLiteral("+-*/%&|^").contains(c) && next == QLatin1Char('='))) {
                    op += next;
                    ++i;
                }
                out.append({T::Op, op, {}});
                break;
            }
            }
        }
    }
    return out;
}

// The text for error messages: literals masked, since they may carry data.
QString excerptOf(const QList<Token> &tokens)
{
    QString s;
    for (const Token &t : tokens)
        s += t.kind == T::String ? QStringLiteral("'...'") : t.text;
    return s;
}

// Statements at ";" (outside BEGIN ... END and CASE ... END).
QList<QList<Token>> splitStatements(const QList<Token> &tokens)
{
    // Starts with one empty list, so last() is valid from the first token on. "SELECT 1; SELECT
    // 2;" gives three lists with an empty one at the end, which adapt passes over.
    QList<QList<Token>> out(1);
    int depth = 0;
    for (const Token &t : tokens) {
        if (t.kind == T::Word) {
            // CASE is counted because its END would otherwise close a BEGIN around it, and the
            // block would be cut at its next semicolon.
            if (t.value == QLatin1String("BEGIN") || t.value == QLatin1String("CASE"))
                ++depth;
            else if (t.value == QLatin1String("END"))
                --depth;
        }
        // A stray END takes the depth below zero; semicolons still separate then.
        if (t.kind == T::Semi && depth <= 0)
            out.append(QList<Token>());
        else
            out.last().append(t);
    }
    return out;
}

// Attached name of one of the program's databases, empty when unknown.
QString attachedName(const QString &database)
{
    static const QSet<QString> names
            = {QStringLiteral("billing"),    QStringLiteral("patient_data"),
               QStringLiteral("build_file"), QStringLiteral("password"),
               QStringLiteral("station"),    QStringLiteral("inventory"),
               QStringLiteral("accounting")};
    // The lower-case form is both the key for the set and the qualifier written into the SQL, so
    // BILLING and Billing give the same output.
    const QString lower = database.toLower();
    return names.contains(lower) ? lower : QString();
}

// The exact program texts that tokens cannot adapt, and a cache of adapted texts.
struct Tables
{
    // Guards both maps. Their keys are whole texts compared character by character, so the same
    // statement with other spacing is a different entry.
    std::mutex mutex;
    QHash<QString, QString> exact;
    QHash<QString, QList<AdaptedStatement>> cache;
};

Tables &tables()
{
    // Built at the first call, so it is ready even for a registration made while static objects
    // are still being set up.
    static Tables t;
    return t;
}

// Words that may stand before "(" without being a function.
const QSet<QString> &keywords()
{
    // rewrite copies these words unchanged unless it has a rule for them that comes first. LEFT
    // and RIGHT are here for the joins; with "(" behind them they are handled as functions
    // instead.
    static const QSet<QString> k
            = {QStringLiteral("SELECT"),    QStringLiteral("FROM"),   QStringLiteral("WHERE"),
               QStringLiteral("AND"),       QStringLiteral("OR"),     QStringLiteral("NOT"),
               QStringLiteral("IN"),        QStringLiteral("EXISTS"), QStringLiteral("VALUES"),
               QStringLiteral("INTO"),      QStringLiteral("ON"),     QStringLiteral("AS"),
               QStringLiteral("JOIN"),      QStringLiteral("INNER"),  QStringLiteral("OUTER"),
               QStringLiteral("CROSS"),     QStringLiteral("FULL"),   QStringLiteral("UNION"),
               QStringLiteral("ALL"),       QStringLiteral("ANY"),    QStringLiteral("SOME"),
               QStringLiteral("WHEN"),      QStringLiteral("THEN"),   QStringLiteral("ELSE"),
               QStringLiteral("CASE"),      QStringLiteral("END"),    QStringLiteral("BY"),
               QStringLiteral("GROUP"),     QStringLiteral("ORDER"),  QStringLiteral("HAVING"),
               QStringLiteral("SET"),       QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),
               QStringLiteral("IS"),        QStringLiteral("NULL"),   QStringLiteral("DISTINCT"),
               QStringLiteral("ASC"),       QStringLiteral("DESC"),   QStringLiteral("EXCEPT"),
               QStringLiteral("INTERSECT"), QStringLiteral("ESCAPE"), QStringLiteral("INSERT"),
               QStringLiteral("UPDATE"),    QStringLiteral("DELETE"), QStringLiteral("TOP"),
               QStringLiteral("WITH"),      QStringLiteral("LEFT"),   QStringLiteral("RIGHT")};
    return k;
}

// Words that have no embedded form anywhere in a statement.
const QSet<QString> &refusedWords()
{
    // Compared with bare words only, so a column named like one of these passes when it is quoted.
    // IF and USE at the start of a statement are dealt with before rewrite sees them, which is how
    // the schema check may contain BEGIN and ALTER.
    static const QSet<QString> k = {
            QStringLiteral("EXEC"),     QStringLiteral("EXECUTE"),     QStringLiteral("DECLARE"),
            QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),      QStringLiteral("ROLLBACK"),
            QStringLiteral("TRAN"),     QStringLiteral("TRANSACTION"), QStringLiteral("IF"),
            QStringLiteral("USE"),      QStringLiteral("MERGE"),       QStringLiteral("TRUNCATE"),
            QStringLiteral("CREATE"),   QStringLiteral("DROP"),        QStringLiteral("ALTER"),
            QStringLiteral("GRANT"),    QStringLiteral("COLLATE"),     QStringLiteral("FOR"),
            QStringLiteral("APPLY"),    QStringLiteral("PIVOT"),       QStringLiteral("UNPIVOT"),
            QStringLiteral("OPTION"),   QStringLiteral("OVER"),        QStringLiteral("COMPUTE"),
            QStringLiteral("OPENQUERY")};
    return k;
}

// SQLite functions that behave as their T-SQL namesakes, passed on unchanged.
const QSet<QString> &passedFunctions()
{
    static const QSet<QString> k
            = {QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
               QStringLiteral("MAX"),   QStringLiteral("AVG"),   QStringLiteral("UPPER"),
               QStringLiteral("LOWER"), QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),
               QStringLiteral("ABS"),   QStringLiteral("ROUND"), QStringLiteral("COALESCE"),
               QStringLiteral("NULLIF")};
    return k;
}

// Table hints: those that take the table's write lock and those that mean nothing here.
enum class Hint { Unknown, Exclusive, Ignored };

Hint hintKind(const QString &upper)
{
    // UPDLOCK and TABLOCK lead to the same write lock as TABLOCKX. A name in neither set comes
    // back as Unknown and is refused by takeHints, so a new hint has to be put in one of the two.
    static const QSet<QString> exclusive = {QStringLiteral("TABLOCKX"), QStringLiteral("UPDLOCK"),
                                            QStringLiteral("XLOCK"), QStringLiteral("TABLOCK")};
    static const QSet<QString> ignored = {
            QStringLiteral("NOLOCK"), QStringLiteral("READUNCOMMITTED"), QStringLiteral("HOLDLOCK"),
            QStringLiteral("SERIALIZABLE"), QStringLiteral("ROWLOCK")};
    if (exclusive.contains(upper))
        return Hint::Exclusive;
    if (ignored.contains(upper))
        return Hint::Ignored;
    return Hint::Unknown;
}

void chopSpaces(QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
}

bool isInteger(const Token &t)
{
    // Digits only: 10 passes, 10.0 and 1e3 do not. TOP, type lengths and CONVERT styles rely on
    // this before they use the text as a whole number.
    if (t.kind != T::Number || t.text.isEmpty())
        return false;
    for (QChar c : t.text)
        if (!c.isDigit())
            return false;
    return true;
}

// A type as written in CAST, CONVERT and ADD: name [ (length [, scale]) ].
struct Type
{
    QString name; // upper case
    QString text; // as written, normalised: "varchar(10)"
    int length = -1; // -1 none, -2 max
    // Set last, when nothing is left after the type. When it is false the name may be filled in
    // all the same, so a caller that converts by the type has to look here first.
    bool ok = false;
};

// One statement's tokens (without the ";") and the steps made of them.
class Statement
{
public:
    // The tokens are held by reference and must outlive this object, while the excerpt is copied.
    // Locks and the FROM flag gather in the object, so each statement needs a new one.
    Statement(const QList<Token> &tokens, const QString &excerpt)
        : t(tokens)
        , m_excerpt(excerpt)
    {
    }

    QList<AdaptedStatement> adapt();

private:
    enum class Verb { Select, Insert, Update, Delete };

    // For billing..tbOrder, four tokens from index 0, the parts are 0, -1 and 3, and end is 4.
    struct Name
    {
        QList<int> parts; // token index per part, -1 for an omitted one (db..object)
        int end = 0; // first token after the name
    };

    struct Resolved
    {
        QString sql;
        QString database; // attached name, empty when unqualified
        QString object; // last part, unquoted
    };

    // The table that a hint refers to, with the database always filled in.
    struct Table
    {
        QString database;
        QString name;
    };

    [[noreturn]] void refuse(const QString &form) const { db::refuse(form, m_excerpt); }

    int size() const { return int(t.size()); }
    bool isWord(int i, const char *upper) const
    {
        // An index outside the statement is simply no match, so the results of prevSig and nextSig
        // can be passed in unchecked.
        return i >= 0 && i < size() && t[i].kind == T::Word && t[i].value == QLatin1String(upper);
    }
    // The first token from i on that is not blank, i itself included; a result of `to` or more
    // means there is none. The end of a range is never part of it in these methods.
    int nextSig(int i, int to) const
    {
        while (i < to && t[i].kind == T::Space)
            ++i;
        return i;
    }
    // The last token before i that is not blank, i itself excluded; a result below `from` means
    // there is none.
    int prevSig(int i, int from) const
    {
        --i;
        while (i >= from && t[i].kind == T::Space)
            --i;
        return i;
    }
    int matchParen(int open, int to) const;
    int matchParenBack(int close, int from) const;
    QList<std::pair<int, int>> splitArgs(int from, int to) const;
    Name parseName(int i, int to) const;
    Resolved resolve(const Name &name) const;
    Type parseType(int from, int to) const;

    QString rewrite(int from, int to, bool topLevel);
    QString rewriteCall(const Name &name, int open, int close);
    QString castTo(int exprFrom, int exprTo, const Type &type, int style);
    void takeHints(int open, int close, const Table &table);
    void checkOperator(int i, int from, int to) const;
    QString callName(int nameTok) const;
    bool isTextCall(int nameTok, int open, int close) const;
    bool isDateCall(int nameTok, int open, int close) const;
    int castAs(int open, int close) const;
    Type typeOfCast(int open, int close) const;

    QList<AdaptedStatement> adaptSchemaCheck();

    const QList<Token> &t;
    QString m_excerpt;
    Verb m_verb = Verb::Select;
    // Set once a DELETE has its FROM, written or supplied, so that a second one can be told from
    // the first.
    bool m_sawFrom = false;
    // Filled by takeHints from every depth of the statement, subqueries included.
    QList<AdaptedStatement> m_locks;
};

int Statement::matchParen(int open, int to) const
{
    // `open` must be the index of a "(", which brings the depth to 1; the match is where it
    // returns to 0. Running out of tokens throws, so callers use the result without a check.
    int depth = 0;
    for (int i = open; i < to; ++i) {
        if (t[i].kind == T::LParen)
            ++depth;
        else if (t[i].kind == T::RParen && --depth == 0)
            return i;
    }
    refuse(QStringLiteral("unbalanced parentheses"));
}

int Statement::matchParenBack(int close, int from) const
{
    // The same count from the right, but with -1 for no match instead of an error; checkOperator
    // then treats the operand as something other than a call.
    int depth = 0;
    for (int i = close; i >= from; --i) {
        if (t[i].kind == T::RParen)
            ++depth;
        else if (t[i].kind == T::LParen && --depth == 0)
            return i;
    }
    return -1;
}

QList<std::pair<int, int>> Statement::splitArgs(int from, int to) const
{
    QList<std::pair<int, int>> args;
    // Nothing but blanks means no arguments, an empty list rather than one empty range; the
    // zero-argument functions are recognised by that.
    if (nextSig(from, to) >= to)
        return args;
    // Commas inside nested parentheses don't count: "a, f(b, c)" gives two ranges, "a" and "f(b,
    // c)".
    int depth = 0;
    int start = from;
    for (int i = from; i < to; ++i) {
        if (t[i].kind == T::LParen)
            ++depth;
        else if (t[i].kind == T::RParen)
            --depth;
        else if (t[i].kind == T::Comma && depth == 0) {
            args.append({start, i});
            start = i + 1;
        }
    }
    args.append({start, to});
    // Each range that is returned holds at least one real token, so callers may read the first one
    // without testing for the end.
    for (const auto &a : args)
        if (nextSig(a.first, a.second) >= a.second)
            refuse(QStringLiteral("an empty argument"));
    return args;
}

Statement::Name Statement::parseName(int i, int to) const
{
    // The caller has made sure that token i is a word or a quoted name. Dots must follow without
    // blanks: in "a . b" the name ends at a, and rewrite refuses the lone dot.
    Name name;
    name.parts.append(i);
    int j = i + 1;
    while (j < to && t[j].kind == T::Dot) {
        ++j;
        if (j < to && t[j].kind == T::Dot) {
            name.parts.append(-1);
            continue;
        }
        // The star is taken as a part so that t.* stays one name.
        if (j < to
            && (t[j].kind == T::Word || t[j].kind == T::Ident
                || (t[j].kind == T::Op && t[j].text == QLatin1String("*")))) {
            name.parts.append(j);
            ++j;
        } else {
            refuse(QStringLiteral("a name ending in a dot"));
        }
    }
    name.end = j;
    return name;
}

Statement::Resolved Statement::resolve(const Name &name) const
{
    // Three views of a part: text goes into the SQL, value is upper case for comparing, and raw is
    // the name as written but without quotes, for messages and for the steps that carry names
    // outside SQL. An omitted part is empty in all three.
    auto text = [&](int k) { return name.parts[k] < 0 ? QString() : t[name.parts[k]].text; };
    auto value = [&](int k) {
        if (name.parts[k] < 0)
            return QString();
        const Token &tok = t[name.parts[k]];
        return tok.kind == T::Word ? tok.value : tok.value.toUpper();
    };
    auto raw = [&](int k) {
        if (name.parts[k] < 0)
            return QString();
        const Token &tok = t[name.parts[k]];
        return tok.kind == T::Word ? tok.text : tok.value;
    };
    QStringList written;
    for (int k = 0; k < name.parts.size(); ++k)
        written << (name.parts[k] < 0 ? QString() : raw(k));
    const QString full = written.join(QLatin1Char('.'));
    const int n = int(name.parts.size());
    for (int k = 0; k < n; ++k)
        if (value(k) == QLatin1String("SYS") || value(k) == QLatin1String("INFORMATION_SCHEMA"))
            refuse(QStringLiteral("the system catalog (%1)").arg(full));
    auto schemaOk = [&](int k) { return name.parts[k] < 0 || value(k) == QLatin1String("DBO"); };
    // Only the second of three or more parts may be left out, as in db..table.
    for (int k = 0; k < n; ++k)
        if (name.parts[k] < 0 && !(k == 1 && n >= 3))
            refuse(QStringLiteral("the name %1").arg(full));

    Resolved r;
    r.object = raw(n - 1);
    if (n == 1) {
        r.sql = text(0);
    } else if (n == 2) {
        // SQLite has no dbo schema, so dbo.tbOrder becomes tbOrder. Any other pair is left alone,
        // since it may be an alias and its column.
        r.sql = value(0) == QLatin1String("DBO") ? text(1) : text(0) + QLatin1Char('.') + text(1);
        if (value(0) == QLatin1String("DBO"))
            r.object = raw(1);
    } else if (n <= 4) {
        // BILLING..tbOrder becomes billing.tbOrder, and BILLING.dbo.tbOrder.Qty becomes
        // billing.tbOrder.Qty: the schema drops out and the attached database takes the first
        // place. An omitted schema and dbo are treated alike.
        const QString db = attachedName(raw(0));
        if (!db.isEmpty() && schemaOk(1)) {
            r.database = db;
            r.object = raw(2);
            r.sql = db + QLatin1Char('.') + text(2)
                    + (n == 4 ? QLatin1Char('.') + text(3) : QString());
        } else if (n == 3 && value(0) == QLatin1String("DBO") && name.parts[1] >= 0) {
            r.object = raw(1);
            // dbo.tbOrder.Qty has no database in front, so just the schema is dropped and
            // tbOrder.Qty remains.
            r.sql = text(1) + QLatin1Char('.') + text(2);
        } else if (db.isEmpty() && schemaOk(1)) {
            refuse(QStringLiteral("the database %1 (in %2)").arg(raw(0), full));
        } else {
            refuse(QStringLiteral("the name %1").arg(full));
        }
    } else {
        refuse(QStringLiteral("the name %1").arg(full));
    }
    return r;
}

Type Statement::parseType(int from, int to) const
{
    // Whatever does not fit returns with ok still false instead of refusing, so that the caller
    // can name the form it was reading.
    Type type;
    int i = nextSig(from, to);
    if (i >= to || t[i].kind != T::Word)
        return type;
    type.name = t[i].value;
    type.text = t[i].text;
    i = nextSig(i + 1, to);
    if (i < to && t[i].kind == T::LParen) {
        const int close = matchParen(i, to);
        QStringList parts;
        for (const auto &[a, b] : splitArgs(i + 1, close)) {
            const int k = nextSig(a, b);
            // Each argument has to be a single token, a whole number or MAX. decimal(10, 2) gives
            // the length 10 and the text decimal(10,2); varchar(max) gives the length -2.
            if (nextSig(k + 1, b) < b)
                return type;
            if (isInteger(t[k]))
                parts << t[k].text;
            else if (t[k].kind == T::Word && t[k].value == QLatin1String("MAX"))
                parts << t[k].text;
            else
                return type;
        }
        if (parts.isEmpty() || parts.size() > 2)
            return type;
        type.length = t[nextSig(i + 1, close)].kind == T::Word ? -2 : parts.first().toInt();
        type.text += QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
        i = nextSig(close + 1, to);
    }
    // Anything after the type, such as a second word, makes it not ok.
    type.ok = i >= to;
    return type;
}

QList<AdaptedStatement> Statement::adapt()
{
    const int first = nextSig(0, size());
    if (first >= size())
        return {};
    const Token &lead = t[first];
    if (lead.kind == T::Word) {
        if (lead.value == QLatin1String("IF"))
            return adaptSchemaCheck();
        if (lead.value == QLatin1String("SELECT"))
            m_verb = Verb::Select;
        else if (lead.value == QLatin1String("INSERT"))
            m_verb = Verb::Insert;
        else if (lead.value == QLatin1String("UPDATE"))
            m_verb = Verb::Update;
        else if (lead.value == QLatin1String("DELETE"))
            m_verb = Verb::Delete;
        else {
            // Two words make the refusal clearer: "SET NOCOUNT" says more than "SET".
            QString form = lead.text;
            const int second = nextSig(first + 1, size());
            if (second < size() && t[second].kind == T::Word)
                form += QLatin1Char(' ') + t[second].text;
            refuse(form);
        }
    } else {
        refuse(QStringLiteral("a statement beginning with %1").arg(lead.text));
    }
    // This call has to come before m_locks is read, because it is what fills it. The lock steps
    // then stand ahead of the statement, which must find the locks already taken when it runs.
    QString sql = rewrite(0, size(), true).trimmed();
    QList<AdaptedStatement> steps = m_locks;
    AdaptedStatement step;
    step.sql = sql;
    steps.append(step);
    return steps;
}

QString Statement::rewrite(int from, int to, bool topLevel)
{
    // Translates the tokens from `from` up to `to` and returns the text. The variables below
    // belong to one pair of parentheses, so a subquery has its own TOP, FROM and select list.
    // topLevel is false inside parentheses and function arguments, where the special handling of
    // INSERT, DELETE and an UPDATE's SET does not apply.
    QString out;
    QString limit; // TOP n of this SELECT, appended as LIMIT n
    bool setOp = false; // UNION, EXCEPT or INTERSECT in this scope
    bool inFrom = false; // between FROM and WHERE (or the like): names after "," are tables
    // True from SELECT to the word that ends its list; itemStart is true while the next token
    // would begin a new item. Together they find the form "alias = expression", which SQLite would
    // take for a comparison and answer with 0 or 1.
    bool selectList = false;
    bool itemStart = false;
    // The table read last in this scope, for a WITH (...) that follows it, perhaps after an alias.
    Table lastTable;
    int i = from;
    while (i < to) {
        const Token &k = t[i];
        switch (k.kind) {
        case T::Space:
            out += k.text;
            ++i;
            continue;
        case T::Number:
        case T::Param:
            out += k.text;
            itemStart = false;
            ++i;
            continue;
        case T::String:
            if (selectList && itemStart) {
                const int next = nextSig(i + 1, to);
                if (next < to && t[next].kind == T::Op && t[next].text == QLatin1String("="))
                    refuse(QStringLiteral("'alias' = expression in the select list"));
            }
            out += k.text;
            itemStart = false;
            ++i;
            continue;
        case T::Comma:
            out += k.text;
            if (selectList)
                itemStart = true;
            ++i;
            continue;
        case T::Dot:
        // Semicolons between statements are gone by now; one that is left stood inside a BEGIN or
        // CASE block.
        case T::Semi:
            refuse(QStringLiteral("\"%1\" here").arg(k.text));
        case T::RParen:
            refuse(QStringLiteral("unbalanced parentheses"));
        case T::LParen: {
            // The content is a scope of its own: a TOP in a subquery becomes a LIMIT before the
            // closing parenthesis, not at the end of the whole statement.
            const int close = matchParen(i, to);
            out += QLatin1Char('(') + rewrite(i + 1, close, false) + QLatin1Char(')');
            itemStart = false;
            i = close + 1;
            continue;
        }
        case T::Op:
            checkOperator(i, from, to);
            out += k.text;
            itemStart = false;
            ++i;
            continue;
        case T::Word:
        case T::Ident:
            break;
        }

        const QString &u = k.value;
        if (k.kind == T::Word) {
            if (u.startsWith(QLatin1Char('@')))
                refuse(QStringLiteral("the variable %1").arg(k.text));
            if (u.startsWith(QLatin1Char('#')))
                refuse(QStringLiteral("the temporary table %1").arg(k.text));
            // SET is a clause of UPDATE and is allowed there at the top level; elsewhere it would
            // set a variable or an option.
            if (refusedWords().contains(u)
                || (u == QLatin1String("SET") && !(topLevel && m_verb == Verb::Update)))
                refuse(k.text);
            if (u == QLatin1String("CURRENT_TIMESTAMP")) {
                // Both spellings of the current time go to the same function, so they read the
                // same clock.
                out += QStringLiteral("getdate()");
                itemStart = false;
                ++i;
                continue;
            }
            if (u == QLatin1String("SELECT")) {
                selectList = true;
                itemStart = true;
                inFrom = false;
                out += k.text;
                ++i;
                continue;
            }
            // TOP is left out here and returns as LIMIT at the end of the scope: SELECT TOP 5 a
            // FROM t ORDER BY a becomes SELECT a FROM t ORDER BY a LIMIT 5. The limit has to stand
            // after ORDER BY in SQLite.
            if (u == QLatin1String("TOP")) {
                const int before = prevSig(i, from);
                if (!(isWord(before, "SELECT") || isWord(before, "DISTINCT")
                      || isWord(before, "ALL"))
                    || !selectList)
                    refuse(QStringLiteral("TOP outside a SELECT list"));
                int j = nextSig(i + 1, to);
                int end = j + 1;
                QString n;
                // TOP 5 and TOP (5) are both read; a parameter or an expression leaves n empty and
                // is refused below. `end` is the first token after the count in either form.
                if (j < to && isInteger(t[j])) {
                    n = t[j].text;
                } else if (j < to && t[j].kind == T::LParen) {
                    const int close = matchParen(j, to);
                    const int inner = nextSig(j + 1, close);
                    if (inner < close && isInteger(t[inner]) && nextSig(inner + 1, close) == close)
                        n = t[inner].text;
                    end = close + 1;
                }
                const int after = nextSig(end, to);
                if (n.isEmpty() || isWord(after, "PERCENT") || isWord(after, "WITH"))
                    refuse(QStringLiteral("this form of TOP (only TOP n is known)"));
                if (!limit.isEmpty())
                    refuse(QStringLiteral("two TOP clauses in one scope"));
                limit = n;
                i = after;
                continue;
            }
            if (u == QLatin1String("FROM")) {
                if (topLevel && m_verb == Verb::Update)
                    refuse(QStringLiteral("UPDATE ... FROM"));
                if (topLevel && m_verb == Verb::Delete) {
                    // The flag is also set when DELETE stood without FROM, so "DELETE a FROM t a"
                    // is refused at its only written FROM.
                    if (m_sawFrom)
                        refuse(QStringLiteral("DELETE ... FROM ... FROM"));
                    m_sawFrom = true;
                }
                selectList = false;
                inFrom = true;
                out += k.text;
                ++i;
                continue;
            }
            if (u == QLatin1String("INTO")) {
                if (selectList || (topLevel && m_verb == Verb::Select))
                    refuse(QStringLiteral("SELECT ... INTO"));
                out += k.text;
                ++i;
                continue;
            }
            if (u == QLatin1String("WHERE") || u == QLatin1String("GROUP")
                || u == QLatin1String("ORDER") || u == QLatin1String("HAVING")
                || u == QLatin1String("ON") || u == QLatin1String("SET")
                || u == QLatin1String("VALUES")) {
                // ON belongs to the FROM clause: in "FROM a JOIN b ON a.x = b.x, c" the comma
                // after the condition still brings in a table. The other words end the clause.
                inFrom = u == QLatin1String("ON") ? inFrom : false;
                selectList = false;
                out += k.text;
                ++i;
                continue;
            }
            if (u == QLatin1String("UNION") || u == QLatin1String("EXCEPT")
                || u == QLatin1String("INTERSECT")) {
                // The SELECT that follows starts a new select list in the same scope; the flag
                // stays, since a LIMIT would then cut the combined result and not one of its
                // parts.
                setOp = true;
                inFrom = false;
                selectList = false;
                out += k.text;
                ++i;
                continue;
            }
            if (u == QLatin1String("INSERT") && topLevel) {
                out += k.text;
                // T-SQL lets INTO be left out and SQLite does not. The same goes for FROM after
                // DELETE below.
                if (!isWord(nextSig(i + 1, to), "INTO"))
                    out += QStringLiteral(" INTO");
                ++i;
                continue;
            }
            if (u == QLatin1String("DELETE") && topLevel) {
                out += k.text;
                const int next = nextSig(i + 1, to);
                if (!isWord(next, "FROM")) {
                    out += QStringLiteral(" FROM");
                    m_sawFrom = true;
                }
                ++i;
                continue;
            }
            if (u == QLatin1String("WITH")) {
                const int open = nextSig(i + 1, to);
                // What remains after this test is a table hint, as a common table expression has a
                // name after WITH.
                if (open >= to || t[open].kind != T::LParen)
                    refuse(QStringLiteral("WITH (common table expressions)"));
                if (lastTable.name.isEmpty())
                    refuse(QStringLiteral("WITH (...) without a table"));
                const int close = matchParen(open, to);
                takeHints(open, close, lastTable);
                // The hint leaves nothing in the output, so the blank before it goes as well.
                chopSpaces(out);
                i = close + 1;
                continue;
            }
            const int next = nextSig(i + 1, to);
            // A parenthesis right after LEFT or RIGHT makes it a function; without one it is part
            // of a join and is copied with the other keywords.
            const bool call = next < to && t[next].kind == T::LParen;
            if (keywords().contains(u)
                && !(call && (u == QLatin1String("LEFT") || u == QLatin1String("RIGHT")))) {
                if (u == QLatin1String("JOIN"))
                    inFrom = true;
                // The first item of the list is still to come after DISTINCT or ALL, so an alias
                // form behind them is caught too.
                if (u != QLatin1String("DISTINCT") && u != QLatin1String("ALL"))
                    itemStart = false;
                out += k.text;
                ++i;
                continue;
            }
        }

        // A name: a table, a column, a function.
        const Name name = parseName(i, to);
        if (selectList && itemStart) {
            const int next = nextSig(name.end, to);
            if (next < to && t[next].kind == T::Op && t[next].text == QLatin1String("="))
                refuse(QStringLiteral("alias = expression in the select list"));
        }
        itemStart = false;
        const int before = prevSig(i, from);
        // Looks at the tokens of the source, not at the output. "DELETE t" and "INSERT t" have no
        // FROM or INTO there even though one has been written, so those two verbs are tested
        // themselves.
        const bool tableContext = isWord(before, "FROM") || isWord(before, "JOIN")
                || isWord(before, "UPDATE") || isWord(before, "INTO") || isWord(before, "DELETE")
                || (isWord(before, "INSERT") && topLevel)
                || (inFrom && before >= from && t[before].kind == T::Comma);
        const int next = nextSig(name.end, to);
        const bool paren = next < to && t[next].kind == T::LParen;
        if (tableContext) {
            const Resolved r = resolve(name);
            // Kept for the hints that may follow. A name without a database belongs to BILLING, so
            // its lock has to name that database.
            lastTable = {r.database.isEmpty() ? QStringLiteral("billing") : r.database, r.object};
            out += r.sql;
            i = name.end;
            // After INSERT INTO t the parenthesis opens the column list; it is left to the next
            // turn of the loop, which handles it like any other parenthesis.
            if (paren && !isWord(before, "INTO") && !isWord(before, "INSERT")) {
                // FROM table (NOLOCK): the old form of the hints
                const int close = matchParen(next, to);
                takeHints(next, close, lastTable);
                i = close + 1;
            }
            continue;
        }
        if (paren) {
            const int close = matchParen(next, to);
            out += rewriteCall(name, next, close);
            i = close + 1;
            continue;
        }
        out += resolve(name).sql;
        i = name.end;
    }
    if (!limit.isEmpty()) {
        // SQLite applies a LIMIT to the whole of a UNION, while TOP limits just the SELECT it
        // stands in.
        if (setOp)
            refuse(QStringLiteral("TOP with UNION, EXCEPT or INTERSECT"));
        chopSpaces(out);
        out += QStringLiteral(" LIMIT ") + limit;
    }
    return out;
}

void Statement::takeHints(int open, int close, const Table &table)
{
    // `open` and `close` are the two parentheses themselves; the hints lie between them, separated
    // by commas.
    const QList<std::pair<int, int>> hints = splitArgs(open + 1, close);
    if (hints.isEmpty())
        refuse(QStringLiteral("an empty table hint"));
    for (const auto &[a, b] : hints) {
        const int k = nextSig(a, b);
        // A hint is one bare word. Anything longer means the parentheses hold arguments, as in a
        // call of a table-valued function.
        if (t[k].kind != T::Word || nextSig(k + 1, b) < b)
            refuse(QStringLiteral("this table hint (or a table-valued function)"));
        switch (hintKind(t[k].value)) {
        case Hint::Unknown:
            refuse(QStringLiteral("the table hint %1").arg(t[k].text));
        case Hint::Ignored:
            break;
        case Hint::Exclusive: {
            AdaptedStatement lock;
            lock.kind = AdaptedStatement::Kind::TakeWriteLock;
            lock.database = table.database;
            lock.table = table.name;
            // The same lock is asked for once, however many hints name it: WITH (UPDLOCK,
            // TABLOCKX) adds one step.
            if (!m_locks.contains(lock))
                m_locks.append(lock);
            break;
        }
        }
    }
}

QString Statement::callName(int nameTok) const
{
    // Upper case for a bare word and empty for all else, so a plain parenthesis such as "a * (b)",
    // with an operator in front, counts as no function.
    return nameTok >= 0 && t[nameTok].kind == T::Word ? t[nameTok].value : QString();
}

int Statement::castAs(int open, int close) const
{
    // the last AS at this level splits CAST(expr AS type)
    int depth = 0;
    // In CAST(CAST(a AS INT) AS VARCHAR(5)) the inner AS is at depth 1 and is passed over, so the
    // outer type is found.
    int as = -1;
    for (int i = open + 1; i < close; ++i) {
        if (t[i].kind == T::LParen)
            ++depth;
        else if (t[i].kind == T::RParen)
            --depth;
        else if (depth == 0 && isWord(i, "AS"))
            as = i;
    }
    return as;
}

Type Statement::typeOfCast(int open, int close) const
{
    const int as = castAs(open, close);
    // Without an AS the type has an empty name, which is in none of the sets of type names.
    return as < 0 ? Type() : parseType(as + 1, close);
}

bool Statement::isTextCall(int nameTok, int open, int close) const
{
    static const QSet<QString> text
            = {QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),     QStringLiteral("SUBSTRING"),
               QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),     QStringLiteral("UPPER"),
               QStringLiteral("LOWER"), QStringLiteral("HOST_NAME"), QStringLiteral("REPLACE"),
               QStringLiteral("STR"),   QStringLiteral("SPACE"),     QStringLiteral("REPLICATE"),
               QStringLiteral("CHAR"),  QStringLiteral("NCHAR")};
    static const QSet<QString> textTypes = {QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR"),
                                            QStringLiteral("CHAR"), QStringLiteral("NCHAR")};
    // Answers from the function's name where that settles it, and from the target type for CAST
    // and CONVERT. The case is made for "+", whose meaning depends on the type of its operands.
    const QString name = callName(nameTok);
    if (text.contains(name))
        return true;
    if (name == QLatin1String("CAST"))
        return textTypes.contains(typeOfCast(open, close).name);
    const QList<std::pair<int, int>> args = splitArgs(open + 1, close);
    if (name == QLatin1String("CONVERT"))
        return !args.isEmpty() && textTypes.contains(parseType(args[0].first, args[0].second).name);
    if (name == QLatin1String("ISNULL") || name == QLatin1String("COALESCE")) {
        // These two take their type from their arguments, so one text among them is enough:
        // ISNULL(a, 'x') through its literal, and ISNULL(LTRIM(a), b) through the nested call.
        for (const auto &[a, b] : args) {
            const int k = nextSig(a, b);
            if (t[k].kind == T::String)
                return true;
            const int p = nextSig(k + 1, b);
            if (p < b && t[p].kind == T::LParen && isTextCall(k, p, matchParen(p, b)))
                return true;
        }
    }
    return false;
}

bool Statement::isDateCall(int nameTok, int open, int close) const
{
    static const QSet<QString> dateTypes
            = {QStringLiteral("DATETIME"), QStringLiteral("SMALLDATETIME"),
               QStringLiteral("DATETIME2"), QStringLiteral("DATE")};
    // DATEPART is not in the list because it gives a number, with which arithmetic is fine.
    const QString name = callName(nameTok);
    if (name == QLatin1String("GETDATE") || name == QLatin1String("DATEADD")
        || name == QLatin1String("GETUTCDATE") || name == QLatin1String("SYSDATETIME"))
        return true;
    if (name == QLatin1String("CAST"))
        return dateTypes.contains(typeOfCast(open, close).name);
    if (name == QLatin1String("CONVERT")) {
        const QList<std::pair<int, int>> args = splitArgs(open + 1, close);
        return !args.isEmpty() && dateTypes.contains(parseType(args[0].first, args[0].second).name);
    }
    return false;
}

void Statement::checkOperator(int i, int from, int to) const
{
    const QString &op = t[i].text;
    static const QSet<QString> refused = {
            QStringLiteral("!<"), QStringLiteral("!>"), QStringLiteral("!"),  QStringLiteral("^"),
            QStringLiteral("+="), QStringLiteral("-="), QStringLiteral("*="), QStringLiteral("/="),
            QStringLiteral("%="), QStringLiteral("&="), QStringLiteral("|="), QStringLiteral("^=")};
    if (refused.contains(op))
        refuse(QStringLiteral("the operator %1").arg(op));
    // The other operators are passed on whatever stands beside them. Plus and minus need a look at
    // both neighbours, since T-SQL also uses them on texts and dates.
    if (op != QLatin1String("+") && op != QLatin1String("-"))
        return;
    // the operands: a literal, a function call (name + parentheses) or something else
    const int prev = prevSig(i, from);
    const int next = nextSig(i + 1, to);
    int prevName = -1, prevOpen = -1, prevClose = -1;
    // A closing parenthesis on the left may end a call. Its opening one is found, and the token
    // before that is the function's name, if it is a word at all.
    if (prev >= from && t[prev].kind == T::RParen) {
        prevClose = prev;
        prevOpen = matchParenBack(prev, from);
        prevName = prevOpen < 0 ? -1 : prevSig(prevOpen, from);
    }
    int nextName = -1, nextOpen = -1, nextClose = -1;
    // On the right a word counts as a call if a parenthesis follows it.
    if (next < to && t[next].kind == T::Word) {
        const int p = nextSig(next + 1, to);
        if (p < to && t[p].kind == T::LParen) {
            nextName = next;
            nextOpen = p;
            nextClose = matchParen(p, to);
        }
    }
    if (op == QLatin1String("+")) {
        // "+" joins texts in T-SQL and adds in SQLite: such statements go in the exact table
        const bool literal = (prev >= from && t[prev].kind == T::String)
                || (next < to && t[next].kind == T::String);
        // 'A' + Code would become the sum of two numbers in SQLite, with no error to show for it,
        // so it is refused here.
        if (literal || (prevName >= from && isTextCall(prevName, prevOpen, prevClose))
            || (nextName >= 0 && isTextCall(nextName, nextOpen, nextClose)))
            refuse(QStringLiteral("+ between texts (register the exact statement)"));
    }
    // GETDATE() + 1 means one day later in T-SQL. The embedded dates are not day numbers, so the
    // sum would be wrong and DATEADD has to be used.
    const bool date = (prevName >= from && isDateCall(prevName, prevOpen, prevClose))
            || (nextName >= 0 && isDateCall(nextName, nextOpen, nextClose))
            || isWord(prev, "CURRENT_TIMESTAMP") || isWord(next, "CURRENT_TIMESTAMP");
    if (date)
        refuse(QStringLiteral("date arithmetic with %1 (use DATEADD)").arg(op));
}

QString Statement::rewriteCall(const Name &name, int open, int close)
{
    // The name as written, for the messages, with an omitted part leaving two dots together. The
    // last dot is one too many and is chopped off.
    QString written;
    for (int p : name.parts)
        written += (p < 0 ? QString() : t[p].text) + QLatin1Char('.');
    written.chop(1);
    auto partIs = [&](int k, const char *upper) {
        const int p = name.parts[k];
        return p >= 0 && t[p].kind == T::Word && t[p].value == QLatin1String(upper);
    };
    const bool dboOnly = name.parts.size() == 2 && partIs(0, "DBO");
    // The user functions the embedded server provides, by their three-part names: the
    // embedded function, or the subquery, that stands for each.
    struct UserFunction
    {
        // database and name are upper case, as partIs compares them with upper-case values. args
        // is the exact number of arguments, and before and after are put around the translated
        // arguments.
        const char *database;
        const char *name;
        int args;
        const char *before;
        const char *after;
    };
    static const UserFunction userFunctions[] = {
            {"PATIENT_DATA", "FN_COMPUTEAGEINYEAR", 2, "fn_computeAgeInYear(", ")"},
            // The revenue code's debit/credit kind, NULL when the code is not on file.
            {"BILLING", "FN_GETDRCR", 1,
             "(SELECT DRCR FROM build_file.tbCoRevenueCode WHERE RevenueID = (", "))"},
            // The doctor's withholding-tax rate, NULL when the doctor is not on file.
            {"BILLING", "FN_GETWITHHOLDINGTAX", 1,
             "(SELECT WRate FROM build_file.tbCoDoctor WHERE DoctorID = (", "))"},
            {"BILLING", "FN_GETORHOSPITAL", 1, "fn_GetORHospital(", ")"},
            {"BILLING", "FN_CHECKPHREVENUE", 1, "fn_CheckPHRevenue(", ")"},
            {"BILLING", "FN_REVENUEFORLOYALTYPOINTS", 1, "fn_RevenueForLoyaltyPoints(", ")"},
            // The calling connection's key for the work rows kept per connection.
            {"BILLING", "FN_SESSIONKEY", 0, "fn_SessionKey(", ")"},
    };
    // Matching needs the schema written out: BILLING.dbo.fn_GetDRCR is found, BILLING..fn_GetDRCR
    // is not and is refused, as is the bare name.
    const UserFunction *user = nullptr;
    if (name.parts.size() == 3 && partIs(1, "DBO"))
        for (const UserFunction &f : userFunctions)
            if (partIs(0, f.database) && partIs(2, f.name))
                user = &f;
    // "dbo." alone names the connection's own database, BILLING.
    if (dboOnly)
        for (const UserFunction &f : userFunctions)
            if (qstrcmp(f.database, "BILLING") == 0 && partIs(1, f.name))
                user = &f;
    if (name.parts.size() > 1 && !dboOnly && !user)
        refuse(QStringLiteral("the function %1(").arg(written));
    const Token &fn = t[name.parts.last()];
    if (fn.kind != T::Word)
        refuse(QStringLiteral("the function %1(").arg(written));
    const QString u = fn.value;
    const QList<std::pair<int, int>> args = splitArgs(open + 1, close);
    if (user) {
        const bool none = user->args == 0 && nextSig(open + 1, close) >= close;
        if (!none && args.size() != user->args)
            refuse(QStringLiteral("%1( with %2 argument(s)").arg(written).arg(args.size()));
        // billing.dbo.fn_GetDRCR(a.Code) becomes (SELECT DRCR FROM build_file.tbCoRevenueCode
        // WHERE RevenueID = (a.Code)). The inner parentheses keep an argument with operators
        // together as one operand.
        return QLatin1String(user->before) + rewrite(open + 1, close, false)
                + QLatin1String(user->after);
    }
    auto arity = [&](int n) {
        if (args.size() != n)
            refuse(QStringLiteral("%1( with %2 argument(s)").arg(u).arg(args.size()));
    };
    // One argument translated by itself, for the functions whose arguments are moved or joined by
    // others; inner translates them all in place, commas included.
    auto arg = [&](int k) { return rewrite(args[k].first, args[k].second, false).trimmed(); };
    auto inner = [&] { return rewrite(open + 1, close, false); };

    if (u == QLatin1String("ISNULL")) {
        arity(2);
        return QStringLiteral("IFNULL(") + inner() + QLatin1Char(')');
    }
    if (u == QLatin1String("GETDATE")) {
        arity(0);
        return QStringLiteral("getdate()");
    }
    if (u == QLatin1String("HOST_NAME")) {
        arity(0);
        return QStringLiteral("host_name()");
    }
    if (u == QLatin1String("LEN")) {
        arity(1);
        return QStringLiteral("len(") + inner() + QLatin1Char(')');
    }
    if (u == QLatin1String("ISNUMERIC")) {
        arity(1);
        return QStringLiteral("isnumeric(") + inner() + QLatin1Char(')');
    }
    if (u == QLatin1String("LEFT")) {
        arity(2);
        // LEFT(Name, 3) becomes substr(Name, 1, 3); both count from 1.
        return QStringLiteral("substr(%1, 1, %2)").arg(arg(0), arg(1));
    }
    if (u == QLatin1String("SUBSTRING")) {
        arity(3);
        return QStringLiteral("substr(%1, %2, %3)").arg(arg(0), arg(1), arg(2));
    }
    if (u == QLatin1String("DATEPART") || u == QLatin1String("DATEADD")) {
        arity(u == QLatin1String("DATEPART") ? 2 : 3);
        // The date part is a bare word in T-SQL and a string for the embedded function, so it is
        // read from its token. Sent through rewrite it would come out as a column name.
        const int k = nextSig(args[0].first, args[0].second);
        const QString part
                = t[k].kind == T::Word && nextSig(k + 1, args[0].second) == args[0].second
                ? CanonicalDatePart(t[k].text)
                : QString();
        if (part.isEmpty())
            refuse(QStringLiteral("%1 with the part %2").arg(u, t[k].text));
        QString out = u.toLower() + QStringLiteral("('") + part + QLatin1Char('\'');
        for (int a = 1; a < args.size(); ++a)
            out += QStringLiteral(", ") + arg(a);
        return out + QLatin1Char(')');
    }
    if (u == QLatin1String("CAST")) {
        // With no AS the type is not ok, and the test below refuses before it uses the position
        // -1. The second half of that test catches a CAST with nothing before the AS.
        const int as = castAs(open, close);
        const Type type = as < 0 ? Type() : parseType(as + 1, close);
        if (!type.ok || nextSig(open + 1, as) >= as)
            refuse(QStringLiteral("this form of CAST"));
        return castTo(open + 1, as, type, -1);
    }
    if (u == QLatin1String("CONVERT")) {
        if (args.size() < 2 || args.size() > 3)
            refuse(QStringLiteral("CONVERT( with %1 argument(s)").arg(args.size()));
        const Type type = parseType(args[0].first, args[0].second);
        if (!type.ok)
            refuse(QStringLiteral("this form of CONVERT"));
        // -1 stands for no style, the same value that CAST passes to castTo.
        int style = -1;
        if (args.size() == 3) {
            const int k = nextSig(args[2].first, args[2].second);
            // The style decides which function is written out, so it has to be known now; a column
            // or a parameter can't be used.
            if (!isInteger(t[k]) || nextSig(k + 1, args[2].second) < args[2].second)
                refuse(QStringLiteral("CONVERT with a style that is not a number"));
            style = t[k].text.toInt();
        }
        return castTo(args[1].first, args[1].second, type, style);
    }
    if (passedFunctions().contains(u)) {
        if (u == QLatin1String("ROUND"))
            arity(2); // the third argument (truncate) has no SQLite form
        // The name keeps the spelling of the source, as SQLite ignores the case of function names.
        return fn.text + QLatin1Char('(') + inner() + QLatin1Char(')');
    }
    refuse(QStringLiteral("the function %1(").arg(written));
}

QString Statement::castTo(int exprFrom, int exprTo, const Type &type, int style)
{
    const QString expr = rewrite(exprFrom, exprTo, false).trimmed();
    const QString &n = type.name;
    // CHAR and NCHAR are left out here. They are accepted with a date style below, and without one
    // they reach the refusal at the end.
    const bool text = n == QLatin1String("VARCHAR") || n == QLatin1String("NVARCHAR");
    const bool date = n == QLatin1String("DATETIME") || n == QLatin1String("SMALLDATETIME")
            || n == QLatin1String("DATETIME2");
    if (style >= 0) {
        // The number of characters each style produces, such as 10 for mm/dd/yyyy (101) and 8 for
        // hh:mm:ss (108). A shorter target cuts the text as the server does: CONVERT(varchar(5),
        // d, 108) keeps the hours and minutes. No length and MAX are negative and cut nothing.
        static const QHash<int, int> widths = {{101, 10}, {103, 10}, {108, 8}, {112, 8}};
        if ((text || n == QLatin1String("CHAR") || n == QLatin1String("NCHAR"))
            && widths.contains(style)) {
            const QString s = QStringLiteral("convertdate(%1, %2)").arg(expr).arg(style);
            if (type.length >= 0 && type.length < widths.value(style))
                return QStringLiteral("substr(%1, 1, %2)").arg(s).arg(type.length);
            return s;
        }
        // For a date target the style describes the text that is read, not what is written, and it
        // is dropped; styles outside this list are refused.
        if (date && (style == 101 || style == 112 || style == 120 || style == 121))
            return QStringLiteral("todatetime(") + expr + QLatin1Char(')');
        refuse(QStringLiteral("CONVERT(%1, ..., %2)").arg(type.text).arg(style));
    }
    if (date)
        return QStringLiteral("todatetime(") + expr + QLatin1Char(')');
    if (text) {
        // a date would come out as ISO text where the server writes "Mar  5 2024  2:07PM"
        const int k = nextSig(exprFrom, exprTo);
        const int p = nextSig(k + 1, exprTo);
        // Only a date that can be seen in the text is refused: CURRENT_TIMESTAMP or a call that
        // isDateCall knows.
        if (isWord(k, "CURRENT_TIMESTAMP")
            || (p < exprTo && t[p].kind == T::LParen && isDateCall(k, p, matchParen(p, exprTo))))
            refuse(QStringLiteral("a date converted to %1 without a style").arg(type.text));
        if (type.length == -2)
            return QStringLiteral("CAST(") + expr + QStringLiteral(" AS TEXT)");
        // without a length the server cuts at 30 characters
        return QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)")
                .arg(expr)
                .arg(type.length < 0 ? 30 : type.length);
    }
    static const QSet<QString> integers
            = {QStringLiteral("INT"), QStringLiteral("INTEGER"), QStringLiteral("BIGINT"),
               QStringLiteral("SMALLINT"), QStringLiteral("TINYINT")};
    if (integers.contains(n))
        return QStringLiteral("CAST(") + expr + QStringLiteral(" AS INTEGER)");
    if (n == QLatin1String("FLOAT") || n == QLatin1String("REAL"))
        return QStringLiteral("CAST(") + expr + QStringLiteral(" AS REAL)");
    // DECIMAL, NUMERIC and MONEY end here along with unknown types, since SQLite has no exact
    // decimal type to cast to.
    refuse(QStringLiteral("a conversion to %1").arg(type.text));
}

// IF NOT EXISTS(SELECT ... FROM sys.columns WHERE name = N'col' AND object_id =
// OBJECT_ID(N'db..table')) BEGIN ALTER TABLE db..table ADD col type END
QList<AdaptedStatement> Statement::adaptSchemaCheck()
{
    const QString form = QStringLiteral("IF (only IF NOT EXISTS(SELECT ... FROM sys.columns ...) "
                                        "BEGIN ALTER TABLE ... ADD ... END is known)");
    // Every departure from the known pattern gives the same message, which spells the pattern out.
    auto expect = [&](bool ok) {
        if (!ok)
            refuse(form);
    };
    const int n = size();
    int i = nextSig(0, n);
    // Requires the keyword at i and moves to the next token that is not blank, so the calls below
    // read like the statement itself.
    auto word = [&](const char *w) {
        expect(isWord(i, w));
        i = nextSig(i + 1, n);
    };
    word("IF");
    word("NOT");
    word("EXISTS");
    expect(i < n && t[i].kind == T::LParen);
    const int open = i;
    const int close = matchParen(open, n);

    // the query on sys.columns
    int j = nextSig(open + 1, close);
    expect(isWord(j, "SELECT"));
    // The select list is passed over unread, because EXISTS asks whether there is a row and not
    // what is in it.
    while (j < close && !isWord(j, "FROM"))
        ++j;
    expect(j < close);
    j = nextSig(j + 1, close);
    expect(j < close && (t[j].kind == T::Word || t[j].kind == T::Ident));
    const Name catalog = parseName(j, close);
    {
        QStringList parts;
        for (int p : catalog.parts)
            parts << (p < 0 ? QString() : t[p].value.toUpper());
        // Accepts sys.columns with or without a database in front, which must be one of the
        // attached ones. An omitted schema, as in db..columns, does not pass.
        expect(parts.size() >= 2 && parts.size() <= 3
               && parts.at(parts.size() - 2) == QLatin1String("SYS")
               && parts.last() == QLatin1String("COLUMNS")
               && (parts.size() == 2 || !attachedName(parts.first()).isEmpty()));
    }
    j = nextSig(catalog.end, close);
    expect(isWord(j, "WHERE"));
    QString column;
    QString object;
    // Reads "name = 'x'" and "OBJECT_ID = OBJECT_ID('y')" in either order, joined by AND. j stands
    // on WHERE or AND when a round begins, so the first step passes that word.
    for (;;) {
        j = nextSig(j + 1, close);
        expect(j < close && (t[j].kind == T::Word || t[j].kind == T::Ident));
        const QString lhs = t[j].kind == T::Word ? t[j].value : t[j].value.toUpper();
        j = nextSig(j + 1, close);
        expect(j < close && t[j].kind == T::Op && t[j].text == QLatin1String("="));
        j = nextSig(j + 1, close);
        if (lhs == QLatin1String("NAME") && j < close && t[j].kind == T::String) {
            column = t[j].value;
        } else if (lhs == QLatin1String("OBJECT_ID") && isWord(j, "OBJECT_ID")) {
            j = nextSig(j + 1, close);
            expect(j < close && t[j].kind == T::LParen);
            const int s = nextSig(j + 1, close);
            expect(s < close && t[s].kind == T::String);
            object = t[s].value;
            j = nextSig(s + 1, close);
            expect(j < close && t[j].kind == T::RParen);
        } else {
            expect(false);
        }
        j = nextSig(j + 1, close);
        if (j >= close)
            break;
        expect(isWord(j, "AND"));
    }
    // Both conditions are needed: the column alone could be found in another table.
    expect(!column.isEmpty() && !object.isEmpty());

    // the table named in OBJECT_ID(...)
    const QList<Token> objectTokens = tokenize(object);
    // The table's name is inside a string, so it is cut into tokens and resolved by itself. The
    // tokens have a variable of their own because Statement refers to them and does not copy them.
    Statement named(objectTokens, m_excerpt);
    const int o = named.nextSig(0, named.size());
    expect(o < named.size()
           && (objectTokens[o].kind == T::Word || objectTokens[o].kind == T::Ident));
    const Name objectName = named.parseName(o, named.size());
    expect(named.nextSig(objectName.end, named.size()) == named.size());
    const Resolved checked = named.resolve(objectName);

    // BEGIN ALTER TABLE name ADD column type END
    i = nextSig(close + 1, n);
    const bool block = isWord(i, "BEGIN"); // BEGIN ... END is optional around one statement
    if (block)
        word("BEGIN");
    word("ALTER");
    word("TABLE");
    expect(i < n && (t[i].kind == T::Word || t[i].kind == T::Ident));
    const Name tableName = parseName(i, n);
    const Resolved altered = resolve(tableName);
    i = nextSig(tableName.end, n);
    word("ADD");
    expect(i < n && (t[i].kind == T::Word || t[i].kind == T::Ident));
    // Without quotes, like the names of database and table, as the step carries it outside any
    // SQL.
    const QString added = t[i].kind == T::Word ? t[i].text : t[i].value;
    const int typeFrom = i + 1;
    int end = n;
    // Moves `end` back onto the closing END, so that the type and its options are read up to there
    // and not beyond.
    if (block) {
        end = n - 1;
        while (end >= 0 && t[end].kind == T::Space)
            --end;
        expect(end > typeFrom && isWord(end, "END"));
    }

    const QString database
            = altered.database.isEmpty() ? QStringLiteral("billing") : altered.database;
    const QString checkedDatabase
            = checked.database.isEmpty() ? QStringLiteral("billing") : checked.database;
    // Compares what the names resolve to, not how they are written: OBJECT_ID('BILLING..tbOrder')
    // and ALTER TABLE dbo.tbOrder both mean tbOrder in billing. If they differed, the test would
    // guard another column than the one being added.
    if (database != checkedDatabase
        || altered.object.compare(checked.object, Qt::CaseInsensitive) != 0
        || added.compare(column, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("a schema check whose IF and ALTER TABLE name different columns"));

    // type [NULL | NOT NULL] [DEFAULT literal]
    int typeEnd = nextSig(typeFrom, end);
    expect(typeEnd < end && t[typeEnd].kind == T::Word);
    typeEnd = nextSig(typeEnd + 1, end);
    if (typeEnd < end && t[typeEnd].kind == T::LParen)
        typeEnd = matchParen(typeEnd, end) + 1;
    const Type type = parseType(typeFrom, typeEnd);
    expect(type.ok);
    static const QSet<QString> inexact = {QStringLiteral("MONEY"), QStringLiteral("SMALLMONEY"),
                                          QStringLiteral("DECIMAL"), QStringLiteral("NUMERIC")};
    if (inexact.contains(type.name))
        refuse(QStringLiteral("adding a %1 column (exact amounts are declared in the schema)")
                       .arg(type.text));
    QString columnType = type.text;
    // NULL is what a column allows anyway and adds nothing. varchar(10) NOT NULL DEFAULT 'A' is
    // kept in that form; a default has to be a single literal, so an expression or a signed number
    // is refused.
    for (int k = nextSig(typeEnd, end); k < end; k = nextSig(k + 1, end)) {
        if (isWord(k, "NULL"))
            continue;
        if (isWord(k, "NOT")) {
            k = nextSig(k + 1, end);
            expect(isWord(k, "NULL"));
            columnType += QStringLiteral(" NOT NULL");
        } else if (isWord(k, "DEFAULT")) {
            k = nextSig(k + 1, end);
            expect(k < end && (t[k].kind == T::String || t[k].kind == T::Number));
            columnType += QStringLiteral(" DEFAULT ") + t[k].text;
        } else {
            expect(false);
        }
    }
    static const QSet<QString> textTypes
            = {QStringLiteral("CHAR"),     QStringLiteral("VARCHAR"), QStringLiteral("NCHAR"),
               QStringLiteral("NVARCHAR"), QStringLiteral("TEXT"),    QStringLiteral("NTEXT")};
    if (textTypes.contains(type.name))
        columnType += QStringLiteral(" COLLATE CI"); // as every text column of the server compares

    // The condition is not evaluated here. The step just describes the column, and the test is
    // left to whoever runs it.
    AdaptedStatement step;
    step.kind = AdaptedStatement::Kind::AddColumnIfMissing;
    step.database = database;
    step.table = altered.object;
    step.column = added;
    step.columnType = columnType;
    return {step};
}

QList<AdaptedStatement> adapt(const QString &tsql)
{
    const QList<Token> tokens = tokenize(tsql);
    // Made from the whole text, so an error in the third statement still shows how the text began.
    const QString excerpt = excerptOf(tokens);
    const QList<QList<Token>> statements = splitStatements(tokens);
    QList<AdaptedStatement> steps;
    // Tells a text without any statement, which is refused, from one that holds just "USE
    // BILLING;", which is valid and gives no steps.
    bool any = false;
    for (qsizetype s = 0; s < statements.size(); ++s) {
        const QList<Token> &part = statements[s];
        // The indexes of the tokens that are not blank. A part with none of them, such as the one
        // after a final semicolon, is passed over.
        QList<int> sig;
        for (int k = 0; k < part.size(); ++k)
            if (part[k].kind != T::Space)
                sig.append(k);
        if (sig.isEmpty())
            continue;
        // USE is accepted in front of everything else. After another statement it would change the
        // meaning of names halfway through the text.
        const bool first = !any;
        any = true;
        if (part[sig[0]].kind == T::Word && part[sig[0]].value == QLatin1String("USE")) {
            // the program's texts begin with "USE BILLING;", which is where unqualified
            // names resolve here anyway
            if (!first)
                refuse(QStringLiteral("USE after another statement"), excerpt);
            if (sig.size() != 2 || (part[sig[1]].kind != T::Word && part[sig[1]].kind != T::Ident))
                refuse(QStringLiteral("this form of USE"), excerpt);
            const QString db
                    = part[sig[1]].kind == T::Word ? part[sig[1]].text : part[sig[1]].value;
            if (attachedName(db) != QLatin1String("billing"))
                refuse(QStringLiteral("USE %1 (unqualified names resolve in BILLING only)").arg(db),
                       excerpt);
            continue;
        }
        steps += Statement(part, excerpt).adapt();
    }
    if (!any)
        refuse(QStringLiteral("an empty statement"), {});
    return steps;
}

} // namespace

QList<AdaptedStatement> AdaptToSqlite(const QString &tsql)
{
    Tables &tab = tables();
    {
        std::lock_guard lock(tab.mutex);
        // Looked up ahead of the cache, so an exact text that is registered after its statement
        // was translated takes effect at the next call.
        const auto exact = tab.exact.constFind(tsql);
        if (exact != tab.exact.constEnd()) {
            AdaptedStatement step;
            step.sql = exact.value();
            return {step};
        }
        const auto cached = tab.cache.constFind(tsql);
        if (cached != tab.cache.constEnd())
            return cached.value();
    }
    // Runs without the mutex, so a long text does not hold up other threads. Two of them may
    // translate the same text at once; the second insert replaces the first with an equal list. A
    // refusal throws from here, and nothing is cached for it.
    QList<AdaptedStatement> steps = adapt(tsql);
    std::lock_guard lock(tab.mutex);
    if (tab.cache.size() > 4000) // texts are the program's own, but keep it bounded
        tab.cache.clear();
    tab.cache.insert(tsql, steps);
    return steps;
}

void RegisterExactStatement(const QString &tsql, const QString &sqlite)
{
    Tables &tab = tables();
    std::lock_guard lock(tab.mutex);
    // Registering the same text again replaces its translation. The SQL is used as it stands, as
    // one step, without passing through the tokenizer.
    tab.exact.insert(tsql, sqlite);
}

QList<QPair<QString, QString>> ExactStatements()
{
    Tables &tab = tables();
    std::lock_guard lock(tab.mutex);
    // A copy made under the mutex, in no particular order, since the hash has none.
    QList<QPair<QString, QString>> out;
    for (auto it = tab.exact.cbegin(); it != tab.exact.cend(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

} // namespace db
