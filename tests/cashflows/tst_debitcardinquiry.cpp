// The debit-card inquiry: the holder and balance as the number is typed, and the card
// movements report of deposits or payments.
#include "CashFlowsTest.h"
#include "cashflows/frmDebitCardInquiry.h"
#include "platform/db/SqliteBackend.h"
#include "platform/ui/Display.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Finds the line edit by its object name below the given widget, so a check can read a box in one
// expression. The name has to be plain Latin-1.
QString text(QWidget *screen, const char *name)
{
    return Control<QLineEdit>(screen, QLatin1String(name))->text();
}

} // namespace

// Qt Test runs init, one test function or data row, then cleanup, so each case works on its own
// fixture in m_db. The screens are built inside the test functions and are gone before cleanup
// drops the database.
class tst_debitcardinquiry : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

private slots:
    void init()
    {
        // The demo data stays in place beneath the rows added here, so the report totals further
        // down include movements that are not inserted in this function.
        m_db = cashflowstest::OpenDemo();
        // DC01 and a longer DC011; DC02 with payments only; DC03 adding up to nothing.
        m_db->Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, "
                "CardNumber) VALUES ('200001', 'LAST', 'FIRST', NULL, 'DC01'), "
                "('200002', 'LONGER', 'CARD', 'X', 'DC011'), "
                "('200003', 'PAYER', 'ONLY', 'P', 'DC02'), "
                "('200004', 'EVEN', 'STEVEN', 'Z', 'DC03')"));
        // Payments are stored as negative amounts, so a balance is a plain sum: DC01 has 1000 -
        // 250.50 = 749.50 and DC03 has 75 - 75 = 0. DC011 gets no movement at all. The UserID
        // values differ so that the report's encoder filter has something to leave out.
        m_db->Exec(QStringLiteral(
                "INSERT INTO Billing..tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, "
                "Amount, UserID) VALUES ('2026-12-10 09:00:00', 'DE', 'DC01', 'OR0000901A', 1000, "
                "'0001'), ('2026-12-11 10:00:00', 'PY', 'DC01', 'OR0000902A', -250.50, '0002'), "
                "('2026-12-12 11:00:00', 'PY', 'DC02', 'OR0000903A', -300, '0001'), "
                "('2026-12-12 12:00:00', 'DE', 'DC03', 'OR0000904A', 75, '0001'), "
                "('2026-12-13 12:00:00', 'PY', 'DC03', 'OR0000905A', -75, '0002')"));
    }

    void cleanup()
    {
        // The shared state is reset while the fixture still exists, and only then is the fixture
        // released. Tests write to that state, as the last one does with ReportPath.
        ResetState();
        m_db.reset();
    }

    void screenAtLoad()
    {
        frmDebitCardInquiry screen;
        // Set to true beforehand so that the later check proves that showing the screen puts it
        // back to false.
        screen.SetAccept(true);
        UiScript script;
        cashflowstest::Drive<frmDebitCardInquiry>(screen, script, [](frmDebitCardInquiry &s) {
            QCOMPARE(s.windowTitle(), QStringLiteral("Debit Card Inquiry"));
            QVERIFY(!s.Accept());
            QVERIFY(!(s.windowFlags() & Qt::WindowCloseButtonHint));
            auto *card = Control<QLineEdit>(&s, QStringLiteral("txtCardNum"));
            QCOMPARE(QApplication::focusWidget(), card);
            QVERIFY(Control<QLineEdit>(&s, QStringLiteral("txtCardHolder"))->isReadOnly());
            QVERIFY(!Control<QLineEdit>(&s, QStringLiteral("txtCardBalance"))->isEnabled());
            QVERIFY(card->font().bold());
            QVERIFY(card->font().fixedPitch());
            s.close(); // no close box: the window stays
            QVERIFY(s.isVisible());
        });
    }

    // Each row becomes one run of holderAndBalance: the text put in the number box, then the
    // holder and balance expected for it.
    void holderAndBalance_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<double>("balance");
        // The number is found although blanks surround it. The expected holder ends in a blank
        // because the separator before the middle name stays even when that name is NULL.
        QTest::newRow("blanks around, no middle name") << " DC01 "
                                                       << "LAST, FIRST " << 749.50;
        QTest::newRow("payments only") << "DC02"
                                       << "PAYER, ONLY P" << -300.0;
        QTest::newRow("adds up to nothing") << "DC03"
                                            << "EVEN, STEVEN Z" << 0.0;
        // An unknown number is no error: the holder goes empty and the balance shows zero, with no
        // message box expected.
        QTest::newRow("no such card") << "DC99"
                                      << "" << 0.0;
        // An empty number must not match patients whose own card number is blank, or one of their
        // names would appear here.
        QTest::newRow("patients without a card are no card") << ""
                                                             << "" << 0.0;
    }

    void holderAndBalance()
    {
        QFETCH(QString, typed);
        QFETCH(QString, holder);
        QFETCH(double, balance);
        frmDebitCardInquiry screen;
        UiScript script;
        cashflowstest::Drive<frmDebitCardInquiry>(screen, script, [&](frmDebitCardInquiry &s) {
            auto *card = Control<QLineEdit>(&s, QStringLiteral("txtCardNum"));
            // DC011 belongs to LONGER, CARD X, so the boxes hold another patient before the number
            // under test arrives. Without this step the rows that expect an empty holder would
            // pass on a screen that never clears its boxes.
            card->setText(QStringLiteral("DC011")); // something shown before
            card->setText(typed);
            QCOMPARE(text(&s, "txtCardHolder"), holder);
            QCOMPARE(text(&s, "txtCardBalance"), ui::RegionalNumberText(balance));
        });
        // The balance check above formats its expected value with this same function, so the
        // function is held to a literal text once here.
        QCOMPARE(ui::RegionalNumberText(749.50), QStringLiteral("749.50"));
    }

    // Each keystroke looks up; the focus leaves at the first known number.
    void typingCharacterByCharacter()
    {
        frmDebitCardInquiry screen;
        UiScript script;
        cashflowstest::Drive<frmDebitCardInquiry>(screen, script, [&](frmDebitCardInquiry &s) {
            auto *card = Control<QLineEdit>(&s, QStringLiteral("txtCardNum"));
            // DC0 is the beginning of several stored numbers but equals none, so a look-up by
            // prefix would fail here. The focus has to stay in the box for the rest to be typed.
            QTest::keyClicks(card, QStringLiteral("DC0"));
            QCOMPARE(text(&s, "txtCardHolder"), QString());
            QCOMPARE(QApplication::focusWidget(), card);
            QTest::keyClick(card, Qt::Key_1);
            QCOMPARE(text(&s, "txtCardHolder"), QStringLiteral("LAST, FIRST "));
            QCOMPARE(text(&s, "txtCardBalance"), QStringLiteral("749.50"));
            // The focus may move only after pending events have run, so this polls for a while
            // instead of checking once. Because the focus leaves at DC01, the longer DC011 cannot
            // be keyed in one go.
            QTRY_VERIFY(QApplication::focusWidget() != card);
        });
    }

    void failedLookUpKeepsTheBoxes()
    {
        frmDebitCardInquiry screen;
        UiScript script;
        cashflowstest::Drive<frmDebitCardInquiry>(screen, script, [&](frmDebitCardInquiry &s) {
            auto *card = Control<QLineEdit>(&s, QStringLiteral("txtCardNum"));
            card->setText(QStringLiteral("DC01"));
            // The look-up is made to fail through the embedded backend itself. Any other backend
            // gives a null pointer, and the check after it ends the handler before the pointer is
            // used.
            auto *embedded = dynamic_cast<db::SqliteBackend *>(m_db->connection->backend());
            QVERIFY(embedded);
            // DC01 was looked up first, while the table was still there, so the boxes hold known
            // values when the next look-up fails.
            embedded->runNative(QStringLiteral(
                    "ALTER TABLE billing.tbCashDebitDeposit RENAME TO tbCashDebitDepositGone"));
            // The expected box has to be registered before the text changes, because the look-up
            // runs inside setText and the message appears during that call.
            script.ExpectBoxStartingWith(QStringLiteral("The card could not be looked up.\n"),
                                         ui::OKOnly | ui::Critical, ui::Answer::OK);
            // DC02 is a stored card, so a look-up that worked would show PAYER, ONLY P. The old
            // holder and balance staying put shows that a failure changes neither box.
            card->setText(QStringLiteral("DC02"));
            QCOMPARE(text(&s, "txtCardHolder"), QStringLiteral("LAST, FIRST "));
            QCOMPARE(text(&s, "txtCardBalance"), QStringLiteral("749.50"));
            QVERIFY(s.isVisible());
        });
    }

    // The printed column lists lines that must occur in the report's text, and notPrinted lists
    // reference numbers that must not.
    void printReport_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("perEncoder");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        // The total is 1,000 for DC01, 1,000 for the demo card DC0001 and 75 for DC03, making
        // 2,075.00 in three movements. OR0000902A is a payment and has to stay out.
        QTest::newRow("deposits, all encoders")
                << "cmdPrintDeposit"
                << "DE"
                << "Debit Card Report - Deposit" << false
                << QStringList {"DEBIT CARD DEPOSITS", "All Encoders",
                                "12/10/2026 DC01 LAST, FIRST OR0000901A 0001 1,000.00",
                                "12/15/2026 DC0001 VILLANUEVA, CARMEN TAN OR000990A 0001 1,000.00",
                                "Total (3 movements) 2,075.00"}
                << QStringList {"OR0000902A"};
        // OR0000902A is a payment too, but by encoder 0002, and OR0000901A is by 0001 but a
        // deposit, so each shows one of the two filters at work. Of the -800.00, -300 is the DC02
        // row and the other -500 comes from the demo data.
        QTest::newRow("payments of encoder 0001")
                << "cmdPrintPayment"
                << "PY"
                << "Debit Card Report - Payment" << true
                << QStringList {"DEBIT CARD PAYMENTS", "Encoder: 0001",
                                "12/12/2026 DC02 PAYER, ONLY P OR0000903A 0001 -300.00",
                                "Total (2 movements) -800.00"}
                << QStringList {"OR0000902A", "OR0000901A"};
    }

    // The criteria dialog's values go to the report, shown modally; then the screen closes.
    void printReport()
    {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(bool, perEncoder);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        frmDebitCardInquiry screen;
        UiScript script;
        QString pdf;
        cashflowstest::Drive<frmDebitCardInquiry>(screen, script, [&](frmDebitCardInquiry &s) {
            // Both dialogs are registered before the button is pressed, in the order they appear,
            // since the press returns only after they have closed.
            script.ExpectDialog(QStringLiteral("frmReportDateRangeShift"), [&](QWidget *d) {
                Control<QDateEdit>(d, QStringLiteral("dtpReportDate(0)"))
                        ->setDate(QDate(2026, 12, 1));
                Control<QDateEdit>(d, QStringLiteral("dtpReportDate(1)"))
                        ->setDate(QDate(2026, 12, 31));
                // No encoder is entered anywhere: choosing this option alone must yield 0001,
                // while the untouched default yields an empty encoder, which the report prints as
                // All Encoders.
                if (perEncoder)
                    Control<QRadioButton>(d, QStringLiteral("optReportOption(1)"))->click();
                Press(d, QStringLiteral("cmdView"));
            });
            script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *viewer) {
                QCOMPARE(viewer->windowTitle(), title);
                QVERIFY(!QApplication::overrideCursor()); // the hourglass ends before the viewer
                // The report's parameters are checked by position: first date, last date, kind,
                // encoder, hospital name, address. Reading past the end of the list gives an empty
                // value, so a missing date fails the comparison instead of crashing.
                const QVariantList values = cashflowstest::ParameterValues(*State().CurrentReport);
                QCOMPARE(values.value(0).toDate(), QDate(2026, 12, 1));
                QCOMPARE(values.value(1).toDate(), QDate(2026, 12, 31));
                QCOMPARE(values.value(2).toString(), kind);
                QCOMPARE(values.value(3).toString(),
                         perEncoder ? QStringLiteral("0001") : QString());
                QCOMPARE(values.value(4).toString(), State().HospitalName);
                QCOMPARE(values.value(5).toString(), State().HospitalAddress);
                // The text is taken while the viewer is open and the report is current, and kept
                // in the outer variable for the checks that follow the run.
                pdf = cashflowstest::PdfText(*State().CurrentReport);
                viewer->close();
            });
            Press(&s, button);
            QVERIFY(!s.isVisible());
        });
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        // The skip comes this late so that the dialogs, parameters and result are still tested on
        // a machine without the tool; only the printed text goes unchecked.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(pdf.contains(State().HospitalName), qPrintable(pdf));
        for (const QString &line : printed)
            QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral(" in ") + pdf));
        for (const QString &line : notPrinted)
            QVERIFY2(!pdf.contains(line), qPrintable(line));
    }

    void printStopsWithoutReportOrCriteria()
    {
        // The report folder is pointed at an empty temporary directory, so the report file is
        // certain to be missing. The directory is deleted when the test function ends.
        QTemporaryDir empty;
        State().ReportPath = empty.path();
        // The expected message contains the path exactly as the screen joins it, with a backslash,
        // even where the folder part uses forward slashes.
        const QString path = empty.path() + QStringLiteral("\\DebitCardReport.rpt");
        frmDebitCardInquiry screen;
        UiScript script;
        cashflowstest::Drive<frmDebitCardInquiry>(screen, script, [&](frmDebitCardInquiry &s) {
            // Cancelled criteria: nothing happens.
            script.ExpectDialog(QStringLiteral("frmReportDateRangeShift"),
                                [](QWidget *d) { Press(d, QStringLiteral("cmdCancel")); });
            // The same screen is used for both attempts, so cancelling must leave it open and able
            // to print again.
            Press(&s, QStringLiteral("cmdPrintDeposit"));
            QVERIFY(s.isVisible());
            // A missing file: the message, no report.
            script.ExpectDialog(QStringLiteral("frmReportDateRangeShift"),
                                [](QWidget *d) { Press(d, QStringLiteral("cmdView")); });
            script.ExpectBoxStartingWith(path + QStringLiteral(" does not exists!"),
                                         ui::OKOnly | ui::Critical, ui::Answer::OK);
            Press(&s, QStringLiteral("cmdPrintPayment"));
            QVERIFY(s.isVisible());
            // After the failure no report may remain current and no hourglass may remain set, as
            // both are application-wide and would outlive this screen.
            QVERIFY(!State().CurrentReport);
            QVERIFY(!QApplication::overrideCursor());
        });
        // Neither attempt printed, so the dialog was never accepted, in contrast to the Accepted
        // result after a successful print.
        QCOMPARE(screen.result(), int(QDialog::Rejected));
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_debitcardinquiry)
#include "tst_debitcardinquiry.moc"
