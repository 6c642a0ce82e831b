#pragma once

#include "PaymentEntry.h"

// The temporary-receipt screen's differences from the cash screen.
const EntryPolicy &TemporaryReceiptPolicy();

// Its reading of the charge-slip field.
bool TemporaryReceiptChargeSlipEntry(PaymentEntry &screen);

// "Temporary Receipt Entry": payments numbered from the terminal's PR series, posted as
// official receipts later; the payment-entry core with its policy.
class frmTemporaryReceipt : public PaymentEntry
{
    Q_OBJECT

public:
    explicit frmTemporaryReceipt(QWidget *parent = nullptr);
};
