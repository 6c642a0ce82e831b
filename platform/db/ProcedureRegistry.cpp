/*
 * Holds the embedded server's procedures as C++ functions and runs calls against them. Run records
 * the call if asked, finds the entry under the mutex, checks the value count, and then calls the
 * function outside the mutex with a ProcedureContext. The function reads its values and runs its
 * SQL through that context, which gathers the result that Run hands back. The backend is told when
 * a procedure begins and how it ended, and Exec asks it for savepoints before the first write.
 */
#include "ProcedureRegistry.h"

#include "SqliteBackend.h"

#include <charconv>

namespace db {

ProcedureContext::ProcedureContext(Connection &connection, SqliteBackend &backend,
                                   const ProcedureCall &call)
    : m_connection(connection)
    , m_backend(backend)
    , m_call(call)
{
}

QString ProcedureContext::Text(int i) const
{
    // An index past the last value gives empty text, which Number then reads as 0, so a procedure
    // registered for any count may ask for values that were not sent.
    return m_call.Values().value(i).Text;
}

namespace {

// A number in the C form with its group separators left out, blanks around it ignored;
// 0 when the text is not a number. Short plain texts (all a call carries) are read
// without Qt's locale machinery, which would cost more than the statement's own run.
double plainNumber(const QString &text)
{
    // Filled with the text less its commas, so " 1,234.5 " reaches from_chars as "1234.5" once the
    // blanks are cut. A character beyond ASCII, or more than 64 characters, sends the whole text
    // to Qt's parser instead.
    char buf[64];
    int n = 0;
    bool plain = true;
    for (QChar c : text) {
        if (c == QLatin1Char(','))
            continue;
        if (c.unicode() > 0x7f || n == int(sizeof buf)) {
            plain = false;
            break;
        }
        buf[n++] = char(c.unicode());
    }
    if (!plain) {
        QString t = text;
        t.remove(QLatin1Char(','));
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? d : 0.0;
    }
    const char *begin = buf;
    const char *end = buf + n;
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (begin < end && blank(*begin))
        ++begin;
    while (end > begin && blank(end[-1]))
        --end;
    // from_chars takes no leading plus, so "+5" loses it here; "+-5" keeps it and therefore reads
    // as 0.
    if (begin < end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    double d = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, d);
    // The number must fill the whole text: "12a" gives 0, not 12.
    return ec == std::errc() && ptr == end && begin < end ? d : 0.0;
}

} // namespace

double ProcedureContext::Number(int i) const
{
    return plainNumber(Text(i));
}

qint64 ProcedureContext::Integer(int i) const
{
    return qRound64(Number(i));
}

QVariant ProcedureContext::Named(const QString &name) const
{
    auto bare = [](QString n) { return n.startsWith(QLatin1Char('@')) ? n.mid(1) : n; };
    const QString want = bare(name);
    // The first parameter of that name wins; an invalid QVariant means there is none.
    for (const NamedParam &p : m_call.NamedParams())
        if (bare(p.Name).compare(want, Qt::CaseInsensitive) == 0)
            return p.Value;
    return QVariant();
}

Recordset ProcedureContext::Query(const QString &sql, const QVariantList &params)
{
    return m_backend.runNative(sql, params);
}

qint64 ProcedureContext::Exec(const QString &sql, const QVariantList &params)
{
    // Also before a savepoint of the procedure's own, which then nests inside.
    m_backend.openProcedureSavepoints();
    qint64 affected = 0;
    m_backend.runNative(sql, params, &affected);
    return affected;
}

void ProcedureContext::SetOutput(const QString &name, const QVariant &value)
{
    // Outputs are keyed without "@" and in upper case: "@total" and "Total" both set TOTAL, the
    // later call replacing the earlier.
    const QString key = name.startsWith(QLatin1Char('@')) ? name.mid(1) : name;
    m_result.Outputs.insert(key.toUpper(), value);
}

void ProcedureContext::Raise(const QString &message, long number)
{
    throw DbError(number, QStringLiteral("Embedded"), message);
}

ProcedureRegistry &ProcedureRegistry::Instance()
{
    static ProcedureRegistry registry;
    return registry;
}

QString ProcedureRegistry::NormalisedName(const QString &qualifiedName)
{
    // Brackets go before the split, so "[Billing].[dbo].[X]", "billing..x", "dbo.X" and "X" all
    // end as "billing.x". With three parts or more the first and last are kept and the schema is
    // dropped unread.
    QString n = qualifiedName.trimmed().toLower();
    n.remove(QLatin1Char('['));
    n.remove(QLatin1Char(']'));
    QStringList parts = n.split(QLatin1Char('.'));
    if (parts.size() == 1)
        return QStringLiteral("billing.") + parts[0];
    // "db..name" and "db.dbo.name" are the same object; "dbo.name" is in BILLING.
    const QString db = parts.size() == 2
            ? (parts[0] == QLatin1String("dbo") ? QStringLiteral("billing") : parts[0])
            : parts.first();
    return db + QLatin1Char('.') + parts.last();
}

void ProcedureRegistry::Register(const QString &qualifiedName, int valueCount, ProcedureFn fn)
{
    std::lock_guard lock(m_mutex);
    m_entries.insert(
            NormalisedName(qualifiedName),
            std::make_shared<const Entry>(Entry {qualifiedName, valueCount, std::move(fn)}));
    // The call-name cache may still point at a replaced entry, so it is emptied with each
    // registration.
    m_byCallName.clear();
}

bool ProcedureRegistry::Contains(const QString &qualifiedName) const
{
    std::lock_guard lock(m_mutex);
    return m_entries.contains(NormalisedName(qualifiedName));
}

ProcedureResult ProcedureRegistry::Run(Connection &connection, SqliteBackend &backend,
                                       const ProcedureCall &call)
{
    // A shared pointer, so the entry outlives a Register that replaces it during the call. The
    // mutex is let go before the function runs, because a procedure may call another one through
    // this registry.
    std::shared_ptr<const Entry> found;
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the lookup, so a call that fails on its name or count is kept too.
        if (m_recording)
            m_recorded.append(RecordedCall {call.Name(), call.Values(), call.NamedParams()});
        // Callers spell a procedure the same way every time: the name as given finds it
        // without normalising it again.
        found = m_byCallName.value(call.Name());
        if (!found) {
            found = m_entries.value(NormalisedName(call.Name()));
            if (!found)
                throw DbError(
                        errors::NoSuchProcedure, QStringLiteral("Embedded"),
                        QStringLiteral("Could not find stored procedure '%1'.").arg(call.Name()));
            // Spellings come from callers, so the cache is bounded; emptying it costs one
            // normalisation per name.
            if (m_byCallName.size() >= 4096)
                m_byCallName.clear();
            m_byCallName.insert(call.Name(), found);
        }
    }
    const Entry &entry = *found;
    const int given = call.Values().size();
    // With 3 values expected and 1 given, the error names parameter #2, the first one absent.
    if (entry.valueCount >= 0 && given < entry.valueCount)
        throw DbError(
                errors::ParameterMissing, QStringLiteral("Embedded"),
                QStringLiteral(
                        "Procedure or function '%1' expects parameter #%2, which was not supplied.")
                        .arg(call.Name())
                        .arg(given + 1));
    if (entry.valueCount >= 0 && given > entry.valueCount)
        throw DbError(errors::TooManyArguments, QStringLiteral("Embedded"),
                      QStringLiteral("Procedure or function %1 has too many arguments specified.")
                              .arg(call.Name()));
    ProcedureContext ctx(connection, backend, call);
    backend.beginProcedure();
    try {
        entry.fn(ctx);
    } catch (...) {
        // The backend hears of the failure before the error travels on, so its beginProcedure is
        // matched on this path too.
        backend.endProcedure(false);
        throw;
    }
    backend.endProcedure(true);
    return ctx.takeResult();
}

void ProcedureRegistry::StartRecording()
{
    detail::StartRecordingWrites();
    std::lock_guard lock(m_mutex);
    m_recording = true;
    m_recorded.clear();
}

QList<RecordedCall> ProcedureRegistry::StopRecording()
{
    detail::StopRecordingWrites();
    std::lock_guard lock(m_mutex);
    m_recording = false;
    // Hands the list over and leaves an empty one behind.
    return std::exchange(m_recorded, {});
}

QList<testing::WriteInfo> ProcedureRegistry::RecordedWrites() const
{
    return detail::RecordedWrites();
}

QList<RecordedCall> ProcedureRegistry::Recorded() const
{
    std::lock_guard lock(m_mutex);
    return m_recorded;
}

namespace {
std::mutex g_initMutex;
EmbeddedInitializer g_initializer;
} // namespace

void SetEmbeddedInitializer(EmbeddedInitializer init)
{
    std::lock_guard lock(g_initMutex);
    g_initializer = std::move(init);
}

EmbeddedInitializer GetEmbeddedInitializer()
{
    std::lock_guard lock(g_initMutex);
    // Returned as a copy, so the caller runs it without holding the mutex.
    return g_initializer;
}

} // namespace db
