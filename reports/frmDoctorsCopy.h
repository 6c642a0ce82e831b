/*
 * Declares a criteria dialog reached through one Instance() and opened with Show(), which supplies
 * its own runReport to the shared base.
 */
#pragma once

#include "DoctorsPaymentDialog.h"

class frmDoctorsCopy : public DoctorsPaymentDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDoctor READ SelectedDoctor)

public:
    frmDoctorsCopy();
    static frmDoctorsCopy &Instance() { return CriteriaInstance<frmDoctorsCopy>(); }
    int Show(QWidget *owner = nullptr);

    QString SelectedDoctor() const { return m_selectedDoctor; }

protected:
    void runReport(const Values &values) override;
};
