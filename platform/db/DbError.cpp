#include "DbError.h"

namespace db {

DbError::DbError(Error e)
    : std::runtime_error(QStringLiteral("%1 (%2): %3")
                                 .arg(e.Source)
                                 .arg(e.Number)
                                 .arg(e.Description)
                                 .toStdString())
    , m_error(std::move(e))
{
}

DbError::DbError(long number, const QString &source, const QString &description)
    : DbError(Error {number, source, description})
{
}

bool IsLostConnection(const Error &e)
{
    if (e.Source == QLatin1String("Embedded"))
        return (e.Number & 0xff) == 10; // SQLITE_IOERR and its extended codes
    // Connection reset or aborted, no process at the other end of the pipe.
    return e.Number == 10054 || e.Number == 10053 || e.Number == 233
            || e.Description.contains(QLatin1String("Communication link failure"),
                                      Qt::CaseInsensitive);
}

QString DbError::Text() const
{
    return QStringLiteral("Error %1 (%2): %3").arg(Number()).arg(Source(), Description());
}

} // namespace db
