// The keys of a window shown inside the main window: its own Alt+letters and its
// tab pages.
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>

namespace ui {

namespace {

bool mnemonicOf(const QString &text, const QKeySequence &typed)
{
    return !text.isEmpty() && QKeySequence::mnemonic(text) == typed;
}

// Alt+letter typed inside the window: its own visible button, else its own menu bar's
// menu, before the main window's menu bar sees the key.
class OwnMnemonics : public QObject
{
public:
    explicit OwnMnemonics(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_swallow) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == m_swallow) {
                m_swallow = 0;
                return true; // the letter of a mnemonic already acted on
            }
        }
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *focus = QApplication::focusWidget();
        if (!focus || watched != focus || (focus != m_window && !m_window->isAncestorOf(focus)))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || key->key() > 0xff
            || !QChar(key->key()).isLetterOrNumber())
            return false;
        const QKeySequence typed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
        for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || !button->isEnabled() || !mnemonicOf(button->text(), typed))
                continue;
            key->accept();
            m_swallow = key->key();
            QPointer<QAbstractButton> pressed(button);
            if (button->focusPolicy() != Qt::NoFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            // A field that refused to be left keeps the focus, and the button waits.
            if (pressed && (pressed->focusPolicy() == Qt::NoFocus || pressed->hasFocus()))
                pressed->click();
            return true;
        }
        for (QMenuBar *bar : m_window->findChildren<QMenuBar *>()) {
            if (!bar->isVisible())
                continue;
            for (QAction *menu : bar->actions()) {
                if (!menu->isVisible() || !menu->isEnabled() || !mnemonicOf(menu->text(), typed))
                    continue;
                key->accept();
                m_swallow = key->key();
                bar->setActiveAction(menu);
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    int m_swallow = 0;
};

// The page after (or before) the current one, wrapping round, skipping disabled pages,
// with the focus on its first field.
void turnPage(QTabWidget *tabs, int step)
{
    const int count = tabs->count();
    if (count < 2)
        return;
    int page = tabs->currentIndex();
    for (int i = 0; i < count; ++i) {
        page = (page + step + count) % count;
        if (tabs->isTabEnabled(page) && tabs->isTabVisible(page))
            break;
    }
    if (page == tabs->currentIndex())
        return;
    tabs->setCurrentIndex(page);
    QWidget *container = tabs->currentWidget();
    for (QWidget *w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    tabs->setFocus(Qt::TabFocusReason);
}

} // namespace

void UseOwnMnemonics(QWidget *window)
{
    new OwnMnemonics(window);
}

void PageKeys(QTabWidget *tabs)
{
    for (const auto &[key, step] : {std::pair {Qt::Key_PageDown, 1}, std::pair {Qt::Key_PageUp, -1}}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), tabs);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs,
                         [tabs, step = step] { turnPage(tabs, step); });
    }
}

} // namespace ui
