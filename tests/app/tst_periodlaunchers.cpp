// The period reports' launchers of the Reports menu: the dialog each opens, the file, the
// database, the values and subreports in order, the viewer's title, Cancel, the file
// check, and the receipt-number range the OR-range dialog opens with.
#include "app/frmMainCashier.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/RuntimeState.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInReport.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

const QString Name = QStringLiteral("Riverside General Hospital");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");

const QStringList ReportFiles = {
        "CashAssessmentReport.rpt",
        "WithChecksReports.rpt",
        "CreditMemoReport.rpt",
        "DailyReportDetail_Kelb.rpt",
        "Issued_ORAll_OPD_Kelb.rpt",
        "Issued_ORAll_Kelb.rpt",
        "Issued_ORAll_Kelb_Departmental.rpt",
        "ListofTransactions.rpt",
        "OtherPayments.rpt",
        "PettyCashReport.rpt",
        "RefundVoucherReport.rpt",
        "ScheduleofDiscounts.rpt",
        "SummaryofDiscounts.rpt",
        "DailyCollectionReport_WithRangeOR.rpt",
        "CashDailyIncomeSumm.rpt",
        "ReportListOfDeposit.rpt",
        "Cashier_PharmaDiscount_Summary.rpt",
        "Cashier_PharmaDiscount_Detail.rpt",
        "OutstandingTR.rpt",
        "PostedTR.rpt",
};

// Stands in for a shipped report: text parameters, one table for the runner to relocate
// and the petty-cash subreport, so what the launcher gave can be read back.
QByteArray standIn(const QString &name)
{
    return StandInReport(name, 8, {QStringLiteral("PettyCashSub")}, {},
                         QStringLiteral("<tables><table name=\"t\" "
                                        "location=\"Billing.dbo.tbCashORMaster\"/></tables>"));
}

// A default Answers leaves the dialog's own dates in place and picks "All Encoders".
struct Answers
{
    QString collector; // typed with "Per Encoder"; empty: "All Encoders"
    // A default QDate is invalid, and answer() skips an invalid date, so the picker keeps what the
    // dialog opened with.
    QDate start, end;
};

// What the user does in each dialog before View: the dates (when given) and the encoder.
void answer(QWidget *d, const Answers &a)
{
    // The dialogs name their pickers differently, so the object name decides which ones to fill.
    // frmReportRangeORShift matches no branch, and dates given for it are ignored.
    const QString dialog = d->objectName();
    auto setDate = [d](const char *picker, const QDate &date) {
        if (date.isValid())
            Control<QDateEdit>(d, QLatin1String(picker))->setDate(date);
    };
    if (dialog == QLatin1String("frmReportDateRangeShift")) {
        setDate("dtpReportDate(0)", a.start);
        setDate("dtpReportDate(1)", a.end);
    } else if (dialog == QLatin1String("frmSelectDateRange")) {
        setDate("dtpStartDate", a.start);
        setDate("dtpEndDate", a.end);
    } else if (dialog == QLatin1String("frmSelectDate")) {
        // One picker, filled from start. The end is not used, which is why the rows for this
        // dialog pass {} for it.
        setDate("dtpReportDate", a.start);
    }
    // The plain date pickers have no encoder part.
    if (d->findChild<QRadioButton *>(QStringLiteral("optReportOption(1)"))) {
        // One of the two options is clicked explicitly in either case, so the result does not rest
        // on the option the dialog opens with.
        Control<QRadioButton>(d,
                              a.collector.isEmpty() ? QStringLiteral("optReportOption(0)")
                                                    : QStringLiteral("optReportOption(1)"))
                ->click();
        // Typed exactly as given, blanks included: " 0001 " goes into the box, and any trimming is
        // left to the program under test.
        if (!a.collector.isEmpty())
            Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->setText(a.collector);
    }
    // Pressed last, as View takes the dialog's contents as they stand.
    Press(d, QStringLiteral("cmdView"));
}

// The four lists sort the menu items by the dialog they open. dialogOf() looks an item up in the
// first three, and cancelOpensNothing_data() makes a row for each name in the four.
const QStringList RangeItems = {"mnuCashAssessmentReport",
                                "mnuChecksReport",
                                "mnuCM",
                                "mnuDailyCashRegister",
                                "mnuDailyOPDCashCollection",
                                "mnuListofOfficialReceipts",
                                "mnuListofOfficialReceiptsDepartment",
                                "mnuListofTrans",
                                "mnuOtherPaymentsReport",
                                "mnuPettyCashReport",
                                "mnuRV",
                                "mnuScheduleofDiscounts",
                                "mnuSummaryOfDiscounts"};
