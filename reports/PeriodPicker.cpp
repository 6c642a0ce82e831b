/*
 * Builds the common frame of the period pickers. The constructor lays out an empty field area, a
 * line and the two buttons; addField then appends captioned rows to that area, and finish connects
 * the buttons to the dialog's own action. A derived dialog adds its rows in the order they should
 * appear, since each goes below the last.
 */
#include "PeriodPicker.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace criteria;

PeriodPicker::PeriodPicker(const QString &objectName, const QString &caption)
    : CriteriaDialog(objectName, CloseBox::ActsAsCancel, Placement::CentredOnScreen)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    // Nested in the outer layout ahead of the line and the buttons, so rows added later still land
    // above them.
    m_fields = new QVBoxLayout;
    outer->addLayout(m_fields);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    // The window keeps to the layout's size hint: it grows with each added row, and the user
    // cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    ui::SetCancelButton(this, cmdCancel);
}

QLabel *PeriodPicker::addField(const QString &caption, QWidget *control, const QString &labelName)
{
    return addField(caption, QList<QWidget *> {control}, labelName);
}

QLabel *PeriodPicker::addField(const QString &caption, const QList<QWidget *> &controls,
                               const QString &labelName)
{
    QLabel *label = Caption(caption, this, false, true);
    if (!labelName.isEmpty())
        label->setObjectName(labelName);
    m_fields->addWidget(label);
    auto *row = new QHBoxLayout;
    for (QWidget *control : controls)
        row->addWidget(control);
    m_fields->addLayout(row);
    // The first control of the first row wins. An empty list yields null here, which leaves the
    // choice to the next row.
    if (!m_firstFocus)
        m_firstFocus = controls.value(0);
    return label;
}

void PeriodPicker::finish(std::function<void()> view)
{
    bindButtons(cmdView, cmdCancel, std::move(view));
}
