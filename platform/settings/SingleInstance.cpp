/*
 * Claims a lock file once, in the constructor, and keeps the outcome for AlreadyRunning. The
 * QLockFile member releases a held lock when the object is destroyed.
 */
#include "SingleInstance.h"
#include "UserSettings.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace settings {

namespace {

QString testProcessLockFile()
{
    // Static, so each call in this process gives the same path and two instances here compete for
    // one lock.
    static QTemporaryDir folder;
    return folder.isValid() ? folder.filePath(QStringLiteral("instance.lock")) : QString();
}

} // namespace

SingleInstance::SingleInstance()
    : SingleInstance(DefaultLockFile())
{
}

SingleInstance::SingleInstance(const QString &lockFile)
    : m_lock(std::make_unique<QLockFile>(lockFile))
{
    // Only a dead owner makes a lock stale: the first copy may run for days.
    m_lock->setStaleLockTime(0);
    // A wait of 0 makes one attempt, so a later copy learns its answer without delay.
    m_held = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultLockFile()
{
    if (qEnvironmentVariableIsSet("CASHIER_TEST")) {
        const QString file = testProcessLockFile();
        if (!file.isEmpty())
            return file;
    }
    const QString name = ApplicationTitle() + QStringLiteral(".lock");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The temporary folder may be shared between users, so the user's name goes into the file
    // name.
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
        return QDir(folder).filePath(
                QStringLiteral("%1-%2").arg(qEnvironmentVariable("USER"), name));
    }
    return QDir(folder).filePath(name);
}

} // namespace settings
