/*
 * Fills a grid line from the shared frmPostedOR picker and keeps its returned quantity and amounts
 * in step. Browsing the item column shows the picker, and FillRowFromPicker copies the chosen line
 * into the current row. After an edit, grdCreditMemo_AfterValidate either reopens the picker,
 * repeats the duplicate warning or applies the quantity rule. The rule works from the original
 * amounts in columns 32 to 34, so repeated edits do not build on earlier results.
 */
#include "CreditMemoScreen.h"
#include "ReturnedQuantity.h"
#include "frmPostedOR.h"

#include "controls/ctlGrid.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "services/Module2.h"

#include <QLineEdit>

namespace {
const QString MessageTitle = QStringLiteral("MESSAGE");
} // namespace

// Tests the picker's current ItemID, not the text of the cell. True makes grdCreditMemo_Browse
// leave the row unfilled.
bool CreditMemoScreen::WarnIfPickedTwice()
{
    const QString itemID = frmPostedOR::Instance().ItemID;
    if (!Module2::GridHasDuplicate(*grdCreditMemo, ColItemID, itemID, 1) || itemID.isEmpty())
        return false;
    ui::MsgBox(QStringLiteral("The same medicine was already requested"),
               ui::OKOnly | ui::Exclamation);
    return true;
}

void CreditMemoScreen::grdCreditMemo_Browse()
{
    if (grdCreditMemo->Col() != ColItemID)
        return;
    frmPostedOR &picker = frmPostedOR::Instance();
    // The receipt number must be set before the picker is shown; its ItemID is read as soon as
    // ShowFor returns, and an empty one leaves the row as it was.
    picker.ORNum = txtORNumber->text();
    picker.ShowFor(this);
    if (WarnIfPickedTwice() || picker.ItemID.isEmpty())
        return;
    FillRowFromPicker();
}

void CreditMemoScreen::FillRowFromPicker()
{
    const frmPostedOR &p = frmPostedOR::Instance();
    ctlGrid &g = *grdCreditMemo;
    const int row = g.Row();
    // Written to both quantity columns, so a picked line starts as a full return: 10 issued gives
    // 10 to return.
    const QString quantity = db::IntegerText(p.Quantity);
    const QString texts[] = {
            p.RefNum,
            p.RevenueID,
            p.ChargeSlip,
            p.ItemID,
            p.ItemDesc,
            quantity,
            quantity,
            db::DisplayText(p.Amount),
            db::DisplayText(p.Discount),
            db::DisplayText(p.NetAmt),
            p.IDNum,
            p.Hospnum,
            p.DRCR,
            p.TransType,
            p.ARCode,
            p.RoomID,
            p.DiscRev,
            p.DiscDesc,
            p.ReportDate,
            p.PxType,
            p.SummCode,
            p.ReqDoc,
            p.Tax,
            p.PFTaken,
            p.VTax,
            p.AcctNum,
            p.CashIDNum,
    };
    // The texts go to columns 1 to 27 by position alone. Inserting or moving one in the list
    // shifts all that follow it.
    int col = ColORNumber;
    for (const QString &text : texts)
        g.SetText(row, col++, text);
    // Column 28 is not the picker's.
    g.SetText(row, 29, p.LGRP);
    g.SetText(row, 30, p.UserID);
    g.SetText(row, ColStatus, p.Status);
    // These copies stay as picked when CheckReturnedQuantityCell rewrites columns 8 to 10.
    g.SetText(row, ColAmountOrig, db::DisplayText(p.Amount));
    g.SetText(row, ColDiscountOrig, db::DisplayText(p.Discount));
    g.SetText(row, ColNetAmountOrig, db::DisplayText(p.NetAmt));
}

void CreditMemoScreen::grdCreditMemo_AfterValidate()
{
    ctlGrid &g = *grdCreditMemo;
    if (g.Col() == ColItemID) {
        if (g.GetText(g.Row(), ColItemID).isEmpty())
            grdCreditMemo_Browse();
        else
            WarnIfPickedTwice();
    } else if (g.Col() == ColQuantityRet && !g.GetText(g.Row(), ColItemID).isEmpty()) {
        // Reached only for a row with an item code, so a quantity on an empty line is not checked.
        CheckReturnedQuantityCell();
    }
}

creditmemo::ReturnedQuantityCheck CreditMemoScreen::CheckLineQuantity(int row) const
{
    const ctlGrid &g = *grdCreditMemo;
    const auto number = [&](int col) { return Module1::NumberOrZero(g.GetText(row, col)); };
    // A blank status is passed as no value and not as zero: "3" gives 3 remaining, "0" gives 0 and
    // blank gives nothing.
    std::optional<double> remaining;
    if (!g.GetText(row, ColStatus).trimmed().isEmpty())
        remaining = number(ColStatus);
    return creditmemo::CheckReturnedQuantity(number(ColQuantityRec), number(ColQuantityRet),
                                             remaining, number(ColAmountOrig),
                                             number(ColDiscountOrig), number(ColNetAmountOrig));
}

void CreditMemoScreen::CheckReturnedQuantityCell()
{
    ctlGrid &g = *grdCreditMemo;
    const int row = g.Row();
    // The result is complete before any cell is written. Its parts are applied independently, so a
    // refused quantity can be both corrected and recomputed.
    const creditmemo::ReturnedQuantityCheck r = CheckLineQuantity(row);
    if (!r.Accepted)
        ui::MsgBox(r.Message, ui::OKOnly | ui::Information, MessageTitle);
    if (r.Corrected)
        g.SetText(row, ColQuantityRet, db::CounterText(*r.Corrected));
    if (r.Recompute) {
        g.SetText(row, ColAmount, db::DisplayText(r.Amount));
        g.SetText(row, ColDiscount, db::DisplayText(r.Discount));
        g.SetText(row, ColNetAmount, db::DisplayText(r.NetAmount));
    }
    if (r.BackToItem)
        g.SetCol(ColItemID);
}

void CreditMemoScreen::grdCreditMemo_Validate(bool &Cancel)
{
    // A warning only: the focus leaves the grid.
    (void)Cancel;
    ctlGrid &g = *grdCreditMemo;
    const int row = g.Row();
    // Only a current cell in the returned column is tested, and equal quantities pass: with 10
    // issued, 10 is accepted silently and 11 warns.
    if (g.Col() == ColQuantityRet
        && Module1::NumberOrZero(g.GetText(row, ColQuantityRet))
                > Module1::NumberOrZero(g.GetText(row, ColQuantityRec)))
        ui::MsgBox(
                QStringLiteral("INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED."),
                ui::OKOnly | ui::Information, MessageTitle);
}
