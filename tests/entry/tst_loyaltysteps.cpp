// The loyalty-card and senior-citizen steps of a receipt save in a loyalty-card hospital:
// the senior citizen's ID, the settling of the receipt's card and loyalty amount, the
// points redeemed on its lines, its card transaction and the hospital number of column 35,
// each on the demo database; and a loyalty receipt failed at each of its writes.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmReceiptsInfo.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/ui/testing/UiScript.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SignedInFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

const QString Number = QStringLiteral("OR001001A");
const QString SeniorPrompt = QStringLiteral("Enter Senior Citizen ID:");

struct Line
{
    QString Reference, Code, Amount;
    QString DiscCode = QString(), DiscAmount = QString(), PxLoyalty = QString(), Card = QString();
};

// Lines as the entry leaves them; a redeemed-points line carries its own code as reference.
void FillLines(PaymentEntry &screen, const QList<Line> &lines, const QString &idNum)
{
    FlexGrid *g = screen.grdSlips;
    g->SetRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        const Line &l = lines[i];
        g->SetText(row, slip::Reference, l.Reference);
        g->SetText(row, slip::Code, l.Code);
        g->SetText(row, slip::Description, l.Reference);
        g->SetText(row, slip::Net, l.Amount);
        g->SetText(row, slip::Amount, l.Amount);
        g->SetText(row, slip::DiscCode, l.DiscCode);
        g->SetText(row, slip::DiscAmount, l.DiscAmount);
        g->SetText(row, slip::ItemID, QStringLiteral("ITEM%1").arg(row));
        g->SetText(row, slip::IDNum, idNum);
        g->SetText(row, slip::PxLoyaltyAmount, l.PxLoyalty);
        g->SetText(row, slip::LoyaltyCardNo, l.Card);
    }
}

void AnswerReceiptInfo(UiScript &script, QString *hospnum = nullptr)
{
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [hospnum](QWidget *d) {
        if (hospnum)
            *hospnum = qobject_cast<frmReceiptsInfo *>(d)->Hospnum;
        ui::testing::Press(d, QStringLiteral("cmdAccept"));
    });
}

// The capture dialog: the amount it was given, then the card 100001 accepted or rejected.
void AnswerLoyaltyCard(UiScript &script, bool accept, QString *shown = nullptr)
{
    script.ExpectDialog(QStringLiteral("frmLoyaltyCard"), [accept, shown](QWidget *d) {
        using ui::testing::Control;
        if (shown)
            *shown = Control<QLineEdit>(d, QStringLiteral("txtAmount"))->text();
        if (!accept) {
            ui::testing::Press(d, QStringLiteral("cmdReject"));
            return;
        }
        Control<QCheckBox>(d, QStringLiteral("chkWithCard"))->click();
        ui::testing::Type(d, QStringLiteral("txtCardNo"), QStringLiteral("100001"));
        ui::testing::Press(d, QStringLiteral("cmdAccept"));
    });
}

} // namespace

