/*
 * Lists the refunds to doctors between two dates, narrowed by doctor or patient if given, and lets
 * the user tag rows; a second tab holds the processed ones. The filters lead to
 * LoadPendingRefunds, which refills the grid from a stored procedure and sets PendingEmpty. A tag
 * lives only in the grid, as "*" in colMark with a picture in colTag, so a reload drops it. Code
 * that changes marks sets both cells and then calls updateSaveButton, which enables Save while a
 * row is marked.
 */
#include "frmDoctorsRefund.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowKeys.h"
#include "platform/ui/MsgBox.h"
#include "reports/CriteriaDialog.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both counts include column 0, which has no entry in the header lists: their first text goes to
// column 1.
constexpr int PendingCols = 12;
constexpr int ProcessedCols = 17;
// Passed to PatientListing as the kind of search. lookUpPatient also compares with the second one
// to decide which result to read.
constexpr int InpatientListing = 104;
constexpr int OutpatientListing = 105;

// Text i stands in column i + 1, so the empty caption at index 8 belongs to column 9, where
// LoadPendingRefunds puts ItemID. The mark needs no entry, because SetRefundGridRow blanks that
// cell itself.
const QStringList PendingHeaders {"TrnDate",           "Patient#",    "Patient Name",
                                  "   Prof. Fee ",     "       WTax", "      Net Amt",
                                  "Patient Class",     "Doctor Name", "",
                                  "Refund #(Assigned)"};
// Unlike the headers, this list starts at column 0. It must keep PendingCols entries, since
// InitRefundGrids reads it with at(), which may not go past the end. The zeros are columns 5 and 6
// (tax and net amount), 9 (ItemID) and 11, which take no room on screen.
const QList<int> PendingWidths {350, 1000, 900, 3200, 1000, 0, 0, 1200, 3500, 0, 1800, 0};
const QStringList ProcessedHeaders {"VchrDate",  "Voucher#", "Doctor Name",  "Patient Name ",
                                    "Gross Ref", "Net Amt",  "Patient Class"};
// Covers columns 0 to 7 only; InitRefundGrids gives the other nine of the 17 a width of 0.
const QList<int> ProcessedWidths {0, 1000, 1200, 3100, 4000, 1000, 1000, 1200};

