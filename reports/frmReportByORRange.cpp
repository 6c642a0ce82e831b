/*
 * Asks for a first and a last receipt number and starts the cash report for that range. Key
 * handlers on both fields hold typing to digits after the "OR" prefix and move the focus on at
 * Enter. Generate passes through CheckORRange, which compares the two as numbers, and the report
 * then receives the texts as entered, trimmed of outer spaces.
 */
#include "frmReportByORRange.h"

#include "CriteriaDialog.h"
#include "ReportLaunch.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;

// The digits after "OR" as a number; none when they are not all digits. The series'
// letters after them (OR001001A, as the receipt prints it) are no part of the number.
std::optional<qint64> rangeNumber(const QString &text)
{
    // "OR001001A" becomes "001001A", then "001001", and finally 1001. Only letters at the end are
    // dropped, so "OR12A3" is refused by the digit test, and a number too large for 64 bits gives
    // none as well.
    QString digits = text.trimmed().mid(2);
    while (!digits.isEmpty() && digits.back().isLetter() && digits.back().unicode() < 128)
        digits.chop(1);
    if (digits.isEmpty())
        return std::nullopt;
    // Tested by hand because toLongLong would also accept a sign, as in "-5".
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void caretAtEnd(QLineEdit *field)
{
    // Placing the caret also clears a selection, so the next digit is added after the text instead
    // of replacing it.
    field->setFocus();
    field->setCursorPosition(int(field->text().size()));
}

} // namespace

frmReportByORRange::frmReportByORRange(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportByORRange"));
    setWindowTitle(QStringLiteral("Official Receipt Report by Range"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    txtRange1 = new QLineEdit(QStringLiteral("OR"), this);
    txtRange1->setObjectName(QStringLiteral("txtRange1"));
    txtRange2 = new QLineEdit(QStringLiteral("OR"), this);
    txtRange2->setObjectName(QStringLiteral("txtRange2"));
    cmdGenerate
            = criteria::Button(QStringLiteral("cmdGenerate"), QStringLiteral("&Generate"), this);
    cmdExit = criteria::Button(QStringLiteral("cmdExit"), QStringLiteral("E&xit"), this);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("OR Range"), this));
    range->addWidget(txtRange1);
    range->addWidget(new QLabel(QStringLiteral("to"), this));
    range->addWidget(txtRange2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdExit);
    auto *all = new QVBoxLayout(this);
    all->addLayout(range);
    all->addLayout(buttons);

    ui::SetUpForm(this);
    for (QLineEdit *field : {txtRange1, txtRange2}) {
        ui::OnKeyPress(field, [this, field](int &KeyAscii) {
            // The filter lets Enter through so that it can be handled here. In the second field it
            // only moves to Generate and does not start the report.
            KeyAscii = FilterDigitKey(field, KeyAscii);
            if (KeyAscii == KeyEnter) {
                KeyAscii = 0;
                if (field == txtRange1)
                    caretAtEnd(txtRange2);
                else
                    cmdGenerate->setFocus();
            }
        });
        ui::OnKeyDown(field, [field](int &KeyCode, Qt::KeyboardModifiers) {
            // Delete removes the character to the right of the caret, so position 2 is allowed
            // here, while Backspace removes the one to the left and needs a caret beyond 2.
            if (KeyCode == Qt::Key_Delete
                && (field->text().size() <= 2 || field->cursorPosition() < 2))
                KeyCode = 0;
        });
    }
    connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
}

void frmReportByORRange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Waits until the pending show handling is done, so that it does not take the focus away
    // again. It runs on each show, and earlier entries stay in the fields.
    QTimer::singleShot(0, this, [this] { caretAtEnd(txtRange1); });
}

int frmReportByORRange::FilterDigitKey(QLineEdit *field, int KeyAscii) const
{
    if (KeyAscii >= '0' && KeyAscii <= '9')
        return KeyAscii;
    if (KeyAscii == KeyEnter)
        return KeyAscii;
    if (KeyAscii == KeyBackspace) {
        // The leading "OR" stays.
        const int caret
                = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        // In "OR12" a caret at 3 removes the 1, whereas at 2 it would remove the R, so the key is
        // dropped.
        if (field->text().size() == 2 || caret <= 2)
            return 0;
        return KeyAscii;
    }
    return 0;
}

bool frmReportByORRange::CheckORRange()
{
    auto refuse = [this](const QString &message, QLineEdit *focus) {
        ui::MsgBox(message, ui::Information, QStringLiteral("Message"));
        focus->setFocus();
        return false;
    };
    auto empty = [](const QLineEdit *field) {
        const QString text = field->text().trimmed();
        return text.isEmpty() || text.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0;
    };
    if (empty(txtRange1))
        return refuse(QStringLiteral("Starting OR should not be empty."), txtRange1);
    if (empty(txtRange2))
        return refuse(QStringLiteral("Ending OR should not be empty."), txtRange2);
    const auto first = rangeNumber(txtRange1->text());
    if (!first)
        return refuse(QStringLiteral("Please check the OR format."), txtRange1);
    const auto last = rangeNumber(txtRange2->text());
    if (!last)
        return refuse(QStringLiteral("Please check the OR format."), txtRange2);
    // Compared as numbers, since as text "OR9" would sort after "OR10". Equal ends pass and give a
    // range of one number; series letters play no part.
    if (*last < *first)
        return refuse(QStringLiteral("Starting range should not be greater than the ending range."),
                      txtRange1);
    return true;
}

void frmReportByORRange::cmdGenerate_Click()
{
    if (!CheckORRange())
        return;
    const RuntimeState &st = State();
    reports::ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\CashierReport_byORRange.rpt");
    // The values have no names, so their order must match what the report expects. Without a
    // current user the name is blank.
    launch.Values = {txtRange1->text().trimmed(), txtRange2->text().trimmed(),
                     st.CurrentUser ? st.CurrentUser->EmployeeName() : QString(), st.HospitalName,
                     st.HospitalAddress};
    launch.Title = QStringLiteral("Daily Cash Report by OR Range");
    reports::RunLaunch(launch);
}
