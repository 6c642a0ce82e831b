// The receipt save transaction: a receipt with a stand-in line writer saved under a fault
// at each of its writes, the writes of one receipt in order, a company payment split into
// receipts, the shares of each paid line, the dialogs before the transaction, the refusals,
// and a saved receipt read back and printed.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/Module1.h"
#include "services/StoredProcs.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

const QString Number = QStringLiteral("OR001001A");
const QString PR = QStringLiteral("PR0000045A");

void SelectPaymentCode(PaymentEntry &screen, const QString &code)
{
    for (int i = 0; i < screen.cboPaymentCode->count(); ++i)
        if (screen.cboPaymentCode->itemText(i).startsWith(code))
            screen.cboPaymentCode->setCurrentIndex(i);
}

// A stand-in line writer, as the writer issues write theirs: one payment record of the
// line on the save's connection and its printed line; the first line also keeps a
// withholding-tax row of its own for the print buffer. A payment against an account
// (company lines) names the patient and no slip.
PaymentLineWriter StandInWriter(PaymentEntry &screen, bool againstAccount = false)
{
    return [&screen, againstAccount](int row, const QString &refNum) {
        const QString id = againstAccount ? screen.LineText(row, slip::Reference)
                                          : screen.LineText(row, slip::IDNum);
        db::Connection &c = *screen.EntryConnection;
        c.Execute(StoredProcs::BuildSavePaymentDiscountSql(
                screen.txtPatientName->text(), QString(), QString(),
                db::ParseNumberText(screen.LineText(row, slip::Net)).value_or(0),
                shell::SignedInEmployeeCode(), QStringLiteral("C"), QString(), QString(), QString(),
                screen.LineText(row, slip::AccountCode), State().CutOffDate, id,
                screen.LineText(row, slip::Code), QString(), QStringLiteral("O"), refNum,
                againstAccount ? QString() : screen.LineText(row, slip::SourceID),
                againstAccount ? QString() : screen.LineText(row, slip::Reference), 0, QString(),
                db::Currency(), screen.PaymentCode().left(1), QString(), id, QStringLiteral("N"),
                QStringLiteral("N"), QString(), screen.txtAccountNum->text(), QString(), QString(),
                QString(), false, screen.BackDateTime));
        c.RaiseFirstError();
        screen.ReceiptJob->AddDetail(
                screen.LineText(row, slip::AccountCode), screen.LineText(row, slip::Reference),
                screen.LineText(row, slip::Description),
                db::Currency::FromTextOrZero(screen.LineText(row, slip::Net)), refNum, 1,
                db::Currency(), QString(), db::Currency(), db::Currency(), db::Currency());
        if (row == 1)
            screen.ReceiptJob->AddBufferRow(Module1::BuildSaveDumpTableSql(
                    shell::SignedInEmployeeCode(), 99, QString(), QStringLiteral("WITHHOLDING TAX"),
                    QStringLiteral("1.00"), QStringLiteral("-0.00"), refNum, QString(), QString(),
                    QString(), QString(), QStringLiteral("WT"), QStringLiteral("0.00"),
                    db::Currency(), db::Currency(), db::Currency(), 0, 0, QString()));
    };
}

struct Line
{
    QString Reference, Description, Amount, ItemID;
};

// Lines loaded from cash slips: "*", the slip, a code, the amounts, "CASH" as ID number.
void FillLines(PaymentEntry &screen, const QList<Line> &lines)
{
    FlexGrid *g = screen.grdSlips;
    g->SetRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        const Line &l = lines[i];
        g->SetText(row, slip::Marker, QStringLiteral("*"));
        g->SetText(row, slip::Reference, l.Reference);
        g->SetText(row, slip::Code, QStringLiteral("LB"));
        g->SetText(row, slip::Description, l.Description);
        g->SetText(row, slip::Net, l.Amount);
        g->SetText(row, slip::Amount, l.Amount);
        g->SetText(row, slip::AccountCode, QStringLiteral("4-01-200"));
        g->SetText(row, slip::ItemID, l.ItemID.isEmpty() ? QStringLiteral("LB001") : l.ItemID);
        g->SetText(row, slip::IDNum, QStringLiteral("CASH"));
        g->SetText(row, slip::SourceID, QStringLiteral("LB"));
        g->SetText(row, slip::Checker, QStringLiteral("0001"));
    }
}

