#pragma once

// The cash-transaction screen as the entry tests drive it.

#include "entry/frmDataEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

// The screen shown and active, on the payment code without running its click; null when
// the window never became active.
inline std::unique_ptr<frmDataEntry> OpenDataEntryOn(const QString &paymentCode)
{
    auto screen = std::make_unique<frmDataEntry>();
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    screen->IgnorePaymentCodeClick = true;
    screen->cboPaymentCode->setCurrentIndex(screen->cboPaymentCode->findText(paymentCode));
    screen->IgnorePaymentCodeClick = false;
    return screen;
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
