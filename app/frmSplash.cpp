/*
 * Builds the whole start-up picture in the constructor: a thin frame around a coloured panel with
 * two centred lines of text. Nothing here closes the window or follows progress, so its lifetime
 * is up to the code that creates it.
 */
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
    // Plain texts in the picture's colours: rich text and a style sheet would lay out a
    // document and build a style before the sign-in can show.
    auto *picture = new QWidget(frame);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setMinimumSize(420, 220);
    QPalette background = picture->palette();
    background.setColor(QPalette::Window, QColor(0xf0, 0xf4, 0xfa));
    picture->setPalette(background);
    // Without this the panel would not paint the palette colour set above.
    picture->setAutoFillBackground(true);
    // Each label is a child of the panel, which deletes it; the point size, weight and text colour
    // come from the call.
    auto text = [picture](const QString &caption, int points, bool bold, QColor colour) {
        auto *label = new QLabel(caption, picture);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPointSize(points);
        font.setBold(bold);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        return label;
    };
    auto *lines = new QVBoxLayout(picture);
    lines->addStretch();
    lines->addWidget(text(QStringLiteral("Cashier System"), 22, true, QColor(0x1f, 0x3f, 0x7f)));
    lines->addWidget(text(QStringLiteral("Loading..."), 11, false, QColor(0x40, 0x40, 0x40)));
    lines->addStretch();
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->addWidget(picture);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The size must be settled before centring, because the centre position depends on the final
    // width and height.
    adjustSize();
    ui::CenterOnScreen(this);
}
