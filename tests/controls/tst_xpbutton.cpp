/*
 * Checks how the button paints its looks, which signals it raises for mouse, keys, focus and
 * hover, and how its properties are stored and read back. init() builds a host window with two
 * buttons for each test and data row, and Record() turns the signals of the first one into lines
 * of text in events. Tests compare that list as a whole, so the order and the arguments of the
 * signals count as much as their number. Looks are checked by reading single pixels from Image().
 * Since the pointer and the focus change the look, init() puts both elsewhere before recording
 * starts.
 */
#include "controls/XPButton.h"

#include <QtTest>
#include <QtWidgets>

// The calculator's key: 510 x 405 twips, 34 x 27 pixels.
constexpr int KeyWidth = 34;
// At 15 twips to the pixel 510 / 15 is 34 and 405 / 15 is 27. The coordinates in layers_data()
// hold for this size only.
constexpr int KeyHeight = 27;

class tst_XPButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layers_data();
    void layers();
    void cornersOutsideTheMask();
    void disabledCaption();
    void clickEventOrder();
    void keyEventOrder_data();
    void keyEventOrder();
    void rightPressNoClick();
    void disabledPressRaisesNothing();
    void moveLatch();
    void windowOverButtonCountsAsOutside();
    void arrowKeysMoveFocus();
    void accessKeyOf_data();
    void accessKeyOf();
    void accessKeyClicks();
    void storedProperties();

private:
    void PointerAway();
    void Record(XPButton *b);

    // Owns both buttons as its children.
    QWidget *host = nullptr;
    XPButton *button = nullptr;
    XPButton *other = nullptr;
    // Signals of button as text, in the order they came. Tests clear it between steps to look at
    // one step alone.
    QStringList events;
};

void tst_XPButton::init()
{
    host = new QWidget;
    host->setGeometry(100, 100, 200, 120);
    button = new XPButton(host);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(20, 20, KeyWidth, KeyHeight);
    other = new XPButton(host);
    other->setObjectName(QStringLiteral("other"));
    other->setGeometry(80, 20, KeyWidth, KeyHeight);
    host->show();
    QVERIFY(QTest::qWaitForWindowActive(host));
    // The second button takes the focus so that the first one starts without its focus ring.
    other->setFocus();
    QVERIFY(!button->Image().isNull());
    PointerAway();
    // Cleared before Record() connects, so the list holds nothing from the set-up.
    events.clear();
    Record(button);
}

void tst_XPButton::cleanup()
{
    // Deletes both buttons as well; their pointers are not to be used until init() sets them
    // again.
    delete host;
    host = nullptr;
}

void tst_XPButton::PointerAway()
{
    // The point lies inside the host but to the right of and below both buttons, which end before
    // x 114 and y 47.
    QCursor::setPos(host->mapToGlobal(QPoint(150, 100)));
}

void tst_XPButton::Record(XPButton *b)
{
    // Returns a slot for one signal name. The slot keeps the bare pointer, so the name has to be a
    // string literal; it copies what it needs and does not depend on this helper after Record()
    // returns.
    auto mouse = [this](const char *name) {
        return [this, name](qint16 &Button, qint16 &Shift, float &X, float &Y) {
            events << QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(QLatin1String(name))
                              .arg(Button)
                              .arg(Shift)
                              .arg(X)
                              .arg(Y);
        };
    };
    auto key = [this](const char *name) {
        return [this, name](qint16 &KeyCode, qint16 &Shift) {
            events << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(KeyCode).arg(Shift);
        };
    };
    // These connections end with the button, so each new button made by init() has to be recorded
    // anew.
    connect(b, &XPButton::Click, this, [this] { events << QStringLiteral("Click"); });
    connect(b, &XPButton::MouseDown, this, mouse("MouseDown"));
    connect(b, &XPButton::MouseMove, this, mouse("MouseMove"));
    connect(b, &XPButton::MouseUp, this, mouse("MouseUp"));
    connect(b, &XPButton::KeyPress, this,
            [this](qint16 &KeyAscii) { events << QStringLiteral("KeyPress %1").arg(KeyAscii); });
    connect(b, &XPButton::KeyDown, this, key("KeyDown"));
    connect(b, &XPButton::KeyUp, this, key("KeyUp"));
    connect(b, &XPButton::MouseOver, this, [this] { events << QStringLiteral("MouseOver"); });
    connect(b, &XPButton::MouseOut, this, [this] { events << QStringLiteral("MouseOut"); });
}

