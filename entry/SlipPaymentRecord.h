#pragma once

// The payment records of the slip and package writers: a PaymentRecord with the values the
// screen gives every such record filled in, sent with the connection's error check.

#include "PaymentEntry.h"
#include "PaymentRecord.h"
#include "platform/db/Connection.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>

// Payor, user, cut-off date, payment letter, account number, back-date time and the
// receipt number; values 25 and 26 "N".
inline PaymentRecord SlipPaymentRecord(const PaymentEntry &screen, const QString &refNum)
{
    PaymentRecord r;
    r.Payor = screen.txtPatientName->text();
    r.UserID = shell::SignedInEmployeeCode();
    r.CutOffDate = db::DateText(State().CutOffDate);
    r.PaymentType = screen.cboPaymentCode->currentText().left(1);
    r.AccountNum = screen.txtAccountNum->text();
    r.BackDateTime = screen.RecordedBackDate();
    r.RefNum = refNum;
    r.F25 = QStringLiteral("N");
    r.F26 = QStringLiteral("N");
    return r;
}

inline QString PatientTypeOf(const QString &idNum)
{
    return Module1::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

inline void SendRecord(db::Connection &c, const PaymentRecord &record)
{
    c.Execute(record.Call());
    c.RaiseFirstError();
}
