/*
 * Credits returned items and books their net as one deposit on a patient's bill.
 * FindDepositPatient looks up the typed admission number and turns the processing buttons on or
 * off. cmdCancel_Click checks the patient and hands over to the core, which calls RunRows; this
 * sums the rows and gives RunProcessing a last step, SaveDepositLine, so memo lines and deposit
 * share one transaction and one number.
 */
#include "frmCreditMemoDeposit.h"

#include "frmCreditMemo.h"

#include "controls/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/StoredProcs.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

CreditMemoPolicy DepositScreenPolicy()
{
    CreditMemoPolicy p;
    p.ScreenName = QStringLiteral("frmCreditMemoDeposit");
    p.Caption = QStringLiteral("Credit Memo Apply as Deposit");
    p.WidthTwips = 12945;
    p.HeightTwips = 6570;
    p.GridName = QStringLiteral("grdDetails");
    p.ModeFrameName = QStringLiteral("Frame4");
    p.DetailsFrameName = QStringLiteral("Frame2");
    p.DetailsCaption = QStringLiteral("Details");
    p.NumberFontBold = false;
    p.OpensInORMode = true;
    // The buttons wait for FindDepositPatient to find a patient.
    p.ProcessButtonsEnabledAtOpening = false;
    p.CloseValidates = false;
    p.ReceivedFromEntersGrid = false;
    p.PharmacyAdvicesOnly = true;
    return p;
}

// The receipt number the deposit carries: the line's OR number as a deposit receipt.
QString DepositReference(const QString &orNumber)
{
    // QString::replace works in place, hence the copy. OR1234 becomes RP1234; each OR in the text
    // is replaced, not just a leading one, and a number without it stays as it is.
    return QString(orNumber).replace(QLatin1String("OR"), QLatin1String("RP"));
}

} // namespace

frmCreditMemoDeposit::frmCreditMemoDeposit(QWidget *parent)
    : CreditMemoScreen(DepositScreenPolicy(), parent)
    , Frame3(new QGroupBox(QStringLiteral("Apply to patient's bill")))
    , lblAdmission(creditmemo::NamedLabel(QStringLiteral("lblAdmission"),
                                          QStringLiteral("Admission No.")))
    , txtIDNum(new QLineEdit)
    , lblPatient(creditmemo::NamedLabel(QStringLiteral("lblPatient"),
                                        QStringLiteral("Patient's Name")))
    , txtPatientName(new QLineEdit)
{
    Frame3->setObjectName(QStringLiteral("Frame3"));
    txtIDNum->setObjectName(QStringLiteral("txtIDNum"));
    txtIDNum->setFont(QFont(QStringLiteral("Arial"), 9.75));
    txtPatientName->setObjectName(QStringLiteral("txtPatientName"));
    txtPatientName->setReadOnly(true);
    // Nothing ticks it: this screen prints credit memos only.
    chkPrint->setVisible(false);

    auto *frame = new QGridLayout(Frame3);
    frame->addWidget(lblAdmission, 0, 0);
    frame->addWidget(txtIDNum, 0, 1);
    frame->addWidget(lblPatient, 1, 0);
    frame->addWidget(txtPatientName, 1, 1);
    SetSideFrame(Frame3);
    // Qt orders tabs between widgets of one window, so this follows SetSideFrame, which hands the
    // frame over.
    setTabOrder(txtReceivedFrom, txtIDNum);
    setTabOrder(txtIDNum, txtPatientName);

    // Enter acts as Tab, so it leaves the field and brings on the patient lookup below.
    ui::OnKeyPress(txtIDNum, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        }
    });
    ui::OnValidate(txtIDNum, [this](bool &Cancel) { FindDepositPatient(Cancel); });
}

QString frmCreditMemoDeposit::GetCompanyAccountNum(const QString &companyId)
{
    return frmCreditMemo::GetCompanyAccountNum(companyId);
}

