// The cash and card discount dialog: the discount recorded for the patient, the checks of
// Save, what the procedure is given, and a failed save.
#include "DialogTest.h"
#include "lookups/frmDiscount.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "shell/RuntimeState.h"

#include <QLineEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

const QString Title = QStringLiteral("MESSAGE");
const QString Saved = QStringLiteral("Discount successfully saved.");
const QString CheckAmount = QStringLiteral("Please check entered amount!");

} // namespace

// Tests read the discount back in two ways: recorded queries the table, and openFor shows what a
// newly opened dialog loads from it.
class tst_discount : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Gives an invalid QVariant when the patient has no row, which keeps that case apart from a
    // recorded 0.
    QVariant recorded(const QString &id)
    {
        db::Recordset rs = m_db->connection->Execute(
                QStringLiteral("select Amount from Billing..tbCashPharmaDiscount where IDNum = ?"),
                {id});
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    // Opens the dialog as F11 does and gives the amount box's text at load; `drive` then
    // works it and must close it.
    QString openFor(const QString &id, UiScript &script, std::function<void(QWidget *)> drive)
    {
        // A new dialog is made for each opening, so the amount it loads comes from the database
        // and not from an earlier showing.
        frmDiscount dialog;
        dialog.setIDNum(id);
        dialog.setPxName(QStringLiteral("SANTIAGO, ANTONIO LIM"));
        dialog.setAccountNum(QStringLiteral("C001"));
        QString loaded;
        dialogtest::Show(dialog, script, [&](QWidget *d) {
            // Read before drive runs, because drive may clear the box or type over it.
            loaded = dialogtest::BoxText(d, "txtAmount");
            drive(d);
        });
        return loaded;
    }

private slots:
    void init()
    {
        // The employee code matters beyond signing in: it is the third value the save procedure
        // must receive.
        m_db = dialogtest::OpenSignedIn(QStringLiteral("0002"));
        // The rows cover an amount, a zero and a NULL. O2001 is left out on purpose as the patient
        // with nothing recorded.
        m_db->Exec(QStringLiteral("INSERT INTO Billing..tbCashPharmaDiscount (IDNum, Amount) "
                                  "VALUES ('1001', 250), ('1002', 0), ('1003', NULL)"));
    }

    void cleanup()
    {
        ResetState();
        m_db.reset();
    }

    void loadShowsTheRecordedDiscount_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        // The look-up ignores the spaces and finds 1001, while the number box still shows the text
        // as it was given.
        QTest::newRow("250 recorded") << " 1001 "
                                      << "250";
        // Zero, NULL and no row are all expected to load the same text, so the box alone cannot
        // tell them apart.
        QTest::newRow("0 recorded") << "1002"
                                    << "";
        QTest::newRow("NULL recorded") << "1003"
                                       << "";
        QTest::newRow("none recorded") << "O2001"
                                       << "";
    }

    void loadShowsTheRecordedDiscount()
    {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        UiScript script;
        const QString loaded = openFor(id, script, [&](QWidget *d) {
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtIDNum"))->text(), id);
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtPxName"))->text(),
                     QStringLiteral("SANTIAGO, ANTONIO LIM"));
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(script.Done());
        QCOMPARE(loaded, shown);
    }

    void saveChecksTheAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        // What a newly opened dialog shows afterwards. A refused amount leaves the 250 inserted by
        // init.
        QTest::addColumn<QString>("reloaded");
        QTest::newRow("300") << "300" << true << "300";
        // The check reads the leading number, 12, which is above zero, so the text passes. The
        // procedure still receives 12abc, and 12 is what gets recorded.
        QTest::newRow("leading number of 12abc") << "12abc" << true << "12";
        QTest::newRow("a fraction") << " 0.5" << true << "0.5";
        // The amount must be greater than zero, so typing 0 is refused and does not remove a
        // recorded discount.
        QTest::newRow("0") << "0" << false << "250";
        QTest::newRow("no number") << "abc" << false << "250";
        QTest::newRow("negative") << "-5" << false << "250";
        QTest::newRow("empty") << "" << false << "250";
    }

    // The amount goes to the procedure as typed; the server records its leading number.
    void saveChecksTheAmount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QFETCH(QString, reloaded);
        // Recording has to start before the dialog opens and stop after it closes, so that it
        // covers the click on Save.
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        openFor(QStringLiteral("1001"), script, [&](QWidget *d) {
            // Opening filled the box with 250, which has to go before the test types its own
            // amount.
            Control<QLineEdit>(d, QStringLiteral("txtAmount"))->clear();
            Type(d, QStringLiteral("txtAmount"), typed);
            script.ExpectBox(saved ? Saved : CheckAmount, ui::OKOnly | ui::Information, Title,
                             ui::Answer::OK);
            Press(d, QStringLiteral("cmdSave"));
            // A saved discount closes the dialog. A refused one leaves it open, so the script must
            // cancel it.
            if (!saved) {
                QVERIFY(d->isVisible());
                Press(d, QStringLiteral("cmdCancel"));
            }
        });
        QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        // Calls to other procedures may have been recorded in the same span. Only the save matters
        // here, so the rest are dropped before counting.
        calls.removeIf([](const db::RecordedCall &c) {
            return c.Name != QLatin1String("Billing..spCash_SaveCashCardDiscount");
        });
        if (saved) {
            QCOMPARE(calls.size(), 1);
            // The amount is passed as text exactly as typed, including the leading space of the
            // 0.5 row; nothing is converted on the way.
            QCOMPARE(calls.first().Values,
                     (QList<db::ProcValue> {{db::ValueKind::Text, QStringLiteral("1001")},
                                            {db::ValueKind::Text, typed},
                                            {db::ValueKind::Text, QStringLiteral("0002")}}));
        } else {
            // A refused amount must be stopped in the dialog, before the procedure is called at
            // all.
            QVERIFY(calls.isEmpty());
        }
        const QString next = openFor(QStringLiteral("1001"), script,
                                     [](QWidget *d) { Press(d, QStringLiteral("cmdCancel")); });
        QVERIFY(script.Done());
        QCOMPARE(next, reloaded);
    }

    void saveWithoutAPatient()
    {
        UiScript script;
        // A number made only of spaces counts as missing. The amount of 100 is acceptable, so the
        // missing number is the only reason left to refuse.
        openFor(QStringLiteral("  "), script, [&script](QWidget *d) {
            Type(d, QStringLiteral("txtAmount"), QStringLiteral("100"));
            script.ExpectBox(QStringLiteral("Please Indicate patient's Number."),
                             ui::OKOnly | ui::Information, Title, ui::Answer::OK);
            Press(d, QStringLiteral("cmdSave"));
            QVERIFY(d->isVisible());
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(script.Done());
        QCOMPARE(recorded(QStringLiteral("")), QVariant());
    }

    // Each write failing once: the discount's read at opening (the cashier may still save),
    // then its save, which says why, keeps the dialog open with the amount typed and leaves
    // the recorded discount as it was; the cashier saves again.
    void failedWritesLeaveTheDiscount()
    {
        // Numbers the passes from 1, so the script knows which failure to expect: pass 1 fails the
        // read at opening and pass 2 fails the save.
        int run = 0;
        db::testing::FaultRunOptions options;
        options.Prepare = [&] {
            // Puts 250 back, because a pass that saves leaves 300. Without this, the check that a
            // failed save changed nothing would find 300 from the pass before.
            m_db->Exec(QStringLiteral(
                    "UPDATE Billing..tbCashPharmaDiscount SET Amount = 250 WHERE IDNum = '1001'"));
        };
        // A failed check returns only from the lambda it stands in, so the runner has to be told
        // separately to stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Declared outside the passes because each pass has its own script, and the text is
        // compared only after that script has gone.
        QString shownError;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    ++run;
                    UiScript script;
                    frmDiscount dialog;
                    dialog.setIDNum(QStringLiteral("1001"));
                    script.ExpectDialog(QStringLiteral("frmDiscount"), [&](QWidget *d) {
                        Control<QLineEdit>(d, QStringLiteral("txtAmount"))->clear();
                        Type(d, QStringLiteral("txtAmount"), QStringLiteral("300"));
                        if (run == 2) {
                            dialogtest::ExpectDatabaseError(
                                    script, QStringLiteral("The discount could not be saved."));
                            Press(d, QStringLiteral("cmdSave"));
                            QVERIFY(d->isVisible());
                            QCOMPARE(dialogtest::BoxText(d, "txtAmount"), QStringLiteral("300"));
                            // The last box shown is the error from the save just pressed.
                            shownError = script.Shown().last().Text;
                            Press(d, QStringLiteral("cmdCancel"));
                            return;
                        }
                        script.ExpectBox(Saved, ui::OKOnly | ui::Information, Title,
                                         ui::Answer::OK);
                        Press(d, QStringLiteral("cmdSave"));
                    });
                    // The read fails while the dialog is opening, so its error has to be expected
                    // before ShowModal. The pass then carries on and saves 300 as usual.
                    if (run == 1)
                        dialogtest::ExpectDatabaseError(
                                script, QStringLiteral("The recorded discount could not be read."));
                    ui::ShowModal(&dialog);
                    QVERIFY(script.Done());
                },
                [&](const db::testing::FaultRun &fault) {
                    QVERIFY(!fault.Escaped);
                    if (fault.Write == 2) {
                        QCOMPARE(recorded(QStringLiteral("1001")).toDouble(), 250.0);
                        // The expected box is matched only by its first line, so this checks that
                        // the database's own description follows it.
                        QVERIFY2(shownError.contains(fault.Raised->Description),
                                 qPrintable(shownError));
                    } else {
                        // With the read failing instead, the save still went through, so the 250
                        // has become 300.
                        QCOMPARE(recorded(QStringLiteral("1001")).toDouble(), 300.0);
                    }
                },
                options);
        // Fixes the number of writes at two. Another write in the dialog would shift the numbering
        // that the checks for pass 2 and write 2 rely on, and this count would show it.
        QCOMPARE(writes, 2);
    }
};

QTEST_MAIN(tst_discount)
#include "tst_discount.moc"
