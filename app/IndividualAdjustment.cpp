#include "IndividualAdjustment.h"

#include "ScreenRegistry.h"

void RunIndividualAdjustment(QWidget *owner)
{
    // The supervisor password dialog is not part of this build yet.
    ScreenRegistry::Instance().ShowModal(QStringLiteral("frmPassword"), owner);
}
