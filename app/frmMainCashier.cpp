/*
 * Starts and ends the main window. Load claims the single instance and calls runStartup, whose
 * steps go from the sign-in through the hospital settings, switches and cashier settings to the
 * first screen, each leaving its results in the shared RuntimeState for the later ones. A step
 * stops the start by returning false or by throwing a StartupFault or a database error; Load turns
 * each of these into false and closes the window. closeEvent tells start-up, failed start and
 * normal exit apart by m_loading and m_ended, and only a normal exit asks the user, saves the
 * print settings and closes the connection.
 */
#include "frmMainCashier.h"

#include "CashierSettings.h"
#include "ReportFolder.h"
#include "frmShow.h"
#include "frmSplash.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/settings/SingleInstance.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/EntryScreens.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#ifndef CASHIER_VERSION_MAJOR
// Used when the build gives no version. Only the major number is tested, so a build that defines
// it has to define the other two as well.
#define CASHIER_VERSION_MAJOR 1
#define CASHIER_VERSION_MINOR 0
#define CASHIER_VERSION_PATCH 0
#endif

// Replaceable end of the program; by default it leaves the Qt event loop with the given code.
std::function<void(int)> frmMainCashier::EndProcess
        = [](int code) { QCoreApplication::exit(code); };

namespace {

// A start-up step found the database in a state the program cannot run on.
struct StartupFault
{
    // Load shows this text after "The program cannot start: ", so it should read on from there.
    QString what;
};

// The switch columns are varchar(10): their text must be a whole number.
qint16 switchValue(const db::Recordset &rs, const QString &column)
{
    const db::Field f = rs.Fields(column);
    // NULL means off, which is what a newly added column holds.
    if (f.IsNull())
        return 0;
    bool ok = false;
    const int v = f.AsString().trimmed().toInt(&ok);
    // The range is that of qint16, so the cast below loses nothing. " 1 " gives 1; "yes", "40000"
    // and an empty text stop the start-up.
    if (!ok || v < -32768 || v > 32767)
        throw StartupFault {
                QStringLiteral(
                        "The switch %1 of BILLING..tbHospitalInfo is \"%2\", not a whole number.")
                        .arg(column, f.AsString())};
    return qint16(v);
}

QString requiredText(const db::Recordset &rs, const QString &column, const QString &table)
{
    const db::Field f = rs.Fields(column);
    // Only NULL is refused; an empty text passes.
    if (f.IsNull())
        throw StartupFault {
                QStringLiteral("The column %1 of %2 is empty (NULL).").arg(column, table)};
    return f.AsString();
}

bool requiredBool(const db::Recordset &rs, const QString &column, const QString &table)
{
    const db::Field f = rs.Fields(column);
    // NULL stops the start-up here instead of being taken for one of the two values.
    if (f.IsNull())
        throw StartupFault {
                QStringLiteral("The column %1 of %2 is empty (NULL).").arg(column, table)};
    return f.AsBool();
}

// "True"/"False" or a number.
bool isTruthValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return true;
    // " false ", "1" and "0.5" pass; "Y" and an empty text do not.
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

} // namespace

