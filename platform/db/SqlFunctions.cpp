#include "SqlFunctions.h"

#include "ServerClock.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace db {

namespace {

constexpr qint64 MsecsPerDay = 86400000;

// A date and time without a time zone: the server's wall clock, as SQL Server keeps it.
struct Stamp
{
    QDate date;
    qint64 msecs = 0; // since midnight
};

const char ConversionFailed[]
        = "Conversion failed when converting date and/or time from character string.";
const char Overflow[] = "Adding a value to a 'datetime' column caused an overflow.";

QString isoText(const Stamp &s)
{
    const qint64 ms = s.msecs;
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", s.date.year(), s.date.month(),
                             s.date.day(), int(ms / 3600000), int(ms / 60000 % 60),
                             int(ms / 1000 % 60), int(ms % 1000));
}

// "h:mm[:ss[.fff]] [AM|PM]" parts of one match, from capture group `first` on.
bool readTime(const QRegularExpressionMatch &m, int first, qint64 &msecs)
{
    msecs = 0;
    if (!m.capturedView(first).isEmpty()) {
        int hour = m.capturedView(first).toInt();
        const int minute = m.capturedView(first + 1).toInt();
        const int second
                = m.capturedView(first + 2).isEmpty() ? 0 : m.capturedView(first + 2).toInt();
        QString fraction = m.captured(first + 3).left(3);
        while (fraction.size() < 3)
            fraction += QLatin1Char('0');
        const QStringView ampm = m.capturedView(first + 4);
        if (!ampm.isEmpty()) {
            if (hour > 12)
                return false;
            hour = hour % 12 + (ampm.compare(u"PM", Qt::CaseInsensitive) == 0 ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        msecs = ((hour * 60 + minute) * 60 + second) * 1000LL + fraction.toInt();
    } else if (!m.capturedView(first + 4).isEmpty()) {
        return false; // AM/PM without a time
    }
    return true;
}

// ISO text (how the embedded database stores dates), the program's US texts
// ("M/d/yyyy", "M/d/yyyy h:mm:ss AM", "MM/dd/yyyy hh:mmAM", 24-hour times too),
// "yyyyMMdd" and a time alone (on 1900-01-01, as SQL Server reads it).
bool parseStamp(const QString &text, Stamp &out)
{
    static const QString time = QStringLiteral(
            R"((?:(?:\s+|T)(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?\s*([AaPp][Mm])?)?\s*$)");
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2}))")
                                        + time);
    static const QRegularExpression us(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4}))") + time);
    static const QRegularExpression compact(QStringLiteral(R"(^\s*(\d{4})(\d{2})(\d{2}))") + time);
    static const QRegularExpression timeOnly(QStringLiteral(
            R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?\s*([AaPp][Mm])?\s*$)"));

    QRegularExpressionMatch m = iso.match(text);
    int year = 0, month = 0, day = 0;
    if (m.hasMatch()) {
        year = m.capturedView(1).toInt();
        month = m.capturedView(2).toInt();
        day = m.capturedView(3).toInt();
    } else if ((m = us.match(text)).hasMatch()) {
        month = m.capturedView(1).toInt();
        day = m.capturedView(2).toInt();
        year = m.capturedView(3).toInt();
    } else if ((m = compact.match(text)).hasMatch()) {
        year = m.capturedView(1).toInt();
        month = m.capturedView(2).toInt();
        day = m.capturedView(3).toInt();
    } else if ((m = timeOnly.match(text)).hasMatch()) {
        out.date = QDate(1900, 1, 1);
        return readTime(m, 1, out.msecs);
    } else {
        return false;
    }
    out.date = QDate(year, month, day);
    return out.date.isValid() && readTime(m, 4, out.msecs);
}

enum class Arg { Null, Ok, Bad };

// A date argument: text as parseStamp reads it, a number as days since 1900-01-01
// (SQL Server's CAST of a number to datetime), empty text as 1900-01-01.
Arg stampArg(sqlite3_value *v, Stamp &out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Arg::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return Arg::Bad;
        const double whole = std::floor(days);
        qint64 ms = qint64(std::llround((days - whole) * MsecsPerDay));
        qint64 jd = QDate(1900, 1, 1).toJulianDay() + qint64(whole);
        if (ms >= MsecsPerDay) {
            ms -= MsecsPerDay;
            ++jd;
        }
        out.date = QDate::fromJulianDay(jd);
        out.msecs = ms;
        return Arg::Ok;
    }
    case SQLITE_TEXT: {
        const QString text = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        if (text.trimmed().isEmpty()) {
            out.date = QDate(1900, 1, 1);
            out.msecs = 0;
            return Arg::Ok;
        }
        return parseStamp(text, out) ? Arg::Ok : Arg::Bad;
    }
    default:
        return Arg::Bad;
    }
}

