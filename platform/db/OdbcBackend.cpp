/*
 * Runs statements and stored-procedure calls on an ODBC source through Qt's SQL classes and
 * returns the results as Recordsets. Each backend object registers its own named Qt connection in
 * open and gives it up in close; m_name is non-empty just while that registration exists. execute
 * and call both prepare, bind by position, run, and then hand the query to readAll, which walks
 * through the result sets. Failures reported by the driver become DbError through toError, with
 * the server's own number where there is one.
 */
#include "Backend.h"
#include "Currency.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace db {

namespace {

// A value as Qt's ODBC driver binds it with its own type. Currency has no type there: it
// goes as its exact decimal text, which the server converts to the declared money or
// decimal without rounding.
QVariant odbcValue(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().Plain();
    // Drivers may end a bound text at its first NUL, and the shorter text could then
    // match what was never typed.
    if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
        throw DbError(errors::Backend, QStringLiteral("ODBC"),
                      QStringLiteral("A value holds a NUL character, which cannot be sent to the "
                                     "server."));
    return v;
}

// A number of a procedure call as a number: whole numbers as integers, others as doubles.
QVariant numberValue(const QString &text)
{
    // "42" goes as an integer and "1.50" as the double 1.5. Whole numbers too large for 64 bits
    // also become doubles, and text that is no number goes on as trimmed text.
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok)
        return whole;
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(t);
}

// SQL Server (or any ODBC source): statement texts and calls go unchanged; values are
// bound as parameters.
class OdbcBackend final : public Backend
{
public:
    ~OdbcBackend() override { close(); }

    QString sourceName() const override { return QStringLiteral("ODBC"); }