frmMainCashier::frmMainCashier(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainCashier"));
    setWindowTitle(QStringLiteral("#Hospital#"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    BuildMenus();
    BuildToolbar();
    // The destructor takes this registration back, so the shell is not left with a pointer to a
    // deleted window.
    shell::RegisterMainWindow(this);
}

frmMainCashier::~frmMainCashier()
{
    shell::UnregisterMainWindow(this);
}

void frmMainCashier::startupFault(const QString &what)
{
    // Does not return: callers such as loadHospitalInfo rely on the throw to leave their own work.
    throw StartupFault {what};
}

bool frmMainCashier::Load()
{
    // 1. One copy of the program per user.
    m_instance = std::make_unique<settings::SingleInstance>();
    // The claim is held in a member so that it lasts beyond this method; a refused one is given up
    // at once.
    if (m_instance->AlreadyRunning()) {
        ui::MsgBox(QStringLiteral("Application is already running"), ui::OKOnly,
                   settings::ApplicationTitle());
        m_instance.reset();
        m_ended = true;
        return false;
    }
    // 2.
    m_helpFile
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Cashier.hlp"));
    // Set before the first step, because the dialogs of the start-up let the user close the window
    // and closeEvent must then not ask the exit question.
    m_loading = true;
    bool running = false;
    try {
        running = runStartup();
    } catch (const StartupFault &fault) {
        ui::MsgBox(QStringLiteral("The program cannot start: %1").arg(fault.what),
                   ui::OKOnly | ui::Critical);
        running = false;
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The program cannot start."), e),
                   ui::OKOnly | ui::Critical);
        running = false;
    }
    closeSplash(); // when start-up ended early
    m_loading = false;
    // The window was closed during start-up: the program ends, without the exit question.
    if (m_closedWhileLoading)
        running = false;
    if (!running) {
        // Has to come before close: m_loading is already false, so without it closeEvent would ask
        // the exit question about a program that never started.
        m_ended = true;
        close();
    }
    return running;
}

bool frmMainCashier::runStartup()
{
    RuntimeState &st = State();
    // 3.
    m_splash = new frmSplash;
    m_splash->show();

    // 4.
    st.CurrentUser = std::make_shared<clsCurrentUser>();
    st.CodeSearch = std::make_shared<clsCodeSearch>();

    // 5. Sign-in.
    st.CurrentUser->SetPasswordDeptCode(QStringLiteral("47"));
    st.CurrentUser->SethwndParentForm(this);
    st.CurrentUser->ShowMain();
    // A sign-in without a connection ends the start-up with no further message from here.
    if (!st.CurrentUser->Connected())
        return false;

    // 6.
    st.DbConnection = st.CurrentUser->SQLConnection();
    st.DbConnection->SetDefaultDatabase(QStringLiteral("BILLING"));

    // 7.
    st.DirectPrint = settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                                          QStringLiteral("True"))
            == QLatin1String("True");
    st.PrinterName = settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName"),
                                          QStringLiteral("False"));
    st.PasswordDeptCode = st.CurrentUser->PasswordDeptCode();

    // 8.
    ApplyPrintMenuChecks();

    // 9.
    m_currentUserRights = st.CurrentUser->UserRights();
    ApplySupervisorMenuItems();

    // 10., 11.
    loadHospitalInfo();
    // The code becomes part of the report folder's name, so separators, dots and spaces are
    // refused: "ABC_1" passes, "A/B" does not. An empty code passes too.
    if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]*$")).match(st.ClientName).hasMatch())
        startupFault(QStringLiteral("The client code \"%1\" of patient_data..tbHospitalInfo is not "
                                    "a plain folder name.")
                             .arg(st.ClientName));
    st.ReportPath = ReportFolderFor(QCoreApplication::applicationDirPath(), st.ClientName);

    // 12.
    st.CodeSearch->SetMTS_Server(st.MTSServerName);
    st.CodeSearch->SetCompanyName(st.HospitalName);
    st.CodeSearch->SetSearchMode(true);
    st.CodeSearch->Initialize_Classes();
    st.CodeSearch->SetConnection(st.CurrentUser->SQLConnection());

    // 13.
    LoadServerDate();

    // 14.
    st.CashierSearch = std::make_shared<clsCashierSearch>();
    st.CashierSearch->SetHospital(st.HospitalName);
    st.CashierSearch->Initialize_Classes();
    st.CashierSearch->SetInitConnection(st.DbConnection);

    // 15., 16.
    runSchemaUpgrade();
    loadIntegerSwitches();

    // 17.
    ApplyStartupMenuRules();

    // 18. A close of the main window meanwhile ends the start-up as a cancel does.
    if (!ShowCashierSettings() || m_closedWhileLoading) {
        // 25 and 26 run after a cancelled dialog too: no message over the splash.
        closeSplash();
        // The result is not used, as the start-up ends either way; the call is made for its
        // message.
        checkSequence();
        return false;
    }

    // 19.
    LoadCashOptions();

    // 20.
    m_show = new frmShow;
    // The sub-window becomes the parent of m_show, so the area owns both.
    QMdiSubWindow *sub = m_mdi->addSubWindow(m_show, Qt::FramelessWindowHint);
    sub->setObjectName(QStringLiteral("frmShowWindow"));
    sub->show();

    // 21., 22.
    ApplyUserRights(st.CurrentUser->EmployeeCode(), QStringLiteral("1"));
    ApplyClientMenuRules();

    // 23.
    setWindowTitle(QStringLiteral("Quorvix: %1 ver.%2.%3.%4")
                           .arg(st.HospitalName)
                           .arg(CASHIER_VERSION_MAJOR)
                           .arg(CASHIER_VERSION_MINOR)
                           .arg(CASHIER_VERSION_PATCH));

    // 24.
    showMaximized();
    shell::OpenPaymentEntryScreen();

    // 25., 26.
    closeSplash();
    // A missing sequence still ends the program here, although the window is already up: Load
    // closes it on false.
    return checkSequence();
}

