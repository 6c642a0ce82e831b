/*
 * Keeps a record's fields in two parallel lists matched by position; Set and Clear change both
 * together, so an index found in m_names is also valid in m_values.
 */
#include "SearchRecord.h"

QString SearchRecord::Field(const QString &name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QString() : m_values.at(i);
}

void SearchRecord::Set(const QString &name, const QString &value)
{
    const qsizetype i = indexOf(name);
    // Setting "roomid" after "RoomID" replaces the value and keeps the first spelling.
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    m_names.append(name);
    m_values.append(value);
}

void SearchRecord::Clear()
{
    m_names.clear();
    m_values.clear();
}

qsizetype SearchRecord::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
