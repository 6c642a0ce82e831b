/*
 * Takes a request for an advance deposit through entry, receipt number and revocation on one
 * dialog, using billing procedures and SQL sent straight from the handlers. Two paths fill the
 * same text boxes: a patient search starts a new request and empties the hidden request number,
 * while a click in the list loads a stored request together with its number. Updating and revoking
 * find their row by patient number and request number, so they depend on the second path. A
 * successful save, update or revoke closes the dialog; a refused entry or a database error leaves
 * it open for another try.
 */
#include "frmAdvanceDeposit.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Shared by both refusals in cmdSave_Click: an amount that does not parse and a missing patient
// number.
const QString NoDataToSave
        = QStringLiteral("There are no data to save. Please check your entry before saving!");

// The button is created without a parent; it gets one when its layout is installed on a group box
// or the dialog, and is destroyed with it. An ampersand in the caption marks the Alt shortcut
// letter.
QPushButton *button(const char *name, const char *caption)
{
    auto *b = new QPushButton(QLatin1String(caption));
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *box(const char *name)
{
    auto *b = new QLineEdit;
    b->setObjectName(QLatin1String(name));
    return b;
}

// The display format is the same month-first form in which cmdReport_Click hands the dates to the
// report.
QDateEdit *picker(const char *name)
{
    auto *p = new QDateEdit;
    p->setObjectName(QLatin1String(name));
    p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    p->setCalendarPopup(true);
    return p;
}

// Puts the label in column 0, the field in column 1 and, if given, a button in column 2. A null
// extra leaves column 2 empty.
void addRow(QGridLayout *grid, int row, const char *label, QWidget *field, QWidget *extra = nullptr)
{
    grid->addWidget(new QLabel(QLatin1String(label)), row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
        grid->addWidget(extra, row, 2);
}

// Takes the base exception type so that database errors and the wider range of report failures can
// share one message form.
void showDatabaseError(const QString &what, const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(what, e), ui::OKOnly | ui::Critical);
}

} // namespace