class tst_loyaltysteps : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // A receipt of the payment code for the ID, as the Save command hands it over; the
    // lines' records are the save's own (no writer records anything) and nothing prints.
    std::unique_ptr<PaymentEntry> prepared(const QString &code, const QString &idNum,
                                           const QList<Line> &lines)
    {
        auto screen = MakeScreenUnderTest();
        SelectPaymentCode(*screen, code);
        FillLines(*screen, lines, idNum);
        screen->txtIDNum->setText(idNum);
        screen->txtPatientName->setText(QStringLiteral("SANTIAGO, ANTONIO"));
        screen->txtCashAmount->setText(QStringLiteral("100.00"));
        screen->txtCashTendered->setText(QStringLiteral("100.00"));
        screen->txtRefNum->setText(Number);
        screen->PatientHospNum = QStringLiteral("100001");
        screen->LineWriterOverride = [](PaymentLineKind) { return [](int, const QString &) {}; };
        screen->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        return screen;
    }

    // The test receipts' rows gone, the series back at 1001 and the sequence at 41.
    void putBack()
    {
        for (const char *table : {"billing.tbCashChargeSlips", "billing.tbCashORMaster",
                                  "billing.tbCashSeniorCitizenID", "billing.CardTransaction",
                                  "billing.DoctorsLoyaltyTrans", "billing.tbCashDebitDeposit"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum LIKE 'OR0010%' OR RefNum LIKE "
                                   "'OR00000__A'")
                            .arg(QLatin1String(table)));
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = 41"));
        fx.Exec(QStringLiteral(
                "DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        State().NextORNumber = QStringLiteral("1001");
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return int(fx.connection->OpenRecordset(sql, params).Number(QStringLiteral("N")));
    }

    // The sum of a card's points, as the redemption dialog and the card inquiry read it.
    double cardPoints(const QString &card)
    {
        return fx.connection
                ->OpenRecordset(QStringLiteral("SELECT sum(Points) AS P FROM "
                                               "BILLING..CardTransaction WHERE CardNumber = ?"),
                                {card})
                .Number(QStringLiteral("P"));
    }

    // The receipt's card transaction (its row with points not redeemed on a line).
    QPair<QString, double> cardTransaction(const QString &refNum)
    {
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT CardNumber, Points, HospNum, count(*) AS N FROM "
                               "billing.CardTransaction WHERE RefNum = ? AND Points >= 0"),
                {refNum});
        if (rs.Number(QStringLiteral("N")) != 1)
            return {QStringLiteral("rows: ") + rs.Text(QStringLiteral("N")), 0};
        return {rs.Text(QStringLiteral("CardNumber")), rs.Number(QStringLiteral("Points"))};
    }

