/*
 * Ties the shared revenue look-up to the other-charges procedure and caption.
 */
#include "clsOtherCharges.h"

clsOtherCharges::clsOtherCharges()
    : clsRevenueLookup(QStringLiteral("billing..spCash_SearchRevenueOtherCharges"),
                       QStringLiteral("Other Charges"))
{
}
