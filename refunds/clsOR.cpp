/*
 * Copies a receipt row into the properties, reading all the columns before the first assignment so
 * that a failed read leaves the previous line intact.
 */
#include "clsOR.h"

#include "platform/db/Recordset.h"

void clsOR::Fill(const db::Recordset &row)
{
    const QStringList v
            = Columns(row, {"Amount", "IDNum", "DoctorName", "RefNum", "DoctorID", "TransDate"});
    const bool excluded = row.Fields(QStringLiteral("WTaxYN")).AsBool();
    m_amount = Number(v[0]);
    m_idNum = v[1];
    m_doctor = v[2];
    m_orNum = v[3];
    m_doctorId = v[4];
    m_dateIssue = v[5];
    m_wTaxYN = excluded;
}
