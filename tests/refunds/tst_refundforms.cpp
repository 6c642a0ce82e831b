// The doctors' refund forms of frmDoctorsRefund: "&Print", "Print &All", the Reports
// menu's forms, the direct-print walk, and what the two form files print on the demo
// database.
#include "../support/ReportPdf.h"
#include "../support/ReportScreens.h"
#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "refunds/frmReportRefundByVoucherNo.h"
#include "refunds/frmRefund.h"
#include "reports/frmSelectDateRange.h"
#include "services/ReportRunner.h"
#include "services/frmReportViewer.h"
#include "services/frmReportViewervbModal.h"
#include "shell/RuntimeState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Runs the print commands of the refund screen and compares what comes out with the demo data. A
// command either takes the selected voucher or first asks frmReportRefundByVoucherNo for a range.
// The forms then go to a modal viewer, whose content is copied into a Shown before it is closed,
// or straight to PDF files in a temporary folder that are read back in printing order. Dialogs and
// viewers are queued in a UiScript before the command is triggered, because the command does not
// return until they are closed. The last two tests follow a single fee through several papers and
// expect the same tax and net on each.
struct Shown
{
    QString title;
    // The report's parameters in order; for the refund forms these are first number, last number,
    // doctor code and case letter.
    QVariantList values;
    QString text; // printed, when pdftotext is there
};

// The modal viewer the next command opens: its title, values and printed text.
void expectModalViewer(UiScript &script, Shown &shown)
{
    // The step keeps a reference to the caller's Shown, which therefore has to live until the
    // command has run.
    script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&shown](QWidget *window) {
        // An unchecked cast that rests on the window name the script waited for.
        auto *viewer = static_cast<frmReportViewervbModal *>(window);
        const report::Report &rpt = *viewer->CRViewer1()->ReportSource();
        shown.title = window->windowTitle();
        shown.values = testsupport::ParameterValues(rpt);
        if (testsupport::HavePdfText())
            shown.text = testsupport::PrintedReportText(rpt);
        // Closes last: everything the test compares has been copied by now, and the command that
        // opened the viewer can go on only after this.
        window->close();
    });
}

// Turns the values into plain text so that a whole parameter list can be compared at once; a value
// that is not set becomes an empty string.
QStringList texts(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << v.toString();
    return out;
}

// The voucher-range dialog filled and printed.
std::function<void(QWidget *)> fillRange(const QString &start, const QString &end, int option,
                                         bool direct, const QString &copies)
{
    // Captures by copy, because the step runs after this function has returned and its reference
    // parameters may be gone.
    return [=](QWidget *w) {
        auto &d = frmReportRefundByVoucherNo::Instance();
        d.txtStartNumber->setText(start);
        d.txtEndNumber->setText(end);
        d.OptionCase[option]->click();
        // A click toggles the box, so this counts on the dialog opening with the tick off, which
        // tst_refunddialogs checks.
        if (direct)
            d.chkDirectPrint->click();
        d.txtNoOfCopies->setText(copies);
        Press(w, QStringLiteral("cmdPrint"));
    };
}

// The PDFs of a print folder in the order they were written: the time stamp, then the
// number a second file of the same millisecond gets.
QStringList printedInOrder(const QString &folder)
{
    // Group 1 is the time stamp, group 2 the optional number behind it. Being static, the pattern
    // is built once and can be used in the comparison without a capture.
    static const QRegularExpression name(
            QStringLiteral("-(\\d{8}-\\d{6}-\\d{3})(?:-(\\d+))?\\.pdf$"));
    QList<std::pair<QString, int>> keys;
    QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // The stamp has a fixed width, so comparing it as text gives time order. The number is
    // compared as an integer, which puts 10 after 2, and a name without one counts as 1, ahead of
    // the "-2" file of the same millisecond.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const auto ma = name.match(a), mb = name.match(b);
        const auto ka
                = std::pair {ma.captured(1), ma.captured(2).isEmpty() ? 1 : ma.captured(2).toInt()};
        const auto kb
                = std::pair {mb.captured(1), mb.captured(2).isEmpty() ? 1 : mb.captured(2).toInt()};
        return ka < kb;
    });
    QStringList out;
    for (const QString &f : files)
        out << QDir(folder).filePath(f);
    return out;
}

} // namespace

