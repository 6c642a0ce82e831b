// Applying a pharmacy credit memo to an in-patient's bill on the demo database: the
// screen's own opening, patient check and loading, the run with its deposit line, a
// fault at each write, and the bill and the printed credit memo afterwards.
#include "controls/ctlGrid.h"
#include "creditmemo/Screens.h"
#include "creditmemo/frmCreditMemoDeposit.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsMain.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;
using Col = CreditMemoScreen::Column;

namespace {

const QString Caption = QStringLiteral("Credit Memo (Apply as Deposit)");
const QString Confirm = QStringLiteral("Are you sure you want to process the Credit Memo Advise?");
const QString Processed = QStringLiteral("Credit Memo Advise has been processed.");
const QString NoPatient
        = QStringLiteral("Please select the desired patient you wanted to apply the deposit.");
const QString Viewer = QStringLiteral("frmReportViewervbModal");
const QString SaveDeposit = QStringLiteral("billing..spCash_SavePayment_Discount_MOD");
const QString Posting = QStringLiteral("billing..spCash_ProcessCMAdvise");

using Line = QList<QPair<int, QString>>;

// A stock item of the pharmacy (two stock cards before its posting).
Line stockLine(const QString &orNumber, const QString &net)
{
    return {{Col::ColORNumber, orNumber},
            {Col::ColRevenueID, "PH"},
            {Col::ColChargeSlip, "PH26000201"},
            {Col::ColItemID, "PH001"},
            {Col::ColQuantityRec, "10"},
            {Col::ColQuantityRet, "3.00"},
            {Col::ColNetAmount, net},
            {11, "1001"},
            {12, "100001"},
            {Col::ColStatus, "10"}};
}

// A line without a location: its posting only.
Line plainLine(const QString &orNumber, const QString &item, const QString &net)
{
    return {{Col::ColORNumber, orNumber}, {Col::ColRevenueID, "LB"},  {Col::ColItemID, item},
            {Col::ColQuantityRec, "5"},   {Col::ColQuantityRet, "1"}, {Col::ColNetAmount, net}};
}

void setUpAsTheMenu(QWidget *screen)
{
    screen->setProperty("CancelMode", true);
    screen->setProperty("Caller", QStringLiteral("frmMainCashier"));
    screen->setWindowTitle(Caption);
    Control<QPushButton>(screen, QStringLiteral("cmdCancel(0)"))->setVisible(true);
    Control<QGroupBox>(screen, QStringLiteral("Frame1"))->setTitle(QStringLiteral("Header"));
    Control<QLineEdit>(screen, QStringLiteral("txtORNumber"))->setReadOnly(false);
}

} // namespace

