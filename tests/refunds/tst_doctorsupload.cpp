// The upload of the doctors' payments under a DV batch: the checks before it, the overwrite
// question, the procedure's rows per doctor, and the old batch kept when the upload fails.
#include "../support/RecordedCalls.h"
#include "../support/SignedInFixture.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDozurOzud.h"
#include "shell/RuntimeState.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// The last box of an upload is compared with these two texts. The success text must match whole,
// the failure text only as a beginning, because the fault's own description follows it in the same
// box.
const QString Uploaded = QStringLiteral("Data Successfully Uploaded!");
const QString Failed
        = QStringLiteral("There is an error encountered while uploading. Please try again.");

} // namespace

// Each test works the real controls of a frmDozurOzud and then looks in three places: the boxes
// shown, the values sent to the procedure and the rows left in tbDoctorsReportUB. The expected
// boxes are scripted before the click on cmdUpload, because the click returns only after the
// upload has run and its boxes have been answered.
class tst_doctorsupload : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // The rows of a batch: "doctor account gross tax net", by doctor.
    QStringList batchRows(const QString &batch)
    {
        // Amounts are written with two decimals, so a stored 2000 reads "2000.00". An empty
        // account leaves two spaces in a row, as in "D002  1500.00 0.00 1500.00". A batch without
        // rows gives an empty list.
        QStringList out;
        // The order by doctor matters, since the tests compare the lists position by position.
        db::Recordset rs = m_db->connection->OpenRecordset(
                QStringLiteral("SELECT DoctorID, BankAccount, GrossAmount, TaxAmount, NetAmount, "
                               "StartDate, EncoderID FROM billing..tbDoctorsReportUB "
                               "WHERE Batch = ? ORDER BY DoctorID"),
                {batch});
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(rs.Text(QStringLiteral("DoctorID")),
                                 rs.Text(QStringLiteral("BankAccount")),
                                 QString::number(rs.Number(QStringLiteral("GrossAmount")), 'f', 2),
                                 QString::number(rs.Number(QStringLiteral("TaxAmount")), 'f', 2),
                                 QString::number(rs.Number(QStringLiteral("NetAmount")), 'f', 2));
        return out;
    }

    void storeOldBatch(const QString &batch)
    {
        // The row is written straight to the table, past the screen. Its doctor D009 is in none of
        // the lists expected from an upload, so a row left over from the old batch can't pass for
        // a new one. batchRows gives it back as "D009 OLD-1 1.00 0.00 1.00".
        m_db->Exec(QStringLiteral("INSERT INTO billing..tbDoctorsReportUB (Batch, DoctorID, "
                                  "DoctorName, BankAccount, GrossAmount, TaxAmount, NetAmount) "
                                  "VALUES (?, 'D009', 'Old, Row', 'OLD-1', 1, 0, 1)"),
                   {batch});
    }

    static frmDozurOzud *openScreen(const QDate &start, const QDate &end, const QString &year,
                                    const QString &month, const QString &batch)
    {
        // The screen has no parent, so it must be deleted by the test or by cleanup(). Callers
        // hold it in a QPointer, which turns null if the screen is deleted on closing.
        auto *screen = new frmDozurOzud;
        screen->setStrReport(QStringLiteral("1"));
        screen->show();
        // The fields are filled after show(), so a value set while the screen is being shown can't
        // replace the test's own.
        screen->dtpReportDate[0]->setDate(start);
        screen->dtpReportDate[1]->setDate(end);
        screen->txtYear->setText(year);
        screen->txtMonth->setText(month);
        // Year, month and batch are joined as typed into the key of the stored rows: "2022", "03"
        // and "1" give "2022031".
        screen->txtBatch->setText(batch);
        return screen;
    }

