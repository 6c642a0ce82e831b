/*
 * Adds the cashier on duty and the shift to the credit-memo core. A cashier comes in through
 * cmdSearch_Click, which fills the ID and name and lets GetShift preselect the shift. Before
 * processing, the core calls CheckScreenFields; while posting, it calls AddCashierValues for each
 * line. The items of cmbShift and the entries of ShiftList must stay aligned, since the position
 * in one picks the number in the other.
 */
#include "frmCreditMemo.h"

#include "lookups/clsCashier.h"
#include "platform/db/Connection.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/LoadShifts.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

CreditMemoPolicy CreditMemoScreenPolicy()
{
    CreditMemoPolicy p;
    p.ScreenName = QStringLiteral("frmCreditMemo");
    p.Caption = QStringLiteral("Credit Memo");
    // At 15 twips to the pixel (96 dpi) the window is 850 by 436 pixels.
    p.WidthTwips = 12750;
    p.HeightTwips = 6540;
    p.GridName = QStringLiteral("grdCreditMemo");
    p.ModeFrameName = QStringLiteral("Frame3");
    p.DetailsFrameName = QStringLiteral("Frame4");
    p.DetailsCaption = QStringLiteral("DETAILS");
    return p;
}

} // namespace

frmCreditMemo::frmCreditMemo(QWidget *parent)
    : CreditMemoScreen(CreditMemoScreenPolicy(), parent)
    , Frame2(new QGroupBox)
    , lblLabel0(creditmemo::NamedLabel(QStringLiteral("lblLabel(0)"), QStringLiteral("Cashier ")))
    , txtCollectorID(new QLineEdit)
    , cmdSearch(new QPushButton)
    , txtCollectorName(new QLineEdit)
    , lblLabel3(creditmemo::NamedLabel(QStringLiteral("lblLabel(3)"), QStringLiteral("Shift")))
    , cmbShift(new QComboBox)
{
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    // Read-only, so the name changes through the cashier search and not by typing.
    txtCollectorName->setReadOnly(true);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    cmbShift->setEditable(false);

    // The layout makes the parentless widgets children of Frame2, which then owns them.
    auto *frame = new QGridLayout(Frame2);
    frame->addWidget(lblLabel0, 0, 0);
    frame->addWidget(txtCollectorID, 0, 1);
    frame->addWidget(cmdSearch, 0, 2);
    frame->addWidget(txtCollectorName, 1, 1, 1, 2);
    frame->addWidget(lblLabel3, 2, 0);
    frame->addWidget(cmbShift, 2, 1, 1, 2);
    SetSideFrame(Frame2);

    ui::OnKeyPress(txtCollectorID, [this](int &KeyAscii) {
        // Enter starts the cashier search, and the key is set to 0 so that it goes no further.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdSearch_Click();
        }
    });
    ui::OnClick(cmdSearch, [this] { cmdSearch_Click(); });
}

// A database error is shown and not passed on; without a shift to select, CheckScreenFields later
// refuses any cashier ID.
void frmCreditMemo::OpenScreen()
{
    try {
        LoadShifts(cmbShift, ShiftList, ShiftListKind::Plain);
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
    }
}

void frmCreditMemo::cmdSearch_Click()
{
    // The text as typed: an exact employee ID is taken at once, anything else opens the list.
    clsCashier cashier;
    cashier.Validate(txtCollectorID->text());
    // No code means no cashier was taken: the earlier ID, name and shift stay.
    if (cashier.Code().trimmed().isEmpty())
        return;
    txtCollectorID->setText(cashier.Code());
    txtCollectorName->setText(cashier.Description());
    GetShift();
}

void frmCreditMemo::GetShift()
{
    try {
        db::Recordset rs
                = shell::CommonConnection()
                          .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_GetShiftName"))
                                           .Text(txtCollectorID->text().trimmed()))
                          .First();
        if (!rs.IsOpen() || rs.Eof())
            return;
        const int index = cmbShift->findText(rs.Text(QStringLiteral("Shift")), Qt::MatchExactly);
        // Without this test, the -1 of an unmatched name would clear the selection.
        if (index >= 0)
            cmbShift->setCurrentIndex(index);
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
    }
}

bool frmCreditMemo::ExcemptCol(int col) const
{
    for (int exempt : m_exemptCols)
        if (exempt == col)
            return true;
    return false;
}

QString frmCreditMemo::GetCompanyAccountNum(const QString &companyId)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT AccountNum FROM BUILD_FILE..tbCoCompany WHERE CompanyID = ?"),
            {companyId});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("AccountNum"));
}

bool frmCreditMemo::CheckScreenFields()
{
    const QString title = QStringLiteral("IMPORTANT");
    const QString id = txtCollectorID->text().trimmed();
    const QString name = txtCollectorName->text().trimmed();
    // Stops only when both are blank; a cleared ID beside a leftover name goes on to the employee
    // lookup.
    if (id.isEmpty() && name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the cashier on-duty."),
                   ui::OKOnly | ui::Information, title);
        return false;
    }
    // A cashier ID needs a shift whose number the postings can carry.
    const int shift = cmbShift->currentIndex();
    // The index must also lie inside ShiftList: with three items but two shift numbers, index 2 is
    // refused, because AddCashierValues would have no number to send.
    if (!id.isEmpty()
        && (cmbShift->currentText().trimmed().isEmpty() || shift < 0
            || shift >= ShiftList.size())) {
        ui::MsgBox(QStringLiteral("Please indicate the cashier's shift."),
                   ui::OKOnly | ui::Information, title);
        return false;
    }
    // Catches an unknown ID typed without the search. A database error here goes to
    // PassesChecksBeforeProcessing, which shows it and refuses.
    if (shell::CommonConnection()
                .OpenRecordset(QStringLiteral("SELECT EmployeeID FROM Password..tbPasswordMain "
                                              "WHERE EmployeeID = ?"),
                               {id})
                .Eof()) {
        ui::MsgBox(QStringLiteral("The entered EmployeeID doesn't exists."),
                   ui::OKOnly | ui::Information, title);
        return false;
    }
    return true;
}

// These become the last two arguments of each line's procedure call, ID first. QStringList::value
// gives an empty text for an index outside the list, which CheckScreenFields refuses beforehand
// for a cashier ID.
void frmCreditMemo::AddCashierValues(db::ProcedureCall &call) const
{
    call.Text(txtCollectorID->text().trimmed()).Text(ShiftList.value(cmbShift->currentIndex()));
}