// Reads a date argument; when there is none (NULL) or it is no date, sets the function's
// result (NULL, or SQL Server's conversion error) and gives false.
bool readStamp(sqlite3_context *ctx, sqlite3_value *v, Stamp &out)
{
    switch (stampArg(v, out)) {
    case Arg::Null:
        sqlite3_result_null(ctx);
        return false;
    case Arg::Bad:
        sqlite3_result_error(ctx, ConversionFailed, -1);
        return false;
    case Arg::Ok:
        break;
    }
    return true;
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QString textArg(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// A date part argument (canonical or SQL Server's abbreviation); empty and an error
// set when unknown.
QString partArg(sqlite3_context *ctx, sqlite3_value *v, const char *function)
{
    const QString part = CanonicalDatePart(textArg(v));
    if (part.isEmpty())
        sqlite3_result_error(ctx,
                             QStringLiteral("%1: unknown date part '%2'.")
                                     .arg(QLatin1String(function), textArg(v))
                                     .toUtf8()
                                     .constData(),
                             -1);
    return part;
}

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = ServerClock::Now();
    resultText(ctx, isoText({now.date(), now.time().msecsSinceStartOfDay()}));
}

void fnHostName(sqlite3_context *ctx, int, sqlite3_value **)
{
    static const QString name = QSysInfo::machineHostName();
    resultText(ctx, name);
}

// SQL Server's LEN: characters without the trailing blanks.
void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = textArg(argv[0]);
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    sqlite3_result_int64(ctx, n);
}

// ISNUMERIC: 1 when the value reads as a number (a currency sign, a sign, digits with
// group commas, a decimal point, an exponent; blanks around), else 0; NULL gives 0.
void fnIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    if (type == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    static const QRegularExpression number(
            QStringLiteral(R"(^\s*\$?\s*[+-]?(\d[\d,]*(\.\d*)?|\.\d+)([eEdD][+-]?\d+)?\s*$)"));
    sqlite3_result_int(ctx, number.match(textArg(argv[0])).hasMatch() ? 1 : 0);
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString part = partArg(ctx, argv[0], "datepart");
    if (part.isEmpty())
        return;
    Stamp s;
    if (!readStamp(ctx, argv[1], s))
        return;
    qint64 value = 0;
    if (part == QLatin1String("year"))
        value = s.date.year();
    else if (part == QLatin1String("month"))
        value = s.date.month();
    else if (part == QLatin1String("day"))
        value = s.date.day();
    else if (part == QLatin1String("hour"))
        value = s.msecs / 3600000;
    else if (part == QLatin1String("minute"))
        value = s.msecs / 60000 % 60;
    else if (part == QLatin1String("second"))
        value = s.msecs / 1000 % 60;
    else if (part == QLatin1String("weekday"))
        value = s.date.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7, as a US server counts
    sqlite3_result_int64(ctx, value);
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString part = partArg(ctx, argv[0], "dateadd");
    if (part.isEmpty())
        return;
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    Stamp s;
    if (!readStamp(ctx, argv[2], s))
        return;
    const qint64 n = sqlite3_value_int64(argv[1]); // SQL Server drops the fraction too
    constexpr qint64 Limit = 4000000; // days; anything beyond leaves every date range
    if (part == QLatin1String("year") || part == QLatin1String("month")) {
        const qint64 months = part == QLatin1String("year") ? n * 12 : n;
        if (std::llabs(months) > Limit) {
            sqlite3_result_error(ctx, Overflow, -1);
            return;
        }
        s.date = part == QLatin1String("year") ? s.date.addYears(int(n)) : s.date.addMonths(int(n));
    } else {
        qint64 unit = MsecsPerDay;
        if (part == QLatin1String("hour"))
            unit = 3600000;
        else if (part == QLatin1String("minute"))
            unit = 60000;
        else if (part == QLatin1String("second"))
            unit = 1000;
        if (std::llabs(n) > Limit * (MsecsPerDay / unit)) {
            sqlite3_result_error(ctx, Overflow, -1);
            return;
        }
        const qint64 total = s.date.toJulianDay() * MsecsPerDay + s.msecs + n * unit;
        const qint64 days
                = total >= 0 ? total / MsecsPerDay : (total - MsecsPerDay + 1) / MsecsPerDay;
        s.date = QDate::fromJulianDay(days);
        s.msecs = total - days * MsecsPerDay;
    }
    if (!s.date.isValid() || s.date.year() < 1 || s.date.year() > 9999) {
        sqlite3_result_error(ctx, Overflow, -1);
        return;
    }
    resultText(ctx, isoText(s));
}

