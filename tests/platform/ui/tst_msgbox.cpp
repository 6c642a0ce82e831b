/*
 * Checks message boxes, input boxes and modal dialogs, with a UiScript answering in place of the
 * user. Each test lists its expectations first and then calls the ui function, since that call
 * blocks until the script has answered; afterwards Shown() tells what appeared and Done() whether
 * every expectation was met. The script reports mismatches as test failures itself, so tests of
 * those mismatches announce the failure with QEXPECT_FAIL beforehand. The last two tests use real
 * windows and depend on the order in which these are activated.
 */
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/MsgBox_p.h"
#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A modal dialog that returns a code through a property, as the screens' dialogs do.
class dlgCode : public QDialog
{
public:
    // The object names set here are how a script finds the dialog and its widgets, so renaming one
    // breaks the tests that type or press by name.
    dlgCode()
    {
        setObjectName(QStringLiteral("dlgCode"));
        setWindowTitle(QStringLiteral("Code"));
        auto *layout = new QVBoxLayout(this);
        txtCode = new QLineEdit(this);
        txtCode->setObjectName(QStringLiteral("txtCode"));
        auto *cmdOK = new QPushButton(QStringLiteral("&OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        auto *cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
        cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(txtCode);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdCancel);
        ui::SetUpForm(this);
        ui::UpperCaseField(txtCode);
        // OK has two ways to leave the dialog open: an empty field, or any answer but Yes to the
        // question. Code is stored before accept, so a caller that sees Accepted can read it.
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            if (txtCode->text().isEmpty()) {
                ui::MsgBox(QStringLiteral("Please enter a code."), ui::Exclamation);
                return;
            }
            if (ui::MsgBox(QStringLiteral("Use this code?"), ui::YesNo | ui::Question)
                != ui::Answer::Yes)
                return;
            Code = txtCode->text();
            accept();
        });
        connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    QLineEdit *txtCode;
    // Stays empty unless the OK handler runs to its end; after a cancel there is no half-entered
    // code in it.
    QString Code;
};

} // namespace

class tst_MsgBox : public QObject
{
    Q_OBJECT

private slots:
    void scriptAnswersAndRecordsEachBox_data();
    void scriptAnswersAndRecordsEachBox();
    void inputBoxGetsTheScriptedReply();
    void boxTheScriptDidNotExpectFailsTheTest_data();
    void boxTheScriptDidNotExpectFailsTheTest();
    void expectationNeverShownFailsTheTest();
    void testDrivesAModalDialog();
    void dialogNobodyDrivesFailsTheTestAndCloses_data();
    void dialogNobodyDrivesFailsTheTestAndCloses();
    void realBoxIsWideEnoughForItsTitle_data();
    void realBoxIsWideEnoughForItsTitle();
    void windowADialogCameUpOverGetsTheKeysBack();
    void boxOverTheNextWindowGivesItsKeysBackThere();
};

void tst_MsgBox::scriptAnswersAndRecordsEachBox_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<ui::Answer>("defaultButton");
    QTest::addColumn<QString>("shownTitle");

    QTest::newRow("OK and Cancel, question, own title")
            << int(ui::OKCancel | ui::Question) << "Cashier System" << ui::Answer::Cancel
            << int(ui::OKCancel) << int(ui::Question) << ui::Answer::OK << "Cashier System";
    // An empty title is shown as "Cashier System". The scripted Yes differs from the default
    // button No, so the row tells the answer given apart from the default.
    QTest::newRow("Yes and No, No the default, no title")
            << int(ui::YesNo | ui::Question | ui::DefaultButton2) << "" << ui::Answer::Yes
            << int(ui::YesNo) << int(ui::Question) << ui::Answer::No << "Cashier System";
    QTest::newRow("OK only, information, title MESSAGE")
            << int(ui::Information) << "MESSAGE" << ui::Answer::OK << int(ui::OKOnly)
            << int(ui::Information) << ui::Answer::OK << "MESSAGE";
    QTest::newRow("Yes, No and Cancel, third default")
            << int(ui::YesNoCancel | ui::Exclamation | ui::DefaultButton3) << "" << ui::Answer::No
            << int(ui::YesNoCancel) << int(ui::Exclamation) << ui::Answer::Cancel
            << "Cashier System";
    // A single OK button has no second one to make the default, so the default is OK.
    QTest::newRow("default past the last button falls back to the first")
            << int(ui::OKOnly | ui::Critical | ui::DefaultButton2) << "Important!" << ui::Answer::OK
            << int(ui::OKOnly) << int(ui::Critical) << ui::Answer::OK << "Important!";
}

