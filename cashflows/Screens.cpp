/*
 * Fills the shared screen registry with this folder's dialogs. The single function gives each
 * dialog class a text key equal to its class name, so renaming a class does not change the key by
 * itself: the string has to be edited too.
 */
#include "Screens.h"

#include "frmAdvanceDeposit.h"
#include "frmCard.h"
#include "frmDebitCardInquiry.h"
#include "frmLoyaltyCardCompany.h"
#include "frmLoyaltyCardInquiry.h"
#include "frmPettyCashEntry.h"

#include "shell/ScreenRegistry.h"

void RegisterCashFlowsScreens()
{
    // The screens register here as they are built.
    ScreenRegistry::Instance().Register<frmPettyCashEntry>("frmPettyCashEntry");
    ScreenRegistry &registry = ScreenRegistry::Instance();
    registry.Register<frmAdvanceDeposit>(QStringLiteral("frmAdvanceDeposit"));
    registry.Register<frmDebitCardInquiry>(QStringLiteral("frmDebitCardInquiry"));
    registry.Register<frmLoyaltyCardInquiry>(QStringLiteral("frmLoyaltyCardInquiry"));
    registry.Register<frmLoyaltyCardCompany>(QStringLiteral("frmLoyaltyCardCompany"));
    registry.Register<frmCard>(QStringLiteral("frmCard"));
}
