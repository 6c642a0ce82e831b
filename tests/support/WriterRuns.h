#pragma once

// A payment line's writer run as the save runs it, for the writers' tests: inside a
// transaction on the screen's connection, its writes recorded, then rolled back.

#include "entry/PaymentEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"

#include <QLineEdit>

#include <QStringList>
#include <functional>
#include <memory>

// A writer test's screen: the registered entry screen of that name, not shown, on CASH TRANS,
// the payor FLORES paying by check CHK1, no back date, and a connection of its own on the
// test's database; null when no such screen is registered.
inline std::unique_ptr<PaymentEntry> WriterScreen(const QString &name, const db::Connection &common)
{
    std::unique_ptr<PaymentEntry> screen(
            qobject_cast<PaymentEntry *>(ScreenRegistry::Instance().Create(name)));
    if (!screen)
        return screen;
    SelectPaymentCode(*screen, QStringLiteral("CA"));
    screen->txtPatientName->setText(QStringLiteral("FLORES, GRACE UY"));
    screen->txtCheckNum->setText(QStringLiteral("CHK1"));
    screen->BackDateTime.clear();
    if (!screen->EntryConnection) {
        screen->EntryConnection = std::make_unique<db::Connection>();
        screen->EntryConnection->Open(common.ConnectionString());
    }
    return screen;
}

// The writes of `writer`, recorded; on an error the open transaction is rolled back.
inline QList<db::testing::WriteInfo> RecordWrites(PaymentEntry &screen,
                                                  const std::function<void()> &writer)
{
    auto &registry = db::ProcedureRegistry::Instance();
    registry.StartRecording();
    try {
        writer();
    } catch (...) {
        registry.StopRecording();
        if (screen.EntryConnection->InTransaction())
            screen.EntryConnection->RollbackTrans();
        throw;
    }
    registry.StopRecording();
    return registry.RecordedWrites();
}

// Runs `writer` on a fresh print job inside a transaction, lets `inside` look at the data
// and rolls back; the writes it sent.
inline QList<db::testing::WriteInfo> RunWriterAndRollBack(PaymentEntry &screen,
                                                          const std::function<void()> &writer,
                                                          const std::function<void()> &inside = {})
{
    screen.ReceiptJob = std::make_shared<clsReceiptPrinting>();
    screen.EntryConnection->BeginTrans();
    const QList<db::testing::WriteInfo> writes = RecordWrites(screen, writer);
    if (inside)
        inside();
    screen.EntryConnection->RollbackTrans();
    return writes;
}

// The writes in short, by the test's own brief; the stock-card revenue read on the login
// connection is left out.
inline QStringList BriefWrites(const QList<db::testing::WriteInfo> &writes,
                               const std::function<QString(const db::testing::WriteInfo &)> &brief)
{
    QStringList out;
    for (const auto &w : writes)
        if (!w.Text.endsWith(QLatin1String("spCash_GetStockCardRevenueID")))
            out << brief(w);
    return out;
}

// A printed line in short: account, slip, description, amount, quantity.
inline QString BriefPrintedLine(const ReceiptDetailLine &d)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(d.AccountCode, d.ChargeSlip, d.Description, db::AmountText(d.Amount))
            .arg(d.Qty);
}

// The job's printed lines in short (its details count from 1).
inline QStringList PrintedLines(const clsReceiptPrinting &job)
{
    QStringList out;
    const auto &details = job.Details();
    for (int i = 1; i < details.size(); ++i)
        out << BriefPrintedLine(details[i]);
    return out;
}

// The demo charge slip and package typed into the slip field as a cashier does (the first
// slip's payee taken, the second's kept out), each made a line by Next, and paid in cash
// under `number`.
inline void TypeDemoSlips(PaymentEntry &screen, const QString &number)
{
    ui::testing::UiScript script;
    script.ExpectBox(QStringLiteral("Change Payee Name from [] to [FLORES, GRACE UY]?"),
                     ui::Answer::Yes);
    script.ExpectBox(
            QStringLiteral("Change Payee Name from [FLORES, GRACE UY] to [PASCUAL, ROSA LIM]?"),
            ui::Answer::No);
    for (const char *slipNumber : {"CS26000201", "PK26000107"}) {
        screen.txtChargeSlip->setText(QLatin1String(slipNumber));
        QVERIFY(screen.EnterChargeSlip());
        screen.cmdNext_Click();
    }
    QVERIFY(script.Done());
    QCOMPARE(screen.txtTotalAmount->text(), QStringLiteral("1,820.00"));
    screen.txtTotalPayment->setText(QStringLiteral("1,820.00"));
    screen.txtCashAmount->setText(QStringLiteral("1820"));
    screen.txtCashTendered->setText(QStringLiteral("2000"));
    screen.txtRefNum->setText(number);
}
