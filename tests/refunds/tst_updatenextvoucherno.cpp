// "Update Voucher Number": the last refund voucher number corrected by hand.
#include "../support/SignedInFixture.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/frmUpdateNextVoucherNo.h"

#include <QLineEdit>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

// Drives the voucher number dialog through its OK and Cancel buttons and compares what it shows,
// how many writes it sends and what billing..tbCashNextVoucher holds afterwards. A newly built,
// signed-in fixture is set up before each test function and each data row, so a number saved by
// one cannot reach the next. The dialog is modal: its steps are queued in a UiScript before
// ui::ShowModal, and the table is read once that call returns.
class tst_UpdateNextVoucherNo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Reads the table rather than the dialog, so a number that is merely displayed cannot pass as
    // saved. "(none)" keeps an emptied table apart from a row holding empty text.
    QString stored()
    {
        db::Recordset rs = m_db->connection->OpenRecordset(
                QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher"));
        return rs.Eof() ? QStringLiteral("(none)") : rs.Text("NextVoucherNo");
    }

private slots:
    void init()
    {
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"));
    }
    void cleanup()
    {
        m_db.reset();
        ResetState();
    }

    void save_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("writes");

        QTest::newRow("empty") << "" << false << "RF00000123" << 0;
        // "PF" without digits is treated like an empty box: no write, and the dialog stays open.
        QTest::newRow("PF") << "PF" << false << "RF00000123" << 0;
        QTest::newRow("unchanged") << "RF00000123" << true << "RF00000123" << 0;
        // "rf77" comes back neither upper-cased nor padded with zeros.
        QTest::newRow("changed, stored as typed") << "rf77" << true << "rf77" << 1;
    }
    void save()
    {
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        QFETCH(QString, after);
        QFETCH(int, writes);

        frmUpdateNextVoucherNo dialog;
        QCOMPARE(dialog.LoadedVoucherNo, QStringLiteral("RF00000123"));
        QCOMPARE(dialog.txtVoucherNo->text(), QStringLiteral("RF00000123"));
        QVERIFY(dialog.txtVoucherNo->font().bold());
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmUpdateNextVoucherNo"), [&](QWidget *d) {
            dialog.txtVoucherNo->setText(typed);
            // Counting starts after the text is set, so the figure covers the OK press alone.
            db::testing::WriteFault::CountOnly();
            Press(d, "cmdOK");
            QCOMPARE(db::testing::WriteFault::Writes(), writes);
            db::testing::WriteFault::Disarm();
            QCOMPARE(d->isVisible(), !closes);
            // A dialog that refused the number has to be cancelled here, or ShowModal would not
            // return.
            if (!closes)
                Press(d, "cmdCancel");
        });
        ui::ShowModal(&dialog);
        QVERIFY(script.Done());
        QCOMPARE(stored(), after);
    }

    // With no number stored the box offers RF0000000001 and any text is written.
    void emptyTable()
    {
        m_db->Exec(QStringLiteral("DELETE FROM billing..tbCashNextVoucher"));
        frmUpdateNextVoucherNo dialog;
        // The offered number differs from the empty loaded one, so an untouched OK writes here,
        // while the "unchanged" row of save() writes nothing.
        QVERIFY(dialog.LoadedVoucherNo.isEmpty());
        QCOMPARE(dialog.txtVoucherNo->text(), QStringLiteral("RF0000000001"));
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmUpdateNextVoucherNo"),
                            [](QWidget *d) { Press(d, "cmdOK"); });
        ui::ShowModal(&dialog);
        QVERIFY(script.Done());
        QCOMPARE(stored(), QStringLiteral("RF0000000001"));
    }

    // A failed write is shown and the dialog stays, with the number as it was stored.
    void failedWriteKeepsTheDialog()
    {
        QString shown;
        int run = 0;
        db::testing::FaultRunOptions options;
        // A failed QVERIFY inside a lambda leaves only that lambda, so the runner needs this to
        // learn that the test has failed.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Puts the old number back, since a run that succeeds leaves RF00000200 and typing it
        // again would be no change.
        options.Prepare = [&] {
            m_db->Exec(QStringLiteral("UPDATE billing..tbCashNextVoucher SET NextVoucherNo = "
                                      "'RF00000123'"));
        };
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    frmUpdateNextVoucherNo dialog;
                    const bool faulted = ++run == 1; // the one write fails on the first run
                    UiScript script;
                    script.ExpectDialog(QStringLiteral("frmUpdateNextVoucherNo"), [&](QWidget *d) {
                        dialog.txtVoucherNo->setText(QStringLiteral("RF00000200"));
                        if (faulted)
                            script.ExpectBoxStartingWith(
                                    QStringLiteral("The last voucher number could not be saved."),
                                    ui::OKOnly | ui::Critical, ui::Answer::OK);
                        Press(d, "cmdOK");
                        if (d->isVisible()) {
                            // Copied out because the script ends with this run, while the text is
                            // compared in the check that follows.
                            shown = script.Shown().last().Text;
                            Press(d, "cmdCancel");
                        }
                    });
                    ui::ShowModal(&dialog);
                    QVERIFY(script.Done());
                },
                [&](const db::testing::FaultRun &fault) {
                    QVERIFY(!fault.Escaped);
                    if (fault.Faulted()) {
                        QVERIFY2(shown.contains(fault.Raised->Description), qPrintable(shown));
                        QCOMPARE(stored(), QStringLiteral("RF00000123"));
                    } else {
                        QCOMPARE(stored(), QStringLiteral("RF00000200"));
                    }
                },
                options);
        QCOMPARE(writes, 1);
    }
};

QTEST_MAIN(tst_UpdateNextVoucherNo)
#include "tst_updatenextvoucherno.moc"
