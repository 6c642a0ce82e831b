/*
 * Translates the common slip column numbers into the places each entry screen gives them, and
 * supplies a heading and width for each number. The three maps are built by makeMap on first use
 * and shared from then on. SlipHeader and SlipWidth expect the common number, not a screen's own
 * column.
 */
#include "Columns.h"

#include "controls/FlexGrid.h"

namespace {

SlipColumnMap makeMap(int count, int mapUpTo, int movedFrom, int movedTo)
{
    SlipColumnMap map;
    map.Count = count;
    // Absent columns must be marked before the rest is filled in: a leftover 0 would read as the
    // Marker column.
    map.Physical.fill(-1);
    for (int c = 0; c < mapUpTo; ++c)
        map.Physical[std::size_t(c)] = c;
    if (movedFrom >= 0)
        for (int c = movedFrom; c < slip::Count; ++c)
            map.Physical[std::size_t(c)] = movedTo + (c - movedFrom);
    return map;
}

} // namespace

const SlipColumnMap &DataEntrySlipColumns()
{
    static const SlipColumnMap map = makeMap(slip::Count, slip::Count, -1, 0);
    return map;
}

const SlipColumnMap &TemporaryReceiptSlipColumns()
{
    static const SlipColumnMap map = makeMap(25, slip::WTax, -1, 0);
    return map;
}

const SlipColumnMap &ManualORSlipColumns()
{
    // Column 31 goes to 25 and column 37 to 25 + (37 - 31) = 31, which makes 32 columns in all.
    static const SlipColumnMap map = makeMap(32, slip::Checker, slip::PxLoyaltyAmount, 25);
    return map;
}

QString SlipHeader(int column)
{
    // The position in the array is the slip number, 0 to 20, so a heading must stay in its place.
    // Beyond it only Checker (25) and VatExempt (30) have a heading.
    static const char *const headers[] = {"",
                                          "Reference",
                                          "Code",
                                          "Description",
                                          "Net",
                                          "Amount",
                                          "Disc. Code",
                                          "%",
                                          "Disc. Amt.",
                                          "Ref. No.",
                                          "*ItemID",
                                          "*DrCr",
                                          "Group",
                                          "*FromCharge",
                                          "*IDNum",
                                          "*SourceID",
                                          "*MSS",
                                          "*DefaultCode",
                                          "*WithSubCode",
                                          "*CreditTrans",
                                          "*OriginalSlip"};
    if (column >= 0 && column < int(std::size(headers)))
        return QString::fromLatin1(headers[column]);
    if (column == slip::Checker)
        return QStringLiteral("*Checker");
    if (column == slip::VatExempt)
        return QStringLiteral("VAT-EXEMPT");
    return QString();
}

int SlipWidth(int column)
{
    switch (column) {
    case slip::Marker:
        return 250;
    case slip::Description:
        return 2000;
    case slip::DrCr:
    case slip::Group:
        return 0;
    case slip::Reference:
    case slip::Code:
    case slip::Net:
    case slip::Amount:
    case slip::DiscCode:
    case slip::Percent:
    case slip::DiscAmount:
    case slip::AccountCode:
    case slip::Checker:
    case slip::VatExempt:
        return 1000;
    // Columns without a width of their own, such as ItemID, end here, and so does a number outside
    // the slip range.
    default:
        return FlexGrid::DefaultWidth;
    }
}
