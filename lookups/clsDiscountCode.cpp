/*
 * Ties the shared revenue look-up to the discount procedure and caption.
 */
#include "clsDiscountCode.h"

clsDiscountCode::clsDiscountCode()
    : clsRevenueLookup(QStringLiteral("billing..spCash_SearchDiscountCodes"),
                       QStringLiteral("Discount Codes"))
{
}