void frmMainCashier::closeSplash()
{
    // The test lets Load call this again after runStartup has already removed the splash.
    if (m_splash) {
        m_splash->close();
        delete m_splash;
        m_splash = nullptr;
    }
}

void frmMainCashier::loadHospitalInfo()
{
    RuntimeState &st = State();
    const QString table = QStringLiteral("patient_data..tbHospitalInfo");
    db::Recordset rs = shell::CommonConnection().Execute(QStringLiteral(
            "select Left(Host_Name(), 20) [TerminalID], * from patient_data..tbHospitalInfo"));
    // The employee is known from the sign-in, whether or not the hospital row exists.
    st.EmployeeCode = st.CurrentUser->EmployeeCode();
    // The collector starts as the signed-in employee; frmCollectorEntry can change it later, while
    // EmployeeCode stays.
    st.CollectorID = st.CurrentUser->EmployeeCode();
    // Without a row only these texts are cleared; the flags and the client code keep what the
    // state already held.
    if (!rs.IsOpen() || rs.Eof()) {
        st.HospitalName.clear();
        st.HospitalAddress.clear();
        st.MTSServerName.clear();
        st.FinanceOfficer.clear();
        st.Bookkeeper.clear();
        st.Administrator.clear();
        st.HeadCashier.clear();
        return;
    }
    // Columns read through these two are not checked for NULL; those read through requiredText and
    // requiredBool stop the start-up when they are NULL.
    auto text = [&](const char *column) { return rs.Fields(QLatin1String(column)).AsString(); };
    auto flag = [&](const char *column) { return rs.Fields(QLatin1String(column)).AsBool(); };
    st.HospitalName = requiredText(rs, QStringLiteral("Company"), table);
    st.HospitalAddress = requiredText(rs, QStringLiteral("Address1"), table);
    st.MTSServerName = text("MTSServerName");
    st.FinanceOfficer = text("FinanceOfficer");
    st.Bookkeeper = text("Bookkeeper");
    st.Administrator = text("Administrator");
    st.HeadCashier = text("HeadCashier");
    st.ReceivablePassword = text("ReceivablePassword");
    st.ClientName = text("ClientName");
    st.IsSepORVAT = requiredBool(rs, QStringLiteral("isSepORVAT"), table);
    st.IsMirvaneOR = requiredBool(rs, QStringLiteral("isMirvaneOR"), table);
    st.IsLoyaltyCard = requiredBool(rs, QStringLiteral("isLoyaltyCard"), table);
    st.IsAllowedDefaultProcess = requiredText(rs, QStringLiteral("isAllowedDefaultProcess"), table);
    // The value is kept as text, so it is checked here that it can be read as a truth value.
    if (!isTruthValue(st.IsAllowedDefaultProcess))
        startupFault(
                QStringLiteral(
                        "The column isAllowedDefaultProcess of %1 is \"%2\", not a truth value.")
                        .arg(table, st.IsAllowedDefaultProcess));
    st.IsAllowMDEntryValidate = flag("IsAllowMDEntryValidate");
    st.IsAllowChargeSlip = flag("isAllowChargeSlip");
    st.IsNotAllowORPrintDetailed = flag("IsNotAllowORPrintDetailed");
    st.Share2 = rs.Fields(QStringLiteral("share2")).AsDouble();
    st.IsAllowDebitCard = flag("IsAllowDebitCard");
    st.IsAllowMDRPSeniorNoDiscount = flag("isAllowMDRPSeniorNoDiscount");
    st.IsAllowClinicSystemSetup = flag("IsAllowClinicSystemSetup");
    st.IsAllowPORefNum = flag("isAllowPORefNum");
    st.IsAllowCashierSupervisorRights = flag("isAllowCashierSuperVisorRights");
    st.IsAllowLumpsumSeparate = flag("isAllowLumpsumSeparate");
}

