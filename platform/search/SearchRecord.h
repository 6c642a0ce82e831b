#pragma once

#include <QString>
#include <QStringList>

// The record a search component hands back: named text fields, read by name (case does
// not matter). Empty when nothing was found or picked; a field it does not have reads as
// empty text.
class SearchRecord
{
public:
    QString Field(const QString &name) const;
    bool HasField(const QString &name) const { return indexOf(name) >= 0; }
    bool IsEmpty() const { return m_names.isEmpty(); }
    const QStringList &FieldNames() const { return m_names; }

    void Set(const QString &name, const QString &value);
    void Clear();

    bool operator==(const SearchRecord &) const = default;

private:
    qsizetype indexOf(const QString &name) const;

    QStringList m_names;
    QStringList m_values;
};
