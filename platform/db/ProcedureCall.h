#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

// How a positional value goes to the server. The text is already in its text form.
enum class ValueKind { Text, Number };

struct ProcValue
{
    ValueKind Kind = ValueKind::Text;
    QString Text;
    bool operator==(const ProcValue &) const = default;
};

enum class Direction { Input, Output, InputOutput };

struct NamedParam
{
    QString Name; // with or without the leading "@"
    Direction Dir = Direction::Input;
    QVariant Value;
};

// One stored-procedure call: the qualified name and its values in the procedure's
// fixed order. Every value is bound as a parameter, never spliced into text.
class ProcedureCall
{
public:
    ProcedureCall() = default; // an empty call: "no call"
    explicit ProcedureCall(QString qualifiedName)
        : m_name(std::move(qualifiedName))
    {
        m_values.reserve(8); // most calls carry a few values: one allocation for them
    }

    bool IsEmpty() const { return m_name.isEmpty(); }
    const QString &Name() const { return m_name; }

    ProcedureCall &Text(const QString &text)
    {
        m_values.append({ValueKind::Text, text});
        return *this;
    }
    ProcedureCall &Number(const QString &text)
    {
        m_values.append({ValueKind::Number, text});
        return *this;
    }
    ProcedureCall &Named(const QString &name, const QVariant &value,
                         Direction dir = Direction::Input)
    {
        m_named.append({name, dir, value});
        return *this;
    }
    ProcedureCall &WithReturnValue(bool wanted = true)
    {
        m_returnValue = wanted;
        return *this;
    }

    const QList<ProcValue> &Values() const { return m_values; }
    const QList<NamedParam> &NamedParams() const { return m_named; }
    bool WantsReturnValue() const { return m_returnValue; }

    bool operator==(const ProcedureCall &o) const
    {
        return m_name == o.m_name && m_values == o.m_values;
    }

private:
    QString m_name;
    QList<ProcValue> m_values;
    QList<NamedParam> m_named;
    bool m_returnValue = false;
};

} // namespace db
