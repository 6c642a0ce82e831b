/*
 * Drives small forms with simulated keys, clicks and focus changes to pin down the order in which
 * validation, focus handlers and clicks run. The usual path is to build a SmallForm, wait until
 * its window is active, put the focus in a start field with an empty Log, make a move, and then
 * compare Log and the focused widget. Boxes and dialogs block their caller, so a UiScript
 * expectation or a zero-delay timer has to be in place before the step that opens them. Moves that
 * are queued take effect when events are processed, which is why some checks come before and some
 * after processEvents.
 */
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/UiScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A code field with a look-up button and a validation that refuses "BAD", two plain
// fields, and OK and Cancel buttons; every handler writes to Log.
class SmallForm : public QDialog
{
public:
    // The widgets are created in the order Tab goes through them, since Qt's default tab order
    // follows creation. Each is a child of the dialog, which deletes it. Handlers that a test
    // attaches later to the same field run in addition to those set here.
    SmallForm()
    {
        setObjectName(QStringLiteral("frmSmall"));
        auto *layout = new QVBoxLayout(this);
        txtCode = field(layout, "txtCode");
        cmdLookUp = button(layout, "cmdLookUp", "...");
        txtName = field(layout, "txtName");
        txtAmount = field(layout, "txtAmount");
        cmdOK = button(layout, "cmdOK", "&OK");
        cmdCancel = button(layout, "cmdCancel", "&Cancel");
        // Look-up buttons are not tab stops.
        cmdLookUp->setFocusPolicy(Qt::ClickFocus);

        ui::SetUpForm(this);
        ui::SetCausesValidation(cmdCancel, false);
        // ValidateCode is looked up when the validation runs, not when the form is built, so a
        // test can set it after construction. The log entry is written first, which makes a
        // validation visible whichever check decides.
        ui::OnValidate(txtCode, [this](bool &Cancel) {
            Log << QStringLiteral("Validate txtCode");
            if (ValidateCode)
                ValidateCode(Cancel);
            else
                Cancel = txtCode->text() == QLatin1String("BAD");
        });
        // f is captured by value: each handler keeps its own field pointer after the loop variable
        // is gone.
        for (QLineEdit *f : {txtCode, txtName, txtAmount}) {
            ui::OnGotFocus(f, [this, f] { Log << QStringLiteral("GotFocus ") + f->objectName(); });
            ui::OnLostFocus(f,
                            [this, f] { Log << QStringLiteral("LostFocus ") + f->objectName(); });
        }
        // The click puts the focus in the code field and then queues a Tab, so the field's
        // ordinary validation runs when that Tab tries to leave it.
        ui::OnClick(cmdLookUp, [this] { ui::FocusAndSendTab(txtCode); });
        ui::OnClick(cmdOK, [this] { Log << QStringLiteral("Click cmdOK"); });
        ui::OnClick(cmdCancel, [this] { Log << QStringLiteral("Click cmdCancel"); });
    }

    QLineEdit *txtCode;
    QPushButton *cmdLookUp;
    QLineEdit *txtName;
    QLineEdit *txtAmount;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QStringList Log;
    // Empty unless a test sets it; while empty, the built-in check against "BAD" decides.
    std::function<void(bool &)> ValidateCode;

private:
    QLineEdit *field(QVBoxLayout *layout, const char *name)
    {
        auto *f = new QLineEdit(this);
        f->setObjectName(QLatin1String(name));
        layout->addWidget(f);
        return f;
    }
    QPushButton *button(QVBoxLayout *layout, const char *name, const char *caption)
    {
        auto *b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    }
};

bool showActive(QWidget &window)
{
    // The focus widget of the application belongs to its active window, so tests wait here before
    // they move or compare the focus. The result is false if the window does not become active in
    // time, and callers pass it to QVERIFY.
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Puts the focus on `field` with `text` in it and forgets what that logged.
void startIn(SmallForm &form, QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setFocus();
    // Clearing comes last because setFocus runs the focus handlers at once, and their entries
    // would otherwise stand in front of those the test compares.
    form.Log.clear();
}

// The ways a user or code can leave a field. They travel through the test table as int, a type
// QTest already knows, and are cast back to Move for the switch.
enum Move { TabKey, ClickOnField, SetFocusInCode, QueuedTab, ClickOnButton, AltLetterOfButton };

} // namespace