private slots:
    void initTestCase() { RegisterRefundsScreens(); }
    void init()
    {
        // QtTest calls init() before each test function and again for each data row, so no row
        // sees what an earlier one stored.
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"));
        State().CutOffDate = QStringLiteral("03/01/2022");
    }
    void cleanup()
    {
        // This also runs after a failed check, when the test has left its screen open.
        // topLevelWidgets() returns a list of its own, so deleting a screen doesn't disturb the
        // loop's list. The screens go before the database they work on.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmDozurOzud *>(w))
                delete w;
        m_db.reset();
        ResetState();
    }

    // An empty DV field stops the upload before anything is read or sent.
    void emptyDvFieldSendsNothing_data()
    {
        // The column names and types must match the QFETCH lines of the test. Each row leaves one
        // field empty and fills the other two, so the box can only come from that field.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("batch");
        QTest::newRow("year") << ""
                              << "03"
                              << "1";
        QTest::newRow("month") << "2022"
                               << ""
                               << "1";
        QTest::newRow("batch") << "2022"
                               << "03"
                               << "";
    }
    void emptyDvFieldSendsNothing()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, batch);
        QPointer<frmDozurOzud> screen
                = openScreen(QDate(2022, 3, 1), QDate(2022, 3, 31), year, month, batch);
        // Recording starts once the screen is open, so calls made while opening it don't count.
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        script.ExpectBox(QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!"),
                         ui::OKOnly, QStringLiteral("MESSAGE"), ui::Answer::OK);
        screen->cmdUpload->click();
        QVERIFY(script.Done());
        QVERIFY(RecordedCallValues().isEmpty());
        QVERIFY(screen && screen->isVisible());
    }

    // A stored batch of the key: Cancel keeps it and sends nothing; OK replaces it with the
    // call's seven values, the key as typed, and the screen closes.
    void existingBatchAsksFirst()
    {
        storeOldBatch(QStringLiteral("2022031"));
        QPointer<frmDozurOzud> screen
                = openScreen(QDate(2022, 3, 1), QDate(2022, 3, 31), QStringLiteral("2022"),
                             QStringLiteral("03"), QStringLiteral("1"));
        // "Per Encoder" chosen, then "All Encoders" again: the code box is not passed.
        screen->optReportOption[1]->click();
        screen->optReportOption[0]->click();
        const QString question = QStringLiteral(
                "There is an existing Record for Batch 2022031. Do you want to overwrite the "
                "existing record(s)?");
        {
            // The braces end the first script before the second is set up, so each click is
            // checked against its own boxes.
            db::ProcedureRegistry::Instance().StartRecording();
            UiScript script;
            script.ExpectBox(question, ui::OKCancel, QStringLiteral("MESSAGE"), ui::Answer::Cancel);
            screen->cmdUpload->click();
            QVERIFY(script.Done());
            QVERIFY(RecordedCallValues().isEmpty());
            QCOMPARE(batchRows(QStringLiteral("2022031")),
                     QStringList {"D009 OLD-1 1.00 0.00 1.00"});
            QVERIFY(screen->isVisible());
        }
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        script.ExpectBox(question, ui::OKCancel, QStringLiteral("MESSAGE"), ui::Answer::OK);
        script.ExpectBox(Uploaded, ui::Information, QStringLiteral("MESSAGE"), ui::Answer::OK);
        screen->cmdUpload->click();
        QVERIFY(script.Done());
        // The seven values are parted by colons. The third is empty because all encoders are
        // chosen, and the month keeps its zero as "03".
        QCOMPARE(RecordedCallValues(), QStringList {"03/01/2022:03/31/2022::W:2022:03:1"});
        // No fees in March 2022: the old rows are gone and none came.
        QVERIFY(batchRows(QStringLiteral("2022031")).isEmpty());
        // The screen may be deleted or merely hidden on closing; either passes.
        QVERIFY(!screen || !screen->isVisible());
    }

    // The procedure's rows per doctor on the demo's fees of 02/15/2027: the tax option, the
    // receipt's collector and a fee line excluded from the tax; "1" and "01" are two keys.
    void rowsPerDoctor_data()
    {
        QTest::addColumn<bool>("withTax");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<bool>("excludeCastillo");
        QTest::addColumn<QStringList>("rows");
        // Net is gross less tax: 2000.00 - 200.00 = 1800.00. The second doctor has no account and
        // no tax, so that row is the same with and without the tax option.
        const QString aquino = QStringLiteral("D001 UB0012-3456 2000.00 200.00 1800.00");
        const QString bernardo = QStringLiteral("D002  1500.00 0.00 1500.00");
        QTest::newRow("with tax, all")
                << true << "" << false
                << QStringList {aquino, bernardo, "D003 UB0098-7654 2000.00 300.00 1700.00"};
        QTest::newRow("without tax")
                << false << "" << false
                << QStringList {"D001 UB0012-3456 2000.00 0.00 2000.00", bernardo,
                                "D003 UB0098-7654 2000.00 0.00 2000.00"};
        // Only D003 changes: the tax falls from 300.00 to 0.00 and the net rises to 2000.00. The
        // gross stays 2000.00, so the added line is not summed into it.
        QTest::newRow("line excluded from the tax")
                << true << "" << true
                << QStringList {aquino, bernardo, "D003 UB0098-7654 2000.00 0.00 2000.00"};
        // An upload that finds no receipts still ends with the success box and leaves the batch
        // empty.
        QTest::newRow("another collector's receipts") << true << "0002" << false << QStringList {};
    }
    void rowsPerDoctor()
    {
        QFETCH(bool, withTax);
        QFETCH(QString, encoder);
        QFETCH(bool, excludeCastillo);
        QFETCH(QStringList, rows);
        // The flagged line has to be in the table before the click, as the rows are worked out
        // during the upload.
        if (excludeCastillo)
            m_db->Exec(QStringLiteral(
                    "INSERT INTO billing..tbBillDailyBill (IDNum, RevenueID, ItemID, DRCR, Amount, "
                    "RefNum, WTaxYN) VALUES ('1005', 'MD', 'D003', 'P', 2000, 'OR0950002A', '1')"));
        QPointer<frmDozurOzud> screen
                = openScreen(QDate(2027, 2, 15), QDate(2027, 2, 15), QStringLiteral("2027"),
                             QStringLiteral("2"), QStringLiteral("1"));
        // The rows with tax rely on the option the screen opens with; only the other case needs a
        // click.
        if (!withTax)
            screen->optOptions[1]->click();
        if (!encoder.isEmpty()) {
            screen->optReportOption[1]->click();
            screen->txtCollectorID->setText(encoder);
        }
        UiScript script;
        // No overwrite question is expected: the month is typed as "2", so the key is "202721",
        // and nothing is stored under it yet.
        script.ExpectBox(Uploaded, ui::Information, QStringLiteral("MESSAGE"), ui::Answer::OK);
        screen->cmdUpload->click();
        QVERIFY(script.Done());
        QCOMPARE(batchRows(QStringLiteral("202721")), rows);
        // The demo's own batch "2027021" is another key.
        QCOMPARE(batchRows(QStringLiteral("2027021")).size(), 3);
    }

    // A fault at each write (the deletion, the upload, the commit), of either kind, keeps the
    // old rows, says why and leaves the screen open; the run without a fault replaces them.
    void faultAtEachWriteKeepsOldBatch()
    {
        for (const auto kind :
             {db::testing::FaultKind::DiskFull, db::testing::FaultKind::LostServer}) {
            QPointer<frmDozurOzud> screen;
            db::testing::FaultRunOptions options;
            options.Kind = kind;
            options.Prepare = [&] {
                // Each run needs the same start, whatever the last one left: a fresh screen and
                // one old row. Deleting through a null pointer does nothing, which covers the
                // first run and a screen already gone. The demo's own three rows under this key
                // are removed too.
                delete screen.data();
                m_db->Exec(QStringLiteral(
                        "DELETE FROM billing..tbDoctorsReportUB WHERE Batch = '2027021'"));
                storeOldBatch(QStringLiteral("2027021"));
                screen = openScreen(QDate(2027, 2, 15), QDate(2027, 2, 15), QStringLiteral("2027"),
                                    QStringLiteral("02"), QStringLiteral("1"));
            };
            // A failed QVERIFY inside a lambda only leaves that lambda, so the runs are told to
            // stop through this check.
            options.Stop = [] { return QTest::currentTestFailed(); };
            QString shown;
            const int writes = db::testing::RunFailingEachWrite(
                    [&] {
                        UiScript script;
                        script.ExpectBoxStartingWith(QStringLiteral("There is an existing Record"),
                                                     ui::OKCancel, ui::Answer::OK);
                        // An empty beginning fits any text, as the same script serves runs that
                        // fail and runs that succeed. The text itself is kept in shown and checked
                        // afterwards.
                        script.ExpectBoxStartingWith(QString(), ui::Information, ui::Answer::OK);
                        screen->cmdUpload->click();
                        QVERIFY(script.Done());
                        shown = script.Shown().last().Text;
                    },
                    [&](const db::testing::FaultRun &run) {
                        QVERIFY(!run.Escaped);
                        if (run.Faulted()) {
                            QVERIFY2(shown.startsWith(Failed), qPrintable(shown));
                            QVERIFY2(shown.contains(run.Raised->Description), qPrintable(shown));
                            // The old row must be back even when the commit fails, by which time
                            // the deletion and the upload have already been carried out.
                            QCOMPARE(batchRows(QStringLiteral("2027021")),
                                     QStringList {"D009 OLD-1 1.00 0.00 1.00"});
                            QVERIFY(screen && screen->isVisible());
                        } else {
                            QCOMPARE(shown, Uploaded);
                            // Three rows mean the old one was replaced; had it stayed beside the
                            // new ones there would be four.
                            QCOMPARE(batchRows(QStringLiteral("2027021")).size(), 3);
                            QVERIFY(!screen || !screen->isVisible());
                        }
                    },
                    options);
            // One write each for the deletion, the upload and the commit. A changed count means
            // the upload writes in other steps than those tested here.
            QCOMPARE(writes, 3);
            delete screen.data();
        }
    }
};

QTEST_MAIN(tst_doctorsupload)
#include "tst_doctorsupload.moc"
