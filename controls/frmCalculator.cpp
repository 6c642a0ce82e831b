/*
 * Runs a calculator window in which the display's text is itself the current number: the
 * arithmetic methods parse it, compute and write the result back as text. An operator key saves
 * the display as the first operand and resets it; Equals reads the second operand from the display
 * and applies the saved operator. Keyboard input takes one of two paths, depending on the focus:
 * key presses on Command1 go through eventFilter, key releases on the window itself through
 * keyReleaseEvent, so the key handlers end by placing the focus on one of the two. Memory is text
 * in the tmp box, shown or hidden.
 */
#include "controls/frmCalculator.h"

#include "controls/KeyCodes.h"
#include "controls/NumberText.h"
#include "controls/XPButton.h"
#include "platform/ui/Display.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// The trailing spaces keep a gap between the end and the start of the word while Timer1_Timer
// rotates the title.
const QString Title = QStringLiteral("Calculator   ");
const QString DigitalPicture = QStringLiteral("backdigital.gif");
const QString FilterText = QStringLiteral(
        "Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg|Gif (*.gif)|*.gif|All Files (*.*)|*.*");

// Colours of the keys' captions.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor DarkRed(192, 0, 0);
const QColor Black(0, 0, 0);
const QColor DisplayText(0x40, 0x40, 0x40);

using ui::TwipsRect;
constexpr auto Px = ui::TwipsToPixels;

// The size is set as a floating-point value because the callers ask for 8.25 points, which an
// integer point size cannot hold.
QFont PointFont(const QString &family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Holds the one dialog replacement shared by all calculator windows. It is a function-local
// static, so it is constructed on first use and can be set before a window exists.
frmCalculator::OpenPictureDialog &PictureDialog()
{
    static frmCalculator::OpenPictureDialog dialog;
    return dialog;
}

} // namespace

// Takes effect at the next "Insert picture" in any window. While the stored dialog is empty,
// mnuInsertPicture_Click falls back to QFileDialog.
void frmCalculator::SetOpenPictureDialog(OpenPictureDialog dialog)
{
    PictureDialog() = std::move(dialog);
}

// Turns the pairs of FilterText into the form QFileDialog expects by keeping the even-numbered
// parts, the descriptions: "Bitmap (*.bmp);;Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)". Qt reads
// the pattern from the parentheses, so a new description must carry its pattern there.
QString frmCalculator::PictureFilter()
{
    // "description|pattern|..." pairs; each description already names its pattern.
    const QStringList parts = FilterText.split(u'|');
    QStringList filters;
    // The bound i + 1 skips a last description that has no pattern after it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i);
    return filters.join(QStringLiteral(";;"));
}

