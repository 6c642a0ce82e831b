#pragma once

#include "PaymentEntry.h"

// "OR Data Entry": the cash-transaction screen, the payment-entry core with its policy.
class frmDataEntry : public PaymentEntry
{
    Q_OBJECT

public:
    explicit frmDataEntry(QWidget *parent = nullptr);
};
