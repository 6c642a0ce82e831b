/*
 * Collects a range of voucher numbers, a case type and the printing choices for the doctors'
 * refund forms; the caller does the printing. Show stores the proposed number, Form_Load puts it
 * in both range boxes, and cmdPrint_Click copies the controls into the result fields and accepts.
 * The copies box matters most for direct printing: enableCopies ties it to the check box, and a
 * count of zero then keeps the dialog open.
 */
#include "frmReportRefundByVoucherNo.h"

#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace criteria;

namespace {

// Makes a named line edit owned by its parent. It sets no validator, so the box takes any text;
// the copies text is turned into a number later by CopiesValue.
QLineEdit *numberBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// The close box acts as Cancel: the callers read the results as soon as it closes.
frmReportRefundByVoucherNo::frmReportRefundByVoucherNo()
    : CriteriaDialog(QStringLiteral("frmReportRefundByVoucherNo"), CloseBox::ActsAsCancel,
                     Placement::CentredOnOwner)
{
    setWindowTitle(QStringLiteral("Print Doctors Refund Form"));
    QGroupBox *range = Frame(QStringLiteral("fraRange"),
                             QStringLiteral("Voucher No. Range Options"), this, false);
    auto *rangeGrid = new QGridLayout(range);
    txtStartNumber = numberBox("txtStartNumber", range);
    txtEndNumber = numberBox("txtEndNumber", range);
    rangeGrid->addWidget(Caption(QStringLiteral("Start:"), range), 0, 0);
    rangeGrid->addWidget(txtStartNumber, 0, 1);
    rangeGrid->addWidget(Caption(QStringLiteral("End:"), range), 1, 0);
    rangeGrid->addWidget(txtEndNumber, 1, 1);

    QGroupBox *cases = Frame(QStringLiteral("fraCase"), QStringLiteral("Case Type"), this, false);
    auto *caseRow = new QVBoxLayout(cases);
    // Private comes first here, while frmReportDateRangeRefund has House at index 0, so index
    // tests cannot be copied between the two.
    OptionCase << Option(QStringLiteral("OptionCase"), 0, QStringLiteral("Private Case"), cases)
               << Option(QStringLiteral("OptionCase"), 1, QStringLiteral("House Case"), cases);
    for (QRadioButton *option : OptionCase)
        caseRow->addWidget(option);

    QGroupBox *print
            = Frame(QStringLiteral("fraPrint"), QStringLiteral("Print Option"), this, false);
    auto *printGrid = new QGridLayout(print);
    chkDirectPrint = new QCheckBox(QStringLiteral("Direct to &Printer"), print);
    chkDirectPrint->setObjectName(QStringLiteral("chkDirectPrint"));
    LblNoOfCopies = Caption(QStringLiteral("No. of Copies:"), print);
    LblNoOfCopies->setObjectName(QStringLiteral("LblNoOfCopies"));
    txtNoOfCopies = numberBox("txtNoOfCopies", print);
    printGrid->addWidget(chkDirectPrint, 0, 0, 1, 2);
    printGrid->addWidget(LblNoOfCopies, 1, 0);
    printGrid->addWidget(txtNoOfCopies, 1, 1);

    cmdPrint = Button(QStringLiteral("cmdPrint"), QStringLiteral("&Print Report"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(range);
    outer->addWidget(cases);
    outer->addWidget(print);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    setFixedSize(sizeHint());

    EnterAsTab(txtStartNumber);
    EnterAsTab(txtEndNumber);
    ui::OnClick(chkDirectPrint, [this] { enableCopies(); });
    bindButtons(cmdPrint, cmdCancel, [this] { cmdPrint_Click(); });
    m_firstFocus = txtStartNumber;
}

int frmReportRefundByVoucherNo::Show(QWidget *owner, const QString &proposed,
                                     const std::function<void(frmReportRefundByVoucherNo &)> &setUp)
{
    // Stored before showFor because Form_Load takes no arguments and reads the proposed number
    // from this field.
    m_proposed = proposed;
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportRefundByVoucherNo::Form_Load()
{
    txtStartNumber->setText(m_proposed);
    txtEndNumber->setText(m_proposed);
    chkDirectPrint->setChecked(false);
    OptionCase[0]->setChecked(true);
    txtNoOfCopies->setText(QStringLiteral("4"));
    // Called directly so that the copies box and its label match the cleared check box from the
    // start, whether or not setting the box in code counts as a click.
    enableCopies();
}

void frmReportRefundByVoucherNo::enableCopies()
{
    txtNoOfCopies->setEnabled(chkDirectPrint->isChecked());
    LblNoOfCopies->setEnabled(chkDirectPrint->isChecked());
}

// Skips one sign, then reads digits up to the first other character: " 12abc" gives 12, "-3" gives
// -3, and "abc" or "- 5" gives 0.
qint16 frmReportRefundByVoucherNo::CopiesValue(const QString &text)
{
    const QString s = text.trimmed();
    int k = 0;
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+')))
        k = 1;
    qint64 value = 0;
    // Capping after each digit keeps a long entry from overflowing value. The cap lies well above
    // the result's range, so it does not alter the outcome: "99999999" stops at 1000000 and is
    // then bounded to 32767, or to -32768 with a minus sign.
    for (; k < s.size() && s.at(k).isDigit(); ++k)
        value = qMin<qint64>(value * 10 + s.at(k).digitValue(), 1'000'000);
    return static_cast<qint16>(qBound(qint64(-32768), negative ? -value : value, qint64(32767)));
}

void frmReportRefundByVoucherNo::cmdPrint_Click()
{
    // Worked out before any result is stored, so the early return for a zero count leaves the
    // earlier results untouched and the dialog open.
    const qint16 copies = CopiesValue(txtNoOfCopies->text());
    // Direct printing waits for a number of copies.
    if (chkDirectPrint->isChecked() && copies == 0)
        return;
    m_startNumber = txtStartNumber->text();
    m_endNumber = txtEndNumber->text();
    m_caseType = OptionCase[0]->isChecked() ? QStringLiteral("P") : QStringLiteral("H");
    m_printDirect = chkDirectPrint->isChecked();
    // Stored even when direct printing is off, so callers need PrintDirect to know whether the
    // count applies.
    m_noOfCopies = copies;
    done(QDialog::Accepted);
}

// Empties both numbers and turns direct printing off; the case type and the number of copies keep
// their earlier values.
void frmReportRefundByVoucherNo::cancelResults()
{
    m_startNumber.clear();
    m_endNumber.clear();
    m_printDirect = false;
}
