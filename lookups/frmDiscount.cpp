/*
 * Shows the pharmacy discount recorded for one patient and saves a new figure. The patient's
 * details are held in the runtime state, so callers set them before showing the dialog. showEvent
 * copies them into read-only boxes and reads the recorded amount; cmdSave_Click then works from
 * the boxes, checks them and calls the saving procedure. The dialog is accepted after a successful
 * save and stays open after a refusal or a database error.
 */
#include "frmDiscount.h"

#include "DialogSupport.h"
#include "controls/NumberText.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString MessageTitle = QStringLiteral("MESSAGE");

} // namespace

frmDiscount::frmDiscount(QWidget *parent)
    : QDialog(parent)
    , txtIDNum(new QLineEdit)
    , txtPxName(new QLineEdit)
    , txtAmount(new QLineEdit)
    , cmdSave(new QPushButton(QStringLiteral("&SAVE")))
    , cmdCancel(new QPushButton(QStringLiteral("&CANCEL")))
{
    setObjectName(QStringLiteral("frmDiscount"));
    setWindowTitle(QStringLiteral("Cash and Card Discount"));
    txtIDNum->setObjectName(QStringLiteral("txtIDNum"));
    txtPxName->setObjectName(QStringLiteral("txtPxName"));
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    txtIDNum->setReadOnly(true);
    txtPxName->setReadOnly(true);
    txtPxName->setMinimumWidth(300);
    QFont amountFont = txtAmount->font();
    amountFont.setPointSizeF(15.75);
    amountFont.setBold(true);
    txtAmount->setFont(amountFont);
    txtAmount->setAlignment(Qt::AlignCenter);

    auto *frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *fields = new QGridLayout(frame);
    fields->addWidget(new QLabel(QStringLiteral("Patient No.:")), 0, 0);
    fields->addWidget(txtIDNum, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Patient Name:")), 1, 0);
    fields->addWidget(txtPxName, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Pharmacy Discount:")), 2, 0);
    fields->addWidget(txtAmount, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    fields->addLayout(buttons, 3, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    lookups::detail::SetFixedDialogFrame(this, true);
    ui::SetUpForm(this);
    lookups::detail::EnterMovesOn({txtAmount});
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });
}

QString frmDiscount::IDNum() const
{
    return State().DiscountIDNum;
}

// Must be set before the dialog is shown, because showEvent copies it into the box. Setting it
// later changes the shared value but not the patient on screen.
void frmDiscount::setIDNum(const QString &value)
{
    State().DiscountIDNum = value;
}

QString frmDiscount::PxName() const
{
    return State().DiscountPxName;
}

void frmDiscount::setPxName(const QString &value)
{
    State().DiscountPxName = value;
}

QString frmDiscount::AccountNum() const
{
    return State().DiscountAccountNum;
}

void frmDiscount::setAccountNum(const QString &value)
{
    State().DiscountAccountNum = value;
}

QString frmDiscount::Hospnum() const
{
    return State().DiscountHospnum;
}

void frmDiscount::setHospnum(const QString &value)
{
    State().DiscountHospnum = value;
}

void frmDiscount::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    lookups::detail::CenterOnOwner(this);
    // Emptied before the read, so that the last patient's figure does not remain when this one has
    // no discount or the read fails.
    txtAmount->clear();
    txtIDNum->setText(IDNum());
    txtPxName->setText(PxName());
    txtAmount->setFocus();
    // A failed read is reported and the dialog stays open with an empty amount, in which a new one
    // can still be typed.
    try {
        ui::Hourglass hourglass;
        const db::Recordset rs
                = shell::CommonConnection()
                          .Execute(db::ProcedureCall(
                                           QStringLiteral("Billing..spCash_GetPharmaDiscount"))
                                           .Text(db::TrimBlanks(IDNum())))
                          .First();
        // The result must be open before Eof is asked, since a procedure need not return a result
        // set.
        if (rs.IsOpen() && !rs.Eof()) {
            const db::Currency recorded
                    = db::Currency::FromVariant(rs.Fields(QStringLiteral("Amount")).Value());
            // A recorded zero leaves the box empty, just as no record does.
            if (!recorded.IsZero())
                txtAmount->setText(recorded.Plain());
        }
    } catch (const db::DbError &e) {
        lookups::detail::ShowDatabaseError(
                QStringLiteral("The recorded discount could not be read."), e);
    }
}

void frmDiscount::cmdSave_Click()
{
    // Taken from the box rather than from IDNum(), so the discount is saved for the patient on
    // screen even if the shared value has changed since the dialog opened.
    const QString id = db::TrimBlanks(txtIDNum->text());
    if (id.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Indicate patient's Number."),
                   ui::OKOnly | ui::Information, MessageTitle);
        return;
    }
    // An amount that reads as 0 or less is refused, so saving 0 is no way to remove a recorded
    // discount here. The smallest cash amount, 0.01, passes.
    if (!(numbertext::Value(txtAmount->text()) > 0)) {
        ui::MsgBox(QStringLiteral("Please check entered amount!"), ui::OKOnly | ui::Information,
                   MessageTitle);
        return;
    }
    try {
        // The hourglass belongs to the try block, so it ends before either the error message or
        // the success message appears.
        ui::Hourglass hourglass;
        // The arguments go by position: patient number, amount, signed-in employee. The amount is
        // sent as the text typed, not as the number tested above, so the procedure receives the
        // cashier's own formatting.
        shell::CommonConnection().Execute(
                db::ProcedureCall(QStringLiteral("Billing..spCash_SaveCashCardDiscount"))
                        .Text(id)
                        .Text(txtAmount->text())
                        .Text(shell::SignedInEmployeeCode()));
    } catch (const db::DbError &e) {
        lookups::detail::ShowDatabaseError(QStringLiteral("The discount could not be saved."), e);
        // Leaving here keeps the dialog open with the entry intact, so the cashier can press SAVE
        // again.
        return;
    }
    ui::MsgBox(QStringLiteral("Discount successfully saved."), ui::OKOnly | ui::Information,
               MessageTitle);
    accept();
}
