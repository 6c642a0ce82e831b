// The saving half of the over-deposit refund: the receipt header and its payment lines,
// in one transaction.
#include "frmRefund.h"

#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/StoredProcs.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

namespace {

const QString OverDepositRefund = QStringLiteral("OVER DEPOSIT REFUND");

// The tax withheld from a fee, to the cent: the line's WithholdingTax holds an amount for
// every writer of payment lines, and the doctors' reports read it so. The row shows the
// doctor's rate.
QString WithheldTax(double fee, const QString &rateText)
{
    return db::PlainText(std::round(fee * Module1::NumberOrZero(rateText)) / 100.0);
}

} // namespace

void frmRefund::WriteRefund(db::Connection &connection)
{
    const RuntimeState &st = State();
    const double R = Module1::NumberOrZero(txtGrossAmount->text()) * -1;
    const double P = Module1::NumberOrZero(txtPFPayment->text());
    const double N = R + P;
    const QString T
            = Module1::IsNumeric(txtIDNum->text()) ? QStringLiteral("I") : QStringLiteral("O");
    const QString C = cboPaymentCode->currentText().left(1);
    const QString D = db::DateText(st.CutOffDate);
    const QString E = shell::SignedInEmployeeCode();
    const QString refNum = txtRefNum->text();
    const QString idNum = txtIDNum->text();
    const QString patient = txtPatientName->text();

    connection.Execute(Module1::BuildSaveORMasterSql(
            refNum, D, N, N, QString(), QString(), 0, QString(), 0, E, idNum, QString(), patient, T,
            C, OverDepositRefund, OverDepositRefund, QStringLiteral("DO"), QString(), QString(),
            QString(), QString(), 0, 0, 0, QString(), 0, QString(), QString(), QString(),
            QString()));

    // The hospital's refund and each fee paid out of it differ only in these.
    const auto line = [&](double amount, const QString &kind, const QString &revenue,
                          const QString &doctor, const QString &tax) {
        connection.Execute(StoredProcs::BuildSavePaymentDiscountSql(
                patient, QString(), QString(), amount, E, kind, QString(), QString(), QString(),
                QString(), D, idNum, revenue, doctor, T, refNum, QString(), QString(), 1, QString(),
                db::Currency(), C, QString(), idNum, QStringLiteral("N"), QStringLiteral("N"), tax,
                QString(), QString(), QString(), QString(), false, QString()));
    };
    if (R != 0)
        line(R, QStringLiteral("C"), QStringLiteral("DO"), QString(), QStringLiteral("0"));
    for (int i = 0; i < FeeRows; ++i) {
        const double amount = Module1::NumberOrZero(txtPFAmount[i]->text());
        if (amount != 0)
            line(amount, QStringLiteral("P"), QStringLiteral("PO"), txtItemCode[i]->text(),
                 WithheldTax(amount, txtWTax[i]->text()));
    }
}

bool frmRefund::SaveRefund()
{
    ui::Hourglass hourglass;
    // A failing line must leave no header without its lines: all of it or nothing, on a
    // connection of its own.
    try {
        db::RunInOwnTransaction(shell::CommonConnection(),
                                [this](db::Connection &save) { WriteRefund(save); });
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The over-deposit refund was not saved."),
                                           e),
                   ui::OKOnly | ui::Critical);
        return false;
    }
    return true;
}
