#pragma once

// What must hold after a receipt was saved from the cash-transaction screen, checked in one
// place: the header as the program reads it back, its charge-slip lines (their nets add up
// to the header's total), its payment records, the terminal's stored series and the
// run-time counter, the printout, and the screen ready for the next payor.
//
// Each check fails the running test (QCOMPARE/QVERIFY); callers follow a call with
// `if (QTest::currentTestFailed()) return;` where later steps need it.

#include "entry/Columns.h"
#include "entry/PaymentEntry.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "services/ORStyles.h"
#include "services/clsOfficialReceipt.h"
#include "shell/RuntimeState.h"

#include <QLineEdit>
#include <QStringList>
#include <QtTest>
#include <optional>

namespace testsupport {

struct SavedReceipt
{
    QString Number; // "OR001001A"
    QString Payor; // the header's PaymentFrom, also printed
    db::Currency Total;
    int Lines = 1; // rows in tbCashChargeSlips
    QStringList Printed; // texts of the printed lines (descriptions)
    int PaymentRecords = 1; // at least this many rows in tbCashPaymentDetail
    // The modes of payment on the header, when the test gives them.
    std::optional<db::Currency> Cash, Check, Card;
};

// The header, lines and payment records of one saved receipt.
inline void CheckSavedRecords(db::Connection &c, const SavedReceipt &r)
{
    clsOfficialReceipt header;
    header.RetrieveReceipt(r.Number);
    QVERIFY2(header.ReceiptFound(), qPrintable(r.Number + QStringLiteral(" is not on file")));
    QCOMPARE(header.PaymentFrom(), r.Payor);
    QCOMPARE(header.Amount(), r.Total);
    QCOMPARE(header.Status(), QString());
    QCOMPARE(header.UserID(), State().EmployeeCode);
    // Dated now: no back date was picked.
    QCOMPARE(db::ParseDateText(header.TransDate()).value_or(QDateTime()).date(),
             QDate::currentDate());
    if (r.Cash)
        QCOMPARE(header.CashAmount(), *r.Cash);
    if (r.Check)
        QCOMPARE(header.CheckAmount(), *r.Check);
    if (r.Card)
        QCOMPARE(header.CardAmount(), *r.Card);

    db::Recordset lines = c.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(NetAmount), 0) AS net "
                           "FROM billing.tbCashChargeSlips WHERE refnum = ?"),
            {r.Number});
    QCOMPARE(int(lines.Number(QStringLiteral("n"))), r.Lines);
    QCOMPARE(db::Currency::FromDouble(lines.Number(QStringLiteral("net"))), r.Total);

    db::Recordset payments = c.OpenRecordset(
            QStringLiteral(
                    "SELECT COUNT(*) AS n FROM billing.tbCashPaymentDetail WHERE RefNum = ?"),
            {r.Number});
    QVERIFY2(int(payments.Number(QStringLiteral("n"))) >= r.PaymentRecords,
             qPrintable(QStringLiteral("%1 payment records of %2")
                                .arg(payments.Number(QStringLiteral("n")))
                                .arg(r.Number)));
}

// The terminal's stored series and the run-time counter both give `nextCounter`.
inline void CheckSeriesAt(db::Connection &c, double nextCounter)
{
    const RuntimeState &st = State();
    db::Recordset terminal = c.OpenRecordset(
            QStringLiteral(
                    "SELECT ORNumber FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?"),
            {st.EmployeeCode});
    QVERIFY2(!terminal.Eof(), "no terminal row");
    QCOMPARE(terminal.Number(QStringLiteral("ORNumber")), nextCounter);
    QCOMPARE(st.NextORNumber.toDouble(), nextCounter);
}

// The printout of the receipt: number, payor, lines, total and the amount in words.
inline void CheckPrinted(const QString &pdfText, const SavedReceipt &r)
{
    QStringList expected {QStringLiteral("No. ") + r.Number, r.Payor,
                          QStringLiteral("TOTAL ") + db::DisplayText(r.Total),
                          ORStyles::AmountInWords(r.Total).simplified()};
    expected += r.Printed;
    for (const QString &text : expected)
        QVERIFY2(pdfText.contains(text),
                 qPrintable(QStringLiteral("\"%1\" not printed in:\n%2").arg(text, pdfText)));
}

// The screen emptied for the next payor, showing the next free number.
inline void CheckScreenReset(PaymentEntry &screen, const QString &nextNumber)
{
    QCOMPARE(screen.txtRefNum->text(), nextNumber);
    QCOMPARE(screen.txtPatientName->text(), QString());
    QCOMPARE(screen.txtIDNum->text(), QString());
    QVERIFY(screen.LineText(1, slip::Code).isEmpty());
    QVERIFY(screen.txtCashAmount->text().isEmpty()
            || db::Currency::FromTextOrZero(screen.txtCashAmount->text()).IsZero());
}

} // namespace testsupport
