/*
 * Looks up the price of an item from a department code and an item code, and shows it in large red
 * type. The look-ups run as validation when a code box is left, so Enter, Tab and the browse
 * buttons all lead to the same handlers. The department look-up tidies the code that the item
 * look-up then uses. After an item is found, focus returns to the item box for the next code,
 * unless the user has clicked into the department box.
 */
#include "frmPriceInquiry.h"

#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *redLabel(QWidget *parent, const char *name, qreal points)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(ui::BoldFont(label, points));
    ui::SetTextColor(label, ui::Color(0x000000FF)); // red
    return label;
}

QPushButton *browseButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(ui::TwipsToPixels(375));
    // Not a Tab stop: Tab goes from box to box, running each box's look-up.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

frmPriceInquiry::frmPriceInquiry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPriceInquiry"));
    setWindowTitle(QStringLiteral("Price Inquiry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setModal(true);

    auto *top = new QGroupBox(this);
    txtTransCode = new QLineEdit(top);
    txtTransCode->setObjectName(QStringLiteral("txtTransCode"));
    txtTransCode->setFont(ui::BoldFont(txtTransCode, 12));
    cmdTransactionCode = browseButton(top, "cmdTransactionCode");
    lblRevenue = new QLabel(top);
    lblRevenue->setObjectName(QStringLiteral("lblRevenue"));
    txtItemCode = new QLineEdit(top);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    cmdItemCode = browseButton(top, "cmdItemCode");
    auto *topGrid = new QGridLayout(top);
    topGrid->addWidget(new QLabel(QStringLiteral("DEPARTMENT"), top), 0, 0);
    topGrid->addWidget(txtTransCode, 0, 1);
    topGrid->addWidget(cmdTransactionCode, 0, 2);
    topGrid->addWidget(lblRevenue, 0, 3);
    topGrid->addWidget(new QLabel(QStringLiteral("EXAM NAME"), top), 1, 0);
    topGrid->addWidget(txtItemCode, 1, 1);
    topGrid->addWidget(cmdItemCode, 1, 2);
    topGrid->setColumnMinimumWidth(3, ui::TwipsToPixels(4000));

    auto *lower = new QGroupBox(this);
    lblItem = redLabel(lower, "lblItem", 18);
    lblPrice = redLabel(lower, "lblPrice", 24);
    lblPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->addWidget(lblItem);
    lowerLayout->addWidget(lblPrice);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setVisible(false);
    cmdClose->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(lower);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);

    ui::SetUpForm(this);
    // The filter is there to learn how the department box gained focus, which the validation hook
    // does not tell.
    txtTransCode->installEventFilter(this);
    ui::OnKeyPress(txtTransCode, [this](int &KeyAscii) { CodeKeyPress(KeyAscii); });
    ui::OnKeyPress(txtItemCode, [this](int &KeyAscii) { CodeKeyPress(KeyAscii); });
    ui::OnValidate(txtTransCode, [this](bool &Cancel) { txtTransCode_Validate(Cancel); });
    ui::OnValidate(txtItemCode, [this](bool &Cancel) { txtItemCode_Validate(Cancel); });
    // The browse button has no search of its own: it puts focus in the box and sends a Tab, so
    // that leaving the box starts its look-up. The item button works in the same way.
    ui::OnClick(cmdTransactionCode, [this] { ui::FocusAndSendTab(txtTransCode); });
    ui::OnClick(cmdItemCode, [this] { ui::FocusAndSendTab(txtItemCode); });
}

void frmPriceInquiry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restored window keeps its place and its focus; only a new showing is sized, centred over
    // its owner and started in the department box.
    if (event->spontaneous())
        return;
    adjustSize();
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    txtTransCode->setFocus();
}

bool frmPriceInquiry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTransCode && event->type() == QEvent::FocusIn)
        m_departmentClicked = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
    return QDialog::eventFilter(watched, event);
}

void frmPriceInquiry::CodeKeyPress(int &KeyAscii)
{
    // Enter (13) is turned into a Tab, which leaves the box and so runs its look-up. Setting
    // KeyAscii to 0 uses the key up, as it does for Escape (27) below.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        ui::SendTab();
    } else if (KeyAscii == 27) {
        // Closes at once, even with a look-up pending.
        KeyAscii = 0;
        reject();
    }
}

void frmPriceInquiry::txtTransCode_Validate(bool &Cancel)
{
    try {
        clsCashierSearch *search = State().CashierSearch.get();
        // When there is no search object, or the search returns false, the typed code and the
        // label stay as they are and focus may move on. When it succeeds, the typed text is
        // replaced by the RevenueID found, which is what the item look-up then passes on.
        if (search && search->SearchListing(txtTransCode->text(), 101)) {
            txtTransCode->setText(search->Revenue().Field(QStringLiteral("RevenueID")));
            lblRevenue->setText(search->Revenue().Field(QStringLiteral("Revenue")));
        }
    } catch (const std::exception &) {
        CommandGuard::ShowCurrentError();
        // An error is shown and focus is held in the box, so the look-up can be tried again.
        Cancel = true;
    }
}

void frmPriceInquiry::txtItemCode_Validate(bool &Cancel)
{
    bool found = false;
    try {
        // A successful call leaves its result in m_revenue, from which the code, rate and name are
        // read below. The department text is taken as it stands in its box at this moment.
        found = m_revenue.ValidateExams(txtTransCode->text(), txtItemCode->text(),
                                        QStringLiteral("A"));
    } catch (const std::exception &) {
        CommandGuard::ShowCurrentError();
        Cancel = true;
        // Returns here so that a failed call is not also reported as an invalid code.
        return;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Invalid Code"), ui::OKOnly);
        Cancel = true;
        // The refused code is selected so that the next typing replaces it.
        txtItemCode->selectAll();
        return;
    }
    txtItemCode->setText(m_revenue.Code());
    lblPrice->setText(db::DisplayText(m_revenue.Rate()));
    lblItem->setText(m_revenue.Exam());
    // Back in the exam-code box for the next code, unless the cashier clicked into the
    // department box.
    m_departmentClicked = false;
    // Validation runs while focus is still on its way to another control, and a setFocus made now
    // could be undone by that move. A zero timer waits until the current event is finished.
    // Passing this as context drops the call if the dialog is destroyed first, and isVisible()
    // covers one that has merely been closed.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !(QApplication::focusWidget() == txtTransCode && m_departmentClicked)) {
            txtItemCode->setFocus();
            txtItemCode->selectAll();
        }
    });
}
