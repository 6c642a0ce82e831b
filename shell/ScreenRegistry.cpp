#include "ScreenRegistry.h"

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
    m_factories.insert(name, std::move(factory));
}

bool ScreenRegistry::Contains(const QString &name) const
{
    return m_factories.contains(name);
}

bool ScreenRegistry::refuse(const QString &name) const
{
    if (m_factories.contains(name))
        return false;
    ui::MsgBox(QStringLiteral("This screen (%1) is not part of this build yet.").arg(name),
               ui::OKOnly | ui::Information);
    return true;
}

bool ScreenRegistry::ShowModal(const QString &name, QWidget *owner, const SetUp &setUp)
{
    if (refuse(name))
        return false;
    QWidget *screen = m_factories.value(name)(owner);
    if (!screen)
        return false;
    if (setUp)
        setUp(screen);
    if (auto *dialog = qobject_cast<QDialog *>(screen)) {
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
        screen->installEventFilter(&watcher);
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        if (screen->isVisible())
            watcher.loop.exec();
        screen->removeEventFilter(&watcher);
    }
    delete screen;
    return true;
}

QWidget *ScreenRegistry::ShowModeless(const QString &name, QWidget *owner, const SetUp &setUp)
{
    if (refuse(name))
        return nullptr;
    QPointer<QWidget> &instance = m_instances[name];
    if (!instance) {
        instance = m_factories.value(name)(owner);
        if (!instance)
            return nullptr;
    }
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

void ScreenRegistry::Close(const QString &name)
{
    if (QWidget *w = Existing(name); w && w->isVisible())
        w->close();
}

void ScreenRegistry::Clear()
{
    for (auto &w : m_instances)
        delete w.data();
    m_instances.clear();
    m_factories.clear();
}
