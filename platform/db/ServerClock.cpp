/*
 * Keeps one clock for the whole process behind a mutex: a valid pinned time wins over the offset,
 * which is kept meanwhile and counts again after the pin is released.
 */
#include "ServerClock.h"

#include <atomic>
#include <mutex>

namespace db {

namespace {
std::mutex g_mutex;
QDateTime g_fixed;
qint64 g_offset = 0;
} // namespace

QDateTime ServerClock::Now()
{
    std::lock_guard lock(g_mutex);
    if (g_fixed.isValid())
        return g_fixed;
    return QDateTime::currentDateTime().addSecs(g_offset);
}

void ServerClock::Pin(const QDateTime &fixed)
{
    std::lock_guard lock(g_mutex);
    g_fixed = fixed;
}

void ServerClock::SetOffset(qint64 seconds)
{
    std::lock_guard lock(g_mutex);
    g_offset = seconds;
}

void ServerClock::Reset()
{
    std::lock_guard lock(g_mutex);
    g_fixed = QDateTime();
    g_offset = 0;
}

} // namespace db
