#pragma once

#include <QDateTime>

namespace db {

// The embedded server's clock (GetDate()). Tests pin it; the ODBC back end asks
// the real server instead.
class ServerClock
{
public:
    static QDateTime Now();
    // Pins the clock to a fixed time; an invalid time releases it.
    static void Pin(const QDateTime &fixed);
    // Moves the clock by an offset from the machine's time.
    static void SetOffset(qint64 seconds);
    static void Reset();
};

} // namespace db
