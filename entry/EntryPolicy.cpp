// The cash screen's payment codes: what each code's click opens, closes, clears and names;
// its tab order.
#include "EntryPolicy.h"

#include "shell/RuntimeState.h"

// The values are positional: the control's name, then on or off, with the text in fourth place.
// Empty braces leave a part unspecified, so this touches no text.
FieldSetting FieldSetting::Enable(const char *control, bool on)
{
    return {QString::fromLatin1(control), on, {}, {}, {}};
}

// Differs from Enable only in the fourth place, where an empty QString asks for the text to be
// blanked.
FieldSetting FieldSetting::EnableCleared(const char *control, bool on)
{
    return {QString::fromLatin1(control), on, {}, QString(), {}};
}

// Names no on or off state; a control that needs both a text and a state gets two settings, as
// txtIDNum does in the cash list.
FieldSetting FieldSetting::WithText(const char *control, const QString &value)
{
    return {QString::fromLatin1(control), {}, {}, value, {}};
}

namespace {

constexpr auto enable = &FieldSetting::Enable;
constexpr auto enableCleared = &FieldSetting::EnableCleared;
constexpr auto text = &FieldSetting::WithText;

// Stores the condition without running it, so the client name or option is read when the condition
// is called, not when the list is built.
FieldSetting when(FieldSetting setting, std::function<bool()> condition)
{
    setting.When = std::move(condition);
    return setting;
}

bool atClient(const char *name)
{
    return State().ClientName == QLatin1String(name);
}

bool lumpsumSeparate()
{
    return State().IsAllowLumpsumSeparate;
}

// A payor whose lines come from the account: no slip, no transaction code, no discount.
QList<FieldSetting> depositSettings()
{
    // Shared by DEPOSIT, PARTIAL PAYMENT and OTHER CHARGES PAYMENT, so a change here reaches all
    // three. It closes fields that CashPaymentCodeCommon opens, such as txtPatientName and
    // txtChargeSlip, and therefore has to take effect after that list.
    return {enableCleared("txtIDNum", true),       enableCleared("txtAccountNum", true),
            enable("txtPatientName", false),       enableCleared("txtChargeSlip", false),
            enableCleared("txtAccountCode", false), enableCleared("txtTransCode", false),
            text("txtParticulars", QString()),     enable("fraDiscounts", false),
            enable("cboClass", false),             enable("txtTotalDiscount", false),
            enable("cmdNext", false),              enable("txtItemCode", false)};
}

QList<FieldSetting> billSettings()
{
    // Unlike a deposit, a bill closes the account number and opens cmdNext. It does not name the
    // patient name, charge slip or account code, which keep the open state from the common list;
    // txtTransCode is blanked but not closed.
    return {enableCleared("txtIDNum", true), enableCleared("txtAccountNum", false),
            text("txtTransCode", QString()), enable("fraDiscounts", false),
            enable("cboClass", false),       enable("txtTotalDiscount", false),
            enable("cmdNext", true),         enable("txtItemCode", false)};
}

} // namespace

// Save and Reset stand between the cash fields and the check and card fields, so a cash payment
// reaches Save without passing through the others.
QStringList CashTabOrder()
{
    // The temporary receipts come just before the cash amount (Shift+Tab from it); the card
    // amount hands back to the cash amount.
    return {QStringLiteral("txtRefNum"),        QStringLiteral("cboPaymentCode"),
            QStringLiteral("txtIDNum"),         QStringLiteral("txtAccountNum"),
            QStringLiteral("txtAccountName"),   QStringLiteral("txtPatientName"),
            QStringLiteral("txtAccountCode"),   QStringLiteral("txtChargeSlip"),
            QStringLiteral("txtTransCode"),     QStringLiteral("txtItemCode"),
            QStringLiteral("txtQty"),           QStringLiteral("txtParticulars"),
            QStringLiteral("txtGrossAmount"),   QStringLiteral("txtWTax"),
            QStringLiteral("cboClass"),         QStringLiteral("txtPercent"),
            QStringLiteral("txtTotalDiscount"), QStringLiteral("cmdNext"),
            QStringLiteral("txtSearch"),        QStringLiteral("cmdSearch"),
            QStringLiteral("txtCashAmount"),    QStringLiteral("txtCashTendered"),
            QStringLiteral("txtChange"),        QStringLiteral("cmdSave"),
            QStringLiteral("cmdReset"),         QStringLiteral("txtCheckNum"),
            QStringLiteral("txtDraweeBank"),    QStringLiteral("dtpCheckDate"),
            QStringLiteral("txtCheckAmount"),   QStringLiteral("cboCard"),
            QStringLiteral("txtApproval"),      QStringLiteral("dtpCardDate"),
            QStringLiteral("txtCardAmount")};
}

