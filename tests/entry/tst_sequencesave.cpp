// Receipts of the sequenced-number screen numbered from the hospital's one sequence: the
// number drawn inside the save's transaction, numbers on file passed over and told after
// it, the full sequence, the terminal's series left alone, a company payment split into
// receipts on the cash, sequenced and manual screens (also under a fault at each write),
// the stored main series kept by the saves of the other series, and a fault at each write
// of a save.
#include "controls/FlexGrid.h"
#include "entry/PaymentEntry.h"
#include "entry/ReceiptSeries.h"
#include "lookups/frmChange.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/TypedLines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

const QString Sequenced = QStringLiteral("frmDataEntryNew");
const QString Manual = QStringLiteral("frmManualOREntry");
const QString Passed = QStringLiteral(". Please contact IT Department for assistance.");
const QString FullMessage = QStringLiteral(
        "The receipt number sequence is full (9999999). Please contact IT Department for "
        "assistance.");
// The numbers these tests draw or take: seven digits from the sequence, six from the
// terminal's series.
const QString Drawn = QStringLiteral("OR00000__A");
const QString FromTerminal = QStringLiteral("OR0010__A");
// The booklet's numbers these tests save under, from OR00050M.
const QString FromBooklet = QStringLiteral("OR0005_M");

// Answers the boxes through the script and notes, for each, whether the save's
// transaction was still open when it came up.
class TransactionWatch : public ui::Seam
{
public:
    TransactionWatch(PaymentEntry &screen)
        : m_screen(screen)
        , m_script(ui::InstalledSeam())
    {
        ui::InstallSeam(this);
    }
    ~TransactionWatch() override { ui::InstallSeam(m_script); }
    ui::Answer AnswerMessage(const ui::ShownBox &box) override
    {
        OpenMeanwhile << m_screen.EntryConnection->InTransaction();
        return m_script->AnswerMessage(box);
    }
    QString AnswerInput(const ui::ShownBox &box) override { return m_script->AnswerInput(box); }
    QList<bool> OpenMeanwhile;

private:
    PaymentEntry &m_screen;
    ui::Seam *m_script;
};

void AcceptReceiptInfo(UiScript &script, const char *button = "cmdAccept")
{
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                        [button](QWidget *d) { ui::testing::Press(d, QLatin1String(button)); });
}

// Two typed lines of a walk-in paid in cash.
void FillTypedLines(PaymentEntry &screen)
{
    SelectPaymentCode(screen, QStringLiteral("CA"));
    testsupport::PutSlipLines(
            screen, {testsupport::TypedLine(QStringLiteral("CS-1"),
                                            QStringLiteral("COMPLETE BLOOD COUNT"),
                                            QStringLiteral("500.00")),
                     testsupport::TypedLine(QStringLiteral("CS-2"), QStringLiteral("CHEST X-RAY"),
                                            QStringLiteral("300.00"))});
    for (QLineEdit *f : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount})
        f->setText(QStringLiteral("800.00"));
    screen.txtCashTendered->setText(QStringLiteral("1000.00"));
    screen.txtPatientName->setText(QStringLiteral("WALK-IN"));
    screen.txtIDNum->setText(QStringLiteral("CASH"));
}

// A company's payment of one line per patient, of 10.00 each; the rows from `referenced`
// on have no patient, the row `zero` (from 1; 0 none) amount 0; with `taxed` each line
// has 1.00 of tax withheld.
void FillCompanyLines(PaymentEntry &screen, int lines, int referenced, int zero = 0,
                      bool taxed = false)
{
    SelectPaymentCode(screen, QStringLiteral("CO"));
    QList<testsupport::SlipLine> rows;
    int paid = 0;
    for (int i = 1; i <= lines; ++i) {
        const QString amount = i == zero ? QStringLiteral("0.00") : QStringLiteral("10.00");
        paid += i == zero ? 0 : 10;
        rows << testsupport::SlipLine {
                {slip::Reference, i <= referenced ? QString::number(1000 + i) : QString()},
                {slip::Code, QStringLiteral("CP")},
                {slip::Description, QStringLiteral("BILL %1").arg(i)},
                {slip::Amount, amount},
                {slip::Net, amount},
                {slip::ItemID, QStringLiteral("IT%1").arg(i)},
                {slip::WTax, taxed ? QStringLiteral("1.00") : QString()}};
    }
    testsupport::PutSlipLines(screen, rows);
    const QString total = db::DisplayText(db::Currency::FromWhole(paid));
    for (QLineEdit *f : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                         screen.txtCashTendered})
        f->setText(total);
    screen.txtPatientName->setText(QStringLiteral("ACME CORP"));
    screen.txtIDNum->setText(QStringLiteral("C001"));
}

