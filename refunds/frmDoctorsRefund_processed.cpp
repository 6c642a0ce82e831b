// Tab 1 of the refund-to-doctors screen: the processed vouchers, their breakdown and the
// release, recall and date-change commands.
#include "frmDoctorsRefund.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reports/CriteriaDialog.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The values follow the order of the texts LoadProcessedVouchers passes to SetRefundGridRow, the
// first text going to column 1. Column 4 takes PxName and column 8 ItemID. ProcessedPrintCol in
// the header repeats 2 and 7 and adds 8, so moving a column means changing all three places.
enum ProcessedCol {
    // Holds "*" for a released voucher and nothing otherwise. The row colour and the selection
    // colour are both decided from this text, not from the record.
    pcMark = 0,
    pcDate = 1,
    pcVoucherNo = 2,
    pcDoctorName = 3,
    pcGross = 5,
    pcNet = 6,
    pcCase = 7,
    pcProfFee = 9,
    pcPHIC = 10,
    pcHospShare = 11,
    pcVAT = 12,
    pcNetOfVAT = 13,
    pcWTax = 14,
    pcNetOfTax = 15,
    pcCapitalStock = 16,
};

// VoucherBreakdown compares the case with this exact text, so a change in spelling or capitals
// would move private vouchers to the branch with a hospital share.
const QString PrivateCase = QStringLiteral("Private Case");

// Removes spaces at the front and nothing else; tabs and trailing spaces stay. A text of spaces
// alone comes back empty, because k then equals its length.
QString leadingBlanksRemoved(const QString &text)
{
    int k = 0;
    while (k < text.size() && text.at(k) == QLatin1Char(' '))
        ++k;
    return text.mid(k);
}

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The menu owns the action it creates. The caller still has to connect it, which buildProcessedTab
// does further down.
QAction *popupItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

// A null widget counts as outside. Qt reports null when the focus goes to no widget of the
// program. The container itself has to be tested separately, since isAncestorOf is false for the
// widget itself.
bool isInside(const QWidget *widget, const QWidget *container)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

frmDoctorsRefund::VoucherValues
frmDoctorsRefund::VoucherValues::FromRecord(const db::Recordset &record)
{
    VoucherValues v;
    // Kept as text, because the breakdown asks just whether it is numeric.
    v.IDNum = record.Text(QStringLiteral("IDNum"));
    // A NULL reads as 0.
    v.pf = record.Number(QStringLiteral("pf"));
    v.PFFee = record.Number(QStringLiteral("PFFee"));
    v.pfdiscount = record.Number(QStringLiteral("pfdiscount"));
    v.PHICPF = record.Number(QStringLiteral("PHICPF"));
    v.vat = record.Number(QStringLiteral("vat"));
    v.WithHoldingTax = record.Number(QStringLiteral("WithHoldingTax"));
    v.capitalstock = record.Number(QStringLiteral("capitalstock"));
    return v;
}

