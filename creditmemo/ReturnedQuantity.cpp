/*
 * Decides whether a returned quantity is allowed and works out its share of the line's amounts.
 * CheckReturnedQuantity accepts or refuses, picks a message and perhaps a corrected quantity, and
 * passes the quantity that stands to AmountsForQuantity. Neither function touches the screen; the
 * caller acts on the result.
 */
#include "ReturnedQuantity.h"

#include "platform/db/TextForms.h"

#include <cmath>

namespace creditmemo {

LineAmounts AmountsForQuantity(double returned, double issued, double fullAmount,
                               double fullDiscount, double fullNet)
{
    // The default rounding mode is to nearest, halves to even.
    const double q = std::nearbyint(returned);
    const double n = std::nearbyint(issued);
    // For 2 of 3 issued, with full figures of 300, 30 and 270, the shares are 200, 20 and 180.
    return {fullAmount / n * q, q * (fullDiscount / n), q * (fullNet / n)};
}

ReturnedQuantityCheck CheckReturnedQuantity(double issued, double returned,
                                            const std::optional<double> &remaining,
                                            double fullAmount, double fullDiscount, double fullNet)
{
    ReturnedQuantityCheck r;
    const double left = remaining.value_or(0);
    r.Accepted = returned <= issued && returned != 0 && (!remaining || returned <= left);
    if (!r.Accepted) {
        // Zero is tested first, so it gets its own message even when nothing is left to return.
        if (returned == 0) {
            r.Message = QStringLiteral("INVALID ENTRY. ZERO QUANTITY IS NOT ALLOWED.");
            r.BackToItem = true;
        } else if (left != 0 && left < returned) {
            // With 10 issued, 4 left and 5 typed, the message reports 6 returned before and the
            // quantity becomes 4.
            r.Message = QStringLiteral("INVALID ENTRY. THERE ARE ") + db::PlainText(issued - left)
                    + QStringLiteral(" PREVIOUSLY RETURNED ITEM(S). QUANTITY TO BE RETURNED "
                                     "SHOULD BE LESSER THAN EQUAL TO ")
                    + db::PlainText(left) + QStringLiteral(".");
            r.Corrected = left;
        } else if (left == 0) {
            r.Message = QStringLiteral("INVALID ENTRY. ALL ITEMS HAS BEEN RETURNED.");
            r.BackToItem = true;
        } else {
            r.Message = QStringLiteral(
                    "INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED.");
            r.Corrected = issued;
        }
    }
    // A corrected quantity stays refused but still gets its amounts.
    r.Recompute = r.Accepted || r.Corrected.has_value();
    if (r.Recompute) {
        r.Quantity = r.Corrected.value_or(returned);
        const LineAmounts a
                = AmountsForQuantity(r.Quantity, issued, fullAmount, fullDiscount, fullNet);
        r.Amount = a.Amount;
        r.Discount = a.Discount;
        r.NetAmount = a.NetAmount;
    }
    return r;
}

} // namespace creditmemo