// Builds the controls in twips coordinates, wires them, and leaves the focus on Command1. The
// controls are children of the client widget, and the timer and client are children of the window,
// so Qt deletes them with it.
frmCalculator::frmCalculator(QWidget *parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(Title);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The keys and boxes overlap by design (Command1 sits behind the display, the memory box
    // over it), so the window keeps its fixed arrangement.
    client->setFixedSize(Px(3855), Px(3255));
    setCentralWidget(client);
    // Ties the window's size to the fixed client plus the menu bar, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Px(3855), Px(3255));
    // A picture of any size is stretched to cover the whole client area.
    Image1->setScaledContents(true);

    Command1 = new QPushButton(QStringLiteral("Form Set focus"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(1320, 120, 1215, 255));
    Command1->setAutoDefault(true); // Enter clicks it, as Space does
    // Command1 is where typed keys arrive while it has the focus; the filter turns them into
    // calculator input before the button sees them.
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmCalculator::Equals);

    display = new QLineEdit(QStringLiteral("0"), client);
    display->setObjectName(QStringLiteral("display"));
    display->setGeometry(TwipsRect(240, 120, 3450, 345));
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setReadOnly(true);
    // The limit applies to setText as well as to typing, so digits added to a full display are
    // dropped.
    display->setMaxLength(32);
    display->setToolTip(QStringLiteral("Screen"));
    // The display never takes the focus, because keys typed into it would reach neither of the two
    // places that handle them.
    display->setFocusPolicy(Qt::NoFocus);
    display->installEventFilter(this);
    SetDisplayColours(Qt::white, DisplayText);
    // Keeps the display from ever staying empty. The handler runs inside clear() or setText(), so
    // callers already find "0" when those return; the nested setText emits the signal again with
    // "0", which ends the recursion. Operator, Backspace and MemoryRecall rely on this.
    connect(display, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            display->setText(QStringLiteral("0"));
    });

    lbl_app = new QLineEdit(client);
    lbl_app->setObjectName(QStringLiteral("lbl_app"));
    lbl_app->setGeometry(TwipsRect(240, 600, 450, 375));
    lbl_app->setAlignment(Qt::AlignCenter);
    lbl_app->setReadOnly(true);
    lbl_app->setCursor(Qt::ArrowCursor);
    lbl_app->setFont(PointFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    lbl_app->setFocusPolicy(Qt::NoFocus);
    lbl_app->installEventFilter(this);
    {
        // Gives the indicator the button colour as its background. SetIndicator later changes only
        // the text colour in this palette.
        QPalette p = lbl_app->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        lbl_app->setPalette(p);
    }

    tmp = new QLineEdit(client);
    tmp->setObjectName(QStringLiteral("tmp"));
    tmp->setGeometry(TwipsRect(240, 120, 495, 345));
    // The box is only a store and a view: MemoryStore writes it and MemoryRecall reads it whether
    // or not it is visible.
    tmp->setEnabled(false);
    tmp->setReadOnly(true);
    tmp->setToolTip(QStringLiteral("Memory stores here"));
    tmp->hide();

    const QFont arial = PointFont(QStringLiteral("Arial"), 8.25);
    auto key = [&](const char *name, const QString &caption, int left, int top, int width,
                   const QColor &colour, const QColor &hover, const QString &toolTip) {
        auto *k = AddKey(name, caption, left, top, width, colour, hover, toolTip);
        k->SetFont(arial);
        return k;
    };

    // Focus to the window after most keys' release; the keys that hand it to Command1
    // instead do so in their click.
    auto focusWindowOnUp = [this](XPButton *k) {
        connect(k, &XPButton::MouseUp, this,
                [this](qint16 &, qint16 &, float &, float &) { FocusWindow(); });
    };

    XPButton *k = key("cmdbackspace", QStringLiteral("Backspace"), 840, 600, 945, Red, DarkRed,
                      QStringLiteral("Backspace"));
    connect(k, &XPButton::Click, this, &frmCalculator::Backspace);
    focusWindowOnUp(k);

    k = key("cmdempty", QStringLiteral("CE"), 1835, 600, 885, Red, DarkRed,
            QStringLiteral("Clear Empty"));
    // The two clear keys act on MouseUp and set the focus themselves, so they are not passed to
    // focusWindowOnUp.
    connect(k, &XPButton::MouseUp, this,
            [this](qint16 &, qint16 &, float &, float &) { ClearEntry(); });

    k = key("cmdclear", QStringLiteral("C"), 2760, 600, 870, Red, DarkRed,
            QStringLiteral("Clear All"));
    connect(k, &XPButton::MouseUp, this,
            [this](qint16 &, qint16 &, float &, float &) { ClearAll(); });

    k = key("cmdmc", QStringLiteral("MC"), 180, 1200, 510, Red, DarkRed,
            QStringLiteral("Memory Clear"));
    connect(k, &XPButton::MouseUp, this, [this](qint16 &, qint16 &, float &, float &) {
        FocusWindow();
        MemoryClear();
    });

    // Twips positions of the columns and rows of the digit block. Digit 5 gives column (5 - 1) % 3
    // = 1 and row (5 - 1) / 3 = 1, so it sits at left 1425, top 1680.
    const int digitLeft[3] = {840, 1425, 1995};
    const int digitTop[3] = {2160, 1680, 1200}; // rows 1-3, 4-6, 7-9
    for (int d = 1; d <= 9; ++d) {
        const QString caption = QString::number(d);
        const QByteArray name = "cmd_digits" + QByteArray::number(d);
        k = key(name.constData(), caption, digitLeft[(d - 1) % 3], digitTop[(d - 1) / 3], 510, Blue,
                Blue, caption);
        cmd_digits[d] = k;
        // k is captured by value, so reusing the variable for later keys does not affect this one.
        // The digit entered is the key's caption, which must therefore stay a plain digit.
        connect(k, &XPButton::Click, this, [this, k] { EnterDigit(k->Caption()); });
        focusWindowOnUp(k);
    }

    k = key("cmddivide", QStringLiteral("/"), 2565, 1200, 510, Red, DarkRed,
            QStringLiteral("\"/\" Division"));
    connect(k, &XPButton::Click, this, [this] { Operator(QStringLiteral("/")); });
    focusWindowOnUp(k);

    k = key("cmdsqrt", QStringLiteral("Sqrt"), 3135, 1200, 510, Blue, Black,
            QStringLiteral("Square Root"));
    connect(k, &XPButton::Click, this, &frmCalculator::SquareRoot);
    focusWindowOnUp(k);

    k = key("cmdmr", QStringLiteral("MR"), 180, 1680, 510, Red, DarkRed,
            QStringLiteral("Paste Memory"));
    connect(k, &XPButton::Click, this, &frmCalculator::MemoryRecall);
    focusWindowOnUp(k);

    cmdmultiply = key("cmdmultiply", QStringLiteral("x"), 2565, 1680, 510, Red, DarkRed,
                      QStringLiteral("\"x\" Multiply"));
    connect(cmdmultiply, &XPButton::Click, this, [this] { Operator(QStringLiteral("x")); });
    focusWindowOnUp(cmdmultiply);
    // Lets eventFilter see this key gain the focus and pass it on to the window. The zero and
    // reciprocal keys are watched the same way, but their focus goes to Command1.
    cmdmultiply->installEventFilter(this);

    k = key("cmdpercentage", QStringLiteral("%"), 3135, 1680, 510, Blue, Black,
            QStringLiteral("Percentage out of 100"));
    connect(k, &XPButton::Click, this, &frmCalculator::Percent);
    focusWindowOnUp(k);

    k = key("cmdms", QStringLiteral("MS"), 180, 2160, 510, Red, DarkRed,
            QStringLiteral("Memory Select"));
    connect(k, &XPButton::Click, this, [this] {
        MemoryStore();
        FocusCommand1();
    });
    connect(k, &XPButton::MouseMove, this,
            [this](qint16 &, qint16 &, float &, float &) { FocusWindow(); });

    k = key("cmdminus", QStringLiteral("-"), 2565, 2160, 510, Red, DarkRed,
            QStringLiteral("\"-\" Minus / Subtract"));
    connect(k, &XPButton::Click, this, [this] { Operator(QStringLiteral("-")); });
    focusWindowOnUp(k);

    cmdreciprocal = key("cmdreciprocal", QStringLiteral("1/x"), 3135, 2160, 510, Blue, Black,
                        QStringLiteral("Reciprocal"));
    // No focusWindowOnUp here: Reciprocal itself ends by giving the focus to Command1.
    connect(cmdreciprocal, &XPButton::Click, this, &frmCalculator::Reciprocal);
    cmdreciprocal->installEventFilter(this);

    k = key("cmdmemplus", QStringLiteral("M+"), 180, 2640, 510, Red, DarkRed,
            QStringLiteral("Add Memory"));
    connect(k, &XPButton::Click, this, &frmCalculator::MemoryStore);
    focusWindowOnUp(k);

    XPButton1cmdzero = AddKey("XPButton1cmdzero", QStringLiteral("0"), 840, 2640, 510, Blue, Black,
                              QStringLiteral("0"));
    XPButton1cmdzero->SetFont(PointFont(QStringLiteral("MS Sans Serif"), 8.25));
    connect(XPButton1cmdzero, &XPButton::Click, this, [this] {
        FocusCommand1();
        EnterDigit(QStringLiteral("0"));
    });
    XPButton1cmdzero->installEventFilter(this);

    k = key("cmdplusminus", QStringLiteral("+/-"), 1425, 2640, 510, Blue, Black,
            QStringLiteral("\"+/-\" Plus Minus"));
    connect(k, &XPButton::Click, this, &frmCalculator::ChangeSign);
    focusWindowOnUp(k);

    k = key("cmdpoint", QStringLiteral("."), 1995, 2640, 510, Blue, Black,
            QStringLiteral("\".\" Point(Decimal) "));
    connect(k, &XPButton::Click, this, &frmCalculator::DecimalPoint);
    focusWindowOnUp(k);

    k = key("cmdplus", QStringLiteral("+"), 2565, 2640, 510, Red, DarkRed,
            QStringLiteral("\"+\" Plus / Addition"));
    connect(k, &XPButton::Click, this, [this] { Operator(QStringLiteral("+")); });
    focusWindowOnUp(k);

    k = key("cmdequal", QStringLiteral("="), 3135, 2640, 510, Red, DarkRed,
            QStringLiteral("Equals to./ Answer"));
    connect(k, &XPButton::Click, this, &frmCalculator::Equals);
    focusWindowOnUp(k);

    // The memory box lies over the display when shown; Command1 stays behind it.
    Image1->lower();
    display->raise();
    tmp->raise();

    BuildMenus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmCalculator::Timer1_Timer);
    Timer1->start();

    // Keys typed right after the window opens go through Command1's filter, without a click first.
    Command1->setFocus();
}

