/*
 * Lists the posted lines of the receipt in ORNum and hands one of them back through the
 * PostedORLine fields the dialog inherits. ShowFor empties the grid, loads it from the billing
 * procedure, puts the sum of the amounts in lblTotal and runs the dialog. Select copies the
 * current row into the fields by column position, so the headings, the widths and the reads in
 * cmdSelect_Click must keep the procedure's column order. The one instance is reused, so the
 * fields hold their values until the next Select or Close.
 */
#include "frmPostedOR.h"

#include "CreditMemoScreen.h"
#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/Module2.h"
#include "shell/ServiceConnections.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// Column 0 has a blank heading; the names then run from 1 (RefNum) to 30 (Status), the numbers by
// which cmdSelect_Click reads a row.
const QString HeaderFormat = QStringLiteral(
        "< |<RefNum |<RevenueID |<ChargeSlip |<ItemID |<Item Description |<Quantity |<Amount "
        "|<Discount |<Net Amount |<IDNum |<HospNum |<DrCr |<TransType |<ARCode |<RoomID |<Disc. "
        "Revenue |<Disc. Desc. |<ReportDate |<PxType |<SummaryCode |<RequestDocID |<TaxWithheld "
        "|<PFTaken |<vTax |<AccountNum |<CashIDNum |<Cash Type |<LGRP |<UserID |<Status");

// The blank column 0 and the 30 named ones. A column of width 0 in Widths, such as TransType at
// 13, is still read on Select.
constexpr int ListCols = 31;
constexpr int AmountCol = 7;
// Columns 1 to 30, twips.
constexpr int Widths[ListCols]
        = {0, 1000, 1000, 1000, 700, 4000, 800, 1500, 1500, 1500, 1000, 1000, 500, 0,    0,   1000,
           0, 2000, 0,    0,    500, 1000, 0,   0,    0,    2000, 0,    0,    0,   1000, 1000};