void tst_MsgBox::scriptAnswersAndRecordsEachBox()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(ui::Answer, answer);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(ui::Answer, defaultButton);
    QFETCH(QString, shownTitle);
    const QString text = QStringLiteral("Exit Cashier System??");

    ui::testing::UiScript script;
    // The expectation takes the title as shown, while MsgBox gets the title as passed; the two
    // differ in the rows with an empty title.
    script.ExpectBox(text, style, shownTitle, answer);
    QCOMPARE(ui::MsgBox(text, style, title), answer);

    QVERIFY(script.Done());
    QCOMPARE(script.Shown().size(), 1);
    const ui::ShownBox &box = script.Shown().first();
    QCOMPARE(box.BoxKind, ui::ShownBox::Message);
    QCOMPARE(box.Text, text);
    QCOMPARE(box.Title, shownTitle);
    // The one style value is recorded in parts: YesNo | Question | DefaultButton2 gives Buttons
    // YesNo, Icon Question and DefaultButton No.
    QCOMPARE(int(box.Buttons), buttons);
    QCOMPARE(int(box.Icon), icon);
    QCOMPARE(box.DefaultButton, defaultButton);
    QCOMPARE(box.Answered, answer);
}

void tst_MsgBox::inputBoxGetsTheScriptedReply()
{
    ui::testing::UiScript script;
    // A null QString as the reply stands for Cancel: InputBox then returns an empty text and the
    // box is recorded as answered with Cancel.
    script.ExpectInput(QStringLiteral("Enter Senior Citizen ID:"), QStringLiteral("SC-1001"))
            .ExpectInput(QStringLiteral("Enter Over Deposit Refund PF ORNumber:"), QString());

    // The second argument is the title, left empty to get the standard one, and the third is the
    // text the box starts with. The reply replaces that text: "SC-1001" comes back, not
    // "SC-SC-1001".
    QCOMPARE(ui::InputBox(QStringLiteral("Enter Senior Citizen ID:"), QString(),
                          QStringLiteral("SC-")),
             QStringLiteral("SC-1001"));
    QCOMPARE(ui::InputBox(QStringLiteral("Enter Over Deposit Refund PF ORNumber:")), QString());

    QVERIFY(script.Done());
    QCOMPARE(script.Shown().size(), 2);
    QCOMPARE(script.Shown()[0].BoxKind, ui::ShownBox::Input);
    QCOMPARE(script.Shown()[0].Title, QStringLiteral("Cashier System"));
    QCOMPARE(script.Shown()[0].DefaultText, QStringLiteral("SC-"));
    QCOMPARE(script.Shown()[1].Answered, ui::Answer::Cancel);
}

void tst_MsgBox::boxTheScriptDidNotExpectFailsTheTest_data()
{
    QTest::addColumn<QString>("expected"); // empty: nothing expected
    QTest::addColumn<int>("expectedStyle");
    QTest::addColumn<ui::Answer>("reply");
    QTest::addColumn<int>("style");
    QTest::addColumn<ui::Answer>("answer");

    // With nothing scripted, the box gets the answer of its default button, here the second one,
    // No.
    QTest::newRow("nothing expected")
            << "" << 0 << ui::Answer::OK << int(ui::YesNo | ui::DefaultButton2) << ui::Answer::No;
    QTest::newRow("another text expected")
            << "Record saved." << 0 << ui::Answer::OK << int(ui::OKOnly) << ui::Answer::OK;
    // The text matches and the default button does not. The test fails, but the box still gets the
    // scripted No and not its own default Yes.
    QTest::newRow("Yes the default where No was expected")
            << "Surprise" << int(ui::YesNo | ui::Question | ui::DefaultButton2) << ui::Answer::No
            << int(ui::YesNo | ui::Question) << ui::Answer::No;
    // Yes is not among OK and Cancel, so the reply cannot be used and the box gets its default,
    // OK.
    QTest::newRow("an answer the box has no button for")
            << "Surprise" << -1 << ui::Answer::Yes << int(ui::OKCancel) << ui::Answer::OK;
}

