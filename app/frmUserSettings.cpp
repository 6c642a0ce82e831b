/*
 * Edits the stored rights of one user for one module at a time. A static table describes the three
 * tabs, and the constructor, the loading and the saving all walk that table, so a right is defined
 * in one place. The form type, set before showing, selects the tab; a look-up then fixes the user
 * in m_userId, enables the boxes and loads the stored row. Saving sends every flag in one
 * procedure call and returns the window to its state without a user. An empty m_userId means that
 * nobody is chosen and nothing can be saved.
 */
#include "frmUserSettings.h"

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "shell/MainWindow.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// One rights box: its caption, the column it shows and the argument of the save it feeds.
struct RightBox
{
    // Index into chkCashier. Each number belongs to one tab only, even where two tabs show the
    // same right.
    int Box;
    const char *Caption;
    const char *Column;
    // Position in the save procedure's argument list. Two boxes of the same tab must not share a
    // number, or the later one would overwrite the earlier one's flag.
    int Argument; // 2..37
};

// Everything that differs between the modules. The box and button numbers are indexes into the
// dialog's arrays, so they must be unique over all tabs and lie within the array sizes.
struct Tab
{
    const char *Name; // the FormType that selects it, and its caption
    // Must equal the entry's position in tabs(), because tabAt uses it as an index there and the
    // tab pages are added in that same order.
    int Index; // of the tab strip
    // Picks the user's row on loading and is sent as argument 30 on saving; both must use the same
    // code, or a save would go to a different row from the one shown.
    const char *FormTypeCode;
    const char *Department; // of the user look-up
    int CheckAll;
    int OkButton;
    int CancelButton;
    const char *SavedMessage;
    std::vector<RightBox> Boxes; // left column top to bottom, then the right column
};

// This box is listed with the cashier rights, so it is loaded and saved with them, but it is
// placed below the tabs and therefore needs separate handling in the layout.
constexpr int SupervisorBox = 46;
constexpr int ArgumentCount = 37;
// This position carries the form type as text instead of a flag, so no box may use it.
constexpr int FormTypeArgument = 30;

const QString InfoTitle = QStringLiteral("Information");
const QString MessageTitle = QStringLiteral("Message");
const QString WarningTitle = QStringLiteral("Warning!");

QString boxName(int box)
{
    return QStringLiteral("chkCashier(%1)").arg(box);
}

// Built on the first call and kept for the life of the program, so pointers to its entries stay
// valid. A right found on several tabs has its own box on each but the same column and argument:
// Statement of Accounts is box 17 on BILLING and box 39 on KOLP, with column SOA and argument 9 in
// both.
const std::vector<Tab> &tabs()
{
    static const std::vector<Tab> all = {
            {"CASHIER",
             0,
             "1",
             "47",
             8,
             2,
             3,
             "Cashier Settings has been successfully saved.",
             {
                     {4, "Computerized Official Receipt", "ComputerizedOR", 20},
                     {5, "Manual Official Receipt", "ManualOR", 21},
                     {6, "Temporary Official Receipt", "TemporaryOR", 22},
                     {2, "Refund Entry", "Refund", 19},
                     {42, "Credit Memo", "CreditMemo", 33},
                     {0, "Edit Official Receipt", "ORCancellation", 18},
                     {1, "Clearance Slip", "ClearanceSlip", 12},
                     {3, "Build File", "BuildFile", 4},
                     {7, "Reports", "Reports", 3},
                     {43, "Doctors Refund Only", "DoctorRefund", 34},
                     {44, "Update Receipt Date", "UpdateReceipt", 35},
                     {45, "Adjust Receipt", "AdjustReceipt", 36},
                     // Stands outside the tabs but belongs to the cashier rights.
                     {SupervisorBox, "Supervisor Rights", "SupervisorRights", 37},
             }},
            {"BILLING",
             1,
             "2",
             "2",
             9,
             0,
             1,
             "Billing Settings has been successfully saved.",
             {
                     {24, "Update Bill", "UpdateBill", 10},
                     {25, "Adjust Bill", "AdjustBill", 11},
                     {13, "Close / Open Bill", "Discharge", 5},
                     {14, "Consolidate / Unconsolidate Bill", "Consolidate", 6},
                     {15, "Partition Account", "PartitionAccount", 7},
                     {16, "Update Account", "UpdateAccount", 8},
                     {20, "Discharge Notice", "RUVQ", 14},
                     {19, "Update Discharge Notice", "ClearanceOverride", 13},
                     {21, "Revoke Discharge Notice", "RevokeQURV", 15},
                     {22, "Request of Payment", "PaymentRequest", 16},
                     {23, "Discount Computation", "ComputeDiscount", 17},
                     {10, "Verification", "Verify", 2},
                     {17, "Statement of Accounts", "SOA", 9},
                     {18, "Clearance Slip", "ClearanceSlip", 12},
                     {12, "Reports", "Reports", 3},
                     {11, "Build File", "BuildFile", 4},
             }},
            {"KOLP",
             2,
             "3",
             "7",
             26,
             4,
             5,
             "KOLP Settings has been successfully saved.",
             {
                     {28, "Master File", "MasterFile", 23},
                     {29, "Patient Ledger", "PatientLedger", 24},
                     {30, "Payment Allocation", "Allocation", 25},
                     {31, "Block / Unblock Patient", "Blocklist", 26},
                     {35, "Manual Posting of Receivable", "ManualAR", 27},
                     {34, "Credit Investigation File", "CIFile", 28},
                     {36, "Update Account", "UpdateAccount", 8},
                     {41, "Verification", "Verify", 2},
                     {37, "Partition Account", "PartitionAccount", 7},
                     {38, "Recompute Bill", "RecomputeBill", 29},
                     {39, "Statement of Accounts", "SOA", 9},
                     {32, "Update Bill", "UpdateBill", 10},
                     {33, "Adjust Bill", "AdjustBill", 11},
                     {27, "Reports", "Reports", 3},
                     {40, "Build File", "BuildFile", 4},
             }},
    };
    return all;
}