frmAdvanceDeposit::frmAdvanceDeposit(QWidget *parent)
    : QDialog(parent)
    , cboPatientType(new QComboBox)
    , txtSearch(box("txtSearch"))
    , cmdSearch(button("cmdSearch", "Search &Patient"))
    , txtIDNum(box("txtIDNum"))
    , txtPatientName(box("txtPatientName"))
    , txtPaymentType(box("txtPaymentType"))
    , txtAmount(box("txtAmount"))
    , txtORNumber(box("txtORNumber"))
    , txtRequestNum(box("txtRequestNum"))
    , cmdSave(button("cmdSave", "&Save"))
    , cmdUpdateOR(button("cmdUpdateOR", "&Update OR Number"))
    , cmdRevoke(button("cmdRevoke", "&Revoke"))
    , txtSearchPatientList(box("txtSearchPatientList"))
    , cmdSearchPatientList(button("cmdSearchPatientList", "Search &Patient"))
    , chkStatus(new QCheckBox(QStringLiteral("Status")))
    , grdDetails(new FlexGrid)
    , txtStartDate(picker("txtStartDate"))
    , txtEndDate(picker("txtEndDate"))
    , cmdReport(button("cmdReport", "&Print Report"))
    , cmdClose(button("cmdClose", "&Close"))
{
    setObjectName(QStringLiteral("frmAdvanceDeposit"));
    setWindowTitle(QStringLiteral("Advance Deposit Entry"));
    cboPatientType->setObjectName(QStringLiteral("cboPatientType"));
    cboPatientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Out-Patient")});
    // No type is preselected, so the current text is empty and cmdSearch_Click looks nobody up
    // until the cashier chooses one.
    cboPatientType->setCurrentIndex(-1);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    grdDetails->setObjectName(QStringLiteral("grdDetails"));

    auto *top = new QGridLayout;
    addRow(top, 0, "Patient Type", cboPatientType);
    addRow(top, 1, "Search Patient", txtSearch, cmdSearch);

    auto *fraPatientInfo = new QGroupBox(QStringLiteral("Patient Info"));
    fraPatientInfo->setObjectName(QStringLiteral("fraPatientInfo"));
    auto *info = new QGridLayout(fraPatientInfo);
    addRow(info, 0, "Admission No.", txtIDNum);
    addRow(info, 1, "Patient Name", txtPatientName);
    addRow(info, 2, "Payment Type", txtPaymentType);
    addRow(info, 3, "Amount", txtAmount);
    addRow(info, 4, "ORNumber", txtORNumber);
    // Placed in the layout although it is hidden below, so that the group box owns it. Its text is
    // working state: it tells the update and revoke handlers which request is meant.
    info->addWidget(txtRequestNum, 5, 1);
    auto *requestButtons = new QHBoxLayout;
    requestButtons->addWidget(cmdSave);
    requestButtons->addWidget(cmdUpdateOR);
    requestButtons->addWidget(cmdRevoke);
    info->addLayout(requestButtons, 6, 0, 1, 3);
    txtRequestNum->setVisible(false);

    auto *fraPatientList = new QGroupBox(QStringLiteral("Patient List"));
    fraPatientList->setObjectName(QStringLiteral("fraPatientList"));
    auto *list = new QGridLayout(fraPatientList);
    addRow(list, 0, "Search Patient", txtSearchPatientList, cmdSearchPatientList);
    list->addWidget(chkStatus, 0, 3);
    list->addWidget(grdDetails, 1, 0, 1, 4);
    grdDetails->setMinimumSize(560, 200);

    auto *fraReportDate = new QGroupBox(QStringLiteral("Report Date"));
    fraReportDate->setObjectName(QStringLiteral("fraReportDate"));
    auto *dates = new QHBoxLayout(fraReportDate);
    dates->addWidget(txtStartDate);
    dates->addWidget(txtEndDate);
    dates->addWidget(cmdReport);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraReportDate);
    bottom->addStretch();
    bottom->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraPatientInfo);
    layout->addWidget(fraPatientList);
    layout->addLayout(bottom);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No control box; centred when shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ui::SetUpForm(this);
    // Key handlers get the code by reference and change it in place; 0 stands for a key the box is
    // not to take. Enter (13) starts the search, an apostrophe is dropped and other keys become
    // capitals.
    ui::OnKeyPress(txtSearch, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdSearch_Click();
        } else if (KeyAscii == '\'') {
            KeyAscii = 0;
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    // Works like the patient search box except that an apostrophe is kept; the text reaches the
    // procedure as an argument.
    ui::OnKeyPress(txtSearchPatientList, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdSearchPatientList_Click();
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    // Enter moves on to the next control as Tab would, instead of running a command.
    ui::OnKeyPress(txtORNumber, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnKeyPress(txtPaymentType, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        }
    });
    ui::OnKeyPress(txtAmount, [this](int &KeyAscii) { txtAmount_KeyPress(KeyAscii); });
    ui::UseFocusColor(txtORNumber);

    ui::OnClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdUpdateOR, [this] { cmdUpdateOR_Click(); });
    ui::OnClick(cmdRevoke, [this] { cmdRevoke_Click(); });
    ui::OnClick(cmdSearchPatientList, [this] { cmdSearchPatientList_Click(); });
    ui::OnClick(cmdReport, [this] { cmdReport_Click(); });
    ui::OnClick(cmdClose, [this] { reject(); });
    // The clicked row and column are not passed on; the handler asks the grid for its current row
    // instead.
    connect(grdDetails, &QTableWidget::cellClicked, this, [this] { grdDetails_Click(); });

    // Comes last because it disables boxes, sets dates and sizes the grid, all of which must exist
    // by then. It runs once per dialog object, not at each showing.
    Form_Load();
}

// Sets the starting state: patient number and name are filled by a search or a list click, not
// typed, and the receipt number opens only once a stored request has been loaded.
void frmAdvanceDeposit::Form_Load()
{
    txtIDNum->setEnabled(false);
    txtPatientName->setEnabled(false);
    txtORNumber->setEnabled(false);
    cmdUpdateOR->setEnabled(false);
    // The report period starts as the server's day. If its text does not parse as a date, the
    // workstation's own date is used, so the pickers get a valid day either way.
    const std::optional<QDateTime> server = db::ParseDateText(State().ServerDate);
    const QDate today = server ? server->date() : QDate::currentDate();
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    grdDetails->SetCols(7);
    // One width for each of the seven columns, index 0 to 6, and the loop bound must stay equal to
    // the array length. The width 0 at index 4 leaves that column without visible space.
    const int widths[] = {500, 800, 1900, 1500, 0, 1900, 1900};
    for (int col = 0; col < 7; ++col)
        grdDetails->SetColWidth(col, widths[col]);
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They are passed over so that a dialog the user has moved does not jump back to the
// centre.
void frmAdvanceDeposit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    CaretToEndOfORNumber();
}

