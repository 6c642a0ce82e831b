#pragma once

#include <functional>

// The cashier settings dialog: shows it modally; true when the cashier completed
// Proceed, false when they cancelled.
bool ShowCashierSettings();

// Tests of the start-up stand in for the dialog with this; an empty function restores it.
void OverrideCashierSettings(std::function<bool()> standIn);