// Uses its arguments alone and touches no member, so it can be called for any voucher in any
// order. Each amount builds on the ones before it: fee, hospital share, gross, VAT, withholding
// tax, capital stock, net. The order of the lines therefore matters.
frmDoctorsRefund::VoucherAmounts frmDoctorsRefund::VoucherBreakdown(const VoucherValues &v,
                                                                    const QString &caseType)
{
    VoucherAmounts a;
    // PFFee is used, without a discount, when pf is 0 and IDNum is not a number. Otherwise the
    // discount comes off pf: 10000 less 500 gives 9500.
    a.RefundProfFee = v.pf == 0 && !Module1::IsNumeric(v.IDNum) ? v.PFFee : v.pf - v.pfdiscount;
    // The hospital share keeps its starting 0 in this branch. With a fee of 10000 and a PHICPF of
    // 2000 the gross is 8000.
    if (caseType == PrivateCase) {
        a.RefundGross = a.RefundProfFee - v.PHICPF;
    } else {
        // Any case text other than "Private Case" comes here. With a fee of 10000 and a PHICPF of
        // 2000 the hospital share is 0.2 * 8000 = 1600, and the gross is 10000 - 3600 = 6400.
        a.RefundHospitalShare = 0.2 * (a.RefundProfFee - v.PHICPF);
        a.RefundGross = a.RefundProfFee - (a.RefundHospitalShare + v.PHICPF);
    }
    // The gross includes the VAT, and vat is a fraction: a gross of 1120 at 0.12 is 1000 net and
    // 120 VAT. With a rate of 0 the gross is taken as it is.
    a.RefundNetOfVAT = v.vat == 0 ? a.RefundGross : a.RefundGross / (1 + v.vat);
    a.RefundVAT = a.RefundGross - a.RefundNetOfVAT;
    // The tax is a rate of the net of VAT, taken from the gross.
    a.RefundWithholdingTax = v.WithHoldingTax * a.RefundNetOfVAT;
    // Continuing with a gross of 1120 and a net of VAT of 1000, a WithHoldingTax of 0.1 is 100,
    // which leaves 1020. The VAT stays in this amount.
    a.RefundNetOfTax = a.RefundGross - a.RefundWithholdingTax;
    // Unlike the two rates above, capitalstock is a percentage, hence the division. A value of 5
    // takes 51 from 1020, and the net amount is 969.
    a.RefundCapitalStock = (v.capitalstock / 100) * a.RefundNetOfTax;
    a.RefundNetAmount = a.RefundNetOfTax - a.RefundCapitalStock;
    return a;
}

// The list and the bank copy both get the case from here, so a voucher takes the same branch of
// the breakdown in either.
QString frmDoctorsRefund::CaseTextOf(const db::Recordset &record)
{
    const QString caseType = record.Text(QStringLiteral("CaseType"));
    return caseType.isEmpty() ? PrivateCase : caseType;
}

// Refund is replaced at each call while RefundNetTotal keeps growing. A caller that wants a total
// must set it to 0 first, as the bank copy does; the list reads just Refund.
void frmDoctorsRefund::ComputeVoucherAmounts(const db::Recordset &record, const QString &caseType)
{
    Refund = VoucherBreakdown(VoucherValues::FromRecord(record), caseType);
    RefundNetTotal += Refund.RefundNetAmount;
}

