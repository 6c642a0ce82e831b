/*
 * Finds the installation's INI file and turns it into a database choice: an embedded data folder
 * or an ODBC connection string. LocateFile picks the path and LoadFrom reads it into an object;
 * ConnectionString and ConnectionProblem then work from those stored fields. Contains and Value
 * instead open the file again for each question. The ODBC string bypasses QSettings and is read
 * from the raw line, and ConnectionStringValue takes such strings apart.
 */
#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace settings {

namespace {

QString userConfigFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(QStringLiteral("cashier.ini"));
}

QString defaultDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("data"));
}

// Database/ConnectionString as its line holds it. The INI reader would end the value at a
// ";" and read "\\" as an escape, both of which a connection string uses as it stands.
QString rawConnectionString(const QString &iniPath)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // True only between a [Database] line and the next section header, so a ConnectionString key
    // in another section is ignored.
    bool inDatabase = false;
    QString value;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inDatabase = line.compare(QLatin1String("[Database]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inDatabase || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first "=" separates key from value; the later ones belong to the connection
        // string. "ConnectionString=SERVER=db;UID=x" gives "SERVER=db;UID=x".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0
            || line.left(eq).trimmed().compare(QLatin1String("ConnectionString"),
                                               Qt::CaseInsensitive)
                    != 0)
            continue;
        // The loop runs on to the end of the file, so if the key is repeated the last line wins.
        value = line.mid(eq + 1).trimmed();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"'))
            && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

// Walks the entries from left to right and returns the first one whose key matches any of keys, so
// the order in the string decides, not the order in keys. An entry with an empty value gives the
// same result as a missing one.
QString ConnectionStringValue(const QString &connectionString, const QStringList &keys)
{
    qsizetype i = 0;
    const qsizetype n = connectionString.size();
    while (i < n) {
        const qsizetype eq = connectionString.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = connectionString.mid(i, eq - i).trimmed();
        qsizetype end;
        QString value;
        // A braced value runs to the first "}", so it may hold ";" and keeps its spaces. In
        // "DRIVER={SQL Server};SERVER=db" eq is 6 and close is 18, which gives the 10 characters
        // "SQL Server"; the ";" at 19 makes the next entry start at 20. Without a closing brace
        // the value takes the rest of the string.
        if (eq + 1 < n && connectionString.at(eq + 1) == QLatin1Char('{')) {
            const qsizetype close = connectionString.indexOf(QLatin1Char('}'), eq + 2);
            value = connectionString.mid(eq + 2, (close < 0 ? n : close) - eq - 2);
            const qsizetype semi
                    = connectionString.indexOf(QLatin1Char(';'), close < 0 ? n : close + 1);
            end = semi < 0 ? n : semi;
        } else {
            const qsizetype semi = connectionString.indexOf(QLatin1Char(';'), eq + 1);
            end = semi < 0 ? n : semi;
            value = connectionString.mid(eq + 1, end - eq - 1).trimmed();
        }
        for (const QString &k : keys)
            if (key.compare(k, Qt::CaseInsensitive) == 0)
                return value;
        i = end + 1;
    }
    return QString();
}

// The path from CASHIER_INI is returned without checking that it exists, so a wrong one does not
// fall through to the other places; LoadFrom then uses its defaults. The folder of the program is
// known only once an application object exists. Empty means no file was found.
QString InstallationSettings::LocateFile()
{
    const QString env = qEnvironmentVariable("CASHIER_INI");
    if (!env.isEmpty())
        return env;
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath())
                                       .filePath(QStringLiteral("cashier.ini"));
        if (QFileInfo::exists(beside))
            return beside;
    }
    const QString user = userConfigFile();
    return QFileInfo::exists(user) ? user : QString();
}

InstallationSettings InstallationSettings::Load()
{
    return LoadFrom(LocateFile());
}

InstallationSettings InstallationSettings::LoadFrom(const QString &iniPath)
{
    InstallationSettings s;
    s.m_file = iniPath;
    // Without a file the member defaults stand: embedded back end, demo data on, no database
    // named.
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath)) {
        s.m_dataFolder = defaultDataFolder();
        return s;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    // Lower case matters, since IsEmbedded compares with "odbc" exactly; any other word means
    // embedded.
    s.m_backend = ini.value(QStringLiteral("Database/Backend"), QStringLiteral("embedded"))
                          .toString()
                          .trimmed()
                          .toLower();
    s.m_odbc = rawConnectionString(iniPath);
    // With a file, demo data is off unless asked for, the opposite of the member's default.
    s.m_demo = ini.value(QStringLiteral("Database/Demo"), false).toBool();
    QString folder = ini.value(QStringLiteral("Database/DataFolder")).toString();
    if (folder.isEmpty())
        folder = defaultDataFolder();
    else if (QDir::isRelativePath(folder))
        folder = QFileInfo(iniPath).absoluteDir().filePath(folder);
    s.m_dataFolder = folder;
    s.m_namesDatabase = s.m_backend == QLatin1String("odbc")
            || ini.contains(QStringLiteral("Database/DataFolder"))
            || ini.contains(QStringLiteral("Database/ConnectionString"));
    return s;
}

QString InstallationSettings::ConnectionString() const
{
    if (!IsEmbedded())
        return m_odbc;
    // Both arguments are filled in one pass, so a "%2" inside the folder name stays as it is. With
    // folder /srv/data and demo on the result is "Provider=Embedded;Data
    // Source=/srv/data;Demo=True".
    return QStringLiteral("Provider=Embedded;Data Source=%1%2")
            .arg(m_dataFolder, m_demo ? QStringLiteral(";Demo=True") : QString());
}

// Checks only that a server or DSN is named; it does not try to connect.
QString InstallationSettings::ConnectionProblem() const
{
    if (IsEmbedded())
        return QString();
    const QString server = ConnectionStringValue(m_odbc, {QStringLiteral("SERVER")});
    const QString dsn = ConnectionStringValue(m_odbc, {QStringLiteral("DSN")});
    if (server.trimmed().isEmpty() && dsn.trimmed().isEmpty())
        return QStringLiteral("The installation setting Database/ConnectionString names no "
                              "database server: it needs SERVER=... (or DSN=...). Please "
                              "contact the IT Department.");
    return QString();
}

bool InstallationSettings::Contains(const QString &key) const
{
    if (m_file.isEmpty() || !QFileInfo::exists(m_file))
        return false;
    return QSettings(m_file, QSettings::IniFormat).contains(key);
}

// The default stands in for a missing file or key; a key present with no text gives an empty
// string.
QString InstallationSettings::Value(const QString &key, const QString &defaultValue) const
{
    if (m_file.isEmpty() || !QFileInfo::exists(m_file))
        return defaultValue;
    QSettings ini(m_file, QSettings::IniFormat);
    return ini.value(key, defaultValue).toString();
}

} // namespace settings
