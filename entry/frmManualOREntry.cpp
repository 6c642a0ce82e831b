#include "frmManualOREntry.h"

#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/clsMain.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// txtIDNum_Validate without the cash screen's checks: the search of the payment code, then
// the patient's bill in the bill field alone; a company gives the line its code.
void findPayorAndBill(PaymentEntry &screen, bool &Cancel)
{
    const QString list = screen.cboPaymentCode->currentText();
    if (list.startsWith(QLatin1Char('P')) || list.startsWith(QLatin1Char('D'))) {
        const bool inpatient
                = ui::MsgBox(QStringLiteral("In Patient Deposit?"), ui::YesNo | ui::Question)
                == ui::Answer::Yes;
        if (!(inpatient ? screen.SearchInpatientForDeposit() : screen.SearchOutpatient()))
            Cancel = true;
    } else if (list.startsWith(QLatin1Char('I')) || list.startsWith(QLatin1Char('O'))) {
        if (!(list.startsWith(QLatin1Char('I')) ? screen.SearchInpatientForBill()
                                                : screen.SearchOutpatient()))
            Cancel = true;
    } else if (list.left(2) == QLatin1String("CO") || list.startsWith(QLatin1Char('L'))) {
        if (!screen.SearchCompanyByCode()) {
            Cancel = true;
            return;
        }
        screen.txtTransCode->setText(screen.CompanyClass == QLatin1String("Q")
                                             ? QStringLiteral("PB")
                                             : QStringLiteral("CP"));
        return;
    } else {
        return;
    }
    // Also after a search that found nobody.
    screen.txtTotalHospbill->setText(
            db::DisplayText(db::Currency::FromTextOrZero(MainQueries().GetPatientHospitalBill(
                    screen.txtIDNum->text(), screen.txtAccountNum->text()))));
}

FieldSetting enable(const char *control, bool on)
{
    return {QString::fromLatin1(control), on, {}, {}, {}};
}

FieldSetting enableCleared(const char *control, bool on)
{
    return {QString::fromLatin1(control), on, {}, QString(), {}};
}

FieldSetting text(const char *control, const QString &value)
{
    return {QString::fromLatin1(control), {}, {}, value, {}};
}

QList<PaymentCodeEntry> paymentCodes()
{
    const QList<FieldSetting> cash {text("txtIDNum", QStringLiteral("CASH")),
                                    enable("txtIDNum", false),
                                    enableCleared("txtAccountNum", false),
                                    text("txtPatientName", QStringLiteral("CASH")),
                                    enableCleared("txtTransCode", true),
                                    enable("txtTotalDiscount", true),
                                    enable("cmdNext", true),
                                    enable("txtItemCode", true)};
    const QList<FieldSetting> deposit {enableCleared("txtIDNum", true),
                                       enableCleared("txtAccountNum", true),
                                       enable("txtPatientName", false),
                                       enableCleared("txtChargeSlip", false),
                                       enableCleared("txtAccountCode", false),
                                       enableCleared("txtTransCode", false),
                                       text("txtParticulars", QString()),
                                       enable("fraDiscounts", false),
                                       enable("cboClass", false),
                                       enable("txtTotalDiscount", false),
                                       enable("cmdNext", false),
                                       enable("txtItemCode", false)};
    // The in-patient's bill takes no discount, the out-patient's does.
    const auto bill = [](bool discounts) {
        return QList<FieldSetting> {
                enableCleared("txtIDNum", true), enableCleared("txtAccountNum", false),
                text("txtTransCode", QString()), enable("fraDiscounts", discounts),
                enable("cboClass", discounts),   enable("txtTotalDiscount", discounts),
                enable("cmdNext", true),         enable("txtItemCode", false)};
    };
    const QList<FieldSetting> company {enableCleared("txtIDNum", true),
                                       enableCleared("txtTransCode", false),
                                       enable("cboClass", true),
                                       enable("txtTotalDiscount", true),
                                       enable("cmdNext", true),
                                       enable("txtItemCode", false),
                                       enable("txtGrossAmount", true),
                                       enable("txtWTax", true),
                                       text("lblIDNum", QStringLiteral("Company Code")),
                                       text("lblChargeSlip", QStringLiteral("Admission No."))};
    const QList<FieldSetting> lumpsum {enableCleared("txtIDNum", true),
                                       enableCleared("txtAccountNum", true),
                                       enable("txtPatientName", false),
                                       enable("txtChargeSlip", false),
                                       enableCleared("txtTransCode", false),
                                       text("txtParticulars", QStringLiteral("VARIOUS PATIENTS")),
                                       enable("fraDiscounts", false),
                                       enable("cboClass", false),
                                       enable("txtTotalDiscount", false),
                                       enable("cmdNext", false),
                                       enable("txtItemCode", false),
                                       enable("txtGrossAmount", true),
                                       text("lblIDNum", QStringLiteral("Company Code"))};
    // The tab strip stays on the page it shows.
    return {
            {QStringLiteral("CASH TRANS"), QStringLiteral("CA"), QLatin1Char('C'), {}, cash, -1},
            {QStringLiteral("DEPOSIT"), QStringLiteral("DE"), QLatin1Char('D'), {}, deposit, -1},
            {QStringLiteral("PARTIAL PAYMENT"),
             QStringLiteral("PA"),
             QLatin1Char('P'),
             {},
             deposit,
             -1},
            {QStringLiteral("INPATIENT-BILL"),
             QStringLiteral("IN"),
             QLatin1Char('I'),
             {},
             bill(false),
             -1},
            {QStringLiteral("OPD-BILL"),
             QStringLiteral("OP"),
             QLatin1Char('O'),
             {},
             bill(true),
             -1},
            {QStringLiteral("COMPANY PAYMENT"),
             QStringLiteral("CO"),
             QLatin1Char('V'),
             {},
             company,
             -1},
            {QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("LU"), QChar(), {}, lumpsum, -1},
    };
}

} // namespace

