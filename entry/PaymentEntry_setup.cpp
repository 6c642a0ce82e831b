// Loading, activating and closing the screen; the grids' set-up and the lists.
#include "PaymentEntry.h"

#include "ClientRules.h"

#include "controls/FlexGrid.h"
#include "controls/XPButton.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Text that does not parse as a date comes back unchanged, so a shift date the parser cannot read
// still shows in its box as it was stored.
QString dateText(const QString &text)
{
    const auto date = db::ParseDateText(text);
    return date ? db::DateText(*date) : text;
}

// When the server date does not parse, the picker keeps the date it already has.
void setToServerDate(QDateEdit *picker)
{
    if (const auto date = db::ParseDateText(State().ServerDate))
        picker->setDate(date->date());
}

} // namespace

void PaymentEntry::InitSlipsTable()
{
    CurrentLine = 1;
    SSTab1->setCurrentIndex(m_policy.Entry.FirstSlipsTab);
    grdSlips->Clear();
    // Row 0 holds the headers and row 1 the one empty line. EnterEmptySlipField relies on this:
    // exactly two rows mean that at most one line has been entered.
    grdSlips->SetRows(2);
    grdSlips->SetCols(m_policy.Columns->Count);
    // The loop walks the logical slip columns, not grid positions. SlipCol gives the position in
    // this screen's grid, and a negative one means the screen does not have that column. Header
    // and width are looked up by the logical column, so they stay right when a policy orders its
    // columns differently.
    for (int column = 0; column < slip::Count; ++column) {
        const int at = SlipCol(column);
        if (at < 0)
            continue;
        grdSlips->SetText(0, at, SlipHeader(column));
        grdSlips->SetColWidth(at, SlipWidth(column));
    }
    // The first line is the current row, as Next and Edit count from it.
    grdSlips->SetRow(1);
}

// Resets both grids together and leaves CurrentLine at 1, so it discards whatever lines were
// entered.
void PaymentEntry::InitTable()
{
    InitSlipsTable();
    grdPentry->Clear();
    grdPentry->SetRows(2);
    grdPentry->SetFixedCols(1);
    grdPentry->SetCols(pentry::Count);
    // Every column starts at the default width; the settings further down override it, so they
    // must come after this loop.
    for (int c = 0; c < pentry::Count; ++c)
        grdPentry->SetColWidth(c, FlexGrid::DefaultWidth);
    grdPentry->SetRow(0);
    const std::pair<int, const char *> headers[]
            = {{pentry::DeptCode, "Dept. Code"},   {pentry::ItemCode, "Item Code"},
               {pentry::RefNo, "Ref. No."},        {pentry::Description, "Description"},
               {pentry::Quantity, "Quantity"},     {pentry::UnitCost, "Unit Cost"},
               {pentry::GrossAmount, "Gross Amt"}, {pentry::HospNum, "Hosp. No."}};
    for (const auto &[column, text] : headers)
        grdPentry->SetText(0, column, QString::fromLatin1(text));
    if (m_policy.Entry.DiscountHeaderAtDefaultProcess && entry::IsDefaultProcessHospital()) {
        grdPentry->SetColWidth(pentry::DiscountAmount, 900);
        grdPentry->SetText(0, pentry::DiscountAmount, QStringLiteral("Discount"));
    }
    // With discounts allowed, the five columns below get 5 x 1000 and Description 3900, together
    // 8900. Without, it is 5 x 1250 plus 3250, together 9500.
    const bool narrow = State().AllowDiscount;
    grdPentry->SetColWidth(pentry::Marker, 300);
    for (int c : {pentry::DeptCode, pentry::ItemCode, pentry::Quantity, pentry::UnitCost,
                  pentry::GrossAmount})
        grdPentry->SetColWidth(c, narrow ? 1000 : 1250);
    grdPentry->SetColWidth(pentry::Description, narrow ? 3900 : 3250);
    // Width 0 hides a column while its cells can still hold text for the code. The range follows
    // the enum order, so a column added between RefNo and HospNum is hidden too, whatever width it
    // was given above.
    for (int c = pentry::RefNo; c <= pentry::HospNum; ++c)
        grdPentry->SetColWidth(c, 0);
    grdPentry->SetColWidth(pentry::AccountCode, 0);
    grdPentry->SetColWidth(pentry::DrCr, 0);
    grdPentry->SetColWidth(pentry::DiscountValue, FlexGrid::DefaultWidth);
    grdPentry->SetColWidth(pentry::SlipRef, FlexGrid::DefaultWidth);
    CurrentLine = 1;
}

