#pragma once

#include <QString>

namespace db {
class Recordset;
}

// Finds a regular (registered) patient by admission number and keeps the patient's
// personal data. When the number does not give exactly one patient, the caller may let
// the cashier pick one in frmPatientList.
class clsRegularPatientSearch
{
public:
    // True when a patient's data are in the properties.
    bool ValidatePatient(const QString &admissionNumber, bool allowList);

    const QString &HospitalNumber() const { return m_hospitalNumber; }
    const QString &LastName() const { return m_lastName; }
    const QString &FirstName() const { return m_firstName; }
    const QString &MiddleName() const { return m_middleName; }
    const QString &Sex() const { return m_sex; }
    const QString &BirthDate() const { return m_birthDate; }
    const QString &Age() const { return m_age; }
    const QString &HouseStreet() const { return m_houseStreet; }
    const QString &Barangay() const { return m_barangay; }
    const QString &Town() const { return m_town; }
    const QString &Province() const { return m_province; }
    const QString &CivilStatus() const { return m_civilStatus; }

private:
    void take(const db::Recordset &rs);

    QString m_hospitalNumber, m_lastName, m_firstName, m_middleName, m_sex, m_birthDate, m_age,
            m_houseStreet, m_barangay, m_town, m_province, m_civilStatus;
};
