#pragma once

#include "lookups/clsLookup.h"

// What the refund-voucher and receipt look-ups share: a procedure taking the kind and the
// number, the found mark, the caller's Active mark, the patient, doctor and date of the
// line found, and frmSearchVoucher for the partial matches.
class clsVoucherLookup : public clsLookup
{
public:
    bool Found() const { return m_found; }
    void SetFound(bool v) { m_found = v; }
    bool Active() const { return m_active; }
    void SetActive(bool v) { m_active = v; }
    // The exact number alone, with no list and no message; the properties change only
    // when it is found.
    void Search(const QString &number) { m_found = SearchOnly(number); }
    const QString &IDNum() const { return m_idNum; }
    void SetIDNum(const QString &v) { m_idNum = v; }
    const QString &Doctor() const { return m_doctor; }
    void SetDoctor(const QString &v) { m_doctor = v; }
    const QString &DoctorID() const { return m_doctorId; }
    void SetDoctorID(const QString &v) { m_doctorId = v; }
    const QString &DateIssue() const { return m_dateIssue; }
    void SetDateIssue(const QString &v) { m_dateIssue = v; }
    // True when a record was taken into the properties; Found stays as it was.
    bool Validate(const QString &text) { return ValidateMain(text); }

protected:
    explicit clsVoucherLookup(QString procedure)
        : m_procedure(std::move(procedure))
    {
    }

    SearchQuery Statement(Kind kind, const QString &code) const override;
    std::unique_ptr<frmSearch> NewList(QWidget *parent) const override;
    // The numeric value of a column's text (NULL or not a number: 0).
    static double Number(const QString &text);

    QString m_idNum;
    QString m_doctor;
    QString m_doctorId;
    QString m_dateIssue;

private:
    QString m_procedure;
    bool m_found = false;
    bool m_active = false;
};
