#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace settings {

// One copy of the program per user. The first copy holds a lock file for as long as
// its SingleInstance object lives; a later copy sees AlreadyRunning():
//
//   static settings::SingleInstance instance;
//   if (instance.AlreadyRunning()) { MsgBox("Application is already running"); ... }
//
// A lock left behind by a copy that crashed is taken over. Under CTest (CASHIER_TEST
// set) the default lock file belongs to the test process, so tests running side by side
// do not see each other; a test can still hold the lock to play the first copy.
class SingleInstance
{
public:
    SingleInstance();
    explicit SingleInstance(const QString &lockFile);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool AlreadyRunning() const { return !m_held; }

    // The user's lock file: in the per-user runtime folder, else in the temporary folder.
    static QString DefaultLockFile();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace settings
