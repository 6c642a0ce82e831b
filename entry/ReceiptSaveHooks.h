#pragma once

// What the save transaction calls that other parts of the entry screens provide: the line
// writers, one per kind of payment line, and the loyalty-card and senior-citizen steps.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// What the save transaction gives back: 0 saved, 1 not saved (a check or a dialog stopped
// it), -1 failed outside the writing phase, -2 failed while writing. Reason says why it
// failed, or, with 0, why the printout failed. Numbers: the receipts saved, in order.
struct ReceiptSaveResult
{
    int Result = 1;
    QString Reason;
    QStringList Numbers = {};
    bool PrintWaits = false; // saved, and its print waits on a stopped printer (Reason says why)
};

// Thrown inside the save (by a number source, say) to stop it with result 1: the
// transaction is rolled back, then the cashier is shown Message (a ui::MsgBox style).
struct SaveRefused : std::runtime_error
{
    SaveRefused(const QString &message, int style)
        : std::runtime_error(message.toStdString())
        , Message(message)
        , Style(style)
    {
    }
    QString Message;
    int Style;
};

// The writer a payment line goes to, as the save's line dispatch picks it.
enum class PaymentLineKind {
    Deposit, // PostDepositLine
    Bill, // PostBillLine
    Company, // PostCompanyLine
    CashCharge, // PostCashChargeLine
    Manual, // PostManualLine
    Package, // PostPackageLine
    ChargeSlip, // PostChargeSlipLine
    Charge, // PostChargeLine
};

// One payment line's records: called inside the save's transaction with the grdSlips row
// and the receipt number. A writer sends its commands on EntryConnection, checks them with
// db::Connection::RaiseFirstError(), adds its printed lines to ReceiptJob (AddDetail, and
// AddBufferRow for a print-buffer row of its own) and lets every error rise: the save
// rolls back. It writes neither the line's charge-slip record nor its shares.
using PaymentLineWriter = std::function<void(int Row, const QString &RefNum)>;

// The five steps of a loyalty-card hospital. A save there refuses to run while any is
// missing. Each step that writes does so on EntryConnection.
struct LoyaltySaveSteps
{
    std::function<void(int Row)> RowFigures; // first pass, every row
    std::function<bool()> SeniorQuestion; // before the transaction; false stops the save
    std::function<void(const QString &RefNum)> Start; // the first work of the transaction
    std::function<void(int Row, const QString &RefNum)> LineDeductions; // each written line
    std::function<void(int LastRow, const QString &RefNum)> CardTransaction; // once, last receipt

    bool Complete() const
    {
        return RowFigures && SeniorQuestion && Start && LineDeductions && CardTransaction;
    }
};
