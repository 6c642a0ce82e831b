// The credit memo screen and the posted-lines picker on the demo database, driven through
// their real widgets.
#include "controls/FlexGrid.h"
#include "controls/ctlGrid.h"
#include "creditmemo/Screens.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

// Title expected on the boxes for a number not on file and for an advice that is not the
// pharmacy's. The "already Posted" boxes carry the window's own title instead, so tests name that
// one separately.
const QString AppTitle = QStringLiteral("Cashier System");

// The menu's set-up of the screen, as the main window gives it.
void setUpAsTheMenu(QWidget *screen)
{
    // Everything here has to be set before the screen is shown. CancelMode makes the opening steps
    // ignore the pre-filled number and payor.
    screen->setProperty("CancelMode", true);
    screen->setProperty("Caller", QStringLiteral("frmMainCashier"));
    screen->setWindowTitle(QStringLiteral("Credit Memo"));
    Control<QPushButton>(screen, QStringLiteral("cmdCancel(0)"))->setVisible(true);
    Control<QGroupBox>(screen, QStringLiteral("Frame1"))->setTitle(QStringLiteral("Header"));
    // The number field must be unlocked here, or the keys that tests send to it would not go in.
    Control<QLineEdit>(screen, QStringLiteral("txtORNumber"))->setReadOnly(false);
}

// Renders each recorded call as its name with the values in brackets, in the order made. An empty
// value still gets its comma, so a call with CA0000101 and an empty second value ends in
// "(CA0000101,)".
QStringList calls(const QList<db::RecordedCall> &recorded)
{
    QStringList out;
    for (const db::RecordedCall &c : recorded) {
        QStringList values;
        for (const db::ProcValue &v : c.Values)
            values << v.Text;
        out << c.Name + QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return out;
}

// Reads the cells in the order the columns are given, so one comparison can cover scattered
// columns. Row 0 holds the captions and row 1 the first line.
QStringList rowTexts(const ctlGrid *grid, int row, const QList<int> &cols)
{
    QStringList out;
    for (int col : cols)
        out << grid->GetText(row, col);
    return out;
}

// A sister screen on the shared core: the apply-as-deposit screen's policy.
class SisterScreen : public CreditMemoScreen
{
public:
    // The base is built from the policy, so policy() has to be static: no SisterScreen member
    // exists yet when it is called.
    SisterScreen()
        : CreditMemoScreen(policy(), nullptr)
    {
    }

    // Each switch here has its visible effect checked in sisterPolicy: receipt mode at opening,
    // both process buttons disabled, Close without validation, Enter in "Received From" staying
    // out of the grid, and advices of other departments refused.
    static CreditMemoPolicy policy()
    {
        CreditMemoPolicy p;
        p.ScreenName = QStringLiteral("frmSister");
        p.Caption = QStringLiteral("Credit Memo Apply as Deposit");
        p.WidthTwips = 12945;
        p.HeightTwips = 6570;
        p.GridName = QStringLiteral("grdDetails");
        p.OpensInORMode = true;
        p.ProcessButtonsEnabledAtOpening = false;
        p.CloseValidates = false;
        p.ReceivedFromEntersGrid = false;
        p.PharmacyAdvicesOnly = true;
        return p;
    }
};

} // namespace

// Every test, and every data row of a test, runs between its own init and cleanup, so database
// changes made by one row do not reach the next. Number tests rest on focus: leaving the number
// field starts its validation, and a refusal shows as focus that did not move. Boxes and dialogs
// have to be announced to a UiScript before the step that raises them. The picker is a shared
// instance whose fields are read after it closes.
class tst_creditmemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;

    // Gives null when the window does not become active, since focus moves mean nothing in an
    // inactive window; callers check the result first. The mode is chosen before the number field
    // gets the focus, so each test starts with an empty number in the right mode.
    std::unique_ptr<frmCreditMemo> open(bool orMode = false)
    {
        auto screen = std::make_unique<frmCreditMemo>();
        setUpAsTheMenu(screen.get());
        screen->show();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen.get()))
            return nullptr;
        if (orMode)
            screen->optOR->click();
        screen->txtORNumber->setFocus();
        return screen;
    }

    // Types the number and moves the focus on, as the cashier does; true when it moved.
    static bool typeAndLeave(frmCreditMemo &s, const QString &number)
    {
        // The number is sent as keystrokes rather than set, so the field's own input handling,
        // such as upper case, takes part. Moving the focus to the cashier field then triggers the
        // validation.
        s.txtORNumber->setFocus();
        s.txtORNumber->setText(QString());
        QTest::keyClicks(s.txtORNumber, number);
        s.txtCollectorID->setFocus();
        // Compared straight after the focus change with no wait, so the validation has to be
        // finished, boxes included, by the time setFocus returns.
        return QApplication::focusWidget() == s.txtCollectorID;
    }

    // The picker shown for the number; `drive` works it and closes it.
    static void pick(const QString &number, const std::function<void(frmPostedOR &)> &drive)
    {
        // The picker is one shared instance, so its number must be set before showing, and
        // whatever an earlier pick left in its fields is still there until this one changes it.
        frmPostedOR &picker = frmPostedOR::Instance();
        picker.ORNum = number;
        UiScript script;
        // Announced before ShowFor, because that call returns only once the picker has been
        // closed; `drive` therefore has to end by closing it.
        script.ExpectDialog(QStringLiteral("frmPostedOR"),
                            [&](QWidget *) { drive(frmPostedOR::Instance()); });
        picker.ShowFor(nullptr);
        QVERIFY(script.Done());
        QVERIFY(!picker.isVisible());
    }

