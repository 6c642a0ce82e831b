// Screens opened by name: what the caller reads back of a modal screen, and where
// modeless screens go.
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// A dialog with a result the caller reads after it closed, as the supervisor checks do.
class ResultDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool Valid READ Valid)

public:
    explicit ResultDialog(QWidget *owner)
        : QDialog(owner)
    {
        // The same text as the name this dialog is registered and expected under in the cases
        // below.
        setObjectName(QStringLiteral("frmResult"));
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        connect(ok, &QPushButton::clicked, this, [this] {
            m_valid = true;
            accept();
        });
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        // Without a layout both buttons would start at the dialog's top left corner, one over the
        // other.
        cancel->move(0, 40);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Exposed as the property Valid, so a caller holding only a QWidget pointer reads it by name
    // without a cast.
    bool Valid() const { return m_valid; }

private:
    bool m_valid = false;
};

// A plain widget class used as a screen: it closes itself from its button.
class PlainScreen : public QWidget
{
public:
    explicit PlainScreen(QWidget *owner)
        : QWidget(owner)
    {
        setObjectName(QStringLiteral("frmPlain"));
        auto *close = new QPushButton(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("cmdClose"));
        // Closing only hides the widget unless WA_DeleteOnClose is set, so ResultCode can still be
        // read afterwards. The call needs `this->` because the local button pointer `close` hides
        // the method's name.
        connect(close, &QPushButton::clicked, this, [this] {
            ResultCode = 7;
            this->close();
        });
    }
    int ResultCode = 0;
};

} // namespace

// Each case registers a screen under a name, scripts the answer to whatever will open, opens it
// through the registry and checks what came back. The registry and the owner window are shared by
// all cases, so a case relies on nothing registered by another.
class tst_screenregistry : public QObject
{
    Q_OBJECT

    QWidget owner;
    ScreenRegistry &screens = ScreenRegistry::Instance();

private slots:
    void init()
    {
        // Runs before each case and each data row. The name frmResult is registered by several
        // cases, once with a factory of its own, so earlier registrations must be gone.
        screens.Clear();
        owner.resize(400, 300);
        owner.show();
    }
    void cleanup() { screens.Clear(); }

