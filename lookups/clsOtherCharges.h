#pragma once

#include "clsRevenueLookup.h"

// Other charges by revenue code (billing..spCash_SearchRevenueOtherCharges).
class clsOtherCharges : public clsRevenueLookup
{
public:
    clsOtherCharges();
};
