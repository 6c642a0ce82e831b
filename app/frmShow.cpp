/*
 * Paints a plain backdrop with one caption and keeps it positioned in the upper half of the
 * screen. Both the show handler and the general event handler go through place(), so the window
 * returns to its spot when it is shown and whenever it is activated.
 */
#include "frmShow.h"

#include "platform/ui/Display.h"
#include "services/Module2.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>

frmShow::frmShow(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmShow"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::Color(0x00E0E0E0));
    setPalette(p);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setText(QStringLiteral(
            "<div style='font-size:40pt;font-weight:bold;color:#9aa7b8'>Cashier System</div>"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    // Sizes are given in twips, 1440 to the inch: 9000 by 4500 is 600 by 300 pixels at 96 dpi.
    resize(ui::TwipsToPixels(9000), ui::TwipsToPixels(4500));
}

void frmShow::place()
{
    // Inside the main window the frame around it is what moves.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    Module2::CenterFormTop(frame);
    // The x just set is kept and the bottom edge goes to mid-screen: a 300-pixel frame on a
    // 1080-pixel screen gets y = 240.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        frame->move(frame->x(), screen->geometry().height() / 2 - frame->height());
}

void frmShow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    place();
}

bool frmShow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        place();
    return QWidget::event(event);
}