void PaymentEntry::Form_Load()
{
    RuntimeState &st = State();
    // The screen holds its own connection, which Form_Unload closes. The lists below are still
    // read through the common one.
    EntryConnection = db::OpenLike(shell::CommonConnection());
    // Stays up until the grids are ready, because a combo box reports a changed selection when it
    // is cleared and when its first item is added, not just on setCurrentIndex.
    IgnorePaymentCodeClick = true;
    LoadCards();
    LoadDiscountList();
    cboPaymentCode->clear();
    for (const PaymentCodeEntry &code : ListedPaymentCodes())
        cboPaymentCode->addItem(code.Text);
    cboPaymentCode->setCurrentIndex(0);
    txtCollector->setText(st.CashierName);
    txtPrincipalOR->setText(st.PrincipalOR);
    txtCollectionDate->setText(dateText(st.CutOffDate));
    txtShift->setText(st.ShiftName);
    txtRemitDate->setText(dateText(st.RemittanceDate));
    // The shift's boxes show their whole text in our font ("06:00 AM - 02:00 PM").
    for (QLineEdit *box : {txtCollector, txtCollectionDate, txtShift, txtPrincipalOR, txtRemitDate})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->text()) + 12);
    // Selecting a batch runs its click, so Batch reads "2" unless it was "1".
    if (st.Batch == QLatin1String("1"))
        optBatch1->setChecked(true);
    else
        optBatch2->setChecked(true);
    InitTable();
    IgnorePaymentCodeClick = false;
    // The cash fields' tab order is set with the layout: cash amount, tendered, change, save.
    txtItemCode->setFixedWidth(ui::TwipsToPixels(1215));
    // A number already in the field is kept. Form_Activate makes the same test, so activating the
    // screen does not replace it.
    if (db::TrimBlanks(txtRefNum->text()).isEmpty())
        ShowNextReceiptNumber();
    txtQty->setText(QStringLiteral("1"));
    // The sub-total shows the line's net as computed: typed, it would become the line's net
    // and the receipt's amount while the charges stay as they are.
    txtNetAmount->setEnabled(false);
    // This optional hook runs after the shared set-up, so what a policy changes in the fields is
    // not overwritten by the steps above.
    if (m_policy.Entry.ExtraSetUp)
        m_policy.Entry.ExtraSetUp(*this);
    IsWalkInItems = false;
}

void CashExtraSetUp(PaymentEntry &screen)
{
    const RuntimeState &st = State();
    screen.txtPercent->setEnabled(false);
    if (st.ClientName == QLatin1String("LOPX")) {
        screen.LoadBanks();
    } else {
        screen.cboBank->setVisible(false);
        screen.lblBank->setVisible(false);
    }
    // The VAT revenue codes are read just when both conditions hold; otherwise VatRevenueList is
    // left as it was. The codes are joined without spaces or quotes, so rows A1 and B2 give
    // "A1,B2", and no rows give an empty list.
    if (st.IsSepORVAT && screen.HasSeriesChoice()) {
        screen.ShowPart(screen.fraNV, true);
        db::Recordset rs = shell::CommonConnection().OpenRecordset(
                QStringLiteral("SELECT * from build_File..tbcorevenuecode where vat = 1 and "
                               "cashieractive = 'Y' "));
        QStringList codes;
        for (; !rs.Eof(); rs.MoveNext())
            codes << rs.Text(QStringLiteral("RevenueID"));
        screen.VatRevenueList = codes.join(QLatin1Char(','));
    }
    if (st.ClientName == QLatin1String("OSKEV")) {
        screen.txtQty->setEnabled(true);
        screen.txtQty->setFocusPolicy(Qt::StrongFocus);
    } else {
        // Hiding the field does not clear it: code that reads the quantity still gets the text it
        // holds.
        screen.txtQty->setVisible(false);
    }
    screen.sbarPanel1->setText(QStringLiteral("[Alt + C] Calculator | "));
}

