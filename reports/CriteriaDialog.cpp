/*
 * Runs the shared life of a modal criteria dialog and builds the controls such dialogs are made
 * of. A showing goes through showFor: the virtual Form_Load puts the controls back, the opener's
 * set-up changes them, then the dialog is placed, focused and shown. The functions in the criteria
 * namespace make named widgets owned by their parent and later turn the chosen options into texts.
 * A part returned by value is a bundle of pointers, so its copies reach the same widgets. A
 * derived constructor has to build its controls and call bindButtons before the first showing.
 */
#include "CriteriaDialog.h"

#include "controls/DateField.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CollectorCheck.h"
#include "services/CommandGuard.h"
#include "services/clsRevenue.h"
#include "shell/MainWindow.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// There is no parent widget, since one instance may be opened from different windows; showFor
// takes the owner instead. Form_Load is not called here because a virtual call from this
// constructor would not reach the derived class.
CriteriaDialog::CriteriaDialog(const QString &objectName, CloseBox closeBox, Placement placement)
    : QDialog(nullptr)
    , m_closeBox(closeBox)
    , m_placement(placement)
{
    setObjectName(objectName);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::ActsAsCancel)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setModal(true);
    ui::SetUpForm(this);
}

int CriteriaDialog::showFor(QWidget *owner, const std::function<void()> &setUp)
{
    if (!owner)
        owner = shell::ModalOwner();
    m_owner = owner;
    // A failed look-up is shown; the dialog still opens with what did load.
    CommandGuard::Run([this] { Form_Load(); });
    // The set-up follows the loading, otherwise Form_Load would put the defaults back over it. It
    // runs outside the guard, so an exception from it leaves showFor before the dialog is shown.
    if (setUp)
        setUp();
    QRect area;
    if (m_placement == Placement::CentredOnOwner && owner)
        area = owner->window()->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // An area left invalid by the branches above leaves the position alone. Otherwise the centres
    // are matched: a 1920 by 1040 area at 0,0 has its centre at 959,519 and a 400 by 300 dialog at
    // 199,149, so the dialog goes to 760,370.
    if (area.isValid())
        move(area.center() - rect().center());
    if (m_firstFocus)
        m_firstFocus->setFocus();
    return ui::ShowModal(this);
}

void CriteriaDialog::cmdCancel_Click()
{
    cancelResults();
    done(QDialog::Rejected);
}

void CriteriaDialog::bindButtons(QPushButton *cmdView, QPushButton *cmdCancel,
                                 std::function<void()> view)
{
    ui::OnClick(cmdView, std::move(view));
    ui::OnClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::SetCausesValidation(cmdCancel, false);
}

void CriteriaDialog::closeEvent(QCloseEvent *event)
{
    if (m_closeBox == CloseBox::None) {
        event->ignore();
        return;
    }
    // Closing by the close box is a Cancel, so no opener reruns the previous criteria.
    cancelResults();
    // QDialog answers a close of the visible dialog with reject(), so the showing ends as
    // Rejected, as it does after cmdCancel.
    QDialog::closeEvent(event);
}

namespace criteria {

namespace {
constexpr quint32 Red = 0x000000FF;
} // namespace

QString DateText(const QDateEdit *picker)
{
    return picker->date().toString(QStringLiteral("MM/dd/yyyy"));
}

QString FirstOfMonthText(const QDateEdit *picker)
{
    const QDate d = picker->date();
    return d.toString(QStringLiteral("MM")) + QStringLiteral("/01/")
            + d.toString(QStringLiteral("yyyy"));
}

QDate StateDate(const QString &text)
{
    const auto dt = db::ParseDateText(text);
    return dt ? dt->date() : QDate::currentDate();
}

void SetTextColor(QWidget *control, quint32 colour)
{
    // Labels, push buttons and edit boxes draw their text from different palette roles, so the
    // three are set together to suit them alike.
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, ui::Color(colour));
    p.setColor(QPalette::ButtonText, ui::Color(colour));
    p.setColor(QPalette::Text, ui::Color(colour));
    control->setPalette(p);
}

