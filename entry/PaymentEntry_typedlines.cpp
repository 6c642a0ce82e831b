// A typed line: its transaction code (the fixed codes of a company payment or a lump sum,
// or a revenue code), its item code and quantity, and a walk-in payor's detail rows.
#include "PaymentEntry.h"

#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "controls/NumberText.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/clsRevenue.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Turns what the cashier types into the fields of the current slip line and, for walk-in items,
// into rows of grdPentry. The transaction code has to be validated first: it sets
// RevenueAccountCode and, for cash payments, RevenueWithItems, and the item code's check picks its
// lookup by these two. That lookup sets ItemRate, which the quantity's check multiplies into the
// gross amount. Company payments, and lump sums where the settings ask for it, take a policy
// routine instead of the revenue search. RevenueLookup is one shared object, created on first use
// and kept for later calls.
clsRevenue &lookupOf(std::shared_ptr<clsRevenue> &object)
{
    if (!object)
        object = std::make_shared<clsRevenue>();
    return *object;
}

void windowBackground(QWidget *field)
{
    ui::SetBackColor(field, ui::Color(ui::SystemWindowBackground));
}

} // namespace

void PaymentEntry::ConnectTypedLineHandlers()
{
    ui::OnValidate(txtTransCode, [this](bool &Cancel) { txtTransCode_Validate(Cancel); });
    ui::OnChange(txtTransCode, [this] { txtTransCode_Change(); });
    ui::OnGotFocus(txtTransCode, [this] { txtTransCode_GotFocus(); });
    ui::OnValidate(txtItemCode, [this](bool &Cancel) { txtItemCode_Validate(Cancel); });
    ui::OnValidate(txtQty, [this](bool &Cancel) { txtQty_Validate(Cancel); });
    // The lambda copies the pointer, because box is a loop variable and is gone by the time the
    // focus event comes.
    for (QLineEdit *box : {txtItemCode, txtQty})
        ui::OnGotFocus(box, [box] { box->selectAll(); });
    ui::OnChange(txtGrossAmount, [this] { txtGrossAmount_Change(); });
    ui::OnLostFocus(txtGrossAmount, [this] { txtGrossAmount_LostFocus(); });
    ui::OnValidate(txtGrossAmount, [this](bool &Cancel) { txtGrossAmount_Validate(Cancel); });
    ui::OnChange(txtNetAmount, [this] { txtNetAmount_Change(); });
    ui::OnChange(txtParticulars, [this] { txtParticulars_Change(); });
    ui::OnValidate(txtParticulars, [this](bool &Cancel) { txtParticulars_Validate(Cancel); });
    // Puts the cursor behind the existing text without selecting it, so typing adds to the
    // particulars instead of replacing them.
    ui::OnGotFocus(txtParticulars, [this] { txtParticulars->end(false); });
    // Enter still moves on (the form's key filter), but types nothing here.
    ui::OnKeyPress(txtParticulars, [](int &KeyAscii) {
        if (KeyAscii == 13)
            KeyAscii = 0;
    });
}

// Copies the code to the current slip line as it changes. Walk-in items are left out because only
// their first item belongs on the slip; without the check, later items would write codes to slip
// lines of their own.
void PaymentEntry::txtTransCode_Change()
{
    if (!IsWalkInItems)
        SetLineText(CurrentLine, slip::Code, txtTransCode->text());
}