// Gives null for an index outside the table, including the -1 of an unknown form type; callers
// test for that and not for the index.
const Tab *tabAt(int index)
{
    return index >= 0 && index < int(tabs().size()) ? &tabs()[index] : nullptr;
}

const Tab *tabOfCheckAll(int box)
{
    for (const auto &tab : tabs())
        if (tab.CheckAll == box)
            return &tab;
    return nullptr;
}

} // namespace

frmUserSettings::frmUserSettings(QWidget *parent)
    : QDialog(parent)
    , txtFileValue0(new QLineEdit)
    , txtFileValue1(new QLineEdit)
    , cmdHeld(new QPushButton(QStringLiteral("...")))
    , tabRights(new QTabWidget)
{
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(QStringLiteral("Financial User Settings"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    // Taken before the frame gets its own font, and set on the frame's contents below so that they
    // do not inherit the title's typeface.
    const QFont baseFont = font();

    // User info
    auto *frame = new QGroupBox(QStringLiteral(" USER INFO "));
    frame->setObjectName(QStringLiteral("fraUserInfo"));
    QFont frameFont(QStringLiteral("Comic Sans MS"));
    frameFont.setPointSize(9);
    frame->setFont(frameFont);
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    txtFileValue0->setObjectName(QStringLiteral("txtFileValue(0)"));
    txtFileValue1->setObjectName(QStringLiteral("txtFileValue(1)"));
    cmdHeld->setObjectName(QStringLiteral("cmdHeld"));
    auto *lblUser = new QLabel(QStringLiteral(" User ID"));
    for (QWidget *w :
         std::initializer_list<QWidget *> {lblUser, txtFileValue0, txtFileValue1, cmdHeld})
        w->setFont(baseFont);
    txtFileValue0->setMaxLength(50);
    txtFileValue1->setReadOnly(true);
    // The name is filled in by the look-up, so the box is read-only and the Tab key passes over
    // it.
    txtFileValue1->setFocusPolicy(Qt::NoFocus);
    cmdHeld->setFixedWidth(32);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(lblUser);
    frameLayout->addWidget(txtFileValue0);
    frameLayout->addWidget(cmdHeld);
    frameLayout->addWidget(txtFileValue1, 2);

    // The rights boxes, one tab per module
    tabRights->setObjectName(QStringLiteral("tabRights"));
    // All boxes exist before the table is walked, because the entries refer to them by number in
    // no particular order. They have no parent yet; the layouts that take them in supply one.
    for (int i = 0; i < BoxCount; ++i) {
        chkCashier[i] = new QCheckBox;
        chkCashier[i]->setObjectName(boxName(i));
    }
    QFont buttonFont = baseFont;
    buttonFont.setBold(true);
    for (const Tab &tab : tabs()) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tab%1").arg(QLatin1String(tab.Name)));
        auto *grid = new QGridLayout(page);
        QCheckBox *all = chkCashier[tab.CheckAll];
        all->setText(QStringLiteral("Check All"));
        grid->addWidget(all, 0, 0, 1, 2);
        // The supervisor box is left out of the grid here, and it must not count towards the
        // number of rows either.
        std::vector<RightBox> inTab;
        for (const RightBox &b : tab.Boxes)
            if (b.Box != SupervisorBox)
                inTab.push_back(b);
        // Half the boxes, rounded up, go in the left column. KOLP has 15, so rows is 8: indexes 0
        // to 7 fill the left column, and index 8, Partition Account, starts the right one at grid
        // row 1. Row 0 belongs to Check All.
        const int rows = int(inTab.size() + 1) / 2;
        for (int i = 0; i < int(inTab.size()); ++i) {
            QCheckBox *box = chkCashier[inTab[i].Box];
            box->setText(QString::fromLatin1(inTab[i].Caption));
            grid->addWidget(box, 1 + i % rows, i / rows);
        }
        for (int b : {tab.OkButton, tab.CancelButton}) {
            optOptions[b] = new QPushButton(b == tab.OkButton ? QStringLiteral("&OK    ")
                                                              : QStringLiteral("&Cancel"));
            optOptions[b]->setObjectName(QStringLiteral("optOptions(%1)").arg(b));
            optOptions[b]->setFlat(true);
            optOptions[b]->setFont(buttonFont);
            // A flat button keeps a thin edge and its face, so it reads as a button, not
            // as a link; the caption is bold blue.
            optOptions[b]->setStyleSheet(QStringLiteral(
                    "QPushButton { color: blue; font-weight: bold; border: 1px solid "
                    "palette(mid); border-radius: 2px; background: palette(button); "
                    "padding: 3px 12px; }"
                    "QPushButton:hover { background: palette(light); }"
                    "QPushButton:pressed { background: palette(midlight); }"
                    "QPushButton:focus { border-color: palette(highlight); }"
                    "QPushButton:disabled { color: palette(mid); }"));
        }
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(optOptions[tab.OkButton]);
        buttons->addWidget(optOptions[tab.CancelButton]);
        grid->addLayout(buttons, rows + 1, 0, 1, 2);
        // The empty row below the buttons takes the spare height, so a tab with fewer boxes keeps
        // them together at the top.
        grid->setRowStretch(rows + 2, 1);
        tabRights->addTab(page, QString::fromLatin1(tab.Name));
    }
    // The loop above sets captions just for the boxes inside a tab, so this one is set by hand.
    chkCashier[SupervisorBox]->setText(QStringLiteral("Supervisor Rights"));

    auto *hint = new QLabel(QStringLiteral(
            "Select the desired options by clicking on the Check Box then Click OK or Press Alt + "
            "O to save changes otherwise Click Cancel or Press Alt + C to Close Form."));
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(tabRights);
    layout->addWidget(chkCashier[SupervisorBox]);
    layout->addWidget(hint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(560);

    ui::SetUpForm(this);
    ui::OnKeyPress(txtFileValue0, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            lookUpUser();
        }
    });
    ui::OnChange(txtFileValue0, [this] { userIdChanged(); });
    ui::OnClick(cmdHeld, [this] { lookUpUser(); });
    // The handlers do not depend on which tab's OK was pressed: SaveUserSettings works out the tab
    // from the form type. The Check All number is copied into its handler because the loop
    // variable is gone by the time of a click.
    for (const Tab &tab : tabs()) {
        const int all = tab.CheckAll;
        ui::OnClick(chkCashier[all], [this, all] { checkAllChanged(all); });
        ui::OnClick(optOptions[tab.OkButton], [this] { SaveUserSettings(); });
        ui::OnClick(optOptions[tab.CancelButton], [this] { close(); });
    }
}

