#pragma once

// What a payment-entry screen keeps while it is open. Each value starts empty, 0 or
// false; ResetEntry and the save clear the parts they name.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class clsAssess;
class clsReceiptPrinting;
class clsRevenue;

// One running total of the charge-slip writers: a posting code, its second key, the sum.
struct RunningTotal
{
    QString Code;
    QString SubCode;
    db::Currency Amount;
};

struct EntryFormState
{
    // The line being entered: a row of grdSlips (in walk-in mode also of grdPentry).
    int CurrentLine = 0;

    // The save
    int CompanyLineCount = 0; // lines on the current receipt of a company payment
    int ReferencedLineCount = 0;
    bool PrintDetailLines = false;
    bool HasSeniorLine = false;
    // Would stamp the receipt's PWD/senior ID on its charge-slip rows; nothing sets it.
    bool IsSeniorIDOnSlips = false;
    QString BackDateTime;
    // What a save's number source tells once the save's transaction has ended, in order.
    QList<std::function<void()>> NoticesAfterTransaction;
    bool IsDebitDeposit = false;
    QString OverDepositRefundOR;
    std::shared_ptr<clsReceiptPrinting> ReceiptJob;
    // Running totals of the charge-slip writers, in the order they were first added.
    QList<RunningTotal> ChargeSlipTotals;

    // The screen's own connection, on the connection string of the common one.
    std::unique_ptr<db::Connection> EntryConnection;

    // Loyalty cards
    QString LoyaltyCardNo;
    QString DoctorLoyaltyCardNo;

    std::shared_ptr<clsAssess> AssessPicker;
    std::shared_ptr<clsRevenue> RevenueLookup;

    // The slip or assessment loaded last
    QString CurrentSlipRef;
    QString CurrentSlipPayeeName;
    QString CurrentSlipDescription;
    QString CurrentSlipAccountCode;
    QString CurrentSlipFromCharge;
    QString CurrentSlipIDNum;
    QString CurrentSlipDepartmentID;
    QString CurrentSlipOriginalSlip;
    QString CurrentSlipCreditTrans;
    QString CurrentSlipPackageCode;
    QString CurrentSlipCheckerID;
    QString CurrentSlipAssessUserID;
    QString CurrentSlipCardNum;
    QString CurrentSlipCardTypeID;
    QString CurrentSlipItemID;
    QString CurrentSlipDiscountName;
    db::Currency CurrentSlipAmount;
    db::Currency CurrentSlipLoyaltyAmount;
    db::Currency CurrentSlipDoctorLoyaltyAmount;
    db::Currency CurrentSlipManuGross;
    db::Currency CurrentSlipManuDiscount;
    double CurrentSlipDiscountAmount = 0;
    double CurrentSlipDiscountRate = 0;
    QString CurrentSlipCardDiscount; // of the line the save is posting
    db::Currency CurrentSlipCashPrice;
    QString AssessmentDiscountName;
    QString AssessmentDiscountType;

    // The payor
    QString CompanyClass; // "Q" gives the transaction code PB, else CP
    QString PatientRoomID;
    QString PatientHospNum;
    QString PatientAddress;
    QString PatientCompany;
    QString PatientDcrDate;
    QString TypedPayorName;
    bool IsPayorAccepted = false;
    QString PatientBillOnly; // the payor's bill only, formatted
    QString DepositTypeCode;
    QString OtherChargesRevenue;

    // While true, a change of cboPaymentCode made by the program runs no payment-code logic.
    bool IgnorePaymentCodeClick = false;

    // Typed lines
    QString RevenueWithItems;
    bool IsFeeTaxWithheld = false;
    QString RevenueAccountCode;
    db::Currency ItemRate;
    bool IsWalkInItems = false;
    bool IsManualChargeSlip = false;
    bool WithDoctorShare = false;

    // Comma-separated VAT revenue codes (separate VAT series)
    QString VatRevenueList;

    // Discounts
    QString SelectedDiscountCode;
    QString DiscountTypeName;
    QString LastDiscountType;
};