// Removes leading blanks only: "  12 " becomes "12 ". Tabs and trailing blanks stay, and a text of
// blanks becomes empty.
QString leftTrimmed(const QString &text)
{
    int k = 0;
    while (k < text.size() && text.at(k) == QLatin1Char(' '))
        ++k;
    return text.mid(k);
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QAction *item(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

frmDoctorsRefund::frmDoctorsRefund(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDoctorsRefund"));
    setWindowTitle(QStringLiteral("Doctors Refund Transactions"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_tagIcon = QPixmap(TagIconPath());
    // The order counts: buildMenus hangs its bar on the layout made here, and Form_Load fills
    // widgets that these two have created.
    buildLayout();
    buildMenus();
    ui::SetUpForm(this);
    // A child of the main window: its own buttons and menus take their Alt+letters before
    // the main window's menus, and Ctrl+PgUp/PgDn turn its pages (Ctrl+Tab is the main
    // window's, between its windows).
    ui::UseOwnMnemonics(this);
    ui::PageKeys(SSTabRefunds);
    Form_Load();
}

// An index outside 0 to 6 is pulled to the nearest end, so -1 gives the window background and 9
// gives the last colour. The date pickers use 1 with the focus and 0 without it.
QColor frmDoctorsRefund::ColorByIndex(int index)
{
    static const quint32 colours[]
            = {ui::SystemWindowBackground, ui::FocusBackColor, 0x00C0FFC0, 0x00C0FFFF, 0x00076F02,
               ui::SystemWindowText,       0x00E0E0E0};
    return ui::Color(colours[qBound(0, index, 6)]);
}

// Built from the program's own folder, so the icon is found whatever the current directory is.
QString frmDoctorsRefund::TagIconPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("oktag.ico"));
}

void frmDoctorsRefund::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    lblBanner = new QLabel(QStringLiteral("REFUND TO DOCTORS"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    lblBanner->setFont(ui::BoldFont(lblBanner, 14));
    lblBanner->setAlignment(Qt::AlignCenter);
    outer->addWidget(lblBanner);

    SSTabRefunds = new QTabWidget(this);
    SSTabRefunds->setObjectName(QStringLiteral("SSTabRefunds"));
    outer->addWidget(SSTabRefunds);

    // Tab 0
    auto *pending = new QWidget(SSTabRefunds);
    auto *tab0 = new QVBoxLayout(pending);
    fraFilter = new QGroupBox(QStringLiteral("Filter"), pending);
    fraFilter->setObjectName(QStringLiteral("fraFilter"));
    auto *filter = new QGridLayout(fraFilter);
    txtDoctorID = new QLineEdit(fraFilter);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    cmdDoctor = button("cmdDoctor", QStringLiteral("..."), fraFilter);
    lblDoctorName = new QLabel(fraFilter);
    lblDoctorName->setObjectName(QStringLiteral("lblDoctorName"));
    txtPatientID = new QLineEdit(fraFilter);
    txtPatientID->setObjectName(QStringLiteral("txtPatientID"));
    cmdPatient = button("cmdPatient", QStringLiteral("..."), fraFilter);
    lblPatientName = new QLabel(fraFilter);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    // The search buttons take no focus, so clicking one does not first validate the field.
    for (QPushButton *b : {cmdDoctor, cmdPatient}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(ui::TwipsToPixels(375));
    }
    // The list's length before the append serves as the option's index: 0 for In Patient, 1 for
    // Out Patient. txtPatientID_Validate relies on this order.
    for (const QString &caption : {QStringLiteral("In Patient"), QStringLiteral("Out Patient")})
        OptionPatient << criteria::Option(QStringLiteral("OptionPatient"), OptionPatient.size(),
                                          caption, fraFilter);
    DTPickerStart = criteria::DatePicker(QStringLiteral("DTPickerStart"), fraFilter,
                                         QStringLiteral("MM/dd/yyyy"));
    DTPickerEnd = criteria::DatePicker(QStringLiteral("DTPickerEnd"), fraFilter,
                                       QStringLiteral("MM/dd/yyyy"));
    filter->addWidget(new QLabel(QStringLiteral("Doctor:"), fraFilter), 0, 0);
    filter->addWidget(txtDoctorID, 0, 1);
    filter->addWidget(cmdDoctor, 0, 2);
    filter->addWidget(lblDoctorName, 0, 3);
    filter->addWidget(new QLabel(QStringLiteral("Search by:"), fraFilter), 0, 4);
    filter->addWidget(OptionPatient.at(0), 0, 5);
    filter->addWidget(OptionPatient.at(1), 0, 6);
    filter->addWidget(new QLabel(QStringLiteral("Patient:"), fraFilter), 1, 0);
    filter->addWidget(txtPatientID, 1, 1);
    filter->addWidget(cmdPatient, 1, 2);
    filter->addWidget(lblPatientName, 1, 3);
    filter->addWidget(new QLabel(QStringLiteral("Start:"), fraFilter), 1, 4);
    filter->addWidget(DTPickerStart, 1, 5);
    filter->addWidget(new QLabel(QStringLiteral("End:"), fraFilter), 1, 6);
    filter->addWidget(DTPickerEnd, 1, 7);
    filter->setColumnMinimumWidth(3, ui::TwipsToPixels(3000));
    tab0->addWidget(fraFilter);

    flexDocRefundTrans = new FlexGrid(pending);
    flexDocRefundTrans->setObjectName(QStringLiteral("flexDocRefundTrans"));
    flexDocRefundTrans->setMinimumSize(ui::TwipsToPixels(13500), ui::TwipsToPixels(4500));
    tab0->addWidget(flexDocRefundTrans);
    StatusBar1 = new QStatusBar(pending);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    tab0->addWidget(StatusBar1);

    auto *buttons = new QHBoxLayout;
    cmdRetrieve = button("cmdRetrieve", QStringLiteral("&Refresh"), pending);
    cmdTag = button("cmdTag", QStringLiteral("&Tag"), pending);
    cmdUntag = button("cmdUntag", QStringLiteral("&Untag"), pending);
    cmdTagAll = button("cmdTagAll", QStringLiteral("Tag &All"), pending);
    cmdUntagAll = button("cmdUntagAll", QStringLiteral("U&ntag All"), pending);
    cmdSave = button("cmdSave", QStringLiteral("&Save"), pending);
    cmdClose = button("cmdClose", QStringLiteral("&Quit"), pending);
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), pending);
    for (QPushButton *b :
         {cmdRetrieve, cmdTag, cmdUntag, cmdTagAll, cmdUntagAll, cmdSave, cmdClose, cmdHelp})
        buttons->addWidget(b);
    tab0->addLayout(buttons);
    SSTabRefunds->addTab(pending, QStringLiteral("Refund Preparations"));

    // The second page has to be built before the handlers below, which already use TxtDoctorID2.
    SSTabRefunds->addTab(buildProcessedTab(SSTabRefunds), QStringLiteral("Processed Refunds"));

    // Handlers
    ui::CodeField(txtDoctorID);
    ui::CodeField(txtPatientID);
    ui::CodeField(TxtDoctorID2);
    criteria::EnterAsTab(DTPickerStart);
    criteria::EnterAsTab(DTPickerEnd);
    ui::OnValidate(txtDoctorID, [this](bool &Cancel) { txtDoctorID_Validate(Cancel); });
    ui::OnValidate(txtPatientID, [this](bool &Cancel) { txtPatientID_Validate(Cancel); });
    // A date that passes its check reloads the list at once, which also clears the tags. A date
    // that fails sets Cancel and leaves the list as it was.
    ui::OnValidate(DTPickerStart, [this](bool &Cancel) {
        if (CheckStartDate())
            LoadPendingRefunds();
        else
            Cancel = true;
    });
    ui::OnValidate(DTPickerEnd, [this](bool &Cancel) {
        if (CheckEndDate())
            LoadPendingRefunds();
        else
            Cancel = true;
    });
    ui::UseFocusColor({txtDoctorID, txtPatientID}, ColorByIndex(1));
    // The lambdas copy the pointer. A reference to the loop variable would no longer be valid when
    // the focus changes later.
    for (QDateEdit *picker : {DTPickerStart, DTPickerEnd}) {
        ui::OnGotFocus(picker,
                       [picker] { ui::SetBackColor(picker->calendarWidget(), ColorByIndex(1)); });
        ui::OnLostFocus(picker,
                        [picker] { ui::SetBackColor(picker->calendarWidget(), ColorByIndex(0)); });
    }
    ui::OnClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    ui::OnClick(cmdPatient, [this] { cmdPatient_Click(); });
    ui::OnClick(cmdRetrieve, [this] { cmdRetrieve_Click(); });
    ui::OnClick(cmdTag, [this] { cmdTag_Click(); });
    ui::OnClick(cmdUntag, [this] { cmdUntag_Click(); });
    // TagAllRows does not touch the Save button, so each caller refreshes it after the marks are
    // written. The order matters, because updateSaveButton reads the marks back from the grid.
    ui::OnClick(cmdTagAll, [this] {
        TagAllRows(QStringLiteral("*"));
        updateSaveButton();
    });
    ui::OnClick(cmdUntagAll, [this] {
        TagAllRows(QString());
        updateSaveButton();
    });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdClose, [this] { closeScreen(); });
    connect(flexDocRefundTrans, &FlexGrid::DblClick, this,
            [this] { flexDocRefundTrans_DblClick(); });
    connect(flexDocRefundTrans, &FlexGrid::RightMouseDown, this,
            [this](const QPoint &at) { flexDocRefundTrans_RightMouseDown(at); });
}