// Creates a key of the common height of 405 twips on the client widget, which owns it. The tool
// tip is assigned when the key reports MouseOver, not at creation.
XPButton *frmCalculator::AddKey(const char *name, const QString &caption, int left, int top,
                                int width, const QColor &colour, const QColor &hover,
                                const QString &toolTip)
{
    auto *k = new XPButton(centralWidget());
    k->setObjectName(QString::fromLatin1(name));
    k->setGeometry(TwipsRect(left, top, width, 405));
    k->SetCaption(caption);
    k->SetForeColor(colour);
    k->SetForeHover(hover);
    connect(k, &XPButton::MouseOver, k, [k, toolTip] { k->setToolTip(toolTip); });
    return k;
}

void frmCalculator::BuildMenus()
{
    // Adds one menu entry. A null slot leaves the action unconnected, for entries whose caller
    // wires them or that need no handler, and an empty key sequence gives no shortcut.
    auto item = [this](QMenu *menu, const QString &text, const char *name,
                       const QKeySequence &shortcut, void (frmCalculator::*slot)()) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu *edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    item(edit, QStringLiteral("Copy"), "mnuCopy", QKeySequence(Qt::CTRL | Qt::Key_C),
         &frmCalculator::mnuCopy_Click);
    item(edit, QStringLiteral("Paste"), "mnuPaste", QKeySequence(Qt::CTRL | Qt::Key_V),
         &frmCalculator::mnuPaste_Click);
    edit->addSeparator();
    // Closes this window only: the program's own exit asks first and saves its settings.
    QAction *exit = item(edit, QStringLiteral("Exit"), "mnuExit",
                         QKeySequence(Qt::CTRL | Qt::Key_E), nullptr);
    // Connected here because QWidget::close returns a value and belongs to another class, so it
    // does not fit the slot type that item takes.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *view = menuBar()->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("mnuView"));
    mnuStandard = item(view, QStringLiteral("Standard"), "mnuStandard",
                       QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    mnuStandard->setCheckable(true);
    mnuStandard->setChecked(true);
    view->addSeparator();
    mnuMemory = item(view, QStringLiteral("Memory"), "mnuMemory", QKeySequence(),
                     &frmCalculator::mnuMemory_Click);
    mnuMemory->setCheckable(true);
    mnuMemory->setChecked(false);
    view->addSeparator();
    item(view, QStringLiteral("Insert picture"), "mnuInsertPicture", QKeySequence(),
         &frmCalculator::mnuInsertPicture_Click);
    item(view, QStringLiteral("Digital Look"), "mnuDigitalLook", QKeySequence(Qt::CTRL | Qt::Key_L),
         &frmCalculator::mnuDigitalLook_Click);
    item(view, QStringLiteral("Default Look"), "mnuDefaultLook", QKeySequence(Qt::CTRL | Qt::Key_D),
         &frmCalculator::mnuDefaultLook_Click);
}

// --- Focus and events ---

void frmCalculator::FocusWindow()
{
    // With the window itself holding the focus, its key-up handling types digits.
    setFocus();
}

void frmCalculator::FocusCommand1()
{
    Command1->setFocus();
}

// Handles three things for the watched controls: typed keys on Command1, mouse presses on the two
// read-only boxes, and keys that must not keep the focus.
bool frmCalculator::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Command1 && e->type() == QEvent::KeyPress) {
        // The codes tested below are distinct, so at most one branch acts on a press. Both digit
        // ranges map to 0 to 9: 101 - 96 and 53 - 48 each enter "5". Auto-repeated presses count
        // here, unlike in keyReleaseEvent.
        const int code = keycodes::KeyCode(static_cast<QKeyEvent *>(e));
        if (code == 110)
            DecimalPoint();
        if (code == 111)
            Operator(QStringLiteral("/"));
        if (code == 106)
            Operator(QStringLiteral("x"));
        if (code == 109)
            Operator(QStringLiteral("-"));
        if (code == 107)
            Operator(QStringLiteral("+"));
        if (code == 8)
            Backspace();
        if (code >= 96 && code <= 105)
            EnterDigit(QString::number(code - 96));
        if (code >= 48 && code <= 57)
            EnterDigit(QString::number(code - 48));
        // The key still goes on to the button, which is how Enter and Space click it and reach
        // Equals.
        return false;
    }
    if ((watched == display || watched == lbl_app) && e->type() == QEvent::MouseButtonPress) {
        FocusCommand1();
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        // Moved on once the key has finished taking the focus.
        if (watched == XPButton1cmdzero || watched == cmdreciprocal)
            QTimer::singleShot(0, this, &frmCalculator::FocusCommand1);
        else if (watched == cmdmultiply)
            QTimer::singleShot(0, this, &frmCalculator::FocusWindow);
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmCalculator::keyReleaseEvent(QKeyEvent *e)
{
    // Only while the window itself holds the focus: the keys of its controls pass by here.
    if (!hasFocus() || e->isAutoRepeat()) {
        QMainWindow::keyReleaseEvent(e);
        return;
    }
    const int code = keycodes::KeyCode(e);
    if (code == 8)
        Backspace();
    else if (code >= 96 && code <= 105)
        display->setText(display->text() + QString::number(code - 96));
    else if (code >= 48 && code <= 57)
        display->setText(display->text() + QString::number(code - 48));
}

void frmCalculator::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Centres the window on its first showing only, so a window hidden and shown again stays where
    // the user moved it.
    if (!m_Centred && screen()) {
        m_Centred = true;
        ui::CenterOnScreen(this);
    }
}

