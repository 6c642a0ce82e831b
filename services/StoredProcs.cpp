/*
 * Builds the calls that save a cash receipt's lines, its payment and the record a department keeps
 * for it; the caller runs them. Values are bound by position, and since nearly all parameters are
 * strings, two swapped arguments still compile. Apart from the cut-off date, which the cash
 * transaction call takes from the shared state, everything sent comes from the arguments or is
 * fixed here. The department call differs from the rest in that the code selects which procedure
 * is named.
 */
#include "StoredProcs.h"

#include "platform/db/TextForms.h"
#include "shell/RuntimeState.h"

#include <array>
#include <utility>

using namespace db;

namespace StoredProcs {

ProcedureCall BuildSaveToCommunicationSql(const QString &departmentCode,
                                          const QString &receiptNumber, const QString &payorName,
                                          Currency amount, float quantity, const QString &text6,
                                          const QString &itemCode, const QString &sourceID,
                                          const QString &requestDocID, const QString &text10,
                                          const QString &hospitalNumber,
                                          const QString &discountCode, Currency netAmount,
                                          const QString &backDateTime)
{
    ProcedureCall call(QStringLiteral("BILLING..spCash_SaveToCommunication2_MOD"));
    // The 14 values go in parameter order, so text6 and text10 are the 6th and 10th. The quantity
    // is widened from float to double before formatting, which loses nothing: 2.5 stays 2.5.
    call.Text(departmentCode)
            .Text(receiptNumber)
            .Text(payorName)
            .Text(AmountText(amount))
            .Text(AmountText(double(quantity)))
            .Text(text6)
            .Text(itemCode)
            .Text(sourceID)
            .Text(requestDocID)
            .Text(text10)
            .Text(hospitalNumber)
            .Text(discountCode)
            .Text(AmountText(netAmount))
            .Text(backDateTime);
    return call;
}

ProcedureCall BuildSaveToCashTransSql(const QString &departmentCode, const QString &receiptNumber,
                                      Currency amount, float quantity, const QString &employeeCode,
                                      const QString &itemCode, const QString &departmentID,
                                      const QString &requestDocID, const QString &text9,
                                      const QString &accountCode, const QString &discountCode,
                                      Currency netAmount, const QString &idNumber,
                                      const QString &withholding, const QString &inpatientFlag,
                                      bool isDebitDeposit, const QString &backDateTime)
{
    ProcedureCall call(QStringLiteral("BILLING..spCash_SaveToCashTrans2_MOD"));
    // The cut-off date is inserted as the third value and has no parameter, so each later argument
    // lands one place further on: amount is the third parameter but the fourth value, and text9 is
    // the tenth. The date is turned into text at this moment, so a later change of
    // State().CutOffDate does not reach a call already built.
    call.Text(departmentCode)
            .Text(receiptNumber)
            .Text(DateText(State().CutOffDate))
            .Text(AmountText(amount))
            .Text(AmountText(double(quantity)))
            .Text(employeeCode)
            .Text(itemCode)
            .Text(departmentID)
            .Text(requestDocID)
            .Text(text9)
            .Text(accountCode)
            .Text(discountCode)
            .Text(AmountText(netAmount))
            .Text(idNumber)
            .Text(withholding)
            .Text(inpatientFlag)
            .Text(BoolText(isDebitDeposit))
            .Text(backDateTime);
    return call;
}

ProcedureCall BuildSaveDepartmentMasterSql(const QString &departmentCode, const QString &reference)
{
    // Exact, case-sensitive codes, first match wins.
    static const std::array<std::pair<const char *, const char *>, 15> procedures {{
            {"LB", "BILLING..sp_Cash_SaveLabMaster"},
            {"XR", "BILLING..spCash_SaveRadioMaster"},
            {"CT", "BILLING..spCash_SaveRadioMaster"},
            {"US", "BILLING..spCash_SaveRadioMaster"},
            {"NY", "BILLING..spCash_SaveRadioMaster"},
            {"PA", "BILLING..sp_Cash_SavePulmoMaster"},
            {"NU", "BILLING..sp_Cash_SaveNuclearMaster"},
            {"HS", "BILLING..spCash_SaveCardioMaster"},
            {"PT", "BILLING..spCash_SavePTLogbook"},
            {"NE", "BILLING..sp_Cash_SaveNeuroMaster"},
            {"EL", "BILLING..spCash_SaveECGMaster"},
            {"EY", "BILLING..spCash_SaveEndoMaster"},
            {"MM", "BILLING..spCash_SaveMammoMaster"},
            {"WC", "BILLING..spCash_SaveCenterForWomenMaster"},
            {"MI", "BILLING..spCash_SaveMRI"},
    }};
    for (const auto &[code, procedure] : procedures) {
        // "CT" passes the "LB" and "XR" rows and stops at the third, giving
        // BILLING..spCash_SaveRadioMaster with the reference as its only value.
        if (departmentCode == QLatin1String(code))
            return ProcedureCall(QLatin1String(procedure)).Text(reference);
    }
    // A code outside the table, "ct" or an empty one included, gives a default-built call that
    // names no procedure. It is not an error here, so the caller has to recognise that case before
    // executing.
    return ProcedureCall();
}

ProcedureCall BuildSavePaymentDiscountSql(
        const QString &payorName, const QString &text2, const QString &text3, double amount,
        const QString &employeeCode, const QString &lineKind, const QString &checkNumber,
        const QString &text8, const QString &text9, const QString &accountCode, const QString &date,
        const QString &idNumber, const QString &transactionCode, const QString &itemCode,
        const QString &patientKind, const QString &receiptNumber, const QString &sourceID,
        const QString &reference, double quantity, const QString &text20, Currency discount,
        const QString &paymentType, const QString &text23, const QString &idNumber24,
        const QString &flag25, const QString &flag26, const QString &withholdingTax,
        const QString &accountNumber, const QString &text29, const QString &text30,
        const QString &text31, bool flag32, const QString &backDateTime)
{
    ProcedureCall call(QStringLiteral("billing..spCash_SavePayment_Discount_MOD"));
    // All 33 values go in parameter order, and the number in a name such as text20 or flag32 is
    // its place in the call; a parameter added in the middle would break that match. The quantity
    // and discount are bound with Number, while the amount goes as Text in its plain form. The
    // date and back date are already text, so their format is up to the caller.
    call.Text(payorName)
            .Text(text2)
            .Text(text3)
            .Text(PlainText(amount))
            .Text(employeeCode)
            .Text(lineKind)
            .Text(checkNumber)
            .Text(text8)
            .Text(text9)
            .Text(accountCode)
            .Text(date)
            .Text(idNumber)
            .Text(transactionCode)
            .Text(itemCode)
            .Text(patientKind)
            .Text(receiptNumber)
            .Text(sourceID)
            .Text(reference)
            .Number(AmountText(quantity))
            .Text(text20)
            .Number(AmountText(discount))
            .Text(paymentType)
            .Text(text23)
            .Text(idNumber24)
            .Text(flag25)
            .Text(flag26)
            .Text(withholdingTax)
            .Text(accountNumber)
            .Text(text29)
            .Text(text30)
            .Text(text31)
            .Text(BoolText(flag32))
            .Text(backDateTime);
    return call;
}

} // namespace StoredProcs