void frmDoctorsRefund::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Needs the layout that buildLayout has installed; without one, layout() is null here.
    layout()->setMenuBar(menuBar);

    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuUpdateNextVoucher
            = item(mnuFile, "mnuUpdateNextVoucher", QStringLiteral("&Upadate Next Voucher Number"));
    mnuFile->addSeparator();
    mnuRecall = item(mnuFile, "mnuRecall", QStringLiteral("&Recall Voucher Number"));
    mnuReplace = item(mnuFile, "mnuReplace", QStringLiteral("Re&place Voucher Number"));
    mnuRelease = item(mnuFile, "mnuRelease", QStringLiteral("Release Voucher Number"));
    mnuFile->addSeparator();
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("&Exit"));
    mnuEdit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuReports = menuBar->addMenu(QStringLiteral("&Reports"));
    mnuReports->setObjectName(QStringLiteral("mnuReports"));
    for (const auto &[name, caption] :
         {std::pair {"mnuPrintRefundForm", "Print &Doctors Refund Form"},
          std::pair {"mnuPrintRefundSummary", "Print Refund &Summary"},
          std::pair {"mnuPrintRefundSummaryBank", "Print Refund Summary - to Bank"}}) {
        const QString text = QString::fromLatin1(caption);
        QAction *action = item(mnuReports, name, text);
        // Comparing as QLatin1String compares the characters; == on the bare names would compare
        // pointers. The two summaries share PrintRefundSummary and differ in report file and
        // letter, "V" or "D", and the remaining entry falls to the last branch.
        if (QLatin1String(name) == QLatin1String("mnuPrintRefundSummary"))
            connect(action, &QAction::triggered, this, [this] {
                PrintRefundSummary(QStringLiteral("DoctorsRefundSummary.rpt"), QStringLiteral("V"));
            });
        else if (QLatin1String(name) == QLatin1String("mnuPrintRefundSummaryBank"))
            connect(action, &QAction::triggered, this, [this] {
                PrintRefundSummary(QStringLiteral("DoctorsRefundSummaryToBank.rpt"),
                                   QStringLiteral("D"));
            });
        else
            connect(action, &QAction::triggered, this, [this] { PrintDoctorsRefundForms(); });
    }
    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

    connect(mnuUpdateNextVoucher, &QAction::triggered, this,
            [this] { CommandGuard::Run([this] { mnuUpdateNextVoucher_Click(); }); });
    // The last voucher number is fetched when the entry is chosen, not when the menu is built, so
    // a number issued in between is taken into account.
    connect(mnuRecall, &QAction::triggered, this, [this] {
        CommandGuard::Run([this] {
            openVoucherRange(GetLastVoucherNumber(), QStringLiteral("Recall Voucher Number"),
                             QStringLiteral("Recall"));
        });
    });
    connect(mnuExit, &QAction::triggered, this, [this] { closeScreen(); });

    // Shown only as the pending list's pop-up.
    mnuPopup = new QMenu(QStringLiteral("Popup Menu"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuPopupTag = item(mnuPopup, "mnuPopupTag", QStringLiteral("Tag"));
    mnuPopupUntag = item(mnuPopup, "mnuPopupUntag", QStringLiteral("Untag"));
    mnuPopupTagAll = item(mnuPopup, "mnuPopupTagAll", QStringLiteral("Tag All"));
    mnuPopupUntagAll = item(mnuPopup, "mnuPopupUntagAll", QStringLiteral("Untag All"));
    // These entries work on the grid's selected row through tagRow, as the Tag and Untag buttons
    // do, so both ways leave the same marks.
    connect(mnuPopupTag, &QAction::triggered, this, [this] { tagRow(true); });
    connect(mnuPopupUntag, &QAction::triggered, this, [this] { tagRow(false); });
    connect(mnuPopupTagAll, &QAction::triggered, this, [this] {
        TagAllRows(QStringLiteral("*"));
        updateSaveButton();
    });
    connect(mnuPopupUntagAll, &QAction::triggered, this, [this] {
        TagAllRows(QString());
        updateSaveButton();
    });
}

// Sets the starting state in an order that later steps depend on: the dates before
// LoadPendingRefunds reads them, and the grid sizes before header texts are written. On the 15th
// the range starts as the 8th to the 15th.
void frmDoctorsRefund::Form_Load()
{
    const QDate today = QDate::currentDate();
    DTPickerStart->setDate(today.addDays(-7));
    DTPickerEnd->setDate(today);
    SSTabRefunds->setCurrentIndex(0);
    InitRefundGrids();
    SetRefundGridRow(1, 0, PendingHeaders);
    LoadPendingRefunds();
    QStringList processed = ProcessedHeaders;
    // Brings the 7 captions up to 16 texts, one for each column after column 0.
    while (processed.size() < ProcessedCols - 1)
        processed << QString();
    SetRefundGridRow(2, 0, processed);
    ProcessedEmpty = true;
    OptionPatient.at(0)->setChecked(true);
    loadProcessedTab();
}

// Sizes both grids to a header row and one data row, the least they hold in this screen when there
// is nothing to list. Contents are left to SetRefundGridRow and the loaders.
void frmDoctorsRefund::InitRefundGrids()
{
    for (FlexGrid *grid : {flexDocRefundTrans, flexProcessedTrans}) {
        grid->SetRows(2);
        grid->SetCols(grid == flexDocRefundTrans ? PendingCols : ProcessedCols);
    }
    for (int c = 0; c < PendingCols; ++c)
        flexDocRefundTrans->SetColWidth(c, PendingWidths.at(c));
    for (int c : {colTransDate, colPatientID})
        flexDocRefundTrans->SetColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    for (int c = 0; c < ProcessedCols; ++c)
        flexProcessedTrans->SetColWidth(c, ProcessedWidths.value(c, 0));
    lblDoctorName->clear();
    lblDoctorName2->clear();
    lblPatientName->clear();
}

// Writes one row, headers included: grid 1 is the pending list, any other number the processed
// one. Text i goes to column i + 1, and a list that is too short leaves the remaining cells empty
// instead of failing.
void frmDoctorsRefund::SetRefundGridRow(int grid, int row, const QStringList &texts)
{
    if (grid == 1) {
        for (int c = 1; c <= colVoucherNo; ++c)
            flexDocRefundTrans->SetText(row, c, texts.value(c - 1));
        // A row written here always starts unmarked. The picture is not touched, so the caller has
        // to reset it with SetTagPicture.
        flexDocRefundTrans->SetText(row, colMark, QString());
        return;
    }
    for (int c = 1; c < ProcessedCols; ++c)
        flexProcessedTrans->SetText(row, c, texts.value(c - 1));
    flexProcessedTrans->SetText(row, 0, QString());
}

// Runs the procedure with the four filters in the order it is given them here: start, end, doctor,
// patient. Empty doctor or patient fields are passed on as empty text.
void frmDoctorsRefund::LoadPendingRefunds()
{
    ui::Hourglass hourglass;
    db::Recordset rs;
    try {
        rs = shell::CommonConnection()
                     .Execute(db::ProcedureCall(QStringLiteral("billing..sp_Bill_xDoctorsReport"))
                                      .Text(criteria::DateText(DTPickerStart))
                                      .Text(criteria::DateText(DTPickerEnd))
                                      .Text(txtDoctorID->text())
                                      .Text(txtPatientID->text()))
                     .First();
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The pending refunds cannot be listed."), e),
                ui::OKOnly | ui::Critical);
        // The grid is not touched until the query has succeeded, so after a failure the earlier
        // rows, their tags and PendingEmpty are still in place and agree with each other.
        return;
    }
    FlexGrid *grid = flexDocRefundTrans;
    // Shrinks to the header and one data row, then blanks that row by hand, mark and picture
    // included. With no records this blank row is what remains, and only PendingEmpty tells it
    // from a real one.
    grid->SetRows(2);
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->SetText(1, c, QString());
        grid->SetCellPicture(1, c, QPixmap());
    }
    PendingEmpty = rs.Eof();
    if (!PendingEmpty) {
        grid->SetRedraw(false);
        // The rows at once rather than one at a time: each change of the count repaints
        // the fixed cells of every row.
        grid->SetRows(int(rs.RowCount()) + 1);
        int row = 1;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
            // A value that cannot be read as a date is shown as its raw text, so the row does not
            // lose it.
            const QDateTime date = rs.Fields(QStringLiteral("TransDate")).AsDate();
            SetRefundGridRow(1, row,
                             {leftTrimmed(date.isValid() ? db::DateText(date)
                                                         : rs.Text(QStringLiteral("TransDate"))),
                              leftTrimmed(rs.Text(QStringLiteral("IDNum"))),
                              rs.Text(QStringLiteral("PxName")),
                              ui::RegionalNumberText(rs.Number(QStringLiteral("Amount"))),
                              ui::RegionalNumberText(rs.Number(QStringLiteral("WithHoldingTax"))),
                              ui::RegionalNumberText(rs.Number(QStringLiteral("NetAmount"))),
                              rs.Text(QStringLiteral("PatientClass")),
                              rs.Text(QStringLiteral("DoctorName")),
                              rs.Text(QStringLiteral("ItemID")), QString()});
            SetTagPicture(row, colTag, false);
        }
        grid->SetRow(1);
        // Has to follow the SetRedraw(false) above; otherwise the grid would stay without
        // repainting.
        grid->SetRedraw(true);
    }
    // The marks are all blank by now, so this disables Save until a row is tagged again. The tag
    // buttons depend on PendingEmpty instead, which is why it is set before this point.
    updateSaveButton();
    EnableTagButtons();
}

