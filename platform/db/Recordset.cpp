/*
 * Keeps a query's rows in memory with a cursor over them, and can write one row at a time back to
 * its table. The cursor m_pos runs from -1 (before the first row) to the row count (past the
 * last); reading a field needs a position between these. For writing, bindSource must have named a
 * connection, a table and a lock type first; then AddNew or SetField opens an edit, and Update
 * turns it into one INSERT or UPDATE. Field converts a single value to the type the caller asks
 * for.
 */
#include "Recordset.h"

#include "Connection.h"
#include "DbError.h"
#include "TextForms.h"

#include <QLocale>
#include <QRegularExpression>

namespace db {

namespace {

DbError layerError(long number, const QString &text)
{
    return DbError(number, QStringLiteral("Recordset"), text);
}

} // namespace

bool Field::IsDate() const
{
    return m_value.typeId() == QMetaType::QDateTime || m_value.typeId() == QMetaType::QDate;
}

QString Field::AsString() const
{
    if (IsNull())
        return QString();
    switch (m_value.typeId()) {
    case QMetaType::QDateTime:
        return GeneralDateText(m_value.toDateTime());
    case QMetaType::QDate:
        return GeneralDateText(m_value.toDate());
    case QMetaType::Bool:
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return PlainText(m_value.toDouble());
    default:
        return m_value.toString();
    }
}

double Field::AsDouble() const
{
    if (IsNull())
        return 0.0;
    // True counts as -1 here and in AsLong, as in Visual Basic, so code that compares with 1 does
    // not match it.
    if (m_value.typeId() == QMetaType::Bool)
        return m_value.toBool() ? -1.0 : 0.0;
    bool ok = false;
    double d = m_value.toDouble(&ok);
    if (ok)
        return d;
    // The second try is for text with group separators: "1,234.5" fails above and reads as 1234.5
    // here.
    QString t = m_value.toString().trimmed();
    t.remove(QLatin1Char(','));
    d = QLocale::c().toDouble(t, &ok);
    return ok ? d : 0.0;
}

qint64 Field::AsLong() const
{
    if (IsNull())
        return 0;
    // Integers skip the double, which could not hold each one above 2^53 exactly. Other values are
    // rounded, not cut: "2.6" gives 3.
    switch (m_value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return m_value.toLongLong();
    case QMetaType::Bool:
        return m_value.toBool() ? -1 : 0;
    default:
        return qRound64(AsDouble());
    }
}

bool Field::AsBool() const
{
    if (IsNull())
        return false;
    switch (m_value.typeId()) {
    case QMetaType::Bool:
        return m_value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return m_value.toDouble() != 0.0;
    default: {
        // Text counts as true when it is "true" in any case or a number other than zero: "1" and
        // "-1" are true, "0.0" and "abc" are false.
        const QString t = m_value.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty())
            return false;
        bool ok = false;
        double d = QLocale::c().toDouble(t, &ok);
        return ok && d != 0.0;
    }
    }
}

QDateTime Field::AsDate() const
{
    if (IsNull())
        return QDateTime();
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime();
    if (m_value.typeId() == QMetaType::QDate)
        return QDateTime(m_value.toDate(), QTime(0, 0));
    return ParseDateText(m_value.toString().trimmed()).value_or(QDateTime());
}

Recordset::Recordset(QStringList columns, QList<QVector<QVariant>> rows, CursorLocation location)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
    , m_open(true)
    , m_location(location)
{
}

void Recordset::Close()
{
    // The column names stay, so FieldNames still answers after closing, while reading a field
    // raises NotOpen.
    m_open = false;
    m_rows.clear();
    m_pos = 0;
}

bool Recordset::Eof() const
{
    // A position before the first row counts as the end as well, so MoveNext from there raises an
    // error rather than entering row 0.
    return !m_open || m_pos >= m_rows.size() || m_pos < 0;
}

bool Recordset::Bof() const
{
    return !m_open || m_rows.isEmpty() || m_pos < 0;
}

void Recordset::MoveNext()
{
    if (Eof())
        throw layerError(
                errors::NoCurrentRecord,
                QStringLiteral(
                        "Either BOF or EOF is True, or the current record has been deleted."));
    // Each move drops the pending edit without sending it: an Update that follows finds neither
    // flag set and returns at once.
    m_adding = m_editing = false;
    ++m_pos;
}

void Recordset::MoveFirst()
{
    m_adding = m_editing = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    m_adding = m_editing = false;
    m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1;
}

void Recordset::MovePrevious()
{
    m_adding = m_editing = false;
    // Stops at -1 however often it is called; from past the end it goes to the last row.
    if (m_pos >= 0)
        --m_pos;
}

qint64 Recordset::RecordCount() const
{
    if (!m_open)
        return 0;
    return m_location == CursorLocation::Client ? m_rows.size() : -1;
}

