/*
 * Reads and writes per-user text values in an INI file. Each GetSetting and SaveSetting asks
 * UserSettingsFile for the path again, so a redirect takes effect from the next call.
 */
#include "UserSettings.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

namespace settings {

namespace {

// Holds the redirect for the whole process; empty means none.
QString &redirectedFile()
{
    static QString file;
    return file;
}

QString userFile()
{
    // Built only to learn which path Qt gives these names.
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, ApplicationTitle(),
                         ApplicationTitle());
    return user.fileName();
}

QString testProcessFile()
{
    static QTemporaryDir folder;
    return folder.isValid() ? folder.filePath(QStringLiteral("user-settings.ini")) : QString();
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Cashier System");
}

// An explicit redirect wins even under CASHIER_TEST; the user's own file comes last.
QString UserSettingsFile()
{
    if (!redirectedFile().isEmpty())
        return redirectedFile();
    if (qEnvironmentVariableIsSet("CASHIER_TEST")) {
        const QString file = testProcessFile();
        if (!file.isEmpty())
            return file;
    }
    return userFile();
}

void UseUserSettingsFile(const QString &iniPath)
{
    redirectedFile() = iniPath;
}

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings store(UserSettingsFile(), QSettings::IniFormat);
    store.beginGroup(section);
    // Only an absent key gives the default; a stored empty text comes back empty.
    if (!store.contains(key))
        return defaultValue;
    // A hand-edited value with unquoted commas reads back as a list; the commas are text.
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool SaveSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings store(UserSettingsFile(), QSettings::IniFormat);
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    // Writes now, so that status below reports a failed write.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace settings