// Compares without regard to case or outer blanks, so " cashier " selects tab 0. An unknown form
// type gives -1, which makes the methods that need a tab do nothing.
int frmUserSettings::currentTab() const
{
    for (const Tab &tab : tabs())
        if (m_formType.trimmed().compare(QLatin1String(tab.Name), Qt::CaseInsensitive) == 0)
            return tab.Index;
    return -1;
}

void frmUserSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore by the window system must not reset the form, or the chosen user and any unsaved
    // ticks would be lost.
    if (event->spontaneous())
        return;
    formLoad();
    ui::CenterOnScreen(this);
    txtFileValue0->setFocus();
}

// Each showing starts as a freshly loaded window: no user chosen, every box clear.
void frmUserSettings::formLoad()
{
    // Cleared before the ID box, so a change handler run by clear() finds no user left to compare
    // with.
    m_userId.clear();
    txtFileValue0->clear();
    txtFileValue1->clear();
    for (QCheckBox *box : chkCashier)
        box->setChecked(false);

    // The selected tab is enabled and made current before the others are disabled, since disabling
    // the current page would make the tab widget move to another one. It may have been disabled by
    // an earlier showing with a different form type. With no match, all tabs end up disabled.
    const Tab *selected = tabAt(currentTab());
    if (selected) {
        tabRights->setTabEnabled(selected->Index, true);
        tabRights->setCurrentIndex(selected->Index);
    }
    for (int i = 0; i < tabRights->count(); ++i)
        if (!selected || i != selected->Index)
            tabRights->setTabEnabled(i, false);
    // The supervisor box stands outside the tabs: only the cashier tab uses it.
    chkCashier[SupervisorBox]->setEnabled(false);
    // The boxes and OK stay disabled until a look-up has found a user.
    EnableRights(false);
}

