/*
 * Picks the folder by what exists on disk at the time of the call.
 */
#include "ReportFolder.h"

#include <QDir>
#include <QFileInfo>

QString ReportFolderFor(const QString &programFolder, const QString &clientName)
{
    const QDir program(programFolder);
    const QString own = program.filePath(QStringLiteral("Reports_") + clientName);
    // A plain file of that name does not count.
    if (QFileInfo(own).isDir())
        return own;
    const QString demo = program.filePath(QStringLiteral("Reports_DEMO"));
    return QFileInfo(demo).isDir() ? demo : own;
}
