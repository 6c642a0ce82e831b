#pragma once

#include "PaymentEntry.h"

// "Manual OR Data Entry": receipts written by hand from a numbered booklet, entered after
// the fact; the payment-entry core with its policy.
class frmManualOREntry : public PaymentEntry
{
    Q_OBJECT

public:
    explicit frmManualOREntry(QWidget *parent = nullptr);
};

// The manual receipt screen's policy.
const EntryPolicy &ManualOREntryPolicy();

// Its reading of the charge-slip field.
bool ManualChargeSlipEntry(PaymentEntry &screen);
// Its save and its writers' rules.
SaveRules ManualSaveRules();
WriterRules ManualWriterRules();
