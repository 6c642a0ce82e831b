/*
 * Hands the caller's registrar a name and a factory for each payment-entry dialog. No dialog is
 * built here: a factory creates a new one each time it is called and passes the owner to its
 * constructor. The overload without arguments in Screens.cpp fills the ScreenRegistry instead.
 */
#include "LookupScreens.h"

#include "frmDebitCardInfo.h"
#include "frmDiscount.h"
#include "frmLoyaltyCard.h"
#include "frmLoyaltyCardRedeem.h"
#include "frmReceiptsInfo.h"

void RegisterLookupScreens(const ScreenRegistrar &registerScreen)
{
    registerScreen(QStringLiteral("frmReceiptsInfo"),
                   [](QWidget *owner) { return new frmReceiptsInfo(owner); });
    registerScreen(QStringLiteral("frmDebitCardInfo"),
                   [](QWidget *owner) { return new frmDebitCardInfo(owner); });
    registerScreen(QStringLiteral("frmLoyaltyCard"),
                   [](QWidget *owner) { return new frmLoyaltyCard(owner); });
    registerScreen(QStringLiteral("frmLoyaltyCardRedeem"),
                   [](QWidget *owner) { return new frmLoyaltyCardRedeem(owner); });
    registerScreen(QStringLiteral("frmDiscount"),
                   [](QWidget *owner) { return new frmDiscount(owner); });
}
