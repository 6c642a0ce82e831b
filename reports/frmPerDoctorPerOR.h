/*
 * Declares a payment dialog whose runReport override picks the report, while Instance gives
 * callers an object obtained through CriteriaInstance.
 */
#pragma once

#include "DoctorsPaymentDialog.h"

class frmPerDoctorPerOR : public DoctorsPaymentDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDoctor READ SelectedDoctor)

public:
    frmPerDoctorPerOR();
    static frmPerDoctorPerOR &Instance() { return CriteriaInstance<frmPerDoctorPerOR>(); }
    int Show(QWidget *owner = nullptr);

    QString SelectedDoctor() const { return m_selectedDoctor; }

protected:
    void runReport(const Values &values) override;
};
