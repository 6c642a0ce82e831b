#include "Server.h"

#include "Procedures.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"

#include <QDirIterator>
#include <QFile>
#include <mutex>

namespace server {

namespace {

db::SqliteBackend &embedded(db::Connection &connection)
{
    auto *backend = dynamic_cast<db::SqliteBackend *>(connection.backend());
    if (!backend)
        throw db::DbError(db::errors::Backend, QStringLiteral("Embedded"),
                          QStringLiteral("Not an embedded connection."));
    return *backend;
}

QString resourceText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::errors::Backend, QStringLiteral("Embedded"),
                          QStringLiteral("Missing server resource %1.").arg(path));
    return QString::fromUtf8(f.readAll());
}

bool wantsDemo(const QString &connectionString)
{
    for (const QString &part : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (p.compare(QLatin1String("Demo=True"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void CreateSchema(db::Connection &connection)
{
    // One file per database; statements name their tables with the database in front.
    db::SqliteBackend &backend = embedded(connection);
    for (const QString &name : db::SqliteBackend::DatabaseNames())
        backend.runNative(resourceText(QStringLiteral(":/server/schema/%1.sql").arg(name)));
}

void LoadDemoData(db::Connection &connection)
{
    db::SqliteBackend &backend = embedded(connection);
    // Every file of demo/, in name order, in one transaction.
    backend.runNative(QStringLiteral("BEGIN"));
    try {
        QStringList files;
        QDirIterator it(QStringLiteral(":/server/demo"));
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString &file : files)
            backend.runNative(resourceText(file));
        backend.runNative(QStringLiteral("COMMIT"));
    } catch (...) {
        backend.runNative(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterProcedures(db::ProcedureRegistry::Instance());
        db::SetEmbeddedInitializer([](db::Connection &connection, bool newFolder) {
            CreateSchema(connection);
            if (newFolder && wantsDemo(connection.ConnectionString()))
                LoadDemoData(connection);
        });
    });
}

} // namespace server