void fnToDateTime(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Stamp s;
    if (readStamp(ctx, argv[0], s))
        resultText(ctx, isoText(s));
}

void fnConvertDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Stamp s;
    if (!readStamp(ctx, argv[0], s))
        return;
    const QDate d = s.date;
    switch (sqlite3_value_int(argv[1])) {
    case 101:
        resultText(ctx, QString::asprintf("%02d/%02d/%04d", d.month(), d.day(), d.year()));
        return;
    case 103:
        resultText(ctx, QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year()));
        return;
    case 108:
        resultText(ctx,
                   QString::asprintf("%02d:%02d:%02d", int(s.msecs / 3600000),
                                     int(s.msecs / 60000 % 60), int(s.msecs / 1000 % 60)));
        return;
    case 112:
        resultText(ctx, QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()));
        return;
    default:
        sqlite3_result_error(ctx, "convertdate: the style is not supported.", -1);
        return;
    }
}

// The text of an argument as case-folded code points; false for NULL.
bool foldedArg(sqlite3_value *v, std::u32string &out)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    out.clear();
    // Plain ASCII, the usual text, folds without decoding (a search scans every row).
    if (std::all_of(text, text + bytes,
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.resize(size_t(bytes));
        for (int i = 0; i < bytes; ++i) {
            const char c = text[i];
            out[size_t(i)] = char32_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        return true;
    }
    const QString s = QString::fromUtf8(text, bytes);
    out.reserve(s.size());
    for (char32_t c : s.toUcs4())
        out.push_back(QChar::toCaseFolded(c));
    return true;
}

// LIKE with "%", "_" and an optional escape character; letter case folds for all of
// Unicode, as the CI collation compares.
bool likeMatch(const std::u32string &pattern, const std::u32string &text, char32_t escape,
               bool hasEscape)
{
    size_t p = 0;
    size_t t = 0;
    size_t starP = std::u32string::npos; // just after the last "%"
    size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            char32_t c = pattern[p];
            if (c == U'%' && !(hasEscape && c == escape)) {
                starP = ++p;
                starT = t;
                continue;
            }
            size_t width = 1;
            bool literal = false;
            if (hasEscape && c == escape && p + 1 < pattern.size()) {
                c = pattern[p + 1];
                width = 2;
                literal = true;
            }
            if ((!literal && c == U'_') || c == text[t]) {
                p += width;
                ++t;
                continue;
            }
        }
        if (starP == std::u32string::npos)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%' && !(hasEscape && escape == U'%'))
        ++p;
    return p == pattern.size();
}

// like_floor(pattern[, escape]) and like_ceiling(...): the texts every match of the
// pattern lies between in the CI order (its literal beginning, and that followed by
// U+FFFF), so that a LIKE over an indexed column can read only that range.
QString likeFloor(sqlite3_value **argv, int argc)
{
    const QString pattern
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
                                sqlite3_value_bytes(argv[0]));
    QChar escape;
    if (argc == 2 && sqlite3_value_type(argv[1]) != SQLITE_NULL) {
        const QString e
                = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
        if (!e.isEmpty())
            escape = e.front();
    }
    QString floor;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            floor += pattern[++i];
            continue;
        }
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            break;
        floor += c;
    }
    return floor;
}

void fnLikeFloor(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, likeFloor(argv, argc));
}

