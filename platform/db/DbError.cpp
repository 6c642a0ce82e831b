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

QString DbError::Text() const
{
    return QStringLiteral("Error %1 (%2): %3").arg(Number()).arg(Source(), Description());
}

} // namespace db
