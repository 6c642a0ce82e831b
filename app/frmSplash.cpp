#include "frmSplash.h"

#include "platform/ui/Display.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setText(QStringLiteral(
            "<div style='font-size:22pt;font-weight:bold;color:#1f3f7f'>Cashier System</div>"
            "<div style='font-size:11pt;color:#404040'>Loading...</div>"));
    picture->setMinimumSize(420, 220);
    picture->setStyleSheet(QStringLiteral("background:#f0f4fa;"));
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->addWidget(picture);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    adjustSize();
    ui::CenterOnScreen(this);
}