void fnLikeCeiling(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, likeFloor(argv, argc) + QChar(0xFFFF));
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text[, escape]) is what "text LIKE pattern [ESCAPE e]" calls. A search
    // calls it once a row with the same pattern: the folded pattern is kept with the
    // statement, and the row's text folds into one buffer.
    thread_local std::u32string text;
    char32_t escape = 0;
    const bool hasEscape = argc == 3;
    if (hasEscape) {
        std::u32string e;
        if (!foldedArg(argv[2], e)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    std::unique_ptr<std::u32string> folded;
    const auto *pattern = static_cast<const std::u32string *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        folded = std::make_unique<std::u32string>();
        if (!foldedArg(argv[0], *folded)) {
            sqlite3_result_null(ctx);
            return;
        }
        pattern = folded.get();
    }
    if (!foldedArg(argv[1], text)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, likeMatch(*pattern, text, escape, hasEscape) ? 1 : 0);
    // SQLite may free it at once: nothing uses the pattern after this.
    if (folded)
        sqlite3_set_auxdata(ctx, 0, folded.release(),
                            [](void *p) { delete static_cast<std::u32string *>(p); });
}

// The patient database's age function: whole years from the first date to the second,
// one less before the birthday comes round.
void fnComputeAgeInYear(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Stamp birth;
    Stamp asOf;
    if (!readStamp(ctx, argv[0], birth) || !readStamp(ctx, argv[1], asOf))
        return;
    int years = asOf.date.year() - birth.date.year();
    if (asOf.date.month() < birth.date.month()
        || (asOf.date.month() == birth.date.month() && asOf.date.day() < birth.date.day()))
        --years;
    sqlite3_result_int64(ctx, years);
}

// The first column of the first row of a query of one value on the connection the
// function runs on; NULL without a row. The billing database's receipt functions read
// their tables this way.
void resultOfQuery(sqlite3_context *ctx, const char *sql, sqlite3_value *value)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_bind_value(stmt, 1, value);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_finalize(stmt);
}

// The receipt's total as its header holds it; NULL for a receipt not on file.
void fnGetORHospital(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultOfQuery(ctx, "SELECT Amount FROM billing.tbCashORMaster WHERE RefNum = ?1", argv[0]);
}

// 1 when a line of the receipt is of the pharmacy's revenue, else 0.
void fnCheckPHRevenue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultOfQuery(ctx,
                  "SELECT EXISTS (SELECT 1 FROM billing.tbCashChargeSlips WHERE refnum = ?1 "
                  "AND Code = 'PH')",
                  argv[0]);
}

// "Y" when the revenue's lines earn the patient's loyalty points; NULL for a revenue not on
// file.
void fnRevenueForLoyaltyPoints(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultOfQuery(ctx,
                  "SELECT WithLoyaltyPoints FROM build_file.tbCoRevenueCode WHERE RevenueID = ?1",
                  argv[0]);
}

// The calling connection's key, as the embedded procedures keep it in the connection's own
// temporary table; NULL before any procedure made one. Reports read their work rows by it.
void fnSessionKey(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT SessionKey FROM temp.tbEmbeddedSession", -1, &stmt, nullptr)
                == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(stmt);
}

