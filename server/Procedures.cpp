/*
 * Fills the procedure registry by calling one registration function per area. The caller owns the
 * registry, and the same reference is handed to each area in turn, so they all add to one shared
 * set. Nothing is registered in this function itself, and no result is checked.
 */
#include "Procedures.h"

#include "platform/db/ProcedureRegistry.h"
#include "procs/accounts.h"
#include "procs/assessments.h"
#include "procs/assessmentwriters.h"
#include "procs/cancellation.h"
#include "procs/cardreports.h"
#include "procs/cashregister.h"
#include "procs/common.h"
#include "procs/creditmemo.h"
#include "procs/dailysummaries.h"
#include "procs/deposits.h"
#include "procs/detailedcancellation.h"
#include "procs/discounts.h"
#include "procs/doctorsupload.h"
#include "procs/lookups.h"
#include "procs/loyalty.h"
#include "procs/loyaltyinquiry.h"
#include "procs/opdtrans.h"
#include "procs/patients.h"
#include "procs/paymentdialogs.h"
#include "procs/pettycash.h"
#include "procs/printing.h"
#include "procs/receiptinquiry.h"
#include "procs/receiptitems.h"
#include "procs/receipts.h"
#include "procs/receiptsave.h"
#include "procs/receiptupdate.h"
#include "procs/refundbank.h"
#include "procs/refundlookups.h"
#include "procs/refunds.h"
#include "procs/refundvouchers.h"
#include "procs/reports.h"
#include "procs/rights.h"
#include "procs/slipwriters.h"
#include "procs/terminal.h"
#include "procs/trposting.h"
#include "procs/userlog.h"

namespace server {

// A new area needs two edits in this file: the include of its header and a call below. With the
// include alone the program still builds, but the area's procedures are never registered. An
// exception from one area skips the areas after it and goes on to the caller.
void RegisterProcedures(db::ProcedureRegistry &registry)
{
    // Areas add their registration calls here as the program comes to call them.
    (void)registry;
    RegisterAccountProcedures(registry);
    RegisterAssessmentProcedures(registry);
    RegisterAssessmentWriterProcedures(registry);
    RegisterCommonProcedures(registry);
    RegisterCreditMemoProcedures(registry);
    RegisterDepositProcedures(registry);
    RegisterDiscountProcedures(registry);
    RegisterLookupProcedures(registry);
    RegisterLoyaltyProcedures(registry);
    RegisterLoyaltyInquiryProcedures(registry);
    RegisterOPDTransProcedures(registry);
    RegisterDailySummaryProcedures(registry);
    RegisterPatientProcedures(registry);
    RegisterPaymentDialogProcedures(registry);
    RegisterPettyCashProcedures(registry);
    RegisterPrintingProcedures(registry);
    RegisterRightsProcedures(registry);
    // Receipt work is split over several areas, such as inquiry, items, update and save, each with
    // a registration of its own; calling this one does not bring in the others.
    RegisterReceiptProcedures(registry);
    RegisterReceiptInquiryProcedures(registry);
    RegisterReceiptItemProcedures(registry);
    RegisterReceiptUpdateProcedures(registry);
    RegisterCancellationProcedures(registry);
    RegisterCashRegisterProcedures(registry);
    RegisterDetailedCancellationProcedures(registry);
    RegisterReceiptSaveProcedures(registry);
    // Refunds are split in the same way, into the refunds themselves, vouchers, lookups and bank.
    RegisterRefundProcedures(registry);
    RegisterRefundVoucherProcedures(registry);
    RegisterRefundLookupProcedures(registry);
    RegisterRefundBankProcedures(registry);
    RegisterDoctorsUploadProcedures(registry);
    // Card reports are registered apart from the general reports, by the next call.
    RegisterReportProcedures(registry);
    RegisterCardReportProcedures(registry);
    RegisterSlipWriterProcedures(registry);
    RegisterTerminalProcedures(registry);
    RegisterTRPostingProcedures(registry);
    RegisterUserLogProcedures(registry);
}

} // namespace server