class tst_creditmemodeposit : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    std::unique_ptr<StandInMainWindow> main;
    QTemporaryDir pdfs;

    std::unique_ptr<frmCreditMemoDeposit> open()
    {
        auto screen = std::make_unique<frmCreditMemoDeposit>(main.get());
        setUpAsTheMenu(screen.get());
        screen->show();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen.get()))
            return nullptr;
        return screen;
    }

    // Types into the field and moves the focus on; true when it moved.
    static bool typeAndLeave(QLineEdit *field, const QString &text, QWidget *next)
    {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        next->setFocus();
        return QApplication::focusWidget() == next;
    }

    // A receipt's lines for the patient of the admission, both buttons enabled.
    static void prepare(frmCreditMemoDeposit &s, const QList<Line> &lines,
                        const QString &admission = QStringLiteral("1001"))
    {
        s.optOR->setChecked(true);
        s.txtORNumber->setText(lines.isEmpty() ? QStringLiteral("OR0012345A")
                                               : lines.first().first().second);
        s.txtIDNum->setText(admission);
        s.txtPatientName->setText(QStringLiteral("SANTIAGO, ANTONIO LIM"));
        s.Clear_Grid();
        ctlGrid &g = *s.grdCreditMemo;
        g.SetRows(int(lines.size()) + 1);
        for (int row = 1; row <= lines.size(); ++row) {
            for (int col = 0; col < g.Cols(); ++col)
                g.SetText(row, col, QString());
            for (const auto &[col, text] : lines.at(row - 1))
                g.SetText(row, col, text);
        }
        s.cmdCancel0->setEnabled(true);
        s.cmdProcessInv->setEnabled(true);
    }

    qint64 count(const QString &sql)
    {
        return qint64(f->connection->OpenRecordset(sql).Fields(0).AsDouble());
    }

    QString counters()
    {
        db::Recordset rs = f->connection->OpenRecordset(
                QStringLiteral("SELECT CMNumber, RVNumber FROM billing..tbAssessmentNum"));
        return rs.Text(QStringLiteral("CMNumber")) + "/" + rs.Text(QStringLiteral("RVNumber"));
    }

    // The deposit lines and credit memos a run may leave.
    qint64 written()
    {
        return count("SELECT count(*) FROM billing..tbCashPaymentDetail WHERE RevenueID = 'RP'")
                + count("SELECT count(*) FROM billing..tbBillDailyBill WHERE RevenueID = 'RP'")
                + count("SELECT count(*) FROM billing..tbBillOPDailyOut WHERE RevenueID = 'RP'")
                + count("SELECT count(*) FROM billing..tbCashCreditMemo")
                + count("SELECT count(*) FROM billing..tbPharmaCardStockcard WHERE TransType = "
                        "'CM'");
    }

    static QList<db::RecordedCall> named(const QList<db::RecordedCall> &calls, const QString &name)
    {
        QList<db::RecordedCall> out;
        for (const db::RecordedCall &c : calls)
            if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
                out << c;
        return out;
    }

    // Confirms, closes the message and the viewer; the calls made.
    QList<db::RecordedCall> process(QPushButton *button, QString *printed = nullptr)
    {
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        script.ExpectBox(Processed, ui::OKOnly | ui::Information, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        const QString pdf = pdfs.filePath(QStringLiteral("run.pdf"));
        script.ExpectDialog(Viewer, [&](QWidget *window) {
            if (printed) {
                qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
                window->findChild<QAction *>(QStringLiteral("actPrint"))->trigger();
                qunsetenv("CASHIER_PRINT_TO_PDF");
                *printed = testsupport::PdfFileText(pdf).simplified();
            }
            static_cast<QDialog *>(window)->reject();
        });
        db::ProcedureRegistry::Instance().StartRecording();
        button->click();
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        [&] { QVERIFY(script.Done()); }();
        return calls;
    }

private slots:
    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0002"));
        UseSearchComponents(f->connection);
        RuntimeState &st = State();
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = QStringLiteral("1200 Harbor Road, Riverside City");
        st.ReportPath = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../app/Reports_DEMO");
        st.CutOffDate = QStringLiteral("12/27/2026");
        st.Shift = QStringLiteral("2");
        st.ServerDate = QStringLiteral("12/27/2026 9:15:00 AM");
        main = std::make_unique<StandInMainWindow>();
        main->Rights = QStringLiteral("S");
    }

    void cleanup()
    {
        db::testing::WriteFault::Disarm();
        main.reset();
        f.reset();
        ResetState();
    }

    // Through the registry with the menu's set-up; Close leaves a number that is not on
    // file without loading it.
    void opensAsTheMenuSetsItUp()
    {
        RegisterCreditMemoScreens();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmCreditMemoDeposit"), [](QWidget *d) {
            auto *s = static_cast<frmCreditMemoDeposit *>(d);
            QCOMPARE(s->windowTitle(), Caption);
            QCOMPARE(s->size(), QSize(ui::TwipsToPixels(12945), ui::TwipsToPixels(6570)));
            QVERIFY(s->optOR->isChecked());
            QCOMPARE(s->lblLabel1->text(), QStringLiteral("OR Number"));
            QVERIFY(!s->txtORNumber->font().bold());
            QVERIFY(!s->cmdProcessInv->isEnabled() && !s->cmdCancel0->isEnabled());
            QVERIFY(s->chkPrint->isHidden());
            QCOMPARE(s->Frame3->title(), QStringLiteral("Apply to patient's bill"));
            QCOMPARE(s->lblAdmission->text(), QStringLiteral("Admission No."));
            QCOMPARE(s->lblPatient->text(), QStringLiteral("Patient's Name"));
            QVERIFY(s->txtPatientName->isReadOnly());
            QCOMPARE(Control<QGroupBox>(s, QStringLiteral("Frame2"))->title(),
                     QStringLiteral("Details"));
            QVERIFY(!s->findChild<QWidget *>(QStringLiteral("txtCollectorID")));
            auto *g = s->findChild<ctlGrid *>(QStringLiteral("grdDetails"));
            QVERIFY(g);
            QCOMPARE(g->Cols(), 35);
            QCOMPARE(g->GetText(0, Col::ColNetAmount), QStringLiteral("NET AMOUNT"));
            s->txtORNumber->setFocus();
            QTest::keyClicks(s->txtORNumber, QStringLiteral("OR9999999Z"));
            Press(s, QStringLiteral("cmdClose"));
        });
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(ScreenRegistry::Instance().ShowModal(QStringLiteral("frmCreditMemoDeposit"),
                                                     nullptr, setUpAsTheMenu));
        QVERIFY(db::ProcedureRegistry::Instance().StopRecording().isEmpty());
        QVERIFY(script.Done()); // no "not on file"
        ScreenRegistry::Instance().Clear();
    }

    void patientCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("name"); // empty: nobody chosen
        QTest::newRow("admission found") << "1001"
                                         << ""
                                         << "SANTIAGO, ANTONIO LIM";
        QTest::newRow("empty, list cancelled") << ""
                                               << ""
                                               << "";
        QTest::newRow("NULL names")
                << "1001"
                << "UPDATE PATIENT_DATA..tbMaster SET LastName = NULL, FirstName = NULL WHERE "
                   "HospNum = '100001'"
                << ",  LIM";
    }

    // The search with the text as typed: a patient fills the frame and enables both
    // buttons; nobody chosen keeps the focus and disables both.
    void patientCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, prepare);
        QFETCH(QString, name);
        if (!prepare.isEmpty())
            f->Exec(prepare);
        auto s = open();
        QVERIFY(s);
        const bool found = !name.isEmpty();
        s->cmdCancel0->setEnabled(!found);
        s->cmdProcessInv->setEnabled(!found);
        UiScript script;
        if (!found)
            CancelNextPickList(script);
        const bool moved = typeAndLeave(s->txtIDNum, typed, s->txtReceivedFrom);
        QVERIFY(script.Done());
        QCOMPARE(moved, found);
        QCOMPARE(s->txtPatientName->text(), name);
        QCOMPARE(s->cmdCancel0->isEnabled(), found);
        QCOMPARE(s->cmdProcessInv->isEnabled(), found);
        if (found)
            QCOMPARE(s->txtIDNum->text(), QStringLiteral("1001"));
    }

    void loading_data()
    {
        QTest::addColumn<bool>("orMode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<bool>("loads");
        QTest::newRow("receipt") << true << "OR0000990A"
                                 << "" << true;
        QTest::newRow("PH advice") << false << "CA0000101"
                                   << "" << true;
        QTest::newRow("LB advice refused") << false << "CA0000102"
                                           << "" << false;
        QTest::newRow("NULL revenue loads")
                << false << "CA0000102"
                << "UPDATE billing..tbCashCreditAdvise SET RevenueID = NULL WHERE AdviseNo = "
                   "'CA0000102'"
                << true;
    }

    // A load enables "&Process All" only; another revenue than the pharmacy's fills nothing.
    void loading()
    {
        QFETCH(bool, orMode);
        QFETCH(QString, number);
        QFETCH(QString, prepare);
        QFETCH(bool, loads);
        if (!prepare.isEmpty())
            f->Exec(prepare);
        auto s = open();
        QVERIFY(s);
        (orMode ? s->optOR : s->optCreditAdvise)->click();
        UiScript script;
        if (!loads)
            script.ExpectBox(QStringLiteral("This entry is for Pharmacy Credit Memos only."),
                             ui::OKOnly | ui::Information, QStringLiteral("Cashier System"),
                             ui::Answer::OK);
        const bool moved = typeAndLeave(s->txtORNumber, number, s->txtIDNum);
        QVERIFY(script.Done());
        QCOMPARE(moved, loads);
        QCOMPARE(s->txtReceivedFrom->text(),
                 loads ? QStringLiteral("SANTIAGO, ANTONIO LIM") : QString());
        QCOMPARE(s->cmdCancel0->isEnabled(), loads);
        QVERIFY(!s->cmdProcessInv->isEnabled());
        QCOMPARE(s->grdCreditMemo->GetText(1, Col::ColORNumber).isEmpty(), orMode || !loads);
    }

    void processAll_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ledger");
        QTest::newRow("in-patient") << "1001"
                                    << "I"
                                    << "tbBillDailyBill";
        QTest::newRow("letters") << "O2001"
                                 << "O"
                                 << "tbBillOPDailyOut";
    }

    // Both lines under CM733, then one deposit line of their nets to the admission.
    void processAll()
    {
        QFETCH(QString, admission);
        QFETCH(QString, kind);
        QFETCH(QString, ledger);
        auto s = open();
        QVERIFY(s);
        prepare(*s,
                {stockLine("OR0012345A", "95.00"), plainLine("OR0012345A", "LB001", "1,250.50")},
                admission);
        const QList<db::RecordedCall> calls = process(s->cmdCancel0);
        QVERIFY(!s->isVisible());
        const QList<db::RecordedCall> postings = named(calls, Posting);
        QCOMPARE(postings.size(), 2);
        for (const db::RecordedCall &p : postings) {
            QCOMPARE(p.Values.size(), 26);
            QCOMPARE(CallTexts(p).at(1), QStringLiteral("CM733"));
        }
        QCOMPARE(CallTexts(postings.at(1)).at(13), QStringLiteral("LB001"));
        const QList<db::RecordedCall> deposits = named(calls, SaveDeposit);
        QCOMPARE(deposits.size(), 1);
        QCOMPARE(calls.last().Name, SaveDeposit);
        const QStringList v = CallTexts(deposits.first());
        QCOMPARE(v.size(), 33);
        QCOMPARE(v.mid(0, 6),
                 QStringList({"SANTIAGO, ANTONIO LIM", "", "", "1345.5", "0002", "C"}));
        QCOMPARE(v.mid(10, 6),
                 QStringList({"12/27/2026", admission, "RP", "", kind, "RP0012345A"}));
        QCOMPARE(v.at(18), QStringLiteral("0.00"));
        QCOMPARE(v.at(20), QStringLiteral("0.00"));
        QCOMPARE(v.mid(23, 3), QStringList({admission, "N", "N"}));
        QCOMPARE(v.at(29), QStringLiteral("CM733"));
        QCOMPARE(counters(), QStringLiteral("734/1052"));
        QCOMPARE(count(QStringLiteral("SELECT Amount FROM billing..%1 WHERE RevenueID = 'RP' AND "
                                      "DRCR = 'C' AND RefNum = 'RP0012345A' AND IDNum = '%2'")
                               .arg(ledger, admission)),
                 1345);
    }

    void processIndividually_data()
    {
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("reference");
        QTest::newRow("other receipt") << "OR0099999B"
                                       << "RP0099999B";
        QTest::newRow("lower case stays") << "or0099999b"
                                          << "or0099999b";
    }

    // The highlighted line only, with its reference and net.
    void processIndividually()
    {
        QFETCH(QString, third);
        QFETCH(QString, reference);
        auto s = open();
        QVERIFY(s);
        prepare(*s,
                {plainLine("OR0012345A", "LB001", "10.00"),
                 plainLine("OR0012345A", "LB002", "20.00"), plainLine(third, "LB003", "30.25")});
        s->grdCreditMemo->SetRow(3);
        const QList<db::RecordedCall> calls = process(s->cmdProcessInv);
        const QList<db::RecordedCall> postings = named(calls, Posting);
        QCOMPARE(postings.size(), 1);
        QCOMPARE(CallTexts(postings.first()).at(13), QStringLiteral("LB003"));
        const QStringList v = CallTexts(named(calls, SaveDeposit).value(0));
        QCOMPARE(v.value(3), QStringLiteral("30.25"));
        QCOMPARE(v.value(15), reference);
    }

    // No line with an OR number: a number, a deposit of nothing, the report.
    void processAllWithoutLines()
    {
        auto s = open();
        QVERIFY(s);
        prepare(*s, {});
        const QStringList v = CallTexts(named(process(s->cmdCancel0), SaveDeposit).value(0));
        QCOMPARE(v.value(3), QStringLiteral("0"));
        QCOMPARE(v.value(15), QString());
        QCOMPARE(counters(), QStringLiteral("734/1052"));
    }

    void checksRefuse_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("individually");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("cancelled receipt")
                << "cancelled" << false
                << QStringList {"Sorry you are not allowed to Credit Memo. ORNumber has been "
                                "Cancelled."};
        QTest::newRow("no admission") << "no admission" << false << QStringList {NoPatient};
        QTest::newRow("no name") << "no name" << false << QStringList {NoPatient};
        QTest::newRow("OR without S")
                << "without S" << false
                << QStringList {"Sorry you are not authorized to process Credit Memo Advise!"};
        QTest::newRow("individually: no patient check")
                << "no admission" << true << QStringList {Confirm + "|No"};
        QTest::newRow("individually: caption row")
                << "caption row" << true
                << QStringList {Confirm + "|Yes", "Please Highlight the desired item to Process."};
    }

    // Each refusal in its order; nothing written, no number taken, the screen stays.
    void checksRefuse()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, individually);
        QFETCH(QStringList, messages);
        auto s = open();
        QVERIFY(s);
        prepare(*s, {stockLine("OR0000990A", "95.00")});
        s->grdCreditMemo->SetRow(1);
        if (setUp == "cancelled")
            f->Exec("UPDATE billing..tbCashORMaster SET Status = 'C' WHERE RefNum = 'OR0000990A'");
        if (setUp == "no admission")
            s->txtIDNum->setText(QStringLiteral("  "));
        if (setUp == "no name")
            s->txtPatientName->clear();
        if (setUp == "without S")
            main->Rights = QStringLiteral("AC");
        if (setUp == "caption row")
            s->grdCreditMemo->SetRow(0);
        UiScript script;
        for (const QString &m : messages) {
            const QStringList parts = m.split('|');
            const ui::Answer answer = parts.value(1) == "Yes" ? ui::Answer::Yes
                    : parts.value(1) == "No"                  ? ui::Answer::No
                                                              : ui::Answer::OK;
            if (parts.at(0) == NoPatient)
                script.ExpectBox(NoPatient, ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"),
                                 answer);
            else
                script.ExpectBox(parts.at(0), answer);
        }
        (individually ? s->cmdProcessInv : s->cmdCancel0)->click();
        QVERIFY(script.Done());
        QCOMPARE(written(), 0);
        QCOMPARE(counters(), QStringLiteral("733/1052"));
        QVERIFY(s->isVisible());
    }

    // A fault at each write, the deposit line included: nothing of the run stays, the
    // counter is unchanged and the message gives the error; the run without a fault posts.
    void aFailedWriteLeavesNothing()
    {
        auto s = open();
        QVERIFY(s);
        db::testing::FaultRunOptions options;
        options.Prepare = [&] {
            prepare(*s,
                    {stockLine("OR0000990A", "95.00"), plainLine("OR0000990A", "LB001", "5.00")});
        };
        options.Stop = [] { return QTest::currentTestFailed(); };
        QString shown;
        int finished = 0;
        connect(s.get(), &QDialog::finished, this, [&] { ++finished; });
        int run = 0;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    UiScript script;
                    script.ExpectBox(Confirm, ui::Answer::Yes);
                    if (++run <= 8) {
                        script.ExpectBoxStartingWith(
                                QStringLiteral("Credit Memo Advise was not processed.\n"),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    } else {
                        script.ExpectBox(Processed, ui::Answer::OK);
                        script.ExpectDialog(
                                Viewer, [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
                    }
                    s->cmdCancel0->click();
                    QVERIFY(script.Done());
                    shown = script.Shown().value(1).Text;
                },
                [&](const db::testing::FaultRun &run) {
                    if (run.Faulted()) {
                        QVERIFY2(run.Raised, qPrintable(shown));
                        QCOMPARE(shown,
                                 QStringLiteral("Credit Memo Advise was not processed.\n")
                                         + run.Raised->Description);
                        QCOMPARE(written(), 0);
                        QCOMPARE(counters(), QStringLiteral("733/1052"));
                        QCOMPARE(finished, 0);
                        QVERIFY(s->cmdCancel0->isEnabled());
                    } else {
                        QCOMPARE(shown, Processed);
                        QCOMPARE(counters(), QStringLiteral("734/1052"));
                        QCOMPARE(count("SELECT count(*) FROM billing..tbBillDailyBill WHERE "
                                       "RevenueID = 'RP' AND Amount = 100"),
                                 1);
                        QCOMPARE(finished, 1);
                    }
                },
                options);
        // The counter, the revenue look-up, two stock cards, two postings, the deposit
        // line and the commit.
        QCOMPARE(writes, 8);
    }

    // The demo's pharmacy advice applied to the admitted patient through the widgets: the
    // bill is lower by the advice's net, and the credit memo prints the number and line.
    void appliesAnAdviceToTheBill()
    {
        const auto bill = [] {
            return MainQueries()
                    .GetPatientHospitalBill(QStringLiteral("1001"), QString())
                    .toDouble();
        };
        const double before = bill();
        auto s = open();
        QVERIFY(s);
        s->optCreditAdvise->click();
        QVERIFY(typeAndLeave(s->txtORNumber, QStringLiteral("CA0000101"), s->txtIDNum));
        QVERIFY(typeAndLeave(s->txtIDNum, QStringLiteral("1001"), s->txtReceivedFrom));
        const QString net = s->grdCreditMemo->GetText(1, Col::ColNetAmount);
        QVERIFY(!net.isEmpty());
        main->Rights.clear(); // an advice needs no right
        QString printed;
        process(s->cmdCancel0, &printed);
        QCOMPARE(bill(), before - net.toDouble());
        if (testsupport::HavePdfText()) {
            QVERIFY2(printed.contains("CM733"), qPrintable(printed));
            QVERIFY(printed.contains("PARACETAMOL 500MG TAB"));
        }
    }
};

QTEST_MAIN(tst_creditmemodeposit)
#include "tst_creditmemodeposit.moc"