// The activation event arrives both when the window gains and when it loses activation. The second
// test keeps only the gain, such as the return from a message box.
void frmAdvanceDeposit::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CaretToEndOfORNumber();
}

// A close request from the window system is refused here. The handlers' accept() and reject()
// still work, because Qt does not let this handler veto them.
void frmAdvanceDeposit::closeEvent(QCloseEvent *event)
{
    // No close box: the screen's own buttons close it.
    event->ignore();
}

// Drops any selection first, so that the next typed character is added to the receipt number and
// does not replace it.
void frmAdvanceDeposit::CaretToEndOfORNumber()
{
    txtORNumber->deselect();
    txtORNumber->setCursorPosition(txtORNumber->text().size());
}

// Used both for the list search and for re-reading a clicked row. A checked box gives 1, the
// Status value that cmdUpdateOR_Click writes together with a receipt number.
QString frmAdvanceDeposit::StatusDigit() const
{
    return chkStatus->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Filters single keys, not the finished amount. With "12.5" in the box a second "." is dropped,
// while "+" passes at any position; whether the whole text is an amount is decided by
// cmdSave_Click.
void frmAdvanceDeposit::txtAmount_KeyPress(int &KeyAscii)
{
    if (KeyAscii < 32)
        return; // Backspace and the other control keys
    const QChar c(KeyAscii);
    if (!QStringLiteral("1234567890.+").contains(c)
        || (c == QLatin1Char('.') && txtAmount->text().contains(QLatin1Char('.'))))
        KeyAscii = 0;
}

void frmAdvanceDeposit::cmdSearch_Click()
{
    const QString type = cboPatientType->currentText();
    const bool inpatient = type.startsWith(QLatin1Char('I'));
    if (inpatient || type.startsWith(QLatin1Char('O'))) {
        // The listing code and the record read afterwards must belong together: 104 goes with
        // Inpatient(), 105 with Outpatient(). A change to one side alone would read the wrong
        // record.
        const int listing = inpatient ? 104 : 105;
        try {
            clsCashierSearch &search = *State().CashierSearch;
            if (search.PatientListing(txtSearch->text(), listing)) {
                const SearchRecord &patient = inpatient ? search.Inpatient() : search.Outpatient();
                txtIDNum->setText(patient.Field(QStringLiteral("IDNumber")));
                // Last name CRUZ and first name ANA are shown as "CRUZ, ANA", and this joined text
                // is also what gets saved and printed.
                txtPatientName->setText(patient.Field(QStringLiteral("LastName"))
                                        + QStringLiteral(", ")
                                        + patient.Field(QStringLiteral("FirstName")));
                // A new request now: a request number left from the list would let Revoke
                // say it revoked what this patient never had.
                txtRequestNum->clear();
            }
        } catch (const db::DbError &e) {
            showDatabaseError(QStringLiteral("The patient cannot be looked up."), e);
        }
    }
    // Goes with the cleared request number: an update would have no row to aim at until a list
    // click sets both again.
    cmdUpdateOR->setEnabled(false);
    txtPaymentType->setFocus();
}

// Checks the entry, looks for a duplicate receipt number, saves, prints and closes, in that order.
// Everything before the procedure call can still return with nothing written; after it the dialog
// closes whatever the printing does.
void frmAdvanceDeposit::cmdSave_Click()
{
    const QString amountText = db::TrimBlanks(txtAmount->text());
    // The parsed value serves as the validity test and later as the number on the printed form.
    // The procedure itself gets the text of the box.
    const std::optional<db::Currency> amount = db::Currency::FromText(amountText);
    // "+" or "." alone pass the key filter but are no amount the form could print.
    if (!amount || db::TrimBlanks(txtIDNum->text()).isEmpty()) {
        ui::MsgBox(NoDataToSave, ui::OKOnly | ui::Critical, QStringLiteral("Information!"));
        return;
    }
    db::Connection &conn = shell::CommonConnection();
    const QString orNumber = db::TrimBlanks(txtORNumber->text());
    try {
        // Blanks alone are no receipt number: they would match every unpaid request.
        if (!orNumber.isEmpty()
            && !conn.OpenRecordset(
                            QStringLiteral("select ORNumber from "
                                           "Billing..tbCashAdvanceDeposit where ORNumber = ?"),
                            {orNumber})
                        .Eof()) {
            ui::MsgBox(QStringLiteral("ORNumber is already exists.\nPlease use different ORNumber"),
                       ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
            return;
        }
        // The arguments carry no names, so their order here is the contract with the procedure:
        // patient number, name, amount, receipt number, a numeric 0, payment type and the employee
        // code of the current user.
        conn.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_SaveAdvanceDeposit"))
                             .Text(db::TrimBlanks(txtIDNum->text()))
                             .Text(db::TrimBlanks(txtPatientName->text()))
                             .Text(txtAmount->text())
                             .Text(txtORNumber->text())
                             .Number(QStringLiteral("0"))
                             .Text(db::TrimBlanks(txtPaymentType->text()))
                             .Text(State().CurrentUser->EmployeeCode()));
    } catch (const db::DbError &e) {
        showDatabaseError(QStringLiteral("The deposit request cannot be saved."), e);
        return;
    }
    ui::MsgBox(QStringLiteral("Data Successfully Saved!"), ui::OKOnly | ui::Information);

    const RuntimeState &st = State();
    // A second try block keeps a printing failure apart from a saving failure: by now the row is
    // written, and reporting it as unsaved would invite a second entry.
    try {
        // Report values go by position as well. Dereferencing the amount is valid because an empty
        // optional has already returned at the top of the method.
        ReportRunner::OpenReport(
                QStringLiteral("BILLING"), st.ReportPath + QStringLiteral("\\DepositForm.rpt"),
                {amount->ToDouble(), db::TrimBlanks(txtPatientName->text()),
                 db::TrimBlanks(txtPaymentType->text()), st.CurrentUser->EmployeeName(),
                 st.HospitalName, st.HospitalAddress});
        ReportRunner::ShowReport(false, QStringLiteral("Deposit Form"), false, true);
    } catch (const std::exception &e) {
        // The request is saved: the screen closes all the same, so it is not saved twice.
        showDatabaseError(QStringLiteral("The deposit form cannot be printed."), e);
    }
    accept();
}

void frmAdvanceDeposit::cmdSearchPatientList_Click()
{
    // Declared outside the try block because the rows are checked and copied to the grid after it.
    db::Recordset rs;
    try {
        rs = shell::CommonConnection()
                     .Execute(db::ProcedureCall(
                                      QStringLiteral("Billing..spCash_SearchDepositPatient"))
                                      .Text(db::TrimBlanks(txtSearchPatientList->text()))
                                      .Text(StatusDigit()))
                     .First();
    } catch (const db::DbError &e) {
        showDatabaseError(QStringLiteral("The patient list cannot be searched."), e);
        return;
    }
    // Covers both a procedure that gave back no open result and one with no rows. The grid is not
    // touched in this case, so rows of an earlier search stay listed.
    if (!rs.IsOpen() || rs.Eof()) {
        ui::MsgBox(QStringLiteral("No Patient Found."), ui::OKOnly | ui::Information,
                   QStringLiteral("Message"));
        txtSearchPatientList->clear();
        txtSearchPatientList->setFocus();
        return;
    }
    grdDetails->FillFromRecordset(rs);
}

// Loads the clicked request into the entry boxes. Rows below FixedRows() are headings and are
// ignored.
void frmAdvanceDeposit::grdDetails_Click()
{
    const int row = grdDetails->Row();
    if (row < grdDetails->FixedRows())
        return;
    // The request is read again from the table because the listed row may be stale. If it was
    // listed with Status 0 and has since been given a receipt number at another desk, the search
    // for Status 0 finds nothing and the boxes keep their content.
    db::Recordset rs;
    try {
        rs = shell::CommonConnection().OpenRecordset(
                QStringLiteral("select IDNum, PatientName, Amount, ORNumber, TransDate, "
                               "PaymentType, RequestNum from Billing..tbCashAdvanceDeposit "
                               "where IDNum = ? and RequestNum = ? and Status = ?"),
                {grdDetails->GetText(row, 1), grdDetails->GetText(row, 7), StatusDigit()});
    } catch (const db::DbError &e) {
        showDatabaseError(QStringLiteral("The request cannot be read."), e);
        return;
    }
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("No data found."), ui::OKOnly, QStringLiteral("Message"));
        return;
    }
    txtIDNum->setText(rs.Text(QStringLiteral("IDNum")));
    txtPatientName->setText(rs.Text(QStringLiteral("PatientName")));
    txtAmount->setText(rs.Text(QStringLiteral("Amount")));
    txtORNumber->setText(rs.Text(QStringLiteral("ORNumber")));
    txtPaymentType->setText(rs.Text(QStringLiteral("PaymentType")));
    txtRequestNum->setText(rs.Text(QStringLiteral("RequestNum")));
    // Enabling has to come before setFocus(), since a disabled box does not take the focus.
    txtORNumber->setEnabled(true);
    txtORNumber->setFocus();
    cmdUpdateOR->setEnabled(true);
}