void frmDoctorsRefund::SetTagPicture(int row, int col, bool tagged)
{
    // A missing icon file gives no picture; the mark still counts.
    flexDocRefundTrans->SetCellPicture(row, col, tagged ? m_tagIcon : QPixmap());
}

// A non-empty mark tags every data row, an empty one untags them. The loop would also mark the
// blank row of an empty list; the disabled tag buttons and the withheld pop-up menu prevent that.
void frmDoctorsRefund::TagAllRows(const QString &mark)
{
    for (int r = 1; r < flexDocRefundTrans->Rows(); ++r) {
        flexDocRefundTrans->SetText(r, colMark, mark);
        SetTagPicture(r, colTag, !mark.isEmpty());
    }
}

// Starts at row 1, because the header texts in row 0 would otherwise count as content. It stops at
// the first cell that is not empty.
bool frmDoctorsRefund::HasColumnText(int col) const
{
    for (int r = 1; r < flexDocRefundTrans->Rows(); ++r)
        if (!flexDocRefundTrans->GetText(r, col).isEmpty())
            return true;
    return false;
}

void frmDoctorsRefund::EnableTagButtons()
{
    for (QPushButton *b : {cmdTag, cmdUntag, cmdTagAll, cmdUntagAll})
        b->setEnabled(!PendingEmpty);
}

