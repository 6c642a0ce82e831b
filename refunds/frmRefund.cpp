/*
 * Takes the entry of a refund: a receipt number, a payment code, a patient, the hospital amount
 * and up to fifteen doctors' fees. The constructor builds the widgets, attaches the handlers and
 * shows the cashier's session from the run-time state. Each field is then checked as the cashier
 * leaves it, and a check that sets Cancel refuses the entry. The payment code comes before the
 * patient, since its first letter decides which patient listing is searched. Saving ends by
 * closing the dialog or by clearing the entry for the next receipt.
 */
#include "frmRefund.h"

#include "platform/db/DbError.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsMain.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsRevenue.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Made without a parent; the dialog becomes its owner once the layout holding it is installed in
// BuildLayout. A field created here but never put in a layout would be owned by nobody.
QLineEdit *textBox(const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

// A field the Tab key passes by; the cashier may still click into it.
QLineEdit *skippedBox(const QString &name, bool readOnly)
{
    QLineEdit *box = textBox(name);
    box->setReadOnly(readOnly);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QPushButton *button(const char *name, const char *caption)
{
    auto *b = new QPushButton(QLatin1String(caption));
    b->setObjectName(QLatin1String(name));
    return b;
}

// Names a row's widget by its index, so indexed("txtPFAmount", 3) gives "txtPFAmount(3)", the
// fourth row.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void showError(const QString &what, const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(what, e), ui::OKOnly | ui::Critical);
}

const QString NotANumber = QStringLiteral("Amount entered is not a valid number.");
const QString NotPositive = QStringLiteral("Amount must not be equal or less than zero.");

} // namespace

frmRefund::frmRefund(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRefund"));
    setWindowTitle(QStringLiteral("Over Deposit Refund"));
    // The order matters: ConnectHandlers and the lines below use the widget pointers, which are
    // null until BuildLayout has run.
    BuildLayout();
    ConnectHandlers();

    // Filled from the run-time state; everything else starts empty.
    const RuntimeState &st = State();
    // These describe the session and not the receipt, which is why ClearRefundEntry leaves them as
    // they are.
    txtCollector->setText(st.CashierName);
    txtCollectionDate->setText(db::DateText(st.CutOffDate));
    txtShift->setText(st.ShiftName);
    if (st.Batch == QLatin1String("1"))
        optBatch1->setChecked(true);
    else
        optBatch2->setChecked(true);
    ui::SetBackColor(txtRefNum, ui::Color(0x00C0FFFF));
    ui::SetTextColor(txtRefNum, ui::Color(0x000000FF));
    txtRefNum->setFocus();
}

frmRefund::~frmRefund()
{
    // The children go after this body: a focus leaving one of them then must not run its
    // checks.
    for (QWidget *child : findChildren<QWidget *>())
        ui::ForgetHandlers(child);
}