void frmCalculator::Timer1_Timer()
{
    const QString caption = windowTitle();
    setWindowTitle(caption.mid(1) + caption.left(1));
}

// --- Calculation ---

double frmCalculator::DisplayNumber() const
{
    return numbertext::Value(display->text());
}

// A result out of the range of a double leaves the display as it was.
bool frmCalculator::ShowResult(double value)
{
    // Stops NaN as well as infinity, for example from 1e308 x 10. SquareRoot uses the returned
    // flag to change the indicator only when a result was shown.
    if (!std::isfinite(value))
        return false;
    display->setText(numbertext::Text(value));
    return true;
}

// The indicator's text is also read back: ClearAll and Percent compare it with "M". Code that
// calls setText on the box directly keeps the colour last set here.
void frmCalculator::SetIndicator(const QString &text, const QColor &colour)
{
    lbl_app->setText(text);
    QPalette p = lbl_app->palette();
    p.setColor(QPalette::Text, colour);
    lbl_app->setPalette(p);
}

// A lone "0" is replaced, anything else is extended: "0" and 7 give "7", while "0." and 5 give
// "0.5".
void frmCalculator::EnterDigit(const QString &digit)
{
    if (display->text() != QLatin1String("0"))
        display->setText(display->text() + digit);
    else
        display->setText(digit);
}

