#pragma once

// What sets one payment-entry screen apart from its sisters; the core (PaymentEntry) does
// the rest the same way on each.

#include "Columns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PaymentEntry;

struct EntryPolicy
{
    QString ScreenName; // the registry's name, also the object name
    QString Caption;
    // The next receipt number the screen shows (load, activation, reset).
    std::function<QString(PaymentEntry &screen)> NextReceiptNumber;
    // The payment-code list of the client, in order.
    std::function<QStringList(const QString &clientName)> PaymentCodes;
    // Widgets this screen shows.
    bool ShowsBanner = false;
    bool ShowsSeriesOptions = false; // fraNV, under separate VAT series
    bool ShowsBatch = false;
    // The function keys the screen handles itself (Qt::Key codes).
    QList<int> FunctionKeys;
    // Keys that stay the main window's menu shortcuts while this screen is active.
    QList<int> MenuKeys;
    // F9: switches the receipt sequence (closes the entry screens, settings, reopens).
    std::function<void()> SwitchSequence;
    const SlipColumnMap *Columns = &DataEntrySlipColumns();
};

// The cash-transaction screen frmDataEntry.
const EntryPolicy &DataEntryPolicy();
