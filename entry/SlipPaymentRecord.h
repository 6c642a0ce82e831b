#pragma once

// One record of billing..spCash_SavePayment_Discount_MOD as the slip and package writers
// send it: the values the screen gives every record filled in, the rest set per record.

#include "PaymentEntry.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "services/Module1.h"
#include "services/StoredProcs.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>

struct SlipPaymentRecord
{
    QString Payor, Text2, Text3;
    double Amount = 0;
    QString Employee, Kind, CheckNum, Text8, Text9, Account, Date, IDNum, Code, ItemCode,
            PatientType, RefNum, SourceID, Reference;
    double Quantity = 0;
    QString Text20;
    db::Currency Net;
    QString Letter, Text23, IDNum24, Flag25 = QStringLiteral("N"), Flag26 = QStringLiteral("N"),
                                     WTax, AccountNum, Text29, Text30, Text31;
    bool Flag32 = false;
    QString BackDateTime;

    // Payor, user, cut-off date, payment letter, account number and back-date time of the
    // screen, and the receipt number.
    static SlipPaymentRecord For(const PaymentEntry &screen, const QString &refNum)
    {
        SlipPaymentRecord r;
        r.Payor = screen.txtPatientName->text();
        r.Employee = shell::SignedInEmployeeCode();
        r.Date = db::DateText(State().CutOffDate);
        r.Letter = screen.cboPaymentCode->currentText().left(1);
        r.AccountNum = screen.txtAccountNum->text();
        r.BackDateTime = screen.BackDateTime;
        r.RefNum = refNum;
        return r;
    }

    static QString PatientTypeOf(const QString &idNum)
    {
        return Module1::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
    }

    // Sends the record and raises the connection's first error.
    void Send(db::Connection &c) const
    {
        c.Execute(StoredProcs::BuildSavePaymentDiscountSql(
                Payor, Text2, Text3, Amount, Employee, Kind, CheckNum, Text8, Text9, Account, Date,
                IDNum, Code, ItemCode, PatientType, RefNum, SourceID, Reference, Quantity, Text20,
                Net, Letter, Text23, IDNum24, Flag25, Flag26, WTax, AccountNum, Text29, Text30,
                Text31, Flag32, BackDateTime));
        c.RaiseFirstError();
    }
};