// Allows one point in a number; on a fresh display it gives "0.", which EnterDigit then extends.
void frmCalculator::DecimalPoint()
{
    if (!display->text().contains(u'.'))
        display->setText(display->text() + QLatin1Char('.'));
}

void frmCalculator::Backspace()
{
    QString text = display->text();
    text.chop(1);
    display->setText(text); // empty shows "0"
}

// Calculates nothing yet. The display must be read before it is cleared; the textChanged handler
// then shows "0", so the next digit from EnterDigit starts the second operand.
void frmCalculator::Operator(const QString &sign)
{
    dblOperand1 = DisplayNumber();
    strOperator = sign;
    display->clear();
    SetIndicator(sign, Red);
    lbl_app->setToolTip(QStringLiteral("operator been used"));
}

void frmCalculator::Equals()
{
    // The operator and first operand stay, so equals again repeats the operation.
    dblOperand2 = DisplayNumber();
    if (strOperator == QLatin1String("+"))
        ShowResult(dblOperand1 + dblOperand2);
    if (strOperator == QLatin1String("-"))
        ShowResult(dblOperand1 - dblOperand2);
    if (strOperator == QLatin1String("/") && dblOperand2 != 0)
        ShowResult(dblOperand1 / dblOperand2);
    if (strOperator == QLatin1String("x"))
        ShowResult(dblOperand1 * dblOperand2);
}