void frmMainCashier::LoadServerDate()
{
    db::Recordset rs = shell::LoginConnection().Execute(
            QStringLiteral("Select GetDate() As CurDate from patient_Data..tbHospitalInfo"));
    // The query gives one date per row of the table, so an empty table gives none. This computer's
    // date then stands in, without a time.
    if (!rs.IsOpen() || rs.Eof()) {
        State().ServerDate = db::GeneralDateText(QDate::currentDate());
        return;
    }
    State().ServerDate = db::RegionalDateTimeText(rs.Fields(QStringLiteral("CurDate")).AsDate());
}

void frmMainCashier::runSchemaUpgrade()
{
    // A column that exists is left alone, so this can run at every start. The names are put into
    // the text because SQL takes no parameters for column names; they come from this fixed list
    // only.
    for (const char *column :
         {"ActivateShowCompanyWT", "ActivateCashierMultipleDiscount",
          "ActivateCashierUserNameSubreport", "ActivateCashierSeqORNumber", "ActivateORVersion2"}) {
        shell::LoginConnection().Execute(
                QStringLiteral("USE BILLING;IF NOT EXISTS(SELECT 1 FROM "
                               "SYS.columns WHERE name = N'%1' AND OBJECT_ID = "
                               "OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN "
                               "ALTER TABLE BILLING..tbHospitalInfo ADD %1 "
                               "varchar(10) NULL END")
                        .arg(QLatin1String(column)));
    }
}

void frmMainCashier::loadIntegerSwitches()
{
    RuntimeState &st = State();
    db::Recordset rs = shell::LoginConnection().Execute(QStringLiteral(
            "SELECT ISNULL(ActivateShowCompanyWT,0) AS ActivateShowCompanyWT, "
            "ISNULL(ActivateCashierMultipleDiscount,0) as "
            "ActivateCashierMultipleDiscount, ISNULL(ActivateCashierUserNameSubreport,0) as "
            "ActivateCashierUserNameSubreport, ISNULL(ActivateCashierSeqORNumber,0) as "
            "ActivateCashierSeqORNumber, "
            "ISNULL(ActivateORVersion2,0) as ActivateORVersion2 FROM BILLING..TBHOSPITALINFO"));
    // With several rows the last one counts; with none the switches keep their values. A faulty
    // text in any row throws.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        st.ActivateShowCompanyWT = switchValue(rs, QStringLiteral("ActivateShowCompanyWT"));
        st.ActivateCashierMultipleDiscount
                = switchValue(rs, QStringLiteral("ActivateCashierMultipleDiscount"));
        st.ActivateCashierUserNameSubreport
                = switchValue(rs, QStringLiteral("ActivateCashierUserNameSubreport"));
        st.ActivateCashierSeqORNumber
                = switchValue(rs, QStringLiteral("ActivateCashierSeqORNumber"));
        st.ActivateORVersion2 = switchValue(rs, QStringLiteral("ActivateORVersion2"));
    }
}

