#pragma once

#include "lookups/clsCodeLookup.h"

// A doctor of the doctor master by ID, or the last names beginning with the text in the
// "DOCTORS" list; Search by the doctor's bank code.
class clsDoctor : public clsCodeLookup
{
public:
    clsDoctor()
        : clsCodeLookup(QStringLiteral("DoctorID"), QStringLiteral("DoctorName"))
    {
    }

    const QString &DoctorCode() const { return m_doctorCode; }
    void SetDoctorCode(const QString &v) { m_doctorCode = v; }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    QString ListCaption() const override { return QStringLiteral("DOCTORS"); }
    void Fill(const db::Recordset &row) override;

private:
    QString m_doctorCode;
};
