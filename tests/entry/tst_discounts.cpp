// Discounts of the payment lines: the pick of a discount type, the sums over the grids,
// the classification discount, the percent given by code, the rate look-ups and the
// automatic pharmacy discount.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/EntryScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

// Qt Test runs each private slot once for every screen row added in initTestCase_data, and again
// for each row of the slot's own _data function. Each test opens a new screen, writes its grids,
// fields or State() directly, calls the discount methods and compares returned values, cells or
// table rows. State() and ScreenRegistry outlive a single case, so init() and cleanup() put them
// back around each one. The pharmacy tests also write to the database through the fixture's
// connection, and they set their starting rows with resetPharmaDiscounts().
class tst_discounts : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The caller owns the screen, so it is destroyed when the test function returns, before
    // cleanup() clears the registry and the state. Showing it here means the tests write their
    // values into a screen that is already up.
    static std::unique_ptr<PaymentEntry> open()
    {
        auto screen = MakeScreenUnderTest();
        screen->show();
        return screen;
    }

    // Lines of (code, discount amount), from row 1.
    static void putLines(PaymentEntry &s, const QList<QStringList> &lines)
    {
        // Row 0 is not a payment line, so the grid needs one row more than there are lines: two
        // lines give three rows, filled at 1 and 2.
        s.grdSlips->SetRows(int(lines.size()) + 1);
        for (int i = 0; i < lines.size(); ++i) {
            s.SetLineText(i + 1, slip::DiscCode, lines[i][0]);
            s.SetLineText(i + 1, slip::DiscAmount, lines[i][1]);
        }
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Qt calls this once for the whole class, not once per screen row, so all cases share the one
    // fixture.
    void initTestCase() { fx.Open(true); }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        ScreenRegistry::Instance().Clear();
    }

    // Runs even after a failed QCOMPARE, which leaves the test function early. Values put in
    // State() by a case, such as the client name in mssDiscount(), therefore do not reach the next
    // one.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void selectDiscountType_data()
    {
        QTest::addColumn<QString>("text");
        // Both numbers are positions in the list built by the test: 0 is the empty entry, 1 and 2
        // the two CF entries, 3 the SD entry.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // The text after the code differs from "SD - SENIOR", so this passes only if the match
        // stops at the two letters.
        QTest::newRow("by its two letters") << "SD - whatever" << 0 << 3;
        QTest::newRow("the earlier of two") << "CF" << 0 << 1;
        // Starts at 2 rather than 0, so that keeping the pick can be told apart from a fall back
        // to the empty entry.
        QTest::newRow("no match keeps the pick") << "ZZ" << 2 << 2;
        QTest::newRow("empty picks the empty entry") << "" << 2 << 0;
    }
    void selectDiscountType()
    {
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, after);
        auto s = open();
        // The expected positions hold only for this exact list, so entries the screen may already
        // have are dropped first.
        s->cboClass->clear();
        s->cboClass->addItems({QString(), QStringLiteral("CF - FIRST"),
                               QStringLiteral("CF - SECOND"), QStringLiteral("SD - SENIOR")});
        s->cboClass->setCurrentIndex(before);
        s->SelectDiscountType(text);
        QCOMPARE(s->cboClass->currentIndex(), after);
    }

    void sumsOfLineDiscounts()
    {
        auto s = open();
        putLines(*s, {{"SD", "1,000.50"}, {"CF", "20.00"}, {"SD", "5.25"}, {"SD", "abc"}});
        s->CurrentLine = 3;
        // The current line is left out even when its code matches; text not a number is 0.
        QCOMPARE(s->SumDiscountByCode(QStringLiteral("SD")).Plain(), QStringLiteral("1000.5"));
        QCOMPARE(s->SumDiscountByCode(QStringLiteral("CF")).Plain(), QStringLiteral("20"));
        QCOMPARE(s->SumDiscountByCode(QStringLiteral("XX")).Plain(), QStringLiteral("0"));
        // This sum takes no code and does not leave out the current line: 1000.50 + 20.00 + 5.25 +
        // 0 = 1025.75.
        QCOMPARE(s->SumLineDiscounts().Plain(), QStringLiteral("1025.75"));
    }

    void vatExemptOfAllDetailRows()
    {
        auto s = open();
        s->grdPentry->SetRows(5);
        // Unlike the line sums, where the text is plainly a number or not, a leading number counts
        // here: 10.5 + 2.25 from "2.25abc" + 0 for "x7" + 0 for the empty cell = 12.75.
        const QStringList texts {"10.5", "2.25abc", "x7", ""};
        for (int i = 0; i < texts.size(); ++i)
            s->grdPentry->SetText(i + 1, pentry::VatExempt, texts[i]);
        QCOMPARE(s->GetVatExemptAmount(), 12.75);
    }

    void isMDRPItem_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("mdrp");
        QTest::newRow("flag on") << "PH"
                                 << "PH-1001" << true;
        QTest::newRow("flag off") << "PH"
                                  << "PH-1002" << false;
        // A NULL flag and a missing row must both come back as a plain false, not as an error.
        QTest::newRow("flag NULL") << "PH"
                                   << "PH-1003" << false;
        QTest::newRow("no item row") << "PH"
                                     << "PH-9999" << false;
        // The item is the one whose flag is on under PH, so the result turns true if the look-up
        // ignores the department.
        QTest::newRow("other department") << "CS"
                                          << "PH-1001" << false;
    }
    void isMDRPItem()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(bool, mdrp);
        auto s = open();
        QCOMPARE(s->IsMDRPItem(dept, item), mdrp);
    }

    // ---- The classification discount ----

    void mssDiscount_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("defaultProcess");
        QTest::addColumn<QString>("payor");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("cells"); // column 8 of the detail rows after
        // Every detail row starts with a discount of 9.00, so 9.00 afterwards means that the row
        // was not written.
        const QStringList untouched {"9.00", "9.00", "9.00", "9.00", "9.00"};
        // Each row has a gross amount of 100. The MD row gets 0.00, the PH row with a location
        // 5.00, the LB row marked Y 10.00 and the CS row marked N 5.00, which add up to the
        // returned 20. The last row refers to R2, not to the line's R1, and keeps its 9.00.
        const QStringList rated {"0.00", "5.00", "10.00", "5.00", "9.00"};
        QTest::newRow("payor not PH") << "ZUVO"
                                      << ""
                                      << "JUAN CRUZ"
                                      << "SD-STAFF DISCOUNT"
                                      << "*"
                                      << "0" << untouched;
        QTest::newRow("neither ZUVO nor the default process") << "DEMO"
                                                              << ""
                                                              << "PHIC MEMBER"
                                                              << "SD-STAFF DISCOUNT"
                                                              << "*"
                                                              << "0" << untouched;
        // A doctor's fee, a located item, a procedure, neither; the other line's row.
        QTest::newRow("rates by location and procedure") << "ZUVO"
                                                         << ""
                                                         << "PHIC MEMBER"
                                                         << "SD-STAFF DISCOUNT"
                                                         << "*"
                                                         << "20" << rated;
        QTest::newRow("the default process elsewhere") << "DEMO"
                                                       << "True"
                                                       << "PHIC MEMBER"
                                                       << "SD-STAFF DISCOUNT"
                                                       << "*"
                                                       << "20" << rated;
        // The result is 0 as in the first two rows, but the effect on the grid differs: the line's
        // own detail rows are overwritten with 0.00 instead of being left alone.
        QTest::newRow("no classification")
                << "ZUVO"
                << ""
                << "PHIC MEMBER"
                << "QF-QFS DISCOUNT"
                << "*"
                << "0" << QStringList {"0.00", "0.00", "0.00", "0.00", "9.00"};
        // Without the marker the line's percent is used: 15 percent of 1,000.00 is 150. The detail
        // rows are not touched.
        QTest::newRow("typed line, its own percent") << "ZUVO"
                                                     << ""
                                                     << "PHIC MEMBER"
                                                     << "SD-STAFF DISCOUNT"
                                                     << ""
                                                     << "150" << untouched;
    }
    void mssDiscount()
    {
        QFETCH(QString, client);
        QFETCH(QString, defaultProcess);
        QFETCH(QString, payor);
        QFETCH(QString, type);
        QFETCH(QString, marker);
        QFETCH(QString, result);
        QFETCH(QStringList, cells);
        // Set before open(), so the values are already in place while the screen is being built
        // and shown.
        State().ClientName = client;
        State().IsAllowedDefaultProcess = defaultProcess;
        auto s = open();
        s->txtPatientName->setText(payor);
        s->grdSlips->SetRows(2);
        s->SetLineText(1, slip::Marker, marker);
        s->SetLineText(1, slip::Reference, QStringLiteral("R1"));
        s->SetLineText(1, slip::Amount, QStringLiteral("1,000.00"));
        s->SetLineText(1, slip::Percent, QStringLiteral("15"));
        s->CurrentLine = 1;
        const QList<QStringList> rows {{"MD", "", "", "R1"},
                                       {"PH", "PH1", "", "R1"},
                                       {"LB", "", "Y", "R1"},
                                       {"CS", "", "N", "R1"},
                                       {"LB", "", "Y", "R2"}};
        s->grdPentry->SetRows(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            s->grdPentry->SetText(i + 1, pentry::DeptCode, rows[i][0]);
            s->grdPentry->SetText(i + 1, pentry::LocationID, rows[i][1]);
            s->grdPentry->SetText(i + 1, pentry::QFSProc, rows[i][2]);
            s->grdPentry->SetText(i + 1, pentry::SlipRef, rows[i][3]);
            s->grdPentry->SetText(i + 1, pentry::GrossAmount, QStringLiteral("100"));
            s->grdPentry->SetText(i + 1, pentry::DiscountAmount, QStringLiteral("9.00"));
        }
        // The second argument is the payment line, whose reference R1 ties it to the detail rows
        // filled above.
        QCOMPARE(s->ComputeMSSDiscount(type, 1).Plain(), result);
        QStringList after;
        for (int r = 1; r < s->grdPentry->Rows(); ++r)
            after.append(s->grdPentry->GetText(r, pentry::DiscountAmount));
        // Comparing the whole column also catches a write to a row that belongs to another line.
        QCOMPARE(after, cells);
    }

    // ---- The percent given by code ----

    void autoDiscount_data()
    {
        QTest::addColumn<QString>("percent");
        // An empty text here means that no message box may be expected for the row.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("linePercent");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("field"); // txtPercent
        const QString over = QStringLiteral("Discount must not be greater than 100 percent.");
        QTest::newRow("100") << "100"
                             << ""
                             << "100"
                             << "200.00"
                             << "100";
        // The fraction is dropped before the discount is worked out: 12 percent of 200.00 is
        // 24.00, where 12.5 percent would give 25.00.
        QTest::newRow("a whole percent") << "12.5"
                                         << ""
                                         << "12"
                                         << "24.00"
                                         << "12";
        // A percent over the limit clears the line's percent and the field and sets the discount
        // to 0.00; the earlier 3 percent is not kept.
        QTest::newRow("101") << "101" << over << ""
                             << "0.00"
                             << "";
        // A very long number has to get the same message as 101, not the one for text that is no
        // number.
        QTest::newRow("ten digits") << "1234567890" << over << ""
                                    << "0.00"
                                    << "";
        // Here the 3 already in the field stays in force: 3 percent of 200.00 is 6.00. An empty
        // percent ends the same way, but without a message.
        QTest::newRow("letters") << "abc"
                                 << "Invalid entry."
                                 << "3"
                                 << "6.00"
                                 << "3";
        QTest::newRow("empty") << ""
                               << ""
                               << "3"
                               << "6.00"
                               << "3";
    }
    void autoDiscount()
    {
        QFETCH(QString, percent);
        QFETCH(QString, box);
        QFETCH(QString, linePercent);
        QFETCH(QString, discount);
        QFETCH(QString, field);
        auto s = open();
        s->grdSlips->SetRows(2);
        s->CurrentLine = 1;
        // The test does not fill the line's Percent cell, so a 3 found there afterwards comes from
        // this field.
        s->txtPercent->setText(QStringLiteral("3"));
        s->SetLineText(1, slip::Reference, QStringLiteral("R1"));
        s->SetLineText(1, slip::Amount, QStringLiteral("200.00"));
        s->SetLineText(1, slip::DiscAmount, QStringLiteral("6.00"));
        UiScript script;
        // The answer must be scripted before the call, because the box opens inside
        // AutoDiscount(). Done() then checks that the expected box did appear.
        if (!box.isEmpty())
            script.ExpectBox(box, ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        s->AutoDiscount(percent);
        QVERIFY(script.Done());
        QCOMPARE(s->LineText(1, slip::Percent), linePercent);
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        QCOMPARE(s->txtPercent->text(), field);
        // The line is recomputed either way.
        QCOMPARE(s->LineText(1, slip::Net), db::DisplayText(200 - discount.toDouble()));
    }

    // ---- Rate look-ups and the assessment's ID ----

    void lookUps()
    {
        auto s = open();
        QCOMPARE(s->GetCFDiscountRate(QStringLiteral("XR")), 20.0);
        QCOMPARE(s->GetCFDiscountRate(QStringLiteral("HS")), 0.0);
        // RateB 275 at 20 percent; 180.5 at none.
        QCOMPARE(s->GetExamRateB(QStringLiteral("LB"), QStringLiteral("LB001")), 55.0);
        // LB has a rate but no such exam, while the next check has the exam but a rate of 0. Both
        // give 0.0 for different reasons.
        QCOMPARE(s->GetExamRateB(QStringLiteral("LB"), QStringLiteral("LB999")), 0.0);
        QCOMPARE(s->GetExamRateB(QStringLiteral("HS"), QStringLiteral("HS001")), 0.0);
        QCOMPARE(s->GetAssessmentIDNum(QStringLiteral("LB26000101")), QStringLiteral("1001"));
        // QCOMPARE treats a null and an empty QString as equal, so either passes for an unknown
        // number.
        QCOMPARE(s->GetAssessmentIDNum(QStringLiteral("LB99999999")), QString());
    }

    // ---- The automatic pharmacy discount ----

    // Two terminals draw in turn; a patient without a discount uses a number up too.
    void pharmaDiscountNumbersAreShared()
    {
        // With no row in the number table, the first draw has to start the count at 1.
        resetPharmaDiscounts(-1);
        // A second connection to the same database plays the other terminal. The screen stays the
        // same; only State().DbConnection is switched between the two calls.
        auto other = std::make_shared<db::Connection>();
        other->Open(fx.connection->ConnectionString());
        auto s = open();
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        s->InsertPharmaDiscount(QStringLiteral("1001"), QStringLiteral("CF"));
        State().DbConnection = other;
        s->InsertPharmaDiscount(QStringLiteral("1002"), QStringLiteral("CF"));
        const QList<db::RecordedCall> calls = registry.StopRecording();
        // Switched back before the first comparison, since a failing QCOMPARE returns at once and
        // would skip it.
        State().DbConnection = fx.connection;

        // Patient 1001 took number 1 without any posting, so patient 1002 is posted under D2.
        QCOMPARE(controlNum(), 2);
        QStringList posted;
        for (const db::RecordedCall &call : calls) {
            QStringList values;
            for (const db::ProcValue &v : call.Values)
                values.append(v.Text);
            // Joins each call as name:value|value, so an empty parameter shows up as two bars side
            // by side.
            posted.append(call.Name + QLatin1Char(':') + values.join(QLatin1Char('|')));
        }
        // The order counts too: a look-up for each patient, then the two postings for 1002 only,
        // both carrying the same D2.
        QCOMPARE(posted,
                 (QStringList {
                         "Billing..sp_GetPharmaDiscount:1001|CF",
                         "Billing..sp_GetPharmaDiscount:1002|CF",
                         "BILLING..sp_BILLING_SaveDiscountDetails_New:1002|CF|PHARMACY|10|"
                         "50|D2|0|PH||",
                         "BILLING..sp_KOLP_SaveCharges_Discount:I|1002||D2|CF||1|10|AUTO||C||"}));
        QCOMPARE(count(QStringLiteral("Billing..tbBillDiscountDetails"), QStringLiteral("D2")), 1);
        QCOMPARE(count(QStringLiteral("Billing..tbKolpChargesDiscount"), QStringLiteral("D2")), 1);
    }

    // Each write failing once: nothing is posted, the number is not used up, and the
    // cashier is told why.
    void pharmaDiscountFailedWritesLeaveNothing()
    {
        auto s = open();
        db::testing::FaultRunOptions options;
        // Starting from 5 makes the outcomes distinct: an undone run reads 5 again, a completed
        // one reads 6 and posts under D6.
        options.Prepare = [&] { resetPharmaDiscounts(5); };
        // A failed check inside the lambdas returns only from that lambda, so the runner has to be
        // told to stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        int run = 0;
        QString shown;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    UiScript script;
                    // The raise, the look-up, the two postings and the commit.
                    if (++run <= 5)
                        script.ExpectBoxStartingWith(
                                QStringLiteral("The pharmacy discount cannot be posted."),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    s->InsertPharmaDiscount(QStringLiteral("1002"), QStringLiteral("CF"));
                    QVERIFY(script.Done());
                    // The script ends with this lambda, so its last text is copied out for the
                    // check that follows the run.
                    shown = script.Shown().isEmpty() ? QString() : script.Shown().last().Text;
                },
                [&](const db::testing::FaultRun &fault) {
                    // The error has to be handled inside InsertPharmaDiscount() and end in the
                    // message box, not reach its caller.
                    QVERIFY(!fault.Escaped);
                    if (fault.Faulted()) {
                        QCOMPARE(controlNum(), 5);
                        // An empty number counts all rows of the table, so a posting under any
                        // number would be noticed.
                        QCOMPARE(count(QStringLiteral("Billing..tbBillDiscountDetails"), QString()),
                                 0);
                        QCOMPARE(count(QStringLiteral("Billing..tbKolpChargesDiscount"), QString()),
                                 0);
                        // The box must carry the database's own description of the failure after
                        // its fixed opening words.
                        QVERIFY2(shown.contains(fault.Raised->Description), qPrintable(shown));
                    } else {
                        QCOMPARE(controlNum(), 6);
                        QCOMPARE(count(QStringLiteral("Billing..tbBillDiscountDetails"),
                                       QStringLiteral("D6")),
                                 1);
                        QCOMPARE(count(QStringLiteral("Billing..tbKolpChargesDiscount"),
                                       QStringLiteral("D6")),
                                 1);
                    }
                },
                options);
        // Ties the count to the limit used for the expected boxes: if the posting gains or loses a
        // write, both fives have to change together.
        QCOMPARE(writes, 5);
    }

