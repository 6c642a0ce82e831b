#pragma once

// The process-wide run-time state: filled at start-up and by the cashier settings
// dialog, advanced by the saves, read everywhere. Every value starts empty, 0 or false;
// the defaults for a missing cash-options row are set by LoadCashOptions.

#include "platform/db/Connection.h"

#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <memory>

class clsCurrentUser;
class clsCodeSearch;
class clsCashierSearch;
namespace report {
class Report;
}
class clsCashier;

// One professional-fee line the cashier accepted in the fee dialog (frmPF).
struct PFBreakdownLine
{
    QString DeptCode;
    QString ItemCode; // the doctor's code
    QString Description;
    db::Currency Amount;
    QString TaxWithheld; // "Y" when tax is withheld
    QString TaxRate; // percent, as typed or loaded
    db::Currency WithheldTax;
};

struct RuntimeState
{
    // Components and connection
    std::shared_ptr<clsCurrentUser> CurrentUser; // the login component
    std::shared_ptr<clsCodeSearch> CodeSearch;
    std::shared_ptr<clsCashierSearch> CashierSearch;
    std::shared_ptr<db::Connection> DbConnection; // default database "BILLING"

    // Shared service objects, created on first use
    std::shared_ptr<clsCashier> CashierLog; // through CashierLog() (lookups/clsCashier.h)

    // Local settings
    bool DirectPrint = false;
    QString PrinterName;
    QString ReportPath;
    QString ServerDate; // the server clock at start-up, as the general date-and-time text

    // Sign-in values
    QString PasswordDeptCode;
    QString EmployeeCode;
    QString CollectorID;

    // Hospital settings (patient_data..tbHospitalInfo)
    QString HospitalName;
    QString HospitalAddress;
    QString MTSServerName;
    QString FinanceOfficer;
    QString Bookkeeper;
    QString Administrator;
    QString HeadCashier;
    QString ReceivablePassword;
    QString ClientName;
    bool IsSepORVAT = false;
    bool IsMirvaneOR = false;
    bool IsLoyaltyCard = false;
    QString IsAllowedDefaultProcess; // a truth value as text
    bool IsAllowMDEntryValidate = false;
    bool IsAllowChargeSlip = false;
    bool IsNotAllowORPrintDetailed = false;
    double Share2 = 0;
    bool IsAllowDebitCard = false;
    bool IsAllowMDRPSeniorNoDiscount = false;
    bool IsAllowClinicSystemSetup = false;
    bool IsAllowPORefNum = false;
    bool IsAllowCashierSupervisorRights = false;
    bool IsAllowLumpsumSeparate = false;

    // Integer switches (billing..tbHospitalInfo)
    qint16 ActivateShowCompanyWT = 0;
    qint16 ActivateCashierMultipleDiscount = 0;
    qint16 ActivateCashierUserNameSubreport = 0;
    qint16 ActivateCashierSeqORNumber = 0;
    qint16 ActivateORVersion2 = 0;

    // Cash options (billing..tbCashOptions)
    QString HeadCashierID;
    bool SaveReading = false;
    QString ReadingRevenue;
    QString ReadingItem;
    QString ReadingItemName;
    double ReadingRate = 0;
    bool ShiftReports = false;
    bool AcctgReports = false;
    qint16 MaxReceiptEntries = 0;
    QString CashReceiptStyle;
    QString PaymentReceiptStyle;
    QString ItemizedReceiptStyle;
    QString PackageReceiptStyle;
    qint16 RowLimit = 0;
    bool IncludePF = false;
    bool AllowDiscount = false;
    bool ViewReceipt = false;
    double NextTransNum = 0;

    // Cashier shift settings (the cashier settings dialog; the saves advance the numbers)
    double ORFrom = 0;
    double ORTo = 0;
    QString NextORNumber;
    QString ORSuffix;
    QString NextORNumberV;
    QString SuffixV;
    QString NextORNumberMrv;
    QString SuffixMrv;
    QString NextPRNumber;
    QString NextDiagnosticNumber;
    QString NextManualORNumber;
    QString ManualSuffix;
    QString CashierName;
    QString PrincipalOR;
    QString RemittanceDate;
    QString CutOffDate;
    QString Shift;
    QString ShiftName;
    QString Batch;
    QString ReceiptType;

    // Set by the screens that own them
    QString ReceiptTIN;
    QString ReceiptBusiness;
    QString ReceiptPWDID;
    QString ValidatedUserID;
    QString ValidatedUserName;
    QString SelectedPaymentCode;
    // The patient of the cash and card discount dialog (frmDiscount): what the entry
    // screens gave last, which a later opening from the toolbar shows again.
    QString DiscountIDNum;
    QString DiscountPxName;
    QString DiscountAccountNum;
    QString DiscountHospnum;
    QString ExportFileName; // the runner's last export
    // The report opened last (the report runner); viewers share it, so a report a window
    // shows outlives its replacement here.
    std::shared_ptr<report::Report> CurrentReport;
    bool ReportPerEncoder = false;
    // The fee lines of the last accepted fee dialog: index 0 blank, the lines from 1 on.
    QList<PFBreakdownLine> PFBreakdown;
    // The change the last cash-tendered check worked out (frmChange shows it).
    db::Currency curChange;
};

// The one instance.
RuntimeState &State();
// Back to the initial values (tests; and main, before Qt closes down).
void ResetState();
