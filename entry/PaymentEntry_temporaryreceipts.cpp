// Temporary receipts (PR) paid earlier, applied to this payment: each one looked up by its
// number, refused when cancelled, posted, missing or already listed, and its amount added
// to the total that an empty box hands over to the cash amount.
#include "PaymentEntry.h"

#include "Columns.h"
#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "platform/db/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/SavedReceiptInfo.h"
#include "shell/ServiceConnections.h"

#include <QLineEdit>

// Keeps the grid of temporary receipts and their running total in step with one search box. Focus
// that lands on the grid goes back to the box while it is visible, so numbers can be entered one
// after another. Validating the box either adds a row, ends the entry or sets Cancel. The total is
// held only as text in txtTRAmount, which is read back and rewritten for each receipt added.
void PaymentEntry::ConnectTemporaryReceiptHandlers()
{
    ui::OnGotFocus(grdTR, [this] {
        if (txtSearch->isVisible())
            txtSearch->setFocus();
    });
}

void PaymentEntry::txtSearch_Validate(bool &Cancel)
{
    txtSearch->setText(db::TrimBlanks(txtSearch->text()));
    if (txtSearch->text().isEmpty()) {
        grdTR->setEnabled(false);
        if (txtCashAmount->isVisible())
            txtCashAmount->setFocus();
        txtCashAmount->setText(txtTRAmount->text());
        return;
    }
    // The prefix may be left out: 123 is looked up as PR123, while PR123 stays as typed.
    if (!txtSearch->text().startsWith(QLatin1String("PR")))
        txtSearch->setText(QStringLiteral("PR") + txtSearch->text());
    const QString number = txtSearch->text();

    db::Recordset rs;
    try {
        ui::Hourglass hourglass;
        rs = LoadSavedReceiptHeader(number);
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        Cancel = true;
        return;
    }
    if (!rs.IsOpen() || rs.Eof()) {
        ui::MsgBox(QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file."),
                   ui::Information);
        Cancel = true;
        return;
    }
    const QString status = rs.Text(QStringLiteral("Status"));
    if (status == QLatin1String("C") || status == QLatin1String("P")) {
        ui::MsgBox(number
                           + (status == QLatin1String("C")
                                      ? QStringLiteral(" is already cancelled.")
                                      : QStringLiteral(" is already posted.")),
                   ui::Exclamation, windowTitle());
        Cancel = true;
        return;
    }

    grdTR->setEnabled(true);
    const QString refNum = rs.Text(QStringLiteral("RefNum"));
    // The comparison uses RefNum from the loaded record, not the typed text. A duplicate clears
    // the box and leaves the total alone, but does not set Cancel.
    for (int row = 0; row < grdTR->Rows(); ++row) {
        if (grdTR->GetText(row, trcol::Number) == refNum) {
            ui::MsgBox(QStringLiteral("PR # already added"), ui::Information);
            txtSearch->clear();
            return;
        }
    }
    const QString amount
            = db::Currency::FromVariant(rs.Fields(QStringLiteral("Amount")).Value()).Plain();
    grdTR->AddItem(refNum + QLatin1Char('\t') + amount);
    txtSearch->clear();
    // With 500 in txtTRAmount and a receipt of 250, the box holds 750 afterwards. A refused or
    // duplicate receipt has returned before this point, so it is not counted.
    const db::Currency total
            = db::Currency::FromDouble(lineamount::LeadingNumber(txtTRAmount->text()))
            + db::Currency::FromDouble(lineamount::LeadingNumber(amount));
    txtTRAmount->setText(total.Plain());
}