class tst_FormBehaviours : public QObject
{
    Q_OBJECT

private slots:
    void validationDecidesEveryKindOfMove_data();
    void validationDecidesEveryKindOfMove();
    void buttonThatDoesNotValidateGetsTheClick();
    void validationThatShowsABoxUsesUpTheClick_data();
    void validationThatShowsABoxUsesUpTheClick();
    void validationThatOpensALookUpDialogMovesOnAfterThePick();
    void compositeControlValidatesWhenTheFocusLeavesIt();
    void lookUpButtonRunsTheFieldsValidation_data();
    void lookUpButtonRunsTheFieldsValidation();
    void enterMovesToTheNextFieldAfterTheFieldsOwnHandler();
    void queuedTabIsDroppedWhenABoxComesUp();
    void enterLeavesADatePickerForTheNextField();
    void keyPreviewChangesAndDiscardsKeys_data();
    void keyPreviewChangesAndDiscardsKeys();
    void keyDownSeesKeysFirstAndCanConsumeThem();
    void keyWhoseHandlerTypesInADialogRunsOnce();
    void lostFocusThatSendsTheFocusOnSkipsTheNextControl();
    void dialogOpenedByAValidationValidatesItsOwnFields();
    void enterAndEscapeDoOnlyWhatTheFormBinds_data();
    void enterAndEscapeDoOnlyWhatTheFormBinds();
    void focusColourFollowsTheFocus();
    void hourglassIsRestoredOnEveryExit();
    void handlersRunWhenCodeChangesTheValue();
};

void tst_FormBehaviours::validationDecidesEveryKindOfMove_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("log");

    // The three possible outcomes. A refusal stops after the validation, so no focus handler runs;
    // an accepted move logs LostFocus of the old field before GotFocus of the new one. cmdOK has
    // no focus handler, so a move to it ends with its click instead.
    const QStringList refused {"Validate txtCode"};
    const QStringList toField {"Validate txtCode", "LostFocus txtCode", "GotFocus txtName"};
    const QStringList toButton {"Validate txtCode", "LostFocus txtCode", "Click cmdOK"};
    QTest::newRow("Tab, refused") << int(TabKey) << "BAD" << refused;
    QTest::newRow("Tab, accepted") << int(TabKey) << "GOOD" << toField;
    QTest::newRow("click on a field, refused") << int(ClickOnField) << "BAD" << refused;
    QTest::newRow("click on a field, accepted") << int(ClickOnField) << "GOOD" << toField;
    QTest::newRow("setFocus, refused") << int(SetFocusInCode) << "BAD" << refused;
    QTest::newRow("setFocus, accepted") << int(SetFocusInCode) << "GOOD" << toField;
    QTest::newRow("queued Tab, refused") << int(QueuedTab) << "BAD" << refused;
    QTest::newRow("queued Tab, accepted") << int(QueuedTab) << "GOOD" << toField;
    QTest::newRow("click on a button, refused") << int(ClickOnButton) << "BAD" << refused;
    QTest::newRow("click on a button, accepted") << int(ClickOnButton) << "GOOD" << toButton;
    QTest::newRow("Alt+letter, refused") << int(AltLetterOfButton) << "BAD" << refused;
    QTest::newRow("Alt+letter, accepted") << int(AltLetterOfButton) << "GOOD" << toButton;
}

void tst_FormBehaviours::validationDecidesEveryKindOfMove()
{
    QFETCH(int, move);
    QFETCH(QString, code);
    QFETCH(QStringList, log);

    SmallForm form;
    QVERIFY(showActive(form));
    startIn(form, form.txtCode, code);

    // Clicking cmdOK and pressing its letter share one expected focus widget; the other four moves
    // aim at txtName.
    const bool toButton = move == ClickOnButton || move == AltLetterOfButton;
    switch (Move(move)) {
    case TabKey:
        QTest::keyClick(form.txtCode, Qt::Key_Tab);
        break;
    case ClickOnField:
        QTest::mouseClick(form.txtName, Qt::LeftButton);
        break;
    case SetFocusInCode:
        form.txtName->setFocus();
        break;
    case QueuedTab:
        // SendTab returns with the Tab still queued. The focus is compared before events are
        // processed to show that code after SendTab still runs with the old field focused.
        ui::SendTab();
        QCOMPARE(QApplication::focusWidget(), form.txtCode); // not yet
        QCoreApplication::processEvents();
        break;
    case ClickOnButton:
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        break;
    case AltLetterOfButton:
        // The key is sent to the field, not to the button: the O in the caption "&OK" is what
        // makes Alt+O reach cmdOK.
        QTest::keyClick(form.txtCode, Qt::Key_O, Qt::AltModifier);
        QTest::qWait(300); // a button pressed by its letter clicks a moment later
        break;
    }

    QCOMPARE(form.Log, log);
    // The outcome is read from the expected log: a refusal has one entry, an accepted move three.
    const bool accepted = log.size() > 1;
    // The casts give the branches a common type, as QLineEdit and QPushButton pointers do not
    // convert to each other.
    QWidget *expected = !accepted ? static_cast<QWidget *>(form.txtCode)
            : toButton            ? static_cast<QWidget *>(form.cmdOK)
                                  : form.txtName;
    QCOMPARE(QApplication::focusWidget(), expected);
}

