/*
 * Sets up the embedded SQLite server: it registers the procedures and installs an initializer that
 * prepares each connection as it opens. The initializer brings the schema up to date first and
 * then, for a new folder whose connection string asks for it, loads the demo data. A hash of the
 * schema files, stored in the billing database, lets later opens skip the work. Schema and demo
 * data are each applied in their own transaction, rolled back as a whole on failure.
 */
#include "Server.h"

#include "Procedures.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <mutex>

namespace server {

namespace {

// Gives access to the SQLite back end behind a connection; any other kind, or none, makes the cast
// null and throws. The connection keeps ownership.
db::SqliteBackend &embedded(db::Connection &connection)
{
    auto *backend = dynamic_cast<db::SqliteBackend *>(connection.backend());
    if (!backend)
        throw db::DbError(db::errors::Backend, QStringLiteral("Embedded"),
                          QStringLiteral("Not an embedded connection."));
    return *backend;
}

// Throws when the resource can't be opened, so a missing file stops the set-up instead of passing
// as an empty script.
QString resourceText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::errors::Backend, QStringLiteral("Embedded"),
                          QStringLiteral("Missing server resource %1.").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Looks for a Demo=True part in any letter case. Spaces around a part are ignored but not those
// inside it, so "; demo=true" matches and "Demo = True" does not.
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

// Columns a newer schema file declares for a table that an older data folder already
// has: CREATE TABLE IF NOT EXISTS leaves such tables alone, so they are added here. The
// schema is built once in a scratch database to learn what each table should hold.
void AddMissingColumns(db::SqliteBackend &backend)
{
    // The process ID in the folder name keeps two running programs apart. The scratch folder is
    // new, so the nested CreateSchema does not come back into this function, and without Demo=True
    // no demo data is loaded.
    db::Connection scratchOwner;
    scratchOwner.Open(QStringLiteral("Provider=Embedded;Data Source=%1")
                              .arg(QDir::temp()
                                           .filePath(QStringLiteral("cashier-schema-%1"))
                                           .arg(QCoreApplication::applicationPid())));
    // Opening it created the current schema there (the initializer runs on every open).
    auto *scratch = dynamic_cast<db::SqliteBackend *>(scratchOwner.backend());
    // Kept now because the back end is not to be used once the scratch connection is closed.
    const QString folder = scratch->dataFolder();
    for (const QString &name : db::SqliteBackend::DatabaseNames()) {
        const QString database = name.toLower();
        db::Recordset tables = scratch->runNative(
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                        .arg(database));
        for (tables.MoveFirst(); !tables.Eof(); tables.MoveNext()) {
            const QString table = tables.Text(QStringLiteral("name"));
            db::Recordset have = backend.runNative(
                    QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table));
            // Names are compared in lower case, as SQLite ignores case in column names.
            QSet<QString> present;
            for (have.MoveFirst(); !have.Eof(); have.MoveNext())
                present.insert(have.Text(QStringLiteral("name")).toLower());
            db::Recordset want = scratch->runNative(
                    QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table));
            for (want.MoveFirst(); !want.Eof(); want.MoveNext()) {
                const QString column = want.Text(QStringLiteral("name"));
                // Key columns are passed over because SQLite can't add a PRIMARY KEY column to an
                // existing table.
                if (present.contains(column.toLower())
                    || want.Fields(QStringLiteral("pk")).AsInt() != 0)
                    continue;
                const QString type = want.Text(QStringLiteral("type"));
                const QString upper = type.toUpper();
                QString definition = column + QLatin1Char(' ') + type;
                if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("TEXT")))
                    definition += QStringLiteral(" COLLATE CI");
                else if (upper.contains(QLatin1String("DATE"))
                         || upper.contains(QLatin1String("TIME")))
                    definition += QStringLiteral(" COLLATE DT");
                const db::Field def = want.Fields(QStringLiteral("dflt_value"));
                // SQLite refuses to add a NOT NULL column without a default, so NOT NULL is
                // carried over just where one exists. The default comes back as SQL text, quotes
                // included, and is appended as it stands.
                if (!def.IsNull()) {
                    if (want.Fields(QStringLiteral("notnull")).AsInt() != 0)
                        definition += QStringLiteral(" NOT NULL");
                    definition += QStringLiteral(" DEFAULT ") + def.AsString();
                }
                backend.runNative(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3")
                                          .arg(database, table, definition));
            }
        }
    }
    // Closed before the folder is removed, since Windows won't delete files that are still open.
    scratchOwner.Close();
    QDir(folder).removeRecursively();
}