void frmRefund::BuildLayout()
{
    txtRefNum = textBox(QStringLiteral("txtRefNum"));
    txtRefNum->setMaxLength(15);
    cboPaymentCode = new QComboBox;
    cboPaymentCode->setObjectName(QStringLiteral("cboPaymentCode"));
    cboPaymentCode->addItems({QStringLiteral("IN PATIENT BILL"), QStringLiteral("OPD BILL")});
    // No entry is chosen at first. The current text is then empty, which the field's own check
    // refuses, so the cashier has to pick one.
    cboPaymentCode->setCurrentIndex(-1);
    txtIDNum = textBox(QStringLiteral("txtIDNum"));
    txtPatientName = skippedBox(QStringLiteral("txtPatientName"), false);
    txtTotalHospbill = skippedBox(QStringLiteral("txtTotalHospbill"), true);
    txtCollector = skippedBox(QStringLiteral("txtCollector"), true);
    txtCollectionDate = skippedBox(QStringLiteral("txtCollectionDate"), true);
    txtShift = skippedBox(QStringLiteral("txtShift"), true);
    optBatch1 = new QRadioButton(QStringLiteral("1"));
    optBatch1->setObjectName(QStringLiteral("optBatch1"));
    optBatch2 = new QRadioButton(QStringLiteral("2"));
    optBatch2->setObjectName(QStringLiteral("optBatch2"));
    txtGrossAmount = textBox(QStringLiteral("txtGrossAmount"));
    txtPFPayment = skippedBox(QStringLiteral("txtPFPayment"), true);

    auto *header = new QGridLayout;
    // Each logical column takes two grid columns, a label and its field. With col 1 the label goes
    // to grid column 2 and the field to column 3.
    const auto addField = [header](int row, int col, const char *label, QWidget *field) {
        header->addWidget(new QLabel(QLatin1String(label)), row, col * 2);
        header->addWidget(field, row, col * 2 + 1);
    };
    addField(0, 0, "OR Number", txtRefNum);
    addField(1, 0, "Payment Code", cboPaymentCode);
    addField(2, 0, "Admission No.", txtIDNum);
    addField(3, 0, "Patient Name", txtPatientName);
    addField(4, 0, "Total Hospital Bills", txtTotalHospbill);
    addField(0, 1, "Encoder", txtCollector);
    addField(1, 1, "Collection Date", txtCollectionDate);
    addField(2, 1, "Shift", txtShift);
    auto *batch = new QWidget;
    batch->setObjectName(QStringLiteral("fraBatch"));
    auto *batchLayout = new QHBoxLayout(batch);
    batchLayout->setContentsMargins(0, 0, 0, 0);
    batchLayout->addWidget(new QLabel(QStringLiteral("Batch")));
    batchLayout->addWidget(optBatch1);
    batchLayout->addWidget(optBatch2);
    batch->setVisible(false); // nothing reads the batch here
    header->addWidget(batch, 3, 2, 1, 2);
    addField(5, 0, "Hospital Refund", txtGrossAmount);
    addField(5, 1, "Total PF Payment", txtPFPayment);

    auto *fees = new QGroupBox(QStringLiteral("PAYMENT TO PROFESSIONAL FEE"));
    fees->setObjectName(QStringLiteral("fraPF"));
    auto *grid = new QGridLayout(fees);
    grid->addWidget(new QLabel(QStringLiteral("Doctor")), 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Amount")), 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Tax")), 0, 5);
    // Grid row 0 holds the headings, so index 0 sits in grid row 1 and is labelled "1.", and index
    // 14 is labelled "15.".
    for (int i = 0; i < FeeRows; ++i) {
        txtItemCode[i] = textBox(indexed("txtItemCode", i));
        txtItemCode[i]->setFixedWidth(ui::TwipsToPixels(1000));
        cmdItemCode[i] = button("", "...");
        cmdItemCode[i]->setObjectName(indexed("cmdItemCode", i));
        // Takes the focus by mouse only, so Tab goes from the code straight on to the amount.
        cmdItemCode[i]->setFocusPolicy(Qt::ClickFocus);
        cmdItemCode[i]->setFixedWidth(ui::TwipsToPixels(300));
        txtItemName[i] = skippedBox(indexed("txtItemName", i), false);
        txtItemName[i]->setMinimumWidth(ui::TwipsToPixels(3200));
        txtPFAmount[i] = textBox(indexed("txtPFAmount", i));
        txtWTax[i] = textBox(indexed("txtWTax", i));
        txtWTax[i]->setFixedWidth(ui::TwipsToPixels(700));
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1)), i + 1, 0);
        grid->addWidget(txtItemCode[i], i + 1, 1);
        grid->addWidget(cmdItemCode[i], i + 1, 2);
        grid->addWidget(txtItemName[i], i + 1, 3);
        grid->addWidget(txtPFAmount[i], i + 1, 4);
        grid->addWidget(txtWTax[i], i + 1, 5);
    }

    cmdSaveExit = button("cmdSaveExit", "&Save/Exit");
    cmdSaveNext = button("cmdSaveNext", "Save/&Next");
    cmdCancel = button("cmdCancel", "&Cancel");
    cmdExit = button("cmdExit", "&Exit");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdSaveExit, cmdSaveNext, cmdCancel, cmdExit})
        buttons->addWidget(b);

    // Installing this layout on the dialog gives every widget in the nested layouts its parent,
    // and with it its owner. ConnectHandlers and the destructor's search for children run after
    // this point.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(fees);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The typing order: the header fields, then code, amount and tax of each row, then the
    // buttons. The fields made by skippedBox are left out because Tab does not stop at them.
    QList<QWidget *> order {txtRefNum, cboPaymentCode, txtIDNum, txtGrossAmount};
    for (int i = 0; i < FeeRows; ++i)
        order << txtItemCode[i] << txtPFAmount[i] << txtWTax[i];
    order << cmdSaveExit << cmdSaveNext << cmdCancel << cmdExit;
    // setTabOrder links one pair at a time, so the chain has to be built front to back, each
    // widget following the one before it.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmRefund::ConnectHandlers()
{
    ui::SetUpForm(this);
    ui::OnKeyPress(this, [this](int &KeyAscii) { Form_KeyPress(KeyAscii); });
    ui::OnKeyPress(cboPaymentCode, [this](int &KeyAscii) { cboPaymentCode_KeyPress(KeyAscii); });
    ui::OnClick(cboPaymentCode, [this] { cboPaymentCode_Click(); });
    // A blank payment code cannot be left, because the patient check needs its first letter.
    ui::OnValidate(cboPaymentCode, [this](bool &Cancel) {
        if (db::TrimBlanks(cboPaymentCode->currentText()).isEmpty())
            Cancel = true;
    });
    ui::OnGotFocus(txtRefNum, [this] { txtRefNum_GotFocus(); });
    ui::OnValidate(txtRefNum, [this](bool &Cancel) { txtRefNum_Validate(Cancel); });
    ui::OnValidate(txtIDNum, [this](bool &Cancel) { txtIDNum_Validate(Cancel); });
    ui::OnValidate(txtGrossAmount, [this](bool &Cancel) { txtGrossAmount_Validate(Cancel); });
    ui::UseFocusColor({txtRefNum, cboPaymentCode, txtIDNum, txtGrossAmount});
    // The index is captured by value in each row's handlers, so a handler keeps working on its own
    // row after the loop has ended.
    for (int i = 0; i < FeeRows; ++i)
        ConnectFeeRow(i);

    ui::OnClick(cmdSaveExit, [this] { cmdSave_Click(true); });
    ui::OnClick(cmdSaveNext, [this] { cmdSave_Click(false); });
    ui::OnClick(cmdCancel, [this] { ClearRefundEntry(); });
    ui::OnClick(cmdExit, [this] { reject(); });
    // Neither keeps anything typed, so a field the cashier cannot complete does not hold
    // them back.
    ui::SetCausesValidation(cmdCancel, false);
    ui::SetCausesValidation(cmdExit, false);
}

