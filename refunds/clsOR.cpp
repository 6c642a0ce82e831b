#include "clsOR.h"

#include "frmSearchVoucher.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"

SearchQuery clsOR::Statement(Kind kind, const QString &code) const
{
    return KindCall(QStringLiteral("sp_Search_OR"), kind == Kind::Search ? Kind::Exact : kind,
                    code);
}

std::unique_ptr<frmSearch> clsOR::NewList(QWidget *parent) const
{
    return std::make_unique<frmSearchVoucher>(parent);
}

void clsOR::Fill(const db::Recordset &row)
{
    const QStringList v
            = Columns(row, {"Amount", "IDNum", "DoctorName", "RefNum", "DoctorID", "TransDate"});
    const bool excluded = row.Fields(QStringLiteral("WTaxYN")).AsBool();
    m_amount = db::ParseNumberText(v[0]).value_or(0);
    m_idNum = v[1];
    m_doctor = v[2];
    m_orNum = v[3];
    m_doctorId = v[4];
    m_dateIssue = v[5];
    m_wTaxYN = excluded;
}