void tst_FormBehaviours::buttonThatDoesNotValidateGetsTheClick()
{
    SmallForm form;
    QVERIFY(showActive(form));
    // "BAD" would be refused if any validation ran, so a click that arrives and a log without a
    // Validate entry show that cmdCancel bypasses it.
    startIn(form, form.txtCode, QStringLiteral("BAD"));

    QTest::mouseClick(form.cmdCancel, Qt::LeftButton);

    QCOMPARE(form.Log, QStringList({"LostFocus txtCode", "Click cmdCancel"}));
    QCOMPARE(QApplication::focusWidget(), form.cmdCancel);
}

void tst_FormBehaviours::validationThatShowsABoxUsesUpTheClick_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("refused") << true;
    QTest::newRow("accepted after a look-up") << false;
}

void tst_FormBehaviours::validationThatShowsABoxUsesUpTheClick()
{
    QFETCH(bool, refuse);
    SmallForm form;
    // This replaces the check against "BAD": the box comes up first and the row decides the
    // outcome, so "X1" can be both refused and accepted.
    form.ValidateCode = [refuse](bool &Cancel) {
        ui::MsgBox(QStringLiteral("Item does not exists."), ui::Information);
        Cancel = refuse;
    };
    QVERIFY(showActive(form));
    startIn(form, form.txtCode, QStringLiteral("X1"));
    ui::testing::UiScript script;
    // The answer has to be scripted before the click, because the box opens and waits for its
    // answer inside mouseClick.
    script.ExpectBox(QStringLiteral("Item does not exists."), ui::Answer::OK);

    QTest::mouseClick(form.cmdOK, Qt::LeftButton);

    QVERIFY(script.Done());
    // Even an accepted validation does not let the click through: the focus moves on to cmdOK, but
    // the button is not pressed, since the box came between the mouse press and its effect.
    QVERIFY(!form.Log.contains(QStringLiteral("Click cmdOK")));
    QCOMPARE(QApplication::focusWidget(),
             refuse ? static_cast<QWidget *>(form.txtCode) : form.cmdOK);
    // The next click is the user's own.
    QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
    // The swallowing must end with that one click. cmdCancel is used because it causes no
    // validation, so the refused row does not bring up a second box for which the script has no
    // answer.
    QCOMPARE(form.Log.last(), QStringLiteral("Click cmdCancel"));
}

