// The refund summaries of frmDoctorsRefund: the criteria dialog, the report's values and
// what it prints on the demo database.
#include "../support/ReportPdf.h"
#include "../support/ReportScreens.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "refunds/frmReportDateRefundSummary.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

// Drives the refund summary's criteria dialog and the two menu actions that open it, with a
// signed-in database set up anew for each test row. The dialog is one shared instance, so a
// UiScript handler is queued before the call that shows it, fills it in while it is open and
// leaves it; the checks follow once that call has returned. The report tests then read what the
// action left behind: the open viewers, the parameter values of the current report and the text of
// its printed PDF. Cleanup closes the viewers and resets the shared state between rows.
class tst_refundreports : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

private slots:
    void initTestCase() { RegisterRefundsScreens(); }
    void init() { m_db = SignInWithReports(QStringLiteral(CLIENT_REPORTS)); }
    void cleanup()
    {
        // The viewers are deleted before the fixture is released, so no report window outlives the
        // session it was opened in.
        qDeleteAll(OpenReportViewers());
        m_db.reset();
        ResetState();
    }

    // Today and "All Case" at each showing; the case letters; Cancel and the close box
    // empty the start date.
    void summaryDialog_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("leave"); // "view", "cancel" or "close"
        QTest::addColumn<QString>("caseType");
        // Option -1 clicks no radio button, so this row shows that the default choice gives an
        // empty case letter.
        QTest::newRow("all") << -1 << "view"
                             << "";
        QTest::newRow("private") << 1 << "view"
                                 << "P";
        QTest::newRow("house") << 2 << "view"
                               << "H";
        // The case letter of this row and the next is not compared, as the test returns after
        // seeing the empty start date.
        QTest::newRow("cancel") << 2 << "cancel"
                                << "";
        QTest::newRow("close box") << 1 << "close"
                                   << "";
    }
    void summaryDialog()
    {
        QFETCH(int, option);
        QFETCH(QString, leave);
        QFETCH(QString, caseType);
        frmReportDateRefundSummary &d = frmReportDateRefundSummary::Instance();
        UiScript script;
        // The handler runs during Show() below, so the locals it captures by reference are still
        // alive.
        script.ExpectDialog(QStringLiteral("frmReportDateRefundSummary"), [&](QWidget *w) {
            QVERIFY(w->windowTitle().isEmpty());
            // Read before anything is changed: the instance is shared, so an earlier row's
            // December dates or option would show up here if they survived.
            QCOMPARE(d.dtpReportDate[0]->date(), QDate::currentDate());
            QCOMPARE(d.dtpReportDate[1]->date(), QDate::currentDate());
            QVERIFY(d.optReportOption[0]->isChecked());
            // The dates are not compared.
            d.dtpReportDate[0]->setDate(QDate(2026, 12, 31));
            d.dtpReportDate[1]->setDate(QDate(2026, 12, 1));
            if (option >= 0)
                d.optReportOption[option]->click();
            LeaveDialog(w, leave);
        });
        d.Show();
        QVERIFY(script.Done());
        // An empty start date marks a dialog left without View, so the other values are not looked
        // at.
        if (leave != QLatin1String("view")) {
            QVERIFY(d.StartDate().isEmpty());
            return;
        }
        QCOMPARE(d.StartDate(), QStringLiteral("12/31/2026"));
        QCOMPARE(d.EndDate(), QStringLiteral("12/01/2026"));
        QCOMPARE(d.CaseType(), caseType);
    }

    // Both menu items: the five values, a child viewer titled "Doctors Refund Summary",
    // the demo vouchers per doctor with the case filter.
    void summaries_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        // The bank heading contains the plain one, so only the absence of "TO BANK" tells the two
        // reports apart.
        QTest::newRow("all cases") << "mnuPrintRefundSummary"
                                   << "V" << 0
                                   << QStringList {"DOCTORS REFUND SUMMARY", "RF00000123",
                                                   "RF00000122", "553.71", "Grand Total"}
                                   << QStringList {"TO BANK"};
        // Option 1 must drop RF00000122 from the print and keep RF00000123, which proves the
        // filter beyond its parameter.
        QTest::newRow("private to bank")
                << "mnuPrintRefundSummaryBank"
                << "D" << 1
                << QStringList {"DOCTORS REFUND SUMMARY - TO BANK", "RF00000123", "Bank Account"}
                << QStringList {"RF00000122"};
    }
    void summaries()
    {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        QFETCH(int, option);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        frmDoctorsRefund screen;
        screen.show();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportDateRefundSummary"), [&](QWidget *w) {
            auto &d = frmReportDateRefundSummary::Instance();
            d.dtpReportDate[0]->setDate(QDate(2026, 12, 1));
            d.dtpReportDate[1]->setDate(QDate(2026, 12, 31));
            d.optReportOption[option]->click();
            Press(w, QStringLiteral("cmdView"));
        });
        screen.findChild<QAction *>(action)->trigger();
        QVERIFY(script.Done());
        const QList<frmReportViewer *> shown = OpenReportViewers();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->windowTitle(), QStringLiteral("Doctors Refund Summary"));
        // overrideCursor() is null only when no override is left, so a busy cursor that was not
        // restored fails here.
        QVERIFY(!QApplication::overrideCursor());
        // Values are checked by position. value() gives an invalid QVariant past the end, which
        // reads as empty text; the non-empty kind at index 4 rules out a short list.
        const QVariantList values = testsupport::ParameterValues(*State().CurrentReport);
        QCOMPARE(values.value(0).toString(), QStringLiteral("12/01/2026"));
        QCOMPARE(values.value(1).toString(), QStringLiteral("12/31/2026"));
        QCOMPARE(values.value(2).toString(), QString());
        QCOMPARE(values.value(3).toString(), option == 1 ? QStringLiteral("P") : QString());
        QCOMPARE(values.value(4).toString(), kind);
        // The skip comes after the parameter checks, so those still run without the tool.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = testsupport::PrintedReportText(*State().CurrentReport);
        for (const QString &line : printed)
            QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral(" in ") + pdf));
        for (const QString &line : notPrinted)
            QVERIFY2(!pdf.contains(line), qPrintable(line + QStringLiteral(" in ") + pdf));
    }

    // A cancelled dialog opens nothing.
    void cancelledSummaryOpensNothing()
    {
        frmDoctorsRefund screen;
        screen.show();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportDateRefundSummary"),
                            [](QWidget *w) { Press(w, QStringLiteral("cmdCancel")); });
        screen.findChild<QAction *>(QStringLiteral("mnuPrintRefundSummary"))->trigger();
        QVERIFY(script.Done());
        QVERIFY(OpenReportViewers().isEmpty());
    }
};

QTEST_MAIN(tst_refundreports)
#include "tst_refundreports.moc"
