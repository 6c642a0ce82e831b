// A cashier's save loop without a person: the cash-transaction screen (or another entry
// screen by name), offscreen, on a given data folder, signed in as the demo cashier 0001 of
// his terminal, saving prepared walk-in receipts of typed lines with the Save key (the Save
// button where the screen has no key), as many as asked. Tests and benchmarks that need
// several programs at once, or a program killed, run it.
//
//   cashier_savedriver <data folder> <receipts> [--wait] [--print] [--screen <name>]
//
// Each saved receipt's number is one line on the output, right after its commit. A number
// the screen refuses (another program took it) is told as "refused <number>" on the error
// output and the same entry is saved again under the number the screen gives next.
// On the sequenced-number screen (--screen frmDataEntryNew) the numbers are drawn from the
// hospital's sequence table in the save.
// --wait says "ready" and waits for a line on the input before the first save, so that
// several drivers start saving together. --print prints every receipt (to PDF with
// CASHIER_PRINT_TO_PDF); otherwise the printout is skipped.
//
// CASHIER_DRIVER_HOLD_AT_WRITE=k holds the first save at its k-th write: the driver says
// "holding at write k: <write>" and waits there until it is killed.
#include "controls/FlexGrid.h"
#include "entry/PaymentEntry.h"
#include "entry/Screens.h"
#include "lookups/frmChange.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Seam.h"
#include "server/Server.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/TypedLines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

void Say(FILE *to, const QString &line)
{
    std::fprintf(to, "%s\n", qPrintable(line));
    std::fflush(to);
}

// Answers what the save asks as a cashier in a hurry would: every box with its default
// button (told on the error output), the receipt information accepted, the change closed.
class Cashier : public QObject, public ui::Seam
{
public:
    Cashier()
    {
        ui::InstallSeam(this);
        qApp->installEventFilter(this);
    }
    ~Cashier() override
    {
        qApp->removeEventFilter(this);
        ui::InstallSeam(nullptr);
    }

    ui::Answer AnswerMessage(const ui::ShownBox &box) override
    {
        Say(stderr, QStringLiteral("box: ") + box.Text);
        return box.DefaultButton;
    }
    QString AnswerInput(const ui::ShownBox &box) override
    {
        Say(stderr, QStringLiteral("input: ") + box.Text);
        return QString();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isModal())
            return false;
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [guard] {
            if (!guard)
                return;
            const QString name = guard->objectName();
            const char *button = name == QLatin1String("frmReceiptsInfo") ? "cmdAccept"
                    : name == QLatin1String("frmChange")                  ? "cmdOK"
                                                                          : nullptr;
            auto *press
                    = button ? guard->findChild<QAbstractButton *>(QLatin1String(button)) : nullptr;
            if (press)
                press->click();
            if (guard && guard->isVisible()) {
                Say(stderr, QStringLiteral("dialog closed: ") + name);
                guard->reject();
            }
        });
        return false;
    }
};

using testsupport::SlipLine;
using testsupport::TypedLine;

// The i-th prepared entry: a walk-in of two typed lines (one discounted) paid in cash with
// more tendered, one typed line with withholding tax, or three lines.
void FillEntry(PaymentEntry &screen, int i)
{
    QList<SlipLine> lines;
    QString total, tendered;
    switch (i % 3) {
    case 0: {
        SlipLine first = TypedLine(QStringLiteral("CS-1"), QStringLiteral("COMPLETE BLOOD COUNT"),
                                   QStringLiteral("500.00"), QStringLiteral("450.00"));
        first << std::pair {int(slip::DiscCode), QStringLiteral("SD")}
              << std::pair {int(slip::DiscAmount), QStringLiteral("50.00")}
              << std::pair {int(slip::MSS), QStringLiteral("SD-STAFF DISCOUNT")};
        lines = {first,
                 TypedLine(QStringLiteral("CS-2"), QStringLiteral("CHEST X-RAY"),
                           QStringLiteral("300.00"), QStringLiteral("300.00"))};
        total = QStringLiteral("750.00");
        tendered = QStringLiteral("1000.00");
        break;
    }
    case 1: {
        SlipLine line = TypedLine(QStringLiteral("CS-1"), QStringLiteral("URINALYSIS"),
                                  QStringLiteral("200.00"), QStringLiteral("190.00"));
        line << std::pair {int(slip::WTax), QStringLiteral("10")};
        lines = {line};
        total = tendered = QStringLiteral("190.00");
        break;
    }
    default:
        for (int n = 1; n <= 3; ++n)
            lines << TypedLine(QStringLiteral("CS-%1").arg(n),
                               QStringLiteral("LABORATORY %1").arg(n), QStringLiteral("100.00"),
                               QStringLiteral("100.00"));
        total = QStringLiteral("300.00");
        tendered = QStringLiteral("500.00");
    }
    testsupport::PutSlipLines(screen, lines);
    for (QLineEdit *field : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount})
        field->setText(total);
    screen.txtCashTendered->setText(tendered);
    screen.txtPatientName->setText(QStringLiteral("WALK-IN %1").arg(i + 1));
    screen.txtIDNum->setText(QStringLiteral("CASH"));
}

