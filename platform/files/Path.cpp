/*
 * Finds the file on disk that a Windows-style path means. ResolvePath turns backslashes into
 * slashes and walks the components, looking each up in the folder resolved so far, so a corrected
 * folder name is used for the next lookup. FileExists applies the same walk before testing for a
 * file.
 */
#include "Path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace files {

namespace {

// The entry of `folder` whose name equals `name` ignoring case; empty when none.
QString matchEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Tried first so that an exact name wins when several entries differ only in case. Otherwise
    // the first match in listing order is taken.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries
            = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace

QString ResolvePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));

    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString result = absolute ? QStringLiteral("/") : QString();
    bool onDisk = true; // false once a component is missing: the rest is kept as given
    for (const QString &part : parts) {
        QString name = part;
        // "." and ".." are copied as they are. After the first missing component no more lookups
        // are made.
        if (onDisk && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString found = matchEntry(result, part);
            if (found.isEmpty())
                onDisk = false;
            else
                name = found;
        }
        if (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
            result += QLatin1Char('/');
        result += name;
    }
    // Splitting dropped a trailing separator, so it is put back; a bare "/" already has it.
    if (p.endsWith(QLatin1Char('/')) && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(ResolvePath(path));
    return info.exists() && info.isFile();
}

} // namespace files
