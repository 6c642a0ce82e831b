#pragma once

#include <QtGlobal>

// The handler of the hidden File menu item "Deposit Entry" (mnuRemit). No deposit posting
// stands behind it: it runs accounting..sp_dummy inside a transaction on the common
// connection, then rolls the transaction back and tells the user that nothing was saved.
void RunDepositEntry();

// The error the item reports (the first application-defined error code).
inline constexpr long DepositEntryError = static_cast<long>(static_cast<qint32>(0x80040001u));
