// The loyalty-card and senior-citizen steps of the save in a loyalty-card hospital: the
// loyalty figures of the lines, the senior citizen's ID, the receipt's card and loyalty
// amount, the points redeemed on its lines and its card transaction.
#include "PaymentEntry.h"

#include "lookups/frmLoyaltyCard.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <QLineEdit>
#include <memory>

namespace {

// What the steps keep for one save.
struct LoyaltyFigures
{
    db::Currency Sum; // column 31 of every line
    db::Currency Redeemed; // the patient's points the receipt's "VR" lines take off the card
    db::Currency Base; // column 5 of the lines other than "FP" and "MD"
    db::Currency Amount; // what the card transaction records
    QString SeniorID;
};

db::Currency Figure(const QString &text)
{
    return db::Currency::FromDouble(Module1::NumberOrZero(text));
}

} // namespace

LoyaltySaveSteps PaymentEntry::MakeLoyaltySteps()
{
    auto figures = std::make_shared<LoyaltyFigures>();
    LoyaltySaveSteps steps;

    steps.RowFigures = [this, figures](int Row) {
        // The first pass always starts at the first line: a new save.
        if (Row == 1)
            *figures = LoyaltyFigures();
        if (LineText(Row, slip::DiscCode) == QLatin1String("CF"))
            HasSeniorLine = true;
        figures->Sum += Figure(LineText(Row, slip::PxLoyaltyAmount));
        const QString code = LineText(Row, slip::Code);
        if (code == QLatin1String("VR") && LineText(Row, slip::Reference) == QLatin1String("VR"))
            figures->Redeemed -= Figure(LineText(Row, slip::Amount));
        if (code != QLatin1String("FP") && code != QLatin1String("MD"))
            figures->Base += Figure(LineText(Row, slip::Amount));
        const QString hospNum = LineText(Row, slip::HospNumOverride);
        if (!hospNum.isEmpty())
            PatientHospNum = hospNum;
    };

    // The senior question, then the receipt's card and loyalty amount: both ask the cashier,
    // so both come before the transaction and no lock waits on an answer.
    steps.SeniorQuestion = [this, figures] {
        if (HasSeniorLine) {
            figures->SeniorID
                    = db::TrimBlanks(ui::InputBox(QStringLiteral("Enter Senior Citizen ID:")));
            if (figures->SeniorID.isEmpty())
                return false;
        }
        // What the card's points paid earns no points: the slip they paid would otherwise
        // give them back and the card would keep its points.
        const db::Currency earned = figures->Sum > figures->Redeemed
                ? figures->Sum - figures->Redeemed
                : db::Currency();
        figures->Amount = earned;
        auto askForCard = [&](db::Currency amount) {
            frmLoyaltyCard dialog(this);
            dialog.Amount = amount;
            ui::ShowModal(&dialog);
            // Declining takes no card and no points; the save goes on.
            LoyaltyCardNo = dialog.Accepted ? dialog.CardNo : QString();
            figures->Amount = dialog.Accepted ? dialog.Amount : db::Currency();
        };
        const QString code = PaymentCode();
        if (code == QLatin1String("CA")) {
            if (SumLineDiscounts().IsZero() && earned > db::Currency()
                && Module1::IsCardHolder(PatientHospNum) && LoyaltyCardNo.isEmpty())
                askForCard(earned);
        } else if ((code == QLatin1String("OP") || code == QLatin1String("IN"))
                   && Module1::IsCardHolder(PatientHospNum)) {
            const db::ProcedureResult bill = shell::CommonConnection().Execute(
                    db::ProcedureCall(
                            QStringLiteral("BILLING..sp_KOLP_ComputeHospitalBill_Loyalty"))
                            .Text(txtIDNum->text()));
            if (!bill.First().Eof()) {
                const db::Recordset row = bill.First();
                auto money = [&row](const char *name) {
                    return db::Currency::FromVariant(row.Fields(QLatin1String(name)).Value());
                };
                const db::Currency services = money("Services");
                const db::Currency loyalty = money("Loyalty");
                if (money("Discount").IsZero() && figures->Base >= services
                    && loyalty > db::Currency()) {
                    if (LoyaltyCardNo.isEmpty())
                        askForCard(loyalty);
                    else
                        figures->Amount = loyalty;
                }
            }
        }
        return true;
    };

    steps.Start = [this, figures](const QString &RefNum) {
        db::Connection &conn = *EntryConnection;
        // Inside the save's transaction, so a failed save leaves no ID behind.
        if (HasSeniorLine) {
            conn.Execute(QStringLiteral("DELETE FROM BILLING..tbCashSeniorCitizenID "
                                        "WHERE RefNum = ?"),
                         {RefNum});
            conn.Execute(QStringLiteral("INSERT INTO BILLING..tbCashSeniorCitizenID (RefNum, "
                                        "SeniorCitizenID) VALUES (?, ?)"),
                         {RefNum, figures->SeniorID});
        }
        conn.Execute(
                db::ProcedureCall(QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct"))
                        .Text(RefNum));
    };

    steps.LineDeductions = [this](int Row, const QString &RefNum) {
        const QString reference = LineText(Row, slip::Reference);
        const QString code = LineText(Row, slip::Code);
        const QString idNum = LineText(Row, slip::IDNum);
        const QString redeemed = db::AmountText(-Figure(LineText(Row, slip::Amount)));
        db::Connection &conn = *EntryConnection;
        if (reference == QLatin1String("VR") && code == QLatin1String("VR")) {
            conn.Execute(db::ProcedureCall(
                                 QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct"))
                                 .Text(PatientHospNum)
                                 .Text(idNum)
                                 .Text(shell::SignedInEmployeeCode())
                                 .Text(RefNum)
                                 .Text(LoyaltyCardNo)
                                 .Number(redeemed));
        } else if (reference == QLatin1String("DL") && code == QLatin1String("DL")) {
            // The doctor's card the line was redeemed on; a later patient's redemption may
            // have replaced the receipt's card since.
            const QString doctorCard = LineText(Row, slip::LoyaltyCardNo);
            const QString kind = PaymentCode().startsWith(QLatin1Char('C')) ? QStringLiteral("C")
                    : Module1::IsNumeric(idNum)                             ? QStringLiteral("I")
                                                                            : QStringLiteral("O");
            conn.Execute(db::ProcedureCall(QStringLiteral("BILLING..spDoctors_LoyaltyRedeem"))
                                 .Text(doctorCard.isEmpty() ? LoyaltyCardNo : doctorCard)
                                 .Text(idNum)
                                 .Text(kind)
                                 .Text(RefNum)
                                 .Text(reference)
                                 .Number(redeemed)
                                 .Number(QStringLiteral("0.00")));
        }
    };

    steps.CardTransaction = [this, figures](int LastRow, const QString &RefNum) {
        EntryConnection->Execute(
                db::ProcedureCall(QStringLiteral("BILLING..spCash_Insert_CardTransaction"))
                        .Text(PatientHospNum)
                        .Text(LastRow > 0 ? LineText(LastRow, slip::IDNum) : QString())
                        .Text(shell::SignedInEmployeeCode())
                        .Number(db::AmountText(figures->Amount))
                        .Text(RefNum)
                        .Text(LoyaltyCardNo));
    };
    return steps;
}
