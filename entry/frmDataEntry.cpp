/*
 * Builds the cash-transaction policy once, on first use, and gives it to the payment-entry core
 * that runs the screen. The sequence-mode screen starts from a copy, so a setting changed here
 * reaches it too.
 */
#include "frmDataEntry.h"

#include "shell/EntryScreens.h"

const EntryPolicy &DataEntryPolicy()
{
    static const EntryPolicy policy = [] {
        EntryPolicy p;
        p.ScreenName = QStringLiteral("frmDataEntry");
        p.Caption = QStringLiteral("OR Data Entry");
        p.FunctionKeys = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F9, Qt::Key_F11};
        p.MenuKeys = {Qt::Key_F6, Qt::Key_F12}; // debit card inquiry, exit
        p.SwitchSequence = [] { shell::UpdateCashierSettings(); };
        p.Columns = &DataEntrySlipColumns();
        return p;
    }();
    return policy;
}

frmDataEntry::frmDataEntry(QWidget *parent)
    : PaymentEntry(DataEntryPolicy(), parent)
{
}