// Works only after the "/" key and with a non-zero display, and takes the display as a percentage
// of the first operand: 200, "/", 15 gives 200 / 100 * 15 = 30. An "M" in the indicator is left in
// place.
void frmCalculator::Percent()
{
    dblOperand2 = DisplayNumber();
    if (strOperator != QLatin1String("/") || dblOperand2 == 0)
        return;
    ShowResult(dblOperand1 / 100 * dblOperand2);
    if (lbl_app->text() != QLatin1String("M"))
        lbl_app->setText(QStringLiteral("%"));
}

void frmCalculator::SquareRoot()
{
    const double value = DisplayNumber();
    if (value < 0)
        return; // no real root: the display stays
    if (ShowResult(std::sqrt(value)))
        SetIndicator(QStringLiteral("Sq"), Black);
}

void frmCalculator::Reciprocal()
{
    const double value = DisplayNumber();
    // The second test catches values so small that their reciprocal overflows: 1 / 1e-310 is
    // infinite. Zero and such values leave the display and its tool tip unchanged.
    if (value != 0 && std::isfinite(1 / value)) {
        const QString text = numbertext::Text(1 / value);
        // The tool tip holds the whole text, even where the display cuts it at its maximum length.
        display->setToolTip(text);
        display->setText(text);
    }
    FocusCommand1();
}

