/*
 * Drives the calculator window by its buttons, the keyboard, the menus and the clipboard, and
 * checks the text that its boxes show; two table tests check the conversions between numbers and
 * text directly. A token from a table goes through KeyName() to an object name, Press() clicks the
 * button of that name, and Display() reads the result. init() makes a new window for each test and
 * each data row and cleanup() deletes it, so a sequence starts from a display of "0". Message
 * boxes are checked against script, and the file dialog is replaced by a callback.
 */
#include "controls/NumberText.h"
#include "controls/XPButton.h"
#include "controls/frmCalculator.h"
#include "platform/ui/testing/UiScript.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

namespace {

// The key a token of the test tables stands for.
QString KeyName(const QString &token)
{
    // The "0" key is listed here because its object name does not follow the pattern of the other
    // digits.
    static const QHash<QString, QString> names {
            {"0", "XPButton1cmdzero"}, {".", "cmdpoint"},       {"+", "cmdplus"},
            {"-", "cmdminus"},         {"x", "cmdmultiply"},    {"/", "cmddivide"},
            {"=", "cmdequal"},         {"%", "cmdpercentage"},  {"sqrt", "cmdsqrt"},
            {"1/x", "cmdreciprocal"},  {"+/-", "cmdplusminus"}, {"MS", "cmdms"},
            {"M+", "cmdmemplus"},      {"MR", "cmdmr"},         {"MC", "cmdmc"},
            {"C", "cmdclear"},         {"CE", "cmdempty"},      {"BS", "cmdbackspace"},
    };
    // The length test keeps "1/x" out of this branch although it starts with a digit: "7" becomes
    // "cmd_digits7", while "1/x" is looked up in the table.
    if (token.size() == 1 && token.at(0) >= u'1' && token.at(0) <= u'9')
        return QStringLiteral("cmd_digits") + token;
    return names.value(token);
}

} // namespace

class tst_frmCalculator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void memoryAndIndicator();
    void numberText_data();
    void numberText();
    void numberValue_data();
    void numberValue();
    void keyboard();
    void windowKeyUpAppends();
    void clipboardRoundTrip();
    void captionMarquee();
    void menus();
    void insertPicture_data();
    void insertPicture();
    void looks();

private:
    XPButton *Key(const QString &token) const;
    void Press(const QString &token);
    // Boxes are found by object name, so the names passed in must be those the window gives its
    // line edits.
    QLineEdit *Box(const char *name) const { return calc->findChild<QLineEdit *>(name); }
    QString Display() const { return Box("display")->text(); }
    void Trigger(const char *action);

    // Any message box a test does not expect fails it.
    std::unique_ptr<ui::testing::UiScript> script;
    // It has no parent: init() creates it and cleanup() deletes it.
    frmCalculator *calc = nullptr;
    // One directory serves all rows of insertPicture() and is removed together with the test
    // object.
    QTemporaryDir dir;
};

void tst_frmCalculator::init()
{
    // Made before the window, so that a box asked for during its construction already meets the
    // script.
    script = std::make_unique<ui::testing::UiScript>();
    // A real dialog would wait for a user and hang the run, so the default callback aborts the
    // program. insertPicture() puts its own callback in its place.
    frmCalculator::SetOpenPictureDialog([](QWidget *, const QString &) {
        qFatal("a real file dialog was asked for");
        return QString();
    });
    calc = new frmCalculator;
    calc->show();
    // Focus and key tests work only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(calc));
    // The clipboard outlives the window, so text stored by an earlier test has to be dropped here.
    QApplication::clipboard()->clear();
}

void tst_frmCalculator::cleanup()
{
    delete calc;
    calc = nullptr;
    // The callback set by insertPicture() holds references to that function's local variables,
    // which are gone by now, so it must not stay installed.
    frmCalculator::SetOpenPictureDialog({});
    // The script goes last, after the window that could still ask for a box while closing.
    script.reset();
}

XPButton *tst_frmCalculator::Key(const QString &token) const
{
    return calc->findChild<XPButton *>(KeyName(token));
}