void frmRefund::ConnectFeeRow(int Index)
{
    ui::OnValidate(txtItemCode[Index],
                   [this, Index](bool &Cancel) { txtItemCode_Validate(Index, Cancel); });
    ui::OnValidate(txtPFAmount[Index],
                   [this, Index](bool &Cancel) { txtPFAmount_Validate(Index, Cancel); });
    ui::OnValidate(txtWTax[Index],
                   [this, Index](bool &Cancel) { txtWTax_Validate(Index, Cancel); });
    ui::UseFocusColor({txtItemCode[Index], txtPFAmount[Index], txtWTax[Index]});
}

// Enter moves on like Tab, a typed apostrophe is dropped and other keys become upper case.
// Changing KeyAscii is what alters the key, and 0 swallows it. The upper case also matters to
// txtRefNum_Validate, which looks for its prefixes in capitals.
void frmRefund::Form_KeyPress(int &KeyAscii)
{
    // The payment-code list has keys of its own.
    if (QApplication::focusWidget() == cboPaymentCode)
        return;
    if (KeyAscii == 13) {
        KeyAscii = 0;
        ui::SendTab();
    } else if (KeyAscii == '\'') {
        KeyAscii = 0;
    } else {
        KeyAscii = ui::UpperCaseKey(KeyAscii);
    }
}