// Besides enabling or disabling, this unticks every right of the current tab in both cases, so
// ticks from one user do not carry over to the next. The Check All box keeps its own tick here.
// Cancel is left alone and remains usable without a user.
void frmUserSettings::EnableRights(bool enabled)
{
    const Tab *tab = tabAt(currentTab());
    if (!tab)
        return;
    chkCashier[tab->CheckAll]->setEnabled(enabled);
    for (const RightBox &b : tab->Boxes) {
        chkCashier[b.Box]->setEnabled(enabled);
        chkCashier[b.Box]->setChecked(false);
    }
    optOptions[tab->OkButton]->setEnabled(enabled);
}

void frmUserSettings::checkAllChanged(int box)
{
    const Tab *tab = tabOfCheckAll(box);
    if (!tab)
        return;
    const bool checked = chkCashier[box]->isChecked();
    // The cashier list includes the supervisor box, so Check All on that tab also ticks or clears
    // Supervisor Rights, although the box stands outside the tab.
    for (const RightBox &b : tab->Boxes)
        chkCashier[b.Box]->setChecked(checked);
}

// Drops the chosen user together with the name and the ticks, so the window does not show one
// person's rights beside another's ID. The text in the ID box stays; callers that want it gone
// clear it themselves.
void frmUserSettings::forgetUser()
{
    m_userId.clear();
    txtFileValue1->clear();
    EnableRights(false);
}

// With user "1001" loaded, deleting the last digit leaves "100", which differs from m_userId, so
// the user is forgotten. While no user is chosen, ordinary typing changes nothing.
void frmUserSettings::userIdChanged()
{
    const QString text = txtFileValue0->text();
    // An ID edited after the look-up no longer names the employee whose rights are shown.
    if (text.trimmed().isEmpty() || (!m_userId.isEmpty() && text != m_userId))
        forgetUser();
}

void frmUserSettings::lookUpUser()
{
    // The same text serves as an ID or as the start of a last name; the procedure receives it as
    // typed, and telling the two apart is left to it.
    const QString typed = txtFileValue0->text();
    if (typed.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral(
                           "Please enter Employee ID or First Few Letters of Last Name to Search."),
                   ui::OKOnly | ui::Information, InfoTitle);
        txtFileValue0->setFocus();
        return;
    }
    const Tab *tab = tabAt(currentTab());
    QString employeeId;
    QString employeeName;
    try {
        // Declared inside the try block so that it is destroyed before the handler opens its
        // message box.
        ui::Hourglass hourglass;
        const db::ProcedureResult result = shell::LoginConnection().Execute(
                db::ProcedureCall(QStringLiteral("BILLING..spBilling_SearchFinancialUsers"))
                        .Text(QLatin1String(tab ? tab->Department : "7"))
                        .Text(typed));
        const db::Recordset rs = result.First();
        // Only the first row is used, so when several employees match the typed letters, the first
        // one returned is chosen.
        if (rs.IsOpen() && !rs.Eof()) {
            employeeId = rs.Text(QStringLiteral("EmployeeID"));
            employeeName = rs.Text(QStringLiteral("EmployeeName"));
        }
    } catch (const db::DbError &e) {
        // After a failed search an earlier user must not remain selected; the typed text is kept
        // for another try.
        forgetUser();
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, WarningTitle);
        txtFileValue0->setFocus();
        return;
    }
    if (employeeId.isEmpty()) {
        ui::MsgBox(QStringLiteral("Employee(s) not found."), ui::OKOnly | ui::Critical,
                   MessageTitle);
        txtFileValue0->clear();
        forgetUser();
        txtFileValue0->setFocus();
        return;
    }
    // Set before the text is replaced, so that userIdChanged, if setText triggers it, sees an ID
    // equal to m_userId and does not forget the user just found.
    m_userId = employeeId;
    txtFileValue0->setText(employeeId);
    txtFileValue1->setText(employeeName);
    // Has to come before the loading, because it unticks every box and would wipe the rights read
    // from the database.
    EnableRights(true);
    LoadUserSettings(employeeId);
}

