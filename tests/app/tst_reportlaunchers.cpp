// The daily reports' launchers of the Reports menu: how each prepares its dialog, which
// file it opens with which values and subreports, the viewer's title, Cancel, the
// direct-print setting, the export offer, and which items the menu shows.
#include "app/frmMainCashier.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/ReportLaunch.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInReport.h"
#include "tests/support/XlsCells.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Name and Address go into State() in init() and come back as report values. Most rows of
// launchers_data pass the address alone; the cash report, OR sequence and cancelled receipt rows
// pass both.
const QString Name = QStringLiteral("Riverside General Hospital");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");

const QStringList ReportFiles = {
        "DailyCollectionReport.rpt",
        "DailyCollectionReport_withOD.rpt",
        "DailyCollectionReportDetailed.rpt",
        "DailyCollectionReportDetailed_withOD.rpt",
        "DailyCollectionReportDetailed_Fanduro.rpt",
        "DailyCollectionReportDetailedByOR_Fanduro.rpt",
        "DailyCollectionReportVatNonVat.rpt",
        "DailyCollection.rpt",
        "DailyCollectionPerORSequence.rpt",
        "DailySummary.rpt",
        "DailySummary_PerRevenue.rpt",
        "IssuedORAll.rpt",
        "IssuedORAll_GAVREN.rpt",
        "RefnumCancellationReport.rpt",
        "CollectionSummaryperDept_New.rpt",
        "CollectionSummaryperDept_Card.rpt",
        "CollectionDetailedperDept_Card.rpt",
        "CollectionSummaryperDept_New_WithRange.rpt",
        "CollectionDetailedperDept_Card_WithRange.rpt",
        "CollectionSummaryperDept_Discount.rpt",
        "BankInstruction.rpt",
};
const QStringList SubreportNames = {"Month", "CHECKS", "CREDIT CARD", "Summary"};

// Stands in for a shipped report: sixteen text parameters, a line printing the first
// four, and the subreports the launchers fill, so the values can be read back.
QByteArray minimalReport(const QString &name)
{
    // The detail line is what exports() searches for in the written file. For the List of Payments
    // the first parameter is 03/05/2027, so the line begins "Values 03/05/2027". The ampersands
    // are escaped because the layout is XML; once read they join the pieces of text.
    return StandInReport(name, 16, SubreportNames,
                         QStringLiteral("<detail height=\"14pt\"><text width=\"540pt\" "
                                        "value=\"'Values ' &amp; ?P1 &amp; ' ' &amp; ?P2 &amp; "
                                        "' ' &amp; ?P3 &amp; ' ' &amp; ?P4\"/></detail>"));
}

// "Name: v1|v2|..." for each subreport that was given values.
QStringList givenSubreports(const report::Report &rpt)
{
    return GivenSubreports(rpt, SubreportNames);
}

// What the user does in the criteria dialog before View.
struct Answers
{
    // Typed exactly as given, blanks included. The rows that type " 0001 " expect the report to
    // get "0001", so they also check that the launcher trims it.
    QString collector; // typed with "Per Encoder"; empty: "All Encoders"
    // A zero-based index into the list, while the reports get other codes: entry 0 arrives as "1",
    // entry 1 as "2", and entry 2 of IPU's list as "P".
    int shift = -1; // the shift list's entry; -1: all shifts
    // A box not named here keeps the state the launcher gave it, which is how the IPU rows see
    // that chkCard starts ticked.
    QMap<QString, bool> boxes; // check boxes ticked or cleared
    // Left invalid, the picker is not touched and the launcher's own end date reaches the report;
    // the rows show it equal to the start date.
    QDate endDate;
    // A default QTime is invalid and means no answer, whereas QTime(0, 0) is valid, so midnight
    // can be answered on purpose.
    QTime endTime; // GAVREN's end-time picker
    QMap<QString, QString> typed; // FURDIL's weekly boxes

    // Each setter returns the object itself, so a data row can build its answers in one
    // expression. The reference points to a temporary that lives until the end of that expression,
    // long enough for the row to copy it.
    Answers &Collector(const QString &id)
    {
        collector = id;
        return *this;
    }
    Answers &Shift(int entry)
    {
        shift = entry;
        return *this;
    }
    Answers &Box(const QString &name, bool ticked)
    {
        boxes.insert(name, ticked);
        return *this;
    }
    Answers &EndDate(const QDate &date)
    {
        endDate = date;
        return *this;
    }
    Answers &EndTime(const QTime &time)
    {
        endTime = time;
        return *this;
    }
    Answers &Typed(const QString &box, const QString &text)
    {
        typed.insert(box, text);
        return *this;
    }
};

// The dialog's controls a launcher may show or hide; "SUMMARY" when the detail box is
// captioned so.
const char *const Watched[] = {"Label2",  "dtpEndDate", "dtpEndTime",        "chkWithOD",
                               "chkCard", "cmbShift",   "optReportOption(2)"};

// Fills shown with the controls the launcher left on view, then enters the answers and presses
// View. The recording comes first so that it describes the dialog as prepared, not as changed by
// the clicks. Names are added in the order of Watched with "SUMMARY" last, and the prepared lists
// must keep that order because they are compared as lists.
void answer(QWidget *d, const Answers &a, QStringList *shown)
{
    // The two criteria dialogs name their shift option differently, so the dialog's object name
    // decides which controls are used below.
    const bool dateShift = d->objectName() == QLatin1String("frmReportDateShift");
    for (const char *name : Watched) {
        // The date-and-shift dialog's shift list is always there.
        if (dateShift && QLatin1String(name) == QLatin1String("cmbShift"))
            continue;
        // isHidden() asks only whether the control itself was hidden, so the result does not
        // depend on its parents being on screen. A control that the dialog lacks counts as not
        // shown.
        if (auto *w = d->findChild<QWidget *>(QLatin1String(name)); w && !w->isHidden())
            *shown << QLatin1String(name);
    }
    // The caption is tested, not the visibility: only launchers that turn the detail box into a
    // summary box add this entry, as the Daily Cash Report rows expect.
    if (auto *detail = d->findChild<QCheckBox *>(QStringLiteral("chkDetail"));
        detail && detail->text() == QLatin1String("SUMMARY"))
        *shown << QStringLiteral("SUMMARY");
    // One of the encoder options is always clicked, so the outcome never rests on the option the
    // dialog starts with.
    Control<QRadioButton>(d,
                          a.collector.isEmpty() ? QStringLiteral("optReportOption(0)")
                                                : QStringLiteral("optReportOption(1)"))
            ->click();
    if (!a.collector.isEmpty())
        Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->setText(a.collector);
    // In frmReportDate the shift is one more of the report options, clicked after the encoder
    // option above. In frmReportDateShift it has buttons of its own, so an encoder and a shift can
    // be answered together, as the FURDIL summary row does with 0001 and the second shift.
    if (a.shift >= 0) {
        Control<QRadioButton>(
                d, dateShift ? QStringLiteral("optShift(1)") : QStringLiteral("optReportOption(2)"))
                ->click();
        Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(a.shift);
    }
    // setChecked() sets the wanted state whatever the box held before, where a click would only
    // flip it. The map is sorted by name, so chkCard is set before chkDetail however the row was
    // written.
    for (auto it = a.boxes.begin(); it != a.boxes.end(); ++it)
        Control<QCheckBox>(d, it.key())->setChecked(it.value());
    if (a.endDate.isValid())
        Control<QDateEdit>(d, QStringLiteral("dtpEndDate"))->setDate(a.endDate);
    if (a.endTime.isValid())
        Control<QTimeEdit>(d, QStringLiteral("dtpEndTime"))->setTime(a.endTime);
    // The keys are the control names with their index, such as "txtWeek(0)".
    for (auto it = a.typed.begin(); it != a.typed.end(); ++it)
        Control<QLineEdit>(d, it.key())->setText(it.value());
    // View is pressed last because the launcher reads the criteria once the dialog is accepted;
    // anything entered later would not count.
    Press(d, QStringLiteral("cmdView"));
}

