// Procedures whose full behaviour comes with the save, the receipt series, the
// professional fees, the temporary receipts and the loyalty points. Until then each does
// the least its callers can rely on.
#include "PaymentEntry.h"

#include "lookups/frmPF.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>

// The package's own description comes with the package lines.
QString PaymentEntry::GetPackageDescription(const QString &PackageCode)
{
    return PackageCode;
}

bool PaymentEntry::AddProfessionalFeeLine(const QString &, const QString &, const QString &,
                                          const db::ProcedureCall &)
{
    return false;
}

// The fee dialog on the payor's listing; the accepted fees become lines with the fees'
// own procedures.
bool PaymentEntry::SelectProfessionalFee(const QString &IDNum, const QString &AccountNum,
                                         const QString &PatientName, const db::ProcedureCall &Query)
{
    frmPF dialog(this);
    dialog.IDNum = IDNum;
    dialog.AccountNum = AccountNum;
    dialog.PatientName = PatientName;
    dialog.Query = Query;
    ui::ShowModal(&dialog);
    return dialog.Valid();
}

void PaymentEntry::AddNextLineRow() { }

bool PaymentEntry::DoctorHasWithholdingTax(const QString &)
{
    return false;
}

bool PaymentEntry::HasDoctorShare(const QString &, const QString &)
{
    return false;
}

void PaymentEntry::txtSearch_Validate(bool &) { }

db::Currency PaymentEntry::ComputeLoyaltyAmount(int, const QString &)
{
    return {};
}

db::Currency PaymentEntry::SumLoyaltyAmounts(const QString &)
{
    return {};
}

void PaymentEntry::AddRedeemedPointsLine(const QString &) { }
