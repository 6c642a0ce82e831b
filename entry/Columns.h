#pragma once

// The columns of the payment-entry grids, by name. `slip` numbers the payment-lines grid
// grdSlips as the cash-transaction screen lays it out; each sister screen keeps a subset
// of these columns, in places of its own, given by its SlipColumnMap.

#include <QString>
#include <array>

namespace slip {
inline constexpr int Marker = 0; // "*" on a line loaded from a slip
inline constexpr int Reference = 1;
inline constexpr int Code = 2;
inline constexpr int Description = 3;
inline constexpr int Net = 4;
inline constexpr int Amount = 5; // 0: the save skips the line
inline constexpr int DiscCode = 6;
inline constexpr int Percent = 7;
inline constexpr int DiscAmount = 8;
inline constexpr int AccountCode = 9; // "Ref. No."
inline constexpr int ItemID = 10;
inline constexpr int DrCr = 11;
inline constexpr int Group = 12;
inline constexpr int FromCharge = 13;
inline constexpr int IDNum = 14;
inline constexpr int SourceID = 15;
inline constexpr int MSS = 16;
inline constexpr int DefaultCode = 17;
inline constexpr int WithSubCode = 18;
inline constexpr int CreditTrans = 19;
inline constexpr int OriginalSlip = 20;
inline constexpr int PackageCode = 21;
inline constexpr int FeeTaxMark = 22;
inline constexpr int FeeMark2 = 23;
inline constexpr int WTax = 24;
inline constexpr int Checker = 25;
inline constexpr int CardNum = 26;
inline constexpr int CardType = 27;
inline constexpr int CardDiscount = 28;
inline constexpr int CashPrice = 29;
inline constexpr int VatExempt = 30;
inline constexpr int PxLoyaltyAmount = 31;
inline constexpr int DrLoyaltyAmount = 32;
inline constexpr int PxLoyaltyFlag = 33;
inline constexpr int DrLoyaltyFlag = 34;
inline constexpr int HospNumOverride = 35;
inline constexpr int LoyaltyCardNo = 36;
inline constexpr int Unused = 37;
inline constexpr int Count = 38;
} // namespace slip

// The detail grid grdPentry, the same on every entry screen; column 0 is fixed.
namespace pentry {
inline constexpr int Marker = 0;
inline constexpr int DeptCode = 1; // "MD" marks a doctor's fee
inline constexpr int ItemCode = 2;
inline constexpr int Description = 3;
inline constexpr int Quantity = 4;
inline constexpr int UnitCost = 5;
inline constexpr int GrossAmount = 6;
inline constexpr int DiscountValue = 7;
inline constexpr int DiscountAmount = 8;
inline constexpr int RefNo = 9;
inline constexpr int Group = 10;
inline constexpr int RWith = 11;
inline constexpr int AssessID = 12;
inline constexpr int DepartmentID = 13;
inline constexpr int RequestDocID = 14;
inline constexpr int HasLocation = 15;
inline constexpr int LocationID = 16;
inline constexpr int Communication = 17;
inline constexpr int HospNum = 18;
inline constexpr int SlipRef = 19; // the Reference of the payment line
inline constexpr int AccountCode = 20;
inline constexpr int DrCr = 21;
inline constexpr int IDNum = 22;
inline constexpr int AssessUser = 23;
inline constexpr int QFSProc = 24;
inline constexpr int Checker = 25;
inline constexpr int CardNum = 26;
inline constexpr int CardType = 27;
inline constexpr int CardDiscount = 28;
inline constexpr int CashPrice = 29;
inline constexpr int VatExempt = 30;
inline constexpr int PxLoyalty = 31;
inline constexpr int DrLoyalty = 32;
inline constexpr int Unused = 33;
inline constexpr int Count = 34;
} // namespace pentry

// The applied temporary receipts grdTR: no header row.
namespace trcol {
inline constexpr int Number = 0;
inline constexpr int Amount = 1;
inline constexpr int Count = 2;
} // namespace trcol

// Where a screen keeps each slip column: At(slip::X) is its column there, -1 when the
// screen has none.
struct SlipColumnMap
{
    int Count = slip::Count;
    std::array<int, slip::Count> Physical {};

    int At(int column) const
    {
        return column >= 0 && column < slip::Count ? Physical[std::size_t(column)] : -1;
    }
    bool Has(int column) const { return At(column) >= 0; }
};

// frmDataEntry and frmDataEntryNew: all 38 columns in place.
const SlipColumnMap &DataEntrySlipColumns();
// frmTemporaryReceipt: columns 0 to 23 in place, 24 unused; nothing from 24 on.
const SlipColumnMap &TemporaryReceiptSlipColumns();
// frmManualOREntry: columns 0 to 24 in place, none of 25 to 30, 31 to 37 at 25 to 31.
const SlipColumnMap &ManualORSlipColumns();

// The header and width (twips; FlexGrid::DefaultWidth for the grid's own) of a slip column.
QString SlipHeader(int column);
int SlipWidth(int column);