QLabel *Caption(const QString &text, QWidget *parent, bool red, bool bold)
{
    auto *label = new QLabel(text, parent);
    if (red)
        SetTextColor(label, Red);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QDateEdit *DatePicker(const QString &name, QWidget *parent, const QString &format)
{
    auto *picker = new DateField(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(format);
    return picker;
}

QRadioButton *Option(const QString &array, int index, const QString &text, QWidget *parent)
{
    auto *option = new QRadioButton(text, parent);
    // The index becomes part of the object name, as in "optShift(1)". Radio buttons exclude one
    // another among siblings, so the options of one group need a common parent that no other group
    // uses.
    option->setObjectName(QStringLiteral("%1(%2)").arg(array).arg(index));
    return option;
}

QGroupBox *Frame(const QString &name, const QString &title, QWidget *parent, bool redTitle)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    if (redTitle)
        frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    return frame;
}

QPushButton *Button(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise, and Enter in another
    // control could then press it.
    button->setAutoDefault(false);
    return button;
}

void EnterAsTab(QWidget *control)
{
    ui::OnKeyPress(control, [](int &KeyAscii) {
        if (KeyAscii == 13)
            ui::SendTab();
    });
}

bool ValidateDoctorBox(clsRevenue &revenue, QLineEdit *code, QLineEdit *name)
{
    if (code->text().isEmpty()) {
        name->clear();
        return true;
    }
    // A failed look-up ends like an unknown code: found stays false after the message, and the
    // caller is told to keep the user in the box.
    bool found = false;
    try {
        found = revenue.ValidateDoctor(code->text());
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The doctor cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
    }
    if (!found)
        return false;
    // ValidateDoctor leaves what it found in revenue, where Exam() supplies the doctor's name.
    // Writing the code back replaces what was typed by the code revenue holds.
    code->setText(revenue.Code());
    name->setText(revenue.Exam());
    return true;
}

// An option's position in optReportOption is its meaning. SelectedCollector and
// EnableIdForPerEncoder look at index 1, so a further option belongs at the end.
EncoderPart BuildEncoderPart(QWidget *parent, bool withPerShift)
{
    EncoderPart part;
    part.Frame = Frame(QStringLiteral("fraReportOptions"), QStringLiteral("Report Options"), parent,
                       true);
    QStringList texts {QStringLiteral("All Encoders"), QStringLiteral("Per Encoder")};
    if (withPerShift)
        texts << QStringLiteral("Per Shift");
    auto *grid = new QGridLayout(part.Frame);
    auto *options = new QHBoxLayout;
    for (int i = 0; i < texts.size(); ++i) {
        part.optReportOption << Option(QStringLiteral("optReportOption"), i, texts[i], part.Frame);
        options->addWidget(part.optReportOption.last());
    }
    options->addStretch();
    grid->addLayout(options, 0, 0, 1, 2);
    part.txtCollectorID = new QLineEdit(part.Frame);
    part.txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    part.txtCollectorID->setMaxLength(20);
    part.txtCollectorID->setFixedWidth(90);
    part.txtCollectorName = new QLineEdit(part.Frame);
    part.txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    part.txtCollectorName->setReadOnly(true);
    part.txtCollectorName->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(part.txtCollectorID, 1, 0);
    grid->addWidget(part.txtCollectorName, 1, 1);
    ui::UseFocusColor(part.txtCollectorID);
    SetUpCollectorCheck(part.txtCollectorID, part.txtCollectorName);
    return part;
}

void LoadCollector(const EncoderPart &part)
{
    part.txtCollectorID->setText(shell::SignedInEmployeeCode());
    part.txtCollectorName->setText(State().CashierName);
}

QString SelectedCollector(const EncoderPart &part)
{
    return part.optReportOption.value(1)->isChecked() ? part.txtCollectorID->text().trimmed()
                                                      : QString();
}

ShiftPart BuildShiftPart(QWidget *parent)
{
    ShiftPart part;
    part.Frame = Frame(QStringLiteral("fraShift"), QStringLiteral("Shift"), parent, true);
    auto *grid = new QGridLayout(part.Frame);
    part.optShift << Option(QStringLiteral("optShift"), 0, QStringLiteral("All Shifts"), part.Frame)
                  << Option(QStringLiteral("optShift"), 1, QStringLiteral("Specific Shift"),
                            part.Frame);
    grid->addWidget(part.optShift[0], 0, 0);
    grid->addWidget(part.optShift[1], 0, 1);
    part.cmbShift = new QComboBox(part.Frame);
    part.cmbShift->setObjectName(QStringLiteral("cmbShift"));
    part.cmbShift->setEditable(false);
    grid->addWidget(part.cmbShift, 1, 0, 1, 2);
    // The click handler captures these two widget pointers and not part, a local that is gone once
    // the function returns.
    QComboBox *list = part.cmbShift;
    QRadioButton *specific = part.optShift[1];
    for (QRadioButton *option : part.optShift)
        ui::OnClick(option, [list, specific] { list->setEnabled(specific->isChecked()); });
    return part;
}

// The flag behind hold is read at each click, not when the handlers are set, so the caller can
// raise and lower it around its loading. It must therefore outlive the options; null means no
// holding back.
void EnableIdForPerEncoder(const EncoderPart &part, const bool *hold)
{
    QLineEdit *id = part.txtCollectorID;
    QRadioButton *perEncoder = part.optReportOption.value(1);
    for (QRadioButton *option : part.optReportOption)
        ui::OnClick(option, [=] {
            if (!hold || !*hold)
                id->setEnabled(perEncoder->isChecked());
        });
}

// ShiftCodes runs parallel to the list: with codes "A" and "B", entry 1 gives "B". A list without
// a selection has index -1 and gives an empty text, as does an index beyond the codes.
QString ChosenShiftCode(const QComboBox *cmbShift, const QStringList &ShiftCodes, bool chosen)
{
    if (!chosen || cmbShift->currentIndex() < 0)
        return QString();
    return ShiftCodes.value(cmbShift->currentIndex());
}

QString ChosenShiftName(const QComboBox *cmbShift, bool chosen)
{
    if (!chosen || cmbShift->currentIndex() < 0)
        return QString();
    return cmbShift->currentText();
}

} // namespace criteria

void EncoderShiftDialog::PlaceShiftFrameBelow(QWidget *body)
{
    ShiftFrame = criteria::BuildShiftPart(this);
    // The body must have its layout and controls by now, because its size hint decides the rest.
    // With a hint of 400 by 250 the dialog is fixed at that size and the shift frame starts at y
    // 250, just outside; its controls still exist and can be loaded and read.
    const QSize size = body->sizeHint();
    body->setGeometry(0, 0, size.width(), size.height());
    ShiftFrame.Frame->setGeometry(0, size.height(), size.width(),
                                  ShiftFrame.Frame->sizeHint().height());
    setFixedSize(size);
}