void tst_frmCalculator::Press(const QString &token)
{
    XPButton *key = Key(token);
    // A failed check returns from Press() only. The calling test runs on unless it asks
    // QTest::currentTestFailed(), as keys() does.
    QVERIFY2(key, qPrintable(token));
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(10, 10));
    // Lets work that the click has queued finish before the caller reads the display.
    QCoreApplication::processEvents();
}

// Fires the action itself without opening its menu.
void tst_frmCalculator::Trigger(const char *action)
{
    QAction *a = calc->findChild<QAction *>(action);
    QVERIFY2(a, action);
    a->trigger();
}

// Keys pressed with the mouse; "key[text]" checks the display after that key.
void tst_frmCalculator::keys_data()
{
    QTest::addColumn<QString>("sequence");
    // A repeated equals applies the first operand again, not the second: 2 + 3 gives 5, then 5 + 2
    // gives 7 and 7 + 2 gives 9.
    QTest::newRow("equals repeats") << "2 + 3 =[5] =[7] =[9]";
    QTest::newRow("division by zero leaves the display") << "7 / 0 =[0]";
    // With a division pending, percent takes its share of the first operand: 10 percent of 200 is
    // 20, and equals then gives 200 / 20 = 10.
    QTest::newRow("percent of a pending division") << "2 0 0 / 1 0 %[20] =[10]";
    // With another operator percent leaves the entry alone, so the sum is 50 + 10 = 60 and not 55.
    QTest::newRow("percent without a division") << "5 0 + 1 0 %[10] =[60]";
    // The first operator leaves 0 as the entry, and the second one takes that as its left operand:
    // 0 - 3 = -3.
    QTest::newRow("second operator takes the 0") << "5 + - 3 =[-3]";
    QTest::newRow("digit after a result appends") << "2 + 3 =[5] 2[52]";
    QTest::newRow("second point ignored") << "1 . 5 .[1.5] 0[1.50]";
    QTest::newRow("backspace on one character") << "7 BS[0] BS[0]";
    QTest::newRow("backspace") << "1 2 3 BS[12]";
    // The sign change goes through the number and not the text, so the trailing point of "5." is
    // lost.
    QTest::newRow("change sign") << "5 .[5.] +/-[-5] +/-[5]";
    QTest::newRow("change sign of 0") << "+/-[0]";
    QTest::newRow("square root") << "1 6 sqrt[4]";
    QTest::newRow("square root of a negative number stays") << "9 +/- sqrt[-9]";
    QTest::newRow("reciprocal") << "4 1/x[0.25]";
    QTest::newRow("reciprocal of 0") << "1/x[0]";
    QTest::newRow("clear entry keeps the operation") << "5 + 3 CE[0] 2 =[7]";
    QTest::newRow("clear all drops the operation") << "5 + 3 C[0] 2 =[2]";
    // Results carry 15 significant digits, so two thirds ends in a rounded 7. The C between the
    // sums is needed because a digit typed after a result is appended to it.
    QTest::newRow("thirds") << "1 / 3 =[0.333333333333333] C 2 / 3 =[0.666666666666667]";
    // The second equals works only if "1E+16" is read back with its exponent: 1E+16 x 1E+8 =
    // 1E+24.
    QTest::newRow("exponent form read back")
            << "1 0 0 0 0 0 0 0 0 x 1 0 0 0 0 0 0 0 0 =[1E+16] =[1E+24]";
    QTest::newRow("small exponent") << "1 / 1 0 0 0 0 0 =[1E-05]";
    QTest::newRow("no operator, equals changes nothing") << "4 2 =[42]";
    // The sequence presses 34 ones, and the last two have to be ignored.
    QTest::newRow("at most 32 characters")
            << QString(QStringLiteral("1 ").repeated(33) + QStringLiteral("1[")
                       + QStringLiteral("1").repeated(32) + QStringLiteral("]"));
}

void tst_frmCalculator::keys()
{
    QFETCH(QString, sequence);
    QCOMPARE(Display(), QStringLiteral("0"));
    int step = 0;
    for (const QString &token : sequence.split(u' ', Qt::SkipEmptyParts)) {
        ++step;
        // Splits a token such as "=[5]" into the key "=" and the expected text "5"; without a
        // bracket the whole token is the key.
        const qsizetype open = token.indexOf(u'[');
        Press(open < 0 ? token : token.left(open));
        // Stops at a key that was not found, so that the following steps do not report misleading
        // displays.
        if (QTest::currentTestFailed())
            return;
        if (open >= 0)
            QVERIFY2(Display() == token.mid(open + 1).chopped(1),
                     qPrintable(QStringLiteral("step %1 (%2): display %3")
                                        .arg(step)
                                        .arg(token, Display())));
    }
}

