#include "ProcedureRegistry.h"

#include "SqliteBackend.h"

#include <QLocale>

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
    return m_call.Values().value(i).Text;
}

double ProcedureContext::Number(int i) const
{
    QString t = Text(i).trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? d : 0.0;
}

qint64 ProcedureContext::Integer(int i) const
{
    return qRound64(Number(i));
}

QVariant ProcedureContext::Named(const QString &name) const
{
    auto bare = [](QString n) { return n.startsWith(QLatin1Char('@')) ? n.mid(1) : n; };
    const QString want = bare(name);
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
    qint64 affected = 0;
    m_backend.runNative(sql, params, &affected);
    return affected;
}

void ProcedureContext::SetOutput(const QString &name, const QVariant &value)
{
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
    m_entries.insert(NormalisedName(qualifiedName),
                     Entry {qualifiedName, valueCount, std::move(fn)});
}

bool ProcedureRegistry::Contains(const QString &qualifiedName) const
{
    std::lock_guard lock(m_mutex);
    return m_entries.contains(NormalisedName(qualifiedName));
}

ProcedureResult ProcedureRegistry::Run(Connection &connection, SqliteBackend &backend,
                                       const ProcedureCall &call)
{
    Entry entry;
    {
        std::lock_guard lock(m_mutex);
        if (m_recording)
            m_recorded.append(RecordedCall {call.Name(), call.Values(), call.NamedParams()});
        auto it = m_entries.constFind(NormalisedName(call.Name()));
        if (it == m_entries.constEnd())
            throw DbError(errors::NoSuchProcedure, QStringLiteral("Embedded"),
                          QStringLiteral("Could not find stored procedure '%1'.").arg(call.Name()));
        entry = *it;
    }
    const int given = call.Values().size();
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
    entry.fn(ctx);
    return ctx.takeResult();
}

void ProcedureRegistry::StartRecording()
{
    std::lock_guard lock(m_mutex);
    m_recording = true;
    m_recorded.clear();
}

QList<RecordedCall> ProcedureRegistry::StopRecording()
{
    std::lock_guard lock(m_mutex);
    m_recording = false;
    return std::exchange(m_recorded, {});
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
    return g_initializer;
}

} // namespace db
