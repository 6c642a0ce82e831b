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
        // The look-up buttons are stops; the cash fields and Save come after the card, the
        // page tabs between the tendered amount and Save.
        e.TabOrder = {QStringLiteral("txtRefNum"),          QStringLiteral("cboPaymentCode"),
                      QStringLiteral("txtIDNum"),           QStringLiteral("txtAccountNum"),
                      QStringLiteral("txtPatientName"),     QStringLiteral("txtChargeSlip"),
                      QStringLiteral("cmdChargeSlip"),      QStringLiteral("txtTransCode"),
                      QStringLiteral("cmdTransactionCode"), QStringLiteral("txtItemCode"),
                      QStringLiteral("cmdItemCode"),        QStringLiteral("txtQty"),
                      QStringLiteral("txtParticulars"),     QStringLiteral("txtGrossAmount"),
                      QStringLiteral("cboClass"),           QStringLiteral("txtPercent"),
                      QStringLiteral("txtTotalDiscount"),   QStringLiteral("txtWTax"),
                      QStringLiteral("cmdNext"),            QStringLiteral("txtNetAmount"),
                      QStringLiteral("cmdReset"),           QStringLiteral("txtTRAmount"),
                      QStringLiteral("txtSearch"),          QStringLiteral("cmdSearch"),
                      QStringLiteral("grdTR"),              QStringLiteral("txtDraweeBank"),
                      QStringLiteral("txtCheckNum"),        QStringLiteral("dtpCheckDate"),
                      QStringLiteral("txtCheckAmount"),     QStringLiteral("cboCard"),
                      QStringLiteral("txtApproval"),        QStringLiteral("dtpCardDate"),
                      QStringLiteral("txtCardAmount"),      QStringLiteral("txtCashAmount"),
                      QStringLiteral("txtCollector"),       QStringLiteral("txtCashTendered"),
                      QStringLiteral("SSTab1"),             QStringLiteral("txtChange"),
                      QStringLiteral("cmdSave")};
        // Read-only, or editable but reached by a click only (the "TR #" box: also from
        // its list).
        e.NoTabStop = {QStringLiteral("txtRefNum"),         QStringLiteral("txtCollector"),
                       QStringLiteral("txtCollectionDate"), QStringLiteral("txtShift"),
                       QStringLiteral("txtCreditLimit"),    QStringLiteral("txtTotalHospbill"),
                       QStringLiteral("txtAccountName"),    QStringLiteral("txtChange"),
                       QStringLiteral("txtTRAmount"),       QStringLiteral("txtNetAmount"),
                       QStringLiteral("txtSearch")};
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