// Each data row gets its own database fixture and its own print folder, so counting files or
// checking for an empty folder is not disturbed by an earlier row.
class tst_refundforms : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;
    // Where direct prints land as PDF files; the folder and its files are removed when this object
    // is destroyed.
    std::unique_ptr<QTemporaryDir> m_printed;

    // The demo's two vouchers listed: row 1 Aquino's RF00000123 (private), row 2
    // Bernardo's released RF00000122 (house).
    static void listDemoVouchers(frmDoctorsRefund &screen)
    {
        screen.DTPickerStart2->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 21));
        // Needed for row 2, whose voucher is already released and would otherwise be left out of
        // the list.
        screen.ChkIncludeReleased->setChecked(true);
        screen.cmdRefresh2->click();
        // Column 2 holds the voucher number. Checking both rows here lets the tests select by row
        // number and know which voucher they get.
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 2), QStringLiteral("RF00000123"));
        QCOMPARE(screen.flexProcessedTrans->GetText(2, 2), QStringLiteral("RF00000122"));
    }

    // "List of Payments - Per Doctor" of one day, with the tax, as its launcher runs it.
    static QString perDoctorList(const QString &day)
    {
        const RuntimeState &st = State();
        // The one day serves as both start and end of the period. The "W" is the seventh value
        // here but the ninth in the subreports' list, so the two lists cannot be shared.
        const QVariantList list {day, day, QString(), st.HospitalName, st.HospitalAddress,
                                 QStringLiteral("Maria Reyes"), QStringLiteral("W"), QString()};
        // The main report is opened first; the subreport calls name no report of their own and so
        // work on the one opened here.
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 st.ReportPath + QStringLiteral("\\PerDoctorsReport.rpt"), list);
        const QVariantList sub {day,       day, QString(), st.HospitalName, st.HospitalAddress,
                                QStringLiteral("Maria Reyes"), QString(), QString(),
                                QStringLiteral("W")};
        for (const char *name : {"WithoutBankAccount", "WithBankAccount"})
            ReportRunner::OpenSubreportWithLogOn(QString::fromLatin1(name), sub);
        return testsupport::PrintedReportText(*State().CurrentReport);
    }