void tst_frmCalculator::memoryAndIndicator()
{
    QLineEdit *tmp = Box("tmp");
    QLineEdit *indicator = Box("lbl_app");

    // Both store keys replace the memory; the clipboard keeps the stored text.
    Press("4");
    Press("M+");
    QCOMPARE(indicator->text(), QStringLiteral("M"));
    // The memory mark is red, while the mark of a function key such as "Sq" below is black.
    QCOMPARE(indicator->palette().color(QPalette::Text), QColor(255, 0, 0));
    Press("C");
    QCOMPARE(indicator->text(), QStringLiteral("M")); // clear all keeps the mark
    Press("6");
    Press("M+");
    // The store replaced the 4; adding to it would have given 10.
    QCOMPARE(tmp->text(), QStringLiteral("6"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("6"));
    Press("C");
    Press("MR");
    QCOMPARE(Display(), QStringLiteral("6"));
    // The digit is appended to the recalled value, so "6" becomes "68".
    Press("8");
    Press("MS");
    QCOMPARE(tmp->text(), QStringLiteral("68"));
    // Storing hands the focus to Command1, the button that takes typed keys in keyboard().
    QVERIFY(calc->findChild<QPushButton *>("Command1")->hasFocus());

    // An operator replaces the mark although the memory keeps its value.
    Press("+");
    QCOMPARE(indicator->text(), QStringLiteral("+"));
    QCOMPARE(indicator->toolTip(), QStringLiteral("operator been used"));
    QCOMPARE(tmp->text(), QStringLiteral("68"));
    Press("C");
    // Clear all removes an operator's mark, unlike the "M" above, which it keeps.
    QCOMPARE(indicator->text(), QString());

    Press("9");
    Press("sqrt");
    QCOMPARE(indicator->text(), QStringLiteral("Sq"));
    QCOMPARE(indicator->palette().color(QPalette::Text), QColor(0, 0, 0));

    Press("MS");
    Press("MC");
    QCOMPARE(tmp->text(), QString());
    QCOMPARE(indicator->text(), QString());
    Press("MR");
    // Recalling an emptied memory gives "0" and not an empty display.
    QCOMPARE(Display(), QStringLiteral("0"));
}

void tst_frmCalculator::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 5.0 << "5";
    QTest::newRow("negative") << -2.5 << "-2.5";
    // The sign of a negative zero must not reach the text.
    QTest::newRow("negative zero") << -0.0 << "0";
    // The sum is slightly above 0.3 in binary; rounding to 15 significant digits hides the
    // difference.
    QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
    // With 16 digits before the point the value no longer fits: it is rounded to 15 digits and
    // written with an exponent, as is 1E+15 in the next row.
    QTest::newRow("rounded to 15 digits") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("1E+15") << 1e15 << "1E+15";
    QTest::newRow("1E+16") << 1e16 << "1E+16";
    QTest::newRow("1E+100") << 1e100 << "1E+100";
    QTest::newRow("0.0001") << 0.0001 << "0.0001";
    // 0.0001 is still written plainly, while the next smaller power of ten switches to an exponent
    // of at least two digits.
    QTest::newRow("1E-05") << 0.00001 << "1E-05";
    QTest::newRow("1.5E-07") << 1.5e-7 << "1.5E-07";
}

void tst_frmCalculator::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numbertext::Text(value), text);
}

void tst_frmCalculator::numberValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "42" << 42.0;
    // Reading skips leading blanks, takes the longest start that forms a number and ignores the
    // rest; where nothing forms a number the value is 0.
    QTest::newRow("leading part") << " 12.5abc" << 12.5;
    QTest::newRow("sign") << "-3" << -3.0;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1E+16" << 1e16;
    QTest::newRow("exponent without digits") << "2E" << 2.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void tst_frmCalculator::numberValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small relative difference, so this is not a bit-for-bit check.
    QCOMPARE(numbertext::Value(text), value);
}