// Creates the controls of tab 1, then the floating panel and the popup menu, and connects the
// handlers last, when the widgets they use exist. Nothing is loaded here: the starting dates and
// button states are set by loadProcessedTab, which needs these controls. The finished page is
// returned for the caller to place.
QWidget *frmDoctorsRefund::buildProcessedTab(QWidget *parent)
{
    auto *tab = new QWidget(parent);
    auto *outer = new QVBoxLayout(tab);

    fraFilter2 = new QGroupBox(QStringLiteral("Filter"), tab);
    fraFilter2->setObjectName(QStringLiteral("fraFilter2"));
    auto *filter = new QGridLayout(fraFilter2);
    TxtDoctorID2 = new QLineEdit(fraFilter2);
    TxtDoctorID2->setObjectName(QStringLiteral("TxtDoctorID2"));
    cmdDoctor2 = criteria::Button(QStringLiteral("cmdDoctor2"), QStringLiteral("..."), fraFilter2);
    // No focus, so a click does not first validate the field.
    cmdDoctor2->setFocusPolicy(Qt::NoFocus);
    cmdDoctor2->setFixedWidth(ui::TwipsToPixels(375));
    lblDoctorName2 = namedLabel("lblDoctorName2", fraFilter2);
    DTPickerStart2 = criteria::DatePicker(QStringLiteral("DTPickerStart2"), fraFilter2,
                                          QStringLiteral("MM/dd/yyyy"));
    DTPickerEnd2 = criteria::DatePicker(QStringLiteral("DTPickerEnd2"), fraFilter2,
                                        QStringLiteral("MM/dd/yyyy"));
    filter->addWidget(new QLabel(QStringLiteral("Doctor:"), fraFilter2), 0, 0);
    filter->addWidget(TxtDoctorID2, 0, 1);
    filter->addWidget(cmdDoctor2, 0, 2);
    filter->addWidget(lblDoctorName2, 0, 3);
    filter->addWidget(new QLabel(QStringLiteral("Start Date:"), fraFilter2), 0, 4);
    filter->addWidget(DTPickerStart2, 0, 5);
    filter->addWidget(new QLabel(QStringLiteral("End Date:"), fraFilter2), 0, 6);
    filter->addWidget(DTPickerEnd2, 0, 7);
    // Column 3 holds the doctor's name, which is empty at first. The minimum width keeps room for
    // it, so the date fields do not jump when a short name appears.
    filter->setColumnMinimumWidth(3, ui::TwipsToPixels(3000));
    outer->addWidget(fraFilter2);

    flexProcessedTrans = new FlexGrid(tab);
    flexProcessedTrans->setObjectName(QStringLiteral("flexProcessedTrans"));
    flexProcessedTrans->setMinimumSize(ui::TwipsToPixels(13500), ui::TwipsToPixels(4500));
    outer->addWidget(flexProcessedTrans);

    auto *legend = new QFrame(tab);
    legend->setObjectName(QStringLiteral("fraReleased"));
    auto *legendRow = new QHBoxLayout(legend);
    ChkIncludeReleased = new QCheckBox(QStringLiteral("Include Released Vouchers"), legend);
    ChkIncludeReleased->setObjectName(QStringLiteral("ChkIncludeReleased"));
    ShapeRelVoucher = new QFrame(legend);
    ShapeRelVoucher->setObjectName(QStringLiteral("ShapeRelVoucher"));
    ShapeRelVoucher->setFrameShape(QFrame::Box);
    ShapeRelVoucher->setFixedSize(ui::TwipsToPixels(375), ui::TwipsToPixels(240));
    // A child widget does not paint its Window colour unless this is on, so the legend's box would
    // not show the colour set below.
    ShapeRelVoucher->setAutoFillBackground(true);
    QPalette fill = ShapeRelVoucher->palette();
    // The same colour index ColourProcessedRow gives to released rows, so the legend matches the
    // list.
    fill.setColor(QPalette::Window, ColorByIndex(2));
    ShapeRelVoucher->setPalette(fill);
    lblRelVoucher = new QLabel(QStringLiteral("Released Vouchers"), legend);
    lblRelVoucher->setObjectName(QStringLiteral("lblRelVoucher"));
    legendRow->addWidget(ChkIncludeReleased);
    legendRow->addSpacing(ui::TwipsToPixels(600));
    legendRow->addWidget(ShapeRelVoucher);
    legendRow->addWidget(lblRelVoucher);
    legendRow->addStretch();
    outer->addWidget(legend);

    auto *buttons = new QHBoxLayout;
    // The pointer is taken by reference, so the member itself receives the new button. The order
    // of the calls below is the order on screen.
    const auto add = [&](QPushButton *&b, const char *name, const QString &caption) {
        b = criteria::Button(QLatin1String(name), caption, tab);
        buttons->addWidget(b);
    };
    add(cmdRefresh2, "cmdRefresh2", QStringLiteral("&Refresh"));
    add(cmdDetails, "cmdDetails", QStringLiteral("&Details"));
    add(cmdPrint, "cmdPrint", QStringLiteral("&Print"));
    add(cmdPrintAll, "cmdPrintAll", QStringLiteral("Print &All"));
    add(cmdRecall, "cmdRecall", QStringLiteral("Re&call"));
    add(cmdRelease, "cmdRelease", QStringLiteral("R&elease"));
    add(cmdChangeDate, "cmdChangeDate", QStringLiteral("Change Da&te"));
    add(cmBankCopy, "cmBankCopy", QStringLiteral("&Bank Copy"));
    add(cmdClose2, "cmdClose2", QStringLiteral("&Quit"));
    add(cmdHelp2, "cmdHelp2", QStringLiteral("&Help"));
    outer->addLayout(buttons);

    // The details panel lies over the list when shown.
    PictureDetails = new QFrame(tab);
    // The panel is a child of the tab but is not added to its layout. That lets it float over the
    // list, and ShowVoucherDetails has to size and place it.
    PictureDetails->setObjectName(QStringLiteral("PictureDetails"));
    // The member is declared as a plain QWidget, so the frame calls need the cast. It holds
    // because the object was just created as a QFrame.
    static_cast<QFrame *>(PictureDetails)->setFrameShape(QFrame::Panel);
    static_cast<QFrame *>(PictureDetails)->setFrameShadow(QFrame::Raised);
    PictureDetails->setAutoFillBackground(true);
    auto *panel = new QGridLayout(PictureDetails);
    labelDoctorName = namedLabel("labelDoctorName", PictureDetails);
    labelDoctorName->setFont(ui::BoldFont(labelDoctorName, labelDoctorName->font().pointSizeF()));
    panel->addWidget(labelDoctorName, 0, 0, 1, 2);
    // Pairs each caption with the address of the member that will point to its value label. The
    // members are still null here and are filled by the loop below.
    const std::pair<const char *, QLabel **> values[] = {{"Refund No.", &labelVoucherNo},
                                                         {"Prof Fee", &labelProfFee},
                                                         {"PHIC", &labelPHIC},
                                                         {"Hospital Share", &labelHospShare},
                                                         {"Gross Refund", &labelGrossRefund},
                                                         {"VAT", &labelVat},
                                                         {"Net of VAT", &labelNetVat},
                                                         {"Withholding Tax", &labelWtax},
                                                         {"Net of Tax", &labelNetTax},
                                                         {"Capital Stock", &labelCapitalStock},
                                                         {"Net Amount", &labelNetAmount}};
    // Object names in the same order as the pairs above. The loop matches the two arrays by
    // position, so an entry added to one must be added to the other at the same place.
    const char *names[]
            = {"labelVoucherNo",   "labelProfFee",      "labelPHIC",     "labelHospShare",
               "labelGrossRefund", "labelVat",          "labelNetVat",   "labelWtax",
               "labelNetTax",      "labelCapitalStock", "labelNetAmount"};
    // Row 0 is taken by the doctor's name, so the values start at 1 and the name index is row - 1.
    // After eleven values row is 12, which is where the OK button goes.
    int row = 1;
    for (const auto &[caption, label] : values) {
        *label = namedLabel(names[row - 1], PictureDetails);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->addWidget(new QLabel(QString::fromLatin1(caption), PictureDetails), row, 0);
        panel->addWidget(*label, row, 1);
        ++row;
    }
    cmdFrmDetailOk = criteria::Button(QStringLiteral("cmdFrmDetailOk"), QStringLiteral("OK"),
                                      PictureDetails);
    panel->addWidget(cmdFrmDetailOk, row, 0, 1, 2, Qt::AlignCenter);
    PictureDetails->hide();

    popMenu2 = new QMenu(QStringLiteral("Popup Menu2"), this);
    popMenu2->setObjectName(QStringLiteral("popMenu2"));
    menuPrint = popupItem(popMenu2, "menuPrint", QStringLiteral("Print "));
    menuPrintAll = popupItem(popMenu2, "menuPrintAll", QStringLiteral("Print All"));
    popMenu2->addSeparator();
    menuRelease = popupItem(popMenu2, "menuRelease", QStringLiteral("Release"));
    menuRecall = popupItem(popMenu2, "menuRecall", QStringLiteral("Recall"));
    popMenu2->addSeparator();
    menuDetails = popupItem(popMenu2, "menuDetails", QStringLiteral("Details"));

    // Handlers
    criteria::EnterAsTab(DTPickerStart2);
    criteria::EnterAsTab(DTPickerEnd2);
    // An empty field is accepted and clears the name but does not reload the list. A code that is
    // not found keeps the user in the field; one that is found reloads the list inside
    // lookUpDoctor2.
    ui::OnValidate(TxtDoctorID2, [this](bool &Cancel) {
        if (TxtDoctorID2->text().isEmpty())
            lblDoctorName2->clear();
        else if (!lookUpDoctor2())
            Cancel = true;
    });
    // A valid date reloads the list at once. A start after the end cancels the move, and the list
    // stays as it was.
    ui::OnValidate(DTPickerStart2, [this](bool &Cancel) {
        if (CheckProcessedStartDate())
            LoadProcessedVouchers();
        else
            Cancel = true;
    });
    ui::OnValidate(DTPickerEnd2, [this](bool &Cancel) {
        if (CheckProcessedEndDate())
            LoadProcessedVouchers();
        else
            Cancel = true;
    });
    ui::UseFocusColor({TxtDoctorID2}, ColorByIndex(1));
    for (QDateEdit *picker : {DTPickerStart2, DTPickerEnd2}) {
        // The focus colour goes on the picker's drop-down calendar, not on its edit field, and is
        // set back when the focus leaves.
        ui::OnGotFocus(picker,
                       [picker] { ui::SetBackColor(picker->calendarWidget(), ColorByIndex(1)); });
        ui::OnLostFocus(picker,
                        [picker] { ui::SetBackColor(picker->calendarWidget(), ColorByIndex(0)); });
    }
    // The result is not needed, as the cursor goes back to the field whether or not a doctor was
    // found.
    ui::OnClick(cmdDoctor2, [this] {
        lookUpDoctor2();
        TxtDoctorID2->setFocus();
    });
    // Drops the doctor from the filter but keeps the dates and the released box as they are.
    ui::OnClick(cmdRefresh2, [this] {
        TxtDoctorID2->clear();
        lblDoctorName2->clear();
        LoadProcessedVouchers();
    });
    // Ticking the box changes just the legend. The list reads the box when it is next loaded, for
    // example by Refresh.
    ui::OnClick(ChkIncludeReleased, [this] {
        ShapeRelVoucher->setVisible(ChkIncludeReleased->isChecked());
        lblRelVoucher->setVisible(ChkIncludeReleased->isChecked());
    });
    ui::OnClick(cmdDetails, [this] { ShowVoucherDetails(); });
    ui::OnClick(cmdFrmDetailOk, [this] { HideVoucherDetails(); });
    // Kept as a named function because the button and the popup menu's item both run it, as with
    // the release below. The date change has a button alone.
    const auto recall = [this] {
        openVoucherRangeForSelection(QStringLiteral("Recall Voucher Number"),
                                     QStringLiteral("Recall"));
    };
    const auto release = [this] {
        openVoucherRangeForSelection(QStringLiteral("Release Refund Voucher"),
                                     QStringLiteral("Release"));
    };
    ui::OnClick(cmdRecall, recall);
    ui::OnClick(cmdRelease, release);
    ui::OnClick(cmdChangeDate, [this] {
        openVoucherRangeForSelection(QStringLiteral("Change Refund Date"),
                                     QStringLiteral("Change"));
    });
    connect(menuRecall, &QAction::triggered, this, recall);
    connect(menuRelease, &QAction::triggered, this, release);
    connect(menuDetails, &QAction::triggered, this, [this] { ShowVoucherDetails(); });
    ui::OnClick(cmdPrint, [this] { PrintProcessedRefundForms(false); });
    ui::OnClick(cmdPrintAll, [this] { PrintProcessedRefundForms(true); });
    connect(menuPrint, &QAction::triggered, this, [this] { PrintProcessedRefundForms(false); });
    connect(menuPrintAll, &QAction::triggered, this, [this] { PrintProcessedRefundForms(true); });
    ui::OnClick(cmBankCopy, [this] { cmBankCopy_Click(); });
    ui::OnClick(cmdClose2, [this] { closeScreen(); });
    connect(flexProcessedTrans, &QTableWidget::itemSelectionChanged, this,
            [this] { flexProcessedTrans_SelChange(); });
    connect(flexProcessedTrans, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton b, const QPoint &at) { flexProcessedTrans_MouseDown(b, at); });
    // The panel goes away once the focus leaves it. (The panel, not the screen, is the
    // context: focus moves while the screen is being destroyed.)
    connect(qApp, &QApplication::focusChanged, PictureDetails,
            [panel = PictureDetails](QWidget *old, QWidget *now) {
                // Hidden only when the focus moves from inside the panel to outside it. A move
                // between two widgets of the panel leaves it open, and so does a change that never
                // touched it. The visibility test skips changes that arrive after it is already
                // hidden.
                if (panel->isVisible() && isInside(old, panel) && !isInside(now, panel))
                    panel->hide();
            });
    return tab;
}

