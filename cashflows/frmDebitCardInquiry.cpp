/*
 * Shows the holder and balance of a debit card while its number is being typed, and prints the
 * deposit or payment report for a chosen period. The lookup and the reports are independent: the
 * card number is not passed to a report, which takes its period and collector from a shared
 * criteria dialog. Both print buttons run the same method with a different kind code and title. A
 * report that was shown closes the screen; giving up or failing leaves it open.
 */
#include "frmDebitCardInquiry.h"

#include "lookups/DebitCards.h"
#include "platform/db/DbError.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "reports/frmReportDateRangeShift.h"
#include "services/CommandGuard.h"
#include "services/Module2.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmDebitCardInquiry::frmDebitCardInquiry(QWidget *parent)
    : QDialog(parent)
    , txtCardNum(new QLineEdit)
    , txtCardHolder(new QLineEdit)
    , txtCardBalance(new QLineEdit)
    , cmdPrintDeposit(new QPushButton(QStringLiteral("Print Deposit")))
    , cmdPrintPayment(new QPushButton(QStringLiteral("Print Payment")))
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmDebitCardInquiry"));
    setWindowTitle(QStringLiteral("Debit Card Inquiry"));

    QFont boxFont(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt look for another monospaced font.
    boxFont.setStyleHint(QFont::Monospace);
    boxFont.setFixedPitch(true);
    boxFont.setPointSize(18);
    boxFont.setBold(true);
    QGridLayout *fields = lookups::CardBoxes({{txtCardNum, "txtCardNum", "Card No. :"},
                                              {txtCardHolder, "txtCardHolder", "Card Holder :"},
                                              {txtCardBalance, "txtCardBalance", "Card Balance :"}},
                                             boxFont);
    txtCardNum->setMinimumWidth(420);
    txtCardHolder->setReadOnly(true);
    txtCardBalance->setEnabled(false);
    cmdPrintDeposit->setObjectName(QStringLiteral("cmdPrintDeposit"));
    cmdPrintPayment->setObjectName(QStringLiteral("cmdPrintPayment"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrintDeposit);
    buttons->addWidget(cmdPrintPayment);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No control box: only Close and a shown report close the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ui::SetUpForm(this);
    // Every keystroke looks the number up, so the focus leaves at the first known card.
    ui::OnChange(txtCardNum, [this] { LookUpCard(); });
    // Enter repeats the lookup for an unchanged number, which the change handler would not do;
    // this refreshes a balance that has moved since.
    ui::OnKeyPress(txtCardNum, [this](int &KeyAscii) {
        if (KeyAscii == 13)
            LookUpCard();
    });
    // The code DE goes to the report as its third value and PY takes its place for payments; the
    // title only names the window.
    ui::OnClick(cmdPrintDeposit, [this] {
        PrintReport(QStringLiteral("DE"), QStringLiteral("Debit Card Report - Deposit"));
    });
    ui::OnClick(cmdPrintPayment, [this] {
        PrintReport(QStringLiteral("PY"), QStringLiteral("Debit Card Report - Payment"));
    });
    ui::OnClick(cmdClose, [this] { reject(); });
}

void frmDebitCardInquiry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_accept = false;
    ui::CenterOnScreen(this);
    txtCardNum->setFocus();
}

// Refuses close requests from the window system; accept() and reject() are not stopped by this.
void frmDebitCardInquiry::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

// Runs for every partial number, so an unknown card is a normal result and brings no message. The
// trimmed text is used for both reads, so blanks around the number do not matter.
void frmDebitCardInquiry::LookUpCard()
{
    const QString card = db::TrimBlanks(txtCardNum->text());
    std::optional<QString> holder;
    db::Currency balance;
    try {
        holder = lookups::DebitCardHolder(card);
        balance = lookups::DebitCardBalance(card);
    } catch (const db::DbError &e) {
        // Both reads come first, so a failure leaves the boxes as they were.
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The card could not be looked up."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    // Without a holder the box is emptied, so the name of a card found earlier does not stay
    // beside a different number.
    txtCardHolder->setText(holder.value_or(QString()));
    // Only a known card moves the focus on; otherwise the cashier can keep typing. The balance is
    // rewritten in both cases, so an old one cannot remain.
    if (holder)
        ui::SendTab();
    txtCardBalance->setText(ui::RegionalNumberText(balance.ToDouble()));
}

void frmDebitCardInquiry::PrintReport(const QString &kind, const QString &title)
{
    frmReportDateRangeShift &criteria = frmReportDateRangeShift::Instance();
    // The dates are read right after this call, so it has to last until the user has finished with
    // the criteria. An empty start date is taken as giving up.
    criteria.Show(this);
    if (criteria.StartDate().isEmpty())
        return;
    const RuntimeState &st = State();
    const QString path = st.ReportPath + QStringLiteral("\\DebitCardReport.rpt");
    // Checked before the report is opened so that the message can name the missing path.
    if (!Module2::FileExists(path)) {
        ui::MsgBox(path + QStringLiteral(" does not exists!"), ui::OKOnly | ui::Critical);
        return;
    }
    try {
        {
            // The inner block ends the hourglass's lifetime once the report is open, before
            // ShowReport hands the screen to the user.
            ui::Hourglass hourglass;
            ReportRunner::OpenReport(QStringLiteral("Billing"), path,
                                     {criteria.StartDate(), criteria.EndDate(), kind,
                                      criteria.SelectedCollector(), st.HospitalName,
                                      st.HospitalAddress});
        }
        ReportRunner::ShowReport(false, title, false, true);
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The debit-card report cannot be shown."),
                                           e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    // Reached only after the report was opened and shown without an exception.
    accept();
}
