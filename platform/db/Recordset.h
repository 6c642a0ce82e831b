#pragma once

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Connection;

// One field value of the current row. Readers give the usual NULL defaults:
// empty text, 0, false.
class Field
{
public:
    Field() = default;
    Field(QString name, QVariant value)
        : m_name(std::move(name))
        , m_value(std::move(value))
    {
    }

    const QString &Name() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull() || !m_value.isValid(); }
    bool IsDate() const;

    QString AsString() const; // dates as the general date text
    double AsDouble() const; // text that is not a number reads as 0
    qint64 AsLong() const;
    int AsInt() const { return int(AsLong()); }
    bool
    AsBool() const; // "True"/"False", "Y"/"N" are not truth values: numbers and True/False only
    QDateTime AsDate() const; // invalid when NULL or not a date

private:
    QString m_name;
    QVariant m_value;
};

enum class CursorLocation { Server, Client }; // Client: RecordCount is known
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };

// A materialised result: the rows are read when the set opens, so nothing stays
// open on the connection between calls.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList columns, QList<QVector<QVariant>> rows,
              CursorLocation location = CursorLocation::Client);

    bool IsOpen() const { return m_open; }
    void Close();

    bool Eof() const;
    bool Bof() const;
    void MoveNext();
    void MoveFirst();
    void MoveLast();
    void MovePrevious();
    // -1 for a server-side (forward) cursor, as such cursors do not know their count.
    qint64 RecordCount() const;
    qint64 RowCount() const { return m_rows.size(); }

    int FieldCount() const { return m_columns.size(); }
    QString FieldName(int index) const { return m_columns.value(index); }
    const QStringList &FieldNames() const { return m_columns; }
    bool HasField(const QString &name) const { return indexOf(name) >= 0; }
    // Case-insensitive; an unknown name raises DbError ItemNotFound.
    Field Fields(const QString &name) const;
    Field Fields(int index) const;
    // Shorthands for Fields(name).AsString() etc.
    QString Text(const QString &name) const { return Fields(name).AsString(); }
    double Number(const QString &name) const { return Fields(name).AsDouble(); }

    // Writing through the set: only for sets opened with a lock type other than
    // ReadOnly on a plain "select ... from <table> [where ...]".
    void AddNew();
    void SetField(const QString &name, const QVariant &value);
    void Update();

    void setLocation(CursorLocation location) { m_location = location; }
    // Set by the connection when the set may write back.
    void bindSource(Connection *connection, const QString &table, LockType lock);

private:
    int indexOf(const QString &name) const;
    void requireRow() const;

    QStringList m_columns;
    QList<QVector<QVariant>> m_rows;
    qint64 m_pos = 0;
    bool m_open = false;
    CursorLocation m_location = CursorLocation::Client;

    Connection *m_connection = nullptr;
    QString m_table;
    LockType m_lock = LockType::ReadOnly;
    // Edit buffer of the current row: original values and changed columns.
    bool m_adding = false;
    bool m_editing = false;
    QVector<QVariant> m_original;
    QVector<bool> m_changed;
};

} // namespace db