private:
    // No postings; the last number as given, or no row (-1).
    void resetPharmaDiscounts(int last)
    {
        fx.Exec(QStringLiteral("DELETE FROM Billing..tbKolpLastNumber"));
        fx.Exec(QStringLiteral("DELETE FROM Billing..tbBillDiscountDetails"));
        fx.Exec(QStringLiteral("DELETE FROM Billing..tbKolpChargesDiscount"));
        // A last number of 0 still inserts a row; only a negative value leaves the table empty.
        if (last >= 0)
            fx.Exec(QStringLiteral("INSERT INTO Billing..tbKolpLastNumber (ControlNum) VALUES (?)"),
                    {last});
    }

    int controlNum()
    {
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT ControlNum FROM Billing..tbKolpLastNumber"));
        // No row is reported as -1, the same value that asks resetPharmaDiscounts() for none.
        return rs.Eof() ? -1 : int(rs.Number(QStringLiteral("ControlNum")));
    }

    // Rows of the table, of one control number when given.
    int count(const QString &table, const QString &number)
    {
        // The two posting tables keep the number under different names: tbBillDiscountDetails in
        // ControlNum, tbKolpChargesDiscount in RefNum. Another table would be taken as having
        // RefNum unless its name ends in "Details".
        const QString column = table.endsWith(QLatin1String("Details"))
                ? QStringLiteral("ControlNum")
                : QStringLiteral("RefNum");
        // The number is bound twice: an empty one makes the first condition true for every row,
        // otherwise the second picks the matching rows. Table and column names cannot be bound as
        // parameters, so they are put into the text.
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE ? = '' OR %2 = ?")
                        .arg(table, column),
                {number, number});
        return int(rs.Number(QStringLiteral("N")));
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_discounts)
#include "tst_discounts.moc"