const QStringList DateItems = {"mnuPharmacyCash", "mnuReportsDeposits"};
const QStringList DateRangeItems = {"mnuPharmaDiscountSum", "mnuPharmaDiscountDet",
                                    "mnuReportOutstandingTR", "mnuPostedTemporaryReceipts"};
const QStringList OrRangeItems = {"mnuDailyCollectionRangeOR", "mnuDailyORRange"};

// The OR-range dialog is the fallback: OrRangeItems is not consulted. An item left out of the
// lists is therefore expected to open frmReportRangeORShift, and its test fails on the wrong
// dialog.
QString dialogOf(const QString &item)
{
    if (RangeItems.contains(item))
        return QStringLiteral("frmReportDateRangeShift");
    if (DateItems.contains(item))
        return QStringLiteral("frmSelectDate");
    if (DateRangeItems.contains(item))
        return QStringLiteral("frmSelectDateRange");
    return QStringLiteral("frmReportRangeORShift");
}

} // namespace

// Needed for Answers to be a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace and after the full definition of the struct.
Q_DECLARE_METATYPE(Answers)

class tst_periodlaunchers : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    // Replaced by init() before each row, which deletes the previous folder with its files. A file
    // removed by missingFileIsReported() is therefore back for the next row.
    std::unique_ptr<QTemporaryDir> m_reports;

    // Counts every MDI subwindow as a viewer, so the checks on its size hold only while the main
    // window opens no subwindow of its own.
    QList<QMdiSubWindow *> viewers(frmMainCashier &w) { return w.MdiArea()->subWindowList(); }

    // The callers check the script as soon as this returns, so the launcher has to finish its
    // dialog within the trigger() call. QVERIFY2 leaves this helper only: on an unknown item name
    // the caller runs on to its own checks.
    void trigger(frmMainCashier &w, const QString &item)
    {
        QAction *a = w.MenuItem(item);
        QVERIFY2(a, qPrintable(item));
        a->trigger();
    }