// Both checks pass the pickers in the same order; only the flag tells checkDateRange which of the
// two was edited.
bool frmDoctorsRefund::CheckStartDate()
{
    return checkDateRange(DTPickerStart, DTPickerEnd, true);
}

bool frmDoctorsRefund::CheckEndDate()
{
    return checkDateRange(DTPickerStart, DTPickerEnd, false);
}

// ---- Filters ----

bool frmDoctorsRefund::lookUpDoctor()
{
    // A failed lookup returns before the reload, so the list and its tags stay as they are.
    if (!lookUpDoctorInto(txtDoctorID, lblDoctorName))
        return false;
    LoadPendingRefunds();
    return true;
}

// Looks up the typed patient, copies the number and name found into the filter and reloads the
// list. Returns false on an error, which is reported here, or when nobody is found, which is not;
// the field and label then keep their contents. True means the patient was found, even if the
// reload after it failed and showed its own message.
bool frmDoctorsRefund::lookUpPatient(int listing)
{
    const auto &search = State().CashierSearch;
    bool found = false;
    try {
        // A search that was never set up is thrown as a database error, so it reaches the user
        // through the same message as a search that fails.
        if (!search)
            throw db::DbError(db::errors::NotOpen, QStringLiteral("Refund to doctors"),
                              QStringLiteral("The patient search is not set up."));
        found = search->PatientListing(txtPatientID->text(), listing);
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The patient cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        return false;
    }
    if (!found)
        return false;
    // Must match the listing just searched: 105 reads the outpatient result, any other value the
    // inpatient one.
    const SearchRecord &pick
            = listing == OutpatientListing ? search->Outpatient() : search->Inpatient();
    // The record's own number replaces what was typed, and it must do so before LoadPendingRefunds
    // below, which reads the filter from this field.
    txtPatientID->setText(pick.Field(QStringLiteral("IDNumber")));
    lblPatientName->setText(pick.Field(QStringLiteral("LastName")) + QStringLiteral(", ")
                            + pick.Field(QStringLiteral("FirstName")));
    LoadPendingRefunds();
    return true;
}

