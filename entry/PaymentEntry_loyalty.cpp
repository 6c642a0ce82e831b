// Loyalty points: the amounts of each line that earn the patient's and the doctors' points,
// and the redeemed-points line that turns points into a payment.
#include "PaymentEntry.h"

#include "Columns.h"
#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "lookups/frmLoyaltyCardRedeem.h"
#include "platform/db/Currency.h"
#include "platform/ui/Focus.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

using lineamount::Money;

const QString Yes = QStringLiteral("Y");

// "#,##0": whole, grouped, halves away from zero.
QString wholeGrouped(db::Currency amount)
{
    QLocale c = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options brings them back,
    // so 1234.5 reads "1,235".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(qlonglong(std::llround(amount.ToDouble())));
}

} // namespace

bool PaymentEntry::HoldsLoyalty() const
{
    return State().IsLoyaltyCard && m_policy.Columns->Has(slip::PxLoyaltyFlag);
}

// A line with a marker takes its amount from the entries in grdPentry that share its reference and
// are flagged Y; one without uses its own flag and amounts. Entries of 500 less 50 flagged Y and
// 300 flagged N give 450. A Kind other than "Px" counts as the doctors'.
db::Currency PaymentEntry::ComputeLoyaltyAmount(int Row, const QString &Kind)
{
    const bool patient = Kind == QLatin1String("Px");
    if (!LineText(Row, slip::Marker).isEmpty()) {
        const QString reference = LineText(Row, slip::Reference);
        const int flag = patient ? pentry::PxLoyalty : pentry::DrLoyalty;
        db::Currency sum;
        for (int r = 1; r < grdPentry->Rows(); ++r) {
            if (grdPentry->GetText(r, pentry::SlipRef) != reference
                || grdPentry->GetText(r, flag) != Yes)
                continue;
            sum += Money(grdPentry->GetText(r, pentry::GrossAmount))
                    - Money(grdPentry->GetText(r, pentry::DiscountAmount));
        }
        return sum;
    }
    if (LineText(Row, patient ? slip::PxLoyaltyFlag : slip::DrLoyaltyFlag) != Yes)
        return {};
    return Money(LineText(Row, slip::Amount)) - Money(LineText(Row, slip::DiscAmount));
}

// Adds up the amounts already stored on the lines without recomputing them, so they must be
// current before this is called. Only "VR" selects the patient's column.
db::Currency PaymentEntry::SumLoyaltyAmounts(const QString &LoyaltyCode)
{
    const int column
            = LoyaltyCode == QLatin1String("VR") ? slip::PxLoyaltyAmount : slip::DrLoyaltyAmount;
    db::Currency sum;
    for (int r = 1; r < grdSlips->Rows(); ++r)
        sum += Money(LineText(r, column));
    return sum;
}

void PaymentEntry::AddRedeemedPointsLine(const QString &LoyaltyCode)
{
    const db::Currency eligible = SumLoyaltyAmounts(LoyaltyCode);
    const db::Currency used = SumDiscountByCode(LoyaltyCode);

    // The dialog stays loaded between uses, as the card it last accepted does.
    auto *dialog = findChild<frmLoyaltyCardRedeem *>(QStringLiteral("frmLoyaltyCardRedeem"),
                                                     Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new frmLoyaltyCardRedeem(this);
    dialog->LoyaltyCode = LoyaltyCode;
    dialog->UsedPoints = used;
    // The loaded dialog still holds the amount of its last use, so it is reset before showing.
    dialog->Amount = db::Currency();
    dialog->ChargeSlip = eligible;
    dialog->CardNo = LoyaltyCardNo;
    ui::ShowModal(dialog);

    db::Currency redeemed;
    if (dialog->Accepted) {
        LoyaltyCardNo = dialog->CardNo;
        redeemed = dialog->Amount;
    } else {
        // A cancelled dialog also drops the card remembered from an earlier redemption.
        LoyaltyCardNo.clear();
    }
    // Cleared on every path and filled again only for a "DL" redemption that is not zero.
    DoctorLoyaltyCardNo.clear();

    // Covers both a cancelled dialog and an accepted amount of zero: no line is prepared and the
    // user is back at the slip field.
    if (redeemed.IsZero()) {
        txtChargeSlip->clear();
        txtChargeSlip->setFocus();
        return;
    }
    if (LoyaltyCode == QLatin1String("DL"))
        DoctorLoyaltyCardNo = LoyaltyCardNo;
    txtTransCode->setText(LoyaltyCode);
    // Negative, because points reduce what is to be paid: 1,234.50 redeemed is entered as minus
    // 1,234.50, while the description shows it in whole units as 1,235.
    txtGrossAmount->setText((-redeemed.RoundedToCents()).Plain());
    txtParticulars->setText(QStringLiteral("REDEEMED POINTS (") + LoyaltyCode
                            + QStringLiteral("): ") + wholeGrouped(redeemed));
    cboClass->setCurrentIndex(0);
    // Locked as the line-entry lock does it: the next line's clearing opens them again.
    txtGrossAmount->setEnabled(false);
    txtTotalDiscount->setEnabled(false);
    // Comes last, so the focus moves on once the fields are filled and the amounts locked.
    ui::SendTab();
}