private slots:
    void initTestCase() { RegisterRefundsScreens(); }
    void init()
    {
        m_db = SignInWithReports(QStringLiteral(CLIENT_REPORTS));
        m_printed = std::make_unique<QTemporaryDir>();
        // Sends prints to the temporary folder instead of a printer, so it is set before any test
        // creates a screen.
        qputenv("CASHIER_PRINT_TO_PDF", m_printed->path().toUtf8());
    }
    void cleanup()
    {
        // The variable belongs to the whole process and would otherwise go on naming a folder that
        // is about to be deleted.
        qunsetenv("CASHIER_PRINT_TO_PDF");
        qDeleteAll(OpenReportViewers());
        m_printed.reset();
        m_db.reset();
        ResetState();
    }

    // "&Print" and its pop-up twin: the selected row's form, by its case, in the modal
    // viewer; the breakdown as the processed list computes it.
    void printSelectedRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("printed");
        // The amounts follow from each other: 1,000 - 200 PHIC = 800, less a fifth (160) = 640.
        // Without 12 percent VAT that is 571.43, and 10 percent of it is 57.14 of tax. 640 - 57.14
        // = 582.86, less 5 percent capital stock (29.14) = 553.71. Sums are carried unrounded, so
        // the last cent can differ from adding up the printed figures.
        QTest::newRow("house") << 2 << false << "Doctors Refund ReportHouse Case"
                               << QStringList {"RF00000122", "RF00000122", "D002", "H"}
                               << QStringList {"DOCTORS REFUND FORM - HOUSE CASE",
                                               "Voucher No. RF00000122",
                                               "12/21/2026",
                                               "DR. Elena C. Bernardo",
                                               "SANTIAGO, ANTONIO LIM",
                                               "Professional Fee 1,000.00",
                                               "PHIC 200.00",
                                               "Hospital Share 160.00",
                                               "Gross Refund 640.00",
                                               "VAT 68.57",
                                               "Net of VAT 571.43",
                                               "Withholding Tax 57.14",
                                               "Net of Tax 582.86",
                                               "Capital Stock 29.14",
                                               "Net Amount 553.71"};
        // The private case has no hospital share: 1,200 less 10 percent tax (120) leaves 1,080.
        QTest::newRow("private, pop-up") << 1 << true << "Doctors Refund ReportPrivate Case"
                                         << QStringList {"RF00000123", "RF00000123", "D001", "P"}
                                         << QStringList {"DOCTORS REFUND FORM - PRIVATE CASE",
                                                         "DR. Ramon B. Aquino",
                                                         "Hospital Share 0.00",
                                                         "Gross Refund 1,200.00",
                                                         "Withholding Tax 120.00",
                                                         "Net Amount 1,080.00"};
    }
    void printSelectedRow()
    {
        QFETCH(int, row);
        QFETCH(bool, popup);
        QFETCH(QString, title);
        QFETCH(QStringList, values);
        QFETCH(QStringList, printed);
        frmDoctorsRefund screen;
        screen.show();
        listDemoVouchers(screen);
        screen.flexProcessedTrans->selectRow(row);
        Shown shown;
        UiScript script;
        expectModalViewer(script, shown);
        if (popup)
            screen.menuPrint->trigger();
        else
            screen.cmdPrint->click();
        QVERIFY(script.Done());
        QCOMPARE(shown.title, title);
        // A single form is run as a range of one, so the first and last number are both the
        // selected row's.
        QCOMPARE(texts(shown.values), values);
        QVERIFY(QDir(m_printed->path()).isEmpty()); // only the viewer prints
        // Comes after the title and value checks, which need no PDF tool; only the printed lines
        // are skipped.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        for (const QString &line : printed)
            QVERIFY2(shown.text.contains(line),
                     qPrintable(line + QStringLiteral(" in ") + shown.text));
    }

    // A row without a voucher number (the empty list's row) prints nothing.
    void printWithoutNumber()
    {
        frmDoctorsRefund screen;
        screen.show();
        // Without a refresh the processed list holds just its placeholder row, the state this test
        // depends on.
        QVERIFY(screen.ProcessedEmpty);
        UiScript script;
        // Both ways in are tried, the method itself and the pop-up's action. No dialog is queued,
        // and the check at the end wants none shown.
        screen.PrintProcessedRefundForms(false);
        screen.menuPrint->trigger();
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QVERIFY(script.Shown().isEmpty());
    }

    // What "Print &All" and the Reports menu propose, and whose forms they print: the
    // selected row's number and the doctor filter; nothing without a selection; the last
    // voucher number given for all doctors; "RF1" without a counter row.
    void proposals_data()
    {
        QTest::addColumn<QString>("command"); // "all", "all, pop-up", "menu"
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("emptyCounter");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("doctor");
        // The selected row gives the number. Its doctor happens to equal the filter here, so the
        // next row is the one that tells them apart.
        QTest::newRow("selected row") << "all" << 2 << false << "RF00000122"
                                      << "D002";
        // Row 1 is a voucher of D001, yet D002 is expected: the doctor comes from the filter box
        // and not from the selected row.
        QTest::newRow("selected row, pop-up") << "all, pop-up" << 1 << false << "RF00000123"
                                              << "D002";
        // Row 0 is the heading row and stands for no selection, so both boxes open empty.
        QTest::newRow("no selection") << "all" << 0 << false << ""
                                      << "D002";
        // The menu prints for all doctors, so the doctor value stays empty although the filter box
        // says D002.
        QTest::newRow("menu") << "menu" << 1 << false << "RF00000123"
                              << "";
        // Row 1 is still selected, but the proposal becomes "RF1"; this shows that the menu's
        // number comes from the counter table and not from the grid.
        QTest::newRow("menu, empty counter") << "menu" << 1 << true << "RF1"
                                             << "";
    }
    void proposals()
    {
        QFETCH(QString, command);
        QFETCH(int, row);
        QFETCH(bool, emptyCounter);
        QFETCH(QString, proposed);
        QFETCH(QString, doctor);
        if (emptyCounter)
            m_db->Exec(QStringLiteral("DELETE FROM billing..tbCashNextVoucher"));
        frmDoctorsRefund screen;
        screen.show();
        listDemoVouchers(screen);
        // Filled in after the list was loaded, so it does not narrow the list and row 1 still
        // belongs to D001.
        screen.TxtDoctorID2->setText(QStringLiteral("D002"));
        screen.flexProcessedTrans->selectRow(row);
        QString boxes;
        Shown shown;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportRefundByVoucherNo"), [&](QWidget *w) {
            auto &d = frmReportRefundByVoucherNo::Instance();
            // Read before anything is pressed, then compared after the command; the bar keeps an
            // empty first box distinguishable from an empty second one.
            boxes = d.txtStartNumber->text() + QLatin1Char('|') + d.txtEndNumber->text();
            // The screen's own numbers are already set while the dialog is still open, before
            // Print confirms them.
            QCOMPARE(screen.EndNumber(), proposed);
            QCOMPARE(screen.StartNumber(), proposed);
            d.OptionCase[1]->click();
            Press(w, QStringLiteral("cmdPrint"));
        });
        // With nothing proposed, Print on the empty boxes must not open a viewer, so none is
        // queued.
        if (!proposed.isEmpty())
            expectModalViewer(script, shown);
        if (command == QLatin1String("all"))
            screen.cmdPrintAll->click();
        else if (command == QLatin1String("all, pop-up"))
            screen.menuPrintAll->trigger();
        else
            screen.findChild<QAction *>(QStringLiteral("mnuPrintRefundForm"))->trigger();
        QVERIFY(script.Done());
        QCOMPARE(boxes, proposed + QLatin1Char('|') + proposed);
        if (proposed.isEmpty()) {
            QVERIFY(!State().CurrentReport);
            return;
        }
        QCOMPARE(shown.title, QStringLiteral("Doctors Refund ReportHouse Case"));
        QCOMPARE(texts(shown.values), (QStringList {proposed, proposed, doctor, "H"}));
    }

    // Direct printing walks the range by number, each number's form printed the copies
    // times, voucher or not; without it one run of the range in the modal viewer.
    void directWalk()
    {
        frmDoctorsRefund screen;
        screen.show();
        UiScript script;
        // Four numbers, 8 to 11, at two copies each give the eight files expected below. The range
        // crosses from 09 to 10, so the step must keep the number at eight digits.
        script.ExpectDialog(QStringLiteral("frmReportRefundByVoucherNo"),
                            fillRange("RF00000008", "RF00000011", 0, true, "2"));
        screen.findChild<QAction *>(QStringLiteral("mnuPrintRefundForm"))->trigger();
        QVERIFY(script.Done());
        // Direct printing leaves no current report behind, in contrast to the viewer path.
        QVERIFY(!State().CurrentReport);
        const QStringList files = printedInOrder(m_printed->path());
        QCOMPARE(files.size(), 8);
        for (const QString &f : files)
            QVERIFY2(
                    QFileInfo(f).fileName().startsWith(QLatin1String("DoctorsRefundPrivateCase2-")),
                    qPrintable(f));
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The numbers are read from the printed text, because the file names carry only the form's
        // name and a time stamp.
        QStringList numbers;
        static const QRegularExpression voucher(QStringLiteral("Voucher No\\. (RF\\d{8})"));
        for (const QString &f : files)
            numbers << voucher.match(testsupport::PdfFileText(f)).captured(1);
        // The copies of one number come out together, 8, 8, 9, 9 and so on, rather than the whole
        // range twice.
        QCOMPARE(numbers,
                 (QStringList {"RF00000008", "RF00000008", "RF00000009", "RF00000009", "RF00000010",
                               "RF00000010", "RF00000011", "RF00000011"}));
    }

    // Repeats the range of directWalk() without the tick: one report with both ends as its values,
    // no files, and the 2 copies without effect.
    void rangeInViewer()
    {
        frmDoctorsRefund screen;
        screen.show();
        Shown shown;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportRefundByVoucherNo"),
                            fillRange("RF00000008", "RF00000011", 0, false, "2"));
        expectModalViewer(script, shown);
        screen.findChild<QAction *>(QStringLiteral("mnuPrintRefundForm"))->trigger();
        QVERIFY(script.Done());
        QCOMPARE(shown.title, QStringLiteral("Doctors Refund ReportPrivate Case"));
        QCOMPARE(texts(shown.values), (QStringList {"RF00000008", "RF00000011", "", "P"}));
        QVERIFY(QDir(m_printed->path()).isEmpty());
    }

    // Ranges the walk cannot step through are refused before any run; a first number above
    // the last, or copies below 1, print nothing without a message.
    void walkRefusals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("copies");
        // True expects the warning box; false expects the command to end silently. Neither may
        // print a file.
        QTest::addColumn<bool>("refused");
        // The number the menu proposes when the counter table is empty does not have the eight
        // digits the walk needs, so accepting it for a direct print is refused.
        QTest::newRow("empty counter's proposal") << "RF1"
                                                  << "RF1"
                                                  << "1" << true;
        // The range dialog returns its text as typed, so the lower-case number reaches the
        // screen's own check.
        QTest::newRow("lower case last") << "RF00000008"
                                         << "rf00000009"
                                         << "1" << true;
        // The first number has seven digits where the last has eight.
        QTest::newRow("fewer digits") << "RF0000008"
                                      << "RF00000009"
                                      << "1" << true;
        // Both numbers are well formed, so there is no warning; the walk simply has nothing to
        // step through.
        QTest::newRow("first above last") << "RF00000011"
                                          << "RF00000008"
                                          << "1" << false;
        // The dialog itself turns back only a zero count, so -1 gets as far as the walk and makes
        // it print no copies.
        QTest::newRow("negative copies") << "RF00000008"
                                         << "RF00000009"
                                         << "-1" << false;
    }
    void walkRefusals()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, copies);
        QFETCH(bool, refused);
        frmDoctorsRefund screen;
        screen.show();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportRefundByVoucherNo"),
                            fillRange(start, end, 0, true, copies));
        if (refused)
            script.ExpectBox(QStringLiteral("Voucher numbers are written RF followed by eight "
                                            "digits."),
                             ui::OKOnly | ui::Exclamation, QStringLiteral("Warning"),
                             ui::Answer::OK);
        screen.findChild<QAction *>(QStringLiteral("mnuPrintRefundForm"))->trigger();
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), refused ? 2 : 1); // the dialog, then the warning
        // The first number of the lower-case row is valid by itself, so an empty folder also shows
        // that both ends are checked before the first form is printed.
        QVERIFY(QDir(m_printed->path()).isEmpty());
        QVERIFY(!State().CurrentReport);
    }

    // A range of the demo's numbers: each form file takes its own case's vouchers only.
    void formsOfARange_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("shownVoucher");
        QTest::addColumn<QString>("otherVoucher");
        QTest::newRow("house") << 1 << "RF00000122"
                               << "RF00000123";
        QTest::newRow("private") << 0 << "RF00000123"
                                 << "RF00000122";
    }
    void formsOfARange()
    {
        QFETCH(int, option);
        QFETCH(QString, shownVoucher);
        QFETCH(QString, otherVoucher);
        // Skips at the start, since everything this test adds is in the printed text.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        frmDoctorsRefund screen;
        screen.show();
        Shown shown;
        UiScript script;
        // The ends are chosen outside the two demo vouchers: the heading prints 121 and 124, so
        // finding 122 or 123 in the text can only come from a form.
        script.ExpectDialog(QStringLiteral("frmReportRefundByVoucherNo"),
                            fillRange("RF00000121", "RF00000124", option, false, "1"));
        expectModalViewer(script, shown);
        screen.findChild<QAction *>(QStringLiteral("mnuPrintRefundForm"))->trigger();
        QVERIFY(script.Done());
        QVERIFY2(shown.text.contains(QStringLiteral("Voucher No. RF00000121 to RF00000124")),
                 qPrintable(shown.text));
        QVERIFY(shown.text.contains(shownVoucher));
        QVERIFY(!shown.text.contains(otherVoucher));
    }

    // A doctor's fee paid out of an over-deposit refund, 1,500.00 at 10 percent: the line
    // stores the tax withheld (150.00), and the refund form of its voucher and the list of
    // payments per doctor both print 150.00 and the net 1,350.00.
    void overDepositFeeTaxAgreesOnBothPapers()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The refund is saved under today's cut-off date, so the list, the voucher and the
        // screen's period below all have to use the same day.
        const QDate today = QDate::currentDate();
        const QString day = today.toString(QStringLiteral("MM/dd/yyyy"));
        RuntimeState &st = State();
        st.CutOffDate = day;
        st.Shift = QStringLiteral("1");
        {
            // The inner block destroys this screen once the refund is saved, before the papers are
            // printed.
            frmRefund refund;
            refund.show();
            refund.txtRefNum->setText(QStringLiteral("OR0007100A"));
            refund.cboPaymentCode->setCurrentIndex(0);
            refund.txtIDNum->setText(QStringLiteral("1006"));
            refund.txtPatientName->setText(QStringLiteral("DEL PILAR, MARIO"));
            refund.txtGrossAmount->setText(QStringLiteral("9500"));
            refund.txtItemCode[0]->setText(QStringLiteral("D001"));
            refund.txtPFAmount[0]->setText(QStringLiteral("1500"));
            // Entered as a rate, not an amount: 1,500 x 10 / 100 = 150, the figure the database is
            // expected to hold.
            refund.txtWTax[0]->setText(QStringLiteral("10"));
            refund.txtPFPayment->setText(QStringLiteral("1500"));
            refund.cmdSaveNext->click();
            // The emptied reference box is the sign that the save went through; without this check
            // a refused save would only show up later as a missing row.
            QVERIFY(refund.txtRefNum->text().isEmpty()); // saved
        }
        db::Connection &c = *m_db->connection;
        // Reads the fee line by its revenue code and checks the stored tax first, so that a wrong
        // amount is found here and not first on paper.
        QCOMPARE(c.OpenRecordset(QStringLiteral("SELECT WithholdingTax FROM "
                                                "billing..tbCashPaymentDetail WHERE RefNum = ? "
                                                "AND RevenueID = 'PO'"),
                                 {QStringLiteral("OR0007100A")})
                         .Fields(0)
                         .AsDouble(),
                 150.0);

        const QString perDoctor = perDoctorList(day);
        QVERIFY2(perDoctor.contains(QStringLiteral("OR0007100A ") + day
                                    + QStringLiteral(" DEL PILAR, MARIO 1,500.00 150.00 1,350.00")),
                 qPrintable(perDoctor));

        // Gives the fee its voucher number: the number, the period's two dates, the patient's
        // number, the doctor, and last the day under which the voucher is processed.
        c.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_UpdateVoucherNo"))
                          .Text(QStringLiteral("RF00000900"))
                          .Text(day)
                          .Text(day)
                          .Text(QStringLiteral("1006"))
                          .Text(QStringLiteral("D001"))
                          .Text(day));
        frmDoctorsRefund screen;
        screen.show();
        screen.DTPickerStart2->setDate(today);
        screen.DTPickerEnd2->setDate(today);
        screen.cmdRefresh2->click();
        // Makes sure the new voucher is row 1 before that row is selected and printed.
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 2), QStringLiteral("RF00000900"));
        screen.flexProcessedTrans->selectRow(1);
        Shown shown;
        UiScript script;
        expectModalViewer(script, shown);
        screen.cmdPrint->click();
        QVERIFY(script.Done());
        // The form works out its figures from the same line: 1,500 - 150 = 1,350, the net the list
        // showed above.
        for (const QString &line : {QStringLiteral("Voucher No. RF00000900"),
                                    QStringLiteral("Professional Fee 1,500.00"),
                                    QStringLiteral("Withholding Tax 150.00"),
                                    QStringLiteral("Net Amount 1,350.00")})
            QVERIFY2(shown.text.contains(line), qPrintable(line + QStringLiteral(" in ") + shown.text));
    }

    // The demo fee of 3,000.00 of Dr. Aquino (D001, a private case, no VAT) on SANTIAGO's
    // OR0001000A of 12/21/2026: its voucher, the voucher's refund form, the bank copy of the
    // voucher's day and the list of payments per doctor all withhold 300.00 and pay
    // 2,700.00.
    void demoFeeAgreesOnEveryPaper()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The day of the payment, kept apart from 12/23/2026, the day its voucher is processed;
        // the list goes by the first, the screen and the bank copy by the second.
        const QString feeDay = QStringLiteral("12/21/2026");
        const QString perDoctor = perDoctorList(feeDay);
        QVERIFY2(perDoctor.contains(QStringLiteral(
                         "OR0001000A 12/21/2026 SANTIAGO, ANTONIO LIM 3,000.00 300.00 2,700.00")),
                 qPrintable(perDoctor));

        // The fee takes the next voucher, processed on a day of its own.
        m_db->connection->Execute(
                db::ProcedureCall(QStringLiteral("Billing..spCash_UpdateVoucherNo"))
                        .Text(QStringLiteral("RF00000124"))
                        .Text(feeDay)
                        .Text(feeDay)
                        .Text(QStringLiteral("1001"))
                        .Text(QStringLiteral("D001"))
                        .Text(QStringLiteral("12/23/2026")));
        frmDoctorsRefund screen;
        screen.show();
        // No demo voucher is listed on this day, so the new one is expected in row 1 and the bank
        // copy covers just this period.
        screen.DTPickerStart2->setDate(QDate(2026, 12, 23));
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 23));
        screen.cmdRefresh2->click();
        const FlexGrid &vouchers = *screen.flexProcessedTrans;
        QCOMPARE(vouchers.GetText(1, 2), QStringLiteral("RF00000124"));
        // Columns 5, 14 and 6 are amount, tax and net: 3,000 - 300 = 2,700. The tax column lies
        // apart from the other two.
        QCOMPARE((QStringList {vouchers.GetText(1, 5), vouchers.GetText(1, 14),
                               vouchers.GetText(1, 6)}),
                 (QStringList {"3,000.00", "300.00", "2,700.00"}));
        screen.flexProcessedTrans->selectRow(1);
        Shown form;
        UiScript script;
        expectModalViewer(script, form);
        screen.cmdPrint->click();
        QVERIFY(script.Done());
        for (const QString &line : {QStringLiteral("Voucher No. RF00000124"),
                                    QStringLiteral("Withholding Tax 300.00"),
                                    QStringLiteral("Net Amount 2,700.00")})
            QVERIFY2(form.text.contains(line), qPrintable(line + QStringLiteral(" in ") + form.text));

        // The script is used again after its first Done(); the step is queued before the button is
        // clicked, as with the viewer above.
        script.ExpectDialog(QStringLiteral("frmSelectDateRange"), [](QWidget *w) {
            auto &d = frmSelectDateRange::Instance();
            d.dtpStartDate->setDate(QDate(2026, 12, 23));
            d.dtpEndDate->setDate(QDate(2026, 12, 23));
            ui::testing::Press(w, QStringLiteral("cmdView"));
        });
        screen.cmBankCopy->click();
        QVERIFY(script.Done());
        // The bank copy replaces the refund form as the current report, so this reads the new
        // paper.
        const QString bank = testsupport::PrintedReportText(*State().CurrentReport);
        QVERIFY2(bank.contains(QStringLiteral("2,700.00")), qPrintable(bank));
        // Rules out 3,000 - 10 = 2,990, the figure that results when a rate of 10 percent is taken
        // off as an amount.
        QVERIFY2(!bank.contains(QStringLiteral("2,990.00")), qPrintable(bank));
    }
};

QTEST_MAIN(tst_refundforms)
#include "tst_refundforms.moc"
