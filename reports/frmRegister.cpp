/*
 * Fills a window of 25 numbered boxes with one day's takings, lets the cashier complete them, then
 * saves and prints them. The first show triggers Form_Load, which uses a saved register if one
 * exists and the user agrees to edit it, and otherwise ComputeRegisterFromReceipts. The box texts
 * are the working store: N reads numbers back out of them for the checks and the save. Enter in a
 * box runs enterIn, which refreshes the total that box feeds. The report date, user and shift must
 * be set before the window is shown.
 */
#include "frmRegister.h"

#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/Module2.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int Reasons = 19;
constexpr int DescriptionLength = 50;
constexpr int ReasonsLength = 150;

// Locks the boxes the cashier does not type in: 0 to 6 come from the receipts or a saved register
// or add those up, while 16, 17 and 24 are worked out from typed figures.
bool isReadOnly(int i)
{
    return i <= 6 || i == 16 || i == 17 || i == 24;
}

bool isText(int i)
{
    return (i >= 10 && i <= 12) || i == Reasons;
}

// "#,##0.00": the saved figures and the totals.
QString savedFormat(double value)
{
    return ui::RegionalNumberText(value);
}

// "#,###.00": the figures from the receipts, a zero as ".00".
QString receiptsFormat(double value)
{
    QString text = ui::RegionalNumberText(value);
    if (std::abs(value) < 1.0) {
        // Takes the zero out only when it stands first or just after a minus sign: 0.00 becomes
        // .00 and -0.50 becomes -.50. A value such as 0.999 also gets here, but it is rounded to
        // 1.00, whose first zero is at position 2, so it stays whole.
        const int zero = text.indexOf(QLatin1Char('0'));
        if (zero >= 0 && zero <= 1)
            text.remove(zero, 1);
    }
    return text;
}

