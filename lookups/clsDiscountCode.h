#pragma once

#include "clsRevenueLookup.h"

// Discount types by code (billing..spCash_SearchDiscountCodes).
class clsDiscountCode : public clsRevenueLookup
{
public:
    clsDiscountCode();
};