private slots:
    // The database is opened once for the whole class; the sign-in and the state are renewed for
    // each row in init().
    void initTestCase() { db.Open(true); }

    // The state is filled after SignIn(), so these values stand whatever the sign-in put there.
    // The user's name, Maria Reyes, comes back as a value of the deposits report.
    void init()
    {
        db.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        // Differs from the encoder 0001 that the rows type, so a launcher sending one in place of
        // the other fails the comparison.
        st.CollectorID = QStringLiteral("0009"); // logged in as another collector
        st.CutOffDate = QStringLiteral("3/4/2027");
        st.ServerDate = QStringLiteral("3/5/2027 9:00:00 AM");
        st.HospitalName = Name;
        st.HospitalAddress = Address;
        st.ClientName = QStringLiteral("BEXUT");
        st.NextORNumberV = QStringLiteral("123");
        st.SuffixV = QStringLiteral("V");
        st.NextORNumber = QStringLiteral("4567");
        m_reports = std::make_unique<QTemporaryDir>();
        for (const QString &file : ReportFiles) {
            // Declared inside the loop so that its destructor closes the file on each turn, which
            // puts the contents on disk before a launcher reads them.
            QFile f(m_reports->filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(standIn(QFileInfo(file).completeBaseName()));
        }
        st.ReportPath = m_reports->path();
    }

    // Runs after failed rows too. cancelOpensNothing() needs CurrentReport to be empty at its
    // start, although the launchers() rows before it have filled it.
    void cleanup() { ResetState(); }

    void launchers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreport"); // PettyCashSub's values
        QTest::addColumn<QString>("title");

        const QDate jan1(2024, 1, 1), jan31(2024, 1, 31);
        // No collector, so answer() clicks "All Encoders".
        const Answers january {QString(), jan1, jan31};
        const QString billing = QStringLiteral("Billing");
        // The order is start, end, encoder, hospital name, address. The encoder keeps its place as
        // an empty value with "All Encoders", so the name and address do not move up.
        const QStringList fiveValues = {"01/01/2024", "01/31/2024", "", Name, Address};
        const struct
        {
            const char *item, *file, *title;
        } fiveValued[] = {
                {"mnuCashAssessmentReport", "CashAssessmentReport.rpt", "Cash Assessment Report"},
                {"mnuChecksReport", "WithChecksReports.rpt", "Checks Report"},
                {"mnuDailyCashRegister", "DailyReportDetail_Kelb.rpt",
                 "Daily Cash Register Report"},
                {"mnuDailyOPDCashCollection", "Issued_ORAll_OPD_Kelb.rpt",
                 "Daily Out-Patient Cash Collection"},
                {"mnuListofOfficialReceipts", "Issued_ORAll_Kelb.rpt",
                 "List of Official Receipts - By Official Receipt"},
                {"mnuListofOfficialReceiptsDepartment", "Issued_ORAll_Kelb_Departmental.rpt",
                 "List of Official Receipts - By Department"},
                {"mnuListofTrans", "ListofTransactions.rpt", "List of transactions"},
                {"mnuOtherPaymentsReport", "OtherPayments.rpt", "Other Payments Report"},
                {"mnuScheduleofDiscounts", "ScheduleofDiscounts.rpt",
                 "Schedule of Discounts Report"},
                {"mnuSummaryOfDiscounts", "SummaryofDiscounts.rpt", "Summary of Discounts Report"},
        };
        // The menu item doubles as the row's name. These reports give PettyCashSub nothing, hence
        // the empty list.
        for (const auto &row : fiveValued)
            QTest::newRow(row.item) << row.item << january << row.file << billing << fiveValues
                                    << QStringList() << row.title;

        // " 0001 " is typed and "0001" is expected as the third value, so the blanks are dropped
        // between the dialog and the report.
        QTest::newRow("per encoder: the ID without its blanks")
                << "mnuChecksReport" << Answers {" 0001 ", jan1, jan31} << "WithChecksReports.rpt"
                << billing << QStringList {"01/01/2024", "01/31/2024", "0001", Name, Address}
                << QStringList() << "Checks Report";
        // The dates are neither swapped nor refused: 01/31/2024 goes first and 01/01/2024 second.
        QTest::newRow("a start after the end goes as chosen")
                << "mnuListofTrans" << Answers {QString(), jan31, jan1} << "ListofTransactions.rpt"
                << billing << QStringList {"01/31/2024", "01/01/2024", "", Name, Address}
                << QStringList() << "List of transactions";
        // The end carries 23:59:59.99, so a time during January 31 still falls within the range.
        // There is no encoder value here, and the list has four entries instead of five.
        QTest::newRow("credit memos to the end of the day")
                << "mnuCM" << january << "CreditMemoReport.rpt" << billing
                << QStringList {"01/01/2024", "01/31/2024 23:59:59.99", Name, Address}
                << QStringList() << "Credit Memo Report";
        // An encoder is typed on purpose: the expected values show that 0001 does not reach this
        // report.
        QTest::newRow("refund vouchers to the end of the day, no collector")
                << "mnuRV" << Answers {"0001", jan1, jan31} << "RefundVoucherReport.rpt" << billing
                << QStringList {"01/01/2024", "01/31/2024 23:59:59.99", Name, Address}
                << QStringList() << "Refund Voucher Report";
        // The main report gets the usual five values; the subreport gets the first three of them,
        // without the hospital's name and address.
        QTest::newRow("petty cash with its subreport")
                << "mnuPettyCashReport" << Answers {"0001", jan1, jan31} << "PettyCashReport.rpt"
                << billing << QStringList {"01/01/2024", "01/31/2024", "0001", Name, Address}
                << QStringList {"01/01/2024", "01/31/2024", "0001"} << "Petty Cash Report";
        // The one report here that is moved to another database. Its single value is the chosen
        // date.
        QTest::newRow("pharmacy cash sales on the inventory database")
                << "mnuPharmacyCash" << Answers {QString(), jan31, {}} << "CashDailyIncomeSumm.rpt"
                << "Inventory" << QStringList {"01/31/2024"} << QStringList()
                << "Daily Pharmacy Cash Report";
        // The second value is the user signed in by init(), where most other reports carry the
        // hospital's name.
        QTest::newRow("deposits with the signed-in user's name")
                << "mnuReportsDeposits" << Answers {QString(), jan31, {}}
                << "ReportListOfDeposit.rpt" << billing
                << QStringList {"01/31/2024", "Maria Reyes", Address} << QStringList()
                << "List of Deposits";
        // These two share their values and title, so the file name is what tells one launcher from
        // the other. The date-range dialog has no encoder part, and no empty value stands in for
        // it.
        for (const auto &[item, file] :
             {std::pair {"mnuPharmaDiscountSum", "Cashier_PharmaDiscount_Summary.rpt"},
              std::pair {"mnuPharmaDiscountDet", "Cashier_PharmaDiscount_Detail.rpt"}})
            QTest::newRow(item) << item << january << file << billing
                                << QStringList {"01/01/2024", "01/31/2024", Name, Address}
                                << QStringList() << "Pharmacy Cash Sales Discounts";
        // The address follows the dates directly; the hospital's name is not given.
        for (const auto &[item, file] : {std::pair {"mnuReportOutstandingTR", "OutstandingTR.rpt"},
                                         std::pair {"mnuPostedTemporaryReceipts", "PostedTR.rpt"}})
            QTest::newRow(item) << item << january << file << billing
                                << QStringList {"01/01/2024", "01/31/2024", Address}
                                << QStringList() << "Outstanding TR Request";
    }

    void launchers()
    {
        QFETCH(QString, item);
        QFETCH(Answers, answers);
        QFETCH(QString, file);
        QFETCH(QString, database);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreport);
        QFETCH(QString, title);
        frmMainCashier w;
        UiScript script;
        // The lambda captures by reference, which holds because it runs during trigger() below,
        // while the locals are alive.
        script.ExpectDialog(dialogOf(item), [&](QWidget *d) { answer(d, answers); });
        trigger(w, item);
        QVERIFY2(script.Done(), qPrintable(item));
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        // The folder is a new temporary one for each row, so only the file name is compared.
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(), file);
        QCOMPARE(rpt->Tables().first()->LogOnDatabase(), database);
        QCOMPARE(GivenValues(*rpt), values);
        const report::Report *sub = rpt->FindSubreport(QStringLiteral("PettyCashSub"));
        QVERIFY(sub);
        QCOMPARE(GivenValues(*sub), subreport);
        QCOMPARE(viewers(w).size(), 1);
        QCOMPARE(viewers(w).first()->widget()->windowTitle(), title);
    }

    void cancelOpensNothing_data()
    {
        QTest::addColumn<QString>("item");
        // 13 + 2 + 4 + 2 items make 21 rows, so each launcher in the lists is cancelled once.
        for (const QString &item : RangeItems + DateItems + DateRangeItems + OrRangeItems)
            QTest::newRow(qPrintable(item)) << item;
    }

    void cancelOpensNothing()
    {
        QFETCH(QString, item);
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(dialogOf(item),
                            [](QWidget *d) { Press(d, QStringLiteral("cmdCancel")); });
        trigger(w, item);
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QVERIFY(viewers(w).isEmpty());
    }

    // The text is the same for both rows, but the box is not: the first launcher shows a critical
    // box titled "Cashier System", the second a plain OK box titled "Message".
    void missingFileIsReported_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::newRow("A") << "mnuReportsDeposits"
                           << "ReportListOfDeposit.rpt" << int(ui::OKOnly | ui::Critical)
                           << "Cashier System";
        QTest::newRow("B") << "mnuListofOfficialReceipts"
                           << "Issued_ORAll_Kelb.rpt" << int(ui::OKOnly) << "Message";
    }

    void missingFileIsReported()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(int, style);
        QFETCH(QString, title);
        // remove() returns false for a file that is not there, so this also proves that init() had
        // written it.
        QVERIFY(QFile::remove(m_reports->filePath(file)));
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(dialogOf(item), [](QWidget *d) { answer(d, {}); });
        // Expected after the dialog, since the file is checked once View is pressed. The path is
        // joined with a literal backslash on every platform, so the test builds the text the same
        // way.
        script.ExpectBox(m_reports->path() + QStringLiteral("\\") + file
                                 + QStringLiteral(" does not exists!"),
                         style, title, ui::Answer::OK);
        trigger(w, item);
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QVERIFY(viewers(w).isEmpty());
        // Null means that no override cursor is left, so a launcher that sets a wait cursor has to
        // restore it on this early way out too.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The number is padded to at least five digits: 123 with suffix V gives OR00123V, while 123456
    // is not cut and gives OR123456V. The non-VAT number 4567 gives OR04567, without a suffix.
    void orRangeOpensWithTheNextNumbers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("nextVat");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("nonVat");
        QTest::newRow("With OR Range") << "mnuDailyCollectionRangeOR"
                                       << "123"
                                       << "OR00123V"
                                       << "OR04567";
        QTest::newRow("By OR Number, more digits kept") << "mnuDailyORRange"
                                                        << "123456"
                                                        << "OR123456V"
                                                        << "OR04567";
    }

    void orRangeOpensWithTheNextNumbers()
    {
        QFETCH(QString, item);
        QFETCH(QString, nextVat);
        QFETCH(QString, vat);
        QFETCH(QString, nonVat);
        // Replaces the number from init() before the window and its dialog exist, so the dialog
        // opens with the row's own number.
        State().NextORNumberV = nextVat;
        frmMainCashier w;
        QStringList boxes;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportRangeORShift"), [&](QWidget *d) {
            // Read before answer() presses View, while the boxes still hold what the dialog opened
            // with.
            for (const char *box :
                 {"txtStartORVat", "txtEndORVat", "txtStartORNonVat", "txtEndORNonVat"})
                boxes << Control<QLineEdit>(d, QLatin1String(box))->text();
            answer(d, {});
        });
        trigger(w, item);
        QVERIFY(script.Done());
        // Start and end open with the same number, so the range first covers just the next receipt
        // of each kind.
        QCOMPARE(boxes, (QStringList {vat, vat, nonVat, nonVat}));
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        // Both OR-range items open this one file.
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(),
                 QStringLiteral("DailyCollectionReport_WithRangeOR.rpt"));
        // All encoders and shifts: the current collector still goes third.
        QCOMPARE(GivenValues(*rpt), (QStringList {"", "", "0009", nonVat, nonVat, vat, vat}));
        QCOMPARE(viewers(w).first()->widget()->windowTitle(),
                 QStringLiteral("Daily Collection Report(With OR Range)"));
    }

    // The first row shows that the boxes are not checked as receipt numbers: "or9" keeps its lower
    // case, "x" is accepted and the start may be above the end. The second leaves the last box
    // blank.
    void orRangeTakesTheNumbersAsTyped_data()
    {
        QTest::addColumn<QStringList>("typed"); // start VAT, end VAT, start, end
        QTest::addColumn<bool>("opened");
        QTest::newRow("lower case, the start above the end")
                << QStringList {"or9", "OR1", "x", "OR00001"} << true;
        QTest::newRow("one box blank: no report, no message")
                << QStringList {"OR1V", "OR2V", "OR1", ""} << false;
    }

    void orRangeTakesTheNumbersAsTyped()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, opened);
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportRangeORShift"), [&](QWidget *d) {
            const char *boxes[]
                    = {"txtStartORVat", "txtEndORVat", "txtStartORNonVat", "txtEndORNonVat"};
            for (int i = 0; i < 4; ++i)
                Control<QLineEdit>(d, QLatin1String(boxes[i]))->setText(typed[i]);
            // Here a shift and an encoder are chosen, so the first two values are filled, unlike
            // the empty ones in the test above.
            Control<QRadioButton>(d, QStringLiteral("optShift(1)"))->click();
            Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(0);
            Control<QRadioButton>(d, QStringLiteral("optReportOption(1)"))->click();
            Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))
                    ->setText(QStringLiteral("0001"));
            Press(d, QStringLiteral("cmdView"));
        });
        trigger(w, QStringLiteral("mnuDailyORRange"));
        QVERIFY(script.Done());
        // The pointer is turned into a bool explicitly, because QCOMPARE wants both sides to be of
        // the same type.
        QCOMPARE(bool(State().CurrentReport), opened);
        QCOMPARE(viewers(w).size(), opened ? 1 : 0);
        // The boxes are filled with the VAT pair first, but the report takes the non-VAT pair
        // first. The opened row gives 0001, 1, 0009, x, OR00001, or9, OR1: encoder, shift, current
        // collector, then the two ranges.
        if (opened)
            QCOMPARE(GivenValues(*State().CurrentReport),
                     (QStringList {"0001", "1", "0009", typed[2], typed[3], typed[0], typed[1]}));
    }
};

QTEST_MAIN(tst_periodlaunchers)
#include "tst_periodlaunchers.moc"