// Expected pixels of each look at 34 x 27; "base" is the surface's background colour,
// which rows no layer paints keep.
void tst_XPButton::layers_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("colour");

    const QString frame = QStringLiteral("0,60,116");
    const QString light = QStringLiteral("122,149,168");
    const QString dark = QStringLiteral("37,87,131");
    // In the row names R stands for the width 34 and B for the height 27: row B-4 is y 23, and the
    // bottom frame at y 26 is B-1.
    auto row = [](const char *name, const char *state, int x, int y, const QString &colour) {
        QTest::newRow(name) << QString::fromLatin1(state) << QPoint(x, y) << colour;
    };

    // Normal face: 22 gradient rows from y 3, then rows B-4 to B-2 overwritten.
    row("normal top row frame", "normal", 10, 0, frame);
    row("normal left frame", "normal", 0, 10, frame);
    row("normal right frame", "normal", 33, 10, frame);
    row("normal bottom frame", "normal", 10, 26, frame);
    row("normal row 1 unpainted", "normal", 10, 1, QStringLiteral("base"));
    row("normal row 2 unpainted", "normal", 10, 2, QStringLiteral("base"));
    row("normal first shade", "normal", 10, 3, QStringLiteral("255,255,253"));
    // Shade n lies at y 3 + n and is n lower in each channel: at y 12 it is 255 - 9 = 246, at y 22
    // it is 255 - 19 = 236.
    row("normal shade 9", "normal", 10, 12, QStringLiteral("246,246,244"));
    row("normal shade 19", "normal", 10, 22, QStringLiteral("236,236,234"));
    row("normal line ends before R", "normal", 32, 10, QStringLiteral("248,248,246"));
    // The gradient alone would give shade 20 here, 235,235,233; the three lower lines are painted
    // over it.
    row("normal row B-4", "normal", 10, 23, QStringLiteral("236,235,230"));
    row("normal row B-3", "normal", 10, 24, QStringLiteral("226,223,214"));
    row("normal row B-2", "normal", 10, 25, QStringLiteral("214,208,197"));
    // Two light pixels stand beside each corner, one along each edge, and one dark pixel lies
    // diagonally inside. The corner pixel itself is outside the mask.
    row("corner light top left", "normal", 0, 1, light);
    row("corner light top", "normal", 1, 0, light);
    row("corner light top right", "normal", 32, 0, light);
    row("corner light right", "normal", 33, 1, light);
    row("corner light bottom left", "normal", 0, 25, light);
    row("corner light bottom", "normal", 1, 26, light);
    row("corner light bottom right", "normal", 33, 25, light);
    row("corner light bottom right 2", "normal", 32, 26, light);
    row("corner dark top left", "normal", 1, 1, dark);
    row("corner dark top right", "normal", 32, 1, dark);
    row("corner dark bottom left", "normal", 1, 25, dark);
    row("corner dark bottom right", "normal", 32, 25, dark);

    // Hover ring.
    row("hover row 1", "hover", 10, 1, QStringLiteral("255,240,207"));
    row("hover row 1 end", "hover", 31, 1, QStringLiteral("255,240,207"));
    row("hover row 2", "hover", 10, 2, QStringLiteral("253,216,137"));
    row("hover outer side top", "hover", 1, 2, QStringLiteral("254,223,154"));
    row("hover outer side left", "hover", 1, 10, QStringLiteral("246,199,98"));
    row("hover outer side right", "hover", 32, 10, QStringLiteral("246,199,98"));
    row("hover outer side last shade", "hover", 1, 24, QStringLiteral("238,175,42"));
    row("hover inner side left", "hover", 2, 10, QStringLiteral("245,182,65"));
    row("hover inner side right", "hover", 31, 10, QStringLiteral("245,182,65"));
    row("hover row B-3", "hover", 10, 24, QStringLiteral("243,174,49"));
    // The side line also covers this pixel, so the row has to be painted after it.
    row("hover row B-3 over outer side", "hover", 32, 24, QStringLiteral("243,174,49"));
    row("hover row B-2", "hover", 10, 25, QStringLiteral("229,151,0"));
    row("hover row B-2 start", "hover", 2, 25, QStringLiteral("229,151,0"));
    row("hover face inside", "hover", 10, 3, QStringLiteral("255,255,253"));
    // The ring leaves the dark corner pixel of the frame in place.
    row("hover frame corner", "hover", 32, 1, dark);

    // Focus ring: two-pixel sides at x 1-2 and 31-32.
    row("focus row 1", "focus", 10, 1, QStringLiteral("206,231,251"));
    row("focus row 2", "focus", 10, 2, QStringLiteral("188,212,246"));
    row("focus side left outer", "focus", 1, 3, QStringLiteral("186,211,246"));
    row("focus side left inner", "focus", 2, 10, QStringLiteral("158,190,239"));
    row("focus side right", "focus", 31, 10, QStringLiteral("158,190,239"));
    row("focus side right outer", "focus", 32, 10, QStringLiteral("158,190,239"));
    row("focus side last shade", "focus", 2, 23, QStringLiteral("110,154,227"));
    // The ring's side covers x 1 and 2 only. This pixel still shows the face, shade 7 at y 10: 255
    // - 7 = 248.
    row("focus face beside side", "focus", 3, 10, QStringLiteral("248,248,246"));
    row("focus row B-3", "focus", 10, 24, QStringLiteral("110,154,227"));
    // The ring's line stops short of x 32, so the colour of the normal row B-3 remains there.
    row("focus row B-3 ends at R-2", "focus", 32, 24, QStringLiteral("226,223,214"));
    // The two ends of this row are single points in a colour of their own.
    row("focus B-2 left point", "focus", 2, 25, QStringLiteral("77,125,193"));
    row("focus row B-2", "focus", 3, 25, QStringLiteral("97,125,229"));
    row("focus row B-2 end", "focus", 30, 25, QStringLiteral("97,125,229"));
    row("focus B-2 right point", "focus", 31, 25, QStringLiteral("77,125,193"));

    // Pressed face: 4-pixel bands.
    row("pressed row 1", "pressed", 10, 1, QStringLiteral("209,204,192"));
    row("pressed row 2", "pressed", 10, 2, QStringLiteral("220,216,207"));
    row("pressed first band", "pressed", 10, 3, QStringLiteral("226,225,218"));
    row("pressed first band end", "pressed", 10, 4, QStringLiteral("226,225,218"));
    // Rows 3 and 4 share a shade, and row 5 begins the next, one lower in each channel.
    row("pressed second band", "pressed", 10, 5, QStringLiteral("225,224,217"));
    row("pressed last band", "pressed", 10, 23, QStringLiteral("225,224,217"));
    row("pressed row B-3", "pressed", 10, 24, QStringLiteral("234,233,227"));
    row("pressed row B-2", "pressed", 10, 25, QStringLiteral("242,241,238"));
    row("pressed frame", "pressed", 10, 0, frame);

    // Disabled look: no frame layer.
    row("disabled face", "disabled", 10, 10, QStringLiteral("245,244,234"));
    row("disabled frame top", "disabled", 10, 0, QStringLiteral("201,199,186"));
    row("disabled frame right", "disabled", 33, 10, QStringLiteral("201,199,186"));
    row("disabled corner dark", "disabled", 0, 1, QStringLiteral("216,213,199"));
    row("disabled corner dark inner", "disabled", 1, 1, QStringLiteral("216,213,199"));
    row("disabled corner dark bottom right", "disabled", 32, 26, QStringLiteral("216,213,199"));
    // The disabled look softens its corners one pixel further in than the normal frame, with light
    // pixels at (1, 2) and (2, 1).
    row("disabled corner light", "disabled", 1, 2, QStringLiteral("234,233,222"));
    row("disabled corner light top", "disabled", 2, 1, QStringLiteral("234,233,222"));
    row("disabled corner light bottom right", "disabled", 31, 25, QStringLiteral("234,233,222"));
}

