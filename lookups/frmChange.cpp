/*
 * Shows one amount in large red figures in a modal window. The amount lives in the runtime state
 * rather than in the window, and the constructor copies it into the label once. SetCurChange
 * therefore has to run before the window is built; a later call leaves the figure on screen
 * unchanged.
 */
#include "frmChange.h"

#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "shell/RuntimeState.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

db::Currency frmChange::curChange()
{
    return State().curChange;
}

void frmChange::SetCurChange(db::Currency value)
{
    State().curChange = value;
}

frmChange::frmChange(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChange"));
    setWindowTitle(QStringLiteral(" "));
    // No control box: the window closes through OK only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::BoldFont(Label1, 15.75));
    lblChange = new QLabel(this);
    lblChange->setObjectName(QStringLiteral("lblChange"));
    lblChange->setFont(ui::BoldFont(lblChange, 84.75));
    lblChange->setAlignment(Qt::AlignCenter);
    ui::SetTextColor(lblChange, ui::Color(0x000000FF)); // red
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(ui::BoldFont(cmdOK, 15.75));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lblChange);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);

    ui::SetUpForm(this);
    ui::OnClick(cmdOK, [this] { accept(); });

    // Loading resets both captions; a caller that wants other texts sets them afterwards.
    Label1->setText(QStringLiteral("CHANGE"));
    lblChange->setText(db::AmountText(curChange()));
}

void frmChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system sends spontaneous show events, for example on restoring a minimised
    // window; those must not move the window or its focus.
    if (event->spontaneous())
        return;
    // The captions may have been replaced since construction, so the size is worked out now, and
    // before centring, which depends on it.
    adjustSize();
    ui::CenterOnScreen(this);
    cmdOK->setFocus();
}