void frmCalculator::ChangeSign()
{
    ShowResult(-DisplayNumber());
}

// Drops only the number being entered. The first operand and the operator stay, so 12, "+", 5, CE,
// 7, "=" gives 19.
void frmCalculator::ClearEntry()
{
    dblOperand2 = 0;
    display->setText(QStringLiteral("0"));
    FocusWindow();
}

// Resets the pending calculation but not the memory: tmp is untouched, and an "M" in the indicator
// survives while any other sign is removed.
void frmCalculator::ClearAll()
{
    display->setText(QStringLiteral("0"));
    dblOperand1 = 0;
    dblOperand2 = 0;
    strOperator.clear();
    FocusWindow();
    if (lbl_app->text() == QLatin1String("M"))
        SetIndicator(QStringLiteral("M"), Red);
    else
        lbl_app->clear();
}

// Both store keys replace the memory; the clipboard keeps the stored text.
void frmCalculator::MemoryStore()
{
    const QString text = display->text();
    display->selectAll();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    SetIndicator(QStringLiteral("M"), Red);
    tmp->clear();
    tmp->setText(text);
}

void frmCalculator::MemoryRecall()
{
    // With nothing stored, tmp is empty and the display falls back to "0".
    display->setText(tmp->text());
}

void frmCalculator::MemoryClear()
{
    tmp->clear();
    lbl_app->clear();
}

// --- Menus ---

void frmCalculator::mnuCopy_Click()
{
    display->selectAll();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Copies by way of the selection, so selectAll must come first; the text stays selected
    // afterwards.
    clipboard->setText(display->selectedText());
}

void frmCalculator::mnuPaste_Click()
{
    // Pastes only over a fresh "0", so a number already entered is not overwritten. An empty
    // clipboard leaves "0".
    if (display->text() != QLatin1String("0"))
        return;
    display->clear();
    display->setText(QGuiApplication::clipboard()->text()); // at most 32 characters
}

void frmCalculator::mnuMemory_Click()
{
    // Qt toggles a checkable action before it emits triggered, so isChecked already gives the new
    // state.
    tmp->setVisible(mnuMemory->isChecked());
}

void frmCalculator::mnuInsertPicture_Click()
{
    const QString filter = PictureFilter();
    const QString path = PictureDialog()
            ? PictureDialog()(this, filter)
            : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (path.isEmpty())
        return; // cancelled: the look stays
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // Only a file that was read but does not hold a usable image gets this message. Whatever
        // the error, the method returns before the background or colours change.
        if (reader.error() == QImageReader::UnsupportedFormatError
            || reader.error() == QImageReader::InvalidDataError)
            Warn(QStringLiteral("It's Not a picture"));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    SetDisplayColours(Qt::white, Qt::black);
}

void frmCalculator::mnuDigitalLook_Click()
{
    // Looks beside the executable, not in the current directory, which depends on how the program
    // was started.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(DigitalPicture);
    if (!LoadBackground(path))
        Warn(QStringLiteral("Cannot show the digital look: %1 is missing from the program folder "
                            "or is not a picture.")
                     .arg(DigitalPicture));
}

void frmCalculator::mnuDefaultLook_Click()
{
    SetDisplayColours(Qt::white, Qt::black);
    // Removes the picture only; the label stays, so a later picture can be set on it again.
    Image1->clear();
}

// Replaces the background only after the picture has been decoded; on failure the old one stays
// and the caller reports it.
bool frmCalculator::LoadBackground(const QString &path)
{
    const QImage picture = QImageReader(path).read();
    if (picture.isNull())
        return false;
    Image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void frmCalculator::SetDisplayColours(const QColor &background, const QColor &text)
{
    QPalette p = display->palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    display->setPalette(p);
}

void frmCalculator::Warn(const QString &text)
{
    ui::MsgBox(text, ui::Exclamation);
}