// Sets Cancel when the lookup fails or finds nobody, so the text is not taken as a patient. A
// missing CashierSearch counts as nobody found.
void frmCreditMemoDeposit::FindDepositPatient(bool &Cancel)
{
    const std::shared_ptr<clsCashierSearch> search = State().CashierSearch;
    bool found = false;
    try {
        found = search && search->PatientListing(txtIDNum->text(), 104);
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        Cancel = true;
        return;
    }
    if (!found) {
        Cancel = true;
        // An earlier hit may have enabled both buttons; a number that matches nobody must not be
        // processed through them.
        cmdProcessInv->setEnabled(false);
        cmdCancel0->setEnabled(false);
        return;
    }
    const SearchRecord &patient = search->Inpatient();
    // The record's own ID replaces the typed text, since SaveDepositLine posts what this field
    // holds.
    txtIDNum->setText(patient.Field(QStringLiteral("IDNumber")));
    txtPatientName->setText(patient.Field(QStringLiteral("LastName")) + QStringLiteral(", ")
                            + patient.Field(QStringLiteral("FirstName")) + QLatin1Char(' ')
                            + patient.Field(QStringLiteral("MiddleName")));
    cmdProcessInv->setEnabled(true);
    cmdCancel0->setEnabled(true);
}

bool frmCreditMemoDeposit::CheckScreenFields()
{
    if (m_checkPatient
        && (txtIDNum->text().trimmed().isEmpty() || txtPatientName->text().trimmed().isEmpty())) {
        ui::MsgBox(QStringLiteral("Please select the desired patient you wanted to apply the "
                                  "deposit."),
                   ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    return true;
}

// The flag is raised for the length of the checks, as CheckScreenFields has no parameter to tell
// it that this route needs a patient.
void frmCreditMemoDeposit::cmdCancel_Click()
{
    m_checkPatient = true;
    const bool passed = PassesChecksBeforeProcessing(true);
    m_checkPatient = false;
    if (passed)
        ProcessAllItems();
}

std::optional<QString> frmCreditMemoDeposit::RunRows(const QList<int> &rows,
                                                     const QString &procedure)
{
    // The reference of the last line posted; the nets of all of them.
    QString reference;
    db::Currency amount;
    for (int row : rows) {
        reference = DepositReference(grdCreditMemo->GetText(row, ColORNumber));
        amount += db::Currency::FromDouble(
                Module1::NumberOrZero(grdCreditMemo->GetText(row, ColNetAmount)));
    }
    // The deposit belongs to the run: a failed run leaves none for items not returned.
    return RunProcessing(rows, procedure, [&](db::Connection &run, const QString &number) {
        // The locals are captured by reference, which works because RunProcessing calls this
        // before it returns.
        SaveDepositLine(run, reference, amount, number);
    });
}

// Books the deposit on the run's connection, so it commits or rolls back with the memo lines; the
// memo number goes along to tie the two together.
void frmCreditMemoDeposit::SaveDepositLine(db::Connection &run, const QString &reference,
                                           db::Currency amount, const QString &number) const
{
    const RuntimeState &st = State();
    const QString admission = txtIDNum->text().trimmed();
    const QString none;
    // The arguments go by position. One letter follows from the admission text: 12345 gives I,
    // 12345B gives O.
    run.Execute(StoredProcs::BuildSavePaymentDiscountSql(
            txtPatientName->text(), none, none, amount.ToDouble(), shell::SignedInEmployeeCode(),
            QStringLiteral("C"), none, none, none, none, db::DateText(st.CutOffDate), admission,
            QStringLiteral("RP"), none,
            Module1::IsNumeric(admission) ? QStringLiteral("I") : QStringLiteral("O"), reference,
            none, none, 0.0, none, db::Currency(), none, none, admission, QStringLiteral("N"),
            QStringLiteral("N"), none, none, none, number, none, false, none));
    // An error raised here reaches RunProcessing, which rolls back the lines already posted.
    run.RaiseFirstError();
}