void tst_MsgBox::boxTheScriptDidNotExpectFailsTheTest()
{
    QFETCH(QString, expected);
    QFETCH(int, expectedStyle);
    QFETCH(ui::Answer, reply);
    QFETCH(int, style);
    QFETCH(ui::Answer, answer);

    ui::testing::UiScript script;
    // A positive style compares style and title too; 0 and -1 compare the text alone, and an empty
    // text scripts nothing.
    if (expectedStyle > 0)
        script.ExpectBox(expected, expectedStyle, QStringLiteral("Cashier System"), reply);
    else if (!expected.isEmpty())
        script.ExpectBox(expected, reply);

    // The failing check is made by the script inside MsgBox, so the announcement has to come
    // before the call. Continue lets the comparisons below run after it.
    QEXPECT_FAIL("", "the script fails the test on this box", Continue);
    const ui::Answer got = ui::MsgBox(QStringLiteral("Surprise"), style);
    QCOMPARE(got, answer);
    QCOMPARE(script.Shown().size(), 1);
    QCOMPARE(script.Shown().first().Text, QStringLiteral("Surprise"));
    if (!script.Done()) // the expected box still comes, so only the surprise fails
        ui::MsgBox(expected);
}

void tst_MsgBox::expectationNeverShownFailsTheTest()
{
    // The inner block ends the script's life while its box is outstanding, and its destructor
    // makes the failing check that is announced here.
    QEXPECT_FAIL("", "the script fails the test when it ends with a box not shown", Continue);
    {
        ui::testing::UiScript script;
        script.ExpectBox(QStringLiteral("Record saved."), ui::Answer::OK);
    }
    // If the destructor had made no check, the announcement would still be pending and this
    // passing check would be reported as an unexpected pass.
    QVERIFY(true);
}

void tst_MsgBox::testDrivesAModalDialog()
{
    dlgCode dialog;
    ui::testing::UiScript script;
    script.ExpectDialog(QStringLiteral("dlgCode"),
                        [](QWidget *d) {
                            // The first press finds the field empty and brings up the first box;
                            // the second, after typing, brings up the question. The boxes open
                            // while this callback is still running and are matched by the
                            // expectations chained below.
                            QVERIFY(ui::testing::Press(d, QStringLiteral("cmdOK")));
                            QVERIFY(ui::testing::Type(d, QStringLiteral("txtCode"),
                                                      QStringLiteral("ab12")));
                            QVERIFY(ui::testing::Press(d, QStringLiteral("cmdOK")));
                        })
            .ExpectBox(QStringLiteral("Please enter a code."), ui::Answer::OK)
            .ExpectBox(QStringLiteral("Use this code?"), ui::Answer::Yes);

    QCOMPARE(ui::ShowModal(&dialog), int(QDialog::Accepted));

    QVERIFY(script.Done());
    // UpperCaseField turned the typed "ab12" into capitals on its way into the field.
    QCOMPARE(dialog.Code, QStringLiteral("AB12"));
    // One dialog and two boxes. The dialog is first because it is recorded before the boxes it
    // opens.
    QCOMPARE(script.Shown().size(), 3);
    QCOMPARE(script.Shown()[0].BoxKind, ui::ShownBox::Dialog);
    QCOMPARE(script.Shown()[0].Title, QStringLiteral("Code"));
}

void tst_MsgBox::dialogNobodyDrivesFailsTheTestAndCloses_data()
{
    QTest::addColumn<bool>("expected");
    QTest::newRow("not expected") << false;
    QTest::newRow("left open by the test") << true;
}