private slots:
    void initTestCase_data() { AddCashRuleScreenRows(); }

    void initTestCase() { fx.Open(true); }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        RuntimeState &st = State();
        st.ClientName = QStringLiteral("DEMO");
        st.ORSuffix = QStringLiteral("A");
        st.CutOffDate = QStringLiteral("12/21/2026");
        st.IsLoyaltyCard = true;
        putBack();
    }

    void cleanup() { ResetState(); }

    // A "CF" line's senior ID: one row for the receipt with the typed ID, replacing one an
    // earlier attempt left; a blank answer stops the save before any write.
    void seniorCitizenID_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("typed") << "SC-123";
        QTest::newRow("blank") << "  ";
        QTest::newRow("cancelled") << "";
    }

    void seniorCitizenID()
    {
        QFETCH(QString, answer);
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashSeniorCitizenID (RefNum, "
                               "SeniorCitizenID) VALUES (?, 'SC-OLD')"),
                {SavedNumber(Number)});
        auto screen = prepared(QStringLiteral("CA"), QStringLiteral("CASH"),
                               {{"CS1", "LB", "80.00", "CF", "20.00"}, {"CS2", "LB", "20.00"}});
        UiScript script;
        AnswerReceiptInfo(script);
        script.ExpectInput(SeniorPrompt, answer);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        const ReceiptSaveResult result = screen->SaveReceipt();
        registry.StopRecording();
        QVERIFY(script.Done());
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT SeniorCitizenID FROM billing.tbCashSeniorCitizenID "
                               "WHERE RefNum = ?"),
                {SavedNumber(Number)});
        if (answer.trimmed().isEmpty()) {
            QCOMPARE(result.Result, 1);
            QVERIFY(registry.RecordedWrites().isEmpty());
            QCOMPARE(rs.Text(QStringLiteral("SeniorCitizenID")), QStringLiteral("SC-OLD"));
            return;
        }
        QCOMPARE(result.Result, 0);
        QCOMPARE(rs.Text(QStringLiteral("SeniorCitizenID")), answer);
        rs.MoveNext();
        QVERIFY(rs.Eof());
    }

    // The receipt's card and loyalty amount, by payment code, line discounts, the bill's
    // loyalty figures and a card already known; the capture dialog accepted or declined.
    void settling_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("discount"); // on the first line
        QTest::addColumn<QString>("cardBefore");
        QTest::addColumn<QString>("dialog"); // "" none, else "accept" or "reject"
        QTest::addColumn<QString>("shown"); // the amount the dialog is given
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("points");
        // Admission 1001's bill: 8,200.00 of services, no discount credits.
        QTest::newRow("cash, accepted") << "CA"
                                        << "CASH"
                                        << ""
                                        << ""
                                        << "accept"
                                        << "150.00"
                                        << "100001" << 150.0;
        QTest::newRow("cash, declined") << "CA"
                                        << "CASH"
                                        << ""
                                        << ""
                                        << "reject"
                                        << "150.00"
                                        << "" << 0.0;
        QTest::newRow("cash with a line discount") << "CA"
                                                   << "CASH"
                                                   << "5.00"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "" << 150.0;
        QTest::newRow("cash, card known") << "CA"
                                          << "CASH"
                                          << ""
                                          << "100001"
                                          << ""
                                          << ""
                                          << "100001" << 150.0;
        QTest::newRow("in-patient, accepted") << "IN"
                                              << "1001"
                                              << ""
                                              << ""
                                              << "accept"
                                              << "8,200.00"
                                              << "100001" << 8200.0;
        QTest::newRow("in-patient, declined") << "IN"
                                              << "1001"
                                              << ""
                                              << ""
                                              << "reject"
                                              << "8,200.00"
                                              << "" << 0.0;
        QTest::newRow("in-patient, card known") << "IN"
                                                << "1001"
                                                << ""
                                                << "100001"
                                                << ""
                                                << ""
                                                << "100001" << 8200.0;
        // 1002's bill carries a senior discount credit.
        QTest::newRow("in-patient, discounted bill") << "IN"
                                                     << "1002"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "" << 150.0;
    }

    void settling()
    {
        QFETCH(QString, code);
        QFETCH(QString, idNum);
        QFETCH(QString, discount);
        QFETCH(QString, cardBefore);
        QFETCH(QString, dialog);
        QFETCH(QString, shown);
        QFETCH(QString, card);
        QFETCH(double, points);
        // 8,200.00 of lines cover the whole bill; 150.00 of them earn points.
        auto screen = prepared(code, idNum,
                               {{"CS1", "LB", "8100.00", "", discount, "100.00"},
                                {"CS2", "LB", "100.00", "", "", "50.00"}});
        screen->LoyaltyCardNo = cardBefore;
        UiScript script;
        AnswerReceiptInfo(script);
        QString given;
        if (!dialog.isEmpty())
            AnswerLoyaltyCard(script, dialog == QLatin1String("accept"), &given);
        QCOMPARE(screen->SaveReceipt().Result, 0);
        QVERIFY(script.Done());
        QCOMPARE(given, shown);
        QCOMPARE(screen->LoyaltyCardNo, card);
        QCOMPARE(cardTransaction(SavedNumber(Number)), qMakePair(card, points));
    }

    // A bill paid only in part earns nothing: no dialog, the lines' points.
    void partOfTheBill()
    {
        auto screen = prepared(QStringLiteral("IN"), QStringLiteral("1001"),
                               {{"CS1", "LB", "8100.00", "", "", "100.00"},
                                {"PF", "MD", "100.00", "", "", "50.00"}});
        UiScript script;
        AnswerReceiptInfo(script);
        QCOMPARE(screen->SaveReceipt().Result, 0);
        QVERIFY(script.Done());
        QCOMPARE(cardTransaction(SavedNumber(Number)), qMakePair(QString(), 150.0));
    }

    // A company payment of twelve lines with a redeemed-points line in each receipt: each
    // deduction under its own receipt's number, one card transaction under the last; a
    // "VR" reference under another code deducts nothing.
    void companyPaymentDeductions()
    {
        QList<Line> lines;
        for (int i = 1; i <= 12; ++i)
            lines << Line {QStringLiteral("P%1").arg(i), QStringLiteral("HB"),
                           QStringLiteral("100.00")};
        lines[4] = Line {"VR", "VR", "-100.00"};
        lines[6] = Line {"VR", "HB", "-20.00"};
        lines[11] = Line {"VR", "VR", "-30.00"};
        auto screen = prepared(QStringLiteral("CO"), QStringLiteral("C001"), lines);
        screen->LoyaltyCardNo = QStringLiteral("100001");
        UiScript script;
        AnswerReceiptInfo(script);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        QCOMPARE(screen->SaveReceipt().Result, 0);
        const QList<db::RecordedCall> calls = registry.StopRecording();
        QVERIFY(script.Done());
        const QString first = SavedNumber(Number), second = SavedNumber("OR001002A", 43);
        QStringList loyalty;
        for (const db::RecordedCall &c : calls) {
            if (!c.Name.contains(QLatin1String("CardTransaction")))
                continue;
            QStringList values;
            for (const db::ProcValue &v : c.Values)
                values << v.Text;
            loyalty << c.Name.mid(c.Name.indexOf(QLatin1String("spCash_"))) + QLatin1Char(' ')
                            + values.join(QLatin1Char('|'));
        }
        QCOMPARE(loyalty,
                 QStringList({"spCash_Init_CardTransaction_Deduct " + first,
                              "spCash_Insert_CardTransaction_Deduct 100001|C001|0001|" + first
                                      + "|100001|100.00",
                              "spCash_Insert_CardTransaction_Deduct 100001|C001|0001|" + second
                                      + "|100001|30.00",
                              "spCash_Insert_CardTransaction 100001|C001|0001|0.00|" + second
                                      + "|100001"}));
        QCOMPARE(cardTransaction(second), qMakePair(QStringLiteral("100001"), 0.0));
    }

    // Column 35 is the payor's hospital number for the receipt information, the debit-card
    // check and the card transaction of the save, only in a loyalty-card hospital.
    void hospitalNumberOfColumn35_data()
    {
        QTest::addColumn<bool>("loyalty");
        QTest::newRow("loyalty-card hospital") << true;
        QTest::newRow("without loyalty cards") << false;
    }

    void hospitalNumberOfColumn35()
    {
        QFETCH(bool, loyalty);
        State().IsLoyaltyCard = loyalty;
        State().IsAllowDebitCard = true;
        auto screen = prepared(QStringLiteral("CA"), QStringLiteral("CASH"),
                               {{"CS1", "LB", "60.00"}, {"CS2", "LB", "40.00"}});
        // 100002 holds the demo debit card; 100001 none.
        screen->grdSlips->SetText(1, slip::HospNumOverride, QStringLiteral("100009"));
        screen->grdSlips->SetText(2, slip::HospNumOverride, QStringLiteral("100002"));
        UiScript script;
        QString hospnum;
        AnswerReceiptInfo(script, &hospnum);
        if (loyalty)
            script.ExpectDialog(QStringLiteral("frmDebitCardInfo"), [](QWidget *d) {
                ui::testing::Type(d, QStringLiteral("txtCardNum"), QStringLiteral("DC0001"));
                ui::testing::Press(d, QStringLiteral("cmdAccept"));
            });
        QCOMPARE(screen->SaveReceipt().Result, 0);
        QVERIFY(script.Done());
        const QString expected = loyalty ? QStringLiteral("100002") : QStringLiteral("100001");
        QCOMPARE(hospnum, expected);
        QCOMPARE(screen->PatientHospNum, expected);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.CardTransaction "
                                      "WHERE RefNum = ? AND HospNum = '100002'"),
                       {SavedNumber(Number)}),
                 loyalty ? 1 : 0);
    }

    // The senior flag nothing sets keeps the charge-slip rows without an ID; set, every row
    // of the receipt carries the ID of the receipt information.
    void seniorIDOnSlips_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("as the screen leaves it") << false;
        QTest::newRow("set") << true;
    }

    void seniorIDOnSlips()
    {
        QFETCH(bool, flag);
        State().IsLoyaltyCard = false;
        auto screen = prepared(QStringLiteral("CA"), QStringLiteral("CASH"),
                               {{"CS1", "LB", "60.00"}, {"CS2", "LB", "40.00"}});
        screen->IsSeniorIDOnSlips = flag;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtPWDID"), QStringLiteral("PWD-77"));
            ui::testing::Press(d, QStringLiteral("cmdAccept"));
        });
        QCOMPARE(screen->SaveReceipt().Result, 0);
        QVERIFY(script.Done());
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashChargeSlips "
                                      "WHERE refnum = ? AND SeniorID = 'PWD-77'"),
                       {SavedNumber(Number)}),
                 flag ? 2 : 0);
    }

    // A saved redemption of 1,500 points takes them off the card's sum; a rolled-back one
    // leaves the sum as it was.
    void redemptionLowersTheCard()
    {
        auto screen = prepared(QStringLiteral("CA"), QStringLiteral("CASH"),
                               {{"CS1", "LB", "1600.00"}, {"VR", "VR", "-1,500.00"}});
        screen->LoyaltyCardNo = QStringLiteral("100001");
        const double before = cardPoints(QStringLiteral("100001"));
        auto save = [&] {
            UiScript script;
            AnswerReceiptInfo(script);
            const int result = screen->SaveReceipt().Result;
            if (!script.Done())
                QTest::qFail("a dialog was not shown", __FILE__, __LINE__);
            return result;
        };
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        QCOMPARE(save(), 0);
        registry.StopRecording();
        QCOMPARE(cardPoints(QStringLiteral("100001")), before - 1500);
        // The same save failed at its commit (the first: the print buffer's follows).
        int commit = 0;
        for (const db::testing::WriteInfo &w : registry.RecordedWrites())
            if (!commit && w.Text.startsWith(QLatin1String("COMMIT")))
                commit = w.Index;
        QVERIFY(commit > 0);
        putBack();
        db::testing::WriteFault::FailAt(commit);
        QCOMPARE(save(), -2);
        db::testing::WriteFault::Disarm();
        QCOMPARE(cardPoints(QStringLiteral("100001")), before);
    }

    // A loyalty receipt (a senior's line, a patient's and a doctor's redemption, the card
    // taken at the save) failed at each write: nothing of it is left and the card is as
    // before; saved, the patient's card drops by the 1,500 points redeemed.
    void faultAtEachWrite()
    {
        auto screen = prepared(QStringLiteral("IN"), QStringLiteral("1001"),
                               {{"CS1", "LB", "11000.00", "CF", "100.00"},
                                {"VR", "VR", "-1,500.00"},
                                {"DL", "DL", "-300.00", "", "", "", "D001"}});
        const double before = cardPoints(QStringLiteral("100001"));
        const double doctorBefore
                = fx.connection
                          ->OpenRecordset(QStringLiteral(
                                  "SELECT sum(HospitalPoints) AS P FROM "
                                  "billing.DoctorsLoyaltyTrans WHERE DoctorID = 'D001'"))
                          .Number(QStringLiteral("P"));
        SaveFaultChecks checks;
        checks.ReadsBeforeTransaction = true; // the bill's loyalty figures
        int run = 0;
        checks.Prepare = [&] {
            ++run;
            putBack();
            screen->LoyaltyCardNo.clear();
        };
        // The bill's read is the first call: failed there, the card is never asked for.
        checks.Dialogs = [&run](UiScript &script) {
            AnswerReceiptInfo(script);
            script.ExpectInput(SeniorPrompt, QStringLiteral("SC-123"));
            if (run > 1)
                AnswerLoyaltyCard(script, true);
        };
        auto ours = [this](const char *table) {
            return count(QStringLiteral("SELECT count(*) AS N FROM %1 WHERE RefNum = ?")
                                 .arg(QLatin1String(table)),
                         {SavedNumber(Number)});
        };
        checks.NothingLeft = [&] {
            for (const char *table : {"billing.tbCashORMaster", "billing.tbCashSeniorCitizenID",
                                      "billing.CardTransaction", "billing.DoctorsLoyaltyTrans"})
                QCOMPARE(ours(table), 0);
            QCOMPARE(cardPoints(QStringLiteral("100001")), before);
            QCOMPARE(screen->LoyaltyCardNo, QString());
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        };
        checks.Saved = [&] {
            QCOMPARE(ours("billing.tbCashSeniorCitizenID"), 1);
            // Redeemed 1,500; the bill, paid whole with its 8,200.00 of services, earns 8,200.
            QCOMPARE(cardPoints(QStringLiteral("100001")), before - 1500 + 8200);
            QCOMPARE(ours("billing.CardTransaction"), 2);
            QCOMPARE(fx.connection
                             ->OpenRecordset(QStringLiteral(
                                     "SELECT sum(HospitalPoints) AS P FROM "
                                     "billing.DoctorsLoyaltyTrans WHERE DoctorID = 'D001'"))
                             .Number(QStringLiteral("P")),
                     doctorBefore - 300);
            QCOMPARE(screen->LoyaltyCardNo, QStringLiteral("100001"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        QVERIFY(summary.Failed > 8);
    }
};

QTEST_MAIN(tst_loyaltysteps)
#include "tst_loyaltysteps.moc"
