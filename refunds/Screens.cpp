#include "Screens.h"

#include "frmBuildDV.h"
#include "frmDVNumber.h"
#include "frmDoctorsRefund.h"
#include "frmDozurOzud.h"
#include "frmRecallVoucherNo.h"
#include "frmRefund.h"
#include "frmReportProfVoucher.h"
#include "frmUpdateNextVoucherNo.h"
#include "shell/MainWindow.h"
#include "shell/ScreenRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The screen is a child window of the main window's MDI area: one at a time, brought to
// the front when open. Without a main window it is a window of its own.
QWidget *showDoctorsRefund(QWidget *owner)
{
    static QPointer<frmDoctorsRefund> open;
    if (open) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        open->activateWindow();
        return nullptr;
    }
    QMdiArea *area = shell::MainMdiArea();
    open = new frmDoctorsRefund(area ? nullptr : owner);
    if (!area) {
        open->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint);
        open->show();
        return nullptr;
    }
    QMdiSubWindow *sub
            = area->addSubWindow(open,
                                 Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                         | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setFixedSize(sub->sizeHint());
    sub->show();
    return nullptr;
}

} // namespace

void RegisterRefundsScreens()
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
    // Opened by the registry as modeless windows, which this one is not: it places itself.
    screens.Register(QStringLiteral("frmDoctorsRefund"), showDoctorsRefund);
    screens.Register<frmUpdateNextVoucherNo>(QStringLiteral("frmUpdateNextVoucherNo"));
    screens.Register<frmRecallVoucherNo>(QStringLiteral("frmRecallVoucherNo"));
    screens.Register<frmBuildDV>(QStringLiteral("frmBuildDV"));
    screens.Register<frmRefund>(QStringLiteral("frmRefund"));
    // Each showing of these two is a new window, loaded afresh (they delete themselves on
    // closing). No owner: the batch dialog outlives the screen that opened it.
    screens.Register(QStringLiteral("frmDozurOzud"),
                     [](QWidget *) -> QWidget * { return new frmDozurOzud; });
    screens.Register(QStringLiteral("frmDVNumber"),
                     [](QWidget *) -> QWidget * { return new frmDVNumber; });
    // One dialog for the run, loaded afresh at each showing: it shows itself here.
    screens.Register(QStringLiteral("frmReportProfVoucher"), [](QWidget *owner) -> QWidget * {
        frmReportProfVoucher::Instance().Show(owner);
        return nullptr;
    });
}
