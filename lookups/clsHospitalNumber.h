#pragma once

#include "clsLookup.h"

// Patients by hospital number or last name (billing..spCash_SearchHospitalNumber); the
// list opens whenever anything matches.
class clsHospitalNumber : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidatePartialFirst(code); }

    const QString &Code() const { return m_hospNo; }
    const QString &PatientName() const { return m_patientName; }
    const QString &HospNo() const { return m_hospNo; }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    QString ListCaption() const override { return QStringLiteral("Out-Patients"); }
    void Fill(const db::Recordset &row) override;

private:
    QString m_hospNo;
    QString m_patientName;
};
