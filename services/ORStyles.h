#pragma once

#include "platform/db/Currency.h"

#include <QString>

namespace ORStyles {

// A receipt amount spelled out in proper case: pesos, then centavos
// ("Twenty-five Pesos And Fifty Centavos"); zero gives the empty text.
QString AmountInWords(const db::Currency &amount);

} // namespace ORStyles
