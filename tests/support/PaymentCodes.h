#pragma once

// Chooses the payment code on an entry screen as the cashier does: the list entry that
// begins with the two letters.

#include "entry/PaymentEntry.h"

#include <QComboBox>

inline void SelectPaymentCode(PaymentEntry &screen, const QString &code)
{
    for (int i = 0; i < screen.cboPaymentCode->count(); ++i)
        if (screen.cboPaymentCode->itemText(i).startsWith(code))
            screen.cboPaymentCode->setCurrentIndex(i);
}
