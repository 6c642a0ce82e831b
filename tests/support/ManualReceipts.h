#pragma once

// Hand-written receipts against an account, as the manual receipt screen's entry leaves
// them: a deposit, an out-patient's bill with a discount and a company paying two admitted
// employees' bills with a discount and tax; and a cash payment of a charge slip loaded by its
// number. For the tests that save one and follow it
// across the screens that find, reprint, count and cancel receipts.

#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/PaymentEntry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/TypedLines.h"

#include <QLineEdit>
#include <QList>
#include <QString>

namespace testsupport {

struct ManualAccountReceipt
{
    const char *Name;
    QString PaymentCode;
    QString IDNum;
    QString Payor;
    QString TransCode;
    QList<SlipLine> Lines;
    QString Total; // the receipt's net, as the total field shows it
    int Payments; // its payment records
    QString Ledger; // the patients' bill its payments credit
    QStringList Patients; // whose bill
    double Credited; // what its payments credit there
};

inline QList<ManualAccountReceipt> ManualAccountReceipts()
{
    auto bill = [](const QString &reference, const QString &code, const QString &amount,
                   const QString &discount, const QString &tax, const QString &net) {
        return SlipLine {{slip::Reference, reference},
                         {slip::Code, code},
                         {slip::Description, QStringLiteral("HOSPITAL BILL")},
                         {slip::Amount, amount},
                         {slip::DiscCode, QStringLiteral("SD")},
                         {slip::DiscAmount, discount},
                         {slip::WTax, tax},
                         {slip::Net, net},
                         {slip::AccountCode, QStringLiteral("2")}};
    };
    return {
            {"deposit",
             QStringLiteral("DE"),
             QStringLiteral("1005"),
             QStringLiteral("QUIMPO, ERNESTO"),
             QStringLiteral("DE"),
             {{{slip::Description, QStringLiteral("DEPOSIT")},
               {slip::Amount, QStringLiteral("500.00")},
               {slip::Net, QStringLiteral("500.00")}}},
             QStringLiteral("500.00"),
             1,
             QStringLiteral("billing.tbBillDailyBill"),
             {QStringLiteral("1005")},
             500},
            {"out-patient bill",
             QStringLiteral("OP"),
             QStringLiteral("O2001"),
             QStringLiteral("FLORES, GRACE UY"),
             QString(),
             {bill(QStringLiteral("HB"), QStringLiteral("PY"), QStringLiteral("1000.00"),
                   QStringLiteral("100.00"), QString(), QStringLiteral("900.00"))},
             QStringLiteral("900.00"),
             4,
             QStringLiteral("billing.tbBillOPDailyOut"),
             {QStringLiteral("O2001")},
             900},
            {"company",
             QStringLiteral("CO"),
             QStringLiteral("C011"),
             QStringLiteral("CASCADE SHIPPING LINES"),
             QStringLiteral("CP"),
             {bill(QStringLiteral("9901"), QStringLiteral("CP"), QStringLiteral("1010.00"),
                   QStringLiteral("100.00"), QStringLiteral("20.00"), QStringLiteral("890.00")),
              bill(QStringLiteral("9902"), QStringLiteral("CP"), QStringLiteral("1020.00"),
                   QString(), QString(), QStringLiteral("1020.00"))},
             QStringLiteral("1,910.00"),
             8,
             QStringLiteral("billing.tbBillDailyBill"),
             {QStringLiteral("9901"), QStringLiteral("9902")},
             2030},
    };
}

// The receipt's payment code, payor and lines on the screen, paid in cash under `number`.
inline void FillManualReceipt(PaymentEntry &screen, const ManualAccountReceipt &r,
                              const QString &number)
{
    screen.IgnorePaymentCodeClick = true;
    SelectPaymentCode(screen, r.PaymentCode);
    screen.IgnorePaymentCodeClick = false;
    PutSlipLines(screen, r.Lines);
    screen.txtIDNum->setText(r.IDNum);
    screen.txtPatientName->setText(r.Payor);
    screen.txtTransCode->setText(r.TransCode);
    for (QLineEdit *f : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                         screen.txtCashTendered})
        f->setText(r.Total);
    screen.txtRefNum->setText(number);
}

// A cash payment of the demo's laboratory assessment CS26000201 (FLORES's two tests), its
// slip number typed into the slip field for FLORES as payor, paid in cash under `number`.
inline void FillManualSlipReceipt(PaymentEntry &screen, const QString &number)
{
    screen.IgnorePaymentCodeClick = true;
    SelectPaymentCode(screen, QStringLiteral("CA"));
    screen.IgnorePaymentCodeClick = false;
    screen.txtPatientName->setText(QStringLiteral("FLORES, GRACE UY"));
    screen.txtChargeSlip->setText(QStringLiteral("CS26000201"));
    screen.EnterChargeSlip();
    const QString total = screen.txtTotalAmount->text();
    for (QLineEdit *f : {screen.txtTotalPayment, screen.txtCashAmount, screen.txtCashTendered})
        f->setText(total);
    screen.txtRefNum->setText(number);
}

} // namespace testsupport