    void open(const QString &connectionString) override
    {
        close();
        // Qt keeps connections in a process-wide registry by name, and adding a name again
        // replaces the earlier connection. A fresh UUID keeps several backends apart.
        m_name = QStringLiteral("odbc-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        m_db.setDatabaseName(connectionString);
        if (!m_db.open()) {
            // The driver's message; the connection string (which may hold a password) is not
            // repeated.
            const QSqlError err = m_db.lastError();
            // The error is copied before the handle is dropped, and the handle is dropped before
            // removeDatabase, which expects that no QSqlDatabase still refers to the name.
            // Clearing m_name afterwards makes a later close do nothing.
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            m_name.clear();
            throw toError(err);
        }
    }

    void close() override
    {
        // Nothing is registered before the first open, after a failed one or after an earlier
        // close, so repeated calls and the destructor are harmless.
        if (m_name.isEmpty())
            return;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

    bool isOpen() const override { return !m_name.isEmpty() && m_db.isOpen(); }

    Recordset execute(const QString &sql, const QVariantList &params,
                      qint64 *recordsAffected) override
    {
        QSqlQuery q(m_db);
        // Has numeric columns delivered as text instead of doubles, so that decimal amounts keep
        // their digits.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql))
            throw toError(q.lastError());
        for (const QVariant &p : params)
            q.addBindValue(odbcValue(p));
        if (!q.exec())
            throw toError(q.lastError());
        // Read before readAll moves on to further results, so it is the count of the first one. A
        // driver that cannot tell reports -1, which becomes 0.
        if (recordsAffected)
            *recordsAffected = q.numRowsAffected() < 0 ? 0 : q.numRowsAffected();
        QList<Recordset> sets = readAll(q);
        // A batch may yield several result sets and the caller gets the last; a statement without
        // any gives an empty Recordset.
        return sets.isEmpty() ? Recordset() : sets.last();
    }

    ProcedureResult call(Connection &, const ProcedureCall &call) override
    {
        QString text;
        QStringList marks;
        for (int i = 0; i < call.Values().size(); ++i)
            marks << QStringLiteral("?");
        // Without named parameters the ODBC call escape is used, as in {? = call P(?,?)}. Named
        // ones need EXEC, with the positional values first: EXEC ? = P ?, @A = ?, @B = ? OUTPUT.
        // In both forms the return value is the first marker.
        if (call.NamedParams().isEmpty()) {
            text = QStringLiteral("{%1call %2(%3)}")
                           .arg(call.WantsReturnValue() ? QStringLiteral("? = ") : QString(),
                                call.Name(), marks.join(QLatin1Char(',')));
        } else {
            QStringList args = marks;
            for (const NamedParam &p : call.NamedParams()) {
                const QString name
                        = p.Name.startsWith(QLatin1Char('@')) ? p.Name : QLatin1Char('@') + p.Name;
                args << name + QStringLiteral(" = ?")
                                + (p.Dir == Direction::Input ? QString()
                                                             : QStringLiteral(" OUTPUT"));
            }
            text = QStringLiteral("EXEC %1%2 %3")
                           .arg(call.WantsReturnValue() ? QStringLiteral("? = ") : QString(),
                                call.Name(), args.join(QStringLiteral(", ")));
        }
        QSqlQuery q(m_db);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(text))
            throw toError(q.lastError());
        // Binding follows the order of the markers: return value, positional values, named
        // parameters. A change to the text built above has to be matched here.
        int index = 0;
        if (call.WantsReturnValue())
            q.bindValue(index++, 0, QSql::Out);
        for (const ProcValue &v : call.Values())
            q.bindValue(index++,
                        v.Kind == ValueKind::Number ? numberValue(v.Text) : odbcValue(v.Text));
        // Holds the bind positions of the parameters that come back. With a return value, one
        // positional value, an input @A and an output @B, the positions are 0 to 3 and this list
        // is just 3.
        QList<int> outputs;
        for (const NamedParam &p : call.NamedParams()) {
            const QSql::ParamType type = p.Dir == Direction::Input ? QSql::In
                    : p.Dir == Direction::Output                   ? QSql::Out
                                                                   : QSql::InOut;
            if (type != QSql::In)
                outputs << index;
            // An unset value still fills its marker; it goes as a null QString because an invalid
            // QVariant would carry no type.
            q.bindValue(index++, p.Value.isValid() ? odbcValue(p.Value) : QVariant(QString()),
                        type);
        }
        if (!q.exec())
            throw toError(q.lastError());
        ProcedureResult result;
        // SQL Server sends output and return values behind the result sets, so the sets are read
        // to their end first.
        result.Recordsets = readAll(q);
        // k steps through outputs in the order it was filled, so this loop must skip the same
        // parameters as the binding loop. "@Total" is stored under "TOTAL".
        int k = 0;
        for (const NamedParam &p : call.NamedParams()) {
            if (p.Dir == Direction::Input)
                continue;
            const QString key = p.Name.startsWith(QLatin1Char('@')) ? p.Name.mid(1) : p.Name;
            result.Outputs.insert(key.toUpper(), q.boundValue(outputs.value(k++)));
        }
        if (call.WantsReturnValue())
            result.ReturnValue = q.boundValue(0);
        return result;
    }

    void begin() override
    {
        if (!m_db.transaction())
            throw toError(m_db.lastError());
    }
    void commit() override
    {
        if (!m_db.commit())
            throw toError(m_db.lastError());
    }
    void rollback() override
    {
        if (!m_db.rollback())
            throw toError(m_db.lastError());
    }

    void setDefaultDatabase(const QString &name) override
    {
        // SQL Server switches with USE; other ODBC sources (the tests' SQLite) have one database.
        if (m_db.driver()->dbmsType() != QSqlDriver::MSSqlServer)
            return;
        QSqlQuery q(m_db);
        // USE takes no bound parameter, so the name stands in brackets. A "]" within it would end
        // the quoting early and is dropped: "A]B" becomes [AB].
        if (!q.exec(QStringLiteral("USE [%1]").arg(QString(name).remove(QLatin1Char(']')))))
            throw toError(q.lastError());
    }

private:
    // IsLostConnection recognises a broken link by the number kept here. A native code that is
    // empty or not a plain number becomes errors::Backend, and the general error text stands in
    // when the driver gives no database text.
    DbError toError(const QSqlError &e) const
    {
        bool ok = false;
        long number = e.nativeErrorCode().toLong(&ok);
        if (!ok)
            number = errors::Backend;
        QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        return DbError(number, sourceName(), text);
    }

    static QList<Recordset> readAll(QSqlQuery &q)
    {
        QList<Recordset> sets;
        do {
            // In a do-while loop, continue goes to the condition, so nextResult still runs and a
            // result without rows, such as an UPDATE in a batch, is passed over.
            if (!q.isSelect())
                continue;
            // The column names are taken before any row is fetched, so a query that finds nothing
            // still gives a Recordset with its fields.
            const QSqlRecord rec = q.record();
            QStringList names;
            for (int i = 0; i < rec.count(); ++i)
                names << rec.fieldName(i);
            QList<QVector<QVariant>> rows;
            while (q.next()) {
                QVector<QVariant> row(rec.count());
                // NULL becomes an invalid QVariant whatever the column's type, so readers have one
                // form of it to test for.
                for (int i = 0; i < rec.count(); ++i)
                    row[i] = q.isNull(i) ? QVariant() : q.value(i);
                rows.append(std::move(row));
            }
            sets.append(Recordset(names, std::move(rows)));
        } while (q.nextResult());
        return sets;
    }

    QString m_name;
    QSqlDatabase m_db;
};

} // namespace

// The backend comes back closed; open has to succeed before statements can run.
std::unique_ptr<Backend> makeOdbcBackend()
{
    return std::make_unique<OdbcBackend>();
}

} // namespace db