void PaymentEntry::txtTransCode_GotFocus()
{
    txtTransCode->selectAll();
    if (PaymentCode() == QLatin1String("CO"))
        SetStatus(QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"));
}

// Closes the fields of line entry when an empty code says that no further line follows, and moves
// on to the cash amount. ItemCodeToo extends the lock to the item code.
void PaymentEntry::LockLineEntry(bool ItemCodeToo)
{
    windowBackground(txtTransCode);
    for (QWidget *field : std::initializer_list<QWidget *> {
                 txtGrossAmount, txtTotalDiscount, txtTransCode, cboClass, txtPercent})
        field->setEnabled(false);
    if (ItemCodeToo)
        txtItemCode->setEnabled(false);
    // Enabled before it is given the focus, since a disabled widget cannot take it.
    txtCashAmount->setEnabled(true);
    txtCashAmount->setFocus();
}

// Shared last step of the code checks. The VAT choice is read from txtTransCode, so this must run
// after the field has its final text. The VAT and non-VAT buttons are touched only for a manual
// charge slip that has a series choice.
void PaymentEntry::TransCodeCommonEnd()
{
    SelectSequenceByRevenue();
    if (IsManualChargeSlip && HasSeriesChoice()) {
        const bool vat = IsVatRevenue(txtTransCode->text());
        (vat ? optVat : optNonVat)->setChecked(true);
        (vat ? optNonVat : optVat)->setChecked(false);
    }
}

// Tries the fixed codes first, then the empty code that ends a walk-in list, then the revenue
// search. A code the search refuses still runs TransCodeCommonEnd, whereas a walk-in item after
// the first returns without it.
void PaymentEntry::txtTransCode_Validate(bool &Cancel)
{
    const RuntimeState &st = State();
    const QString code = PaymentCode();
    const int row = CurrentLine;

    if (code == QLatin1String("CO")
        || (code == QLatin1String("LU") && st.IsAllowLumpsumSeparate
            && m_policy.Entry.Lines.LumpSumFollowsSeparateSetting)) {
        m_policy.Entry.CompanyLineCodes(*this, Cancel);
        return;
    }

    // A revenue code.
    const QString text = txtTransCode->text();
    if (text.isEmpty() && IsWalkInItems) {
        if (row == 1)
            Cancel = true;
        else
            LockLineEntry();
        return;
    }
    if (!st.CashierSearch || !st.CashierSearch->SearchListing(text, 101)) {
        Cancel = true;
        TransCodeCommonEnd();
        return;
    }
    const SearchRecord revenue = st.CashierSearch->Revenue();
    if (IsWalkInItems) {
        // A walk-in item gets its own grid row, but only the first goes on to fill the slip. With
        // three items the grid has rows 1 to 3, and the slip line carries the code of item 1.
        AddWalkInDetail();
        if (row > 1)
            return;
    }
    const QString revenueID = revenue.Field(QStringLiteral("RevenueID"));
    if (m_policy.Entry.MarksLoyaltyRevenue && st.IsLoyaltyCard) {
        db::Recordset flag = shell::CommonConnection().OpenRecordset(
                QStringLiteral("SELECT dbo.fn_RevenueForLoyaltyPoints(?) AS WithLoyalty FROM "
                               "PATIENT_DATA..tbHospitalInfo"),
                {revenueID});
        if (!flag.Eof())
            SetLineText(row, slip::PxLoyaltyFlag, flag.Text(QStringLiteral("WithLoyalty")));
    }
    SetLineText(row, slip::Code, revenueID);
    SetLineText(row, slip::SourceID, revenueID);
    SetLineText(row, slip::Description, revenue.Field(QStringLiteral("Revenue")));
    const QString account = revenue.Field(QStringLiteral("AccountCode"));
    // An empty account code counts as D. The value is also kept for txtItemCode_Validate, where P
    // means that the item code is a doctor's.
    RevenueAccountCode = account.isEmpty() ? QStringLiteral("D") : account;
    SetLineText(row, slip::DrCr, RevenueAccountCode);
    SetLineText(row, slip::Group, revenue.Field(QStringLiteral("GroupCode")));
    // Applies when the line is marked as having a sub-code and its default code was the one typed.
    // The chosen record then replaces the item and the revenue's description; if the search
    // returns false, the line keeps what was set above.
    if (LineText(row, slip::WithSubCode) == QLatin1String("Y")
        && LineText(row, slip::DefaultCode) == text && st.CodeSearch) {
        st.CodeSearch->SetOtherSectionID(text);
        if (st.CodeSearch->SearchListing(QString(), 21)) {
            const SearchRecord &item = st.CodeSearch->OtherRevenueRecord();
            SetLineText(row, slip::ItemID, item.Field(QStringLiteral("ResultCode")));
            SetLineText(row, slip::Description, item.Field(QStringLiteral("OtherRevenue")));
        }
    }
    // Read back from the line, so the field shows the RevenueID of the record found and not the
    // text as typed. The item lookup and the VAT check below work from this text.
    txtTransCode->setText(LineText(row, slip::Code));
    txtParticulars->setText(LineText(row, slip::Description) + QLatin1Char(' ')
                            + LineText(row, slip::Reference));
    static const QStringList bankAccounts {QStringLiteral("2"), QStringLiteral("4"),
                                           QStringLiteral("5"), QStringLiteral("6"),
                                           QStringLiteral("7")};
    // Replaces the particulars set just above: with account code 4 and a source other than DI, the
    // field holds only BN and a blank.
    if (LineText(row, slip::SourceID) != QLatin1String("DI")
        && bankAccounts.contains(txtAccountCode->text()))
        txtParticulars->setText(QStringLiteral("BN "));
    const bool cash = code == QLatin1String("CA");
    if (cash) {
        // Refreshed for cash payments only. If the revenue cannot be loaded the flag becomes
        // empty, which the item code's check treats like any value other than Y.
        clsRevenue &info = lookupOf(RevenueLookup);
        RevenueWithItems
                = info.LoadRevenueInfo(txtTransCode->text()) ? info.WithItems() : QString();
        SSTab1->setCurrentIndex(0);
    }
    // A credit line of a cash payment is stored with its sign turned: a gross amount of 500 goes
    // into the line as -500. Other lines take the amount as it stands.
    if (cash && LineText(row, slip::DrCr) == QLatin1String("C"))
        SetLineText(row, slip::Amount, lineamount::Negated(txtGrossAmount->text()));
    else
        SetLineText(row, slip::Amount, txtGrossAmount->text());
    RecomputeLine(qint16(row));
    TransCodeCommonEnd();
}

// Checks the fixed codes of a company payment or lump sum. An accepted code fills the line and
// hands the focus to the gross amount, MD offers a choice of fees, an empty code ends a lump sum,
// and anything else is refused with a message. All paths end in TransCodeCommonEnd except a true
// result from SelectProfessionalFee.
void CashCompanyLineCodes(PaymentEntry &screen, bool &Cancel)
{
    const bool lump = screen.PaymentCode() == QLatin1String("LU");
    const int row = screen.CurrentLine;
    const QString typed = db::TrimBlanks(screen.txtTransCode->text());
    // A fixed code: its text, the reference and particulars, then the amount.
    auto fixedLine = [&](const QString &text, const QString &particulars, bool reference) {
        screen.txtTransCode->setText(text);
        screen.txtItemCode->clear();
        screen.txtItemCode->setEnabled(false);
        if (reference)
            screen.SetLineText(row, slip::Reference, screen.txtChargeSlip->text());
        if (!particulars.isEmpty())
            screen.txtParticulars->setText(particulars);
    };
    auto toAmount = [&screen] {
        screen.txtGrossAmount->setEnabled(true);
        screen.txtGrossAmount->setFocus();
    };
    // HB is what the cashier is told to type, and CP is what the field ends up holding for either
    // text. A lump sum also gets its particulars and the charge slip number as reference; a
    // company payment keeps those it has.
    if (typed == QLatin1String("HB") || typed == QLatin1String("CP")) {
        fixedLine(QStringLiteral("CP"), lump ? QStringLiteral("VARIOUS PATIENTS") : QString(),
                  lump);
        toAmount();
    } else if (typed == QLatin1String("FP")
               && (lump || screen.Policy().Entry.Lines.CompanyTakesFeeCode)) {
        fixedLine(QStringLiteral("FP"), QStringLiteral("PROFESSIONAL FEES"), true);
        screen.txtTransCode->setEnabled(false);
        windowBackground(screen.txtTransCode);
        toAmount();
    } else if (typed == QLatin1String("MD") && !lump) {
        // MD starts a search and is not kept as a code of its own, so Cancel is set whether or not
        // fees are found. The same call object is passed on to SelectProfessionalFee, which
        // therefore works with the same parameters.
        db::ProcedureCall call(QStringLiteral("billing..spCash_SearchProfCharges"));
        call.Text(db::TrimBlanks(screen.txtChargeSlip->text()))
                .Text(QString())
                .Text(QString())
                .Text(QStringLiteral("1"))
                .Text(db::TrimBlanks(screen.txtIDNum->text()));
        db::Recordset fees = shell::CommonConnection().Execute(call).First();
        if (fees.Eof()) {
            ui::MsgBox(QStringLiteral("No professional fees found."), ui::Exclamation);
            screen.txtTransCode->setEnabled(true);
            screen.txtTransCode->clear();
        } else {
            // On true the method leaves at once, with the code field and the series choice
            // untouched by the steps below.
            if (screen.SelectProfessionalFee(screen.txtChargeSlip->text(), screen.txtIDNum->text(),
                                             screen.txtPatientName->text(), call)) {
                Cancel = true;
                return;
            }
            // Disabled, the field had handed the focus on; the refusal keeps it here.
            screen.txtTransCode->setEnabled(true);
            screen.txtTransCode->setFocus();
        }
        Cancel = true;
    } else if (lump && typed.isEmpty()) {
        screen.txtTransCode->setEnabled(false);
        screen.txtParticulars->setEnabled(false);
        screen.LockLineEntry();
    } else if (lump && (typed == QLatin1String("WT") || typed == QLatin1String("CD"))) {
        fixedLine(typed,
                  typed == QLatin1String("WT") ? QStringLiteral("WITHHOLDING TAX")
                                               : QStringLiteral("COMPANY DISCOUNT"),
                  true);
        // WT and CD are the only fixed codes here that set the line's DrCr field; CP and FP leave
        // it as it was.
        screen.SetLineText(row, slip::DrCr, QStringLiteral("C"));
        toAmount();
    } else {
        ui::MsgBox(lump ? QStringLiteral(
                           "Please type HB for Hospital Bill or FP for Professional Fee.")
                        : QStringLiteral(
                                "Please type HB for Hospital Bill or MD for Professional Fee."),
                   ui::Critical);
        Cancel = true;
    }
    screen.TransCodeCommonEnd();
}

// True when at least one row has this RevenueID with isVAT = 1, so an unknown code counts as
// non-VAT.
bool PaymentEntry::IsVatRevenue(const QString &RevenueID)
{
    return !shell::CommonConnection()
                    .OpenRecordset(QStringLiteral("select * from Build_file..tbcoRevenueCode "
                                                  "where RevenueID = ? and isVAT = 1"),
                                   {RevenueID})
                    .Eof();
}

// Picks the check by what the transaction code left behind. Account code P expects a doctor.
// RevenueWithItems of Y expects an exam, which also supplies the particulars. In other cases a
// code is checked only for an exam section. The result is copied to the slip or the grid at the
// end.
void PaymentEntry::txtItemCode_Validate(bool &Cancel)
{
    const QString trans = txtTransCode->text();
    const QString typed = txtItemCode->text();
    clsRevenue &lookup = lookupOf(RevenueLookup);
    auto invalid = [&Cancel] {
        ui::MsgBox(QStringLiteral("Invalid Code"));
        Cancel = true;
    };
    if (RevenueAccountCode == QLatin1String("P")) {
        if (lookup.ValidateDoctor(typed)) {
            txtItemCode->setText(lookup.Code());
            // The doctor has no rate: the cashier types the fee.
            ItemRate = db::Currency();
            txtGrossAmount->clear();
            txtParticulars->setText(lookup.Exam());
            IsFeeTaxWithheld = false;
            txtWTax->setEnabled(true);
            if (m_policy.Entry.DoctorTaxFromTable) {
                db::Recordset rate = shell::CommonConnection().OpenRecordset(
                        QStringLiteral("SELECT Billing.dbo.fn_GetWithHoldingTax(?) AS WTax"),
                        {txtItemCode->text()});
                // A missing row and a null value both become 0, so the tax field is filled in
                // either case.
                const bool none = rate.Eof() || rate.Fields(QStringLiteral("WTax")).IsNull();
                txtWTax->setText(none ? QStringLiteral("0") : rate.Text(QStringLiteral("WTax")));
            }
            if (!IsWalkInItems || CurrentLine == 1) {
                SetLineText(CurrentLine, slip::FeeTaxMark, QStringLiteral("N"));
                SetLineText(CurrentLine, slip::FeeMark2, QStringLiteral("N"));
            }
        } else {
            invalid();
        }
    } else if (RevenueWithItems != QLatin1String("Y")) {
        if (modRevenue::IsExamSection(trans)) {
            // Same lookup as for a revenue with items, but the particulars are left as they are.
            if (lookup.ValidateExams(trans, typed, QStringLiteral("A"))) {
                txtItemCode->setText(lookup.Code());
                ItemRate = db::Currency::FromDouble(lookup.Rate());
                txtGrossAmount->setText(db::PlainText(lookup.Rate()));
            } else {
                invalid();
            }
        } else {
            // This revenue takes no item code, so whatever was typed is dropped without refusing
            // the field.
            txtItemCode->clear();
        }
    } else if (lookup.ValidateExams(trans, typed, QStringLiteral("A"))) {
        txtItemCode->setText(lookup.Code());
        txtGrossAmount->setText(db::PlainText(lookup.Rate()));
        ItemRate = db::Currency::FromDouble(lookup.Rate());
        txtParticulars->setText(lookup.Exam());
    } else {
        invalid();
    }

    // The line keeps what the field holds, also after a refusal.
    if (IsWalkInItems) {
        // The first walk-in item is written twice, to the slip and to the grid. The range check
        // below skips the grid when the current line has no row there yet; AddWalkInDetail is what
        // creates the row.
        if (CurrentLine == 1)
            SetLineText(1, slip::ItemID, txtItemCode->text());
        if (CurrentLine > 0 && CurrentLine < grdPentry->Rows()) {
            grdPentry->SetText(CurrentLine, pentry::ItemCode, txtItemCode->text());
            grdPentry->SetText(CurrentLine, pentry::Quantity,
                               db::AmountText(numbertext::Value(txtQty->text())));
            grdPentry->SetText(CurrentLine, pentry::UnitCost, db::AmountText(lookup.Rate()));
            grdPentry->SetText(CurrentLine, pentry::GrossAmount,
                               db::AmountText(lineamount::Money(txtGrossAmount->text())));
        }
    } else {
        SetLineText(CurrentLine, slip::ItemID, txtItemCode->text());
    }
}

// Needs an item code first, because ItemRate comes from that field's check. With a rate of 150 and
// a quantity of 3 the gross amount becomes 450. A quantity of zero or less is refused, and the
// gross amount then stays unchanged.
void PaymentEntry::txtQty_Validate(bool &Cancel)
{
    const double quantity = numbertext::Value(txtQty->text());
    if (quantity <= 0 || txtItemCode->text().isEmpty()) {
        Cancel = true;
        return;
    }
    txtGrossAmount->setText(db::DisplayText(ItemRate * quantity));
    if (IsWalkInItems && CurrentLine > 0 && CurrentLine < grdPentry->Rows()) {
        grdPentry->SetText(CurrentLine, pentry::Quantity, txtQty->text());
        grdPentry->SetText(CurrentLine, pentry::GrossAmount, txtGrossAmount->text());
    }
}

// Writes a walk-in item to the grid row that has the number of the current line. Validating the
// same line again overwrites its cells and adds no second row.
void PaymentEntry::AddWalkInDetail()
{
    if (!IsWalkInItems || CurrentLine < 1)
        return;
    const int row = CurrentLine;
    if (grdPentry->Rows() <= row)
        grdPentry->SetRows(row + 1);
    const QString trans = txtTransCode->text();
    for (auto [column, text] : {std::pair {pentry::Marker, QStringLiteral("*")},
                                {pentry::DeptCode, trans},
                                {pentry::ItemCode, txtIDNum->text()},
                                {pentry::Description, txtParticulars->text()},
                                {pentry::Quantity, txtQty->text()},
                                {pentry::RefNo, QStringLiteral("CASH")},
                                {pentry::DepartmentID, trans},
                                {pentry::HospNum, txtAccountNum->text()},
                                {pentry::SlipRef, txtChargeSlip->text()}})
        grdPentry->SetText(row, column, text);
}

// Tells whether the doctor has a common code, not what it is. An unknown doctor and an empty code
// both give false.
bool PaymentEntry::GetDoctorCommonCode(const QString &DoctorID)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select CommonCode from Build_file..TbcoDoctor where Doctorid = ?"),
            {DoctorID});
    return !rs.Eof() && !rs.Text(QStringLiteral("CommonCode")).isEmpty();
}

// An unknown doctor gives 0, which the caller cannot tell from a stored rate of zero.
double PaymentEntry::GetDoctorWithholdingTax(const QString &DoctorID)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select WithHoldingTax from build_file..tbcodoctor where Doctorid = ?"),
            {DoctorID});
    return rs.Eof() ? 0 : rs.Number(QStringLiteral("WithHoldingTax"));
}