QList<FieldSetting> CashPaymentCodeFirst()
{
    // Puts the usual caption back after CASH TRANS, the only code that changes it (to "Hosp.No.");
    // without this the cash wording would stay for the next code.
    return {text("lblAccountNum", QStringLiteral("Acct  No."))};
}

QList<FieldSetting> CashPaymentCodeCommon()
{
    // Undoes what single codes change: the captions renamed by the company codes, the closed
    // discount frame, the opened txtWTax. cmdNext and txtItemCode are missing because each code's
    // own list sets them. txtTotalAmount is written out because none of the helpers fills the
    // third place.
    return {enable("txtPatientName", true),
            enable("txtChargeSlip", true),
            enable("txtAccountCode", true),
            enable("txtTransCode", true),
            enable("fraDiscounts", true),
            {QStringLiteral("txtTotalAmount"), false, true, {}, {}},
            text("lblIDNum", QStringLiteral("Admission No.")),
            text("lblChargeSlip", QStringLiteral("Charge Slip")),
            enable("txtWTax", false)};
}

QList<PaymentCodeEntry> CashPaymentCodes()
{
    // The ID is fixed to CASH and closed, while the patient name also starts as CASH but stays
    // open from the common list. Where the client is not ZENT, txtWTax keeps the closed state of
    // the common list.
    const QList<FieldSetting> cash {text("txtIDNum", QStringLiteral("CASH")),
                                    enable("txtIDNum", false),
                                    text("lblAccountNum", QStringLiteral("Hosp.No.")),
                                    enableCleared("txtAccountNum", true),
                                    text("txtPatientName", QStringLiteral("CASH")),
                                    text("txtTransCode", QString()),
                                    enable("txtTotalDiscount", true),
                                    when(enable("txtWTax", true), [] { return atClient("ZENT"); }),
                                    when(enable("txtQty", true), [] { return atClient("OSKEV"); }),
                                    enable("txtItemCode", true),
                                    enable("cmdNext", true)};
    // With these captions the ID field takes the company code and txtChargeSlip, open from the
    // common list, takes the admission number.
    const QList<FieldSetting> company {enableCleared("txtIDNum", true),
                                       enableCleared("txtTransCode", false),
                                       enable("cboClass", true),
                                       enable("txtTotalDiscount", true),
                                       enable("txtGrossAmount", true),
                                       enable("txtWTax", true),
                                       enable("cmdNext", true),
                                       text("lblIDNum", QStringLiteral("Company Code")),
                                       text("lblChargeSlip", QStringLiteral("Admission No.")),
                                       enable("txtItemCode", false)};
    // The conditions come in opposite pairs, so exactly one setting of each pair holds: with
    // IsAllowLumpsumSeparate on, txtTransCode and cmdNext are open, otherwise closed. One setting
    // alone would leave the control as the previous code had it in the other case.
    const QList<FieldSetting> lumpsum {
            enableCleared("txtIDNum", true),
            enableCleared("txtAccountNum", true),
            enable("txtChargeSlip", false),
            when(enableCleared("txtTransCode", true), lumpsumSeparate),
            when(enableCleared("txtTransCode", false), [] { return !lumpsumSeparate(); }),
            text("txtParticulars", QStringLiteral("VARIOUS PATIENTS")),
            enable("fraDiscounts", false),
            enable("cboClass", false),
            enable("txtTotalDiscount", false),
            enable("txtGrossAmount", true),
            when(enable("cmdNext", true), lumpsumSeparate),
            when(enable("cmdNext", false), [] { return !lumpsumSeparate(); }),
            text("lblIDNum", QStringLiteral("Company Code")),
            enable("txtItemCode", false)};
    // LUMP SUM (COMPANY) and OTHER CHARGES PAYMENT carry a null QChar where the others have a
    // letter, so they can be told apart by name or two-letter code but not by that letter.
    return {
            {QStringLiteral("CASH TRANS"), QStringLiteral("CA"), QLatin1Char('C'), {}, cash, 1},
            {QStringLiteral("DEPOSIT"), QStringLiteral("DE"), QLatin1Char('D'), {},
             depositSettings(), 0},
            {QStringLiteral("PARTIAL PAYMENT"), QStringLiteral("PA"), QLatin1Char('P'), {},
             depositSettings(), 0},
            {QStringLiteral("INPATIENT-BILL"), QStringLiteral("IN"), QLatin1Char('I'), {},
             billSettings(), 0},
            {QStringLiteral("OPD-BILL"), QStringLiteral("OP"), QLatin1Char('O'), {},
             billSettings(), 0},
            {QStringLiteral("COMPANY PAYMENT"), QStringLiteral("CO"), QLatin1Char('V'), {}, company,
             0},
            {QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("LU"), QChar(), {}, lumpsum, 0},
            {QStringLiteral("OTHER CHARGES PAYMENT"), QStringLiteral("OT"), QChar(),
             QStringLiteral("GAVREN"), depositSettings(), 0},
    };
}