int Run(const QString &folder, int count, bool wait, bool print, const QString &screenName)
{
    server::Install();
    auto connection = std::make_shared<db::Connection>();
    connection->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(folder));
    SignInForReceiptsOn(connection);
    RuntimeState &st = State();
    st.DirectPrint = true;
    st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
    if (!LoadTerminalSeries(*connection, QStringLiteral("0001"))) {
        Say(stderr, QStringLiteral("the terminal 0001 has no receipt series"));
        return 2;
    }

    Cashier cashier;
    int code = 0;
    RegisterEntryScreens();
    {
        std::unique_ptr<PaymentEntry> made(
                qobject_cast<PaymentEntry *>(ScreenRegistry::Instance().Create(screenName)));
        if (!made) {
            Say(stderr, screenName + QStringLiteral(" is no entry screen of this build"));
            return 2;
        }
        PaymentEntry &screen = *made;
        // A screen that draws its numbers in the save runs in sequence mode.
        const bool sequence = screen.Policy().Number.From == ReceiptNumbering::DrawnInSave;
        st.ActivateCashierSeqORNumber = sequence ? 1 : 0;
        const bool saveKey = screen.Policy().FunctionKeys.contains(Qt::Key_F2);
        screen.show();
        if (!QTest::qWaitForWindowActive(&screen)) {
            Say(stderr, QStringLiteral("the screen did not become active"));
            return 2;
        }
        screen.IgnorePaymentCodeClick = true;
        screen.cboPaymentCode->setCurrentIndex(
                screen.cboPaymentCode->findText(QStringLiteral("CASH TRANS")));
        screen.IgnorePaymentCodeClick = false;
        if (!print)
            screen.PrintReceiptOverride = [](clsReceiptPrinting &) {};
        ReceiptSaveResult last;
        QString saving;
        screen.SaveReceiptOverride = [&] {
            saving = sequence ? QStringLiteral("a drawn number") : screen.txtRefNum->text();
            last = screen.SaveReceipt();
            if (last.Result == 0)
                for (const QString &number : last.Numbers)
                    Say(stdout, number);
            return last;
        };

        bool ok = false;
        const int holdAt = qEnvironmentVariableIntValue("CASHIER_DRIVER_HOLD_AT_WRITE", &ok);
        // Drivers started together all begin with the same number.
        if (!sequence)
            screen.txtRefNum->setText(screen.GetNextORNumber());
        if (wait) {
            Say(stdout, QStringLiteral("ready"));
            std::string line;
            std::getline(std::cin, line);
        }
        for (int i = 0; i < count && code == 0; ++i) {
            if (i == 0 && ok && holdAt > 0)
                db::testing::WriteFault::CallAt(holdAt, [holdAt](const db::testing::WriteInfo &w) {
                    Say(stdout, QStringLiteral("holding at write %1: %2").arg(holdAt).arg(w.Text));
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                });
            // A refused number or a lock held too long: the same entry again, as a
            // cashier would. The Save command's own check refuses a number on file
            // without replacing it: the cashier then takes the next free one.
            for (int attempt = 0;; ++attempt) {
                FillEntry(screen, i);
                const QString number = screen.txtRefNum->text();
                screen.txtChargeSlip->setFocus();
                if (saveKey)
                    QTest::keyClick(screen.txtChargeSlip, Qt::Key_F2);
                else
                    screen.cmdSave->click();
                if (last.Result == 0 && !saving.isEmpty())
                    break;
                Say(stderr,
                    QStringLiteral("refused %1: %2")
                            .arg(number,
                                 saving.isEmpty() ? QStringLiteral("on file") : last.Reason));
                if (saving.isEmpty() && !sequence)
                    screen.txtRefNum->setText(screen.GetNextORNumber());
                saving.clear();
                if (attempt == 20) {
                    code = 1;
                    break;
                }
            }
            saving.clear();
            last = {};
            if (i == 0)
                db::testing::WriteFault::Disarm();
        }
    }
    ScreenRegistry::Instance().Clear();
    ResetState();
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList rest = args.mid(3);
    bool ok = false;
    const int count = args.value(2).toInt(&ok);
    if (args.size() < 3 || !ok || count < 0) {
        Say(stderr,
            QStringLiteral("usage: cashier_savedriver <data folder> <receipts> [--wait] "
                           "[--print] [--screen <name>]"));
        return 2;
    }
    try {
        const qsizetype named = rest.indexOf(QLatin1String("--screen"));
        return Run(args[1], count, rest.contains(QLatin1String("--wait")),
                   rest.contains(QLatin1String("--print")),
                   named >= 0 ? rest.value(named + 1) : QStringLiteral("frmDataEntry"));
    } catch (const std::exception &e) {
        Say(stderr, QStringLiteral("stopped: ") + QString::fromLocal8Bit(e.what()));
        return 3;
    }
}