void tst_XPButton::layers()
{
    QFETCH(QString, state);
    QFETCH(QPoint, pixel);
    QFETCH(QString, colour);

    // Each look is reached through the event or property that causes it in use; "normal" needs no
    // step.
    if (state == QLatin1String("hover")) {
        QTest::mouseMove(button, QPoint(5, 5));
        // Makes sure that the hover was noticed, so that a wrong pixel points to the painting and
        // not to a missed move.
        QVERIFY(events.contains(QStringLiteral("MouseOver")));
    } else if (state == QLatin1String("focus")) {
        button->setFocus();
        QVERIFY(button->hasFocus());
    } else if (state == QLatin1String("pressed")) {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (state == QLatin1String("disabled")) {
        button->SetEnabled(false);
        QVERIFY(!button->isEnabled());
    }

    // Taken while the mouse button is still down, because the release below changes the look
    // again. The copy is not affected by later painting.
    const QImage image = button->Image();
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5)); // no button left held

    // Rows marked "base" expect the widget's own background, which depends on the palette and so
    // cannot be written as fixed numbers.
    QColor expected = button->palette().color(QPalette::Base);
    if (colour != QLatin1String("base")) {
        const QStringList rgb = colour.split(u',');
        expected = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    }
    QCOMPARE(image.size(), QSize(KeyWidth, KeyHeight));
    QCOMPARE(image.pixelColor(pixel), expected);
}

