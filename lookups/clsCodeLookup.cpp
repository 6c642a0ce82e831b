/*
 * Stores the two columns named by the derived class's constructor.
 */
#include "clsCodeLookup.h"

void clsCodeLookup::Fill(const db::Recordset &row)
{
    const QStringList v = Columns(row, {m_codeColumn, m_descriptionColumn});
    m_code = v[0];
    m_description = v[1];
}
