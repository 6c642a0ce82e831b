/*
 * Draws a small looping animation: a timer advances a frame counter, which paintEvent turns into a
 * position. Play restarts from frame 0, and Stop halts the timer as well as hiding the widget.
 */
#include "ctlAnimation.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int Frames = 12;
}

ctlAnimation::ctlAnimation(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // An explicit hide keeps the widget hidden when its parent is shown.
    setVisible(false);
    setFixedSize(sizeHint());
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Twelve frames of 80 ms make a loop of 960 ms.
        m_frame = (m_frame + 1) % Frames;
        update();
    });
}

QSize ctlAnimation::sizeHint() const
{
    return {48, 32};
}

void ctlAnimation::Play()
{
    m_frame = 0;
    show();
    m_timer.start();
}

void ctlAnimation::Stop()
{
    m_timer.stop();
    hide();
}

void ctlAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, 2));
    const double t = double(m_frame) / Frames;
    if (m_kind == Kind::Search) {
        // The glass circles over a sheet.
        p.drawRect(QRectF(14, 4, 20, 24));
        // Frame 3 gives t = 0.25 and the centre (24, 22), straight below the middle of the path.
        const QPointF c(24 + 8 * qCos(2 * M_PI * t), 16 + 6 * qSin(2 * M_PI * t));
        p.setBrush(palette().color(QPalette::Base));
        p.drawEllipse(c, 6, 6);
        p.drawLine(c + QPointF(4, 4), c + QPointF(9, 9));
    } else {
        // A sheet drops into the bin.
        p.drawRect(QRectF(28, 16, 14, 14));
        p.drawRect(QRectF(4 + 26 * t, 2 + 14 * t, 10, 8));
    }
}
