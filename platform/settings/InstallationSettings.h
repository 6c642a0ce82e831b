#pragma once

#include <QString>

namespace settings {

// The installation's settings: one INI file, found through CASHIER_INI, else
// "cashier.ini" beside the program, else "cashier.ini" in the user's configuration
// folder. Without any file the program runs on the embedded demo database.
//
//   [Database]
//   Backend=embedded            ; or odbc
//   DataFolder=/var/lib/cashier ; embedded: the folder of the seven database files
//   Demo=false                  ; embedded: fill a new data folder with demo data
//   ConnectionString=...        ; odbc: DRIVER={FreeTDS};SERVER=...;UID=...;PWD=...
//
// The connection string may hold a password: it is never logged or shown.
class InstallationSettings
{
public:
    static QString LocateFile();
    static InstallationSettings Load();
    static InstallationSettings LoadFrom(const QString &iniPath);

    QString FilePath() const { return m_file; }
    bool IsEmbedded() const { return m_backend != QLatin1String("odbc"); }
    QString DataFolder() const { return m_dataFolder; }
    bool Demo() const { return m_demo; }

    // The database layer's connection string for the configured back end.
    QString ConnectionString() const;

    // Any other installation value, "Section/Key".
    QString Value(const QString &key, const QString &defaultValue = QString()) const;

private:
    QString m_file;
    QString m_backend = QStringLiteral("embedded");
    QString m_dataFolder;
    QString m_odbc;
    bool m_demo = true;
};

} // namespace settings