private slots:
    // Runs before each test function and each data row, giving it a newly opened database and a
    // signed-in cashier 0002.
    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0002"));
    }

    void cleanup()
    {
        // Disarmed first, because a check that fails midway leaves its test at once, and
        // pickerWithAFailedListing does not disarm at all. An armed fault would otherwise hit the
        // next test's calls.
        db::testing::WriteFault::Disarm();
        f.reset();
        ResetState();
    }

    // Through the registry with the menu's set-up: the opening steps run after it.
    void opensAsTheMenuSetsItUp()
    {
        // ShowModal finds the screen by its name, so the registration has to come first.
        RegisterCreditMemoScreens();
        UiScript script;
        // This body runs while ShowModal below is still waiting. Its last step must close the
        // screen, or ShowModal would not return.
        script.ExpectDialog(QStringLiteral("frmCreditMemo"), [](QWidget *d) {
            auto *s = static_cast<frmCreditMemo *>(d);
            QCOMPARE(s->windowTitle(), QStringLiteral("Credit Memo"));
            // The expected size goes through the same twips conversion as the screen, so the check
            // does not depend on the display's resolution.
            QCOMPARE(s->size(), QSize(ui::TwipsToPixels(12750), ui::TwipsToPixels(6540)));
            QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(s->Frame1->title(), QStringLiteral("Header"));
            QVERIFY(s->optCreditAdvise->isChecked());
            QCOMPARE(s->lblLabel1->text(), QStringLiteral("Credit Advise No."));
            QVERIFY(s->cmdProcessInv->isEnabled() && s->cmdCancel0->isEnabled());
            QCOMPARE(Control<QLabel>(s, QStringLiteral("Label3(2)"))->text().left(25),
                     QStringLiteral("For Individual Posting of"));
            // The shift list in ShiftNum order, its numbers beside it, nothing selected.
            QCOMPARE(s->cmbShift->count(), 3);
            QCOMPARE(s->cmbShift->itemText(2), QStringLiteral("10:00 PM - 06:00 AM"));
            // ShiftList runs parallel to the combo box: the entry at a given index is the number
            // of the shift shown there. With nothing selected the index is -1, which is not a
            // valid position in the list.
            QCOMPARE(s->ShiftList, (QStringList {"1", "2", "3"}));
            QCOMPARE(s->cmbShift->currentIndex(), -1);
            // The grid: 35 columns with their captions and widths, column 28 without.
            const ctlGrid *g = s->grdCreditMemo;
            QCOMPARE(g->Cols(), 35);
            QCOMPARE(g->Rows(), 2);
            QCOMPARE(rowTexts(g, 0, {0, 1, 4, 7, 28, 31, 32}),
                     (QStringList {"", "OR #", "ITEMID", "QTY. RET.", "", "STATUS", ""}));
            // The width is held in whole pixels, so the expected value makes the same round trip.
            // At 15 twips to a pixel, for example, 4000 twips is not a whole number of pixels and
            // would not come back as exactly 4000.
            QCOMPARE(g->GetColWidth(5), ui::PixelsToTwips(ui::TwipsToPixels(4000)));
            QCOMPARE(g->GetColWidth(14), 0);
            QCOMPARE(g->GetColWidth(34), 0);
            // Typing into the unlocked field: upper case.
            QVERIFY(Type(s, QStringLiteral("txtORNumber"), QStringLiteral("or1")));
            QCOMPARE(s->txtORNumber->text(), QStringLiteral("OR1"));
            // Close validates the number first, and "OR1" would be looked up. An empty number
            // makes no call and lets the screen close.
            s->txtORNumber->clear();
            Press(s, QStringLiteral("cmdClose"));
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(
                QStringLiteral("frmCreditMemo"), nullptr, [](QWidget *screen) {
                    // Pre-fills that the cancellation mode ignores.
                    screen->setProperty("ORNumber", QStringLiteral("OR0000990A"));
                    screen->setProperty("ReceivedFrom", QStringLiteral("SOMEONE"));
                    // Comes after the pre-fills but still before the screen opens, so CancelMode
                    // is already in place when the opening steps decide whether to use them.
                    setUpAsTheMenu(screen);
                }));
        QVERIFY(script.Done());
        ScreenRegistry::Instance().Clear();

        // Without the cancellation mode the two fields are pre-filled.
        frmCreditMemo s;
        s.ORNumber = QStringLiteral("OR0000990A");
        s.ReceivedFrom = QStringLiteral("SOMEONE");
        // The fields are assigned before show, and the pre-fill has to be finished when it
        // returns, since the texts are read at once.
        s.show();
        QCOMPARE(s.txtORNumber->text(), QStringLiteral("OR0000990A"));
        QCOMPARE(s.txtReceivedFrom->text(), QStringLiteral("SOMEONE"));
    }

    // Each row gives the mode, the keys typed, and what must follow. An empty box text means that
    // no message may appear; an empty payor means that nothing was loaded.
    void loading_data()
    {
        QTest::addColumn<bool>("orMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prepare"); // a statement run first
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::addColumn<QString>("box"); // empty: none
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("payor"); // empty: refused
        const QString loadOR = QStringLiteral("billing..sp_Cash_LoadORNumber(%1)");
        const QString loadCM = QStringLiteral("billing..sp_Cash_Load_CMNumber(%1)");
        // The detail call takes a second value that is empty here, hence the comma before the
        // bracket.
        const QString detail = QStringLiteral("Billing..spCash_ORDetailCredit(%1,)");
        // The two refusals differ in icon as well as in title: exclamation for a posted number,
        // information for one that is not on file.
        const int posted = ui::OKOnly | ui::Exclamation;
        const int notOnFile = ui::OKOnly | ui::Information;
        const QString santiago = QStringLiteral("SANTIAGO, ANTONIO LIM");
        // Three blanks trim to an empty number. It is neither looked up nor refused: no call, no
        // box, the focus moves on, and the payor stays empty.
        QTest::newRow("empty, no call") << false << "   "
                                        << "" << QStringList() << "" << 0 << ""
                                        << "";
        QTest::newRow("trimmed, upper case")
                << true << " or0000990a "
                << "" << QStringList {loadOR.arg("OR0000990A")} << "" << 0 << "" << santiago;
        QTest::newRow("status C") << true << "OR0000998A"
                                  << "" << QStringList {loadOR.arg("OR0000998A")}
                                  << "OR0000998A is already Posted." << posted << "Credit Memo"
                                  << "";
        // The statement turns the receipt's status to P first, so both posted codes, C and P, are
        // covered by the same message.
        QTest::newRow("status P")
                << true << "OR0000999A"
                << "UPDATE billing..tbCashORMaster SET Status = 'P' WHERE RefNum = 'OR0000999A'"
                << QStringList {loadOR.arg("OR0000999A")} << "OR0000999A is already Posted."
                << posted << "Credit Memo"
                << "";
        // A missing status counts as neither P nor C, so the receipt is not taken for posted.
        QTest::newRow("NULL status loads")
                << true << "OR0001000A"
                << "" << QStringList {loadOR.arg("OR0001000A")} << "" << 0 << "" << santiago;
        QTest::newRow("receipt not on file")
                << true << "OR9999999Z"
                << "" << QStringList {loadOR.arg("OR9999999Z")}
                << "Receipt OR9999999Z is not on file." << notOnFile << AppTitle << "";
        // An advice takes two calls, the header and then its lines, where a receipt takes one. The
        // number is typed in lower case and reaches both calls in upper case.
        QTest::newRow("advice loads")
                << false << "ca0000101"
                << "" << QStringList {loadCM.arg("CA0000101"), detail.arg("CA0000101")} << "" << 0
                << "" << santiago;
        // The refusal comes after the header call alone; the lines of a posted advice are not
        // asked for.
        QTest::newRow("advice P") << false << "CA0000103"
                                  << "" << QStringList {loadCM.arg("CA0000103")}
                                  << "CA0000103 is already Posted." << posted << "Credit Memo"
                                  << "";
        // This receipt number loads in receipt mode, but here the mode decides which procedure is
        // called, and the advice lookup does not find it. The message says "Receipt" in both
        // modes.
        QTest::newRow("advice not on file")
                << false << "OR0000990A"
                << "" << QStringList {loadCM.arg("OR0000990A")}
                << "Receipt OR0000990A is not on file." << notOnFile << AppTitle << "";
    }

    // The number's validation over both modes, with real focus moves: a refusal keeps the
    // focus and changes nothing, a load fills the payor and enables "&Process All"; OR mode
    // leaves the grid alone.
    void loading()
    {
        QFETCH(bool, orMode);
        QFETCH(QString, typed);
        QFETCH(QString, prepare);
        QFETCH(QStringList, expectedCalls);
        QFETCH(QString, box);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, payor);
        if (!prepare.isEmpty())
            f->Exec(prepare);
        auto s = open(orMode);
        QVERIFY(s);
        // A marker in the description column of the current row. It must survive a refusal, an
        // empty number and a receipt load, and be replaced only by an advice.
        s->grdCreditMemo->SetText(1, 5, QStringLiteral("kept"));
        // The button is enabled when this screen opens, so it is switched off here; finding it
        // enabled later then proves that the load did it.
        s->cmdCancel0->setEnabled(false);
        UiScript script;
        if (!box.isEmpty())
            script.ExpectBox(box, style, title, ui::Answer::OK);
        // Started only after the screen is open, so calls made while opening stay out of the
        // comparison.
        db::ProcedureRegistry::Instance().StartRecording();
        const bool moved = typeAndLeave(*s, typed);
        const QStringList made = calls(db::ProcedureRegistry::Instance().StopRecording());
        QVERIFY(script.Done());
        QCOMPARE(made, expectedCalls);
        // The field itself is rewritten, not just the value sent: " or0000990a " becomes
        // "OR0000990A", and the three blanks become an empty text.
        QCOMPARE(s->txtORNumber->text(), typed.trimmed().toUpper());
        // Taken from the box and not from the payor, because the blank number has no payor either
        // and still lets the focus move.
        const bool refused = !box.isEmpty();
        QCOMPARE(moved, !refused);
        QCOMPARE(s->txtReceivedFrom->text(), payor);
        QCOMPARE(s->cmdCancel0->isEnabled(), !payor.isEmpty());
        const bool adviceLoaded = !orMode && !payor.isEmpty();
        QCOMPARE(s->grdCreditMemo->GetText(1, 5),
                 adviceLoaded ? QStringLiteral("PARACETAMOL 500MG TAB") : QStringLiteral("kept"));
    }

    // The advice's first line into the current row, amounts formatted; a second advice
    // overwrites that row only; a mode change relabels only; Clear resets the grid alone.
    void adviceRowsAndClear()
    {
        auto s = open();
        QVERIFY(s);
        ctlGrid *g = s->grdCreditMemo;
        QVERIFY(typeAndLeave(*s, QStringLiteral("CA0000101")));
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(rowTexts(g, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 28, 30, 31, 32, 33, 34}),
                 (QStringList {"OR0000990A", "PH", "PH26000201", "PH001", "PARACETAMOL 500MG TAB",
                               "10", "4", "20.00", "0.00", "20.00", "1001", "100001", "", "0001",
                               "10", "50.00", "0.00", "50.00"}));

        // A second line is added and the current row set back to 1, because an advice loads into
        // the current row. The marker in row 2 would show an overwrite of the wrong line.
        g->SetRows(3);
        g->SetText(2, 4, QStringLiteral("OTHER"));
        g->SetRow(1);
        QVERIFY(typeAndLeave(*s, QStringLiteral("CA0000102")));
        QCOMPARE(rowTexts(g, 1, {1, 4, 8}), (QStringList {"OR0000993A", "LB001", "250.00"}));
        QCOMPARE(g->GetText(2, 4), QStringLiteral("OTHER"));

        // The advice number is still in the field when the mode changes. Payor and grid must keep
        // their contents, so the click neither clears nor looks anything up.
        s->optOR->click();
        QCOMPARE(s->lblLabel1->text(), QStringLiteral("OR Number"));
        QCOMPARE(s->txtReceivedFrom->text(), QStringLiteral("SANTIAGO, ANTONIO LIM"));
        QCOMPARE(g->GetText(1, 4), QStringLiteral("LB001"));

        s->txtCollectorID->setText(QStringLiteral("0001"));
        s->cmbShift->setCurrentIndex(1);
        Press(s.get(), QStringLiteral("cmdClear"));
        // Clear takes the grid from three rows back to two, the captions and one blank line, and
        // makes that line current again.
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->Row(), 1);
        for (int col = 0; col < 35; ++col)
            QVERIFY(g->GetText(1, col).isEmpty());
        QCOMPARE(rowTexts(g, 0, {1, 10}), (QStringList {"OR #", "NET AMOUNT"}));
        QCOMPARE(s->txtORNumber->text(), QStringLiteral("CA0000102"));
        QCOMPARE(s->txtReceivedFrom->text(), QStringLiteral("SANTIAGO, ANTONIO LIM"));
        QCOMPARE(s->txtCollectorID->text(), QStringLiteral("0001"));
        QCOMPARE(s->cmbShift->currentIndex(), 1);
    }

    // A failing call (each of the advice's two in turn) shows the error, keeps the focus
    // and changes nothing; without a fault the advice loads.
    void aFailedCallChangesNothing()
    {
        auto s = open();
        QVERIFY(s);
        // Fault 1 hits the header call and fault 2 the call for the lines. In the second case the
        // header has already been read, yet the payor must still be empty, so the screen may be
        // filled only after both calls have succeeded.
        for (int k : {1, 2}) {
            UiScript script;
            script.ExpectBoxStartingWith(QStringLiteral("Error "), ui::OKOnly | ui::Critical,
                                         ui::Answer::OK);
            // Armed after the screen is open, so the opening's own calls cannot use up the fault.
            db::testing::WriteFault::FailAt(k);
            QVERIFY(!typeAndLeave(*s, QStringLiteral("CA0000101")));
            QVERIFY(db::testing::WriteFault::Fired());
            db::testing::WriteFault::Disarm();
            QVERIFY(script.Done());
            QVERIFY(s->txtReceivedFrom->text().isEmpty());
            QVERIFY(s->grdCreditMemo->GetText(1, 4).isEmpty());
        }
        // The same screen is used again after both failures, which shows that a failed attempt
        // leaves nothing behind that would block a later one.
        QVERIFY(typeAndLeave(*s, QStringLiteral("CA0000101")));
        QCOMPARE(s->grdCreditMemo->GetText(1, 4), QStringLiteral("PH001"));
    }

    // Enter in the cashier field looks the exact ID up and selects the terminal's shift; a
    // shift name the list lacks changes nothing and says nothing.
    void cashierAndShift()
    {
        auto s = open();
        QVERIFY(s);
        // Starts on the third shift so that the move to the first one can be seen.
        s->cmbShift->setCurrentIndex(2);
        QVERIFY(Type(s.get(), QStringLiteral("txtCollectorID"), QStringLiteral("0001")));
        QTest::keyClick(s->txtCollectorID, Qt::Key_Return);
        QCOMPARE(s->txtCollectorName->text(), QStringLiteral("Reyes, Maria Santos"));
        QCOMPARE(s->cmbShift->currentIndex(), 0);
        QCOMPARE(s->ShiftList.at(s->cmbShift->currentIndex()), QStringLiteral("1"));

        // The combo box was filled at opening and keeps the old name. The lookup now brings back
        // "NIGHT OWL", which matches no entry, so the selection has to stay where the next line
        // puts it.
        f->Exec(QStringLiteral("UPDATE billing..tbCashShift SET ShiftSched = 'NIGHT OWL' WHERE "
                               "ShiftNum = '1'"));
        s->cmbShift->setCurrentIndex(1);
        // The button runs the same lookup as Enter. The cashier's name is still found, so only the
        // shift part goes without effect.
        Press(s.get(), QStringLiteral("cmdSearch"));
        QCOMPARE(s->txtCollectorName->text(), QStringLiteral("Reyes, Maria Santos"));
        QCOMPARE(s->cmbShift->currentIndex(), 1);
    }

    void exemptColumnsAndCompanyAccount()
    {
        frmCreditMemo s;
        QVERIFY(s.ExcemptCol(0));
        QVERIFY(!s.ExcemptCol(5));
        QCOMPARE(frmCreditMemo::GetCompanyAccountNum(QStringLiteral("2")), QStringLiteral("C002"));
        // The whole text has to be taken as one account code. It matches none, so the result is
        // empty; read as part of a statement, its OR condition would be true for every row.
        QCOMPARE(frmCreditMemo::GetCompanyAccountNum(QStringLiteral("2' OR '1'='1")), QString());
    }

    // Close validates the number first: a refused number keeps the screen open.
    void closeValidatesFirst()
    {
        auto s = open(true);
        QVERIFY(s);
        QTest::keyClicks(s->txtORNumber, QStringLiteral("OR9999999Z"));
        {
            UiScript script;
            script.ExpectBox(QStringLiteral("Receipt OR9999999Z is not on file."), ui::Answer::OK);
            Press(s.get(), QStringLiteral("cmdClose"));
            QVERIFY(script.Done());
        }
        QVERIFY(s->isVisible());
        QCOMPARE(QApplication::focusWidget(), s->txtORNumber);
        // With the number emptied there is nothing to validate, so the same button now closes the
        // screen, with the result of a cancelled dialog.
        s->txtORNumber->clear();
        Press(s.get(), QStringLiteral("cmdClose"));
        QVERIFY(!s->isVisible());
        QCOMPARE(s->result(), int(QDialog::Rejected));
    }

    // Enter in "Received From" goes to the item column of the first line; each activation
    // puts the caret at the end of the number.
    void keysAndActivation()
    {
        auto s = open();
        QVERIFY(s);
        s->txtReceivedFrom->setFocus();
        QTest::keyClick(s->txtReceivedFrom, Qt::Key_Return);
        // The focus may arrive a little later and may land on a widget inside the grid, hence the
        // retry and the ancestor check. Column 4, checked below, is the one captioned ITEMID.
        QTRY_VERIFY(s->grdCreditMemo->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(s->grdCreditMemo->Row(), 1);
        QCOMPARE(s->grdCreditMemo->Col(), 4);

        s->txtORNumber->setText(QStringLiteral("CA1"));
        s->txtORNumber->selectAll();
        // The event is sent directly and handled before the next line, so no real window switch is
        // needed. For "CA1" the end is position 3; the lost selection is the telling part, since
        // selecting all already leaves the caret at the end.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(s.get(), &activate);
        QCOMPARE(s->txtORNumber->cursorPosition(), 3);
        QVERIFY(!s->txtORNumber->hasSelectedText());
    }

    // The sister's differences come from its policy alone.
    void sisterPolicy()
    {
        SisterScreen s;
        // Set apart from the policy's caption on purpose: the "already Posted" box below has to
        // show this window title.
        s.setWindowTitle(QStringLiteral("Credit Memo (Apply as Deposit)"));
        // This screen does not go through the menu's set-up, so the field is unlocked here.
        s.txtORNumber->setReadOnly(false);
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QVERIFY(s.optOR->isChecked());
        QCOMPARE(s.lblLabel1->text(), QStringLiteral("OR Number"));
        QVERIFY(Control<ctlGrid>(&s, QStringLiteral("grdDetails")));
        QVERIFY(!s.cmdProcessInv->isEnabled() && !s.cmdCancel0->isEnabled());
        // Like typeAndLeave, but it sets the text in one go and moves to the print check box; true
        // means the number was accepted.
        auto leave = [&s](const QString &number) {
            s.txtORNumber->setFocus();
            s.txtORNumber->setText(number);
            s.chkPrint->setFocus();
            return QApplication::focusWidget() == s.chkPrint;
        };
        QVERIFY(leave(QStringLiteral("OR0000990A")));
        // A load enables only the one button; the other keeps its disabled state from the opening.
        QVERIFY(s.cmdCancel0->isEnabled() && !s.cmdProcessInv->isEnabled());

        s.optCreditAdvise->click();
        // The receipt load filled the payor. It is emptied so that finding it empty after the
        // refusals means something.
        s.txtReceivedFrom->clear();
        {
            UiScript script;
            // Boxes are expected in this order, one for each number: CA0000102 is refused as
            // another department's advice, CA0000103 as posted.
            script.ExpectBox(QStringLiteral("This entry is for Pharmacy Credit Memos only."),
                             ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
            script.ExpectBox(QStringLiteral("CA0000103 is already Posted."),
                             ui::OKOnly | ui::Exclamation,
                             QStringLiteral("Credit Memo (Apply as Deposit)"), ui::Answer::OK);
            QVERIFY(!leave(QStringLiteral("CA0000102")));
            QVERIFY(!leave(QStringLiteral("CA0000103")));
            QVERIFY(script.Done());
        }
        QVERIFY(s.txtReceivedFrom->text().isEmpty());
        QVERIFY(s.grdCreditMemo->GetText(1, 4).isEmpty());
        // A NULL revenue code counts as the pharmacy's.
        f->Exec(QStringLiteral("UPDATE billing..tbCashCreditAdvise SET RevenueID = NULL WHERE "
                               "AdviseNo = 'CA0000102'"));
        QVERIFY(leave(QStringLiteral("CA0000102")));
        QCOMPARE(s.grdCreditMemo->GetText(1, 4), QStringLiteral("LB001"));

        // Enter in "Received From" moves on as Tab; Close waits for no validation.
        s.txtReceivedFrom->setFocus();
        QTest::keyClick(s.txtReceivedFrom, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() != s.txtReceivedFrom);
        QVERIFY(!s.grdCreditMemo->isAncestorOf(QApplication::focusWidget()));
        s.txtORNumber->setFocus();
        // A number that was never looked up. No box is announced and Close must still go through,
        // where the credit memo screen would first validate it.
        s.txtORNumber->setText(QStringLiteral("CA9999999"));
        Press(&s, QStringLiteral("cmdClose"));
        QVERIFY(!s.isVisible());
    }

    // The receipt's lines, their total, and the chosen line handed back; Close clears it
    // again, all but the number.
    void pickerListsAndSelects()
    {
        pick(QStringLiteral("OR0000990A"), [](frmPostedOR &p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Posted Medicines"));
            // Four rows are the captions and the receipt's three lines.
            QCOMPARE(p.flexORDetails->Rows(), 4);
            QCOMPARE(p.flexORDetails->Cols(), 31);
            QCOMPARE(p.flexORDetails->GetText(0, 1), QStringLiteral("RefNum "));
            QCOMPARE(p.flexORDetails->GetText(0, 30), QStringLiteral("Status"));
            QCOMPARE(p.flexORDetails->ColWidth(13), 0);
            QCOMPARE(p.flexORDetails->Row(), 1);
            // The label shows the total with a leading blank; TotalCharges gives the same amount
            // without it.
            QCOMPARE(p.lblTotal->text(), QStringLiteral(" 1,234.50"));
            QCOMPARE(p.TotalCharges(), QStringLiteral("1,234.50"));
            QVERIFY(p.cmdSelect->isEnabled());
            // The current cell wears the focus colours; the cell left, the normal ones.
            p.flexORDetails->SetRow(2);
            const int col = p.flexORDetails->Col();
            QCOMPARE(p.flexORDetails->CellBackColor(2, col),
                     ui::Color(ui::SystemTooltipBackground));
            QCOMPARE(p.flexORDetails->CellBackColor(1, col), ui::Color(ui::SystemWindowBackground));
            Press(&p, QStringLiteral("cmdSelect"));
        });
        frmPostedOR &p = frmPostedOR::Instance();
        QCOMPARE((QStringList {p.RefNum, p.RevenueID, p.ChargeSlip, p.ItemID, p.ItemDesc, p.DiscRev,
                               p.DiscDesc, p.UserID, p.Status}),
                 (QStringList {"OR0000990A", "PH", "PH26000201", "PH002", "AMOXICILLIN 500MG CAP",
                               "SD", "STAFF DISCOUNT", "0001", "21"}));
        QCOMPARE(p.Quantity, qint16(21));
        // The chosen line's figures belong together: 262.50 less the discount of 52.50 leaves
        // 210.00.
        QCOMPARE(p.Amount, 262.5);
        QCOMPARE(p.Discount, 52.5);
        QCOMPARE(p.NetAmt, 210.0);

        // The shared picker still holds the line chosen above, so the empty fields afterwards
        // prove that cancelling clears them.
        pick(QStringLiteral("OR0000990A"),
             [](frmPostedOR &p) { Press(&p, QStringLiteral("cmdCancel")); });
        QVERIFY(p.ItemID.isEmpty() && p.RefNum.isEmpty() && p.Status.isEmpty());
        QCOMPARE(p.Quantity, qint16(0));
        QCOMPARE(p.Amount, 0.0);
        QCOMPARE(p.ORNum, QStringLiteral("OR0000990A"));
    }

    // A failed listing shows the error and an empty list.
    void pickerWithAFailedListing()
    {
        frmPostedOR &picker = frmPostedOR::Instance();
        picker.ORNum = QStringLiteral("OR0000990A");
        UiScript script;
        // The error comes up before the picker itself, so it is announced first. That is why this
        // test drives the picker directly and not through pick, which announces the dialog alone.
        script.ExpectBoxStartingWith(QStringLiteral("Error "), ui::OKOnly | ui::Critical,
                                     ui::Answer::OK);
        script.ExpectDialog(QStringLiteral("frmPostedOR"), [](QWidget *d) {
            auto *p = static_cast<frmPostedOR *>(d);
            // An empty list still has two rows, the captions and one blank line, and its total
            // reads zero.
            QCOMPARE(p->flexORDetails->Rows(), 2);
            QVERIFY(p->flexORDetails->GetText(1, 1).isEmpty());
            QCOMPARE(p->lblTotal->text(), QStringLiteral(" 0.00"));
            Press(p, QStringLiteral("cmdCancel"));
        });
        // Armed just before showing, so the first call to fail is the listing.
        db::testing::WriteFault::FailAt(1);
        picker.ShowFor(nullptr);
        QVERIFY(script.Done());
    }

    void pickerRefusesWithoutAPositiveTotal_data()
    {
        QTest::addColumn<QString>("prepare");
        // This receipt's total is zero as it stands. The second row sets one line to -10 to bring
        // it below zero, and both must give the same message.
        QTest::newRow("0.00") << "";
        QTest::newRow("below") << "UPDATE billing..tbcashcommunication SET Amount = -10 WHERE "
                                  "RefNum = 'OR0000991A' AND ItemID = 'PH001'";
    }

    void pickerRefusesWithoutAPositiveTotal()
    {
        QFETCH(QString, prepare);
        if (!prepare.isEmpty())
            f->Exec(prepare);
        // A leftover from an earlier choice. The refused selection must not touch it, while Cancel
        // afterwards clears it.
        frmPostedOR::Instance().ItemID = QStringLiteral("EARLIER");
        pick(QStringLiteral("OR0000991A"), [](frmPostedOR &p) {
            // A script of its own inside the one that pick runs, because this box appears while
            // the picker is still open.
            UiScript script;
            script.ExpectBox(QStringLiteral("Can't Process credit advise for the selected item. "
                                            "Total OR Amount is already equal to 0."),
                             ui::OKOnly | ui::Critical, QStringLiteral("MESSAGE"), ui::Answer::OK);
            Press(&p, QStringLiteral("cmdSelect"));
            QVERIFY(script.Done());
            QVERIFY(p.isVisible());
            QCOMPARE(p.ItemID, QStringLiteral("EARLIER"));
            Press(&p, QStringLiteral("cmdCancel"));
        });
        QVERIFY(frmPostedOR::Instance().ItemID.isEmpty());
    }

    // Columns 1 to 4 come back trimmed, the description as it stands; the quantity rounds
    // half to even; a double-click on a line without a revenue code does nothing.
    void pickerTrimsRoundsAndDoubleClicks()
    {
        f->Exec(QStringLiteral("INSERT INTO billing..tbCashORMaster (RefNum, UserID) VALUES "
                               "('OR0000980A', '0001')"));
        // The three amounts add up to 35, so the check for a positive total does not get in the
        // way. The first line has blanks around its codes, and the third has a revenue code made
        // only of blanks.
        f->Exec(QStringLiteral(
                "INSERT INTO billing..tbcashcommunication (DepartmentCode, RefNum, Amount, Qty, "
                "ItemID, AssessID, NetAmount) VALUES (' PH ', 'OR0000980A', 10, 2.5, ' PH9 ', "
                "' S1 ', 10), ('PH', 'OR0000980A', 20, 3.5, 'PH8', 'S1', 20), ('  ', "
                "'OR0000980A', 5, 1, 'X1', 'S1', 5)"));
        pick(QStringLiteral("OR0000980A"),
             [](frmPostedOR &p) { Press(&p, QStringLiteral("cmdSelect")); });
        frmPostedOR &p = frmPostedOR::Instance();
        // The item code loses its blanks while the description, the same text here, keeps them.
        QCOMPARE((QStringList {p.RevenueID, p.ChargeSlip, p.ItemID, p.ItemDesc}),
                 (QStringList {"PH", "S1", "PH9", " PH9 "}));
        // 2.5 gives 2, and the second line's 3.5 gives 4 below. Both are needed: rounding half up
        // would give 3 and 4, and cutting off would give 2 and 3.
        QCOMPARE(p.Quantity, qint16(2));

        pick(QStringLiteral("OR0000980A"), [](frmPostedOR &p) {
            p.flexORDetails->SetRow(3);
            // The signal is emitted directly and handled before the next line. Row 3 has the blank
            // revenue code, so the picker must stay open; row 2 then selects and closes it like
            // the Select button.
            emit p.flexORDetails->DblClick();
            QVERIFY(p.isVisible());
            p.flexORDetails->SetRow(2);
            emit p.flexORDetails->DblClick();
        });
        QCOMPARE(p.ItemID, QStringLiteral("PH8"));
        QCOMPARE(p.Quantity, qint16(4));
    }
};

// Supplies the main function with the application object that widgets need. The test class is
// declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_creditmemo)
#include "tst_creditmemo.moc"
