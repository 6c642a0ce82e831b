#pragma once

#include <QString>

namespace settings {

// The installation's settings: one INI file, found through CASHIER_INI, else
// "cashier.ini" beside the program, else "cashier.ini" in the user's configuration
// folder. Without any file, or with one that names no database, the program runs on
// the embedded demo database in the user's data folder.
//
//   [Database]
//   Backend=embedded            ; or odbc
//   DataFolder=/var/lib/cashier ; embedded: the folder of the seven database files
//   Demo=false                  ; embedded: fill a new data folder with demo data
//   ConnectionString=...        ; odbc: DRIVER={FreeTDS};SERVER=...;UID=...;PWD=...
//
//   [Security]                  ; the password scrambler's key and start value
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

    // The database layer's connection string for the configured back end. The ODBC
    // string is read whole, as written on its line (";" and "\\" are its own), with or
    // without surrounding double quotes.
    QString ConnectionString() const;
    // Empty when the connection settings can be used; else a message for the user, which
    // never shows the connection string (it may hold a password).
    QString ConnectionProblem() const;

    // Whether the file names the database itself (a data folder, a connection string or
    // the ODBC back end); without that the program runs on its own demo folder.
    bool NamesDatabase() const { return m_namesDatabase; }
    // Whether the file holds the value, "Section/Key".
    bool Contains(const QString &key) const;

    // Any other installation value, "Section/Key".
    QString Value(const QString &key, const QString &defaultValue = QString()) const;

private:
    QString m_file;
    QString m_backend = QStringLiteral("embedded");
    QString m_dataFolder;
    QString m_odbc;
    bool m_demo = true;
    bool m_namesDatabase = false;
};

// The value of the first of keys (any letter case) in a "key=value;..." connection string;
// a value in braces ("DRIVER={SQL Server}", "PWD={a;b}") is given without them. Empty when
// no key is there.
QString ConnectionStringValue(const QString &connectionString, const QStringList &keys);

} // namespace settings