// A menu item, or the launcher that has none.
void launch(frmMainCashier &w, const QString &item)
{
    // This launcher is a public method of the main window with no menu item, so its method name
    // stands in for the item name throughout the tests.
    if (item == QLatin1String("ShowBankInstructionReport")) {
        w.ShowBankInstructionReport();
        return;
    }
    QAction *a = w.MenuItem(item);
    // A failed check leaves only this helper, not the test that called it. It still keeps the null
    // action from being triggered, and the caller's own checks then run with nothing launched.
    QVERIFY2(a, qPrintable(item));
    a->trigger();
}

// Anything not listed is taken to use the date-and-shift dialog, so a new launcher with the plain
// date dialog must be added here. The choice also goes with the start date in launchers_data:
// listed items start at the server date, 03/05/2027, the others at the cut-off date, 03/04/2027.
QString dialogOf(const QString &item)
{
    static const QStringList reportDate
            = {"mnuReportsDailyCollection", "mnuORSequence", "mnuListOfPayments",
               "mnuCancelledReceipt", "ShowBankInstructionReport"};
    return reportDate.contains(item) ? QStringLiteral("frmReportDate")
                                     : QStringLiteral("frmReportDateShift");
}

// The runner and the launchers ask with the same words, so a test tells the two questions apart
// only by their number and order.
const QString ExportQuestion = QStringLiteral("Do you wish to export the report?");

// Adds one question to the script. A launch that asks twice needs two calls, each with its own
// answer.
void expectExportQuestion(UiScript &script, ui::Answer answer)
{
    script.ExpectBox(ExportQuestion, ui::YesNo, QStringLiteral("Export Report to Disk"), answer);
}

// The date part of an export's file name, taken from the computer's clock and not from
// State().ServerDate. On 5 March 2027 it gives "03052027", and the List of Payments becomes
// IssuedORAll03052027.xls.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("MMddyyyy"));
}

// Each named item under the menu with its caption path ("Daily Reports > Summary"), and
// the names a user can reach: visible, inside visible submenus.
void walkMenu(QMenu *menu, const QString &prefix, QHash<QString, QString> *paths,
              QSet<QString> *reachable, bool visible)
{
    // Goes through the menu depth first. The sets are filled and never cleared here, so the caller
    // passes them in empty.
    for (QAction *a : menu->actions()) {
        // Captions are kept as they stand, with their "&" marks and trailing blanks, so an
        // expected path has to be written as "List of &Deposits" or "With VAT ".
        const QString path
                = (prefix.isEmpty() ? QString() : prefix + QStringLiteral(" > ")) + a->text();
        // An item counts as reachable only if its whole chain of submenus is visible; one hidden
        // submenu hides everything below it, even items whose own flag says visible.
        const bool shown = visible && a->isVisible();
        if (!a->objectName().isEmpty()) {
            // Hidden items get a path too, which lets menuVisibility() tell an item that is hidden
            // from one that is not in the menu at all. Items without an object name are not
            // recorded, though their captions still form part of the paths below them.
            paths->insert(a->objectName(), path);
            if (shown)
                reachable->insert(a->objectName());
        }
        // Hidden submenus are walked as well, so that the items inside are still found and listed
        // with their paths.
        if (a->menu())
            walkMenu(a->menu(), path, paths, reachable, shown);
    }
}

// Checked in every row of menuVisibility(), whatever the client or flag. An item that becomes
// conditional has to move from here to Conditional and into the rows that show it.
const QStringList AlwaysShown = {"mnuDailyCollectionAll",
                                 "mnuDetailed",
                                 "mnuORSequence",
                                 "mnuDailyCashReport",
                                 "mnuListOfPayments",
                                 "mnuCancelledReceipt",
                                 "mnuDailyCashCollection",
                                 "mnuDailyCashReportSummary",
                                 "MnuDailyReportSummabyByORRange",
                                 "mnuCreditCardReport",
                                 "mnuChecksReport",
                                 "mnuCM",
                                 "mnuRV",
                                 "mnuListofTrans",
                                 "mnuReportOutstandingTR",
                                 "mnuPostedTemporaryReceipts",
                                 "mnuPerDoc",
                                 "mnuByDoc",
                                 "mnuPO",
                                 "mnuPOByDoctor",
                                 "mnuMonthlyWT",
                                 "mnuDocVoucher",
                                 "mnuDoctorsSummary",
                                 "mnuQuarterlyList",
                                 "mnuWithholdingTaxOnProfFee",
                                 "mnuYearEndAlphalist",
                                 "mnuYearEndAlphalistQuarterly"};
// These must exist in the menu and yet stay out of reach in every row. Some are found by their own
// flag and some by a hidden parent; the test does not tell which.
const QStringList NeverShown = {"mnuD",
                                "mnuDV",
                                "mnuUB",
                                "mnuUBDetail",
                                "mnuUBSummary",
                                "mnuUploadView",
                                "mnuRefund",
                                "mnuAccounting",
                                "mnuPrepareCashReceipts",
                                "mnuViewCashReceipts"};