const EntryPolicy &ManualOREntryPolicy()
{
    static const EntryPolicy policy = [] {
        EntryPolicy p;
        p.ScreenName = QStringLiteral("frmManualOREntry");
        p.Caption = QStringLiteral("Manual OR Data Entry");
        p.Series = SeriesKind::Manual;
        p.PaymentCodes = paymentCodes();
        p.MenuKeys = {Qt::Key_F6, Qt::Key_F12};
        p.Columns = &ManualORSlipColumns();
        EntryRules &e = p.Entry;
        e.NumberCaption = QStringLiteral("Manual OR #");
        e.Hidden = {QStringLiteral("Frame5"),
                    QStringLiteral("fraNV"),
                    QStringLiteral("Frame4"),
                    QStringLiteral("txtQty"),
                    QStringLiteral("cboBank"),
                    QStringLiteral("lblBank"),
                    QStringLiteral("frmPerItemDiscount"),
                    QStringLiteral("lblMDRP")};
        e.PaymentCodeHint = QStringLiteral(
                "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - "
                "Bills | [O] Outpatient - Bills | [V] Company Payment");
        e.PaymentCodeFirst = {};
        e.Captions = {text("lblItemCode", QStringLiteral("Item Code")),
                      text("cmdEdit", QStringLiteral("&Edit Line")),
                      text("cmdRemove", QStringLiteral("&Remove Line")),
                      text("cmdRemoveDetail", QStringLiteral("&Remove Line"))};
        e.KeysIgnoredOnButtons = true;
        e.FirstSlipsTab = 0;
        e.DiscountHeaderAtDefaultProcess = false;
        e.ListsInactiveCards = true;
        e.ExtraSetUp = nullptr;
        e.ResetKeeps = {.CurrentSlip = true,
                        .DiscountList = true,
                        .Change = true,
                        .AccountNumEnabled = false};
        e.PatientFoundSteps = findPayorAndBill;
        e.OtherInfoRule = OtherInfoAccount::AsOnFile;
        e.CompanyBillByHospNum = true;
        e.PayorLeaveRules = false;
        e.LineEntryRules = {.NextRefusesDoctorsFee = false,
                            .ClearClosesCodes = true,
                            .RemoveDetailRecomputesCash = false};
        e.AcceptsTenderedBelowCash = true;
        return p;
    }();
    return policy;
}

frmManualOREntry::frmManualOREntry(QWidget *parent)
    : PaymentEntry(ManualOREntryPolicy(), parent)
{
}
