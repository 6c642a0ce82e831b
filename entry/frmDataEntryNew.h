#pragma once

#include "PaymentEntry.h"

// "OR Data Entry" of sequence mode: the payment-entry core with the policy of a screen
// whose receipt numbers are drawn from the hospital's one sequence when the receipt is
// saved, so it shows none before.
class frmDataEntryNew : public PaymentEntry
{
    Q_OBJECT

public:
    explicit frmDataEntryNew(QWidget *parent = nullptr);
};

const EntryPolicy &DataEntryNewPolicy();