void frmMainCashier::LoadCashOptions()
{
    RuntimeState &st = State();
    // The values that hold when the table has no row.
    st.HeadCashierID.clear();
    st.SaveReading = false;
    st.ReadingRevenue.clear();
    st.ReadingItem.clear();
    st.ReadingItemName.clear();
    st.ReadingRate = 0;
    st.ShiftReports = false;
    st.AcctgReports = false;
    st.MaxReceiptEntries = 10;
    st.CashReceiptStyle = QStringLiteral("A");
    st.PaymentReceiptStyle = QStringLiteral("A");
    st.RowLimit = 10;
    st.IncludePF = true;
    st.AllowDiscount = true;
    st.ViewReceipt = false;
    st.NextTransNum = 0;

    db::Recordset rs = shell::CommonConnection().Execute(
            QStringLiteral("select * from billing..tbCashOptions"));
    if (rs.IsOpen() && !rs.Eof()) {
        const QString table = QStringLiteral("billing..tbCashOptions");
        // The three readers stop the start-up on NULL, so a row that exists must have these
        // columns filled; the defaults above are for a missing row only.
        auto number = [&](const char *column) {
            const db::Field f = rs.Fields(QLatin1String(column));
            if (f.IsNull())
                startupFault(QStringLiteral("The column %1 of %2 is empty (NULL).")
                                     .arg(QLatin1String(column), table));
            return f.AsDouble();
        };
        auto text = [&](const char *column) {
            return requiredText(rs, QLatin1String(column), table);
        };
        auto flag = [&](const char *column) {
            return requiredBool(rs, QLatin1String(column), table);
        };
        // May be NULL, unlike the columns read through the lambdas.
        st.HeadCashierID = rs.Fields(QStringLiteral("HeadCashierID")).AsString();
        st.SaveReading = text("SaveReading") == QLatin1String("Y");
        st.ReadingRevenue = text("ReadingRevenue");
        st.ReadingItem = text("ReadingItem");
        // A percentage becomes a factor: 15 gives 0.15.
        st.ReadingRate = number("ReadingPercent") * 0.01;
        st.ShiftReports = flag("ShiftReports");
        st.AcctgReports = flag("AcctgReports");
        st.MaxReceiptEntries = qint16(number("MaxReceiptEntries"));
        st.CashReceiptStyle = text("CashReceiptStyle");
        st.PaymentReceiptStyle = text("PaymentReceiptStyle");
        st.ItemizedReceiptStyle = text("ItemizedReceiptStyle");
        st.PackageReceiptStyle = text("PackageReceiptStyle");
        st.RowLimit = qint16(number("RowLimit"));
        st.IncludePF = flag("IncludePF");
        st.AllowDiscount = flag("Discount");
        st.ViewReceipt = flag("ViewReceipt");

        // Search mode is off for this one lookup and on again afterwards, as step 12 left it. The
        // section comes from ReadingRevenue, which therefore has to be read first. An item that is
        // not found gives an empty name.
        st.CodeSearch->SetSearchMode(false);
        st.CodeSearch->SetOtherSectionID(st.ReadingRevenue);
        st.ReadingItemName = st.CodeSearch->SearchListing(st.ReadingItem, 21)
                ? st.CodeSearch->OtherRevenueRecord().Field(QStringLiteral("OtherRevenue"))
                : QString();
        st.CodeSearch->SetSearchMode(true);
        st.NextTransNum = rs.Fields(QStringLiteral("TransNum")).AsDouble();
    }
    // Outside the if on purpose of the default: a stored 250 gives 251, and without a row 0 gives
    // 1.
    st.NextTransNum += 1;
}

bool frmMainCashier::ShowCashierSettings()
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::ShowCashierSettings();
}

bool frmMainCashier::checkSequence()
{
    // Any other value means that no sequence is in use, so nothing has to be set up.
    if (State().ActivateCashierSeqORNumber != 1)
        return true;
    db::Recordset rs = shell::LoginConnection().Execute(
            QStringLiteral("SELECT isnull(Refnum,0) as Refnum FROM billing..tbCashrefNumSequence"));
    // Only the presence of a row counts; a reference number of 0 is accepted.
    if (rs.IsOpen() && !rs.Eof())
        return true;
    ui::MsgBox(QStringLiteral("Please contact IT Department. Cashier Sequence Number not set!"),
               ui::OKOnly, settings::ApplicationTitle());
    return false;
}

void frmMainCashier::closeEvent(QCloseEvent *event)
{
    // 1. During start-up, and after a start-up exit, the window closes without a question.
    if (m_loading || m_ended) {
        // runStartup and Load look at this flag later, since closing the window does not interrupt
        // the step that is running.
        if (m_loading)
            m_closedWhileLoading = true;
        event->accept();
        return;
    }
    // 2.
    if (ui::MsgBox(QStringLiteral("Exit Cashier System??"), ui::OKCancel | ui::Question,
                   QStringLiteral("Cashier System"))
        != ui::Answer::OK) {
        // Any answer but OK keeps the window open, and nothing has been closed or saved yet.
        event->ignore();
        return;
    }
    RuntimeState &st = State();
    // 3.
    if (st.CurrentUser)
        st.CurrentUser->CloseLogin();
    // This is the connection taken from CurrentUser, which CloseLogin may have closed already,
    // hence the test.
    if (st.DbConnection && st.DbConnection->IsOpen())
        st.DbConnection->Close();
    // 4.
    settings::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                          st.DirectPrint ? QStringLiteral("True") : QStringLiteral("False"));
    settings::SaveSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName"),
                          st.PrinterName);
    // 5.
    st.CashierSearch.reset();
    // 6.
    m_ended = true;
    event->accept();
    EndProcess(0);
}
