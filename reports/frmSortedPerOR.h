#pragma once

#include "DoctorsPaymentDialog.h"

// The doctors' fees per receipt: "A" in receipt order, any other form type by doctor.
class frmSortedPerOR : public DoctorsPaymentDialog
{
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)

public:
    frmSortedPerOR();
    static frmSortedPerOR &Instance() { return CriteriaInstance<frmSortedPerOR>(); }
    int Show(QWidget *owner = nullptr);

    void setFormType(const QString &formType) { m_formType = formType; }

protected:
    void runReport(const Values &values) override;

private:
    QString m_formType;
};