// Created on first use and then shared by all fee rows. Code() and Exam() are read straight after
// ValidateDoctor, before another row's check can use the same object.
clsRevenue &frmRefund::revenue()
{
    if (!m_revenue)
        m_revenue = std::make_unique<clsRevenue>();
    return *m_revenue;
}

// ---- Receipt number ----

void frmRefund::txtRefNum_GotFocus()
{
    // After the line edit's own select-all of a Tab.
    QTimer::singleShot(0, txtRefNum, [this] {
        txtRefNum->deselect();
        txtRefNum->setCursorPosition(int(txtRefNum->text().size()));
    });
}

// Puts "OR" before a number that has neither prefix, so "12345" becomes "OR12345" while "PR12345"
// stays as typed. The check succeeds when no receipt is found, since the refund needs an unused
// number. A failed query also refuses the entry, because the number could not be shown to be free.
void frmRefund::txtRefNum_Validate(bool &Cancel)
{
    const QString typed = txtRefNum->text();
    if (!typed.startsWith(QLatin1String("PR")) && !typed.startsWith(QLatin1String("OR")))
        txtRefNum->setText(QStringLiteral("OR") + typed);
    clsOfficialReceipt receipt;
    try {
        // Reads the field again instead of the typed text, so the number looked up is the one the
        // field now holds, with its prefix and within the 15-character limit.
        receipt.RetrieveReceipt(txtRefNum->text());
    } catch (const db::DbError &e) {
        showError(QStringLiteral("The receipt number cannot be checked."), e);
        Cancel = true;
        return;
    }
    if (receipt.ReceiptFound()) {
        ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used."), ui::Information);
        Cancel = true;
    }
}

// ---- Payment code ----

void frmRefund::cboPaymentCode_KeyPress(int &KeyAscii)
{
    // Handled here because Form_KeyPress returns early while this list has the focus. Enter
    // confirms the entry already chosen; with none chosen, cboPaymentCode_Click returns and the
    // focus stays.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        cboPaymentCode_Click();
        return;
    }
    const int upper = ui::UpperCaseKey(KeyAscii);
    // Either case works: 'i' and 'I' give index 0, the in-patient entry, and 'o' and 'O' give 1,
    // the OPD entry. Any other key gives -1 and is passed on in upper case.
    const int at = upper == 'I' ? 0 : upper == 'O' ? 1 : -1;
    if (at < 0) {
        KeyAscii = upper;
        return;
    }
    KeyAscii = 0;
    // Setting a combo box to the index it already has signals no change, so the handler has to be
    // called directly.
    if (cboPaymentCode->currentIndex() == at)
        cboPaymentCode_Click(); // the same entry chosen again
    else
        cboPaymentCode->setCurrentIndex(at);
}

// Runs for a new choice and also for the same entry confirmed again; in both cases the patient
// fields are emptied and the number has to be entered anew.
void frmRefund::cboPaymentCode_Click()
{
    const QString code = cboPaymentCode->currentText();
    if (code.isEmpty())
        return;
    if (code.startsWith(QLatin1Char('I')) || code.startsWith(QLatin1Char('O'))) {
        // The last patient's name and bill go with the number.
        txtIDNum->clear();
        txtPatientName->clear();
        txtTotalHospbill->clear();
        txtIDNum->setEnabled(true);
    }
    // Only the first letter is kept: "I" for "IN PATIENT BILL", "O" for "OPD BILL".
    State().SelectedPaymentCode = code.left(1);
    // Once the key or the list's pop-up is done with.
    QTimer::singleShot(0, cboPaymentCode, [this] {
        // By the time the timer fires the focus may have moved elsewhere, and a Tab sent then
        // would skip a field.
        if (cboPaymentCode->hasFocus())
            ui::SendTab();
    });
}

