// The bank copy of the doctors' refunds: one saved row per doctor run of the period, the
// run date's numbering and the "Payroll for Doctors Report", all or nothing.
#include "../support/RecordedCalls.h"
#include "../support/ReportPdf.h"
#include "../support/ReportScreens.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "reports/frmSelectDateRange.h"
#include "services/ReportRunner.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

const QString Today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
const QString Saved = QStringLiteral("The bank copy of the doctors' refunds was not saved.");

// The period dialog, after checking it opened on today, set to start..end and viewed.
std::function<void(QWidget *)> period(const QDate &start, const QDate &end)
{
    return [=](QWidget *w) {
        auto &d = frmSelectDateRange::Instance();
        QCOMPARE(d.dtpStartDate->date(), QDate::currentDate());
        QCOMPARE(d.dtpEndDate->date(), QDate::currentDate());
        d.dtpStartDate->setDate(start);
        d.dtpEndDate->setDate(end);
        Press(w, QStringLiteral("cmdView"));
    };
}

} // namespace

class tst_refundbankcopy : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Today's saved rows: doctor, amount, line number, in the bank's order.
    QStringList todaysRows()
    {
        QStringList out;
        db::Recordset rs = m_db->connection->OpenRecordset(
                QStringLiteral("SELECT DoctorID, Amount, LineNo, StartDate, EndDate FROM "
                               "billing..tbCashDocRefundBank WHERE RunDate = ? ORDER BY LineNo"),
                {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3")
                            .arg(rs.Text(QStringLiteral("LineNo")),
                                 rs.Text(QStringLiteral("DoctorID")),
                                 QString::number(rs.Number(QStringLiteral("Amount")), 'f', 2));
        return out;
    }

    // Aquino (D001) gets two more vouchers of 12/22, one of them a house case; Bernardo
    // (D002) one without a case: three rows of D001, two of D002 in 12/21..12/22.
    void addVouchers()
    {
        m_db->Exec(QStringLiteral(
                "INSERT INTO billing..tbCashPaymentDetail (PaymentFrom, Amount, UserID, DrCr, "
                "CutOffDate, IDNum, RevenueID, ItemID, RefNum, TransDate, VoucherNo, VoucherDate, "
                "CaseType, PHICPF, PFDiscount) VALUES "
                "('VILLANUEVA, CARMEN TAN', 500, '0001', 'P', '2026-12-22 00:00:00', '1002', 'MD', "
                "'D001', 'OR0000999A', '2026-12-22 10:00:00', 'RF00000124', '2026-12-22 00:00:00', "
                "'Private Case', 0, 0), "
                "('VILLANUEVA, CARMEN TAN', 1000, '0001', 'P', '2026-12-22 00:00:00', '1002', "
                "'MD', 'D001', 'OR0000999A', '2026-12-22 10:00:00', 'RF00000125', "
                "'2026-12-22 00:00:00', 'House Case', 0, 0), "
                "('SANTIAGO, ANTONIO LIM', 2000, '0001', 'P', '2026-12-22 00:00:00', '1001', 'MD', "
                "'D002', 'OR0000999A', '2026-12-22 10:00:00', 'RF00000126', "
                "'2026-12-22 00:00:00', NULL, 0, 0)"));
    }

    static void bankCopy(frmDoctorsRefund &screen, const QDate &start, const QDate &end)
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSelectDateRange"), period(start, end));
        screen.cmBankCopy->click();
        QVERIFY(script.Done());
    }

private slots:
    void initTestCase() { RegisterRefundsScreens(); }
    void init()
    {
        m_db = SignInWithReports(QStringLiteral(CLIENT_REPORTS));
        State().CutOffDate = QStringLiteral("12/20/2026");
    }
    void cleanup()
    {
        qDeleteAll(OpenReportViewers());
        m_db.reset();
        ResetState();
    }

    // Two doctor runs give two saves in order, each with its run's net total (the house
    // case with the hospital's share, the one without a case as private, the released
    // voucher included), then the run date's numbering and the report of the run date.
    void savesPerDoctorRun()
    {
        addVouchers();
        // A NULL account goes as empty text.
        m_db->Exec(QStringLiteral(
                "UPDATE build_file..tbCoDoctor SET DoctorCode = NULL WHERE DoctorID = 'D002'"));
        frmDoctorsRefund screen;
        screen.show();
        db::ProcedureRegistry::Instance().StartRecording();
        bankCopy(screen, QDate(2026, 12, 21), QDate(2026, 12, 22));
        QList<QStringList> calls;
        for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
            calls << QStringList {c.Name} + CallTexts(c);
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[0],
                 (QStringList {"billing..sp_Bill_DoctorsRefundByOrder", "12/21/2026", "12/22/2026",
                               "", "", "D"}));
        // 1,080 + 450 + 720 for Aquino; 553.71... + 1,730.36... for Bernardo.
        const QStringList aquino = calls[1];
        QCOMPARE(aquino.mid(0, 7),
                 (QStringList {"Billing..spCash_SaveDocRefundtoBank", Today, "D001",
                               "Aquino, Ramon Bautista", "Aquino", "Ramon", "UB0012-3456"}));
        QCOMPARE(aquino[7], QStringLiteral("2250"));
        QCOMPARE(aquino.mid(8), (QStringList {"12/21/2026", "12/22/2026"}));
        const QStringList bernardo = calls[2];
        QCOMPARE(bernardo.mid(0, 7),
                 (QStringList {"Billing..spCash_SaveDocRefundtoBank", Today, "D002",
                               "Bernardo, Elena Castro", "Bernardo", "Elena", ""}));
        QVERIFY2(bernardo[7].startsWith(QLatin1String("2284.0714285")), qPrintable(bernardo[7]));
        QCOMPARE(calls[3], (QStringList {"Billing..sp_Report_BankDoctorRefunds_Disk", Today}));

        QCOMPARE(todaysRows(), (QStringList {"1 D001 2250.00", "2 D002 2284.07"}));
        QCOMPARE(State().CutOffDate, QStringLiteral("12/20/2026"));
        QCOMPARE(OpenReportViewers().size(), 1);
        QCOMPARE(OpenReportViewers().first()->windowTitle(),
                 QStringLiteral("Payroll for Doctors Report"));
        QCOMPARE(testsupport::ParameterValues(*State().CurrentReport).value(0).toDate(),
                 QDate::currentDate());

        // Once more: the run date's rows are replaced, not doubled.
        qDeleteAll(OpenReportViewers());
        bankCopy(screen, QDate(2026, 12, 21), QDate(2026, 12, 22));
        QCOMPARE(todaysRows(), (QStringList {"1 D001 2250.00", "2 D002 2284.07"}));
    }

    // A period without vouchers saves nothing, still numbers the run date and shows its
    // report; a cancelled period does nothing at all.
    void emptyPeriodAndCancel()
    {
        frmDoctorsRefund screen;
        screen.show();
        db::ProcedureRegistry::Instance().StartRecording();
        bankCopy(screen, QDate(2026, 11, 1), QDate(2026, 11, 30));
        QCOMPARE(RecordedCallValues(), (QStringList {"11/01/2026:11/30/2026:::D", Today}));
        QCOMPARE(OpenReportViewers().size(), 1);
        qDeleteAll(OpenReportViewers());
        State().CurrentReport.reset();

        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSelectDateRange"),
                            [](QWidget *w) { Press(w, QStringLiteral("cmdCancel")); });
        db::ProcedureRegistry::Instance().StartRecording();
        screen.cmBankCopy->click();
        QVERIFY(script.Done());
        QVERIFY(RecordedCallValues().isEmpty());
        QVERIFY(OpenReportViewers().isEmpty());
        QVERIFY(!State().CurrentReport);
    }

    // A fault at each write (the read, each save, the numbering, the commit), of either
    // kind, leaves no row of the run, says why and opens no report.
    void faultAtEachWrite()
    {
        addVouchers();
        frmDoctorsRefund screen;
        screen.show();
        constexpr int Writes = 5; // the read, two saves, the numbering and the commit
        for (const auto kind :
             {db::testing::FaultKind::DiskFull, db::testing::FaultKind::LostServer}) {
            db::testing::FaultRunOptions options;
            options.Kind = kind;
            options.Prepare = [&] {
                qDeleteAll(OpenReportViewers());
                State().CurrentReport.reset();
                m_db->Exec(QStringLiteral("DELETE FROM billing..tbCashDocRefundBank"));
            };
            options.Stop = [] { return QTest::currentTestFailed(); };
            int run = 0;
            QString shownText;
            const int writes = db::testing::RunFailingEachWrite(
                    [&] {
                        UiScript script;
                        script.ExpectDialog(QStringLiteral("frmSelectDateRange"),
                                            period(QDate(2026, 12, 21), QDate(2026, 12, 22)));
                        if (++run <= Writes)
                            script.ExpectBoxStartingWith(Saved, ui::OKOnly | ui::Critical,
                                                         ui::Answer::OK);
                        screen.cmBankCopy->click();
                        QVERIFY(script.Done());
                        shownText.clear();
                        for (const auto &box : script.Shown())
                            shownText += box.Text;
                    },
                    [&](const db::testing::FaultRun &run) {
                        QVERIFY(!run.Escaped);
                        if (run.Faulted()) {
                            QVERIFY2(shownText.contains(run.Raised->Description),
                                     qPrintable(shownText));
                            QVERIFY(todaysRows().isEmpty());
                            QVERIFY(OpenReportViewers().isEmpty());
                            QVERIFY(!State().CurrentReport);
                        } else {
                            QCOMPARE(todaysRows(),
                                     (QStringList {"1 D001 2250.00", "2 D002 2284.07"}));
                            QCOMPARE(OpenReportViewers().size(), 1);
                        }
                    },
                    options);
            QCOMPARE(writes, Writes);
        }
    }

    // The run date's rows are numbered in the order of the doctors' names, whatever order
    // they were saved in; another run date keeps its numbers.
    void numberedByName()
    {
        const auto save = [&](const QString &doctor, const QString &name) {
            m_db->connection->Execute(
                    db::ProcedureCall(QStringLiteral("Billing..spCash_SaveDocRefundtoBank"))
                            .Text(Today)
                            .Text(doctor)
                            .Text(name)
                            .Text(QString())
                            .Text(QString())
                            .Text(QString())
                            .Text(QStringLiteral("100.5"))
                            .Text(QStringLiteral("12/21/2026"))
                            .Text(QStringLiteral("12/21/2026")));
        };
        save(QStringLiteral("D003"), QStringLiteral("Castillo, Miguel Diaz"));
        save(QStringLiteral("D004"), QStringLiteral("Dela Rosa, Teresa"));
        save(QStringLiteral("D001"), QStringLiteral("Aquino, Ramon Bautista"));
        m_db->connection->Execute(
                db::ProcedureCall(QStringLiteral("Billing..sp_Report_BankDoctorRefunds_Disk"))
                        .Text(Today));
        QCOMPARE(todaysRows(), (QStringList {"1 D001 100.50", "2 D003 100.50", "3 D004 100.50"}));
        db::Recordset demo = m_db->connection->OpenRecordset(QStringLiteral(
                "SELECT LineNo FROM billing..tbCashDocRefundBank WHERE DoctorID = 'D002'"));
        QCOMPARE(demo.Text(QStringLiteral("LineNo")), QStringLiteral("2"));
    }

    // The demo's bank copy of 12/22/2026 in the bank's order, with its total.
    void bankFormatReport()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath
                                         + QStringLiteral("\\DoctorsRefundSummaryBankFormat.rpt"),
                                 {QStringLiteral("12/22/2026")});
        const QString pdf = testsupport::PrintedReportText(*State().CurrentReport);
        for (const char *line :
             {"PAYROLL FOR DOCTORS", "Run Date: 12/22/2026",
              "1 UB0012-3456 D001 Aquino, Ramon Bautista 12/21-12/21/26 1,080.00",
              "2 D002 Bernardo, Elena Castro 12/21-12/21/26 553.71", "Total (2 doctors) 1,633.71"})
            QVERIFY2(pdf.contains(QLatin1String(line)),
                     qPrintable(QLatin1String(line) + " in " + pdf));
    }
};

QTEST_MAIN(tst_refundbankcopy)
#include "tst_refundbankcopy.moc"
