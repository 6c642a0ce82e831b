/*
 * Makes icons that fetch the application style's picture on first use. StandardIcon wraps an
 * engine in a QIcon, which owns it; painting, measuring and pixmap requests all go through icon(),
 * which asks the style once and keeps the result.
 */
#include "StandardIcon.h"

#include <QApplication>
#include <QIconEngine>

namespace ui {

namespace {

class StandardIconEngine final : public QIconEngine
{
public:
    explicit StandardIconEngine(QStyle::StandardPixmap picture)
        : m_picture(picture)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new StandardIconEngine(m_picture); }
    // Answered without a lookup, so that testing an icon for null does not fetch the picture.
    bool isNull() override { return false; }

private:
    const QIcon &icon()
    {
        // A flag, not a null test on m_icon: a style without this picture returns a null icon and
        // would otherwise be asked again at each draw.
        if (!m_looked) {
            m_icon = QApplication::style()->standardIcon(m_picture);
            m_looked = true;
        }
        return m_icon;
    }

    QStyle::StandardPixmap m_picture;
    QIcon m_icon;
    bool m_looked = false;
};

} // namespace

QIcon StandardIcon(QStyle::StandardPixmap picture)
{
    return QIcon(new StandardIconEngine(picture));
}

} // namespace ui