// ---- Patient ----

bool frmRefund::lookupPatient(int listing)
{
    // CashierSearch is dereferenced unchecked, so it has to be set in the run-time state before a
    // patient is looked up.
    clsCashierSearch &search = *State().CashierSearch;
    // On false the three patient fields keep their text, and txtIDNum_Validate turns the result
    // into Cancel.
    if (!search.PatientListing(txtIDNum->text(), listing))
        return false;
    // The record has to match the listing just searched: 104 fills the in-patient one, and 105,
    // the only other value passed, the out-patient one.
    const SearchRecord &patient = listing == 104 ? search.Inpatient() : search.Outpatient();
    txtIDNum->setText(patient.Field(QStringLiteral("IDNumber")));
    txtPatientName->setText(patient.Field(QStringLiteral("LastName")) + QStringLiteral(", ")
                            + patient.Field(QStringLiteral("FirstName")));
    return true;
}

bool frmRefund::LookupInpatient()
{
    return lookupPatient(104);
}

bool frmRefund::LookupOutpatient()
{
    return lookupPatient(105);
}

// The first letter of the payment code selects the listing, and a look-up that finds nobody or
// fails refuses the number. The bill is read separately afterwards. If that fails, the bill field
// is emptied and the error shown, but Cancel keeps the value the look-up gave it.
void frmRefund::txtIDNum_Validate(bool &Cancel)
{
    const QString code = cboPaymentCode->currentText();
    try {
        if (code.startsWith(QLatin1Char('I')))
            Cancel = !LookupInpatient();
        else if (code.startsWith(QLatin1Char('O')))
            Cancel = !LookupOutpatient();
    } catch (const db::DbError &e) {
        showError(QStringLiteral("The patient cannot be looked up."), e);
        Cancel = true;
    }
    // Whatever the look-up gave, the bill of the number now in the field.
    try {
        // Uses the field's current text, which a successful look-up has replaced with the IDNumber
        // of the record found.
        const QString bill = MainQueries().GetPatientHospitalBill(txtIDNum->text(), QString());
        txtTotalHospbill->setText(ui::RegionalNumberText(Module1::NumberOrZero(bill)));
    } catch (const db::DbError &e) {
        txtTotalHospbill->clear();
        showError(QStringLiteral("The hospital bill cannot be read."), e);
    }
}

// ---- Amounts ----

void frmRefund::txtGrossAmount_Validate(bool &Cancel)
{
    const QString text = txtGrossAmount->text();
    if (!Module1::IsNumeric(text)) {
        ui::MsgBox(NotANumber, ui::Exclamation);
        Cancel = true;
    } else if (Module1::NumberOrZero(text) <= 0) {
        ui::MsgBox(NotPositive);
        Cancel = true;
    }
}

void frmRefund::txtPFAmount_Validate(int Index, bool &Cancel)
{
    const QString text = txtPFAmount[Index]->text();
    // An empty amount is allowed, as a row may stay unused, and it still reaches the total below,
    // so clearing a fee lowers the sum. A refused amount returns earlier and leaves the previous
    // total showing.
    if (!text.isEmpty()) {
        if (!Module1::IsNumeric(text)) {
            ui::MsgBox(NotANumber, ui::Exclamation);
            Cancel = true;
            return;
        }
        if (Module1::NumberOrZero(text) <= 0) {
            ui::MsgBox(NotPositive);
            Cancel = true;
            return;
        }
    }
    ComputePFPayment();
}

