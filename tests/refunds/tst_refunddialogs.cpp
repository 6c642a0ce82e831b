// The criteria dialogs of the doctors' refund reports: the voucher range of the refund
// forms, the refund summary's doctor and case, and the professional fee voucher, which runs
// its report itself.
#include "../support/ReportPdf.h"
#include "../support/ReportScreens.h"
#include "../support/SearchComponents.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmReportDateRangeRefund.h"
#include "refunds/frmReportProfVoucher.h"
#include "refunds/frmReportRefundByVoucherNo.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

// Drives three modal criteria dialogs through scripted user input and checks what each hands back.
// A test queues its steps in a UiScript, then calls Show(); the steps run while the dialog is up,
// and the results are read from the same object after Show() returns. Two dialogs give their
// choices through getters, while the voucher dialog is judged by the report it opens in
// State().CurrentReport and by the open viewers. The dialogs are shared instances reached through
// Instance(), so the checks of the opening state also guard against values left from an earlier
// showing.
class tst_refunddialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

private slots:
    // Runs once before the first test, unlike init(); profVoucher() later opens its dialog by name
    // through the screen registry.
    void initTestCase() { RegisterRefundsScreens(); }
    // QtTest calls this before every data row as well as every plain test, so each row starts from
    // its own sign-in.
    void init()
    {
        m_db = SignInWithReports(QStringLiteral(CLIENT_REPORTS));
        // Takes the connection of the fixture just made, so it has to follow the sign-in. The
        // doctor look-ups below depend on it.
        UseSearchComponents(m_db->connection);
    }
    void cleanup()
    {
        // Viewers go first, while the fixture they were opened under still exists; the shared
        // state is reset last.
        qDeleteAll(OpenReportViewers());
        m_db.reset();
        ResetState();
    }

    // The defaults of each showing; the copies box follows the tick; the results as typed;
    // a direct print without copies stays open; Cancel and the close box empty the numbers.
    void voucherRange_data()
    {
        // True leaves the direct-print tick on; false ticks it and takes it off again, so both
        // directions are exercised.
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("leave"); // "print", "cancel" or "close"
        QTest::addColumn<bool>("closes"); // on "print"
        QTest::addColumn<QString>("caseType");
        QTest::addColumn<int>("noOfCopies");
        QTest::newRow("viewer, private") << false << "4" << 0 << "print" << true << "P" << 4;
        // Zero copies blocks Print only when printing directly. With the tick off the same text is
        // accepted and comes back as 0.
        QTest::newRow("viewer ignores copies 0")
                << false << "0" << 0 << "print" << true << "P" << 0;
        QTest::newRow("direct, house, 3") << true << "3" << 1 << "print" << true << "H" << 3;
        // The dialog turns back a count of zero, not a negative one: -2 closes it and is returned
        // unchanged.
        QTest::newRow("direct, negative") << true << "-2" << 0 << "print" << true << "P" << -2;
        // A count too large for 16 signed bits is cut to the highest value they hold, so 99999
        // comes back as 32767.
        QTest::newRow("direct, too many")
                << true << "99999" << 0 << "print" << true << "P" << 32767;
        // This row and the next two all amount to zero copies: "0", an empty box, and "x2", which
        // does not begin with a digit. Print then leaves the dialog open.
        QTest::newRow("direct, 0") << true << "0" << 0 << "print" << false << "" << 0;
        QTest::newRow("direct, empty") << true << "" << 0 << "print" << false << "" << 0;
        QTest::newRow("direct, no number") << true << "x2" << 0 << "print" << false << "" << 0;
        QTest::newRow("cancel") << true << "2" << 1 << "cancel" << true << "" << 0;
        QTest::newRow("close box") << true << "2" << 1 << "close" << true << "" << 0;
    }
    void voucherRange()
    {
        QFETCH(bool, direct);
        QFETCH(QString, copies);
        QFETCH(int, option);
        QFETCH(QString, leave);
        QFETCH(bool, closes);
        QFETCH(QString, caseType);
        QFETCH(int, noOfCopies);
        frmReportRefundByVoucherNo &d = frmReportRefundByVoucherNo::Instance();
        // Noted inside the step, because once Show() has returned the dialog is closed whichever
        // way it was left.
        bool stayedOpen = false;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportRefundByVoucherNo"), [&](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Print Doctors Refund Form"));
            QCOMPARE(d.txtStartNumber->text(), QStringLiteral("RF00000123"));
            QCOMPARE(d.txtEndNumber->text(), QStringLiteral("RF00000123"));
            QVERIFY(d.OptionCase[0]->isChecked());
            QVERIFY(!d.chkDirectPrint->isChecked());
            QCOMPARE(d.txtNoOfCopies->text(), QStringLiteral("4"));
            QVERIFY(!d.txtNoOfCopies->isEnabled() && !d.LblNoOfCopies->isEnabled());
            // Focus may arrive only after further events are handled, so the check is retried
            // instead of made once.
            QTRY_COMPARE(QApplication::focusWidget(), d.txtStartNumber);
            QTest::keyClick(d.txtStartNumber, Qt::Key_Return); // Enter moves on
            QTRY_COMPARE(QApplication::focusWidget(), d.txtEndNumber);
            d.chkDirectPrint->click();
            QVERIFY(d.txtNoOfCopies->isEnabled() && d.LblNoOfCopies->isEnabled());
            if (!direct) {
                d.chkDirectPrint->click();
                QVERIFY(!d.txtNoOfCopies->isEnabled());
            }
            // Set from code, the text goes in even while the box is disabled; that is how the
            // viewer rows get their own number of copies.
            d.txtNoOfCopies->setText(copies);
            // The spaces and lower case are deliberate: the check after the dialog expects them
            // back untouched, so any tidying up is left to the caller.
            d.txtEndNumber->setText(QStringLiteral(" rf00000125 "));
            d.OptionCase[option]->click();
            if (leave == QLatin1String("print")) {
                Press(w, QStringLiteral("cmdPrint"));
                stayedOpen = w->isVisible();
                // A refused Print leaves the dialog waiting, and Show() returns only when it
                // closes, so the step has to cancel it.
                if (stayedOpen)
                    Press(w, QStringLiteral("cmdCancel"));
            } else if (leave == QLatin1String("cancel")) {
                Press(w, QStringLiteral("cmdCancel"));
            } else {
                w->close();
            }
        });
        d.Show(nullptr, QStringLiteral("RF00000123"));
        QVERIFY(script.Done());
        // For "direct, 0" the row says print and not closes, so staying open is expected; for the
        // cancel and close rows the flag was never set.
        QCOMPARE(stayedOpen, leave == QLatin1String("print") && !closes);
        // The refused rows were ended with Cancel above, so they must show the same emptied
        // results as the cancel and close rows.
        if (leave != QLatin1String("print") || !closes) {
            QVERIFY(d.StartNumber().isEmpty() && d.EndNumber().isEmpty());
            QVERIFY(!d.PrintDirect());
            return;
        }
        QCOMPARE(d.StartNumber(), QStringLiteral("RF00000123"));
        QCOMPARE(d.EndNumber(), QStringLiteral(" rf00000125 ")); // as typed
        QCOMPARE(d.CaseType(), caseType);
        QCOMPARE(d.PrintDirect(), direct);
        // QCOMPARE wants both sides of one type, hence the cast to the column's int.
        QCOMPARE(int(d.NoOfCopies()), noOfCopies);
    }

    // The summary dialog opens on the cut-off date with all doctors and house cases; the
    // doctor boxes follow the option; the code box's keys and look-up; the results.
    void dateRangeRefund_data()
    {
        QTest::addColumn<bool>("perDoctor");
        QTest::addColumn<int>("caseOption");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("caseType");
        // Option 0 is the house case here, whereas in the voucher-range dialog option 0 is the
        // private case; the two indexes are not interchangeable.
        QTest::newRow("all doctors, house") << false << 0 << "view"
                                            << ""
                                            << "H";
        QTest::newRow("one doctor, private") << true << 1 << "view"
                                             << "D002"
                                             << "P";
        QTest::newRow("cancel") << true << 1 << "cancel"
                                << ""
                                << "";
        QTest::newRow("close box") << false << 0 << "close"
                                   << ""
                                   << "";
    }
    void dateRangeRefund()
    {
        QFETCH(bool, perDoctor);
        QFETCH(int, caseOption);
        QFETCH(QString, leave);
        QFETCH(QString, doctor);
        QFETCH(QString, caseType);
        // Must be set before the dialog is shown, since both date boxes are expected to open on
        // this date rather than on today.
        State().CutOffDate = QStringLiteral("12/20/2026");
        frmReportDateRangeRefund &d = frmReportDateRangeRefund::Instance();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportDateRangeRefund"), [&](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Print Doctors Refund Summary"));
            QCOMPARE(d.dtpReportDate[0]->date(), QDate(2026, 12, 20));
            QCOMPARE(d.dtpReportDate[1]->date(), QDate(2026, 12, 20));
            QVERIFY(d.optOptionDoctors[0]->isChecked());
            QVERIFY(!d.txtDoctorID->isEnabled() && !d.txtDoctorName->isEnabled());
            QVERIFY(d.optOptionCaseType[0]->isChecked());
            // The array counts from 0 but the control's name counts from 1, so slot 0 is the
            // control named with index 1.
            QCOMPARE(d.optOptionCaseType[0]->objectName(), QStringLiteral("optOptionCaseType(1)"));
            // Moves only the end date, so that start and end differ and a mix-up of the two
            // results would show.
            d.dtpReportDate[1]->setDate(QDate(2026, 12, 24));
            if (perDoctor) {
                d.optOptionDoctors[1]->click();
                QVERIFY(d.txtDoctorID->isEnabled() && d.txtDoctorName->isEnabled());
                QTRY_COMPARE(QApplication::focusWidget(), d.txtDoctorID);
                // Sent as key strokes because the box works on what is typed: "d002'" must arrive
                // as "D002", with the letter raised and the apostrophe dropped.
                QTest::keyClicks(d.txtDoctorID, QStringLiteral("d002'"));
                QCOMPARE(d.txtDoctorID->text(), QStringLiteral("D002"));
                // Taking the focus away is what starts the look-up that fills in the name.
                d.dtpReportDate[0]->setFocus();
                QCOMPARE(d.txtDoctorName->text(), QStringLiteral("DR. Bernardo, Elena"));
            }
            d.optOptionCaseType[caseOption]->click();
            LeaveDialog(w, leave);
        });
        d.Show();
        QVERIFY(script.Done());
        // An empty start date is how a caller can tell that the dialog was left without View.
        if (leave != QLatin1String("view")) {
            QVERIFY(d.SelectedStartDate().isEmpty());
            return;
        }
        QCOMPARE(d.SelectedStartDate(), QStringLiteral("12/20/2026"));
        QCOMPARE(d.SelectedEndDate(), QStringLiteral("12/24/2026"));
        QCOMPARE(d.SelectedDoctor(), doctor);
        QCOMPARE(d.SelectedCaseType(), caseType);
    }

    // A code the look-up does not find keeps the focus in the box; an emptied box empties
    // the name.
    void dateRangeRefundUnknownDoctor()
    {
        frmReportDateRangeRefund &d = frmReportDateRangeRefund::Instance();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportDateRangeRefund"), [&](QWidget *w) {
            d.optOptionDoctors[1]->click();
            QTest::keyClicks(d.txtDoctorID, QStringLiteral("d002"));
            // A successful look-up comes first, so that there is a name in the box for the last
            // step to empty.
            d.dtpReportDate[0]->setFocus();
            QCOMPARE(d.txtDoctorName->text(), QStringLiteral("DR. Bernardo, Elena"));
            d.txtDoctorID->setFocus();
            d.txtDoctorID->setText(QStringLiteral("ZZZ"));
            // Has to be queued before the focus moves, because the failed look-up brings up the
            // pick list during that move.
            CancelNextPickList(script);
            d.dtpReportDate[0]->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), d.txtDoctorID);
            d.txtDoctorID->clear();
            d.dtpReportDate[0]->setFocus();
            QVERIFY(d.txtDoctorName->text().isEmpty());
            Press(w, QStringLiteral("cmdCancel"));
        });
        d.Show();
        QVERIFY(script.Done());
    }

    // Opened by name, on today; View runs the report with its four values in a child
    // viewer: the fee lines of the period per doctor under the batch and date.
    void profVoucher()
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportProfVoucher"), [&](QWidget *w) {
            auto &d = frmReportProfVoucher::Instance();
            QCOMPARE(w->windowTitle(), QStringLiteral("Doctors Professional Fees Voucher"));
            QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
            for (QDateEdit *picker : {d.dtpReportDate[0], d.dtpReportDate[1], d.dtpDVDate})
                QCOMPARE(picker->date(), QDate::currentDate());
            d.dtpReportDate[0]->setDate(QDate(2026, 12, 14));
            d.dtpReportDate[1]->setDate(QDate(2026, 12, 21));
            d.dtpDVDate->setDate(QDate(2026, 12, 22));
            // The trailing space is kept on purpose: the report's third value must be the text
            // exactly as entered, "B-07 ".
            d.txtBatchNumber->setText(QStringLiteral("B-07 "));
            Press(w, QStringLiteral("cmdView"));
        });
        ScreenRegistry::Instance().ShowModal(QStringLiteral("frmReportProfVoucher"), nullptr);
        QVERIFY(script.Done());
        QCOMPARE(OpenReportViewers().size(), 1);
        QCOMPARE(OpenReportViewers().first()->windowTitle(),
                 QStringLiteral("Doctors Professional Fee Voucher"));
        // The order is start date, end date, batch, voucher date. Four different entries make an
        // exchange of any two visible.
        const QVariantList values = testsupport::ParameterValues(*State().CurrentReport);
        QCOMPARE(values.value(0).toString(), QStringLiteral("12/14/2026"));
        QCOMPARE(values.value(1).toString(), QStringLiteral("12/21/2026"));
        QCOMPARE(values.value(2).toString(), QStringLiteral("B-07 "));
        QCOMPARE(values.value(3).toString(), QStringLiteral("12/22/2026"));
        // Placed after the value checks, so that these still run on a machine without pdftotext.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Each line reads fee, tax, net: 3,000 - 300 = 2,700, 4,000 - 400 = 3,600 and 2,500 - 375
        // = 2,125. The grand total adds them up: 9,500 - 1,075 = 8,425.
        const QString pdf = testsupport::PrintedReportText(*State().CurrentReport);
        // The lines without a voucher: Bernardo's 4,000 and Castillo's 2,500 of VILLANUEVA,
        // Aquino's 3,000 of SANTIAGO; not the cancelled receipt's, nor numbered ones.
        for (const char *line :
             {"DV No. (Batch): B-07", "DV Date: 12/22/2026", "D001 Aquino, Ramon Bautista",
              "3,000.00 300.00 2,700.00", "D002", "4,000.00 400.00 3,600.00", "D003",
              "2,500.00 375.00 2,125.00", "Grand Total 9,500.00 1,075.00 8,425.00"})
            QVERIFY2(pdf.contains(QLatin1String(line)),
                     qPrintable(QLatin1String(line) + " in " + pdf));
        QVERIFY(!pdf.contains(QLatin1String("1,200.00")));
        QVERIFY(!pdf.contains(QLatin1String("FLORES")));
    }

    // An empty batch goes as ""; Cancel and the close box open nothing.
    void profVoucherEmptyBatchAndCancel()
    {
        auto &d = frmReportProfVoucher::Instance();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportProfVoucher"),
                            [&](QWidget *w) { Press(w, QStringLiteral("cmdView")); });
        d.Show();
        QCOMPARE(testsupport::ParameterValues(*State().CurrentReport).value(2).toString(),
                 QString());
        // Clears away what View opened, so that the closing checks speak only of the two showings
        // that are left without it.
        qDeleteAll(OpenReportViewers());
        State().CurrentReport.reset();
        // Two expectations are queued together and used up in order: the first Show() is
        // cancelled, the second closed by its box.
        script.ExpectDialog(QStringLiteral("frmReportProfVoucher"),
                            [&](QWidget *w) { Press(w, QStringLiteral("cmdCancel")); });
        script.ExpectDialog(QStringLiteral("frmReportProfVoucher"),
                            [&](QWidget *w) { w->close(); });
        d.Show();
        d.Show();
        QVERIFY(script.Done());
        QVERIFY(OpenReportViewers().isEmpty());
        QVERIFY(!State().CurrentReport);
    }
};

QTEST_MAIN(tst_refunddialogs)
#include "tst_refunddialogs.moc"