void tst_FormBehaviours::validationThatOpensALookUpDialogMovesOnAfterThePick()
{
    SmallForm form;
    // The dialog lives on the stack of the validation: ShowModal blocks until it is closed, and
    // txtSearch can still be read afterwards because frmSearch is destroyed when the lambda
    // returns.
    form.ValidateCode = [&form](bool &Cancel) {
        QDialog frmSearch(&form);
        frmSearch.setObjectName(QStringLiteral("frmSearch"));
        auto *layout = new QVBoxLayout(&frmSearch);
        auto *txtSearch = new QLineEdit(&frmSearch);
        txtSearch->setObjectName(QStringLiteral("txtSearch"));
        auto *cmdSelect = new QPushButton(QStringLiteral("&Select"), &frmSearch);
        cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
        layout->addWidget(txtSearch);
        layout->addWidget(cmdSelect);
        QObject::connect(cmdSelect, &QPushButton::clicked, &frmSearch, &QDialog::accept);
        if (ui::ShowModal(&frmSearch) == QDialog::Accepted)
            form.txtCode->setText(txtSearch->text());
        // This is evaluated after the pick. Without a pick the field would keep "LAB" and be
        // accepted too; an empty code is what gets refused.
        Cancel = form.txtCode->text().isEmpty();
    };
    QVERIFY(showActive(form));
    startIn(form, form.txtCode, QStringLiteral("LAB"));
    ui::testing::UiScript script;
    // The callback runs while ShowModal is waiting. Typing and pressing go by object name, which
    // is why the dialog's widgets were named above.
    script.ExpectDialog(QStringLiteral("frmSearch"), [](QWidget *frmSearch) {
        ui::testing::Type(frmSearch, QStringLiteral("txtSearch"), QStringLiteral("LAB-0001"));
        ui::testing::Press(frmSearch, QStringLiteral("cmdSelect"));
    });

    QTest::keyClick(form.txtCode, Qt::Key_Tab);

    QVERIFY(script.Done());
    QCOMPARE(form.txtCode->text(), QStringLiteral("LAB-0001"));
    QTRY_COMPARE(QApplication::focusWidget(), form.txtName); // once the form is active again
    // One Validate entry although the search dialog took the focus away in between: losing the
    // focus to a dialog opened by the validation is not a second attempt to leave. LostFocus is
    // also logged once, after the pick.
    QCOMPARE(form.Log, QStringList({"Validate txtCode", "LostFocus txtCode", "GotFocus txtName"}));
}

void tst_FormBehaviours::compositeControlValidatesWhenTheFocusLeavesIt()
{
    QDialog form;
    auto *layout = new QVBoxLayout(&form);
    // The frame stands for a control made of two inputs. The validation is attached to the frame,
    // while the focus is held by its children.
    auto *ctlGrid = new QFrame(&form);
    auto *inner = new QVBoxLayout(ctlGrid);
    auto *txtEntry = new QLineEdit(ctlGrid);
    auto *grdGrid = new QLineEdit(ctlGrid);
    inner->addWidget(txtEntry);
    inner->addWidget(grdGrid);
    auto *txtTotal = new QLineEdit(&form);
    layout->addWidget(ctlGrid);
    layout->addWidget(txtTotal);
    int validations = 0;
    ui::OnValidate(ctlGrid, [&](bool &Cancel) {
        ++validations;
        Cancel = txtEntry->text().isEmpty();
    });
    QVERIFY(showActive(form));
    txtEntry->setFocus();

    // Moving between two children stays inside ctlGrid, so the count remains 0 even though
    // txtEntry is empty and would be refused.
    QTest::keyClick(txtEntry, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grdGrid);
    QCOMPARE(validations, 0);

    // txtTotal lies outside the frame, so this Tab validates. The refusal leaves the focus on
    // grdGrid, the child being left, and not on txtEntry, whose emptiness caused it.
    QTest::keyClick(grdGrid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grdGrid);
    QCOMPARE(validations, 1);

    // Filling the entry from code does not validate by itself; the next Tab raises the count from
    // 1 to 2 and is let through.
    txtEntry->setText(QStringLiteral("1"));
    QTest::keyClick(grdGrid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), txtTotal);
    QCOMPARE(validations, 2);
}

void tst_FormBehaviours::lookUpButtonRunsTheFieldsValidation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("refused") << "BAD"
                             << "txtCode";
    QTest::newRow("accepted") << "GOOD"
                              << "txtName";
}