// Added to the expected items of the BEXUT row alone. Being part of Conditional, they must be
// hidden in all other rows.
const QStringList BexutOnly = {"mnuCashRegisterSummary",
                               "mnuDoctorsUtilizationReport",
                               "mnuListofReceipts",
                               "mnuListofOfficialReceipts",
                               "mnuListofOfficialReceiptsDepartment",
                               "mnuReportsDeposits",
                               "mnuOtherPaymentsReport",
                               "mnuDailyCashRegister",
                               "mnuDailyOPDCashCollection",
                               "mnuCashAssessmentReport",
                               "mnuPettyCashReport",
                               "mnuScheduleofDiscounts",
                               "mnuSummaryOfDiscounts"};
// The same for the IPU row. Its list holds submenus as well as the items inside them, since both
// have names and both are checked.
const QStringList IpuOnly = {"mnuPerDept", "mnuMonthlyCollection", "mnuPharmaDiscount",
                             "mnuPharmaDiscountSum", "mnuPharmaDiscountDet"};
// Every item some client or flag shows; the rest of them stay hidden.
const QStringList Conditional = QStringList {"mnuORDetailed",
                                             "mnuDailyCollectionVat",
                                             "mnuDailyCollectionNonVat",
                                             "mnuMirvane",
                                             "mnuDailyCollectionRangeOR",
                                             "mnuDailyORRange",
                                             "mnuReportsDailyCollection",
                                             "mnuPharmacyCash",
                                             "mnuDeptDiscount"}
        + BexutOnly + IpuOnly;

} // namespace

// Lets a data column hold Answers inside a QVariant. The macro has to stand outside the unnamed
// namespace and ahead of the first addColumn<Answers>() and QFETCH.
Q_DECLARE_METATYPE(Answers)

class tst_reportlaunchers : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    // Replaced in init(), so each test row starts with a full set of reports and no exports from
    // the row before. Replacing the pointer deletes the earlier folder with its contents.
    std::unique_ptr<QTemporaryDir> m_reports;
    std::unique_ptr<QTemporaryDir> m_home;
    // The HOME of the process, kept so that cleanup() can undo the change made by init().
    QByteArray m_previousHome;

    // Each open report viewer is a subwindow of the main window's MDI area, so counting them tells
    // whether a launch opened one.
    QList<QMdiSubWindow *> viewers(frmMainCashier &w) { return w.MdiArea()->subWindowList(); }

    // The launcher run with the dialog answered; `exports` answers the export questions.
    void run(frmMainCashier &w, const QString &item, const Answers &answers,
             QStringList *shown = nullptr, QList<ui::Answer> exports = {})
    {
        // Takes the list of controls for callers that pass no shown, since answer() writes to it
        // without testing for null.
        QStringList ignored;
        // The script is filled before the launch because the dialog and the questions come up
        // while the launcher is still running. The lambda holds references to answers and ignored,
        // which is sound as both outlive the launch.
        UiScript script;
        script.ExpectDialog(dialogOf(item),
                            [&](QWidget *d) { answer(d, answers, shown ? shown : &ignored); });
        // Queued after the dialog, in the order of the list: for PENUX the first answer goes to
        // the runner's question and the second to the launcher's.
        for (ui::Answer a : exports)
            expectExportQuestion(script, a);
        launch(w, item);
        // Checked right after the launch, so that a dialog or question which never came up fails
        // the test instead of passing unnoticed.
        QVERIFY2(script.Done(), qPrintable(item));
    }

