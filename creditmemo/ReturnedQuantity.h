#pragma once

// The check of a returned quantity against the line's issued and still returnable
// quantities, and the amounts of the quantity kept. Plain values, so both credit-memo
// screens and their processing read one rule.

#include <QString>

#include <optional>

namespace creditmemo {

struct ReturnedQuantityCheck
{
    bool Accepted = false;
    QString Message; // empty when accepted
    // The quantity the cell is corrected to; none when the typed value stays.
    std::optional<double> Corrected;
    // True when the amounts are recomputed (accepted or corrected), for Quantity.
    bool Recompute = false;
    double Quantity = 0;
    double Amount = 0;
    double Discount = 0;
    double NetAmount = 0;
    // The cell to go back to after a refusal that keeps the typed value.
    bool BackToItem = false;
};

// remaining is empty when the line carries no such figure.
ReturnedQuantityCheck CheckReturnedQuantity(double issued, double returned,
                                            const std::optional<double> &remaining,
                                            double fullAmount, double fullDiscount, double fullNet);

struct LineAmounts
{
    double Amount = 0;
    double Discount = 0;
    double NetAmount = 0;
};

// The share of the full line for the quantity; both quantities rounded half to even.
LineAmounts AmountsForQuantity(double returned, double issued, double fullAmount,
                               double fullDiscount, double fullNet);

} // namespace creditmemo
