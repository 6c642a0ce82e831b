// The screen-wide keys: the function keys and the key filter.
#include "PaymentEntry.h"

#include "platform/db/Currency.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/clsMain.h"
#include "shell/Calculator.h"
#include "shell/MainWindow.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A bill text as the screen shows it; no bill row reads 0.
QString billText(const QString &bill)
{
    return db::DisplayText(db::Currency::FromTextOrZero(bill));
}

} // namespace

void PaymentEntry::Form_KeyDown(int &KeyCode, Qt::KeyboardModifiers)
{
    if (m_policy.MenuKeys.contains(KeyCode)) {
        // The menu's shortcuts belong to the main window, a window of its own: its menu
        // item runs once the key is done here (F12 closes this screen too).
        const QKeySequence key(KeyCode);
        QTimer::singleShot(0, qApp, [key] {
            QWidget *main = shell::MainWidget();
            if (!main)
                return;
            for (QAction *action : main->findChildren<QAction *>()) {
                if (action->shortcut() == key && action->isEnabled()) {
                    action->trigger();
                    return;
                }
            }
        });
        return;
    }
    if (!m_policy.FunctionKeys.contains(KeyCode))
        return;
    switch (KeyCode) {
    case Qt::Key_F2:
        cmdSave_Click();
        break;
    case Qt::Key_F3:
        shell::StartCalculator();
        break;
    case Qt::Key_F4:
        ScreenRegistry::Instance().ShowModal(QStringLiteral("frmPriceInquiry"), this);
        break;
    case Qt::Key_F5:
        ScreenRegistry::Instance().ShowModal(QStringLiteral("frmCompanyViewing"), this);
        break;
    case Qt::Key_F9:
        // Closing this screen from inside its own key handler would pull the form away
        // under the key, so the switch runs once the key is done.
        if (m_policy.SwitchSequence)
            QTimer::singleShot(0, qApp, m_policy.SwitchSequence);
        break;
    case Qt::Key_F11:
        PharmacyDiscount();
        break;
    default:
        break;
    }
}

void PaymentEntry::Form_KeyPress(int &KeyAscii)
{
    // The look-up buttons and "Add" take their keys as they come.
    const QWidget *focused = QApplication::focusWidget();
    if (m_policy.Entry.KeysIgnoredOnButtons && qobject_cast<const QPushButton *>(focused))
        return;
    for (const QPushButton *plain :
         {cmdAccountCode, cmdChargeSlip, cmdTransactionCode, cmdItemCode, cmdSearch}) {
        if (focused == plain)
            return;
    }
    if (KeyAscii == 13)
        ui::SendTab(); // the field's own Enter handling still follows
    else if (KeyAscii == '\'')
        KeyAscii = 0;
    else
        KeyAscii = ui::UpperCaseKey(KeyAscii);
}

void PaymentEntry::EnterKeyAsTab(int &KeyAscii)
{
    if (KeyAscii == 13)
        ui::SendTab();
}

void PaymentEntry::PharmacyDiscount()
{
    const QString id = db::TrimBlanks(txtIDNum->text());
    db::Recordset rs
            = shell::LoginConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_CheckPatient"))
                                       .Text(id))
                      .First();
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("Pharmacy Discount Entry is for In-Patient/Out-Patient only."),
                   ui::Information, QStringLiteral("MESSAGE"));
        return;
    }
    if (rs.Text(QStringLiteral("IDNum")).isEmpty())
        return;
    const QString name = db::TrimBlanks(txtPatientName->text());
    const QString account = db::TrimBlanks(txtAccountNum->text());
    ScreenRegistry::Instance().ShowModal(QStringLiteral("frmDiscount"), this, [&](QWidget *dialog) {
        dialog->setProperty("IDNum", id);
        dialog->setProperty("PxName", name);
        dialog->setProperty("AccountNum", account);
    });
    if (State().ClientName == QLatin1String("NIXO")) {
        PatientBillOnly = billText(MainQueries().GetPatientHospitalBillOnly(id));
        txtGrossAmount->setText(PatientBillOnly);
    } else {
        txtTotalHospbill->setText(
                billText(MainQueries().GetPatientHospitalBill(id, PatientHospNum)));
        txtGrossAmount->setText(txtTotalHospbill->text());
    }
}
