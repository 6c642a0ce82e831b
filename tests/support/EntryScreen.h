#pragma once

// The payment-entry screens as the entry tests drive them: the cash-transaction screen, or
// any registered entry screen by name, so one case can run over several screens.

#include "entry/Screens.h"
#include "entry/frmDataEntry.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

// The registered entry screens a shared case runs on; each screen is added here by the
// issue that registers it.
inline QStringList EntryScreenNames()
{
    return {QStringLiteral("frmDataEntry"), QStringLiteral("frmTemporaryReceipt")};
}

// A "screen" data column with a row per entry screen, for a case that has no data of its
// own.
inline void AddEntryScreenRows()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : EntryScreenNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Shown, active and on the payment code without running its click; null when the window
// never became active.
template<class Screen> std::unique_ptr<Screen> ShowOnPaymentCode(std::unique_ptr<Screen> screen,
                                                                 const QString &paymentCode)
{
    if (!screen)
        return nullptr;
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    screen->IgnorePaymentCodeClick = true;
    screen->cboPaymentCode->setCurrentIndex(screen->cboPaymentCode->findText(paymentCode));
    screen->IgnorePaymentCodeClick = false;
    return screen;
}

// The registered entry screen of that name (registered here when the registry was
// cleared), shown and active on the payment code; null when it is not an entry screen.
inline std::unique_ptr<PaymentEntry> OpenEntryScreenOn(const QString &name,
                                                       const QString &paymentCode)
{
    ScreenRegistry &registry = ScreenRegistry::Instance();
    if (!registry.Contains(name))
        RegisterEntryScreens();
    QWidget *made = registry.Create(name);
    auto *screen = qobject_cast<PaymentEntry *>(made);
    if (!screen)
        delete made;
    return ShowOnPaymentCode(std::unique_ptr<PaymentEntry>(screen), paymentCode);
}

// The cash-transaction screen shown and active on the payment code.
inline std::unique_ptr<frmDataEntry> OpenDataEntryOn(const QString &paymentCode)
{
    return ShowOnPaymentCode(std::make_unique<frmDataEntry>(), paymentCode);
}

// Types the text into the field and leaves it with Tab; true when the field let go.
inline bool TypeAndLeave(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Tab);
    return QApplication::focusWidget() != field;
}

// Chooses the payment code as the cashier does: the entry that begins with the two letters.
inline void SelectPaymentCode(PaymentEntry &screen, const QString &code)
{
    for (int i = 0; i < screen.cboPaymentCode->count(); ++i)
        if (screen.cboPaymentCode->itemText(i).startsWith(code))
            screen.cboPaymentCode->setCurrentIndex(i);
}