void tst_MsgBox::dialogNobodyDrivesFailsTheTestAndCloses()
{
    QFETCH(bool, expected);
    dlgCode dialog;
    ui::testing::UiScript script;
    // An empty callback meets the expectation but closes nothing, so the dialog is still open when
    // it returns. Both rows must end in a failure and a closed dialog, not in a test that hangs.
    if (expected)
        script.ExpectDialog(QStringLiteral("dlgCode"), [](QWidget *) {});

    QEXPECT_FAIL("", "the script fails the test and closes the dialog", Continue);
    // ShowModal is evaluated before the comparison, so the script's own failure uses up the
    // announcement and this comparison has to pass normally.
    QCOMPARE(ui::ShowModal(&dialog), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void tst_MsgBox::realBoxIsWideEnoughForItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("short text, long title")
            << QStringLiteral("Cashier System - Receipt Cancellation and Adjustment") << "OK?";
    QTest::newRow("application title") << QStringLiteral("Cashier System") << "No.";
}

// The box the user sees: wide enough that the title bar shows the whole title.
void tst_MsgBox::realBoxIsWideEnoughForItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    ui::ShownBox shown;
    shown.Title = title;
    shown.Text = text;
    shown.Buttons = ui::YesNo;
    shown.DefaultButton = ui::Answer::No;
    // Built directly from the record and without a script, so a real QMessageBox is measured. The
    // returned pointer owns the box.
    const auto box = ui::detail::NewMessageBox(shown, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title is measured in the bold application font, and the box must be at least 100 pixels
    // wider than that. A box sized for the text "OK?" alone would cut off the long title.
    QVERIFY(box->width() >= QFontMetrics(bold).horizontalAdvance(title) + 100);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    box->hide();
}

// A dialog without an owner closes and the window manager activates another window (the
// main window): the window it came up over is the active one again, and so it is after a
// box that comes up before that window was activated.
void tst_MsgBox::windowADialogCameUpOverGetsTheKeysBack()
{
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("main"));
    QWidget screen;
    screen.setObjectName(QStringLiteral("screen"));
    auto *field = new QLineEdit(&screen);
    // Waiting for each window in turn fixes the order: screen is activated last and is therefore
    // the window the dialog comes up over.
    for (QWidget *w : {&mainWindow, &screen}) {
        w->resize(200, 100);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    field->setFocus();

    dlgCode dialog;
    ui::testing::UiScript script;
    script.ExpectDialog(QStringLiteral("dlgCode"), [&mainWindow](QWidget *d) {
        QVERIFY(ui::testing::Type(d, QStringLiteral("txtCode"), QStringLiteral("x")));
        QVERIFY(ui::testing::Press(d, QStringLiteral("cmdOK")));
        d->hide(); // closed; the window manager hands the keys to the main window
        mainWindow.activateWindow();
        // Waits until the wrong window really is active, so ShowModal returns in the situation
        // under test and not before it.
        QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    });
    script.ExpectBox(QStringLiteral("Use this code?"), ui::Answer::Yes);
    script.ExpectBox(QStringLiteral("Code taken."), ui::Answer::OK);
    ui::ShowModal(&dialog);
    // Follows ShowModal directly, with no wait for screen in between. The box must hand the keys
    // to screen, not to whatever is active as it opens.
    ui::MsgBox(QStringLiteral("Code taken."));
    QVERIFY(script.Done());
    QTRY_COMPARE(QApplication::activeWindow(), &screen);
    QCOMPARE(QApplication::focusWidget(), field);
}

// Once the window a dialog came up over has the keys again, the cashier goes on in another
// window: a box there gives the keys back to that window, not to the first one.
void tst_MsgBox::boxOverTheNextWindowGivesItsKeysBackThere()
{
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("main"));
    QWidget screen;
    screen.setObjectName(QStringLiteral("screen"));
    auto *field = new QLineEdit(&screen);
    // The order is the reverse of the test above: mainWindow is activated last and is the one the
    // dialog comes up over.
    for (QWidget *w : {&screen, &mainWindow}) {
        w->resize(200, 100);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    dlgCode dialog;
    ui::testing::UiScript script;
    script.ExpectDialog(QStringLiteral("dlgCode"), [&screen](QWidget *d) {
        QVERIFY(ui::testing::Press(d, QStringLiteral("cmdCancel")));
        d->hide(); // closed; the window manager hands the keys to another window
        screen.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &screen);
    });
    script.ExpectBox(QStringLiteral("Change the payee?"), ui::Answer::Yes);
    ui::ShowModal(&dialog);
    // The hand-back has to be complete here. From then on mainWindow must no longer be remembered,
    // or the next box would bring it forward again.
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    screen.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &screen);
    field->setFocus();
    ui::MsgBox(QStringLiteral("Change the payee?"), ui::YesNoCancel);
    QVERIFY(script.Done());
    // A retrying comparison would pass at once, as screen is already active; the fixed wait gives
    // a belated switch to mainWindow time to show.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &screen);
    QCOMPARE(QApplication::focusWidget(), field);
}

QTEST_MAIN(tst_MsgBox)
#include "tst_msgbox.moc"