// Half to the even neighbour, as the quantity column is read; beyond the range, its end.
qint16 WholeQuantity(double value)
{
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double whole = std::nearbyint(value);
    // The limits are tested before the cast, because converting a double outside the qint16 range
    // is undefined; 40000 gives 32767.
    if (whole >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (whole <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(whole);
}

} // namespace

frmPostedOR &frmPostedOR::Instance()
{
    // No parent: the line outlives every owner that opens it.
    static frmPostedOR *instance = new frmPostedOR;
    return *instance;
}

frmPostedOR::frmPostedOR()
    : Frame1(new QGroupBox(QStringLiteral("OR Details")))
    , flexORDetails(new FlexGrid)
    , lblTotal(new QLabel)
    , cmdSelect(new QPushButton(QStringLiteral("&Select Item")))
    , cmdCancel(new QPushButton(QStringLiteral("C&lose")))
{
    setObjectName(QStringLiteral("frmPostedOR"));
    setWindowTitle(QStringLiteral("Posted Medicines"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    flexORDetails->setObjectName(QStringLiteral("flexORDetails"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFrameShape(QFrame::Box);
    lblTotal->setMinimumWidth(120);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setEnabled(false);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *frame = new QVBoxLayout(Frame1);
    frame->addWidget(flexORDetails);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Charges:")));
    bottom->addWidget(lblTotal);
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(bottom);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::TwipsToPixels(11400), ui::TwipsToPixels(5700));

    ui::SetUpForm(this);
    ui::OnClick(cmdSelect, [this] { cmdSelect_Click(); });
    ui::OnClick(cmdCancel, [this] { cmdCancel_Click(); });
    // Column 2 is RevenueID. It is blank in the row of an emptied grid, so a double-click there
    // does nothing.
    connect(flexORDetails, &FlexGrid::DblClick, this, [this] {
        if (!db::TrimBlanks(flexORDetails->GetText(flexORDetails->Row(), 2)).isEmpty())
            cmdSelect_Click();
    });
    connect(flexORDetails, &FlexGrid::EnterCell, this,
            [this] { Module2::SetGridCellColor(flexORDetails, true); });
    // The table's own current cell has already moved on when LeaveCell runs, so the cell
    // being left (the list's Row and Col) gets the normal colours here.
    connect(flexORDetails, &FlexGrid::LeaveCell, this, [this] {
        flexORDetails->SetCellBackColor(flexORDetails->Row(), flexORDetails->Col(),
                                        ui::Color(ui::SystemWindowBackground));
        flexORDetails->SetCellForeColor(flexORDetails->Row(), flexORDetails->Col(),
                                        ui::Color(ui::SystemWindowText));
    });
    ui::OnGotFocus(flexORDetails, [this] { Module2::SetGridCellColor(flexORDetails, true); });
    ui::OnLostFocus(flexORDetails, [this] { Module2::SetGridCellColor(flexORDetails, false); });
}

int frmPostedOR::ShowFor(QWidget *owner)
{
    // Each showing lists the lines afresh; a failed listing is shown before the dialog.
    m_owner = owner;
    // Clearing has to come first: LoadORDetails leaves the grid alone when no line is found, and
    // the previous receipt's lines would stay on show.
    ClearORDetails();
    LoadORDetails(ORNum);
    lblTotal->setText(QLatin1Char(' ') + TotalCharges());
    return ui::ShowModal(this);
}

void frmPostedOR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when the window is restored; it must not
    // move the dialog or its focus.
    if (event->spontaneous())
        return;
    creditmemo::CenterOnOwner(this, m_owner);
    flexORDetails->setFocus();
}

void frmPostedOR::closeEvent(QCloseEvent *event)
{
    // No control box: Select and Close end the dialog.
    event->ignore();
}

void frmPostedOR::ClearORDetails()
{
    flexORDetails->SetRedraw(false);
    flexORDetails->Clear();
    flexORDetails->SetCols(4);
    flexORDetails->SetFixedCols(1);
    flexORDetails->SetRows(2);
    flexORDetails->SetRedraw(true);
}

void frmPostedOR::LoadORDetails(const QString &number)
{
    try {
        db::Recordset rs
                = shell::LoginConnection()
                          .Execute(db::ProcedureCall(
                                           QStringLiteral("Billing..spCash_ORDetailCredit"))
                                           .Text(number)
                                           .Text(QString()))
                          .First();
        if (!rs.IsOpen() || rs.Eof())
            return;
        flexORDetails->FillFromRecordset(rs);
        flexORDetails->SetFormatString(HeaderFormat);
        flexORDetails->SetCols(ListCols);
        for (int col = 1; col < ListCols; ++col)
            flexORDetails->SetColWidth(col, Widths[col]);
        // Starts on the first line, so Select works without a click in the list first.
        flexORDetails->SetRow(1);
        cmdSelect->setEnabled(true);
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        // Takes away whatever the failed load had already put in the grid, so that no partial list
        // can be picked from.
        ClearORDetails();
    }
}

QString frmPostedOR::TotalCharges() const
{
    double total = 0;
    // Starts below the heading rows. Amounts of 120.50, blank and 30 add up to 150.50.
    for (int row = flexORDetails->FixedRows(); row < flexORDetails->Rows(); ++row)
        total += Module1::NumberOrZero(flexORDetails->GetText(row, AmountCol));
    return db::DisplayText(total);
}

void frmPostedOR::cmdSelect_Click()
{
    // Tests the total of the whole list, not the chosen line: a line of amount 0 can be taken
    // while the others add up to more than 0. An empty list stops here too.
    if (Module1::NumberOrZero(lblTotal->text().trimmed()) <= 0) {
        ui::MsgBox(QStringLiteral("Can't Process credit advise for the selected item. Total OR "
                                  "Amount is already equal to 0."),
                   ui::OKOnly | ui::Critical, QStringLiteral("MESSAGE"));
        return;
    }
    const int row = flexORDetails->Row();
    if (row < flexORDetails->FixedRows())
        return;
    auto text = [&](int col) { return flexORDetails->GetText(row, col); };
    auto number = [&](int col) { return Module1::NumberOrZero(text(col)); };
    RefNum = db::TrimBlanks(text(1));
    RevenueID = db::TrimBlanks(text(2));
    ChargeSlip = db::TrimBlanks(text(3));
    ItemID = db::TrimBlanks(text(4));
    ItemDesc = text(5);
    Quantity = WholeQuantity(number(6));
    Amount = number(7);
    Discount = number(8);
    NetAmt = number(9);
    // Listed in column order, not in the order of the struct: AcctNum is column 25 and comes
    // before CashIDNum at 26. The 21 pointers cover columns 10 to 30, so one added or removed in
    // the middle shifts every field after it.
    QString *texts[] = {&IDNum,    &Hospnum,    &DRCR,      &TransType, &ARCode, &RoomID, &DiscRev,
                        &DiscDesc, &ReportDate, &PxType,    &SummCode,  &ReqDoc, &Tax,    &PFTaken,
                        &VTax,     &AcctNum,    &CashIDNum, &CashType,  &LGRP,   &UserID, &Status};
    int col = 10;
    for (QString *field : texts)
        *field = text(col++);
    accept();
}

void frmPostedOR::cmdCancel_Click()
{
    // Resets only the inherited line fields; ORNum belongs to the dialog and keeps its value.
    static_cast<PostedORLine &>(*this) = PostedORLine();
    reject();
}
