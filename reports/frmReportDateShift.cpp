/*
 * Asks for a report date, an encoder and a shift, with check boxes for the report's variants, and
 * for one client also for a month range and five weekly amounts. The normal part and the weekly
 * frame are stacked by fixed positions, and the height of the dialog alone decides whether the
 * weekly frame can be seen. Form_Load resets the widgets and picks the height by client name;
 * setUp then shows what a particular report needs. View reads every field, seen or not, into the
 * m_ fields before it closes the dialog.
 */
#include "frmReportDateShift.h"

#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "services/LoadShifts.h"
#include "shell/RuntimeState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace criteria;

namespace {

// Red lies in the low byte and blue in the third, the reverse of Qt's QRgb, where 0x000000FF would
// be blue. The values are meant for SetTextColor and not for a QColor.
constexpr quint32 Red = 0x000000FF;
constexpr quint32 Blue = 0x00FF0000;

const QStringList WeekLabels {QStringLiteral("1st Week"), QStringLiteral("2nd Week"),
                              QStringLiteral("3rd Week"), QStringLiteral("4th Week"),
                              QStringLiteral("5th Week")};

QCheckBox *check(const QString &name, const QString &text, QWidget *parent, quint32 colour)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    SetTextColor(box, colour);
    return box;
}

} // namespace

frmReportDateShift::frmReportDateShift()
    : EncoderShiftDialog(QStringLiteral("frmReportDateShift"), CloseBox::None,
                         Placement::CentredOnOwner)
{
    setWindowTitle(QStringLiteral(" "));
    // The weekly frame lies below the normal bottom edge; only a taller dialog shows it.
    m_body = new QWidget(this);
    Label1 = Caption(QStringLiteral("Report Date:"), m_body, true);
    dtpReportDate
            = DatePicker(QStringLiteral("dtpReportDate"), m_body, QStringLiteral("MM/dd/yyyy"));
    Label2 = Caption(QStringLiteral("to"), m_body);
    Label2->setObjectName(QStringLiteral("Label2"));
    dtpEndDate = DatePicker(QStringLiteral("dtpEndDate"), m_body, QStringLiteral("MM/dd/yyyy"));
    chkDetail = check(QStringLiteral("chkDetail"), QStringLiteral("Detailed"), m_body, Blue);
    // font() gives no access for changes, so a copy is altered and set back.
    QFont bold = chkDetail->font();
    bold.setBold(true);
    chkDetail->setFont(bold);
    Encoder = BuildEncoderPart(m_body, false);
    ShiftFrame = BuildShiftPart(m_body);
    chkCard = check(QStringLiteral("chkCard"), QStringLiteral("Include Card Percentage and WTax"),
                    m_body, Red);
    chkWithOD = check(QStringLiteral("chkWithOD"), QStringLiteral("Include Over Deposit"), m_body,
                      Red);
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View"), m_body);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), m_body);

    auto *grid = new QGridLayout(m_body);
    grid->setVerticalSpacing(4);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(chkDetail, 0, 3);
    grid->addWidget(dtpReportDate, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(dtpEndDate, 1, 2);
    grid->addWidget(Encoder.Frame, 2, 0, 1, 2);
    grid->addWidget(ShiftFrame.Frame, 2, 2, 1, 2);
    grid->addWidget(chkCard, 3, 0, 1, 4);
    grid->addWidget(chkWithOD, 4, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 4);

    // A child of the dialog and not of m_body, whose layout would otherwise have to make room for
    // it.
    frmFurdil = Frame(QStringLiteral("frmFurdil"), QString(), this, false);
    auto *weekly = new QGridLayout(frmFurdil);
    dtpMonthStart
            = DatePicker(QStringLiteral("dtpMonthStart"), frmFurdil, QStringLiteral("MM/dd/yyyy"));
    dtpMonthEnd
            = DatePicker(QStringLiteral("dtpMonthEnd"), frmFurdil, QStringLiteral("MM/dd/yyyy"));
    weekly->addWidget(Caption(QStringLiteral("Monthly Report Date:"), frmFurdil, true), 0, 0, 1, 3);
    weekly->addWidget(dtpMonthStart, 1, 0);
    weekly->addWidget(Caption(QStringLiteral("to"), frmFurdil), 1, 1);
    weekly->addWidget(dtpMonthEnd, 1, 2);
    weekly->addWidget(Caption(QStringLiteral("Weekly Report Date:"), frmFurdil, true), 2, 0, 1, 3);
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLineEdit(frmFurdil);
        // The number in the name runs from 4 to 8 while the list position runs from 0 to 4: the
        // label of the first week is txtWeek1(4) at position 0.
        label->setObjectName(QStringLiteral("txtWeek1(%1)").arg(i + 4));
        auto *amount = new QLineEdit(frmFurdil);
        amount->setObjectName(QStringLiteral("txtWeek(%1)").arg(i));
        amount->setAlignment(Qt::AlignRight);
        weekly->addWidget(label, 3 + i, 0);
        weekly->addWidget(amount, 3 + i, 2);
        txtWeek1 << label;
        txtWeek << amount;
        // Digits and points only; control keys pass. The whole text is selected on entry,
        // so typing replaces it.
        ui::OnKeyPress(amount, [](int &KeyAscii) {
            if (KeyAscii >= 32 && KeyAscii != '.' && (KeyAscii < '0' || KeyAscii > '9'))
                KeyAscii = 0;
        });
        // The selection waits for the event loop, because the mouse press that brings the focus
        // would clear it again if it were made at once. With amount as the timer's context,
        // nothing runs if the box is gone by then.
        ui::OnGotFocus(amount, [amount] { QTimer::singleShot(0, amount, &QLineEdit::selectAll); });
    }

    // Both parts get the wider of the two widths, so neither is cut at the side. At 15 twips to a
    // pixel the normal part is 250 pixels high, and the weekly frame starts at 250 and takes the
    // other 258 of 508.
    const int width = qMax(m_body->sizeHint().width(), frmFurdil->sizeHint().width());
    const int normal = ui::TwipsToPixels(NormalHeightTwips);
    m_body->setGeometry(0, 0, width, normal);
    frmFurdil->setGeometry(0, normal, width, ui::TwipsToPixels(WeeklyHeightTwips) - normal);
    setFixedSize(width, normal);

    EnterAsTab(dtpReportDate);
    EnableIdForPerEncoder(Encoder);
    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = dtpReportDate;
}

