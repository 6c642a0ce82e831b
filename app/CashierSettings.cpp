#include "CashierSettings.h"

namespace {
std::function<bool()> g_standIn;
}

bool ShowCashierSettings()
{
    if (g_standIn)
        return g_standIn();
    // The settings dialog is not part of this build yet: the terminal's series stay as
    // they are.
    return true;
}

void OverrideCashierSettings(std::function<bool()> standIn)
{
    g_standIn = std::move(standIn);
}
