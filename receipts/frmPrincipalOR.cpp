/*
 * Asks for a principal receipt number, looks up its remittance and collection dates in
 * tbCashPrincipalOR, and hands them with the cashier details to clsReceiptPrinting. The box starts
 * with the number held in State(), and cmdView_Click reads the box afresh at each press.
 */
#include "frmPrincipalOR.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPrincipalOR::frmPrincipalOR(QWidget *parent)
    : QDialog(parent)
    , txtPrincipalOR(new QLineEdit)
    , cmdView(new QPushButton(QStringLiteral("&View")))
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmPrincipalOR"));
    setWindowTitle(QStringLiteral("Principal O.R."));
    txtPrincipalOR->setObjectName(QStringLiteral("txtPrincipalOR"));
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Enter Principal O.R.")));
    number->addWidget(txtPrincipalOR, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addLayout(buttons);

    txtPrincipalOR->setText(State().PrincipalOR);
    ui::UpperCaseField(txtPrincipalOR);
    ui::SetDefaultButton(this, cmdView);
    ui::SetCancelButton(this, cmdClose);
    // cmdView_Click catches nothing itself, so an error from the lookup, the employee name or the
    // printing rises to CommandGuard::Run.
    ui::OnClick(cmdView, [this] { CommandGuard::Run([this] { cmdView_Click(); }); });
    ui::OnClick(cmdClose, [this] { close(); });
}

void frmPrincipalOR::cmdView_Click()
{
    ui::Hourglass hourglass;
    const RuntimeState &st = State();
    const QString number = txtPrincipalOR->text();
    QString remitDate;
    QString collectionDate;
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT RemitDate, ReportDate FROM BILLING..tbCashPrincipalOR "
                           "WHERE PrincipalOR = ?"),
            {number});
    // A number with no row is not refused: both dates stay empty and the report still runs.
    if (!rs.Eof()) {
        // A null column and text that does not parse both give an empty string, since an invalid
        // QDateTime formats as empty.
        const auto date = [&rs](const char *column) {
            const QVariant v = rs.Fields(QLatin1String(column)).Value();
            return v.isNull() ? QString()
                              : db::ParseDateText(v.toString())
                                        .value_or(QDateTime())
                                        .toString(QStringLiteral("MM/dd/yyyy"));
        };
        remitDate = date("RemitDate");
        collectionDate = date("ReportDate");
    }

    clsReceiptPrinting job;
    job.SetConnect(st.DbConnection);
    job.SetReceiptNum(number);
    job.SetHospnum(QString());
    job.SetPayMode(QStringLiteral("CASH"));
    job.SetCheckNo(QString());
    job.SetCheckDate(QString());
    job.SetBank(QString());
    job.SetCashier(Module1::GetEmployeeName(st.HeadCashierID));
    // The user code goes out empty when nobody is signed in. The cashier printed is the head
    // cashier, not the current user.
    job.SetUserID(st.CurrentUser ? st.CurrentUser->EmployeeCode() : QString());
    // Collection date goes first, the reverse of the order read above. Both are plain strings, so
    // a swap would still compile.
    job.PrintPrincipal(collectionDate, remitDate);
}