void frmUserSettings::LoadUserSettings(const QString &userId)
{
    const Tab *tab = tabAt(currentTab());
    if (!tab)
        return;
    try {
        ui::Hourglass hourglass;
        db::Recordset rs = shell::LoginConnection().OpenRecordset(
                QStringLiteral("SELECT * FROM Billing..tbFinancialUserSettings "
                               "WHERE UserID = ? AND FormType = ?"),
                {userId, QLatin1String(tab->FormTypeCode)});
        // A user without a row for this form type is not an error: the boxes stay clear and
        // enabled, ready for rights to be given.
        if (rs.Eof())
            return;
        // Read every column first: a row that cannot be read shows nothing.
        std::vector<std::pair<int, bool>> values;
        for (const RightBox &b : tab->Boxes)
            values.emplace_back(b.Box, rs.Fields(QLatin1String(b.Column)).AsBool());
        rs.Close();
        for (const auto &[box, on] : values)
            chkCashier[box]->setChecked(on);
    } catch (const db::DbError &e) {
        // Boxes that were not loaded must not be saved over the stored rights.
        txtFileValue0->clear();
        forgetUser();
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, WarningTitle);
        txtFileValue0->setFocus();
    }
}

void frmUserSettings::SaveUserSettings()
{
    const Tab *tab = tabAt(currentTab());
    // OK does nothing until a look-up has succeeded, since there would be no user to save for.
    if (!tab || m_userId.isEmpty())
        return;
    // A copy, because the ID is needed again after the message box and m_userId is emptied later
    // on.
    const QString userId = m_userId;

    // Indexed directly by argument number, so entries 0 and 1 are unused. All flags start as
    // false, and a right that the current tab does not show is therefore sent as "0".
    std::array<bool, ArgumentCount + 1> flags {};
    for (const RightBox &b : tab->Boxes)
        flags[b.Argument] = chkCashier[b.Box]->isChecked();
    db::ProcedureCall call(QStringLiteral("BILLING..spBilling_SaveUserSettingsCash"));
    call.Text(userId);
    // Arguments go in strict order after the user ID. With Refund alone ticked on the cashier tab,
    // flags[19] is true: argument 19 is "1", argument 30 is the form type code "1", and the
    // remaining ones are "0".
    for (int arg = 2; arg <= ArgumentCount; ++arg) {
        if (arg == FormTypeArgument)
            call.Text(QLatin1String(tab->FormTypeCode));
        else
            call.Number(flags[arg] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    try {
        ui::Hourglass hourglass;
        shell::LoginConnection().Execute(call);
    } catch (const db::DbError &e) {
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, WarningTitle);
        // The user and the ticks are kept after a failed save, so OK can be pressed again.
        return;
    }
    ui::MsgBox(QLatin1String(tab->SavedMessage), ui::OKOnly | ui::Information, MessageTitle);

    const RuntimeState &st = State();
    // When users change their own rights, the main window applies them at once instead of at the
    // next sign-in. The IDs are compared without regard to case.
    if (st.CurrentUser && userId.compare(st.CurrentUser->EmployeeCode(), Qt::CaseInsensitive) == 0
        && shell::Main()) {
        // The rights are already stored at this point, so a failure here is reported and the form
        // is still cleared as after any other save.
        try {
            shell::Main()->ApplyUserRights(st.CurrentUser->EmployeeCode(),
                                           QLatin1String(tab->FormTypeCode));
        } catch (const db::DbError &e) {
            ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, WarningTitle);
        }
    }

    // Ready for the next user.
    txtFileValue0->clear();
    forgetUser();
    // EnableRights does not touch the tick of Check All, so it is removed here; left on, it would
    // stand above cleared boxes for the next user.
    chkCashier[tab->CheckAll]->setChecked(false);
    EnableRights(false);
    txtFileValue0->setFocus();
}