void tst_XPButton::cornersOutsideTheMask()
{
    const QRegion mask = button->mask();
    for (const QPoint corner : {QPoint(0, 0), QPoint(33, 0), QPoint(0, 26), QPoint(33, 26)}) {
        QVERIFY2(!mask.contains(corner),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        // Asks for the widget at that screen point: a corner cut away by the mask belongs to the
        // host behind it.
        QCOMPARE(QApplication::widgetAt(button->mapToGlobal(corner)), host);
    }
    // The mask leaves out just the corner pixel, so its direct neighbours still belong to the
    // button.
    QVERIFY(mask.contains(QPoint(1, 0)));
    QVERIFY(mask.contains(QPoint(0, 1)));
    QVERIFY(mask.contains(QPoint(32, 26)));
    QCOMPARE(QApplication::widgetAt(button->mapToGlobal(QPoint(1, 0))), button);
}

// The disabled caption colour wins over ForeColor; the caption is drawn unsmoothed, so
// its pixels carry the colour exactly.
void tst_XPButton::disabledCaption()
{
    button->SetCaption(QStringLiteral("Sqrt"));
    button->SetForeColor(QColor(255, 0, 0));
    // Counts the pixels that match the colour exactly; a blended edge pixel would not be counted.
    auto count = [this](const QColor &c) {
        int n = 0;
        const QImage &image = button->Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == c;
        return n;
    };
    // Shows first that the caption does paint red pixels, otherwise the zero after disabling would
    // prove nothing.
    QVERIFY(count(QColor(255, 0, 0)) > 0);
    button->SetEnabled(false);
    QCOMPARE(count(QColor(255, 0, 0)), 0);
    QVERIFY(count(QColor(161, 161, 146)) > 0);
}

void tst_XPButton::clickEventOrder()
{
    QTest::mouseMove(button, QPoint(5, 6));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 6));
    QCOMPARE(button->Image().pixelColor(10, 3), QColor(226, 225, 218)); // pressed face
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 6));
    // Entering is reported before the move that caused it, and the release before the click. The
    // numbers are the mouse button, the shift state and the position.
    const QStringList expected {
            QStringLiteral("MouseOver"),
            QStringLiteral("MouseMove 0 0 5 6"),
            QStringLiteral("MouseDown 1 0 5 6"),
            QStringLiteral("MouseUp 1 0 5 6"),
            QStringLiteral("Click"),
    };
    QCOMPARE(events, expected);
    // Row 3 is part of the face and not of the hover ring, so it shows the normal shade again
    // although the pointer is still over the button.
    QCOMPARE(button->Image().pixelColor(10, 3), QColor(255, 255, 253));

    // The second click of a double click presses again but clicks no more. (The press
    // that brings the double click is passed over; the double click stands for it.)
    events.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 6));
    const QPoint at(5, 6);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, button->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &doubleClick);
    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    // The press made from the double click reports position 0 0, while the release after it
    // reports the real one.
    QCOMPARE(events,
             (QStringList {"MouseDown 1 0 5 6", "MouseUp 1 0 5 6", "Click", "MouseDown 1 0 0 0",
                           "MouseUp 1 0 5 6"}));
}