// Adds up all fifteen rows afresh instead of adjusting the old total, so a corrected fee is never
// counted twice. Rows of 1000 and 250.50 with the rest empty give 1250.5.
void frmRefund::ComputePFPayment()
{
    double total = 0;
    for (const QLineEdit *amount : txtPFAmount)
        total += Module1::NumberOrZero(amount->text());
    txtPFPayment->setText(db::PlainText(total));
}

// ---- Doctors ----

QString frmRefund::WithholdingTax(const QString &doctorCode)
{
    // The code is bound to the question mark as a parameter and not joined into the SQL text. A
    // database error is left to txtItemCode_Validate, which reports it.
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT Billing.dbo.fn_GetWithHoldingTax(?) AS WTax"), {doctorCode});
    // A doctor without a rate (NULL) reads as none, as no row does: an empty tax field
    // could not be left.
    if (rs.Eof() || rs.Fields(QStringLiteral("WTax")).IsNull())
        return QStringLiteral("0");
    return rs.Fields(QStringLiteral("WTax")).AsString();
}

void frmRefund::txtItemCode_Validate(int Index, bool &Cancel)
{
    const QString typed = txtItemCode[Index]->text();
    try {
        // ValidateDoctor also returns false for an empty code, and that is let through so that
        // unused rows can be passed; only a non-blank unknown code is refused.
        if (!revenue().ValidateDoctor(typed)) {
            if (!db::TrimBlanks(typed).isEmpty()) {
                ui::MsgBox(QStringLiteral("Invalid Code"));
                Cancel = true;
            }
            return;
        }
        // The typed code is replaced by the one the look-up returned. The rate is fetched at every
        // successful check, so going through the code field again overwrites a tax the cashier has
        // changed.
        txtItemCode[Index]->setText(revenue().Code());
        txtItemName[Index]->setText(revenue().Exam());
        txtWTax[Index]->setText(WithholdingTax(revenue().Code()));
    } catch (const db::DbError &e) {
        showError(QStringLiteral("The doctor cannot be looked up."), e);
        Cancel = true;
    }
}

// Unlike the fee amount, zero is accepted here, which fits the "0" that WithholdingTax gives for a
// doctor without a rate.
void frmRefund::txtWTax_Validate(int Index, bool &Cancel)
{
    if (!Module1::IsNumeric(txtWTax[Index]->text())) {
        ui::MsgBox(QStringLiteral("Tax entered is not a valid number."), ui::Exclamation);
        Cancel = true;
    }
}

// ---- Buttons ----

void frmRefund::cmdSave_Click(bool exitAfter)
{
    // The field's own check runs only when the field is left, so an amount the cashier never
    // visited is caught here.
    if (txtGrossAmount->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please input the Total Hospital Refund."), ui::Critical,
                   QStringLiteral("Important!"));
        return;
    }
    // After a failed save the dialog stays open with everything still in its fields, so the
    // cashier can try again.
    if (!SaveRefund())
        return;
    if (exitAfter)
        accept();
    else
        ClearRefundEntry();
}

// Serves both the Cancel button and the step to the next receipt. The payment code keeps its
// choice, so a run of refunds of one kind does not need it picked each time.
void frmRefund::ClearRefundEntry()
{
    for (QLineEdit *field :
         {txtTotalHospbill, txtIDNum, txtPatientName, txtRefNum, txtGrossAmount, txtPFPayment})
        field->clear();
    for (int i = 0; i < FeeRows; ++i) {
        txtItemCode[i]->clear();
        txtItemName[i]->clear();
        txtWTax[i]->clear();
        txtPFAmount[i]->clear();
    }
    // A disabled field cannot take the focus, so the focus is then left where it is.
    if (!txtRefNum->isEnabled())
        return;
    // What was left behind is empty now and not to be checked on the way out.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != txtRefNum)
        focus->clearFocus();
    txtRefNum->setFocus();
}