void PaymentEntry::Form_Activate()
{
    const RuntimeState &st = State();
    if (db::TrimBlanks(txtRefNum->text()).isEmpty())
        ShowNextReceiptNumber();
    // Both pickers go back to the server date on each activation, replacing a date chosen earlier.
    setToServerDate(dtpCheckDate);
    setToServerDate(dtpCardDate);
    if (!st.IsSepORVAT) {
        if (st.ClientName == QLatin1String("IPU")) {
            XPButton4->SetCaption(QStringLiteral("F11"));
            Label22->setText(QStringLiteral("Pharmacy Discount"));
        }
        ShowPart(fraF9, true);
    }
    if (st.IsMirvaneOR)
        ShowPart(optMirvane, true);
}

void PaymentEntry::Form_Unload()
{
    // A second call returns here, so the connection is closed once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (EntryConnection && EntryConnection->IsOpen())
        EntryConnection->Close();
    EntryConnection.reset();
    // pickAssessment creates the picker on first use, so this may already be empty.
    AssessPicker.reset();
}

// Gives the colour as decimal text. A state of 1 means focused; any other value gives the plain
// window background.
QString PaymentEntry::GetFocusColor(qint16 State)
{
    return QString::number(State == 1 ? ui::FocusBackColor : ui::SystemWindowBackground);
}

void PaymentEntry::LoadCards()
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            m_policy.Entry.ListsInactiveCards
                    ? QStringLiteral("select * from BUILD_FILE..tbCoCard order by CardID")
                    : QStringLiteral(
                            "select * from BUILD_FILE..tbCoCard where Status = 1 order by CardID"));
    cboCard->clear();
    // The blank first entry means no card is chosen by default, and it puts the first card at
    // index 1.
    cboCard->addItem(QString());
    for (; !rs.Eof(); rs.MoveNext())
        cboCard->addItem(rs.Text(QStringLiteral("Card")));
    cboCard->setCurrentIndex(0);
}

void PaymentEntry::LoadBanks()
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select * from BUILD_FILE..tbCoBanks order by ReportOrder, Bank"));
    cboBank->clear();
    // Code "01" and bank "ABC" are listed as "01-ABC".
    for (; !rs.Eof(); rs.MoveNext())
        cboBank->addItem(rs.Text(QStringLiteral("Code")) + QLatin1Char('-')
                         + rs.Text(QStringLiteral("Bank")));
    // Unlike the cards, this list has no blank entry: the first bank is preselected, and an empty
    // table leaves nothing selected.
    cboBank->setCurrentIndex(cboBank->count() > 0 ? 0 : -1);
}

void PaymentEntry::LoadDiscountList()
{
    db::Recordset rs
            = shell::CommonConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..Cashier_LoadDiscount")))
                      .First();
    cboClass->clear();
    cboClass->addItem(QString());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString entry = rs.Text(QStringLiteral("RevenueID")) + QLatin1Char('-')
                + rs.Text(QStringLiteral("ItemName"));
        // A row with neither ID nor name builds just "-", which is what the test looks for. A row
        // with one of the two is still listed.
        if (!m_policy.Entry.Discounts.ListLeavesOutBlankRows
            || db::TrimBlanks(entry) != QLatin1String("-"))
            cboClass->addItem(entry);
    }
    // Leaving the payor's name can disable this list for a pharmacy slip; loading it again makes
    // it usable.
    cboClass->setEnabled(true);
}