// At the screen's load, after the processed list's header.
void frmDoctorsRefund::loadProcessedTab()
{
    const QDate today = QDate::currentDate();
    // The list starts with the last week: opened on the 15th, the pickers show the 8th to the
    // 15th. The vouchers themselves are not loaded here.
    DTPickerStart2->setDate(today.addDays(-7));
    DTPickerEnd2->setDate(today);
    // The box starts unticked, so the two legend widgets are hidden to match it.
    ChkIncludeReleased->setChecked(false);
    ShapeRelVoucher->hide();
    lblRelVoucher->hide();
    flexProcessedTrans->SetColAlignment(pcDate, Qt::AlignHCenter | Qt::AlignTop);
    flexProcessedTrans->SetColAlignment(pcVoucherNo, Qt::AlignHCenter | Qt::AlignTop);
    // The buttons are set again each time tab 1 comes to the front. Index 0 is the pending tab and
    // needs nothing here.
    connect(SSTabRefunds, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            SetProcessedButtons();
    });
    // ProcessedEmpty starts as true, so this leaves the voucher buttons disabled until a load
    // finds rows.
    SetProcessedButtons();
}

// Fetches the vouchers of the filter, empties the grid and fills it again row by row, with the
// breakdown worked out for each row shown. It runs after a valid date, after a doctor is found and
// on Refresh.
void frmDoctorsRefund::LoadProcessedVouchers()
{
    ui::Hourglass hourglass;
    // Declared outside the try block because the rows are read after it.
    db::Recordset rs;
    try {
        rs = shell::CommonConnection()
                     .Execute(db::ProcedureCall(
                                      QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder"))
                                      .Text(criteria::DateText(DTPickerStart2))
                                      .Text(criteria::DateText(DTPickerEnd2))
                                      .Text(TxtDoctorID2->text())
                                      .Text(QString())
                                      .Text(QStringLiteral("V")))
                     .First();
    } catch (const std::exception &e) {
        // The grid has not been touched yet, so after a failed query the earlier list and its
        // buttons remain.
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The processed refund vouchers cannot be listed."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    FlexGrid *grid = flexProcessedTrans;
    // One header row and one data row. The data row stays even when no voucher is found, which is
    // why other methods test for an empty voucher number or ProcessedEmpty.
    grid->SetRows(2);
    SetRefundGridRow(2, 1, {});
    // The remaining row may still carry the colour of a voucher from the last load. An invalid
    // QColor stands for no colour of its own.
    for (int c = 1; c < grid->Cols(); ++c)
        grid->SetCellBackColor(1, c, QColor());
    ProcessedEmpty = rs.Eof();
    if (!ProcessedEmpty) {
        // Drawing is held back while the rows are added and switched on again after the last one.
        grid->SetRedraw(false);
        int row = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // A voucher counts as released once voucherdater holds a value; the date itself is not
            // looked at.
            const bool released = !rs.Fields(QStringLiteral("voucherdater")).IsNull();
            // Skipped before the row number goes up, so hidden vouchers leave no gaps in the list.
            if (released && !ChkIncludeReleased->isChecked())
                continue;
            // The first voucher uses the data row that is already there. For the second, row
            // becomes 2, which equals the two rows present, so a third is added, and so on.
            if (++row == grid->Rows())
                grid->AddItem(QString());
            // Must come before the amounts below are read, since ComputeVoucherAmounts puts this
            // voucher's breakdown into Refund.
            const QString caseType = CaseTextOf(rs);
            ComputeVoucherAmounts(rs, caseType);
            // A value that does not convert to a date is shown as the text the record holds.
            const QDateTime date = rs.Fields(QStringLiteral("VoucherDate")).AsDate();
            const auto amount = [](double value) { return ui::RegionalNumberText(value); };
            // The sixteen texts go to columns 1 to 16 in this order, and ProcessedCol must agree
            // with it. The amounts are formatted here and are not kept as numbers anywhere for the
            // row.
            SetRefundGridRow(2, row,
                             {leadingBlanksRemoved(
                                      date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy"))
                                                     : rs.Text(QStringLiteral("VoucherDate"))),
                              leadingBlanksRemoved(rs.Text(QStringLiteral("VoucherNo"))),
                              rs.Text(QStringLiteral("DoctorName")),
                              leadingBlanksRemoved(rs.Text(QStringLiteral("PxName"))),
                              amount(Refund.RefundGross), amount(Refund.RefundNetAmount), caseType,
                              rs.Text(QStringLiteral("ItemID")), amount(Refund.RefundProfFee),
                              amount(rs.Number(QStringLiteral("PHICPF"))),
                              amount(Refund.RefundHospitalShare), amount(Refund.RefundVAT),
                              amount(Refund.RefundNetOfVAT), amount(Refund.RefundWithholdingTax),
                              amount(Refund.RefundNetOfTax), amount(Refund.RefundCapitalStock)});
            // Set after the row's texts, because SetRefundGridRow clears column 0, and before the
            // colouring, which reads the mark.
            if (released)
                grid->SetText(row, pcMark, QStringLiteral("*"));
            ColourProcessedRow(row);
        }
        grid->SetRow(1);
        grid->SetRedraw(true);
    }
    grid->setFocus();
    SetProcessedButtons();
}

// Needs the mark in column 0 to be set already. Column 0 itself is left uncoloured. The current
// cell ends on row 1, column 0, so a caller must not count on its own position being kept.
void frmDoctorsRefund::ColourProcessedRow(int row)
{
    FlexGrid *grid = flexProcessedTrans;
    const QColor back = ColorByIndex(grid->GetText(row, pcMark) == QLatin1String("*") ? 2 : 6);
    for (int c = 1; c < grid->Cols(); ++c)
        grid->SetCellBackColor(row, c, back);
    grid->SetRow(1);
    grid->SetCol(0);
}

// The voucher commands need a listed voucher and follow ProcessedEmpty, so that flag must be up to
// date before the call.
void frmDoctorsRefund::SetProcessedButtons()
{
    for (QPushButton *b : {cmdRecall, cmdPrint, cmdPrintAll, cmdDetails, cmdChangeDate, cmdRelease})
        b->setEnabled(!ProcessedEmpty);
    // The bank copy asks for its own dates and does not use the list, so it stays available when
    // the list is empty.
    cmBankCopy->setEnabled(true);
}

// The selected row's text colour also tells whether the voucher is released, since the selection
// can cover the row's own colour.
void frmDoctorsRefund::flexProcessedTrans_SelChange()
{
    FlexGrid *grid = flexProcessedTrans;
    const bool released = grid->GetText(grid->RowSel(), pcMark) == QLatin1String("*");
    grid->SetForeColorSel(ColorByIndex(released ? 3 : 0));
    SetProcessedButtons();
}

void frmDoctorsRefund::flexProcessedTrans_MouseDown(Qt::MouseButton button, const QPoint &at)
{
    // With no vouchers there is nothing for the menu to act on, so the click is ignored.
    if (ProcessedEmpty)
        return;
    // QMenu::popup expects a position on the screen, so the point must arrive in global
    // coordinates. A left click closes the details, which may belong to another row.
    if (button == Qt::RightButton)
        popMenu2->popup(at);
    else if (button == Qt::LeftButton)
        HideVoucherDetails();
}

// The texts are copied from the selected row and not from Refund, which holds the voucher computed
// last and not the one selected. The panel therefore shows exactly the figures of the list.
void frmDoctorsRefund::ShowVoucherDetails()
{
    const FlexGrid *grid = flexProcessedTrans;
    const int row = grid->RowSel();
    if (row >= 1) {
        const auto text = [&](int col) { return grid->GetText(row, col); };
        labelDoctorName->setText(QLatin1Char(' ') + text(pcDoctorName));
        labelVoucherNo->setText(text(pcVoucherNo));
        labelProfFee->setText(text(pcProfFee));
        labelPHIC->setText(text(pcPHIC));
        labelHospShare->setText(text(pcHospShare));
        labelGrossRefund->setText(text(pcGross));
        labelVat->setText(text(pcVAT));
        labelNetVat->setText(text(pcNetOfVAT));
        labelWtax->setText(text(pcWTax));
        labelNetTax->setText(text(pcNetOfTax));
        labelCapitalStock->setText(text(pcCapitalStock));
        labelNetAmount->setText(text(pcNet));
    }
    // The size must be brought up to date after the texts are set and before the panel is centred,
    // or a longer name would leave it off centre.
    PictureDetails->adjustSize();
    const QRect over = flexProcessedTrans->geometry();
    // The list and the panel are both children of the tab, so their coordinates agree. For a list
    // 900 wide starting at 10 and a panel 200 wide, the x position is 459 - 99 = 360, which leaves
    // 350 on each side.
    PictureDetails->move(over.center() - PictureDetails->rect().center());
    PictureDetails->show();
    // The panel shares its parent with the grid and the buttons, so it is brought to the front of
    // them.
    PictureDetails->raise();
    // The focus has to be inside the panel, because it closes itself when the focus moves from
    // inside to outside.
    cmdFrmDetailOk->setFocus();
}

void frmDoctorsRefund::HideVoucherDetails()
{
    PictureDetails->hide();
}

bool frmDoctorsRefund::CheckProcessedStartDate()
{
    return checkDateRange(DTPickerStart2, DTPickerEnd2, true);
}

bool frmDoctorsRefund::CheckProcessedEndDate()
{
    return checkDateRange(DTPickerStart2, DTPickerEnd2, false);
}

// The date check of either tab, from the start picker's side or the end picker's.
bool frmDoctorsRefund::checkDateRange(QDateEdit *start, QDateEdit *end, bool startSide)
{
    // Equal dates pass, so a period of a single day is allowed.
    if (start->date() <= end->date())
        return true;
    // The side decides the wording, and the focus goes back to the picker that was being left.
    ui::MsgBox(startSide ? QStringLiteral("Start Date should be less than End Date")
                         : QStringLiteral("End Date should be greater than Start Date"),
               ui::OKOnly | ui::Exclamation, QStringLiteral("Date Error"));
    (startSide ? start : end)->setFocus();
    return false;
}

// The list is loaded again only when the doctor is found. A failed look-up has already shown its
// message and returns false just like an unknown code.
bool frmDoctorsRefund::lookUpDoctor2()
{
    if (!lookUpDoctorInto(TxtDoctorID2, lblDoctorName2))
        return false;
    LoadProcessedVouchers();
    return true;
}

// Either tab's doctor look-up: on a find, the field takes the code and the label the name.
bool frmDoctorsRefund::lookUpDoctorInto(QLineEdit *field, QLabel *name)
{
    bool found = false;
    try {
        // The look-up leaves its result in m_revenue, which both tabs share, so the code and name
        // are read from it right after the call.
        found = m_revenue.ValidateDoctor(field->text());
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The doctor cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        return false;
    }
    // When nothing is found the typed code and the earlier name stay as they were. On a find the
    // code from the look-up replaces what was typed.
    if (found) {
        field->setText(m_revenue.Code());
        name->setText(m_revenue.Exam());
    }
    return found;
}

// One dialog serves recall, release and date change; the title and the button caption passed in
// are what differ here.
void frmDoctorsRefund::openVoucherRange(const QString &startNumber, const QString &title,
                                        const QString &okCaption)
{
    // Stored before the dialog opens, since StartNumber() is how it learns which voucher to
    // propose.
    m_startNumber = startNumber;
    ScreenRegistry::Instance().ShowModal(
            QStringLiteral("frmRecallVoucherNo"), this, [title, okCaption](QWidget *dialog) {
                dialog->setWindowTitle(title);
                // A dialog without a button of this name keeps its own caption; the test avoids a
                // null pointer.
                if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                    ok->setText(okCaption);
            });
}

void frmDoctorsRefund::openVoucherRangeForSelection(const QString &title, const QString &okCaption)
{
    // With the header row selected, or none, the dialog still opens but with an empty proposal.
    // Otherwise it gets the voucher number of the selected row.
    const int row = flexProcessedTrans->RowSel();
    openVoucherRange(row >= 1 ? flexProcessedTrans->GetText(row, pcVoucherNo) : QString(), title,
                     okCaption);
}