void tst_FormBehaviours::lookUpButtonRunsTheFieldsValidation()
{
    QFETCH(QString, code);
    QFETCH(QString, focusAfter);
    SmallForm form;
    QVERIFY(showActive(form));
    form.txtCode->setText(code);
    startIn(form, form.txtAmount, QString());

    QTest::mouseClick(form.cmdLookUp, Qt::LeftButton);
    // The click handler has already focused the code field, but its queued Tab has not run.
    // Processing events lets the Tab go, and the validation then decides between staying in
    // txtCode and reaching txtName.
    QCOMPARE(QApplication::focusWidget(), form.txtCode);
    QCoreApplication::processEvents();

    // One entry is counted instead of comparing the whole log, because the focus entries differ
    // between the two rows.
    QCOMPARE(form.Log.count(QStringLiteral("Validate txtCode")), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
}

void tst_FormBehaviours::enterMovesToTheNextFieldAfterTheFieldsOwnHandler()
{
    SmallForm form;
    ui::EnterMovesToNextField(&form);
    // Logging the focused widget along with the key shows when the handler runs: Return arrives as
    // 13 while txtName still has the focus, so a handler can work on its own field before the
    // move.
    ui::OnKeyPress(form.txtName, [&form](int &KeyAscii) {
        form.Log << QStringLiteral("KeyPress %1 in %2")
                            .arg(KeyAscii)
                            .arg(QApplication::focusWidget()->objectName());
    });
    QVERIFY(showActive(form));
    startIn(form, form.txtName, QStringLiteral("Juan"));

    QTest::keyClick(form.txtName, Qt::Key_Return);
    // With no LostFocus entry yet, the move to the next field is still queued at this point.
    QCOMPARE(form.Log, QStringList {"KeyPress 13 in txtName"});
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), form.txtAmount);
    // Return in a QDialog can press a default button; here it moved the focus and left the dialog
    // open.
    QVERIFY(form.isVisible());

    // Enter on a button presses it and moves nowhere.
    form.cmdOK->setFocus();
    // Moving the focus from txtAmount to the button logged a LostFocus, which does not belong to
    // the key press checked next.
    form.Log.clear();
    QTest::keyClick(form.cmdOK, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(form.Log, QStringList {"Click cmdOK"});
    QCOMPARE(QApplication::focusWidget(), form.cmdOK);
}

void tst_FormBehaviours::queuedTabIsDroppedWhenABoxComesUp()
{
    SmallForm form;
    QVERIFY(showActive(form));
    startIn(form, form.txtName, QString());
    ui::testing::UiScript script;
    script.ExpectBox(QStringLiteral("Please enter the amount."), ui::Answer::OK);

    // No events are processed between these two calls, so the Tab is still pending when the box
    // comes up. It must be discarded, or it would act on the box or move the user off the field
    // the message is about.
    ui::SendTab();
    ui::MsgBox(QStringLiteral("Please enter the amount."));
    // Gives a Tab that survived the box its chance to run before the focus is compared.
    QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), form.txtName);
}

// Enter moving on and Tab leave a date or time picker as a whole, not for its next section.
void tst_FormBehaviours::enterLeavesADatePickerForTheNextField()
{
    SmallForm form;
    // The format has three sections, month, day and year, and a QDateEdit by itself uses Tab to
    // step through them.
    auto *picker = new QDateEdit(&form);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    form.layout()->addWidget(picker);
    // The picker was created after the form's own widgets and so comes last in the tab order.
    // These two calls, in this order, place it between txtName and txtAmount.
    QWidget::setTabOrder(form.txtName, picker);
    QWidget::setTabOrder(picker, form.txtAmount);
    ui::EnterMovesToNextField(&form);
    QVERIFY(showActive(form));
    startIn(form, form.txtName, QString());

    QTest::keyClick(form.txtName, Qt::Key_Return);
    // Moves made by Enter or SendShiftTab are queued, hence the retrying comparison; a Tab key
    // press moves at once and is compared directly further down.
    QTRY_COMPARE(QApplication::focusWidget(), picker);
    QTest::keyClick(picker, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), form.txtAmount);
    // Shift+Tab queued goes back over it the same way; Tab keys too.
    picker->setFocus();
    ui::SendShiftTab();
    QTRY_COMPARE(QApplication::focusWidget(), form.txtName);
    QTest::keyClick(form.txtName, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picker);
    QTest::keyClick(picker, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.txtAmount);
}

void tst_FormBehaviours::keyPreviewChangesAndDiscardsKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "dela cruz"
                             << "DELA CRUZ";
    QTest::newRow("apostrophe") << "o'neil"
                                << "ONEIL";
    QTest::newRow("digits and signs") << "cs-0012a"
                                      << "CS-0012A";
    // A row where every key is discarded: the field must stay empty, not receive a null character.
    QTest::newRow("only an apostrophe") << "'"
                                        << "";
}