// Keys typed while Command1 holds the focus act on key-down; Enter is equals.
void tst_frmCalculator::keyboard()
{
    auto *command1 = calc->findChild<QPushButton *>("Command1");
    // The focus may settle only after the window becomes active, so it is waited for.
    QTRY_VERIFY(command1->hasFocus());

    QTest::keyClick(command1, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(command1, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(command1, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(command1, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(Display(), QStringLiteral("12.5"));
    QTest::keyClick(command1, Qt::Key_Backspace);
    QCOMPARE(Display(), QStringLiteral("12."));
    QTest::keyClick(command1, Qt::Key_Asterisk, Qt::KeypadModifier);
    // Shift with the top-row 8 is still the digit 8.
    QKeyEvent shift8(QEvent::KeyPress, Qt::Key_Asterisk, Qt::ShiftModifier, 17, 0x2a, 0,
                     QStringLiteral("*"));
    // Sent by hand because the event has to carry its own native key codes, which
    // QTest::keyClick() does not take. It lacks the keypad modifier that marks the multiply key
    // above.
    QApplication::sendEvent(command1, &shift8);
    QCOMPARE(Display(), QStringLiteral("8"));
    QTest::keyClick(command1, Qt::Key_Return);
    // The entry "12." counts as 12, so the result is 12 x 8 = 96.
    QCOMPARE(Display(), QStringLiteral("96"));
    QTest::keyClick(command1, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(command1, Qt::Key_6);
    // Space acts as equals too: 96 - 6 = 90.
    QTest::keyClick(command1, Qt::Key_Space);
    QCOMPARE(Display(), QStringLiteral("90"));
    QTest::keyClick(command1, Qt::Key_Slash, Qt::KeypadModifier);
    QTest::keyClick(command1, Qt::Key_9, Qt::KeypadModifier);
    QTest::keyClick(command1, Qt::Key_Plus, Qt::KeypadModifier); // 90 / 9 lost: "+" takes 9
    QTest::keyClick(command1, Qt::Key_1);
    QTest::keyClick(command1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Display(), QStringLiteral("10"));
}

// With the window itself holding the focus, its key-up appends digits, a lone "0" included.
void tst_frmCalculator::windowKeyUpAppends()
{
    Press("7");
    // A mouse click on a key leaves the focus with the window, which is the state this test needs.
    QVERIFY(calc->hasFocus());
    QTest::keyClick(calc, Qt::Key_5);
    QTest::keyClick(calc, Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(Display(), QStringLiteral("753"));
    QTest::keyClick(calc, Qt::Key_Backspace);
    QCOMPARE(Display(), QStringLiteral("75"));
    Press("C");
    QTest::keyClick(calc, Qt::Key_4);
    // Typing here appends to the "0", whereas a clicked digit replaces it, as the "7" above did.
    QCOMPARE(Display(), QStringLiteral("04"));
}

void tst_frmCalculator::clipboardRoundTrip()
{
    QClipboard *clipboard = QApplication::clipboard();
    for (const char *t : {"1", "2", "3", ".", "5"})
        Press(t);
    Trigger("mnuCopy");
    QCOMPARE(clipboard->text(), QStringLiteral("123.5"));

    Press("C");
    Trigger("mnuPaste");
    QCOMPARE(Display(), QStringLiteral("123.5"));
    QCOMPARE(numbertext::Value(Display()), 123.5);

    // Only onto a display showing exactly 0.
    clipboard->setText(QStringLiteral("7"));
    Trigger("mnuPaste");
    QCOMPARE(Display(), QStringLiteral("123.5"));

    Press("C");
    clipboard->setText(QStringLiteral("9").repeated(40));
    Trigger("mnuPaste");
    // Pasted text obeys the same limit of 32 characters as typed digits.
    QCOMPARE(Display(), QStringLiteral("9").repeated(32));

    Press("C");
    clipboard->clear();
    Trigger("mnuPaste");
    QCOMPARE(Display(), QStringLiteral("0"));
}

void tst_frmCalculator::captionMarquee()
{
    QCOMPARE(calc->windowTitle(), QStringLiteral("Calculator   "));
    // Each step moves the first character to the end; the three blanks keep the end of the word
    // apart from its start as it turns.
    QTRY_COMPARE_WITH_TIMEOUT(calc->windowTitle(), QStringLiteral("alculator   C"), 2000);
}

void tst_frmCalculator::menus()
{
    QLineEdit *tmp = Box("tmp");
    auto *memory = calc->findChild<QAction *>("mnuMemory");
    auto *standard = calc->findChild<QAction *>("mnuStandard");
    QVERIFY(standard->isChecked());
    QVERIFY(!memory->isChecked());
    QVERIFY(!tmp->isVisible());

    // The item is a switch: each trigger flips its check mark and shows or hides the memory box
    // with it.
    Trigger("mnuMemory");
    QVERIFY(memory->isChecked());
    QVERIFY(tmp->isVisible());
    Trigger("mnuMemory");
    QVERIFY(!tmp->isVisible());

    Trigger("mnuStandard");
    QVERIFY(!standard->isChecked());

    // Exit closes the calculator window; the program's own exit is not bypassed.
    Trigger("mnuExit");
    QVERIFY(!calc->isVisible());
}

void tst_frmCalculator::insertPicture_data()
{
    QTest::addColumn<QString>("file"); // "" cancels the dialog
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("pictureShown");
    QTest::newRow("picture") << "back.png"
                             << "" << true;
    // This file exists and has a picture's extension but holds plain text, so it is the content
    // that leads to the message.
    QTest::newRow("not a picture") << "notes.bmp"
                                   << "It's Not a picture" << false;
    // No file of this name is written, and the choice is passed over without a message.
    QTest::newRow("missing file") << "missing.jpg"
                                  << "" << false;
    QTest::newRow("cancelled") << ""
                               << "" << false;
}

void tst_frmCalculator::insertPicture()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(bool, pictureShown);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("back.png"))));
    QFile notes(dir.filePath(QStringLiteral("notes.bmp")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("shopping list\n");
    notes.close();

    QString filterShown;
    const QString path = file.isEmpty() ? QString() : dir.filePath(file);
    // The lambda refers to filterShown and path, so both have to live until the action has run.
    frmCalculator::SetOpenPictureDialog([&](QWidget *, const QString &filter) {
        filterShown = filter;
        return path;
    });
    // The expected box has to be registered before the action runs, since it is answered at the
    // moment it is asked for.
    if (!message.isEmpty())
        script->ExpectBox(message, ui::OKOnly | ui::Exclamation, QStringLiteral("Cashier System"),
                          ui::Answer::OK);

    QLineEdit *display = Box("display");
    const QColor textBefore = display->palette().color(QPalette::Text);
    QCOMPARE(textBefore, QColor(0x40, 0x40, 0x40));
    Trigger("mnuInsertPicture");

    QCOMPARE(filterShown,
             QStringLiteral("Bitmap (*.bmp);;Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)"));
    QVERIFY(script->Done());
    auto *image = calc->findChild<QLabel *>("Image1");
    QCOMPARE(!image->pixmap().isNull(), pictureShown);
    // Only a picture that was really loaded turns the text from dark grey to black; after a
    // failure or a cancel the colour is unchanged.
    QCOMPARE(display->palette().color(QPalette::Text),
             pictureShown ? QColor(Qt::black) : textBefore);
    QCOMPARE(display->palette().color(QPalette::Base), QColor(Qt::white));
}

void tst_frmCalculator::looks()
{
    auto *image = calc->findChild<QLabel *>("Image1");
    Trigger("mnuDigitalLook");
    QCOMPARE(image->pixmap().size(), QSize(257, 217));
    QCOMPARE(image->geometry(), QRect(0, 0, 257, 217));
    Trigger("mnuDefaultLook");
    QVERIFY(image->pixmap().isNull());
    // Going back to the default look removes the picture but leaves the text black, not the dark
    // grey of a new window.
    QCOMPARE(Box("display")->palette().color(QPalette::Text), QColor(Qt::black));
}

QTEST_MAIN(tst_frmCalculator)
#include "tst_frmcalculator.moc"
