#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {

// One entry of a connection's error list.
struct Error
{
    long Number = 0;
    QString Source;
    QString Description; // the server's reason, as the user is shown it
    QString Statement = {}; // the statement that failed, where the back end names it
};

// The one error type a failed database command raises.
class DbError : public std::runtime_error
{
public:
    explicit DbError(Error e);
    DbError(long number, const QString &source, const QString &description);

    const Error &error() const { return m_error; }
    long Number() const { return m_error.Number; }
    const QString &Source() const { return m_error.Source; }
    const QString &Description() const { return m_error.Description; }
    const QString &Statement() const { return m_error.Statement; }
    // What the user is shown: "Error <number> (<source>): <description>".
    QString Text() const;

private:
    Error m_error;
};

// Error numbers the layer raises itself (the servers' own numbers pass through unchanged).
namespace errors {
constexpr long ItemNotFound = 3265; // field name not in the record set
constexpr long NotOpen = 3704; // operation on a closed connection or record set
constexpr long NoCurrentRecord = 3021; // EOF or BOF
constexpr long UnsupportedForm = 50001; // statement form the embedded back end does not know
constexpr long WouldWaitInProcess = 50002; // write that would wait on our own open transaction
constexpr long NoSuchProcedure = 2812; // as SQL Server reports it
constexpr long ParameterMissing = 201; // too few values
constexpr long TooManyArguments = 8144; // too many values
constexpr long Transaction = 50003; // commit or rollback without a transaction
constexpr long Backend = 50004; // anything else the back end reports
constexpr long LockTimeout = 1222; // another program held a lock past the busy timeout
} // namespace errors

// Whether an error means the connection to the server is gone (the embedded server's
// I/O error, a broken link to SQL Server): the connection is of no more use until it is
// opened again.
bool IsLostConnection(const Error &e);

} // namespace db
