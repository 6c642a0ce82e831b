#include "frmDataEntryNew.h"

#include "frmDataEntry.h"

const EntryPolicy &DataEntryNewPolicy()
{
    static const EntryPolicy policy = [] {
        // The cash screen's keys, codes, columns and F9, with a number drawn at the save.
        EntryPolicy p = DataEntryPolicy();
        p.ScreenName = QStringLiteral("frmDataEntryNew");
        p.Caption = QStringLiteral("OR Data Entry");
        p.Series = SeriesKind::Main;
        p.Number.From = ReceiptNumbering::DrawnInSave;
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
        e.PicksAssessmentDiscountType = true;
        return p;
    }();
    return policy;
}

frmDataEntryNew::frmDataEntryNew(QWidget *parent)
    : PaymentEntry(DataEntryNewPolicy(), parent)
{
}