void CreateSchema(db::Connection &connection)
{
    // One file per database; statements name their tables with the database in front.
    db::SqliteBackend &backend = embedded(connection);
    QStringList texts;
    for (const QString &name : db::SqliteBackend::DatabaseNames())
        texts << resourceText(QStringLiteral(":/server/schema/%1.sql").arg(name));
    // The null character between the texts makes their boundaries count: "ab" and "c" hash
    // differently from "a" and "bc".
    const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(texts.join(QChar(0)).toUtf8(), QCryptographicHash::Sha256)
                    .toHex());
    // A folder already on this schema needs nothing, and reading it writes nothing (the
    // saves open connections of their own while another may hold a transaction).
    db::Recordset marker
            = backend.runNative(QStringLiteral("SELECT name FROM billing.sqlite_master WHERE type "
                                               "= 'table' AND name = 'tbEmbeddedSchema'"));
    // The table is looked up first because selecting from one that does not exist would fail on a
    // new folder.
    if (!marker.Eof()) {
        db::Recordset stored
                = backend.runNative(QStringLiteral("SELECT Hash FROM billing.tbEmbeddedSchema"));
        if (!stored.Eof() && stored.Text(QStringLiteral("Hash")) == hash)
            return;
    }
    // Through the back end, so the in-process wait check sees this transaction too.
    backend.begin();
    try {
        for (const QString &text : texts)
            backend.runNative(text);
        // Runs after the schema texts, so whole tables that were missing exist by now and just
        // columns remain to be added.
        if (!backend.createdNewFolder())
            AddMissingColumns(backend);
        backend.runNative(
                QStringLiteral("CREATE TABLE IF NOT EXISTS billing.tbEmbeddedSchema (Hash TEXT)"));
        // Clearing first keeps a single row. The hash is saved in the same transaction as the
        // schema, so a failed update leaves the old one and the next open tries again.
        backend.runNative(QStringLiteral("DELETE FROM billing.tbEmbeddedSchema"));
        backend.runNative(QStringLiteral("INSERT INTO billing.tbEmbeddedSchema (Hash) VALUES (?)"),
                          {hash});
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }
}

void LoadDemoData(db::Connection &connection)
{
    db::SqliteBackend &backend = embedded(connection);
    // Every file of demo/, in name order, in one transaction.
    backend.begin();
    try {
        QStringList files;
        QDirIterator it(QStringLiteral(":/server/demo"), {QStringLiteral("*.sql")}, QDir::Files);
        while (it.hasNext())
            files << it.next();
        // The iterator promises no order, so sorting is what makes the name order hold.
        files.sort();
        for (const QString &file : files)
            backend.runNative(resourceText(file));
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }
}

QString DemoSecurityFile()
{
    return QStringLiteral(":/server/demo/security.ini");
}

void Install()
{
    // Repeated or simultaneous calls do the work once; if it throws, std::call_once lets the next
    // call try again.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterProcedures(db::ProcedureRegistry::Instance());
        db::SetEmbeddedInitializer([](db::Connection &connection, bool newFolder) {
            // The schema goes first because the demo scripts need its tables.
            CreateSchema(connection);
            if (newFolder && wantsDemo(connection.ConnectionString()))
                LoadDemoData(connection);
        });
    });
}

} // namespace server