QLabel *caption(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

frmRegister::frmRegister(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmRegister"));
    setWindowTitle(QStringLiteral("Daily Register"));
    // Closing the window also deletes it, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetUpForm(this);

    for (int i = 0; i < Elements; ++i) {
        QWidget *box = nullptr;
        if (i == Reasons) {
            auto *reasons = new QPlainTextEdit(this);
            // Without this a Tab would go into the text, and the Tab sent after Enter would not
            // leave the box.
            reasons->setTabChangesFocus(true);
            reasons->setFixedHeight(ui::TwipsToPixels(1200));
            // QPlainTextEdit has no length limit of its own, so longer text is cut back to 150
            // characters here. Setting the text fires textChanged again, but that second pass
            // finds 150 and stops.
            connect(reasons, &QPlainTextEdit::textChanged, this, [this, reasons] {
                if (reasons->toPlainText().size() > ReasonsLength) {
                    const QString kept = reasons->toPlainText().left(ReasonsLength);
                    reasons->setPlainText(kept);
                    reasons->moveCursor(QTextCursor::End);
                }
            });
            box = reasons;
        } else {
            auto *edit = new QLineEdit(this);
            if (isText(i))
                edit->setMaxLength(DescriptionLength);
            else
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setReadOnly(isReadOnly(i));
            edit->setText(isText(i) ? QString() : QStringLiteral("0.00"));
            box = edit;
        }
        box->setObjectName(QStringLiteral("txtAmount(%1)").arg(i));
        box->setFocusPolicy(Qt::StrongFocus);
        txtAmount.append(box);
    }
    for (int i = 0; i < 2; ++i) {
        Label1[i] = caption(i == 0 ? QStringLiteral(" Printed : ") : QStringLiteral(" Manual : "),
                            this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    cmdRecompute = new QPushButton(QStringLiteral("Recompute"), this);
    cmdRecompute->setObjectName(QStringLiteral("cmdRecompute"));
    cmdSave = new QPushButton(QStringLiteral("&Save && Print"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    // Adds a row below those already in the grid, so the calls must run in screen order. A null
    // label leaves column 0 blank, as for the second and third of the other items.
    auto row = [this](QGridLayout *grid, QWidget *label, std::initializer_list<int> boxes) {
        const int r = grid->rowCount();
        if (label)
            grid->addWidget(label, r, 0);
        int c = 1;
        for (int i : boxes)
            grid->addWidget(txtAmount[i], r, c++);
    };
    auto *left = new QGridLayout;
    left->addWidget(caption(QStringLiteral(" A. TOTAL DAILY COLLECTION"), this, true), 0, 0, 1, 4);
    row(left, Label1[0], {0});
    row(left, Label1[1], {1});
    row(left, caption(QStringLiteral(" Total: "), this), {2});
    left->addWidget(caption(QStringLiteral(" B. BREAKDOWN OF COLLECTION"), this, true),
                    left->rowCount(), 0, 1, 4);
    row(left, caption(QStringLiteral(" Currencies in Peso"), this), {3});
    row(left, caption(QStringLiteral(" Checks Dated"), this), {4});
    row(left, caption(QStringLiteral(" Credit Card Payments"), this), {5});
    row(left, caption(QStringLiteral(" Total: "), this), {6});
    row(left, caption(QStringLiteral(" Direct to Bank (EPS):"), this), {7});
    {
        const int r = left->rowCount();
        left->addWidget(caption(QStringLiteral(" Dollars  : "), this), r, 0);
        auto *dollars = new QHBoxLayout;
        dollars->addWidget(txtAmount[8]);
        dollars->addWidget(caption(QStringLiteral(" at"), this));
        dollars->addWidget(txtAmount[9]);
        left->addLayout(dollars, r, 1);
        left->addWidget(txtAmount[16], r, 2);
    }
    row(left, caption(QStringLiteral(" Others :"), this), {10, 13});
    row(left, nullptr, {11, 14});
    row(left, nullptr, {12, 15});
    row(left, caption(QStringLiteral(" Total: "), this), {17});

    auto *right = new QGridLayout;
    right->addWidget(caption(QStringLiteral(" C. UNDEPOSITED COLLECTIONS"), this, true), 0, 0);
    right->addWidget(txtAmount[18], 0, 1);
    right->addWidget(caption(QStringLiteral(" Reasons why undeposited:"), this), 1, 0, 1, 2);
    right->addWidget(txtAmount[Reasons], 2, 0, 1, 2);
    right->addWidget(caption(QStringLiteral(" D. REVOLVING FUND"), this, true), 3, 0, 1, 2);
    row(right, caption(QStringLiteral(" Cash on Hand"), this), {20});
    row(right, caption(QStringLiteral(" Replenishment for check preparation"), this), {21});
    row(right, caption(QStringLiteral(" Unreplenished Expenses"), this), {22});
    row(right, caption(QStringLiteral(" Unliquidated Cash Advances"), this), {23});
    row(right, caption(QStringLiteral(" Total: "), this), {24});
    right->setRowStretch(right->rowCount(), 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(ui::TwipsToPixels(300));
    columns->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRecompute);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Follows the screen rather than the numbers: product 16 comes right after the rate, and each
    // description just before its amount. The Enter key relies on this order, since it moves on by
    // sending a Tab.
    const int order[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  16, 10, 13,
                         11, 14, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24};
    QWidget *previous = nullptr;
    for (int i : order) {
        if (previous)
            setTabOrder(previous, txtAmount[i]);
        previous = txtAmount[i];
    }
    setTabOrder(previous, cmdRecompute);
    setTabOrder(cmdRecompute, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    for (int i = 0; i < Elements; ++i) {
        // Both typing and loading change the text, so either one makes Save available.
        auto enableSave = [this] { cmdSave->setEnabled(true); };
        if (auto *edit = qobject_cast<QLineEdit *>(txtAmount[i]))
            connect(edit, &QLineEdit::textChanged, this, enableSave);
        else
            connect(static_cast<QPlainTextEdit *>(txtAmount[i]), &QPlainTextEdit::textChanged, this,
                    enableSave);
        ui::OnKeyPress(txtAmount[i], [this, i](int &KeyAscii) {
            if (KeyAscii != 13)
                return;
            KeyAscii = 0;
            enterIn(i);
            ui::SendTab();
        });
    }

    connect(cmdRecompute, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdRecompute_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    cmdRecompute->hide();
    cmdSave->setEnabled(false);
}

void frmRegister::setReportDate(const QString &value)
{
    if (!m_loaded)
        m_reportDate = value;
}

void frmRegister::setUserID(const QString &value)
{
    if (!m_loaded)
        m_userID = value;
}

void frmRegister::setShift(const QString &value)
{
    if (!m_loaded)
        m_shift = value;
}

QString frmRegister::AmountText(int index) const
{
    // Element 19 is the one QPlainTextEdit and the rest are QLineEdit, so a failed cast here
    // settles the type for the static_cast below. Another kind of box would need its own branch
    // here and in SetAmountText.
    if (auto *edit = qobject_cast<QLineEdit *>(txtAmount[index]))
        return edit->text();
    return static_cast<QPlainTextEdit *>(txtAmount[index])->toPlainText();
}

void frmRegister::SetAmountText(int index, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(txtAmount[index]))
        edit->setText(text);
    else
        static_cast<QPlainTextEdit *>(txtAmount[index])->setPlainText(text);
}

double frmRegister::N(int index) const
{
    // Reads what the box shows, so a loaded figure comes back rounded as displayed and sums made
    // from N agree with the screen.
    return Module1::NumberOrZero(AmountText(index));
}

void frmRegister::setTotal(int index, double value)
{
    SetAmountText(index, savedFormat(value));
}

void frmRegister::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not load again.
    if (m_loaded || event->spontaneous())
        return;
    // Set before loading, because the message boxes in Form_Load let events through while they
    // wait: by then the key is fixed and another show event cannot start a second load.
    m_loaded = true;
    ui::CenterOnScreen(this);
    CommandGuard::Run([this] { Form_Load(); });
}

void frmRegister::Form_Load()
{
    cmdSave->setEnabled(false);
    cmdRecompute->hide();
    db::Recordset rs;
    {
        ui::Hourglass hourglass;
        rs = shell::LoginConnection()
                     .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_LoadCashRegister"))
                                      .Text(db::DateText(m_reportDate))
                                      .Text(m_userID)
                                      .Text(m_shift))
                     .First();
    }
    // The question appears only when a saved row exists. Answering No falls through to the
    // receipts, with Recompute still hidden and the saved figures not shown.
    if (rs.IsOpen() && !rs.Eof()
        && ui::MsgBox(QStringLiteral("The Report Date you entered has already been reported.\n"
                                     "Do you wish to edit?"),
                      ui::YesNo | ui::Critical, QStringLiteral("Warning!!!"))
                == ui::Answer::Yes) {
        cmdRecompute->show();
        m_printedRange = rs.Text(QStringLiteral("PrintedReceipt"));
        m_manualRange = rs.Text(QStringLiteral("ManualReceipt"));
        Label1[0]->setText(QStringLiteral("Printed: ") + m_printedRange);
        Label1[1]->setText(QStringLiteral("Manual: ") + m_manualRange);
        // The two tables and the five totals below cover all 25 elements. Elements 2, 6, 16, 17
        // and 24 are not read from columns of their own but worked out again here.
        const struct
        {
            int Element;
            const char *Column;
        } amounts[] = {{0, "PrintedAmt"},     {1, "ManualAmt"},      {3, "CashAmt"},
                       {4, "ChecksAmt"},      {5, "CardAmt"},        {7, "BankAmt"},
                       {8, "Dollar"},         {9, "DollarRate"},     {13, "BankOtherAmtA"},
                       {14, "BankOtherAmtB"}, {15, "BankOtherAmtC"}, {18, "UndepositedAmt"},
                       {20, "CashOnHand"},    {21, "Replenishment"}, {22, "Unreplenished"},
                       {23, "Unliquidated"}};
        for (const auto &a : amounts)
            SetAmountText(a.Element, savedFormat(rs.Number(QLatin1String(a.Column))));
        const struct
        {
            int Element;
            const char *Column;
        } texts[] = {{10, "BankOtherA"}, {11, "BankOtherB"}, {12, "BankOtherC"}, {19, "Remarks"}};
        for (const auto &t : texts)
            SetAmountText(t.Element, rs.Text(QLatin1String(t.Column)));
        // Uses the row itself, not the boxes, so a rate with more than two decimals is not rounded
        // first. It has to precede total 17, which reads element 16.
        setTotal(16, rs.Number(QStringLiteral("Dollar")) * rs.Number(QStringLiteral("DollarRate")));
        setTotal(2, N(0) + N(1));
        setTotal(6, N(3) + N(4) + N(5));
        setTotal(17, N(7) + N(16) + N(13) + N(14) + N(15));
        setTotal(24, N(20) + N(21) + N(22) + N(23));
        return;
    }
    if (!ComputeRegisterFromReceipts())
        ui::MsgBox(QStringLiteral("No data found on the report date entered."), ui::Critical,
                   QStringLiteral("Warning!!!"));
}

// Returns false with boxes, labels and ranges untouched when the procedure gives no row. On
// success it fills elements 0 to 6 only, so what the cashier typed in the others stays.
bool frmRegister::ComputeRegisterFromReceipts()
{
    db::Recordset rs;
    {
        ui::Hourglass hourglass;
        rs = shell::LoginConnection()
                     .Execute(db::ProcedureCall(
                                      QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary"))
                                      .Text(m_reportDate)
                                      .Text(m_reportDate)
                                      .Text(m_userID)
                                      .Text(m_shift))
                     .First();
    }
    if (!rs.IsOpen() || rs.Eof())
        return false;
    // The range is kept as one string, the form in which the save passes it on: 1001 and 1050 give
    // "1001 - 1050".
    m_printedRange = rs.Text(QStringLiteral("PrintedReceiptB")) + QStringLiteral(" - ")
            + rs.Text(QStringLiteral("PrintedReceipt"));
    m_manualRange = rs.Text(QStringLiteral("ManualReceiptB")) + QStringLiteral(" - ")
            + rs.Text(QStringLiteral("ManualReceipt"));
    // Appends to the label, which must therefore hold just its heading at this point;
    // cmdRecompute_Click resets both labels for this reason.
    Label1[0]->setText(Label1[0]->text() + m_printedRange);
    Label1[1]->setText(Label1[1]->text() + m_manualRange);
    SetAmountText(0, receiptsFormat(rs.Number(QStringLiteral("Printed"))));
    SetAmountText(1, receiptsFormat(rs.Number(QStringLiteral("Manual"))));
    SetAmountText(2, receiptsFormat(N(0) + N(1)));
    SetAmountText(3, receiptsFormat(rs.Number(QStringLiteral("CashAmount"))));
    SetAmountText(4, receiptsFormat(rs.Number(QStringLiteral("CheckAmount"))));
    SetAmountText(5, receiptsFormat(rs.Number(QStringLiteral("CardAmount"))));
    SetAmountText(6, receiptsFormat(N(3) + N(4) + N(5)));
    return true;
}

void frmRegister::cmdRecompute_Click()
{
    Label1[0]->setText(QStringLiteral("Printed: "));
    Label1[1]->setText(QStringLiteral("Manual: "));
    if (ComputeRegisterFromReceipts())
        ui::MsgBox(QStringLiteral("Data was computed successfully."), ui::Information,
                   QStringLiteral("Information"));
    else
        ui::MsgBox(QStringLiteral("An error has occurred while computing.\n"
                                  "Please ask assistance to your EDP Administrator."),
                   ui::Information, QStringLiteral("Information"));
}

// Enter in 9 works out 16 but leaves 17 alone; the Tab then lands on 16, and Enter there adds it
// into 17. A changed amount in 8 counts once Enter is pressed in 9. With 100 in 8 and 56 in 9, 16
// becomes 5600; with 400 in 7 and no other amounts, 17 then becomes 6000.
void frmRegister::enterIn(int index)
{
    if (index == 9)
        setTotal(16, N(8) * N(9));
    if (index == 7 || (index >= 13 && index <= 16))
        setTotal(17, N(7) + N(16) + N(13) + N(14) + N(15));
    if (index >= 20 && index <= 23)
        setTotal(24, N(20) + N(21) + N(22) + N(23));
}

// Gives 0 when the entries can be saved, otherwise the code of the first rule broken, which
// cmdSave_Click uses to find the message and the box. A register whose collection or breakdown
// total is zero gives 6 before smaller gaps are looked at.
int frmRegister::CheckRegisterEntries()
{
    if (N(2) == 0 || N(6) == 0)
        return 6;
    if (N(18) > 0 && AmountText(Reasons).trimmed().isEmpty())
        return 1;
    if (N(8) > 0 && N(9) == 0)
        return 2;
    // A row's description and amount go together: text in 11 with zero in 14 gives 4, and so does
    // 50.00 in 14 with 11 blank. A row with both left empty passes.
    for (int row = 0; row < 3; ++row) {
        const bool described = !AmountText(10 + row).trimmed().isEmpty();
        const double amount = N(13 + row);
        if ((described && amount == 0) || (!described && amount > 0))
            return 3 + row;
    }
    return 0;
}

void frmRegister::cmdSave_Click()
{
    const int code = CheckRegisterEntries();
    if (code != 0) {
        static const char *const messages[] = {nullptr,
                                               "Please enter remarks.",
                                               "Please enter dollar rate.",
                                               "Please enter both amount and remarks.",
                                               "Please enter both amount and remarks.",
                                               "Please enter both amount and remarks.",
                                               "There is no Data to save."};
        ui::MsgBox(QString::fromLatin1(messages[code]), ui::Critical, QStringLiteral("Important"));
        // Has no entry for 6, which is handled before the lookup: there is no single box to
        // correct, so Save is turned off until some box changes and focus goes to Close.
        static const int focus[] = {0, Reasons, 9, 13, 14, 15};
        if (code == 6) {
            cmdSave->setEnabled(false);
            cmdClose->setFocus();
        } else {
            txtAmount[focus[code]]->setFocus();
        }
        return;
    }
    db::ProcedureCall call(QStringLiteral("Billing..spCash_SaveDailyCashRegister"));
    auto number = [&](int i) { call.Number(db::PlainText(N(i))); };
    // The arguments carry no names, so their order must match the procedure's. The five computed
    // totals are left out, as Form_Load derives them again from the saved figures.
    call.Text(m_reportDate).Text(m_userID).Text(m_shift);
    number(0);
    number(1);
    call.Text(m_printedRange).Text(m_manualRange);
    for (int i : {3, 4, 5, 7, 8, 9})
        number(i);
    for (int row = 0; row < 3; ++row) {
        call.Text(AmountText(10 + row));
        number(13 + row);
    }
    number(18);
    call.Text(AmountText(Reasons));
    for (int i : {20, 21, 22, 23})
        number(i);
    call.Text(shell::SignedInEmployeeCode());
    {
        ui::Hourglass hourglass;
        shell::LoginConnection().Execute(call);
    }
    ui::MsgBox(QStringLiteral("Data has been successfully saved."), ui::Information,
               QStringLiteral("Message"));

    const RuntimeState &st = State();
    // The register has been sent for saving by now, so a missing report file costs only the
    // printout: a message names the path and the window still closes. The separator is added here,
    // so ReportPath is taken to have none at its end.
    const QString path = st.ReportPath + QStringLiteral("\\DailyRegisterReport.rpt");
    if (Module2::FileExists(path)) {
        const auto &user = st.CurrentUser;
        // The order counts here too, as the values have no names. Without a current user the
        // employee name is left blank.
        const QVariantList values {m_reportDate,
                                   m_userID,
                                   m_shift,
                                   st.HospitalName.toUpper(),
                                   st.HospitalAddress,
                                   user ? user->EmployeeName() : QString(),
                                   Module1::GetEmployeeName(st.HeadCashierID)};
        CommandGuard::Run([&] {
            {
                ui::Hourglass hourglass;
                ReportRunner::OpenReport(QStringLiteral("Billing"), path, values);
            }
            ReportRunner::ShowReport(false, QStringLiteral("Daily Cash Register Report"), false,
                                     false);
        });
    } else {
        ui::MsgBox(path + QStringLiteral(" does not exists!"), ui::OKOnly,
                   QStringLiteral("Message"));
    }
    close();
}
