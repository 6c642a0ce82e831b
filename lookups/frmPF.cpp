/*
 * Shows a payor's fee lines in an editable grid and passes the accepted ones on through the shared
 * run-time state. Each new showing rebuilds the grid from Query, totals it and keeps that total as
 * a ceiling. Edits in the grid are checked as they are made, and a changed amount refreshes the
 * total box. Accept compares the total box with the ceiling, copies the lines that carry an amount
 * and closes the dialog. The caller fills the input fields before showing the dialog and checks
 * Valid() before using the lines.
 */
#include "frmPF.h"

#include "GridRows.h"
#include "controls/ctlGrid.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QLineEdit *box(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

frmPF::frmPF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPF"));
    setWindowTitle(QStringLiteral("Professional Fees"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    auto *top = new QGroupBox(this);
    txtIDNum = box(top, "txtIDNum");
    txtAccountNum = box(top, "txtAccountNum");
    txtPatientName = box(top, "txtPatientName");
    auto *topGrid = new QGridLayout(top);
    topGrid->addWidget(new QLabel(QStringLiteral("Admission No."), top), 0, 0);
    topGrid->addWidget(new QLabel(QStringLiteral("Acct  No."), top), 0, 1);
    topGrid->addWidget(new QLabel(QStringLiteral("PAYOR"), top), 0, 2);
    topGrid->addWidget(txtIDNum, 1, 0);
    topGrid->addWidget(txtAccountNum, 1, 1);
    topGrid->addWidget(txtPatientName, 1, 2);
    topGrid->setColumnStretch(2, 1);

    auto *middle = new QGroupBox(this);
    grdEntry = new ctlGrid(middle);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    grdEntry->setMinimumSize(ui::TwipsToPixels(11200), ui::TwipsToPixels(3600));
    txtTotal = box(middle, "txtTotal");
    txtTotal->setAlignment(Qt::AlignRight);
    auto *middleGrid = new QGridLayout(middle);
    middleGrid->addWidget(grdEntry, 0, 0, 1, 3);
    middleGrid->addWidget(new QLabel(QStringLiteral("Total PF"), middle), 1, 1, Qt::AlignRight);
    middleGrid->addWidget(txtTotal, 1, 2);
    middleGrid->setColumnStretch(0, 1);

    cmdAccept = new QPushButton(QStringLiteral("Accept"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(middle);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(this);
    ui::SetCancelButton(this, cmdCancel);
    // Cancel is left out of validation so that an entry refused by grdEntry_Validate does not
    // stand in the way of leaving the dialog.
    ui::SetCausesValidation(cmdCancel, false);
    connect(grdEntry, &ctlGrid::AfterValidate, this, [this] { grdEntry_AfterValidate(); });
    ui::OnValidate(grdEntry, [this](bool &Cancel) { grdEntry_Validate(Cancel); });
    ui::OnClick(cmdAccept, [this] { CommandGuard::Run([this] { cmdAccept_Click(); }); });
    ui::OnClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmPF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Loading again at that point would throw away the cashier's edits.
    if (event->spontaneous())
        return;
    Form_Load();
    // The size has to be settled after the grid is set up and before the dialog is centred, since
    // centring depends on it.
    adjustSize();
    ui::CenterOnScreen(this);
}

void frmPF::Form_Load()
{
    // Cleared at each showing, so a reused dialog does not report an earlier Accept. Closing from
    // the title bar, which bypasses cmdCancel_Click, also leaves this false.
    m_valid = false;
    SetUpFeeGrid();
    txtIDNum->setText(IDNum);
    txtAccountNum->setText(AccountNum);
    txtPatientName->setText(PatientName);
    LoadFeeLines();
    ComputeFeeTotal();
    // The ceiling is parsed from the box ComputeFeeTotal has just filled, so that call must come
    // first. Accept parses the same box in the same way, which means an untouched total compares
    // as equal and passes.
    m_actualPF = Module1::NumberOrZero(txtTotal->text());
}

void frmPF::SetUpFeeGrid()
{
    grdEntry->SetCols(8);
    // Cuts the grid down to the header and one row, then takes that row out, so lines from an
    // earlier showing do not linger under the new ones.
    grdEntry->SetRows(2);
    grdEntry->RemoveRow(1);
    static const char *headers[] = {"",       "DeptCode",    "ItemCode", "Description",
                                    "Amount", "Tax W/Held?", "Tax Rate", "WithHeld Tax"};
    // Zero width keeps both codes out of view, but their cells are still filled and read: a
    // department code is what marks a row as a fee line, and both codes go into the accepted
    // lines.
    static const int widths[] = {500, 0, 0, 5000, 1500, 1000, 1000, 1000};
    for (int col = 0; col < 8; ++col) {
        grdEntry->SetText(0, col, QString::fromLatin1(headers[col]));
        grdEntry->SetColWidth(col, widths[col]);
    }
    grdEntry->SetColumnLock(ColDeptCode, true);
    grdEntry->SetColumnLock(ColItemCode, true);
    grdEntry->SetColumnLock(ColDescription, true);
    grdEntry->SetColumnFilter(ColAmount, 2);
    grdEntry->SetColumnFilter(ColTaxWithheld, 1);
    grdEntry->SetColumnFilter(ColWithheldTax, 2);
}

void frmPF::LoadFeeLines()
{
    if (Query.IsEmpty())
        return;
    // A failed listing is shown and leaves the list empty.
    db::Recordset rs = lookups::OpenOrShowError(Query);
    int n = 0;
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        ++n;
        // Rows() includes the header, so line n needs n + 1 rows. With only the header present,
        // the first line finds 1 >= 1 and the grid grows to two rows.
        if (n >= grdEntry->Rows())
            grdEntry->SetRows(grdEntry->Rows() + 1);
        const QString itemCode = rs.Text(QStringLiteral("ItemCode"));
        grdEntry->SetText(n, ColDeptCode, rs.Text(QStringLiteral("DeptCode")));
        grdEntry->SetText(n, ColItemCode, itemCode);
        grdEntry->SetText(n, ColDescription, rs.Text(QStringLiteral("Description")));
        grdEntry->SetText(n, ColAmount,
                          db::DisplayText(db::Currency::FromVariant(
                                  rs.Fields(QStringLiteral("GrossAmount")).Value())));
        // Each line starts as taxed, at the default rate looked up by its item code. The withheld
        // amount starts blank, and Accept reads a blank one as zero.
        grdEntry->SetText(n, ColTaxWithheld, QStringLiteral("Y"));
        grdEntry->SetText(n, ColTaxRate, Module1::GetDoctorDefaultWithheld(itemCode));
        grdEntry->SetText(n, ColWithheldTax, QString());
    }
}

void frmPF::ComputeFeeTotal()
{
    db::Currency total;
    // Row 0 is the header, and rows without a department code are not counted. Each amount is
    // turned into Currency before it is added, so the running sum is not kept in floating point.
    // Amounts of 1500 and 500.50 give 2000.50.
    for (int row = 1; row < grdEntry->Rows(); ++row) {
        if (!grdEntry->GetText(row, ColDeptCode).isEmpty())
            total = total
                    + db::Currency::FromDouble(
                            Module1::NumberOrZero(grdEntry->GetText(row, ColAmount)));
    }
    txtTotal->setText(db::DisplayText(total));
}

void frmPF::grdEntry_AfterValidate()
{
    // The total depends on the amount column alone, so edits in the other columns need no new sum.
    if (grdEntry->Col() != ColAmount)
        return;
    if (!grdEntry->GetText(grdEntry->Row(), ColDeptCode).isEmpty())
        ComputeFeeTotal();
    else
        cmdAccept->setFocus();
}

// Setting Cancel refuses the entry. An amount is refused only on a row without a department code;
// its size is not judged here, because the ceiling applies to the total and is checked on Accept.
// Columns other than the amount and the tax rate pass unchecked.
void frmPF::grdEntry_Validate(bool &Cancel)
{
    const int col = grdEntry->Col();
    if (col == ColAmount) {
        if (grdEntry->GetText(grdEntry->Row(), ColDeptCode).isEmpty())
            Cancel = true;
        return;
    }
    if (col != ColTaxRate)
        return;
    // The check uses the text being entered, since the cell may still hold the earlier value. A
    // rate of exactly 100 passes and 100.5 is refused.
    const QString entry = grdEntry->TextEntry();
    if (!Module1::IsNumeric(entry)) {
        ui::MsgBox(QStringLiteral("Invalid entry for withholding tax."),
                   ui::OKOnly | ui::Exclamation);
        Cancel = true;
    } else if (Module1::TrimmedNumberOrZero(entry) > 100) {
        ui::MsgBox(QStringLiteral("Withholding tax must not be greater than 100!"),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
    }
}

void frmPF::cmdAccept_Click()
{
    // A total typed over with text that is not a number is refused as one above the PF.
    const QString totalText = txtTotal->text();
    // The numeric test is needed because NumberOrZero turns unreadable text into 0, which would
    // slip under the ceiling. With a ceiling of 2000, a total of 2000 passes and 2000.50 is
    // refused.
    if (!Module1::IsNumeric(totalText) || Module1::NumberOrZero(totalText) > m_actualPF) {
        ui::MsgBox(QStringLiteral("The total amount is greater than the actual PF.\n"
                                  "Please verify your entry before proceeding!"),
                   ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
        return;
    }
    // Accepted lines are stored from index 1, and entry 0 stays blank because i is raised before
    // it is used. One line fits the initial two entries; a third line makes i = 3 and grows the
    // list to four. If no line qualifies, the list still holds two blank entries, so a reader
    // cannot take its size as the number of lines.
    QList<PFBreakdownLine> lines(2);
    int i = 0;
    for (int row = 1; row < grdEntry->Rows(); ++row) {
        const double amount = Module1::NumberOrZero(grdEntry->GetText(row, ColAmount));
        // Lowering an amount to zero drops that line from the result. The negated comparison also
        // skips a value that is not a number, for which amount > 0 is false.
        if (grdEntry->GetText(row, ColDeptCode).isEmpty() || !(amount > 0))
            continue;
        ++i;
        if (i >= lines.size())
            lines.resize(i + 1);
        PFBreakdownLine &line = lines[i];
        line.DeptCode = grdEntry->GetText(row, ColDeptCode);
        line.ItemCode = grdEntry->GetText(row, ColItemCode);
        line.Description = grdEntry->GetText(row, ColDescription);
        line.Amount = db::Currency::FromDouble(amount);
        line.TaxWithheld = grdEntry->GetText(row, ColTaxWithheld);
        line.TaxRate = grdEntry->GetText(row, ColTaxRate);
        line.WithheldTax = db::Currency::FromDouble(
                Module1::NumberOrZero(grdEntry->GetText(row, ColWithheldTax)));
    }
    // The previous breakdown is replaced as a whole, and before accept(), so the caller finds the
    // new lines as soon as the dialog closes.
    State().PFBreakdown = lines;
    m_valid = true;
    accept();
}

void frmPF::cmdCancel_Click()
{
    // PFBreakdown is not touched here, so after a cancel it still holds whatever it held before.
    // Valid() is what tells the two outcomes apart.
    m_valid = false;
    reject();
}