void tst_FormBehaviours::keyPreviewChangesAndDiscardsKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    SmallForm form;
    // The form's handler sees each key before the field and changes it through the reference. For
    // "o'neil", o becomes O, the apostrophe becomes 0 and is dropped, and the rest follows as
    // NEIL.
    ui::OnKeyPress(&form, [](int &KeyAscii) {
        if (KeyAscii == '\'')
            KeyAscii = 0;
        else
            KeyAscii = ui::UpperCaseKey(KeyAscii);
    });
    QString seenByField;
    // A discarded key must not get this far: calling the handler with 0 would append a null
    // character and make seenByField differ from text.
    ui::OnKeyPress(form.txtName, [&](int &KeyAscii) { seenByField += QChar(char16_t(KeyAscii)); });
    QVERIFY(showActive(form));
    startIn(form, form.txtName, QString());

    QTest::keyClicks(form.txtName, typed);

    QCOMPARE(form.txtName->text(), text);
    QCOMPARE(seenByField, text); // the field's own handler sees the form's result
}

void tst_FormBehaviours::keyDownSeesKeysFirstAndCanConsumeThem()
{
    SmallForm form;
    QStringList order;
    ui::OnKeyDown(&form, [&](int &KeyCode, Qt::KeyboardModifiers) {
        order << QStringLiteral("form %1").arg(KeyCode);
        // Setting KeyCode to 0 consumes the key: the field's handler is not called and the field
        // gets no character, so typing "axb" leaves "ab".
        if (KeyCode == Qt::Key_F2 || KeyCode == Qt::Key_X)
            KeyCode = 0;
    });
    ui::OnKeyDown(form.txtName, [&](int &KeyCode, Qt::KeyboardModifiers) {
        order << QStringLiteral("field %1").arg(KeyCode);
    });
    QVERIFY(showActive(form));
    startIn(form, form.txtName, QString());

    QTest::keyClick(form.txtName, Qt::Key_F2);
    QTest::keyClicks(form.txtName, QStringLiteral("axb"));
    QTest::keyClick(&form, Qt::Key_F5); // sent to the form itself

    QCOMPARE(form.txtName->text(), QStringLiteral("ab"));
    // F2 and X appear for the form alone, A and B for form then field. F5 is sent to the form, so
    // the field does not see it. Key codes carry no case: a typed "a" arrives as Key_A.
    QCOMPARE(order,
             QStringList({QStringLiteral("form %1").arg(Qt::Key_F2),
                          QStringLiteral("form %1").arg(Qt::Key_A),
                          QStringLiteral("field %1").arg(Qt::Key_A),
                          QStringLiteral("form %1").arg(Qt::Key_X),
                          QStringLiteral("form %1").arg(Qt::Key_B),
                          QStringLiteral("field %1").arg(Qt::Key_B),
                          QStringLiteral("form %1").arg(Qt::Key_F5)}));
}

// F2 on a button the key passes by (a save command): its handler types into a modal
// dialog; the key, handed on to the form afterwards, must not run the handler again.
void tst_FormBehaviours::keyWhoseHandlerTypesInADialogRunsOnce()
{
    SmallForm form;
    int runs = 0;
    // KeyCode is left unchanged for F2, so the key is not consumed and travels on from the button
    // to its parent form after the handler returns. One count means that this second arrival is
    // recognised as the same key.
    ui::OnKeyDown(&form, [&](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode != Qt::Key_F2)
            return;
        ++runs;
        QDialog dialog;
        auto *box = new QLineEdit(&dialog);
        // The timer fires inside dialog.exec(), which blocks until accept. The keys typed there
        // are handled while the F2 handler has not yet returned, so the record of the key in
        // progress has to outlast other key events.
        QTimer::singleShot(0, &dialog, [&dialog, box] {
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("SC-1"));
            dialog.accept();
        });
        dialog.exec();
    });
    QVERIFY(showActive(form));
    form.cmdOK->setFocus();
    QTest::keyClick(form.cmdOK, Qt::Key_F2);
    QCOMPARE(runs, 1);
}

// A field's LostFocus sends the focus past the next control (a slip already priced goes
// on to its particulars): that control was never entered, so it is not validated.
void tst_FormBehaviours::lostFocusThatSendsTheFocusOnSkipsTheNextControl()
{
    SmallForm form;
    // Added to the form's own LostFocus handler, not in place of it: the expected log still has
    // "LostFocus txtCode". The focus is changed from within a focus change that is already on its
    // way to txtName.
    ui::OnLostFocus(form.txtCode, [&form] { form.txtAmount->setFocus(); });
    // This refuses everything, so had txtName counted as entered, the focus would be held there
    // and the log would show its validation.
    ui::OnValidate(form.txtName, [&form](bool &Cancel) {
        form.Log << QStringLiteral("Validate txtName");
        Cancel = true;
    });
    QVERIFY(showActive(form));
    startIn(form, form.txtCode, QStringLiteral("A1"));
    form.Log.clear();
    QTest::keyClick(form.txtCode, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form.txtAmount);
    QCOMPARE(form.Log,
             (QStringList {"Validate txtCode", "LostFocus txtCode", "GotFocus txtAmount"}));
}

