// Procedures whose full behaviour comes with the save, the receipt series, the
// professional fees, the temporary receipts and the loyalty points. Until then each does
// the least its callers can rely on.
#include "PaymentEntry.h"

#include "platform/ui/MsgBox.h"

#include <QLineEdit>

// The package's own description comes with the package lines.
QString PaymentEntry::GetPackageDescription(const QString &PackageCode)
{
    return PackageCode;
}

// The payment line of the slip just loaded comes with the slip lines.
bool PaymentEntry::AddSlipLine()
{
    return true;
}

// The slip field's text as the slip of the current line. The bill payment codes, the
// loyalty slips and the refusal of a slip already on another line come with the payor
// look-up.
bool PaymentEntry::EnterChargeSlip()
{
    QString slipText = txtChargeSlip->text();
    if (slipText.isEmpty() || slipText == TypedPayorName)
        return true;
    if (!LoadSlip(slipText, QString()))
        return false;
    txtTransCode->setEnabled(true);
    return true;
}
