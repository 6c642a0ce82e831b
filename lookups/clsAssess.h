#pragma once

#include <QString>

// Picks one pending cash assessment (ShowForm) or one professional fee of an account
// (ShowPFForm) in frmAssess. Set PatientName (and AccountNum for fees) first; after true,
// ResultCode holds the pick and, after ShowPFForm, RevenueCode its revenue code.
class clsAssess
{
public:
    bool ShowForm();
    bool ShowPFForm();

    QString ResultCode;
    QString PatientName;
    QString RevenueCode; // kept between calls: only a fee pick sets it
    QString AccountNum;
};
