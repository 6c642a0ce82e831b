/*
 * Works out how many loyalty points a card can still redeem against a charge slip and limits what
 * the cashier applies. LoyaltyCode decides whether CheckCard treats the number as a patient's card
 * or a doctor's ID. Either path confirms the holder, sums the earned points and ends in
 * ShowPoints, which fills the boxes and proposes an amount. txtAmount_Validate later tests
 * whatever the cashier makes of that proposal, working from the figures in the boxes.
 */
#include "frmLoyaltyCardRedeem.h"

#include "DialogSupport.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

namespace {

// The most points one transaction may redeem.
constexpr double RedeemLimit = 50000;

// An SQL sum without grouping returns one row even when nothing matches, with NULL in it. A card
// without transactions therefore goes through FromVariant, and the Eof branch covers a result with
// no row at all. The query must have exactly one placeholder, for the card.
db::Currency pointsSum(const QString &sql, const QString &card)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(sql, {card});
    return rs.Eof() ? db::Currency() : db::Currency::FromVariant(rs.Fields(0).Value());
}

} // namespace

frmLoyaltyCardRedeem::frmLoyaltyCardRedeem(QWidget *parent)
    : LoyaltyCardDialog(parent)
    , txtPoints(new QLineEdit)
    , txtChargeSlip(new QLineEdit)
{
    setObjectName(QStringLiteral("frmLoyaltyCardRedeem"));
    txtPoints->setEnabled(false);
    txtChargeSlip->setEnabled(false);
    AddRow(QStringLiteral("Redeemable Points:"), txtPoints, "txtPoints");
    AddRow(QStringLiteral("Charge Slip Amount:"), txtChargeSlip, "txtChargeSlip");
    FinishLayout(QStringLiteral("Points to Apply:"));

    ui::OnGotFocus(txtAmount, [this] {
        // After the focus event, so a click does not place the cursor over the selection.
        QTimer::singleShot(0, txtAmount, [this] { txtAmount->selectAll(); });
    });
    ui::OnValidate(txtAmount, [this](bool &Cancel) { txtAmount_Validate(Cancel); });
}

void frmLoyaltyCardRedeem::showEvent(QShowEvent *event)
{
    LoyaltyCardDialog::showEvent(event);
    if (event->spontaneous())
        return;
    LoadCommon();
    txtPoints->clear();
    // ChargeSlip is copied at each opening, so callers set it before showing the dialog; the
    // proposal and the validation both use it.
    txtChargeSlip->setText(db::DisplayText(ChargeSlip));
    // The card number given only ticks the box; the cashier types the card.
    if (!CardNo.isEmpty())
        chkWithCard->setChecked(true);
    setWindowTitle(LoyaltyCode == QLatin1String("DL") ? QStringLiteral("Doctors' Loyalty Program")
                                                      : QStringLiteral("Loyalty Card"));
    chkWithCard->setFocus();
}

bool frmLoyaltyCardRedeem::CheckCard(const QString &text)
{
    return LoyaltyCode == QLatin1String("VR") ? ValidatePatientCard(text)
                                              : ValidateDoctorCard(text);
}

bool frmLoyaltyCardRedeem::ValidatePatientCard(const QString &text)
{
    // An unknown holder ends the check before the points are queried.
    if (!CheckPatientHolder(text))
        return false;
    return ShowPoints(pointsSum(QStringLiteral("SELECT sum(Points) AS Points FROM "
                                               "BILLING..CardTransaction WHERE CardNumber = ?"),
                                text));
}

// A doctor has no separate card number: the text typed is matched against DoctorID, both for the
// name and for the points.
bool frmLoyaltyCardRedeem::ValidateDoctorCard(const QString &text)
{
    db::Recordset doctor = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor "
                           "WHERE DoctorID = ?"),
            {text});
    if (doctor.Eof()) {
        CardNotFound(text);
        return false;
    }
    // The name is filled in before the points are checked, so a doctor who has earned none is
    // still shown by name when refused.
    txtCardHolder->setText(HolderName(doctor.Text(QStringLiteral("LastName")),
                                      doctor.Text(QStringLiteral("FirstName")),
                                      doctor.Text(QStringLiteral("MiddleName"))));
    return ShowPoints(pointsSum(QStringLiteral("SELECT sum(HospitalPoints) AS Points FROM "
                                               "BILLING..DoctorsLoyaltyTrans WHERE DoctorID = ?"),
                                text));
}

bool frmLoyaltyCardRedeem::ShowPoints(db::Currency earned)
{
    // Only a sum of exactly 0 is refused; a negative one passes.
    if (earned.IsZero()) {
        ui::MsgBox(QStringLiteral("Card did not earned points yet."), ui::OKOnly | ui::Exclamation);
        return false;
    }
    // Points already applied on the calling screen are taken off: 1200 earned with 200 used leaves
    // 1000. The smaller side is then proposed: a slip of 1500.75 gives 1000, and a slip of 640.75
    // gives 640. The 50,000 limit plays no part in the proposal; it is tested in
    // txtAmount_Validate.
    txtPoints->setText(db::CounterText(earned - UsedPoints));
    if (Module1::NumberOrZero(txtChargeSlip->text()) >= Module1::NumberOrZero(txtPoints->text()))
        txtAmount->setText(txtPoints->text());
    else
        txtAmount->setText(WholePoints(ChargeSlip).Plain());
    return true;
}

void frmLoyaltyCardRedeem::txtAmount_Validate(bool &Cancel)
{
    const double slip = Module1::NumberOrZero(txtChargeSlip->text());
    const double redeemable = Module1::NumberOrZero(txtPoints->text());
    const double points = Module1::NumberOrZero(txtAmount->text());
    QString refusal;
    // The first two tests hold the points to the smaller of slip and redeemable points. With a
    // slip of 640.75 and 1000 redeemable, 640.75 passes and 641 is refused. The limit comes last,
    // for points that fit both: 60,000 against a slip of 70,000 and 80,000 redeemable stops there,
    // while exactly 50,000 passes.
    if (slip >= redeemable && points > redeemable)
        refusal = QStringLiteral("Points to apply must be less than or equal to the redeemable "
                                 "points.");
    else if (slip < redeemable && points > slip)
        refusal = QStringLiteral("Points to apply must be less than or equal to the amount of "
                                 "charge slip.");
    else if (points > RedeemLimit)
        refusal = QStringLiteral("Card holder can only redeem 50,000 points per transaction.");
    if (refusal.isEmpty())
        return;
    ui::MsgBox(refusal, ui::OKOnly | ui::Exclamation);
    // Cancel is set on a refusal alone; an accepted entry leaves it as the caller passed it.
    Cancel = true;
}

// The whole points of an amount: its two-decimal text cut at the point, so the fraction
// is dropped rather than rounded.
db::Currency frmLoyaltyCardRedeem::WholePoints(db::Currency amount)
{
    // "640.75" is cut to "640". Without a point, indexOf gives -1 and left() then returns the
    // whole text, so a whole amount survives. If the cut leaves something that is not a number,
    // the result is zero.
    const QString text = amount.Amount();
    const QString whole = text.left(text.indexOf(QLatin1Char('.')));
    return Module1::IsNumeric(whole) ? db::Currency::FromTextOrZero(whole) : db::Currency();
}
