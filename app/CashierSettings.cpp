/*
 * Fills the cashier settings dialog from the database and shows it modally. readTerminal gathers
 * the signed-in employee's terminal row and the principal receipt it names into a TerminalSeries,
 * and fill copies that into the controls. The receipt type does not travel in the struct but
 * through the shared run-time state, so readTerminal has to run before fill. A database error ends
 * in a message and false before the dialog appears.
 */
#include "CashierSettings.h"

#include "frmOptions.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// While this holds a function, ShowCashierSettings returns its answer and touches neither the
// database nor the dialog.
std::function<bool()> g_standIn;

// The stored numbers may keep their receipt prefix; the boxes show what follows it.
QString withoutPrefix(const QString &stored, const QString &prefix)
{
    // "OR12345" with the prefix "OR" gives "12345". At most 15 characters are kept after the
    // prefix; a text without the prefix comes back whole, whatever its length.
    return stored.startsWith(prefix) ? stored.mid(prefix.size(), 15) : stored;
}

// What the terminal row and its principal receipt put into the dialog.
struct TerminalSeries
{
    QString ORNumber;
    QString ORNumberV;
    QString ORNumberMrv;
    QString PRNumber;
    QString DiagnosticNumber;
    QString ManualORNumber;
    QString Suffix;
    QString ManualSuffix;
    QString PrinORNumber;
    QString Batch;
    QDate RemittanceDate;
};

// Reads the terminal row and its principal receipt; sets Shift and ReceiptType on the way.
TerminalSeries readTerminal(const QDate &serverDate)
{
    RuntimeState &st = State();
    db::Connection &connection = shell::CommonConnection();
    TerminalSeries t;
    db::Recordset rs = connection.Execute(
            QStringLiteral("select * from billing..tbCashReceiptTerminal where TerminalID = ?"),
            {st.CurrentUser->EmployeeCode()});
    if (rs.IsOpen() && !rs.Eof()) {
        auto text = [&rs](const char *column) { return rs.Text(QLatin1String(column)); };
        const QString OR = QStringLiteral("OR");
        t.ORNumber = withoutPrefix(text("ORNumber"), OR);
        t.ORNumberV = withoutPrefix(text("ORNumberV"), OR);
        // The column is read only under this switch; otherwise the field and its box stay empty.
        // No prefix is taken off this number.
        if (st.IsMirvaneOR)
            t.ORNumberMrv = text("ORNumberMrv");
        t.PRNumber = withoutPrefix(text("PRNumber"), QStringLiteral("PR"));
        t.DiagnosticNumber = withoutPrefix(text("DiagnosticNumber"), OR);
        t.ManualORNumber = withoutPrefix(text("ManualORNumber"), OR);
        t.Suffix = text("Suffix");
        t.ManualSuffix = text("ManualSuffix");
        t.PrinORNumber = text("PrinORNumber");
        t.Batch = text("Batch");
        // Provisional: the shift of the principal receipt, when there is one, replaces it below.
        st.Shift = text("Shift");
        st.ReceiptType = text("ReceiptType");
    } else {
        // Without a terminal row the texts of the struct stay empty, and the shift keeps the value
        // it had.
        st.ReceiptType = QStringLiteral("A");
    }
    rs.Close();

    db::Recordset principal = connection.Execute(
            QStringLiteral("select * from billing..tbCashPrincipalOR where PrincipalOR = ?"),
            {t.PrinORNumber});
    if (principal.IsOpen() && !principal.Eof()) {
        QDate reportDate = principal.Fields(QStringLiteral("ReportDate")).AsDate().date();
        // The report date only serves as the base of the remittance date. A report date of 3 March
        // without a remittance date gives 4 March; with neither, it is the day after the server
        // date.
        if (!reportDate.isValid())
            reportDate = serverDate;
        t.RemittanceDate = principal.Fields(QStringLiteral("RemitDate")).AsDate().date();
        if (!t.RemittanceDate.isValid())
            t.RemittanceDate = reportDate.addDays(1);
        st.Shift = principal.Text(QStringLiteral("Shift"));
    } else {
        t.RemittanceDate = serverDate.addDays(1);
    }
    principal.Close();
    return t;
}

void fill(frmOptions &dialog, const TerminalSeries &t, const QDate &serverDate)
{
    const RuntimeState &st = State();
    // With the switch at 1 these two boxes show "NEW" in place of the terminal's own numbers.
    const bool sequence = st.ActivateCashierSeqORNumber == 1;
    dialog.txtCashier->setText(Module1::GetEmployeeName(st.CurrentUser->EmployeeCode()));
    dialog.mskORNumber->setText(sequence ? QStringLiteral("NEW") : t.ORNumber);
    dialog.mskSuffix->setText(t.Suffix);
    dialog.mskORNumberV->setText(sequence ? QStringLiteral("NEW") : t.ORNumberV);
    dialog.mskORNumberMrv->setText(t.ORNumberMrv);
    dialog.mskPRNumber->setText(t.PRNumber);
    dialog.MskDiagnosticNumber->setText(t.DiagnosticNumber);
    dialog.mskManualORNumber->setText(t.ManualORNumber);
    dialog.mskManualSuffix->setText(t.ManualSuffix);
    dialog.dtpCutOff->setDate(serverDate);
    // An empty batch counts as batch 1; any other text than "1" selects batch 2.
    if (t.Batch.isEmpty() || t.Batch == QLatin1String("1"))
        dialog.optBatch1->setChecked(true);
    else
        dialog.optBatch2->setChecked(true);
    // Another receipt type than A or B leaves the list's current entry alone.
    if (st.ReceiptType == QLatin1String("A"))
        dialog.cmbReceipt->setCurrentIndex(0);
    else if (st.ReceiptType == QLatin1String("B"))
        dialog.cmbReceipt->setCurrentIndex(1);
    dialog.mskPrincipalOR->setText(t.PrinORNumber);
    dialog.dtpRemittance->setDate(t.RemittanceDate);
}

} // namespace

bool ShowCashierSettings()
{
    if (g_standIn)
        return g_standIn();
    const RuntimeState &st = State();
    // A server date text that cannot be parsed falls back to this computer's clock.
    const QDate serverDate
            = db::ParseDateText(st.ServerDate).value_or(QDateTime::currentDateTime()).date();
    frmOptions dialog;
    try {
        // The hourglass ends with the try block, before either the message or the dialog comes up.
        ui::Hourglass hourglass;
        const TerminalSeries series = readTerminal(serverDate);
        dialog.lblCashierName->clear();
        dialog.Form_Load();
        // Comes after Form_Load, so that the stored values have the last word in the controls both
        // may set.
        fill(dialog, series, serverDate);
    } catch (const db::DbError &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The cashier settings cannot be shown."), e),
                ui::OKOnly | ui::Critical);
        return false;
    }
    ui::ShowModal(&dialog);
    return !dialog.UnloadAll();
}

void OverrideCashierSettings(std::function<bool()> standIn)
{
    g_standIn = std::move(standIn);
}
