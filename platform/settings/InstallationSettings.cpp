#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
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

} // namespace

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
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath)) {
        s.m_dataFolder = defaultDataFolder();
        return s;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    s.m_backend = ini.value(QStringLiteral("Database/Backend"), QStringLiteral("embedded"))
                          .toString()
                          .trimmed()
                          .toLower();
    // An unquoted value with commas comes back as a list; the commas belong to it.
    const QVariant cs = ini.value(QStringLiteral("Database/ConnectionString"));
    s.m_odbc = cs.typeId() == QMetaType::QStringList ? cs.toStringList().join(QLatin1Char(','))
                                                     : cs.toString();
    s.m_demo = ini.value(QStringLiteral("Database/Demo"), false).toBool();
    QString folder = ini.value(QStringLiteral("Database/DataFolder")).toString();
    if (folder.isEmpty())
        folder = defaultDataFolder();
    else if (QDir::isRelativePath(folder))
        folder = QFileInfo(iniPath).absoluteDir().filePath(folder);
    s.m_dataFolder = folder;
    return s;
}

QString InstallationSettings::ConnectionString() const
{
    if (!IsEmbedded())
        return m_odbc;
    return QStringLiteral("Provider=Embedded;Data Source=%1%2")
            .arg(m_dataFolder, m_demo ? QStringLiteral(";Demo=True") : QString());
}

QString InstallationSettings::Value(const QString &key, const QString &defaultValue) const
{
    if (m_file.isEmpty() || !QFileInfo::exists(m_file))
        return defaultValue;
    QSettings ini(m_file, QSettings::IniFormat);
    return ini.value(key, defaultValue).toString();
}

} // namespace settings