void frmDoctorsRefund::txtDoctorID_Validate(bool &Cancel)
{
    // An empty field is valid, so the user can leave it without a lookup. Only the name is
    // cleared; the list is not reloaded here.
    if (txtDoctorID->text().isEmpty()) {
        lblDoctorName->clear();
        return;
    }
    // Setting Cancel rejects the entry when no doctor was found or the lookup failed.
    if (!lookUpDoctor())
        Cancel = true;
}

void frmDoctorsRefund::txtPatientID_Validate(bool &Cancel)
{
    if (txtPatientID->text().isEmpty()) {
        lblPatientName->clear();
        return;
    }
    // Option 1 is Out Patient; if it is not checked, the inpatient listing is used.
    const int listing = OptionPatient.at(1)->isChecked() ? OutpatientListing : InpatientListing;
    if (!lookUpPatient(listing))
        Cancel = true;
}

void frmDoctorsRefund::cmdDoctor_Click()
{
    lookUpDoctor();
    // The search button takes no focus itself, so the field gets it whether or not a doctor was
    // found.
    txtDoctorID->setFocus();
}

void frmDoctorsRefund::cmdPatient_Click()
{
    lookUpPatient(InpatientListing);
    txtPatientID->setFocus();
}

void frmDoctorsRefund::cmdRetrieve_Click()
{
    // Both filters are emptied before the load reads them, so the list comes back for all doctors
    // and patients passed as blank. The dates are kept.
    txtDoctorID->clear();
    txtPatientID->clear();
    lblDoctorName->clear();
    lblPatientName->clear();
    LoadPendingRefunds();
}