// Writes the receipt number and Status 1 in one statement, so the two cannot be stored apart. The
// button is enabled only by a list click, which also fills the request number used in the
// condition.
void frmAdvanceDeposit::cmdUpdateOR_Click()
{
    const QString orNumber = db::TrimBlanks(txtORNumber->text());
    if (orNumber.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no OR Number to be saved. Please check your entry "
                                  "before proceeding!"),
                   ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
        return;
    }
    try {
        shell::CommonConnection().Execute(
                QStringLiteral("update Billing..tbCashAdvanceDeposit set ORNumber = ?, Status = 1 "
                               "where IDNum = ? and RequestNum = ?"),
                {orNumber, db::TrimBlanks(txtIDNum->text()),
                 db::TrimBlanks(txtRequestNum->text())});
    } catch (const db::DbError &e) {
        showDatabaseError(QStringLiteral("The OR number cannot be saved."), e);
        return;
    }
    ui::MsgBox(QStringLiteral("OR Number Successfully Updated!"), ui::OKOnly | ui::Information);
    accept();
}

// Marks the request with RequestStatus 'R' and keeps the row. It needs a request number and an
// empty receipt box; the box is what is tested, so a number typed but not yet saved also blocks
// the revocation.
void frmAdvanceDeposit::cmdRevoke_Click()
{
    if (db::TrimBlanks(txtRequestNum->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no data to revoke. Please check your entry before "
                                  "saving!"),
                   ui::OKOnly | ui::Critical, QStringLiteral("Information!"));
        return;
    }
    if (!db::TrimBlanks(txtORNumber->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("You cannot revoke Deposit with OR Number!"),
                   ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
        return;
    }
    try {
        shell::CommonConnection().Execute(
                QStringLiteral("update Billing..tbCashAdvanceDeposit set RequestStatus = 'R' "
                               "where IDNum = ? and RequestNum = ?"),
                {db::TrimBlanks(txtIDNum->text()), db::TrimBlanks(txtRequestNum->text())});
    } catch (const db::DbError &e) {
        showDatabaseError(QStringLiteral("The request cannot be revoked."), e);
        return;
    }
    ui::MsgBox(QStringLiteral("Deposit Successfully Revoked!"), ui::OKOnly | ui::Information);
    accept();
}

// Prints the period between the two pickers and leaves the dialog open, whether it succeeds or
// fails. The dates go out as text with two-digit month and day: the fifth of March starts with
// 03/05.
void frmAdvanceDeposit::cmdReport_Click()
{
    const RuntimeState &st = State();
    try {
        ReportRunner::OpenReport(QStringLiteral("BILLING"),
                                 st.ReportPath + QStringLiteral("\\CashDepositReport.rpt"),
                                 {txtStartDate->date().toString(QStringLiteral("MM/dd/yyyy")),
                                  txtEndDate->date().toString(QStringLiteral("MM/dd/yyyy")),
                                  st.HospitalName, st.HospitalAddress});
        ReportRunner::ShowReport(false, QStringLiteral("Deposit Form"), false, true);
    } catch (const std::exception &e) {
        showDatabaseError(QStringLiteral("The deposits report cannot be shown."), e);
    }
}