int frmReportDateShift::Show(QWidget *owner, const std::function<void(frmReportDateShift &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportDateShift::Form_Load()
{
    // The layout's state
    Label2->hide();
    dtpEndDate->hide();
    chkDetail->setText(QStringLiteral("Detailed"));
    chkDetail->setChecked(false);
    chkDetail->show();
    chkCard->hide();
    chkCard->setChecked(true);
    chkWithOD->hide();
    chkWithOD->setChecked(false);
    optReportOption[1]->setChecked(true);
    optShift[0]->setChecked(true);
    // Set directly, since option 1 may already be checked and its setChecked then signals nothing.
    txtCollectorID->setEnabled(true);
    for (int i = 0; i < 5; ++i) {
        txtWeek[i]->setText(QStringLiteral("0"));
        txtWeek1[i]->setText(WeekLabels[i]);
    }
    // Takes back the tall height of an earlier showing; the client test at the end may set it
    // again.
    setFixedHeight(ui::TwipsToPixels(NormalHeightTwips));

    const RuntimeState &st = State();
    // For IPU the box stays hidden but checked, so Card is true unless setUp or the user changes
    // it. For other clients it starts as false.
    if (st.ClientName != QLatin1String("IPU")) {
        chkCard->setChecked(false);
        chkCard->hide();
    }
    const QDate cutOff = StateDate(st.CutOffDate);
    for (QDateEdit *picker : {dtpReportDate, dtpEndDate, dtpMonthStart, dtpMonthEnd})
        picker->setDate(cutOff);
    LoadCollector(Encoder);
    LoadShifts(cmbShift, ShiftCodes, ShiftListKind::OvernightHalves);
    if (cmbShift->count() > 0)
        cmbShift->setCurrentIndex(0);
    cmbShift->setEnabled(optShift[1]->isChecked());
    if (st.ClientName == QLatin1String("FURDIL"))
        setFixedHeight(ui::TwipsToPixels(WeeklyHeightTwips));
}

double frmReportDateShift::AmountOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

void frmReportDateShift::cmdView_Click()
{
    const bool specific = optShift[1]->isChecked();
    m_selectedDate = DateText(dtpReportDate);
    // A hidden end date still holds the cut-off date, so EndDate has a meaning only for a report
    // that showed the field.
    m_endDate = DateText(dtpEndDate);
    m_selectedCollector = criteria::SelectedCollector(Encoder);
    m_shift = ChosenShiftCode(cmbShift, ShiftCodes, specific);
    m_shiftName = ChosenShiftName(cmbShift, specific);
    m_card = chkCard->isChecked();
    m_detailed = chkDetail->isChecked();
    m_withOD = chkWithOD->isChecked();
    m_startMonth = DateText(dtpMonthStart);
    m_endMonth = DateText(dtpMonthEnd);
    // The getters don't follow the positions throughout: amounts 0 to 3 come out as Week1 to Week4
    // and amount 4 as Week10, while labels 0 to 4 come out as Week5 to Week9.
    for (int i = 0; i < 5; ++i) {
        m_amounts[i] = AmountOf(txtWeek[i]->text());
        m_labels[i] = txtWeek1[i]->text();
    }
    // Comes last, because it ends the modal showing and the caller may read the results right
    // after.
    done(QDialog::Accepted);
}