// As SQL Server's default collation: letter case and trailing blanks do not matter.
int compareCi(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        unsigned ca = a[i];
        unsigned cb = b[i];
        if (ca >= 0x80 || cb >= 0x80) {
            // beyond ASCII: Unicode case folding on the whole texts
            const int c = QString::fromUtf8(reinterpret_cast<const char *>(a), n1)
                                  .compare(QString::fromUtf8(reinterpret_cast<const char *>(b), n2),
                                           Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (ca >= 'A' && ca <= 'Z')
            ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z')
            cb += 'a' - 'A';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

// Date columns: dates compare as dates whatever text form they were written in (ISO or
// the program's US texts, as SQL Server converts them); text that is no date sorts
// before every date, and among itself as CI does.
// The ISO text the embedded database stores ("yyyy-MM-dd HH:mm:ss", with ".zzz" or not),
// read as parseStamp reads it, without its patterns: an index of dates compares these
// every time it is searched. False for any other text.
bool storedStamp(const char *p, int n, Stamp &out)
{
    if (n != 19 && n != 23)
        return false;
    auto digits = [p](int at, int count, int &value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (p[i] < '0' || p[i] > '9')
                return false;
            value = value * 10 + (p[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second, ms = 0;
    if (!digits(0, 4, year) || p[4] != '-' || !digits(5, 2, month) || p[7] != '-'
        || !digits(8, 2, day) || p[10] != ' ' || !digits(11, 2, hour) || p[13] != ':'
        || !digits(14, 2, minute) || p[16] != ':' || !digits(17, 2, second)
        || (n == 23 && (p[19] != '.' || !digits(20, 3, ms))))
        return false;
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    out.date = QDate(year, month, day);
    out.msecs = ((hour * 60 + minute) * 60 + second) * 1000LL + ms;
    return true;
}

int compareDt(void *, int n1, const void *p1, int n2, const void *p2)
{
    Stamp a;
    Stamp b;
    const auto *t1 = static_cast<const char *>(p1);
    const auto *t2 = static_cast<const char *>(p2);
    const bool okA = storedStamp(t1, n1, a) || parseStamp(QString::fromUtf8(t1, n1), a);
    const bool okB = storedStamp(t2, n2, b) || parseStamp(QString::fromUtf8(t2, n2), b);
    if (okA && okB) {
        const qint64 da = a.date.toJulianDay();
        const qint64 db = b.date.toJulianDay();
        if (da != db)
            return da < db ? -1 : 1;
        return a.msecs == b.msecs ? 0 : (a.msecs < b.msecs ? -1 : 1);
    }
    if (okA != okB)
        return okA ? 1 : -1;
    return compareCi(nullptr, n1, p1, n2, p2);
}

} // namespace

QString CanonicalDatePart(const QString &part)
{
    static const QHash<QString, QString> parts = {
            {QStringLiteral("year"), QStringLiteral("year")},
            {QStringLiteral("yy"), QStringLiteral("year")},
            {QStringLiteral("yyyy"), QStringLiteral("year")},
            {QStringLiteral("month"), QStringLiteral("month")},
            {QStringLiteral("mm"), QStringLiteral("month")},
            {QStringLiteral("m"), QStringLiteral("month")},
            {QStringLiteral("day"), QStringLiteral("day")},
            {QStringLiteral("dd"), QStringLiteral("day")},
            {QStringLiteral("d"), QStringLiteral("day")},
            {QStringLiteral("hour"), QStringLiteral("hour")},
            {QStringLiteral("hh"), QStringLiteral("hour")},
            {QStringLiteral("minute"), QStringLiteral("minute")},
            {QStringLiteral("mi"), QStringLiteral("minute")},
            {QStringLiteral("n"), QStringLiteral("minute")},
            {QStringLiteral("second"), QStringLiteral("second")},
            {QStringLiteral("ss"), QStringLiteral("second")},
            {QStringLiteral("s"), QStringLiteral("second")},
            {QStringLiteral("weekday"), QStringLiteral("weekday")},
            {QStringLiteral("dw"), QStringLiteral("weekday")},
            {QStringLiteral("w"), QStringLiteral("weekday")},
    };
    return parts.value(part.trimmed().toLower());
}

void RegisterEmbeddedFunctions(sqlite3 *db)
{
    constexpr int Pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Function
    {
        const char *name;
        int args;
        int flags;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    static const Function functions[] = {
            {"getdate", 0, SQLITE_UTF8, fnGetDate},
            {"host_name", 0, SQLITE_UTF8, fnHostName},
            {"len", 1, Pure, fnLen},
            {"isnumeric", 1, Pure, fnIsNumeric},
            {"datepart", 2, Pure, fnDatePart},
            {"dateadd", 3, Pure, fnDateAdd},
            {"todatetime", 1, Pure, fnToDateTime},
            {"convertdate", 2, Pure, fnConvertDate},
            {"like", 2, Pure, fnLike},
            {"like", 3, Pure, fnLike},
            {"like_floor", 1, Pure, fnLikeFloor},
            {"like_floor", 2, Pure, fnLikeFloor},
            {"like_ceiling", 1, Pure, fnLikeCeiling},
            {"like_ceiling", 2, Pure, fnLikeCeiling},
            {"fn_computeAgeInYear", 2, Pure, fnComputeAgeInYear},
            // They read tables: neither pure nor for schema or trigger use.
            {"fn_GetORHospital", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, fnGetORHospital},
            {"fn_CheckPHRevenue", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, fnCheckPHRevenue},
            {"fn_RevenueForLoyaltyPoints", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
             fnRevenueForLoyaltyPoints},
            {"fn_SessionKey", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, fnSessionKey},
    };
    for (const Function &f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, f.flags, nullptr, f.fn, nullptr, nullptr,
                                   nullptr);
    sqlite3_create_collation_v2(db, "CI", SQLITE_UTF8, nullptr, compareCi, nullptr);
    sqlite3_create_collation_v2(db, "DT", SQLITE_UTF8, nullptr, compareDt, nullptr);
}

} // namespace db
