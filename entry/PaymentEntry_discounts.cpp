// Discounts of the payment lines: the pick of a discount type and the sums over the lines'
// and the detail rows' discount amounts.
#include "PaymentEntry.h"

#include "Columns.h"
#include "LineAmounts.h"
#include "controls/FlexGrid.h"
#include "controls/NumberText.h"
#include "platform/db/Recordset.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>

// The first entry whose two leading letters are the text's; no match keeps the pick.
void PaymentEntry::SelectDiscountType(const QString &DiscountType)
{
    const QString code = DiscountType.left(2);
    for (int i = 0; i < cboClass->count(); ++i) {
        if (cboClass->itemText(i).left(2) == code) {
            cboClass->setCurrentIndex(i);
            return;
        }
    }
}

// The VAT-exempt amounts of every detail row, of all lines.
double PaymentEntry::GetVatExemptAmount() const
{
    double sum = 0;
    for (int r = 1; r < grdPentry->Rows(); ++r)
        sum += numbertext::Value(grdPentry->GetText(r, pentry::VatExempt));
    return sum;
}

// The discounts of the other lines with the code; the current line is being re-entered.
db::Currency PaymentEntry::SumDiscountByCode(const QString &DiscountCode) const
{
    db::Currency sum;
    for (int r = 1; r < grdSlips->Rows(); ++r) {
        if (r != CurrentLine && LineText(r, slip::DiscCode) == DiscountCode)
            sum += lineamount::Money(LineText(r, slip::DiscAmount));
    }
    return sum;
}

db::Currency PaymentEntry::SumLineDiscounts() const
{
    db::Currency sum;
    for (int r = 1; r < grdSlips->Rows(); ++r)
        sum += lineamount::Money(LineText(r, slip::DiscAmount));
    return sum;
}

// Only a pharmacy item can carry an MDRP price; other departments are not looked up.
bool PaymentEntry::IsMDRPItem(const QString &DeptCode, const QString &ItemID)
{
    if (DeptCode != QLatin1String("PH"))
        return false;
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select isMDRP from Inventory..tbInvmaster where itemid = ?"), {ItemID});
    return !rs.Eof() && rs.Number(QStringLiteral("isMDRP")) != 0;
}