// A field's check opens a dialog (a card to redeem): the dialog's own fields are checked
// as the cashier moves between them.
void tst_FormBehaviours::dialogOpenedByAValidationValidatesItsOwnFields()
{
    SmallForm form;
    QStringList checked;
    form.ValidateCode = [&checked](bool &) {
        // The inner form has its own empty ValidateCode, so its blank code field passes the check
        // against "BAD" and the focus can move on to txtName.
        SmallForm dialog;
        ui::OnValidate(dialog.txtName, [&checked, &dialog](bool &) {
            checked << QStringLiteral("dialog ") + dialog.txtName->text();
        });
        // Runs once exec is waiting, with the outer form's validation of txtCode still unfinished.
        // A guard against nested validation must therefore not silence the fields of another form.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.txtName->setFocus();
            QTest::keyClicks(dialog.txtName, QStringLiteral("300014"));
            QTest::keyClick(dialog.txtName, Qt::Key_Tab);
            dialog.accept();
        });
        dialog.exec();
    };
    QVERIFY(showActive(form));
    startIn(form, form.txtCode, QStringLiteral("VR"));
    QTest::keyClick(form.txtCode, Qt::Key_Tab);
    // Exactly one entry: the Tab validated the field, and closing the dialog afterwards did not do
    // so again.
    QCOMPARE(checked, QStringList {"dialog 300014"});
}

void tst_FormBehaviours::enterAndEscapeDoOnlyWhatTheFormBinds_data()
{
    QTest::addColumn<bool>("bindDefault");
    QTest::addColumn<bool>("bindCancel");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("Escape, no cancel button")
            << false << false << "txtName" << int(Qt::Key_Escape) << QStringList();
    QTest::newRow("Enter, no default button")
            << false << false << "txtName" << int(Qt::Key_Return) << QStringList();
    QTest::newRow("Escape, cancel button")
            << false << true << "txtName" << int(Qt::Key_Escape) << QStringList {"Click cmdCancel"};
    QTest::newRow("Enter, default button")
            << true << false << "txtName" << int(Qt::Key_Return) << QStringList {"Click cmdOK"};
    // The focused button wins over the default one: Return presses cmdCancel although cmdOK is
    // bound.
    QTest::newRow("Enter on another button") << true << false << "cmdCancel" << int(Qt::Key_Return)
                                             << QStringList {"Click cmdCancel"};
}

void tst_FormBehaviours::enterAndEscapeDoOnlyWhatTheFormBinds()
{
    QFETCH(bool, bindDefault);
    QFETCH(bool, bindCancel);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QStringList, log);
    SmallForm form;
    // Bindings are made per row, so a row with both flags false shows the form as SmallForm leaves
    // it, with neither key tied to a button.
    if (bindDefault)
        ui::SetDefaultButton(&form, form.cmdOK);
    if (bindCancel)
        ui::SetCancelButton(&form, form.cmdCancel);
    QVERIFY(showActive(form));
    auto *target = form.findChild<QWidget *>(focus);
    target->setFocus();
    form.Log.clear();

    QTest::keyClick(target, Qt::Key(key));
    QCoreApplication::processEvents();

    // Focus entries are filtered out, as leaving txtName for a button may log some and the rows
    // state clicks alone.
    QCOMPARE(form.Log.filter(QStringLiteral("Click")), log);
    QVERIFY(form.isVisible());
    // A result of 0 also stands for Rejected, so it rules out an accept, while the visibility
    // check rules out a close by Escape.
    QCOMPARE(form.result(), 0);
}

