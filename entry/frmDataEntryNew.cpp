#include "frmDataEntryNew.h"

#include "frmDataEntry.h"

namespace {

// The hospital's one sequence; a number found on file is passed over, and IT is told of
// it once the save's lock is gone.
QString drawFromSequence(PaymentEntry &screen, db::Connection &connection)
{
    QList<UsedReceiptNumber> passed;
    const QString number = DrawSequenceNumber(connection, &passed);
    for (const UsedReceiptNumber &used : passed)
        screen.NoticesAfterTransaction.append([used] { TellPassedNumber(used); });
    return number;
}

} // namespace

const EntryPolicy &DataEntryNewPolicy()
{
    static const EntryPolicy policy = [] {
        // The cash screen's keys, codes, columns and F9, with a number drawn at the save.
        EntryPolicy p = DataEntryPolicy();
        p.ScreenName = QStringLiteral("frmDataEntryNew");
        p.Caption = QStringLiteral("OR Data Entry");
        p.Series = SeriesKind::Main;
        p.Number.From = ReceiptNumbering::DrawnInSave;
        p.Number.Draw = drawFromSequence;
        EntryRules &e = p.Entry;
        e.ShowsNumber = false;
        e.NumberCaption = QStringLiteral("OR Number");
        e.NumberReadOnly = true;
        // Leaving the field would put a fixed number into the terminal's counter.
        e.NumberTakesFocus = false;
        e.NumberMaxLength = 10;
        e.NumberTextColor = 0x000000FF; // red
        e.NumberBackColor = 0x00C0FFFF; // light yellow
        e.BannerName = QStringLiteral("frmNewOR");
        e.BannerText = QStringLiteral("[NEW]");
        // Still filled and read, never shown.
        e.Hidden = {QStringLiteral("txtAccountCode"), QStringLiteral("lblAccountCode"),
                    QStringLiteral("cmdAccountCode"), QStringLiteral("fraBatch"),
                    QStringLiteral("optNone"),        QStringLiteral("optGeneral"),
                    QStringLiteral("optSenior"),      QStringLiteral("optQFS"),
                    QStringLiteral("txtPrincipalOR"), QStringLiteral("lblPrincipalOR"),
                    QStringLiteral("txtRemitDate"),   QStringLiteral("lblRemitDate")};
        e.ReadOnlyFields = {QStringLiteral("txtTotalHospbill"), QStringLiteral("txtCreditLimit"),
                            QStringLiteral("txtAccountName")};
        e.PicksAssessmentDiscountType = true;
        e.ZentLineNetFollowsCodeAlone = true;
        e.Discounts.ListLeavesOutBlankRows = false;
        SaveRules &save = p.Save;
        // No number exists before the save: nothing to look up.
        save.Steps.removeIf([](const SaveStep &step) {
            return step.Name == QLatin1String("NumberNotUsedByBilling")
                    || step.Name == QLatin1String("NumberNotOnFile");
        });
        save.RecordsBackDate = false;
        save.CountsEveryLineTowardSplit = true;
        save.SplitReceiptPrintsLastItemID = true;
        p.Writers.PrintsInPatientBillInFull = true;
        return p;
    }();
    return policy;
}

frmDataEntryNew::frmDataEntryNew(QWidget *parent)
    : PaymentEntry(DataEntryNewPolicy(), parent)
{
}