// ---- Tagging ----

void frmDoctorsRefund::updateSaveButton()
{
    // Reads the marks from the grid each time instead of keeping a count, so untagging one of two
    // rows leaves Save enabled and untagging the second disables it.
    cmdSave->setEnabled(HasColumnText(colMark));
}

void frmDoctorsRefund::tagRow(bool tagged)
{
    const int row = flexDocRefundTrans->RowSel();
    // Row 0 is the header and must not be marked. Below 1 nothing is written, but the Save button
    // is still refreshed.
    if (row >= 1) {
        flexDocRefundTrans->SetText(row, colMark, tagged ? QStringLiteral("*") : QString());
        SetTagPicture(row, colTag, tagged);
    }
    updateSaveButton();
}

void frmDoctorsRefund::cmdTag_Click()
{
    tagRow(true);
    // Clicking the button moved the focus away; this returns it to the list so that the user can
    // go on to the next row by keyboard.
    flexDocRefundTrans->setFocus();
}

void frmDoctorsRefund::cmdUntag_Click()
{
    tagRow(false);
}

void frmDoctorsRefund::flexDocRefundTrans_DblClick()
{
    const int row = flexDocRefundTrans->RowSel();
    // A date text of at most one character in row 1 means the list holds only its blank row, so
    // there is nothing to tag. A double-click with the header selected is ignored too.
    if (flexDocRefundTrans->GetText(1, colTransDate).size() <= 1 || row < 1)
        return;
    const bool tagged = flexDocRefundTrans->GetText(row, colMark) == QLatin1String("*");
    // Untagging by double-click also blanks the assigned number; tagRow leaves that column alone.
    // A row marked "*" thus loses its mark, picture and number, while an unmarked one gains just
    // the mark and picture.
    if (tagged)
        flexDocRefundTrans->SetText(row, colVoucherNo, QString());
    tagRow(!tagged);
}

void frmDoctorsRefund::flexDocRefundTrans_RightMouseDown(const QPoint &at)
{
    // popup() takes screen coordinates, so the grid's signal has to deliver the point in those.
    if (!PendingEmpty)
        mnuPopup->popup(at);
}

void frmDoctorsRefund::mnuUpdateNextVoucher_Click()
{
    ScreenRegistry::Instance().ShowModal(QStringLiteral("frmUpdateNextVoucherNo"), this);
}

// Every way out, button or menu, comes through here. With any other parent, or none, the cast
// gives null and the widget closes itself.
void frmDoctorsRefund::closeScreen()
{
    // In the main window the screen sits in a sub-window, which closes with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
