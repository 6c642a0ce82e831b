/*
 * Creates screens by name from registered factories and shows them modally or modelessly. A modal
 * screen is made anew for each call and deleted at its end; a modeless one is kept in m_instances
 * and reused. Both are held through QPointer, since a screen may delete itself on closing. A name
 * has to be registered before it can be shown.
 */
#include "ScreenRegistry.h"

#include "platform/ui/ModalOwner.h"
#include "platform/ui/MsgBox.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

ScreenRegistry &ScreenRegistry::Instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::Register(const QString &name, Factory factory)
{
    // A second registration under the same name replaces the factory, but a modeless instance
    // already made stays.
    m_factories.insert(name, std::move(factory));
}

bool ScreenRegistry::Contains(const QString &name) const
{
    return m_factories.contains(name);
}

QWidget *ScreenRegistry::Create(const QString &name, QWidget *owner) const
{
    const auto factory = m_factories.constFind(name);
    return factory == m_factories.cend() ? nullptr : (*factory)(owner);
}

// True means that the name is unknown and the user was told; Create() returns nullptr silently
// instead.
bool ScreenRegistry::refuse(const QString &name) const
{
    if (m_factories.contains(name))
        return false;
    SayNotBuilt(QStringLiteral("screen"), name);
    return true;
}

void ScreenRegistry::SayNotBuilt(const QString &kind, const QString &name)
{
    ui::MsgBox(QStringLiteral("This %1 (%2) is not part of this build yet.").arg(kind, name),
               ui::OKOnly | ui::Information);
}

bool ScreenRegistry::ShowModal(const QString &name, QWidget *owner, const SetUp &setUp,
                               const ReadBack &readBack)
{
    if (refuse(name))
        return false;
    QPointer<QWidget> screen = m_factories.value(name)(owner);
    // Deleted on every way out, a failing set-up or read-back included, unless it deleted
    // itself on closing.
    struct Discard
    {
        QPointer<QWidget> &screen;
        ~Discard() { delete screen.data(); }
    } discard {screen};
    if (!screen)
        return false;
    screen->setWindowFlag(Qt::Window);
    if (setUp)
        setUp(screen);
    if (auto *dialog = qobject_cast<QDialog *>(screen.data())) {
        ui::ShowModal(dialog);
    } else {
        // A plain window shown modally: wait until it hides.
        struct HideWatcher : QObject
        {
            QEventLoop loop;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Hide)
                    loop.quit();
                return false;
            }
        } watcher;
        ui::GiveBackActivation giveBack;
        screen->installEventFilter(&watcher);
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        // A screen that closes itself while being shown has already sent its Hide event, and
        // quitting a loop that is not yet running has no effect; exec() would then wait with
        // nothing left to end it.
        if (screen->isVisible())
            watcher.loop.exec();
        if (screen)
            screen->removeEventFilter(&watcher);
    }
    // A screen that deleted itself is not read back. The result is still true: it tells that the
    // screen was shown, not that the user accepted it.
    if (readBack && screen)
        readBack(screen);
    return true;
}

QWidget *ScreenRegistry::ShowModeless(const QString &name, QWidget *owner, const SetUp &setUp)
{
    if (refuse(name))
        return nullptr;
    QPointer<QWidget> &instance = m_instances[name];
    // A screen that deletes itself on closing is on its way out once closed: a new one
    // loads afresh.
    // (Qt clears the attribute as it closes, so it is noted when the screen is made.)
    if (instance && m_deleteOnClose.contains(name) && !instance->isVisible())
        instance = nullptr;
    if (!instance) {
        // The owner counts only here; a reused instance keeps the one it was made with.
        instance = m_factories.value(name)(owner);
        if (!instance)
            return nullptr;
        if (instance->testAttribute(Qt::WA_DeleteOnClose))
            m_deleteOnClose.insert(name);
        else
            m_deleteOnClose.remove(name);
        // A child widget of the owner would be drawn inside it.
        instance->setWindowFlag(Qt::Window);
    }
    // Runs at every call, for a reused instance too.
    if (setUp)
        setUp(instance);
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

QWidget *ScreenRegistry::Existing(const QString &name) const
{
    return m_instances.value(name).data();
}

bool ScreenRegistry::IsShown(const QString &name) const
{
    QWidget *w = Existing(name);
    return w && w->isVisible();
}

namespace {

const char ClosedByProgram[] = "closedByProgram";

} // namespace

void ScreenRegistry::Close(const QString &name)
{
    QPointer<QWidget> w = Existing(name);
    if (!w || !w->isVisible())
        return;
    // Set only while close() runs, so the screen's own closing code can ask IsClosedByProgram().
    // If the screen survives, the mark is removed, or a later close by the user would look like
    // one by the program.
    w->setProperty(ClosedByProgram, true);
    w->close();
    if (w)
        w->setProperty(ClosedByProgram, QVariant());
}

bool ScreenRegistry::IsClosedByProgram(const QWidget *screen)
{
    return screen->property(ClosedByProgram).toBool();
}

void ScreenRegistry::Clear()
{
    for (auto &w : m_instances)
        delete w.data();
    // From here on every name is unknown until it is registered again.
    m_instances.clear();
    m_factories.clear();
    m_deleteOnClose.clear();
}
