/*
 * Asks for one report date and keeps it as text when the dialog is accepted. Form_Load starts the
 * box at the server date, and Show passes the opener's set-up on to the base class.
 */
#include "frmSelectDate.h"

#include "platform/ui/Keys.h"
#include "shell/RuntimeState.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using namespace criteria;

frmSelectDate::frmSelectDate()
    : PeriodPicker(QStringLiteral("frmSelectDate"), QStringLiteral("Select Date"))
{
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("MM/dd/yyyy"));
    Label1 = addField(QStringLiteral("Report Date:"), dtpReportDate, QStringLiteral("Label1"));
    // Enter anywhere presses View.
    ui::SetDefaultButton(this, cmdView);
    finish([this] {
        m_selectedDate = DateText(dtpReportDate);
        done(QDialog::Accepted);
    });
}

int frmSelectDate::Show(QWidget *owner, const std::function<void(frmSelectDate &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmSelectDate::Form_Load()
{
    // Both captions are written again at load because a set-up may have relabelled them in an
    // earlier showing.
    Label1->setText(QStringLiteral("Report Date:"));
    cmdView->setText(QStringLiteral("&View Report"));
    dtpReportDate->setDate(StateDate(State().ServerDate));
}
