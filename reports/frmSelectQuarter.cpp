/*
 * Asks for a quarter and a year and works out the quarter's number, first day and last day.
 * Form_Load starts both boxes from the server date.
 */
#include "frmSelectQuarter.h"

#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QDateEdit>

using namespace criteria;

frmSelectQuarter::frmSelectQuarter()
    : PeriodPicker(QStringLiteral("frmSelectQuarter"), QStringLiteral("Select Quarter"))
{
    cboQuarter = new QComboBox(this);
    cboQuarter->setObjectName(QStringLiteral("cboQuarter"));
    cboQuarter->addItems({QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                          QStringLiteral("4th")});
    dtpReportDate = DatePicker(QStringLiteral("dtpReportDate"), this, QStringLiteral("yyyy"));
    addField(QStringLiteral("Report Quarter:"), {cboQuarter, dtpReportDate});
    finish([this] {
        const int quarter = cboQuarter->currentIndex() + 1;
        // The number is the first character of the item text, "3" from "3rd", so each item has to
        // begin with its digit.
        m_selectedQuarter = cboQuarter->currentText().left(1);
        // Quarters 1 to 4 start in months 1, 4, 7 and 10. The 3rd of 2024 starts on 07/01/2024 and
        // ends a day before 1 October, on 09/30/2024.
        const QDate start(dtpReportDate->date().year(), 3 * quarter - 2, 1);
        m_startDate = start.toString(QStringLiteral("MM/dd/yyyy"));
        m_endDate = start.addMonths(3).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
        done(QDialog::Accepted);
    });
}

int frmSelectQuarter::Show(QWidget *owner, const std::function<void(frmSelectQuarter &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmSelectQuarter::Form_Load()
{
    const QDate server = StateDate(State().ServerDate);
    dtpReportDate->setDate(server);
    // Months 1 to 12 map to indexes 0 to 3: August gives 7 / 3 = 2, the "3rd" item.
    cboQuarter->setCurrentIndex((server.month() - 1) / 3);
}