void tst_XPButton::keyEventOrder_data()
{
    // Qt's key codes are positive, so the sign is free to tell a press from a release.
    QTest::addColumn<QList<int>>("keys"); // > 0 press, < 0 release
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("space") << QList<int> {Qt::Key_Space, -Qt::Key_Space}
                           << QStringList {"KeyDown 32 0", "KeyPress 32", "Click", "KeyUp 32 0"};
    QTest::newRow("enter") << QList<int> {Qt::Key_Return, -Qt::Key_Return}
                           << QStringList {"KeyDown 13 0", "KeyPress 13", "Click", "KeyUp 13 0"};
    // Two held keys give one Click and not two; it comes after the first key is up and just before
    // the KeyUp of the second.
    QTest::newRow("space held, enter pressed, space released")
            << QList<int> {Qt::Key_Space, Qt::Key_Return, -Qt::Key_Space, -Qt::Key_Return}
            << QStringList {"KeyDown 32 0", "KeyPress 32", "KeyDown 13 0", "KeyPress 13",
                            "KeyUp 32 0",   "Click",       "KeyUp 13 0"};
    // KeyDown and KeyUp carry the key's code, 65, but KeyPress the character typed, 97 for a small
    // "a". A letter does not click.
    QTest::newRow("letter") << QList<int> {Qt::Key_A, -Qt::Key_A}
                            << QStringList {"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"};
}

void tst_XPButton::keyEventOrder()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, expected);

    button->setFocus();
    for (const int k : keys) {
        const auto key = Qt::Key(qAbs(k));
        if (k > 0) {
            QTest::keyPress(button, key);
            // Space and Enter both show the pressed face as soon as they go down, also when the
            // other is already held.
            if (key == Qt::Key_Space || key == Qt::Key_Return)
                QCOMPARE(button->Image().pixelColor(10, 3), QColor(226, 225, 218));
        } else {
            QTest::keyRelease(button, key);
        }
    }
    QCOMPARE(events, expected);
}

void tst_XPButton::rightPressNoClick()
{
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(5, 5));
    // Row 3 would be 226,225,218 if the right button pressed the face.
    QCOMPARE(button->Image().pixelColor(10, 3), QColor(255, 255, 253)); // no pressed face
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(events, (QStringList {"MouseDown 2 0 5 5", "MouseUp 2 0 5 5"}));

    // The right press must leave nothing behind that keeps the next left click from working.
    events.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(events, (QStringList {"MouseDown 1 0 5 5", "MouseUp 1 0 5 5", "Click"}));
}

void tst_XPButton::disabledPressRaisesNothing()
{
    button->SetEnabled(false);
    // Taken after disabling, so the comparison shows only what the click changed.
    const QImage before = button->Image();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(events.isEmpty());
    QCOMPARE(button->Image(), before);
}

// Only the first two moves after entering are handled; the hover timer resets the latch
// once the pointer has gone.
void tst_XPButton::moveLatch()
{
    // The second round shows that leaving the button lets moves through again; without the reset
    // it would record no MouseMove.
    for (int round = 0; round < 2; ++round) {
        events.clear();
        for (int x = 3; x < 8; ++x)
            QTest::mouseMove(button, QPoint(x, 5));
        // Five moves are sent, at x 3 to 7, but only those at 3 and 4 are reported.
        QCOMPARE(events, (QStringList {"MouseOver", "MouseMove 0 0 3 5", "MouseMove 0 0 4 5"}));
        events.clear();
        PointerAway();
        // Leaving is noticed by the timer and not by an event, so the test waits for it.
        QTRY_COMPARE(events, QStringList {"MouseOut"});
        // Row 1 is painted by the hover ring but not by the normal face, so the background colour
        // there shows that the ring is gone.
        QCOMPARE(button->Image().pixelColor(10, 1), button->palette().color(QPalette::Base));
    }
}

void tst_XPButton::windowOverButtonCountsAsOutside()
{
    QTest::mouseMove(button, QPoint(5, 5));
    QCOMPARE(events, (QStringList {"MouseOver", "MouseMove 0 0 5 5"}));
    events.clear();

    // A separate frameless window has no border of its own, so its geometry covers the button
    // exactly.
    QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    cover.setGeometry(QRect(button->mapToGlobal(QPoint(0, 0)), QSize(KeyWidth, KeyHeight)));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    // The pointer has not moved: being covered by another window is enough to end the hover.
    QTRY_COMPARE(events, QStringList {"MouseOut"});

    // A move reaching the button while the window lies over it is no hover.
    events.clear();
    QTest::mouseMove(button, QPoint(6, 6));
    QVERIFY(events.isEmpty());
    QCOMPARE(button->Image().pixelColor(10, 1), button->palette().color(QPalette::Base));
}

void tst_XPButton::arrowKeysMoveFocus()
{
    button->setFocus();
    // With two buttons the next and the previous one are the same, so each arrow key hands the
    // focus to the other button.
    QTest::keyClick(button, Qt::Key_Right);
    QTRY_VERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Up);
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Left);
    QTRY_VERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Down);
    QTRY_VERIFY(button->hasFocus());
}