void tst_FormBehaviours::focusColourFollowsTheFocus()
{
    SmallForm form;
    ui::UseFocusColor({form.txtCode, form.txtName, form.txtAmount});
    QVERIFY(showActive(form));
    const QColor cyan(0, 255, 255);
    const QColor window = ui::Color(ui::SystemWindowBackground);

    form.txtCode->setFocus();
    QCOMPARE(ui::BackColor(form.txtCode), cyan);
    QTest::keyClick(form.txtCode, Qt::Key_Tab);
    QCOMPARE(ui::BackColor(form.txtName), cyan);
    QCOMPARE(ui::BackColor(form.txtCode), window);

    // Another window in front, and back: the field has not lost the focus within its form.
    QWidget other;
    // Activating another top-level window takes the application's focus away, yet the field
    // remains the focus widget of its own form, and the colour follows that.
    QVERIFY(showActive(other));
    QCOMPARE(ui::BackColor(form.txtName), cyan);
    QVERIFY(showActive(form));
    QCOMPARE(QApplication::focusWidget(), form.txtName);
    QCOMPARE(ui::BackColor(form.txtName), cyan);

    // The text is set while txtName has the focus, so nothing validates yet; the "BAD" takes
    // effect when the Tab tries to leave txtCode.
    form.txtCode->setText(QStringLiteral("BAD"));
    form.txtCode->setFocus();
    QTest::keyClick(form.txtCode, Qt::Key_Tab); // refused: the colour stays with the code
    QCOMPARE(ui::BackColor(form.txtCode), cyan);
    QCOMPARE(ui::BackColor(form.txtName), window);
}

void tst_FormBehaviours::hourglassIsRestoredOnEveryExit()
{
    // The override cursor is shared by the whole application, so the test first makes sure that
    // none is set.
    QVERIFY(!QGuiApplication::overrideCursor());
    try {
        ui::Hourglass hourglass;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Ends at the inner brace. Its destructor may undo just its own level, or the outer
            // command would lose the wait cursor halfway.
            ui::Hourglass nested;
        }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Leaves the block by unwinding, which destroys hourglass before the handler runs; the
        // cursor is back without any code in the catch.
        throw std::runtime_error("the command failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_FormBehaviours::handlersRunWhenCodeChangesTheValue()
{
    // The window is not shown and nothing has the focus, so each log entry comes from the value
    // change itself.
    QWidget form;
    auto *txtGrossAmount = new QLineEdit(&form);
    auto *cboPaymentCode = new QComboBox(&form);
    // Filled before its handler is attached: adding items to an empty combo box selects the first
    // one, which would put an extra entry in the log.
    cboPaymentCode->addItems({QStringLiteral("CASH TRANS"), QStringLiteral("DEPOSIT")});
    auto *optBatch1 = new QRadioButton(&form);
    auto *optBatch2 = new QRadioButton(&form);
    auto *chkCurrent = new QCheckBox(&form);
    auto *lstItems = new QListWidget(&form);
    lstItems->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto *dtpCheckDate = new QDateEdit(&form);
    QStringList log;
    ui::OnChange(txtGrossAmount, [&] { log << QStringLiteral("txtGrossAmount"); });
    ui::OnClick(cboPaymentCode, [&] { log << cboPaymentCode->currentText(); });
    ui::OnClick(optBatch1, [&] { log << QStringLiteral("optBatch1"); });
    ui::OnClick(optBatch2, [&] { log << QStringLiteral("optBatch2"); });
    ui::OnClick(chkCurrent, [&] { log << QStringLiteral("chkCurrent"); });
    ui::OnClick(lstItems, [&] { log << lstItems->currentItem()->text(); });
    ui::OnChange(dtpCheckDate, [&] { log << QStringLiteral("dtpCheckDate"); });

    txtGrossAmount->setText(QStringLiteral("1,234.50"));
    cboPaymentCode->setCurrentIndex(1);
    optBatch2->setChecked(true);
    // Radio buttons with the same parent exclude each other, so this line changes two buttons but
    // may log one.
    optBatch1->setChecked(true); // optBatch2 is cleared: no click of its own
    chkCurrent->setChecked(true);
    lstItems->setCurrentRow(1);
    // Differs from the date a new QDateEdit holds; setting the same date again would be no change
    // and would log nothing.
    dtpCheckDate->setDate(QDate(2024, 2, 29));

    QCOMPARE(log,
             QStringList({"txtGrossAmount", "DEPOSIT", "optBatch2", "optBatch1", "chkCurrent", "B",
                          "dtpCheckDate"}));
}

QTEST_MAIN(tst_FormBehaviours)
#include "tst_formbehaviours.moc"
