#include "frmTemporaryReceipt.h"

namespace {

constexpr auto enable = &FieldSetting::Enable;
constexpr auto enableCleared = &FieldSetting::EnableCleared;
constexpr auto text = &FieldSetting::WithText;

// What each payment code opens, closes, clears and names; the page of the tabs stays.
QList<PaymentCodeEntry> paymentCodes()
{
    const QList<FieldSetting> cash {text("txtIDNum", QStringLiteral("CASH")),
                                    enable("txtIDNum", false),
                                    enable("txtAccountNum", false),
                                    text("txtPatientName", QStringLiteral("CASH")),
                                    text("txtTransCode", QString()),
                                    enable("txtItemCode", true),
                                    enable("txtTotalDiscount", true),
                                    enable("cmdNext", true)};
    const QList<FieldSetting> deposit {
            enableCleared("txtIDNum", true),        enableCleared("txtAccountNum", true),
            enable("txtPatientName", false),        enableCleared("txtChargeSlip", false),
            enableCleared("txtAccountCode", false), enableCleared("txtTransCode", false),
            text("txtParticulars", QString()),      enable("txtItemCode", false),
            enable("fraDiscounts", false),          enable("cboClass", false),
            enable("txtTotalDiscount", false),      enable("cmdNext", false)};
    const QList<FieldSetting> bill {
            enableCleared("txtIDNum", true),   enableCleared("txtAccountNum", true),
            text("txtTransCode", QString()),   enable("txtItemCode", false),
            enable("fraDiscounts", false),     enable("cboClass", false),
            enable("txtTotalDiscount", false), enable("cmdNext", true)};
    const QList<FieldSetting> company {enableCleared("txtIDNum", true),
                                       enableCleared("txtTransCode", false),
                                       enable("txtGrossAmount", true),
                                       enable("txtItemCode", false),
                                       enable("cboClass", true),
                                       enable("txtTotalDiscount", true),
                                       enable("cmdNext", true),
                                       text("lblIDNum", QStringLiteral("Company Code")),
                                       text("lblChargeSlip", QStringLiteral("Admission No."))};
    const QList<FieldSetting> lumpsum {enableCleared("txtIDNum", true),
                                       enableCleared("txtAccountNum", true),
                                       enable("txtPatientName", false),
                                       enable("txtChargeSlip", false),
                                       enableCleared("txtTransCode", false),
                                       text("txtParticulars", QStringLiteral("VARIOUS PATIENTS")),
                                       enable("txtGrossAmount", true),
                                       enable("txtItemCode", false),
                                       enable("fraDiscounts", false),
                                       enable("cboClass", false),
                                       enable("txtTotalDiscount", false),
                                       enable("cmdNext", false),
                                       text("lblIDNum", QStringLiteral("Company Code"))};
    return {
            {QStringLiteral("CASH TRANS"), QStringLiteral("CA"), QLatin1Char('C'), {}, cash, -1},
            {QStringLiteral("DEPOSIT/PARTIAL PAYMENT"),
             QStringLiteral("DE"),
             QLatin1Char('D'),
             {},
             deposit,
             -1},
            {QStringLiteral("INPATIENT-BILL"),
             QStringLiteral("IN"),
             QLatin1Char('I'),
             {},
             bill,
             -1},
            {QStringLiteral("OPD-BILL"), QStringLiteral("OP"), QLatin1Char('O'), {}, bill, -1},
            {QStringLiteral("COMPANY PAYMENT"), QStringLiteral("CO"), QChar(), {}, company, -1},
            {QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("LU"), QChar(), {}, lumpsum, -1},
    };
}

} // namespace

const EntryPolicy &TemporaryReceiptPolicy()
{
    static const EntryPolicy policy = [] {
        EntryPolicy p;
        p.ScreenName = QStringLiteral("frmTemporaryReceipt");
        p.Caption = QStringLiteral("Temporary Receipt Entry");
        p.Series = SeriesKind::Temporary;
        p.PaymentCodes = paymentCodes();
        p.Columns = &TemporaryReceiptSlipColumns();

        EntryRules &e = p.Entry;
        e.NumberCaption = QStringLiteral("PR Number");
        e.NumberReadOnly = true;
        e.NumberTakesFocus = false;
        e.NumberMaxLength = 10;
        e.NumberTextColor = 0x000000FF; // red
        e.NumberBackColor = 0x00C0FFFF; // light yellow
        e.RefusesNumberOutsideSeries = true;
        // The account code, principal OR, remittance date and the discount options are
        // still filled and read, only never shown.
        e.Hidden = {QStringLiteral("Frame5"),         QStringLiteral("fraNV"),
                    QStringLiteral("Frame3"),         QStringLiteral("Frame4"),
                    QStringLiteral("fraBatch"),       QStringLiteral("txtQty"),
                    QStringLiteral("txtWTax"),        QStringLiteral("cboBank"),
                    QStringLiteral("lblBank"),        QStringLiteral("frmPerItemDiscount"),
                    QStringLiteral("txtAccountCode"), QStringLiteral("cmdAccountCode"),
                    QStringLiteral("txtPrincipalOR"), QStringLiteral("txtRemitDate"),
                    QStringLiteral("optNone"),        QStringLiteral("optGeneral"),
                    QStringLiteral("optSenior"),      QStringLiteral("optQFS")};
        e.PaymentCodeHint = QStringLiteral("[C] Cash Transactions | [D] Deposit/Partial Payment | "
                                           "[I] Inpatient - Bills | [O] Outpatient - Bills");
        e.ListsInactiveCards = true;
        e.FirstSlipsTab = 0;
        e.CashTakesTotalOnlyWhenEmpty = true;
        e.AcceptsTenderedBelowCash = true;
        e.ChangeDialogAfterTendered = false;
        e.FocusToCashAfterCard = false;
        e.TotalAmountWritesLineFor = QStringLiteral("D");
        e.ResetEnablesAccountNum = true;
        return p;
    }();
    return policy;
}

frmTemporaryReceipt::frmTemporaryReceipt(QWidget *parent)
    : PaymentEntry(TemporaryReceiptPolicy(), parent)
{
}