void tst_XPButton::accessKeyOf_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    // The access key is the character after a single "&", in lower case.
    QTest::newRow("&Save") << "&Save"
                           << "s";
    // A doubled "&" stands for the character itself and is skipped as a pair, so the search goes
    // on to the "&" before "C".
    QTest::newRow("Fish && &Chips") << "Fish && &Chips"
                                    << "c";
    QTest::newRow("A&&B") << "A&&B"
                          << "";
    QTest::newRow("Save&") << "Save&"
                           << "";
    QTest::newRow("lone &") << "&"
                            << "";
    // After the pair is skipped, the last "&" has no character behind it and gives no key.
    QTest::newRow("&& then & at the end") << "A&&B&"
                                          << "";
    QTest::newRow("second &&") << "A&&B&&C"
                               << "";
    QTest::newRow("no &") << "Backspace"
                          << "";
}

void tst_XPButton::accessKeyOf()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QCOMPARE(XPButton::AccessKeyOf(caption), key);
    button->SetCaption(caption);
    // Setting the caption has to bring the stored key into line with what the function finds.
    QCOMPARE(button->AccessKeys(), key);
}

void tst_XPButton::accessKeyClicks()
{
    button->SetCaption(QStringLiteral("&Save"));
    // The key goes to the host while the other button has the focus, so the button clicks without
    // being focused and without raising key events.
    QTest::keyClick(host, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(events, QStringList {"Click"});

    // A changed caption gives up the old key.
    events.clear();
    button->SetCaption(QStringLiteral("Open"));
    QTest::keyClick(host, Qt::Key_S, Qt::AltModifier);
    // Only Click is ruled out here; other events would not matter.
    QVERIFY(!events.contains(QStringLiteral("Click")));
}

void tst_XPButton::storedProperties()
{
    const QColor containerColour = host->palette().color(QPalette::WindowText);

    // A new instance takes "Command" and its name from the ninth character on.
    XPButton fresh(host);
    // The name has to be set before InitProperties(), which builds the caption from it:
    // "XPButton1" without its first eight characters leaves "1", giving "Command1".
    fresh.setObjectName(QStringLiteral("XPButton1"));
    fresh.InitProperties();
    QCOMPARE(fresh.Caption(), QStringLiteral("Command1"));
    QVERIFY(fresh.Enabled());
    QCOMPARE(fresh.Font(), host->font());

    // A hover colour equal to the container's is not written, and comes back as ForeColor.
    button->SetCaption(QStringLiteral("&Save"));
    button->SetForeColor(QColor(255, 0, 0));
    button->SetForeHover(containerColour);
    QVariantMap bag;
    button->WriteProperties(bag);
    // A QVariantMap keeps its keys sorted, so the list has a fixed order. The enabled state and
    // the font do not appear in it either.
    QCOMPARE(bag.keys(), (QStringList {"Caption", "ForeColor"}));

    // A local object with host as its parent: it is destroyed at the end of this test and leaves
    // the host's children then, before cleanup() deletes the host.
    XPButton copy(host);
    copy.setObjectName(QStringLiteral("button"));
    copy.ReadProperties(bag);
    QCOMPARE(copy.Caption(), QStringLiteral("&Save"));
    // The key is not in the bag; it is worked out from the caption that was read.
    QCOMPARE(copy.AccessKeys(), QStringLiteral("s"));
    QCOMPARE(copy.ForeColor(), QColor(255, 0, 0));
    // The missing hover colour falls back to the red ForeColor, not to the container's colour that
    // was set before storing.
    QCOMPARE(copy.ForeHover(), QColor(255, 0, 0));
    QVERIFY(copy.Enabled());

    // Absent keys read as the container's values.
    XPButton empty(host);
    empty.setObjectName(QStringLiteral("cmdOK"));
    empty.ReadProperties({{QStringLiteral("Enabled"), false}});
    // Here the missing caption becomes the whole object name, without the "Command" that
    // InitProperties() puts in front.
    QCOMPARE(empty.Caption(), QStringLiteral("cmdOK"));
    QCOMPARE(empty.ForeColor(), containerColour);
    QVERIFY(!empty.Enabled());
    // The stored property has to reach the widget's own state too, or the button would still take
    // input.
    QVERIFY(!empty.isEnabled());
}

QTEST_MAIN(tst_XPButton)
#include "tst_xpbutton.moc"