// The screens that split a company payment into receipts.
QStringList SplittingScreens()
{
    return CashRuleScreenNames() + QStringList {Manual};
}

QString SeqNumber(qint64 n)
{
    return FormatReceiptNumber(double(n), QStringLiteral("A"), 7);
}

} // namespace

class tst_sequencesave : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    QString terminalRow;
    SeriesSnapshot counters;
    QStringList printed; // receipt numbers in the order they printed
    QList<bool> printedInTransaction;

    // The sequence table's rows, in order.
    QList<qint64> sequence()
    {
        QList<qint64> rows;
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT Refnum FROM billing..tbCashrefNumSequence"));
        for (; !rs.Eof(); rs.MoveNext())
            rows << qint64(rs.Number(QStringLiteral("Refnum")));
        return rows;
    }

    void setSequence(const QList<qint64> &rows)
    {
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashrefNumSequence"));
        for (qint64 n : rows)
            fx.Exec(QStringLiteral("INSERT INTO billing.tbCashrefNumSequence VALUES (?)"), {n});
    }

    // The test's receipts off the store again.
    void forgetOurs()
    {
        QStringList numbers = printed;
        for (const QString &pattern : {Drawn, FromTerminal, FromBooklet})
            numbers << testsupport::NumbersOnFile(*fx.connection, pattern);
        for (const QString &n : numbers)
            testsupport::UndoReceipt(*fx.connection, n);
    }

    std::unique_ptr<PaymentEntry> open(const QString &name = Sequenced)
    {
        auto screen = MakeEntryScreen(name);
        PaymentEntry *s = screen.get();
        s->PrintReceiptOverride = [this, s](clsReceiptPrinting &job) {
            printed << job.ReceiptNum();
            printedInTransaction << s->EntryConnection->InTransaction();
        };
        return screen;
    }

    // The booklet's counter at a number none of the demo's receipts has.
    void useBookletFrom50()
    {
        State().NextManualORNumber = QStringLiteral("50");
        State().ManualSuffix = QStringLiteral("M");
    }

    // Neither the terminal's stored series nor its counters moved.
    void terminalSeriesUnchanged()
    {
        QCOMPARE(testsupport::StoredSeries(*fx.connection, QStringLiteral("0001")), terminalRow);
        const SeriesSnapshot now = SnapshotSeries();
        QCOMPARE(now.NextORNumber, counters.NextORNumber);
        QCOMPARE(now.NextORNumberV, counters.NextORNumberV);
        QCOMPARE(now.NextORNumberMrv, counters.NextORNumberMrv);
    }