int Recordset::indexOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Recordset::requireRow() const
{
    if (!m_open)
        throw layerError(errors::NotOpen,
                         QStringLiteral("Operation is not allowed when the object is closed."));
    if (Eof() || Bof())
        throw layerError(
                errors::NoCurrentRecord,
                QStringLiteral(
                        "Either BOF or EOF is True, or the current record has been deleted."));
}

Field Recordset::Fields(const QString &name) const
{
    // The name is looked up before the row is checked, so an unknown name raises ItemNotFound even
    // on an empty set.
    const int i = indexOf(name);
    if (i < 0)
        throw layerError(errors::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to "
                                        "the requested name or ordinal: %1")
                                 .arg(name));
    return Fields(i);
}

Field Recordset::Fields(int index) const
{
    if (index < 0 || index >= m_columns.size())
        throw layerError(errors::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to "
                                        "the requested name or ordinal: %1")
                                 .arg(index));
    requireRow();
    // A row shorter than the column list reads as NULL in the columns it lacks.
    return Field(m_columns[index], m_rows[m_pos].value(index));
}

void Recordset::bindSource(Connection *connection, const QString &table, LockType lock)
{
    // The pointer is kept without ownership: the connection must live as long as this set, or a
    // copy of it, is written through.
    m_connection = connection;
    m_table = table;
    m_lock = lock;
}

void Recordset::AddNew()
{
    if (!m_connection || m_lock == LockType::ReadOnly || m_table.isEmpty())
        throw layerError(errors::Backend, QStringLiteral("The record set cannot be updated."));
    m_rows.append(QVector<QVariant>(m_columns.size()));
    m_pos = m_rows.size() - 1;
    m_adding = true;
    m_editing = false;
    // No column is marked yet. Update sends just the marked ones, so a column never set is left to
    // the table's own default.
    m_changed = QVector<bool>(m_columns.size(), false);
}

void Recordset::SetField(const QString &name, const QVariant &value)
{
    if (!m_connection || m_lock == LockType::ReadOnly || m_table.isEmpty())
        throw layerError(errors::Backend, QStringLiteral("The record set cannot be updated."));
    const int i = indexOf(name);
    if (i < 0)
        throw layerError(errors::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to "
                                        "the requested name or ordinal: %1")
                                 .arg(name));
    requireRow();
    // The values as read are saved once, at the first change of a row. Saving them again at the
    // second change would put the first change into the WHERE clause, and the row would not be
    // found.
    if (!m_adding && !m_editing) {
        m_editing = true;
        m_original = m_rows[m_pos];
        m_changed = QVector<bool>(m_columns.size(), false);
    }
    m_rows[m_pos][i] = value;
    m_changed[i] = true;
}

void Recordset::Update()
{
    if (!m_adding && !m_editing)
        return;
    requireRow();
    QStringList cols;
    QStringList marks;
    QVariantList params;
    if (m_adding) {
        for (int i = 0; i < m_columns.size(); ++i) {
            if (!m_changed.value(i))
                continue;
            cols << m_columns[i];
            marks << QStringLiteral("?");
            params << m_rows[m_pos][i];
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(m_table, cols.join(QStringLiteral(", ")),
                                         marks.join(QStringLiteral(", ")));
        m_connection->Execute(sql, params);
    } else {
        // For a row (ID 7, Name A, Note NULL) whose Name is set to B this sends SET Name = ? WHERE
        // ID = ? AND Name = ? AND Note IS NULL with B, 7, A. The new values must be added before
        // the old ones, as the marks are filled from left to right.
        QStringList sets;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (!m_changed.value(i))
                continue;
            sets << m_columns[i] + QStringLiteral(" = ?");
            params << m_rows[m_pos][i];
        }
        // Optimistic: the row is found by the values it had when read.
        QStringList where;
        for (int i = 0; i < m_columns.size(); ++i) {
            // "= NULL" is never true in SQL, so a NULL needs its own test and takes no parameter.
            if (m_original.value(i).isNull()) {
                where << m_columns[i] + QStringLiteral(" IS NULL");
            } else {
                where << m_columns[i] + QStringLiteral(" = ?");
                params << m_original.value(i);
            }
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(m_table, sets.join(QStringLiteral(", ")),
                                         where.join(QStringLiteral(" AND ")));
        m_connection->Execute(sql, params);
        // No row matched, so another writer changed or removed it. The throw leaves the edit flags
        // set, and the change stays pending.
        if (m_connection->RecordsAffected() == 0)
            throw layerError(errors::Backend,
                             QStringLiteral("Row cannot be located for updating. Some values may "
                                            "have been changed since it was last read."));
    }
    m_adding = m_editing = false;
}

} // namespace db