private slots:
    void initTestCase()
    {
        // The database is opened once for all tests; the sign-in and the state are set again for
        // each row in init().
        db.Open(true);
        m_previousHome = qgetenv("HOME");
    }

    void init()
    {
        // Signs in employee 0001 first. The state set below then replaces whatever signing in put
        // in the same fields.
        db.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        // Kept different from the signed-in 0001 so that the values show which of the two a
        // launcher passes: most give 0009, while the bank instruction gives 0001.
        st.CollectorID = QStringLiteral("0009"); // logged in as another collector
        // The cut-off and server dates differ by a day, so the start date in a report reveals
        // which one the dialog was prepared with. Both are written without leading zeros, while
        // the reports are expected to get 03/04/2027 and 03/05/2027.
        st.CutOffDate = QStringLiteral("3/4/2027");
        st.ServerDate = QStringLiteral("3/5/2027 9:00:00 AM");
        st.HospitalName = Name;
        st.HospitalAddress = Address;
        // A client with no special treatment in these tests. Tests for another client overwrite it
        // before they build the main window.
        st.ClientName = QStringLiteral("DEMO");
        m_reports = std::make_unique<QTemporaryDir>();
        // The file object ends with each pass of the loop, which closes and flushes the report
        // before any launcher can open it.
        for (const QString &file : ReportFiles) {
            QFile f(m_reports->filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(minimalReport(QFileInfo(file).completeBaseName()));
        }
        // The path has no separator at its end. fileChecks() relies on this when it expects the
        // file name, with its own backslash, to follow directly.
        st.ReportPath = m_reports->path();
        // The documents folder of a user of our own.
        m_home = std::make_unique<QTemporaryDir>();
        // On Linux, Qt finds the documents folder from HOME and the user-dirs file under
        // XDG_CONFIG_HOME. Pointing both at an empty folder makes it m_home's Documents and keeps
        // test exports out of the real user's files.
        qputenv("HOME", m_home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral(".config")).toUtf8());
    }

    void cleanup()
    {
        reports::testing::SetFolderWritableCheck({});
        qputenv("HOME", m_previousHome);
        qunsetenv("XDG_CONFIG_HOME");
        // Set only by directPrintStillOpensTheViewer(); removed here so that it cannot redirect
        // printing in later tests.
        qunsetenv("CASHIER_PRINT_TO_PDF");
        // Comes last and drops the state of the row just run, CurrentReport included, which
        // cancelOpensNothing() needs to find unset.
        ResetState();
    }

    void launchers_data()
    {
        // The values of a row are matched to these columns by position and type, so a new column
        // means a new value in every row. Plain string literals are taken as QString.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("prepared"); // dialog controls shown
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("exportOffered");

        // The two shift controls of frmReportDate. Rows that use this list expect the launcher to
        // leave them on view; the cancelled receipts row, with the same dialog, expects them gone.
        const QStringList reportDateControls = {"cmbShift", "optReportOption(2)"};
        const QString collection = QStringLiteral("Daily Collection Report");
        const QString vatTitle = QStringLiteral("Daily Collection Report - (With VAT)");
        // The shift captions as the reports receive them. They follow the entry chosen: Shift(0)
        // gives the morning and Shift(1) the afternoon.
        const QString morning = QStringLiteral("06:00 AM - 02:00 PM");
        const QString afternoon = QStringLiteral("02:00 PM - 10:00 PM");

        // Shows how to read the values: start date, encoder, shift code, address, the collector of
        // the state, shift name, end date. The two empty strings stand for all encoders and all
        // shifts, and the end date repeats the start date because nothing was answered.
        QTest::newRow("Summary, all encoders and shifts")
                << "DEMO"
                << "mnuDailyCollectionAll" << Answers() << QStringList()
                << "DailyCollectionReport.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts", "03/04/2027"}
                << QStringList() << collection << false;
        // The Month subreport shows how the weekly boxes travel. "1500.50" from txtWeek(0) arrives
        // as the number 1500.5 and the three amounts after it, left alone, as 0. "Week A" from
        // txtWeek1(4) takes the place of the first week's caption while the other four keep their
        // defaults, and txtWeek(4) supplies the closing 75.
        QTest::newRow("Summary, FURDIL: over deposits, end date and the month")
                << "FURDIL"
                << "mnuDailyCollectionAll"
                << Answers()
                           .Collector(" 0001 ")
                           .Shift(1)
                           .Box("chkWithOD", true)
                           .EndDate(QDate(2027, 3, 6))
                           .Typed("txtWeek(0)", "1500.50")
                           .Typed("txtWeek1(4)", "Week A")
                           .Typed("txtWeek(4)", "75")
                << QStringList {"Label2", "dtpEndDate", "chkWithOD"}
                << "DailyCollectionReport_withOD.rpt"
                << QStringList {"03/04/2027", "0001", "2", Address, "0009", afternoon, "03/06/2027"}
                << QStringList {"Month: 03/04/2027|0001|2|0009|03/04/2027|1500.5|0|0|0|Week "
                                "A|2nd Week|3rd Week|4th Week|5th Week|75"}
                << collection << false;
        // The same dialog controls as FURDIL, yet the Month subreport gets no values. With the
        // over-deposits box left alone the plain report is opened.
        QTest::newRow("Summary, YEV: no month")
                << "YEV"
                << "mnuDailyCollectionAll" << Answers()
                << QStringList {"Label2", "dtpEndDate", "chkWithOD"} << "DailyCollectionReport.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts", "03/04/2027"}
                << QStringList() << collection << false;
        // The first row where the launcher offers an export: the same item asks nothing for DEMO,
        // FURDIL or YEV.
        QTest::newRow("Summary, ZENT with over deposits")
                << "ZENT"
                << "mnuDailyCollectionAll" << Answers().Box("chkWithOD", true)
                << QStringList {"Label2", "dtpEndDate", "chkWithOD"}
                << "DailyCollectionReport_withOD.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts", "03/04/2027"}
                << QStringList() << collection << true;
        // The detailed report takes six values and no end date, so the end-date controls are not
        // expected in the dialog either.
        QTest::newRow("Detailed, per encoder and shift")
                << "DEMO"
                << "mnuDetailed" << Answers().Collector("0001").Shift(0) << QStringList()
                << "DailyCollectionReportDetailed.rpt"
                << QStringList {"03/04/2027", "0001", "1", Address, "0009", morning}
                << QStringList() << collection << false;
        QTest::newRow("Detailed, FURDIL")
                << "FURDIL"
                << "mnuDetailed" << Answers() << QStringList()
                << "DailyCollectionReportDetailed_Fanduro.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts"}
                << QStringList() << collection << false;
        // ZENT gets the over-deposits box here but, unlike in its summary, no end date.
        QTest::newRow("Detailed, ZENT with over deposits")
                << "ZENT"
                << "mnuDetailed" << Answers().Box("chkWithOD", true) << QStringList {"chkWithOD"}
                << "DailyCollectionReportDetailed_withOD.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts"}
                << QStringList() << collection << true;
        QTest::newRow("Detailed - By OR")
                << "FURDIL"
                << "mnuORDetailed" << Answers() << QStringList()
                << "DailyCollectionReportDetailedByOR_Fanduro.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts"}
                << QStringList() << collection << false;
        // One report serves all three items and is told apart by its first value: "V", an empty
        // string or "M". That moves the start date to second place. The title is the same for all
        // three, including the non-VAT item.
        for (const auto &[item, series] :
             {std::pair {"mnuDailyCollectionVat", "V"}, std::pair {"mnuDailyCollectionNonVat", ""},
              std::pair {"mnuMirvane", "M"}})
            QTest::newRow(item) << "DEMO" << item << Answers() << QStringList()
                                << "DailyCollectionReportVatNonVat.rpt"
                                << QStringList {series, "03/04/2027", "", "", Address, "0009"}
                                << QStringList() << vatTitle << false;
        // Starts at the server date and passes no collector of the state: the shift name follows
        // the address directly.
        QTest::newRow("Tabular, per shift: the shift name as it stands")
                << "LOPX"
                << "mnuReportsDailyCollection" << Answers().Shift(0) << reportDateControls
                << "DailyCollection.rpt" << QStringList {"03/05/2027", "", "1", Address, morning}
                << QStringList() << "Total Collection of the Day" << false;
        // Both subreports end with the encoder typed in the dialog, 0001, where the per-department
        // subreports carry the state's 0009 in that place.
        QTest::newRow("OR sequence with its two subreports")
                << "DEMO"
                << "mnuORSequence" << Answers().Collector(" 0001 ") << reportDateControls
                << "DailyCollectionPerORSequence.rpt"
                << QStringList {"03/05/2027", "0001", "", Name, Address}
                << QStringList {"CHECKS: 03/05/2027|0001||0001",
                                "CREDIT CARD: 03/05/2027|0001||0001"}
                << collection << false;
        // The detail box, captioned SUMMARY for this launcher, chooses the file: ticked opens the
        // per-revenue summary and cleared the plain one in the next row. The values have the same
        // layout in both, with the end date last.
        QTest::newRow("Daily cash report, SUMMARY ticked")
                << "DEMO"
                << "mnuDailyCashReport"
                << Answers().Box("chkDetail", true).EndDate(QDate(2027, 3, 6))
                << QStringList {"Label2", "dtpEndDate", "SUMMARY"} << "DailySummary_PerRevenue.rpt"
                << QStringList {Name, Address, "03/04/2027", "",
                                "",   "0009",  "All Shifts", "03/06/2027"}
                << QStringList() << "Daily Cash Report" << false;
        QTest::newRow("Daily cash report")
                << "DEMO"
                << "mnuDailyCashReport" << Answers()
                << QStringList {"Label2", "dtpEndDate", "SUMMARY"} << "DailySummary.rpt"
                << QStringList {Name, Address, "03/04/2027", "",
                                "",   "0009",  "All Shifts", "03/04/2027"}
                << QStringList() << "Daily Cash Report" << false;
        // The export is offered here even for DEMO, so this launcher's offer does not depend on
        // the client as the collection reports' offer does.
        QTest::newRow("List of Payments")
                << "DEMO"
                << "mnuListOfPayments" << Answers() << reportDateControls << "IssuedORAll.rpt"
                << QStringList {"03/05/2027", "", Address} << QStringList() << "List of Payments"
                << true;
        // Midnight as the end time is turned into the last moment of the chosen day: 12/31/2026 at
        // 00:00 arrives as "12/31/2026 23:59:59.99". Without that, the closing day's receipts
        // would fall outside the range.
        QTest::newRow("List of Payments, GAVREN to the end of the day at midnight")
                << "GAVREN"
                << "mnuListOfPayments"
                << Answers().EndDate(QDate(2026, 12, 31)).EndTime(QTime(0, 0))
                << QStringList {"Label2", "dtpEndDate", "dtpEndTime", "cmbShift",
                                "optReportOption(2)"}
                << "IssuedORAll_GAVREN.rpt"
                << QStringList {"03/05/2027", "", Address, "12/31/2026 23:59:59.99"}
                << QStringList() << "List of Payments" << true;
        // This dialog gains an end date and loses its shift controls; the encoder, empty here, is
        // passed last.
        QTest::newRow("Cancelled receipts")
                << "DEMO"
                << "mnuCancelledReceipt" << Answers().EndDate(QDate(2027, 3, 7))
                << QStringList {"Label2", "dtpEndDate"} << "RefnumCancellationReport.rpt"
                << QStringList {Name, Address, "03/05/2027", "03/07/2027", ""} << QStringList()
                << "List of Cancelled Receipt" << false;
        // IPU's list splits the night shift, and this is the caption of its evening half. The row
        // picks entry 2 and expects the code "P", not the number 3.
        const QString overnight = QStringLiteral("10:00 PM - 06:00 AM (PM)");
        QTest::newRow("Per department, IPU's evening half, card ticked by default")
                << "IPU"
                << "mnuPerDept" << Answers().Shift(2) << QStringList {"chkCard"}
                << "CollectionSummaryperDept_Card.rpt"
                << QStringList {"03/04/2027", "", "P", Address, "0009", overnight}
                << QStringList {"CHECKS: 03/04/2027||P|0009", "CREDIT CARD: 03/04/2027||P|0009",
                                "Summary: |P|0009|03/04/2027"}
                << collection << false;
        // Ticking the detail box while chkCard keeps its default opens the detailed card report.
        // The Summary subreport takes its values in another order than the two before it: encoder,
        // shift, collector, then the date.
        QTest::newRow("Per department, detailed")
                << "IPU"
                << "mnuPerDept" << Answers().Box("chkDetail", true) << QStringList {"chkCard"}
                << "CollectionDetailedperDept_Card.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts"}
                << QStringList {"CHECKS: 03/04/2027|||0009", "CREDIT CARD: 03/04/2027|||0009",
                                "Summary: ||0009|03/04/2027"}
                << collection << false;
        // Clearing chkCard changes only the file; the values and all three subreports stay as they
        // are with the card.
        QTest::newRow("Per department, without the card")
                << "IPU"
                << "mnuPerDept" << Answers().Box("chkCard", false) << QStringList {"chkCard"}
                << "CollectionSummaryperDept_New.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts"}
                << QStringList {"CHECKS: 03/04/2027|||0009", "CREDIT CARD: 03/04/2027|||0009",
                                "Summary: ||0009|03/04/2027"}
                << collection << false;
        // The end date is added at the end of the main values and of every subreport's values, so
        // all four cover the same range.
        QTest::newRow("Monthly per department")
                << "IPU"
                << "mnuMonthlyCollection" << Answers().EndDate(QDate(2027, 3, 31))
                << QStringList {"Label2", "dtpEndDate"}
                << "CollectionSummaryperDept_New_WithRange.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts", "03/31/2027"}
                << QStringList {"CHECKS: 03/04/2027|||0009|03/31/2027",
                                "CREDIT CARD: 03/04/2027|||0009|03/31/2027",
                                "Summary: ||0009|03/04/2027|03/31/2027"}
                << "Monthly Collection Report" << false;
        // With no end date answered, the range is the single day 03/04/2027, in the subreports as
        // well.
        QTest::newRow("Monthly per department, detailed")
                << "IPU"
                << "mnuMonthlyCollection" << Answers().Box("chkDetail", true)
                << QStringList {"Label2", "dtpEndDate"}
                << "CollectionDetailedperDept_Card_WithRange.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts", "03/04/2027"}
                << QStringList {"CHECKS: 03/04/2027|||0009|03/04/2027",
                                "CREDIT CARD: 03/04/2027|||0009|03/04/2027",
                                "Summary: ||0009|03/04/2027|03/04/2027"}
                << "Monthly Collection Report" << false;
        // Both boxes are ticked and the same summary file still opens, with no subreport values.
        QTest::newRow("Departmental discount, whatever the boxes say")
                << "QENDAROV"
                << "mnuDeptDiscount" << Answers().Box("chkDetail", true).Box("chkCard", true)
                << QStringList {"chkCard"} << "CollectionSummaryperDept_Discount.rpt"
                << QStringList {"03/04/2027", "", "", Address, "0009", "All Shifts"}
                << QStringList() << collection << false;
        // "All Encoders" is chosen, yet the second value is 0001: this launcher passes the
        // signed-in employee's number and name whatever the option says. The collector's place,
        // the fifth value, is left empty.
        QTest::newRow("Bank instruction: the signed-in employee")
                << "DEMO"
                << "ShowBankInstructionReport" << Answers() << reportDateControls
                << "BankInstruction.rpt"
                << QStringList {"03/05/2027", "0001", "", Address, "", "Maria Reyes"}
                << QStringList() << "Bank Instruction" << false;
    }

    void launchers()
    {
        QFETCH(QString, client);
        QFETCH(QString, item);
        QFETCH(Answers, answers);
        QFETCH(QStringList, prepared);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreports);
        QFETCH(QString, title);
        QFETCH(bool, exportOffered);
        // Set before the main window is built, so that both the window and the launcher work for
        // this client.
        State().ClientName = client;
        frmMainCashier w;
        QStringList shown;
        // Where an export is offered the answer is No. Where none is expected the script holds no
        // question, so launchers_data also records which clients are not asked.
        run(w, item, answers, &shown,
            exportOffered ? QList<ui::Answer> {ui::Answer::No} : QList<ui::Answer> {});
        // A failed comparison ends the test here. The dialog is compared first because wrongly
        // prepared controls would explain wrong values further down.
        QCOMPARE(shown, prepared);
        // The report last opened is left in the state, and its values are read from there and not
        // from the viewer.
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        // Only the file name is compared, since the folder is a temporary one that differs in
        // every run.
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(), file);
        QCOMPARE(GivenValues(*rpt), values);
        QCOMPARE(givenSubreports(*rpt), subreports);
        QCOMPARE(viewers(w).size(), 1);
        QCOMPARE(viewers(w).first()->widget()->windowTitle(), title);
        // Answered No: nothing is written.
        QCOMPARE(QDir(m_reports->path()).entryList({"*.xls"}, QDir::Files), QStringList());
    }

    void cancelOpensNothing_data()
    {
        // The same fifteen launchers as in launchers_data; a new one belongs in both lists.
        QTest::addColumn<QString>("item");
        for (const char *item :
             {"mnuDailyCollectionAll", "mnuDetailed", "mnuORDetailed", "mnuDailyCollectionVat",
              "mnuDailyCollectionNonVat", "mnuMirvane", "mnuReportsDailyCollection",
              "mnuORSequence", "mnuDailyCashReport", "mnuListOfPayments", "mnuCancelledReceipt",
              "mnuPerDept", "mnuMonthlyCollection", "mnuDeptDiscount", "ShowBankInstructionReport"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }

    void cancelOpensNothing()
    {
        QFETCH(QString, item);
        // The exporting clients too: no question either.
        State().ClientName = QStringLiteral("ZENT");
        // ZENT is asked about exporting in its collection reports, so a question that came up in
        // spite of Cancel would show here. The script expects the dialog and nothing more.
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(dialogOf(item),
                            [](QWidget *d) { Press(d, QStringLiteral("cmdCancel")); });
        launch(w, item);
        QVERIFY(script.Done());
        // Neither a report in the state nor a viewer: Cancel has to end the launch before the
        // report is opened, not just before it is shown.
        QVERIFY(!State().CurrentReport);
        QVERIFY(viewers(w).isEmpty());
    }

    void directPrintStillOpensTheViewer()
    {
        QTemporaryDir printed;
        // Sends anything printed to a folder the test can look into; cleanup() removes the
        // setting.
        qputenv("CASHIER_PRINT_TO_PDF", printed.path().toUtf8());
        State().DirectPrint = true;
        frmMainCashier w;
        // Default answers are enough, as only what happens after View matters here.
        run(w, QStringLiteral("mnuDailyCollectionAll"), {});
        QCOMPARE(viewers(w).size(), 1);
        QVERIFY(State().CurrentReport);
        // The folder stays empty: with DirectPrint on, this launcher still shows the report and
        // prints nothing by itself.
        QCOMPARE(QDir(printed.path()).entryList(QDir::Files), QStringList());
    }

    void runnerAsksFirstForItsClients()
    {
        // PENUX: the runner's own question, then the launcher's after the viewer.
        State().ClientName = QStringLiteral("PENUX");
        frmMainCashier w;
        // Two questions for one launch, both answered No, and still a single viewer. With only one
        // answer in the list the second question would be unexpected.
        run(w, QStringLiteral("mnuListOfPayments"), {}, nullptr, {ui::Answer::No, ui::Answer::No});
        QCOMPARE(viewers(w).size(), 1);
    }

    void exports_data()
    {
        // Every row answers Yes. The writable column decides which folder receives the file, and
        // spreadsheet tells a real workbook from plain text; both kinds are named ".xls".
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("name"); // without the date and ".xls"
        QTest::addColumn<bool>("spreadsheet");

        QTest::newRow("List of Payments beside the report")
                << "DEMO"
                << "mnuListOfPayments" << Answers() << true << "IssuedORAll" << true;
        QTest::newRow("GAVREN's list of payments")
                << "GAVREN"
                << "mnuListOfPayments" << Answers() << true << "IssuedORAll_GAVREN" << true;
        // The same export as in the first row, with only the folder changed.
        QTest::newRow("read-only report folder: the documents folder")
                << "DEMO"
                << "mnuListOfPayments" << Answers() << false << "IssuedORAll" << true;
        // The launch opens DailyCollectionReport_withOD.rpt, as launchers_data shows, but the
        // export is named after the plain report, without "_withOD".
        QTest::newRow("ZENT's summary with over deposits, as plain text")
                << "ZENT"
                << "mnuDailyCollectionAll" << Answers().Box("chkWithOD", true) << true
                << "DailyCollectionReport" << false;
        QTest::newRow("ZENT's detailed report")
                << "ZENT"
                << "mnuDetailed" << Answers() << true << "DailyCollectionReportDetailed" << false;
    }

    void exports()
    {
        QFETCH(QString, client);
        QFETCH(QString, item);
        QFETCH(Answers, answers);
        QFETCH(bool, writable);
        QFETCH(QString, name);
        QFETCH(bool, spreadsheet);
        State().ClientName = client;
        const QString reportFolder = QFileInfo(m_reports->path()).absoluteFilePath();
        // Only the answer of the check is replaced; the folder itself can still be written to.
        // That gives the later look for .xls files there its meaning: it is empty because the
        // export went elsewhere.
        if (!writable)
            reports::testing::SetFolderWritableCheck(
                    [reportFolder](const QString &folder) { return folder != reportFolder; });
        const QString folder
                = writable ? reportFolder : m_home->filePath(QStringLiteral("Documents"));
        // The full path is needed before the launch, since the success message quotes it.
        const QString path = QDir(folder).filePath(name + today() + QStringLiteral(".xls"));

        frmMainCashier w;
        // run() is not used here because the success message has to be queued as well, after the
        // question that leads to it.
        UiScript script;
        script.ExpectDialog(dialogOf(item), [&](QWidget *d) {
            QStringList shown;
            answer(d, answers, &shown);
        });
        expectExportQuestion(script, ui::Answer::Yes);
        script.ExpectBox(QStringLiteral("Report was successfully exported to ") + path,
                         ui::OKOnly | ui::Information, QStringLiteral("Information"),
                         ui::Answer::OK);
        launch(w, item);
        QVERIFY(script.Done());
        // Exporting does not replace the viewer; the report stays open in it.
        QCOMPARE(viewers(w).size(), 1);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // The file must exist in the documents folder alone, not in both places.
        if (!writable)
            QCOMPARE(QDir(reportFolder).entryList({"*.xls"}, QDir::Files), QStringList());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A workbook in the old .xls format is an OLE compound file and starts with these four
        // bytes. A text export does not, so the contents are judged and not the extension.
        const bool ole = bytes.startsWith("\xD0\xCF\x11\xE0");
        QCOMPARE(ole, spreadsheet);
        // Follows the dialog each item uses: the List of Payments starts at the server date,
        // ZENT's collection reports at the cut-off date.
        const QString firstDate = item == QLatin1String("mnuListOfPayments")
                ? QStringLiteral("03/05/2027")
                : QStringLiteral("03/04/2027");
        // For text it is enough to find the report's detail line in the bytes. A form feed would
        // mark a page break, so its absence shows that the export was not split into pages.
        if (!spreadsheet) {
            QVERIFY2(bytes.contains(("Values " + firstDate).toLatin1()), bytes.constData());
            // One unbroken run of lines.
            QVERIFY(!bytes.contains('\f'));
            return;
        }
        // Only the reading of cells depends on this Python module. By now the file's place, its
        // message and its format have been checked, so a skip here loses just the contents.
        if (!testsupport::HaveXlrd())
            QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
        const QStringList cells = testsupport::XlsCells(path);
        QVERIFY2(!cells.isEmpty(), "xlrd could not read the export");
        QCOMPARE(cells.first(), QStringLiteral("80"));
        // The cells are joined before the search, so the test does not depend on which cell holds
        // the detail line.
        QVERIFY2(cells.join(QLatin1Char('|')).contains(QStringLiteral("Values ") + firstDate),
                 qPrintable(cells.join(QLatin1Char('|'))));
    }

    void failedExportIsReported()
    {
        // The export file's place is taken by a folder: the error shows, no success, and
        // the viewer stays.
        QVERIFY(QDir(m_reports->path())
                        .mkdir(QStringLiteral("IssuedORAll") + today() + QStringLiteral(".xls")));
        // With a folder under the very name of the export, creating the file must fail on any
        // system, without touching permissions.
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportDate"),
                            [](QWidget *d) { Press(d, QStringLiteral("cmdView")); });
        expectExportQuestion(script, ui::Answer::Yes);
        // The error's wording comes from outside the launcher, so only its style is fixed here: a
        // critical box with OK.
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        launch(w, QStringLiteral("mnuListOfPayments"));
        QVERIFY(script.Done());
        // Since the text above is left open, this makes sure that the last box was not the success
        // message after all.
        QVERIFY(!script.Shown().last().Text.startsWith(QStringLiteral("Report was")));
        // The viewer opens before the export is tried, so a failed export leaves it in place.
        QCOMPARE(viewers(w).size(), 1);
    }

    void missingReportIsReported()
    {
        // init() has just written this file, so its removal affects this row alone.
        QVERIFY(QFile::remove(m_reports->filePath(QStringLiteral("DailyCollection.rpt"))));
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportDate"),
                            [](QWidget *d) { Press(d, QStringLiteral("cmdView")); });
        // As in the failed export, the style is checked and the text left open.
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        launch(w, QStringLiteral("mnuReportsDailyCollection"));
        QVERIFY(script.Done());
        QVERIFY(viewers(w).isEmpty());
        // overrideCursor() is null when no override is active. A launcher that set a wait cursor
        // and left on the error path without restoring it would fail here.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void itemsSitUnderTheirCaptionPaths()
    {
        frmMainCashier w;
        QHash<QString, QString> paths;
        QSet<QString> reachable;
        // Starts below the Reports menu, so paths begin with its first level. reachable is filled
        // too, but only the paths matter in this test.
        walkMenu(w.Menu(QStringLiteral("mnuReports")), QString(), &paths, &reachable, true);
        const QString collection = QStringLiteral("Daily Reports > Daily Collection Report > ");
        // A selection of items from each part of the menu, not the full list. Items hidden for
        // most clients can be included because walkMenu() records hidden ones too.
        const QList<std::pair<QString, QString>> expected = {
                {"mnuDailyCollectionAll", collection + "Summary"},
                {"mnuDetailed", collection + "Detailed"},
                {"mnuORDetailed", collection + "Detailed - By OR"},
                {"mnuDailyCollectionVat", collection + "With VAT "},
                {"mnuDailyCollectionNonVat", collection + "Non-VAT"},
                {"mnuMirvane", collection + "Mirvane"},
                {"mnuDailyCollectionRangeOR", collection + "With OR Range"},
                {"mnuDailyORRange", collection + "By OR Number"},
                {"mnuReportsDailyCollection", "Daily Reports > Daily Collection Report (Tabular)"},
                {"mnuORSequence", "Daily Reports > Daily Collection Report by OR Sequence"},
                {"mnuDailyCashReport", "Daily Reports > Daily Cash Report"},
                {"mnuListOfPayments", "Daily Reports > List of Payments"},
                {"mnuCancelledReceipt", "Daily Reports > List of Cancelled Receipt"},
                {"mnuPerDept", "Daily Reports > Daily Collection Summary Per Department"},
                {"mnuMonthlyCollection",
                 "Daily Reports > Monthly Collection Summary Per Department"},
                {"mnuDeptDiscount", "Daily Reports > Departmental Discount"},
                {"mnuChecksReport", "Daily Reports > Checks"},
                {"mnuCreditCardReport", "Daily Reports > Credit Card"},
                {"mnuCashRegisterSummary", "Daily Reports > Cash Register Summary"},
                {"mnuListofOfficialReceiptsDepartment",
                 "Daily Reports > List of Official Receipts > By Department"},
                {"mnuReportsDeposits", "Daily Reports > List of &Deposits"},
                {"MnuDailyReportSummabyByORRange",
                 "Daily Reports > Daily Cash Report Summary By OR Range"},
                {"mnuCM", "Credit Memo Report"},
                {"mnuRV", "Refund Voucher"},
                {"mnuListofTrans", "List of Transactions"},
                {"mnuSummaryOfDiscounts", "Summary of Discounts"},
                {"mnuPharmaDiscountSum", "Pharmacy Cash Sales Discounts > Summary"},
                {"mnuPostedTemporaryReceipts",
                 "Temporary Receipt Reports > Posted Temporary Receipts"},
                {"mnuDoctorsSummary", "Doctor's Report > By Period > Doctors Report Summary"},
                {"mnuWithholdingTaxOnProfFee",
                 "Doctor's Report > Quarterly > Withholding Tax on Professional Fees Per Quarter"},
                {"mnuYearEndAlphalist",
                 "Doctor's Report > Annual Reports > Year End Alphalist of "
                 "Physician on Professional Fees"},
                {"mnuDoctorsUtilizationReport", "Doctor's Report > Doctors Utilization"},
                {"mnuUBSummary", "Doctors' Report for Dozur Ozud > Summary"},
                {"mnuViewCashReceipts", "&Accounting > &View Cash Receipts"},
        };
        // An item that is not found yields text such as "<missing mnuCM>", so the failure names it
        // instead of comparing with an empty string.
        for (const auto &[name, path] : expected)
            QCOMPARE(paths.value(name, QStringLiteral("<missing %1>").arg(name)), path);
    }

    void menuVisibility_data()
    {
        QTest::addColumn<QString>("client");
        // Letters in one string, so a row can set either flag, both or neither.
        QTest::addColumn<QString>("flags"); // V IsSepORVAT, M IsMirvaneOR
        QTest::addColumn<QStringList>("shown"); // of the conditional items

        // The baseline: without a special client or flag, only one conditional item is shown. The
        // other rows add to it, except the separate VAT series.
        QTest::newRow("another client") << "DEMO"
                                        << "" << QStringList {"mnuDailyORRange"};
        QTest::newRow("IPU") << "IPU"
                             << "" << QStringList {"mnuDailyORRange"} + IpuOnly;
        QTest::newRow("QENDAROV") << "QENDAROV"
                                  << "" << QStringList {"mnuDailyORRange", "mnuDeptDiscount"};
        QTest::newRow("BEXUT") << "BEXUT"
                               << "" << QStringList {"mnuDailyORRange"} + BexutOnly;
        QTest::newRow("LOPX") << "LOPX"
                              << ""
                              << QStringList {"mnuDailyORRange", "mnuReportsDailyCollection",
                                              "mnuPharmacyCash"};
        QTest::newRow("FURDIL") << "FURDIL"
                                << "" << QStringList {"mnuDailyORRange", "mnuORDetailed"};
        // The one row without mnuDailyORRange: with separate series, mnuDailyCollectionRangeOR is
        // expected in its place.
        QTest::newRow("separate VAT series")
                << "DEMO"
                << "V"
                << QStringList {"mnuDailyCollectionVat", "mnuDailyCollectionNonVat",
                                "mnuDailyCollectionRangeOR"};
        // Unlike the VAT flag, this one adds its item and leaves mnuDailyORRange on view.
        QTest::newRow("sponsor series") << "DEMO"
                                        << "M" << QStringList {"mnuDailyORRange", "mnuMirvane"};
    }

    void menuVisibility()
    {
        QFETCH(QString, client);
        QFETCH(QString, flags);
        QFETCH(QStringList, shown);
        RuntimeState &st = State();
        st.ClientName = client;
        // Both flags are set in every row, to false where the letter is absent, and before the
        // window and its rules read them.
        st.IsSepORVAT = flags.contains(QLatin1Char('V'));
        st.IsMirvaneOR = flags.contains(QLatin1Char('M'));
        frmMainCashier w;
        // Visibility is settled in two steps, the startup rules and then the client's. The test
        // calls both itself and looks at the menu only after the second.
        w.ApplyStartupMenuRules();
        w.ApplyClientMenuRules();
        QHash<QString, QString> paths;
        QSet<QString> reachable;
        walkMenu(w.Menu(QStringLiteral("mnuReports")), QString(), &paths, &reachable, true);
        for (const QString &name : AlwaysShown + shown)
            QVERIFY2(reachable.contains(name), qPrintable(name + " should be shown"));
        // Items this row shows were checked above and are passed over. For the others, being
        // absent from the menu is a failure too, so a renamed item cannot pass as hidden.
        for (const QString &name : NeverShown + Conditional)
            if (!shown.contains(name))
                QVERIFY2(paths.contains(name) && !reachable.contains(name),
                         qPrintable(name + " should be hidden"));
    }

    void fileChecks_data()
    {
        // The enum and the style flags travel as plain integers, which spares declaring them as
        // meta types; fileChecks() turns the check back into its enum.
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::newRow("A") << int(reports::FileCheck::StyleA) << int(ui::OKOnly | ui::Critical)
                           << "Cashier System";
        // The two styles differ in the box, not in the text: the first is critical under the
        // system's name, the second a plain OK box.
        QTest::newRow("B") << int(reports::FileCheck::StyleB) << int(ui::OKOnly) << "Message";
    }

    void fileChecks()
    {
        QFETCH(int, check);
        QFETCH(int, style);
        QFETCH(QString, title);
        // The variable hides the helper launch() inside this test; the runner is called directly,
        // with no menu item or dialog in between.
        reports::ReportLaunch launch;
        launch.ReportFile = QStringLiteral("\\Missing.rpt");
        launch.Check = reports::FileCheck(check);
        launch.Title = QStringLiteral("Missing");
        UiScript script;
        // The folder and the file name are joined as they are, backslash included, and the message
        // must match to the letter, its grammar included.
        script.ExpectBox(m_reports->path() + QStringLiteral("\\Missing.rpt does not exists!"),
                         style, title, ui::Answer::OK);
        // A failed check returns false before a report is opened, so CurrentReport stays unset. No
        // main window exists yet, and none is needed to get this far.
        QVERIFY(!reports::RunLaunch(launch));
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        // A present file passes the check.
        launch.ReportFile = QStringLiteral("\\DAILYCOLLECTION.rpt");
        // The file is now asked for with a backslash and in capitals, though it was written as
        // DailyCollection.rpt, so the runner has to find it despite both, even where file names
        // are case-sensitive. The window is built first because the viewer needs its MDI area.
        frmMainCashier w;
        QVERIFY(reports::RunLaunch(launch));
        QCOMPARE(viewers(w).size(), 1);
    }
};

// Supplies main() with a QApplication, which the dialogs and menus need. The class is declared in
// a source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(tst_reportlaunchers)
#include "tst_reportlaunchers.moc"
