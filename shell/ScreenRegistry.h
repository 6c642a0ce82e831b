#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QWidget;

// The screens other areas build, by name ("frmDataEntry"). Each area registers its
// screens once at start-up; the main window opens them by name. A screen that is not
// registered yet says so when opened.
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *owner)>;
    using SetUp = std::function<void(QWidget *screen)>;

    static ScreenRegistry &Instance();

    void Register(const QString &name, Factory factory);
    // A screen class made with its owner as the parent: Register<frmPassword>("frmPassword").
    template<class Screen> void Register(const QString &name)
    {
        Register(name, [](QWidget *owner) -> QWidget * { return new Screen(owner); });
    }
    bool Contains(const QString &name) const;
    // A new instance of the screen, owned by the caller; nullptr when not registered.
    QWidget *Create(const QString &name, QWidget *owner = nullptr) const;

    // What the caller reads of a modal screen after it closed and before it is destroyed:
    // its public results (OKCharge, Valid, ResultCode), as properties or through its class.
    using ReadBack = std::function<void(QWidget *screen)>;

    // A modal screen: created, set up, shown until it closes, read back, then destroyed.
    // Returns false when the screen is not part of this build.
    bool ShowModal(const QString &name, QWidget *owner, const SetUp &setUp = {},
                   const ReadBack &readBack = {});
    // The one application-wide instance of a modeless screen: created on first use as a
    // window of its own beside the main window (whatever its widget class), set up, shown
    // and brought to the front. nullptr when not part of this build.
    QWidget *ShowModeless(const QString &name, QWidget *owner, const SetUp &setUp = {});
    // The instance of a modeless screen when it exists, else nullptr.
    QWidget *Existing(const QString &name) const;
    bool IsShown(const QString &name) const;
    // Closes the modeless screen when it is shown (its own close handling runs).
    void Close(const QString &name);
    // True while Close closes the screen: its close handling can tell the program's close
    // (F9, the toolbar) from the user's (the window's close box).
    static bool IsClosedByProgram(const QWidget *screen);

    // Back to no screens (tests).
    void Clear();

    // The message of a part the build does not have yet: "This screen (frmRefund) is not
    // part of this build yet." for kind "screen" and name "frmRefund".
    static void SayNotBuilt(const QString &kind, const QString &name);

private:
    bool refuse(const QString &name) const;

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_instances;
    QSet<QString> m_deleteOnClose; // modeless screens that delete themselves on closing
};