private slots:
    void initTestCase() { fx.Open(true); }

    void init()
    {
        SignInForReceipts(fx);
        QVERIFY(LoadTerminalSeries(*fx.connection, QStringLiteral("0001")));
        RuntimeState &st = State();
        st.ActivateCashierSeqORNumber = 1;
        st.NextORNumberMrv = QStringLiteral("56");
        st.SuffixMrv = QStringLiteral("M");
        terminalRow = testsupport::StoredSeries(*fx.connection, QStringLiteral("0001"));
        counters = SnapshotSeries();
        printed.clear();
        printedInTransaction.clear();
        ScreenRegistry::Instance().Clear();
        setSequence({41});
    }

    void cleanup()
    {
        forgetOurs();
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE UserID = 'T9'"));
        fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '1001' "
                               "WHERE TerminalID = '0001'"));
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // The number drawn for one receipt: the table's next, spelt with seven digits and the
    // main suffix whatever series is chosen, numbers on file passed over and told once the
    // transaction has ended; the terminal's series untouched.
    void drawnNumber_data()
    {
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<QString>("option"); // with separate VAT series: "vat", "mirvane"
        QTest::addColumn<QStringList>("filed"); // receipts on file by someone else
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("passed");
        QTest::newRow("empty table") << QList<qint64>() << "" << QStringList() << "OR0000001A"
                                     << QStringList();
        QTest::newRow("41") << QList<qint64> {41} << "" << QStringList() << "OR0000042A"
                            << QStringList();
        QTest::newRow("41, VAT chosen") << QList<qint64> {41} << "vat" << QStringList()
                                        << "OR0000042A" << QStringList();
        QTest::newRow("41, sponsor chosen") << QList<qint64> {41} << "mirvane" << QStringList()
                                            << "OR0000042A" << QStringList();
        QTest::newRow("past 16 bits") << QList<qint64> {32767} << "" << QStringList()
                                      << "OR0032768A" << QStringList();
        QTest::newRow("the next on file")
                << QList<qint64> {41} << "" << QStringList {"OR0000042A"} << "OR0000043A"
                << QStringList {"OR0000042A"};
        QTest::newRow("the demo's receipts")
                << QList<qint64> {800} << "" << QStringList() << "OR0000808A"
                << QStringList {"OR0000801A", "OR0000802A", "OR0000803A", "OR0000804A",
                                "OR0000805A", "OR0000806A", "OR0000807A"};
    }

    void drawnNumber()
    {
        QFETCH(QList<qint64>, stored);
        QFETCH(QString, option);
        QFETCH(QStringList, filed);
        QFETCH(QString, number);
        QFETCH(QStringList, passed);
        setSequence(stored);
        for (const QString &n : filed)
            fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                                   "VALUES (?, 'T9')"),
                    {n});
        State().IsSepORVAT = !option.isEmpty();
        auto screen = open();
        FillTypedLines(*screen);
        screen->optVat->setChecked(option == QLatin1String("vat"));
        screen->optMirvane->setChecked(option == QLatin1String("mirvane"));
        UiScript script;
        AcceptReceiptInfo(script);
        for (const QString &n : passed)
            script.ExpectBoxStartingWith(n + QStringLiteral(" was already used by "),
                                         ui::Information, ui::Answer::OK);
        TransactionWatch watch(*screen);
        const ReceiptSaveResult saved = screen->SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(saved.Result, 0);
        QCOMPARE(saved.Numbers, QStringList {number});
        QCOMPARE(watch.OpenMeanwhile, QList<bool>(passed.size(), false));
        for (const ui::ShownBox &box : script.Shown())
            if (box.BoxKind == ui::ShownBox::Message) {
                QVERIFY2(box.Text.endsWith(Passed), qPrintable(box.Text));
                QCOMPARE(box.Title, settings::ApplicationTitle());
            }
        QCOMPARE(printed, QStringList {number});
        QCOMPARE(sequence(), QList<qint64> {number.mid(2, 7).toLongLong()});
        QCOMPARE(testsupport::NumbersOnFile(*fx.connection, number), QStringList {number});
        QCOMPARE(testsupport::ReceiptStoreFaults(*fx.connection, number), QStringList());
        terminalSeriesUnchanged();
    }

    // The Save command where the save stops: the sequence full (its message after the
    // rollback), or the receipt information cancelled. Nothing is written, the lines stay.
    void stoppedSave_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("sequence full") << qint64(9999999) << false;
        QTest::newRow("receipt information cancelled") << qint64(41) << true;
    }

    void stoppedSave()
    {
        QFETCH(qint64, stored);
        QFETCH(bool, cancel);
        setSequence({stored});
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        FillTypedLines(*screen);
        const QMap<QString, int> rows = testsupport::RowCounts(*fx.connection);
        UiScript script;
        AcceptReceiptInfo(script, cancel ? "cmdCancel" : "cmdAccept");
        if (!cancel)
            script.ExpectBox(FullMessage, ui::Critical, settings::ApplicationTitle(),
                             ui::Answer::OK);
        TransactionWatch watch(*screen);
        screen->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(watch.OpenMeanwhile, QList<bool>(cancel ? 0 : 1, false));
        QCOMPARE(sequence(), QList<qint64> {stored});
        QVERIFY(testsupport::RowCounts(*fx.connection) == rows);
        QVERIFY(printed.isEmpty());
        QCOMPARE(screen->grdSlips->Rows(), 3);
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("WALK-IN"));
        terminalSeriesUnchanged();
    }

    // A saved receipt through the Save command: no number shown before or after, the
    // change, a fresh screen; a failed printout names the receipt saved.
    void saveCommand()
    {
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        FillTypedLines(*screen);
        QCOMPARE(screen->txtRefNum->text(), QString());
        screen->PrintReceiptOverride = [](clsReceiptPrinting &) {
            throw std::runtime_error("printer offline");
        };
        UiScript script;
        AcceptReceiptInfo(script);
        script.ExpectBox(QStringLiteral("Receipt OR0000042A was saved but could not be printed: "
                                        "printer offline"),
                         ui::Exclamation, settings::ApplicationTitle(), ui::Answer::OK);
        script.ExpectDialog(QStringLiteral("frmChange"),
                            [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        screen->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(sequence(), QList<qint64> {42});
        QCOMPARE(screen->txtRefNum->text(), QString());
        QCOMPARE(screen->txtPatientName->text(), QString());
        terminalSeriesUnchanged();
    }

    // A company payment closes a receipt after ten rows while referenced rows are left:
    // on the sequenced and manual screens every row counts, zero amounts too; on the cash
    // screen only the written ones. Tax rows of their own never close a receipt sooner.
    // The receipts are consecutive, each printed in order after the one commit.
    void companySplit_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("referenced");
        QTest::addColumn<int>("zero"); // the row of amount 0 (0: none)
        QTest::addColumn<bool>("taxed");
        QTest::addColumn<QList<int>>("perReceipt"); // written lines of each receipt
        for (const QString &screen : SplittingScreens()) {
            const bool everyRow = screen != QLatin1String("frmDataEntry");
            auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(screen + QStringLiteral(": ")
                                                + QLatin1String(name)))
                        << screen;
            };
            row("10") << 10 << 10 << 0 << false << QList<int> {10};
            row("11") << 11 << 11 << 0 << false << QList<int> {10, 1};
            row("11, the fifth of 0") << 11 << 11 << 5 << false
                                      << (everyRow ? QList<int> {9, 1} : QList<int> {10});
            row("10 taxed") << 10 << 10 << 0 << true << QList<int> {10};
            row("11 taxed") << 11 << 11 << 0 << true << QList<int> {10, 1};
            row("25 referenced") << 25 << 25 << 0 << false << QList<int> {10, 10, 5};
            row("20 referenced") << 20 << 20 << 0 << false << QList<int> {10, 10};
            row("12, 10 referenced") << 12 << 10 << 0 << false << QList<int> {12};
            row("12, the fifth of 0") << 12 << 12 << 5 << false
                                      << (everyRow ? QList<int> {9, 2} : QList<int> {10, 1});
            // Ten rows of 0 alone close no receipt: the count starts again.
            row("25, the first ten of 0") << 25 << 25 << -10 << false << QList<int> {10, 5};
        }
    }

    void companySplit()
    {
        QFETCH(QString, screen);
        QFETCH(int, lines);
        QFETCH(int, referenced);
        QFETCH(int, zero);
        QFETCH(bool, taxed);
        QFETCH(QList<int>, perReceipt);
        State().ActivateShowCompanyWT = taxed ? 1 : 0;
        const bool sequenced = screen == Sequenced;
        const bool manual = screen == Manual;
        useBookletFrom50();
        auto s = open(screen);
        FillCompanyLines(*s, lines, referenced, zero > 0 ? zero : 0, taxed);
        // A negative `zero`: that many rows of amount 0 first.
        for (int row = 1; row <= -zero; ++row)
            for (int column : {int(slip::Amount), int(slip::Net)})
                s->SetLineText(row, column, QStringLiteral("0.00"));
        if (zero < 0)
            for (QLineEdit *f : {s->txtTotalAmount, s->txtTotalPayment, s->txtCashAmount,
                                 s->txtCashTendered})
                f->setText(QStringLiteral("150.00"));
        if (manual) {
            s->txtRefNum->setText(QStringLiteral("OR00050M"));
        } else if (!sequenced) {
            s->txtRefNum->setText(QStringLiteral("OR001001A"));
        }
        UiScript script;
        if (!manual)
            AcceptReceiptInfo(script);
        const ReceiptSaveResult saved = s->SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(saved.Result, 0);
        QStringList numbers;
        for (int i = 0; i < perReceipt.size(); ++i)
            numbers << (sequenced ? SeqNumber(42 + i)
                        : manual  ? QStringLiteral("OR%1M").arg(50 + i, 5, 10, QLatin1Char('0'))
                                  : QStringLiteral("OR%1A").arg(1001 + i, 6, 10, QLatin1Char('0')));
        QCOMPARE(saved.Numbers, numbers);
        QCOMPARE(printed, numbers);
        QCOMPARE(printedInTransaction, QList<bool>(numbers.size(), false));
        db::Connection &c = *fx.connection;
        QList<int> written;
        for (const QString &n : numbers) {
            db::Recordset rs = c.OpenRecordset(
                    QStringLiteral("SELECT count(*) AS N FROM billing.tbCashChargeSlips "
                                   "WHERE refnum = ?"),
                    {n});
            written << int(rs.Number(QStringLiteral("N")));
        }
        QCOMPARE(written, perReceipt);
        QCOMPARE(testsupport::ReceiptStoreFaults(c, sequenced ? Drawn
                                                     : manual ? FromBooklet
                                                              : FromTerminal),
                 QStringList());
        if (sequenced) {
            QCOMPARE(sequence(), QList<qint64> {41 + perReceipt.size()});
            terminalSeriesUnchanged();
        } else {
            QCOMPARE(sequence(), QList<qint64> {41});
        }
    }

    // Eleven taxed company lines, two receipts, on each screen that splits: a fault at
    // each write leaves neither receipt and no number used up; the run without one saves
    // both under consecutive numbers.
    void taxedSplitFaultAtEachWrite_data()
    {
        AddScreenColumn(SplittingScreens());
    }

    void taxedSplitFaultAtEachWrite()
    {
        QFETCH(QString, screen);
        State().ActivateShowCompanyWT = 1;
        const bool sequenced = screen == Sequenced;
        const bool manual = screen == Manual;
        const QString pattern = sequenced ? Drawn : manual ? FromBooklet : FromTerminal;
        const QStringList numbers = sequenced ? QStringList {SeqNumber(42), SeqNumber(43)}
                : manual ? QStringList {"OR00050M", "OR00051M"}
                         : QStringList {"OR001001A", "OR001002A"};
        db::Connection &c = *fx.connection;
        useBookletFrom50();
        auto s = open(screen);
        FillCompanyLines(*s, 11, 11, 0, true);
        QString series;
        QMap<QString, int> before;
        SaveFaultChecks checks;
        checks.Prepare = [&] {
            forgetOurs();
            fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '1001', "
                                   "ManualORNumber = '50' WHERE TerminalID = '0001'"));
            series = testsupport::StoredSeries(c, QStringLiteral("0001"));
            QVERIFY(LoadTerminalSeries(c, QStringLiteral("0001")));
            useBookletFrom50();
            s->txtRefNum->setText(sequenced ? QString() : numbers.first());
            setSequence({41});
            printed.clear();
            printedInTransaction.clear();
            before = testsupport::RowCounts(c);
        };
        checks.Dialogs = [manual](UiScript &script) {
            if (!manual)
                AcceptReceiptInfo(script);
        };
        checks.NothingLeft = [&] {
            QVERIFY(testsupport::RowCounts(c) == before);
            QCOMPARE(sequence(), QList<qint64> {41});
            QCOMPARE(testsupport::StoredSeries(c, QStringLiteral("0001")), series);
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
            QCOMPARE(State().NextManualORNumber, QStringLiteral("50"));
            QVERIFY(printed.isEmpty());
        };
        checks.Saved = [&] {
            QCOMPARE(testsupport::NumbersOnFile(c, pattern), numbers);
            QCOMPARE(testsupport::ReceiptStoreFaults(c, pattern), QStringList());
            QCOMPARE(sequence(), QList<qint64> {sequenced ? 43 : 41});
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*s, checks);
        QVERIFY(summary.Failed > 11);
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
    }

    // In sequence mode the main and VAT numbers read 0 (their boxes show "NEW"): a
    // temporary or manual receipt stores its own series and leaves the stored main and VAT
    // numbers as they were.
    void ownSeriesKeepsTheStoredMainNumber_data()
    {
        AddScreenColumn({QStringLiteral("frmTemporaryReceipt"), Manual});
    }

    void ownSeriesKeepsTheStoredMainNumber()
    {
        QFETCH(QString, screen);
        const bool manual = screen == Manual;
        db::Connection &c = *fx.connection;
        fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '1008', "
                               "ORNumberV = '17' WHERE TerminalID = '0001'"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("0");
        st.NextORNumberV = QStringLiteral("0");
        st.NextPRNumber = QStringLiteral("70");
        useBookletFrom50();
        auto s = open(screen);
        FillTypedLines(*s);
        const QString number = manual ? QStringLiteral("OR00050M") : QStringLiteral("PR0000070A");
        s->txtRefNum->setText(number);
        UiScript script;
        if (s->Policy().Save.AsksReceiptInformation)
            AcceptReceiptInfo(script);
        const ReceiptSaveResult saved = s->SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(saved.Result, 0);
        QCOMPARE(saved.Numbers, QStringList {number});
        db::Recordset rs = c.OpenRecordset(
                QStringLiteral("SELECT ORNumber, ORNumberV, PRNumber, ManualORNumber FROM "
                               "billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        QCOMPARE(rs.Text(QStringLiteral("ORNumber")), QStringLiteral("1008"));
        QCOMPARE(rs.Text(QStringLiteral("ORNumberV")), QStringLiteral("17"));
        QCOMPARE(rs.Text(manual ? QStringLiteral("ManualORNumber") : QStringLiteral("PRNumber")),
                 manual ? QStringLiteral("51") : QStringLiteral("71"));
        rs.Close();
        QCOMPARE(sequence(), QList<qint64> {41});
        testsupport::UndoReceipt(c, number);
        fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumberV = '1' WHERE "
                               "TerminalID = '0001'"));
    }

    // A fault at each write of a save: nothing of it left, the sequence as it was; the
    // run without a fault saves exactly the next numbers, whole.
    void faultAtEachWrite_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("typed lines") << false << QStringList {"OR0000042A"};
        QTest::newRow("a company payment of 12 patients")
                << true << QStringList {"OR0000042A", "OR0000043A"};
    }

    void faultAtEachWrite()
    {
        QFETCH(bool, company);
        QFETCH(QStringList, numbers);
        db::Connection &c = *fx.connection;
        auto screen = open();
        if (company)
            FillCompanyLines(*screen, 12, 12);
        else
            FillTypedLines(*screen);
        QMap<QString, int> before;
        SaveFaultChecks checks;
        checks.Prepare = [&] {
            forgetOurs();
            setSequence({41});
            printed.clear();
            before = testsupport::RowCounts(c);
        };
        checks.Dialogs = [](UiScript &script) { AcceptReceiptInfo(script); };
        checks.NothingLeft = [&] {
            QVERIFY(testsupport::RowCounts(c) == before);
            QCOMPARE(sequence(), QList<qint64> {41});
            QVERIFY(printed.isEmpty());
            terminalSeriesUnchanged();
        };
        checks.Saved = [&] {
            QCOMPARE(testsupport::NumbersOnFile(c, Drawn), numbers);
            QCOMPARE(testsupport::ReceiptStoreFaults(c, Drawn), QStringList());
            QCOMPARE(sequence(), QList<qint64> {41 + numbers.size()});
            terminalSeriesUnchanged();
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        QVERIFY(summary.Failed > 5);
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
    }
};

QTEST_MAIN(tst_sequencesave)
#include "tst_sequencesave.moc"