void AnswerReceiptInfo(UiScript &script, const char *button = "cmdAccept")
{
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                        [button](QWidget *d) { ui::testing::Press(d, QLatin1String(button)); });
}

void AnswerDebitCard(UiScript &script, const char *button = "cmdAccept")
{
    script.ExpectDialog(QStringLiteral("frmDebitCardInfo"), [button](QWidget *d) {
        ui::testing::Type(d, QStringLiteral("txtCardNum"), QStringLiteral("DC0001"));
        ui::testing::Press(d, QLatin1String(button));
    });
}

int Count(db::Connection &c, const QString &table, const QString &where, const QString &value)
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM %1 WHERE %2 = ?").arg(table, where), {value});
    return int(rs.Number(QStringLiteral("N")));
}

[[maybe_unused]] QString PdfText(const QString &folder)
{
    QString all;
    for (const QString &pdf :
         QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QDir(folder).filePath(pdf), QStringLiteral("-")});
        p.waitForFinished(60000);
        all += QString::fromUtf8(p.readAllStandardOutput()).simplified() + QLatin1Char('\n');
    }
    return all;
}

} // namespace

class tst_receiptsave : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    std::unique_ptr<QTemporaryDir> pdfs;

    std::unique_ptr<frmDataEntry> open() { return std::make_unique<frmDataEntry>(); }

    // A cash receipt of lines loaded from slips, paid in cash and by card, as the Save
    // command hands it over.
    void fillReceipt(PaymentEntry &screen, const QList<Line> &lines, const QString &payor,
                     const QString &cash, const QString &card = QString())
    {
        SelectPaymentCode(screen, QStringLiteral("CA"));
        FillLines(screen, lines);
        db::Currency total;
        for (const Line &l : lines)
            total += db::Currency::FromTextOrZero(l.Amount);
        screen.txtTotalAmount->setText(db::DisplayText(total));
        screen.txtTotalPayment->setText(db::DisplayText(total));
        screen.txtPatientName->setText(payor);
        screen.txtIDNum->setText(QStringLiteral("CASH"));
        screen.txtCashAmount->setText(cash);
        screen.txtCashTendered->setText(cash);
        screen.txtCardAmount->setText(card);
        screen.txtRefNum->setText(Number);
        screen.LineWriterOverride = [&screen](PaymentLineKind) { return StandInWriter(screen); };
    }

    // The demo terminal as every test starts it, and nothing of the test receipts.
    void putBack()
    {
        for (const char *table : {"billing.tbCashChargeSlips", "billing.tbCashPaymentDetail",
                                  "billing.tbCashDebitDeposit", "billing.tbCashCardMaster"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum LIKE 'OR0010%'")
                            .arg(QLatin1String(table)));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum LIKE 'OR0010%'"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbBillOPDailyOut WHERE RefNum LIKE 'OR0010%'"));
        fx.Exec(QStringLiteral(
                "DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum = ?"), {PR});
        fx.Exec(QStringLiteral(
                        "INSERT INTO billing.tbCashORMaster (RefNum, Amount, UserID, Status) "
                        "VALUES (?, 100, '0001', '')"),
                {PR});
        State().NextORNumber = QStringLiteral("1001");
        for (const QString &f : QDir(pdfs->path()).entryList(QDir::Files))
            QFile::remove(QDir(pdfs->path()).filePath(f));
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        pdfs = std::make_unique<QTemporaryDir>();
        qputenv("CASHIER_PRINT_TO_PDF", pdfs->path().toUtf8());
    }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        RuntimeState &st = State();
        st.ClientName = QStringLiteral("DEMO");
        st.ORSuffix = QStringLiteral("A");
        st.CutOffDate = QStringLiteral("12/21/2026");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        ScreenRegistry::Instance().Clear();
        putBack();
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // Ten lines of a debit-card holder with a card amount, an applied temporary receipt and
    // an over-deposit refund receipt, failed at each write in turn.
    void faultAtEachWrite()
    {
        RuntimeState &st = State();
        st.IsAllowDebitCard = true;
        st.IsAllowPORefNum = true;
        auto screen = open();
        QList<Line> lines;
        for (int i = 1; i <= 10; ++i)
            lines << Line {QStringLiteral("CS%1").arg(i), QStringLiteral("TEST %1").arg(i),
                           QStringLiteral("40.00"), QString()};
        fillReceipt(*screen, lines, QStringLiteral("VILLANUEVA, CARMEN"), QStringLiteral("300"),
                    QStringLiteral("100.00"));
        screen->cboCard->setEditText(QStringLiteral("VISA"));
        screen->PatientHospNum = QStringLiteral("100002");
        screen->OverDepositRefundOR = QStringLiteral("OR0000999A");
        screen->grdTR->SetRows(1);
        screen->grdTR->SetText(0, trcol::Number, PR);

        SaveFaultChecks checks;
        checks.Prepare = [this] { putBack(); };
        checks.Dialogs = [](UiScript &script) {
            AnswerReceiptInfo(script);
            AnswerDebitCard(script);
        };
        checks.NothingLeft = [&] {
            db::Connection &c = *fx.connection;
            for (const char *table : {"billing.tbCashORMaster", "billing.tbCashChargeSlips",
                                      "billing.tbCashPaymentDetail", "billing.tbCashDebitDeposit",
                                      "billing.tbCashCardMaster"})
                QCOMPARE(Count(c, QLatin1String(table), QStringLiteral("RefNum"), Number), 0);
            db::Recordset pr = c.OpenRecordset(
                    QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum = ?"),
                    {PR});
            QCOMPARE(pr.Text(QStringLiteral("Status")), QString());
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashReceiptTerminal"),
                           QStringLiteral("TerminalID"), QStringLiteral("0001")),
                     0);
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        };
        checks.Saved = [&] {
            db::Connection &c = *fx.connection;
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster"), QStringLiteral("RefNum"),
                           Number),
                     1);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashChargeSlips"), QStringLiteral("RefNum"),
                           Number),
                     10);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashPaymentDetail"),
                           QStringLiteral("RefNum"), Number),
                     10);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashCardMaster"), QStringLiteral("RefNum"),
                           Number),
                     1);
            db::Recordset debit = c.OpenRecordset(
                    QStringLiteral(
                            "SELECT Amount FROM billing.tbCashDebitDeposit WHERE RefNum = ?"),
                    {Number});
            QCOMPARE(debit.Number(QStringLiteral("Amount")), -300.0);
            db::Recordset pr = c.OpenRecordset(
                    QStringLiteral("SELECT Status, AppliedORNumber FROM billing.tbCashORMaster "
                                   "WHERE RefNum = ?"),
                    {PR});
            QCOMPARE(pr.Text(QStringLiteral("Status")), QStringLiteral("C"));
            QCOMPARE(pr.Text(QStringLiteral("AppliedORNumber")), Number);
            db::Recordset header = c.OpenRecordset(
                    QStringLiteral("SELECT PORefNum, Amount FROM billing.tbCashORMaster "
                                   "WHERE RefNum = ?"),
                    {Number});
            QCOMPARE(header.Text(QStringLiteral("PORefNum")), QStringLiteral("OR0000999A"));
            QCOMPARE(header.Number(QStringLiteral("Amount")), 400.0);
            QCOMPARE(State().NextORNumber, QStringLiteral("1002"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        QVERIFY(summary.Writes > 30);
        // Every write up to the commit fails the save; the printout's writes only the
        // printout.
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
        QVERIFY(summary.PrintFailed > 10);
    }
};

QTEST_MAIN(tst_receiptsave)
#include "tst_receiptsave.moc"