    void aModalScreensResultsAreReadAfterItClosed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("valid");
        QTest::newRow("OK") << "cmdOK" << true;
        QTest::newRow("Cancel") << "cmdCancel" << false;
    }

    void aModalScreensResultsAreReadAfterItClosed()
    {
        QFETCH(QString, button);
        QFETCH(bool, valid);
        screens.Register<ResultDialog>(QStringLiteral("frmResult"));
        ui::testing::UiScript script;
        // The answer is scripted first because ShowModal returns only after the screen has closed.
        script.ExpectDialog(QStringLiteral("frmResult"),
                            [button](QWidget *d) { ui::testing::Press(d, button); });
        QPointer<QWidget> shown;
        // Starts as true so that a read-back that never ran fails the check below.
        bool wasVisible = true;
        QVariant result;
        // The result tells that the screen was opened, not how it was closed: the Cancel row
        // expects true here as well, and false only from Valid.
        QVERIFY(screens.ShowModal(QStringLiteral("frmResult"), &owner, {}, [&](QWidget *screen) {
            shown = screen;
            wasVisible = screen->isVisible();
            result = screen->property("Valid");
        }));
        QVERIFY(script.Done());
        QVERIFY(!wasVisible); // read after closing
        QCOMPARE(result, QVariant(valid));
        QVERIFY(shown.isNull()); // and destroyed after the read-back
    }

    // PlainScreen sets no window flag, so with a parent it would normally be embedded in it;
    // opened modally it must still be a top-level window.
    void aPlainWidgetIsAModalWindowOfItsOwn()
    {
        screens.Register<PlainScreen>(QStringLiteral("frmPlain"));
        ui::testing::UiScript script;
        bool window = false;
        script.ExpectDialog(QStringLiteral("frmPlain"), [&window](QWidget *w) {
            window = w->isWindow();
            ui::testing::Press(w, QStringLiteral("cmdClose"));
        });
        int code = 0;
        QVERIFY(screens.ShowModal(QStringLiteral("frmPlain"), &owner, {}, [&code](QWidget *screen) {
            // The cast holds because the name was registered with PlainScreen just above. The 7 is
            // set only by the button's handler, so it also proves the press arrived.
            code = static_cast<PlainScreen *>(screen)->ResultCode;
        }));
        QVERIFY(script.Done());
        QVERIFY(window);
        QCOMPARE(code, 7);
        QVERIFY(!owner.findChild<PlainScreen *>());
    }

    void aScreenIsDestroyedWhenTheReadBackFails()
    {
        screens.Register<ResultDialog>(QStringLiteral("frmResult"));
        ui::testing::UiScript script;
        script.ExpectDialog(QStringLiteral("frmResult"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdOK")); });
        QPointer<QWidget> shown;
        // The exception must pass through ShowModal to its caller. That it arrives proves the
        // read-back ran and set `shown`, so the null pointer checked below means the screen was
        // destroyed.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 screens.ShowModal(QStringLiteral("frmResult"), &owner, {},
                                                   [&shown](QWidget *screen) {
                                                       shown = screen;
                                                       throw std::runtime_error("read-back");
                                                   }));
        QVERIFY(script.Done());
        QVERIFY(shown.isNull());
    }

    // With WA_DeleteOnClose there may be no screen left to read, so the callback must be skipped,
    // while ShowModal still reports success.
    void aScreenThatDeletesItselfOnClosingIsNotReadBack()
    {
        screens.Register(QStringLiteral("frmResult"), [](QWidget *owner) -> QWidget * {
            auto *d = new ResultDialog(owner);
            d->setAttribute(Qt::WA_DeleteOnClose);
            return d;
        });
        ui::testing::UiScript script;
        script.ExpectDialog(QStringLiteral("frmResult"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdOK")); });
        bool read = false;
        QVERIFY(screens.ShowModal(QStringLiteral("frmResult"), &owner, {},
                                  [&read](QWidget *) { read = true; }));
        QVERIFY(script.Done());
        QVERIFY(!read);
    }

    void aModelessScreenIsAWindowBesideItsOwner()
    {
        screens.Register<PlainScreen>(QStringLiteral("frmPlain"));
        QWidget *first = screens.ShowModeless(QStringLiteral("frmPlain"), &owner);
        QVERIFY(first);
        QVERIFY(first->isWindow());
        QVERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), &owner); // it goes with its owner
        // One instance: the second opening brings the same one back.
        first->close();
        // Closing only hid the screen, so the same pointer comes back, visible again.
        QCOMPARE(screens.ShowModeless(QStringLiteral("frmPlain"), &owner), first);
        QVERIFY(screens.IsShown(QStringLiteral("frmPlain")));
    }

    void aModelessScreenThatDeletesItselfOpensAfresh()
    {
        screens.Register(QStringLiteral("frmOwnLife"), [](QWidget *parent) -> QWidget * {
            auto *screen = new PlainScreen(parent);
            screen->setAttribute(Qt::WA_DeleteOnClose);
            return screen;
        });
        // A QPointer, since this screen is deleted during the case and a plain pointer would be
        // left dangling.
        QPointer<QWidget> first = screens.ShowModeless(QStringLiteral("frmOwnLife"), &owner);
        first->close(); // its deletion is still to come
        // WA_DeleteOnClose deletes through the event loop, so the closed screen may still exist
        // here; the registry must make a new one rather than return it.
        QWidget *second = screens.ShowModeless(QStringLiteral("frmOwnLife"), &owner);
        QVERIFY(second != first.data());
        // Runs the event loop until the first screen is gone. Only then do the next checks show
        // that its late deletion leaves the second one registered as the open screen.
        QTRY_VERIFY(!first);
        QCOMPARE(screens.Existing(QStringLiteral("frmOwnLife")), second);
        QVERIFY(screens.IsShown(QStringLiteral("frmOwnLife")));
    }

    // An unregistered name gives a message box and false, and the read-back is not called.
    void aScreenNotInTheBuildSaysSo()
    {
        ui::testing::UiScript script;
        script.ExpectBox(QStringLiteral("This screen (frmMissing) is not part of this build yet."),
                         ui::Answer::OK);
        bool read = false;
        QVERIFY(!screens.ShowModal(QStringLiteral("frmMissing"), &owner, {},
                                   [&read](QWidget *) { read = true; }));
        QVERIFY(script.Done());
        QVERIFY(!read);
    }
};

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT classes are defined in this source file, not in a header.
QTEST_MAIN(tst_screenregistry)
#include "tst_screenregistry.moc"
