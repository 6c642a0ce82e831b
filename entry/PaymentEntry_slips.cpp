// Slips typed in the charge-slip field: the status check, charge slips of the cost centres
// and pending cash assessments, loaded into the detail grid and the current-slip state.
// Each loader reads everything it needs before it changes the screen, so a failed query
// leaves the screen as it was.
#include "PaymentEntry.h"

#include "ClientRules.h"

#include "Columns.h"
#include "controls/FlexGrid.h"
#include "platform/db/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

namespace {

// Both refusal texts are used by loadSlip for an assessment and by loadChargeSlip for a charge
// slip, so a change of wording reaches both checks.
const QString RevokedText = QStringLiteral(
        "This slip was revoked by the cost center. Please instruct the patient to secure a new "
        "slip.");
const QString ExpiredText = QStringLiteral(
        "This slip is already expired. Please instruct the patient to secure a new slip.");

// The sums a status procedure returns for one slip. The callers compare each with a default
// Currency, so a slip counts as revoked, expired or paid as soon as that sum is above zero.
struct SlipStatus
{
    db::Currency Amount, Available, Revoked, Expired, Paid;
};

// Runs the named procedure with the slip as its one parameter and reads the first record of the
// first result set. A closed or empty result gives a default SlipStatus, which callers see as a
// slip without an amount, not as an error.
SlipStatus readStatus(const QString &procedure, const QString &slip)
{
    const db::Recordset rs
            = shell::CommonConnection().Execute(db::ProcedureCall(procedure).Text(slip)).First();
    SlipStatus s;
    if (!rs.IsOpen() || rs.Eof())
        return s;
    // The lambda holds rs by reference and so works only inside this function, while the recordset
    // is alive.
    const auto amount = [&rs](const char *name) {
        return db::Currency::FromVariant(rs.Fields(QString::fromLatin1(name)).Value());
    };
    s.Amount = amount("Amount");
    s.Available = amount("Available");
    s.Revoked = amount("Revoked");
    s.Expired = amount("Expired");
    s.Paid = amount("Paid");
    return s;
}

// A record's fields read once, a NULL text as empty.
using Record = QMap<QString, QVariant>;

// Copies the rows from the current position to the end into memory, so the loaders can run further
// queries and change the grid without holding a cursor. Field names become lower case here; text()
// and money() lower the name they look for in the same way, and one without the other would find
// nothing.
std::vector<Record> readAll(const db::Recordset &source)
{
    // MoveNext is called on this non-const Recordset because the parameter is const.
    db::Recordset rs = source;
    std::vector<Record> rows;
    if (!rs.IsOpen())
        return rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        Record r;
        for (const QString &name : rs.FieldNames())
            r.insert(name.toLower(), rs.Fields(name).Value());
        rows.push_back(r);
    }
    return rows;
}

// A column the procedure did not return is looked up as an invalid QVariant instead of failing,
// which lets writeItemColumns ask for columns that just one of the two slip kinds has.
QString text(const Record &r, const char *name)
{
    return db::Field(QString(), r.value(QString::fromLatin1(name).toLower())).AsString();
}

db::Currency money(const Record &r, const char *name)
{
    return db::Currency::FromVariant(r.value(QString::fromLatin1(name).toLower()));
}

// Goes through Currency, so quantities and rates are converted by the same rules as amounts.
double number(const Record &r, const char *name)
{
    return money(r, name).ToDouble();
}

// The flag columns hold "Y"/"N" on the embedded server and bits on SQL Server.
bool isTrue(const Record &r, const char *name)
{
    // Text that is no number converts to 0 and so reads as false: "1" and "-1" are true, while
    // "0", "NO" and an empty text are false.
    const QString value = text(r, name).trimmed().toUpper();
    return value == QLatin1String("Y") || value == QLatin1String("TRUE")
            || (!value.isEmpty() && value != QLatin1String("N") && value.toDouble() != 0);
}

// Formats through Currency::Amount(), so these cells have the same text form as the discount cells
// the loaders fill from Currency directly.
QString twoDecimals(double value)
{
    return db::Currency::FromDouble(value).Amount();
}

// Each slip row's item name, or an empty text when the item is not listed.
QStringList itemNames(const std::vector<Record> &rows)
{
    // Makes one query per row, and therefore has to run before the loaders begin to change the
    // screen.
    QStringList names;
    for (const Record &r : rows) {
        const db::Recordset rs
                = shell::CommonConnection()
                          .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_ItemName"))
                                           .Text(text(r, "RevenueID"))
                                           .Text(text(r, "ItemID")))
                          .First();
        // An item that is not found still adds an entry. The loaders pair names[i] with rows[i],
        // so a skipped entry would shift the names of all later rows.
        names << (rs.IsOpen() && !rs.Eof() ? rs.Text(QStringLiteral("Description")) : QString());
    }
    return names;
}

// The columns a charge-slip item and an assessment line write alike; the loaders add
// their own. Quantity 0 or NULL counts as 1.
void writeItemColumns(FlexGrid *grid, int row, const Record &r, const QString &itemName,
                      const QString &slipRef, bool loyalty)
{
    const auto set
            = [grid, row](int column, const QString &value) { grid->SetText(row, column, value); };
    // The replacement by 1 also protects the division for the unit cost below.
    double q = number(r, "Quantity");
    if (q == 0)
        q = 1;
    // Amount is the total of the row and the unit cost is derived from it: 300 with Quantity 3
    // gives a unit cost of 100, and 300 with Quantity 0 gives Quantity 1 and a unit cost of 300.
    const double a = number(r, "Amount");
    set(pentry::Marker, QStringLiteral("*"));
    set(pentry::DeptCode, text(r, "RevenueID"));
    set(pentry::ItemCode, text(r, "ItemID"));
    set(pentry::Description, itemName.isEmpty() ? text(r, "Description") : itemName);
    set(pentry::Quantity, twoDecimals(q));
    set(pentry::UnitCost, twoDecimals(a / q));
    set(pentry::GrossAmount, twoDecimals(a));
    set(pentry::DrCr, text(r, "DRCR"));
    set(pentry::Group, text(r, "LGRP"));
    set(pentry::RWith, text(r, "RWith"));
    set(pentry::AssessID, text(r, "AssessID")); // a charge slip has none
    set(pentry::DepartmentID, text(r, "DepartmentID"));
    set(pentry::RequestDocID, text(r, "RequestDocID"));
    set(pentry::LocationID, text(r, "LocationID"));
    set(pentry::HasLocation,
        text(r, "LocationID").isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    set(pentry::Communication,
        isTrue(r, "Communication") ? QStringLiteral("1") : QStringLiteral("0"));
    set(pentry::HospNum, text(r, "Hospnum"));
    set(pentry::SlipRef, slipRef);
    set(pentry::AccountCode, text(r, "AccountCode"));
    set(pentry::QFSProc, text(r, "QFSProc"));
    // The two loyalty columns are touched only when the caller passes the result of HoldsLoyalty()
    // as true; otherwise their cells stay as they are.
    if (loyalty) {
        set(pentry::PxLoyalty, text(r, "WithLoyaltyPoints"));
        set(pentry::DrLoyalty, text(r, "WithLoyaltyPointsDr"));
    }
}

// 20 percent of an item with a stock location or of at most 2,500.00, else nothing.
db::Currency provisionalDiscount(const Record &r)
{
    const db::Currency amount = money(r, "Amount");
    // The location lifts the limit: 2,500 without a location gives 500, 2,501 without one gives
    // nothing, and 10,000 with a location gives 2,000.
    const bool located = !text(r, "LocationID").isEmpty();
    return located || amount.ToDouble() <= 2500 ? amount * 0.2 : db::Currency();
}

} // namespace

// The loaders call this once their own queries are done and just before they fill the members
// again. They also call it when a slip is refused or has no rows, so that the state of the slip
// before cannot be taken for the new one.
void PaymentEntry::resetCurrentSlip()
{
    // Nothing of an earlier slip or receipt reaches the next line.
    for (QString *member :
         {&CurrentSlipRef, &CurrentSlipPayeeName, &CurrentSlipDescription, &CurrentSlipAccountCode,
          &CurrentSlipFromCharge, &CurrentSlipIDNum, &CurrentSlipDepartmentID,
          &CurrentSlipOriginalSlip, &CurrentSlipPackageCode, &CurrentSlipCheckerID,
          &CurrentSlipAssessUserID, &CurrentSlipCardNum, &CurrentSlipCardTypeID, &CurrentSlipItemID,
          &CurrentSlipDiscountName, &CurrentSlipCardDiscount})
        member->clear();
    // The one text member that restarts with a value instead of empty. LoadAssessment overwrites
    // it from the record; loadChargeSlip leaves it at "N".
    CurrentSlipCreditTrans = QStringLiteral("N");
    // These have to be zero before a load, because the loaders add to several of them row by row
    // with +=.
    for (db::Currency *member :
         {&CurrentSlipAmount, &CurrentSlipLoyaltyAmount, &CurrentSlipDoctorLoyaltyAmount,
          &CurrentSlipManuGross, &CurrentSlipManuDiscount, &CurrentSlipCashPrice})
        *member = db::Currency();
    CurrentSlipDiscountAmount = 0;
    CurrentSlipDiscountRate = 0;
}

// The first blank detail row, from row 1; a blank row is added when every row holds an item.
int PaymentEntry::firstFreeDetailRow()
{
    // A row counts as free by its DeptCode cell alone, whatever its other cells hold.
    // RemoveSlipDetails blanks the last row instead of removing it, and that row is found again
    // here.
    for (int row = 1; row < grdPentry->Rows(); ++row)
        if (grdPentry->GetText(row, pentry::DeptCode).isEmpty())
            return row;
    grdPentry->SetRows(grdPentry->Rows() + 1);
    return grdPentry->Rows() - 1;
}

// Turns a failed query anywhere in loadSlip into a message and false, the same answer as for a
// refused slip. Slip is passed by a non-const reference because loadSlip may empty it.
bool PaymentEntry::LoadSlip(QString &Slip, const QString &Mode)
{
    try {
        return loadSlip(Slip, Mode);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The slip cannot be loaded."), e),
                   ui::OKOnly | ui::Critical);
        return false;
    }
}

// Tries the slip as an assessment first, then as a charge slip, and at last as a manual one. True
// means that entry may go on, which does not always mean that rows were loaded: a non-empty Mode,
// a "DISC" slip and a confirmed manual slip also return true.
bool PaymentEntry::loadSlip(QString &Slip, const QString &Mode)
{
    const RuntimeState &st = State();
    const SlipRules &rules = m_policy.Entry.Slips;
    SlipStatus status;
    bool pharmacyOk = true;
    {
        // The block limits the Hourglass object to the two queries, so it is gone before a message
        // box can open.
        ui::Hourglass hourglass;
        status = readStatus(QStringLiteral("BILLING..spCash_AssessStatus"), Slip);
        // Asked before anything is loaded, so a failed query leaves the screen as it was.
        if (rules.ChecksPharmacyDiscount)
            pharmacyOk = CheckPharmacyDiscount(Slip);
    }

    // A status with an amount but no state, or a negative amount, would build a line from
    // whatever the last slip left: refused, or taken as no assessment.
    const bool anyState = status.Available > db::Currency() || status.Revoked > db::Currency()
            || status.Expired > db::Currency() || status.Paid > db::Currency();
    // An Amount of 500 with the four states at zero is unknown, and so is an Amount of -100
    // whatever the states hold. An Amount of 0 is not unknown; it just means that the slip is no
    // assessment.
    const bool unknown
            = status.Amount < db::Currency() || (status.Amount > db::Currency() && !anyState);
    // With the rule off, an unknown status goes on as no assessment and the slip is looked up
    // among the charge slips.
    if (unknown && rules.RefusesUnknownStatus) {
        ui::MsgBox(QStringLiteral("This slip has no payable status on file. Please type another "
                                  "slip."),
                   ui::OKOnly | ui::Information);
        return false;
    }
    const bool assessment = status.Amount > db::Currency() && !unknown;

    bool taken = true;
    if (assessment) {
        // The order decides for slips in more than one state: with Available 200 and Paid 300 the
        // slip is loaded, since Available is asked first.
        if (status.Available > db::Currency()) {
            taken = LoadAssessment(Slip);
        } else if (status.Revoked > db::Currency()) {
            ui::MsgBox(RevokedText, ui::OKOnly | ui::Exclamation);
            taken = false;
        } else if (status.Expired > db::Currency()) {
            ui::MsgBox(ExpiredText, ui::OKOnly | ui::Exclamation);
            taken = false;
        } else {
            // Paid is the only state left at this point, because an amount without any state was
            // sorted out as unknown above.
            ui::MsgBox(QStringLiteral("This slip is already marked as paid. Please type another "
                                      "slip."),
                       ui::OKOnly | ui::Information);
            taken = false;
        }
    }
    // pharmacyOk can only be false when the rule ChecksPharmacyDiscount is on; otherwise it keeps
    // its starting value.
    if (!pharmacyOk) {
        ui::MsgBox(QStringLiteral("This slip is contains invalid/blank discount from Pharmacy."),
                   ui::OKOnly | ui::Information);
        taken = false;
    }

    if (!assessment) {
        // The three-way result keeps a refused slip apart from one not found. Only the second may
        // go on to the question about a manual slip.
        const SlipLoad loaded = loadChargeSlip(Slip);
        // A refused charge slip is no manual slip.
        if (loaded == SlipLoad::Refused)
            return false;
        taken = loaded == SlipLoad::Loaded;
        // Tested after the load, because only a slip that was found as a charge slip can be
        // refused for being one. The rows and the current-slip state are already filled by then.
        if (taken && rules.RefusesChargePatientSlips && !st.IsAllowChargeSlip) {
            ui::MsgBox(QStringLiteral("This slip is for charge patient. Please use assessment "
                                      "entry for CASH Transaction."),
                       ui::OKOnly | ui::Information);
            // Besides false, the caller gets its own Slip emptied through the reference.
            StartOverWithPaymentCode();
            Slip.clear();
            return false;
        }
    }

    if (taken) {
        // The loaders have left the header and the sums in the CurrentSlip members by now. The
        // item code is closed only after the line was added.
        if (!AddSlipLine())
            return false;
        txtItemCode->setEnabled(false);
        return true;
    }
    // An assessment that was refused or had no rows ends here, so it is never offered as a manual
    // slip.
    if (assessment)
        return false;
    // Any non-empty Mode accepts a slip that was not found without asking the user, and drops the
    // typed payor name.
    if (!Mode.isEmpty()) {
        TypedPayorName.clear();
        return true;
    }
    // Looks at the text in the field, not at Slip, and the comparison is case-sensitive. Such a
    // slip has no rows to load, so item code and gross amount are opened for typing.
    if (rules.TakesDiscountSlips && st.ActivateCashierMultipleDiscount == 1
        && txtChargeSlip->text().left(4) == QLatin1String("DISC")) {
        txtItemCode->setEnabled(true);
        txtGrossAmount->setEnabled(true);
        return true;
    }
    // The item code field follows the answer: open for a manual slip, closed after a No.
    const bool manual = AskManualChargeSlip();
    txtItemCode->setEnabled(manual);
    return manual;
}

// Asks whether an unknown slip is a manual one and, on Yes, opens the fields for typing it. The
// flag is cleared before the question, so every answer but Yes leaves it false.
bool PaymentEntry::AskManualChargeSlip()
{
    IsManualChargeSlip = false;
    if (ui::MsgBox(QStringLiteral("Charge Slip not found on computer records. Is this a manual "
                                  "charge slip?"),
                   ui::YesNo | ui::Question)
        != ui::Answer::Yes)
        return false;
    if (m_policy.Entry.Slips.ManualSlipClearsLines)
        ClearPaymentLines();
    const QString slip = txtChargeSlip->text();
    // Row 0 and a CurrentLine beyond the grid are passed over; the slip is then still accepted as
    // manual, but no reference is written.
    if (CurrentLine > 0 && CurrentLine < grdSlips->Rows()) {
        grdSlips->SetText(CurrentLine, SlipCol(slip::Reference), slip);
        // Removes the marks an earlier slip may have left on the line. A column for which SlipCol
        // gives a negative number is skipped.
        for (int column : {slip::Marker, slip::CreditTrans, slip::FromCharge, slip::IDNum})
            if (SlipCol(column) >= 0)
                grdSlips->SetText(CurrentLine, SlipCol(column), QString());
    }
    txtTransCode->setEnabled(true);
    txtGrossAmount->setEnabled(true);
    IsManualChargeSlip = true;
    return true;
}

void PaymentEntry::SelectVatForPharmacySlip()
{
    // A screen without the series choice has no VAT series to pick.
    if (!State().IsSepORVAT || !HasSeriesChoice() || txtChargeSlip->text().isEmpty())
        return;
    // Both conditions must hold: a slip that starts with "PH" and a payment code that starts with
    // "CA". Otherwise the choice of series stays as the user left it.
    if (txtChargeSlip->text().startsWith(QLatin1String("PH"))
        && cboPaymentCode->currentText().left(2) == QLatin1String("CA")) {
        // The option's click refills the receipt number from the VAT series.
        optVat->setChecked(true);
        optNonVat->setChecked(false);
    }
}

// Takes all detail rows of one slip out of the grid, so that a reload replaces them instead of
// adding them twice.
void PaymentEntry::RemoveSlipDetails(const QString &Slip)
{
    // An empty reference would match every blank row and every row without a slip.
    if (Slip.isEmpty())
        return;
    bool removed = true;
    // Removing a row moves the later ones up, so the scan starts again after each removal. With
    // the slip in rows 2 and 3 of 5, row 2 goes, the old row 3 is found as the new row 2 and goes
    // too, and the third scan finds nothing and ends the loop.
    while (removed) {
        removed = false;
        const int last = grdPentry->Rows() - 1;
        for (int row = 1; row <= last; ++row) {
            if (grdPentry->GetText(row, pentry::SlipRef) != Slip)
                continue;
            // Blanking the last row does not set removed, so it causes no new scan; its SlipRef is
            // empty afterwards and cannot match again.
            if (row < last) {
                grdPentry->RemoveItem(row);
                removed = true;
                break;
            }
            // The grid keeps its last row, blanked.
            for (int column = 0; column < grdPentry->Cols(); ++column)
                grdPentry->SetText(row, column, QString());
        }
    }
}

// For callers that need only success or failure: a refused slip and one not found both give false.
// A DbError is not caught here and reaches the caller.
bool PaymentEntry::LoadChargeSlip(const QString &Slip)
{
    return loadChargeSlip(Slip) == SlipLoad::Loaded;
}

// Checks the status, reads the rows and their item names, and only then resets the state and
// rewrites the grid. Refused means that the user has already been told why; NotFound shows no
// message and leaves the next step to the caller.
PaymentEntry::SlipLoad PaymentEntry::loadChargeSlip(const QString &Slip)
{
    const bool loyalty = HoldsLoyalty();
    const bool sumsLoyalty = loyalty && m_policy.Entry.Slips.ChargeSlipSumsLoyalty;
    const SlipStatus status = readStatus(QStringLiteral("BILLING..spCash_ChargeStatus"), Slip);
    // A slip without an amount has no status to refuse it and goes straight to the row query,
    // which decides whether it exists.
    if (status.Amount > db::Currency()) {
        QString refusal;
        int icon = ui::Exclamation;
        // Available is not looked at here, unlike in loadSlip: a charge slip with Available 200
        // and Paid 300 is refused as paid. When several states are set, revoked is reported before
        // expired, and expired before paid.
        if (status.Revoked > db::Currency()) {
            refusal = RevokedText;
        } else if (status.Expired > db::Currency()) {
            refusal = ExpiredText;
        } else if (status.Paid > db::Currency()) {
            refusal = QStringLiteral("This charge slip is already marked as paid. Please type "
                                     "another slip.");
            icon = ui::Information;
        }
        if (!refusal.isEmpty()) {
            resetCurrentSlip();
            ui::MsgBox(refusal, ui::OKOnly | icon);
            return SlipLoad::Refused;
        }
    }
    const std::vector<Record> rows = readAll(
            shell::CommonConnection()
                    .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_LoadChargeSlip"))
                                     .Text(Slip))
                    .First());
    if (rows.empty()) {
        resetCurrentSlip();
        return SlipLoad::NotFound;
    }
    // The last query of this loader. From the reset below onwards the earlier slip's state is
    // gone, so nothing that reads the database should be moved below it.
    const QStringList names = itemNames(rows);
    resetCurrentSlip();

    const Record &first = rows.front();
    // The reference the current payment line holds now. Its detail rows go out before the new ones
    // come in, or the line would keep items of two slips.
    const QString previous = CurrentLine > 0 && CurrentLine < grdSlips->Rows()
            ? grdSlips->GetText(CurrentLine, SlipCol(slip::Reference))
            : QString();
    // Upper case is the form stored in the SlipRef column, and RemoveSlipDetails compares it
    // exactly; a different case would leave the old rows in place.
    CurrentSlipRef = Slip.toUpper();
    CurrentSlipPayeeName = text(first, "Name");
    CurrentSlipDescription = text(first, "Description");
    CurrentSlipAccountCode = text(first, "AccountCode");
    // Tells charge slips from assessments: LoadAssessment leaves this member empty after the
    // reset.
    CurrentSlipFromCharge = QStringLiteral("Y");
    CurrentSlipIDNum = text(first, "IDNum");
    CurrentSlipDepartmentID = text(first, "DepartmentID");
    if (previous != CurrentSlipRef)
        RemoveSlipDetails(previous);
    // Clears rows of the same slip from an earlier load, also when they belong to another payment
    // line.
    RemoveSlipDetails(CurrentSlipRef);

    int row = firstFreeDetailRow();
    // Keeps the items of a slip together: with row 3 free and three items, the first fills row 3
    // and the others are inserted as rows 4 and 5, pushing down whatever stood there.
    for (std::size_t i = 0; i < rows.size(); ++i, ++row) {
        const Record &r = rows[i];
        // Further items go in below the first, before any row of another line.
        if (i > 0)
            grdPentry->AddItem(QString(), row);
        writeItemColumns(grdPentry, row, r, names[int(i)], CurrentSlipRef, loyalty);
        grdPentry->SetText(row, pentry::DiscountValue, provisionalDiscount(r).Amount());
        const db::Currency amount = money(r, "Amount");

        CurrentSlipAmount += amount;
        // Only the exact text "Y" counts. Items of 100 with just the first flag and 50 with both
        // flags give a loyalty amount of 150 and a doctor loyalty amount of 50.
        if (sumsLoyalty) {
            if (text(r, "WithLoyaltyPoints") == QLatin1String("Y"))
                CurrentSlipLoyaltyAmount += amount;
            if (text(r, "WithLoyaltyPointsDr") == QLatin1String("Y"))
                CurrentSlipDoctorLoyaltyAmount += amount;
        }
    }
    return SlipLoad::Loaded;
}

// True means that the slip may be used. Slips without the "PH" prefix pass without a query.
bool PaymentEntry::CheckPharmacyDiscount(const QString &Slip)
{
    if (!Slip.startsWith(QLatin1String("PH")))
        return true;
    // GROUP BY matters here: without it the aggregates would return one row of NULLs for an
    // unknown slip, and the NULL test below would let it pass. With it an unknown slip gives no
    // row and fails.
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT MAX(DiscountType) AS DiscountType, SUM(Discount) AS Discount "
                           "FROM Billing..tbCashAssessment WHERE RefNum = ? GROUP BY RefNum"),
            {Slip});
    if (!rs.IsOpen() || rs.Eof())
        return false;
    const db::Field type = rs.Fields(QStringLiteral("DiscountType"));
    const db::Field sum = rs.Fields(QStringLiteral("Discount"));
    // MAX and SUM skip NULLs, so either is NULL only when all rows of the slip are NULL in that
    // column.
    if (type.IsNull() || sum.IsNull())
        return true;
    // Fails only for a discount without a type: a blank type with discounts of 20 and 30 fails, a
    // blank type with a sum of 0 passes.
    return !(type.AsString().isEmpty() && !db::Currency::FromVariant(sum.Value()).IsZero());
}

// "I" when the assessment is an in-patient's (a numeric admission number), else "O".
QString PaymentEntry::GetAssessmentPatientType(const QString &Slip)
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT CASE WHEN ISNUMERIC(IDNum) = 1 THEN 'I' ELSE 'O' END AS "
                           "PatientType FROM Billing..tbCashAssessment WHERE RefNum = ?"),
            {Slip});
    // A slip without a record is answered as "O", the same as one whose IDNum is not numeric.
    return rs.IsOpen() && !rs.Eof() ? rs.Text(QStringLiteral("PatientType")) : QStringLiteral("O");
}

// Builds the name as "RevenueID-ItemName", the form LoadAssessment looks up in or writes to
// cboClass.
void PaymentEntry::GetDiscountTypeName(const QString &RevenueID)
{
    // Cleared first, so an unknown code leaves it empty, and LoadAssessment then does not set a
    // discount class.
    DiscountTypeName.clear();
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbcorevenuecode "
                           "WHERE RevenueID = ?"),
            {RevenueID});
    // A NULL in either part makes the whole name NULL, read as empty.
    if (rs.IsOpen() && !rs.Eof() && !rs.Fields(QStringLiteral("RevenueID")).IsNull()
        && !rs.Fields(QStringLiteral("ItemName")).IsNull())
        DiscountTypeName = rs.Text(QStringLiteral("RevenueID")) + QLatin1Char('-')
                + rs.Text(QStringLiteral("ItemName"));
}

// Fills the grid and the current-slip state from an assessment whose status loadSlip has already
// checked. False means that no rows came back; the state is then reset but the grid is untouched.
// A DbError goes to the caller.
bool PaymentEntry::LoadAssessment(const QString &Slip)
{
    // Without the extras an assessment is its items and its header, as a charge slip is.
    const SlipRules &rules = m_policy.Entry.Slips;
    const bool extras = rules.AssessmentBringsExtras;
    const bool loyalty = HoldsLoyalty();
    const bool oskev = extras && State().ClientName == QLatin1String("OSKEV");
    // Chooses the procedure and, further down, how the line discount is found. It can be true only
    // together with the extras.
    const bool defaultProcess = extras && entry::IsDefaultProcessHospital();
    // The trimming rule applies to the number sent to the procedure.
    const std::vector<Record> rows = readAll(
            shell::CommonConnection()
                    .Execute(db::ProcedureCall(
                                     defaultProcess
                                             ? QStringLiteral("BILLING..spCash_LoadAssessment_New")
                                             : QStringLiteral("BILLING..spCash_LoadAssessment"))
                                     .Text(rules.AssessmentNumberTrimmed ? db::TrimBlanks(Slip)
                                                                         : Slip))
                    .First());
    if (rows.empty()) {
        resetCurrentSlip();
        return false;
    }
    const QStringList names = itemNames(rows);
    const Record &first = rows.front();
    const QString discountType = extras ? text(first, "DiscountType") : QString();
    if (extras)
        GetDiscountTypeName(discountType);
    // Placed after the three reads above, so a failure in any of them still finds the earlier
    // CurrentSlip members and detail rows in place.
    resetCurrentSlip();

    // Header
    const QString previous = CurrentLine > 0 && CurrentLine < grdSlips->Rows()
            ? grdSlips->GetText(CurrentLine, SlipCol(slip::Reference))
            : QString();
    CurrentSlipRef = Slip.toUpper();
    CurrentSlipPayeeName = text(first, "Name");
    CurrentSlipAccountCode = text(first, "AccountCode");
    CurrentSlipIDNum = text(first, "IDNum");
    CurrentSlipDepartmentID = text(first, "DepartmentID");
    CurrentSlipCreditTrans = text(first, "CreditTrans");
    CurrentSlipOriginalSlip = text(first, "OriginalSlip");
    CurrentSlipPackageCode = text(first, "PackageCode");
    CurrentSlipItemID = text(first, "ItemID");
    // With the extras the description stays empty here and is put together from the rows in the
    // loop; without them the first row's description stands for the whole slip.
    if (extras) {
        PatientHospNum = text(first, "Hospnum");
        CurrentSlipCheckerID = text(first, "CheckerID");
        CurrentSlipAssessUserID = text(first, "AssessUserID");
        CurrentSlipCardNum = text(first, "CardNum");
        CurrentSlipCardTypeID = text(first, "CardTypeID");
        AssessmentDiscountName = text(first, "DiscountName");
        AssessmentDiscountType = discountType;
    } else {
        CurrentSlipDescription = text(first, "Description");
    }

    if (previous != CurrentSlipRef)
        RemoveSlipDetails(previous);
    RemoveSlipDetails(CurrentSlipRef);

    const QString payee = txtPatientName->text();
    // Decided once from the text in txtPatientName, so it holds alike for all rows of the slip.
    const bool payeeRule = defaultProcess
            && (payee.startsWith(QLatin1String("CS")) || payee.startsWith(QLatin1String("PH"))
                || payee.startsWith(QLatin1String("OP")));
    int row = firstFreeDetailRow();
    for (std::size_t i = 0; i < rows.size(); ++i, ++row) {
        const Record &r = rows[i];
        if (i > 0)
            grdPentry->AddItem(QString(), row);
        // Takes row by value, and is made anew in each pass after the row was inserted.
        const auto set = [this, row](int column, const QString &value) {
            grdPentry->SetText(row, column, value);
        };
        writeItemColumns(grdPentry, row, r, names[int(i)], CurrentSlipRef, loyalty);
        const db::Currency amount = money(r, "Amount");
        set(pentry::IDNum, text(r, "IDNum"));
        set(pentry::AssessUser, text(r, "AssessUserID"));
        // The plain form ends with the continue below; nothing after this block runs for it.
        if (!extras) {
            set(pentry::DiscountValue, provisionalDiscount(r).Amount());
            CurrentSlipAmount += amount;
            if (rules.PlainAssessmentPackageClosesDiscount && loyalty
                && !text(r, "PackageCode").isEmpty()) {
                cboClass->setEnabled(false);
                txtPercent->setEnabled(false);
                txtTotalDiscount->setEnabled(false);
            }
            if (rules.PlainAssessmentTakesPharmacyDiscount) {
                // Assigned, not added, so after the loop the members hold what the last row gave:
                // a last row without the "PH" prefix leaves an empty name and a rate of 0.
                const bool pharmacy = text(r, "RevenueID").startsWith(QLatin1String("PH"));
                CurrentSlipDiscountName = pharmacy ? text(r, "DiscountName") : QString();
                CurrentSlipDiscountRate = pharmacy ? number(r, "DiscountType") : 0;
            }
            continue;
        }
        const QString description = text(r, "Description");
        // Skips a description equal to the whole text so far: "A", "A", "B" gives "A B". A further
        // "A" would be added again, since it is compared with "A B".
        if (CurrentSlipDescription.isEmpty() || CurrentSlipDescription == description)
            CurrentSlipDescription = description;
        else
            CurrentSlipDescription += QLatin1Char(' ') + description;
        // The location matters only under the default process without the payee rule: an amount of
        // 200 at a DiscountRate of 12.5 then gives 25.00. A row there without a location gets no
        // discount value written.
        const bool located = !text(r, "LocationID").isEmpty();
        set(pentry::Checker, text(r, "CheckerID"));
        set(pentry::CardNum, text(r, "CardNum"));
        set(pentry::CardType, text(r, "CardTypeID"));
        set(pentry::CardDiscount, text(r, "CardDiscount"));
        set(pentry::CashPrice, text(r, "CashPrice"));
        // Zero for a row without the flags, so the sums below can add them unconditionally.
        db::Currency pxLoyalty, drLoyalty;
        if (loyalty) {
            if (text(r, "WithLoyaltyPoints") == QLatin1String("Y"))
                pxLoyalty = amount;
            if (text(r, "WithLoyaltyPointsDr") == QLatin1String("Y"))
                drLoyalty = amount;
        }
        if (oskev)
            set(pentry::VatExempt, text(r, "VatExempt"));

        // The line discount value the payment line's discount is computed from.
        if (!defaultProcess) {
            set(pentry::DiscountValue, provisionalDiscount(r).Amount());
        } else if (payeeRule) {
            // Under the payee rule the discount is the ManuDiscount of the record, not a computed
            // one, and the same value goes into both discount columns.
            grdPentry->SetColWidth(pentry::DiscountAmount, 900);
            const QString value = money(r, "ManuDiscount").Amount();
            set(pentry::DiscountValue, value);
            set(pentry::DiscountAmount, value);
        } else if (located) {
            set(pentry::DiscountValue,
                (amount * (number(r, "DiscountRate") / 100)).RoundedToCents().Amount());
        }

        if (loyalty) {
            if (text(r, "PackageCode").isEmpty()) {
                CurrentSlipLoyaltyAmount += pxLoyalty;
                CurrentSlipDoctorLoyaltyAmount += drLoyalty;
            } else {
                // The package amount is set, not added: three rows that each carry a PackageAmount
                // of 5,000 leave 5,000, not 15,000. The discount fields are closed as well.
                CurrentSlipLoyaltyAmount = money(r, "PackageAmount");
                CurrentSlipDoctorLoyaltyAmount = money(r, "PackageAmount");
                cboClass->setEnabled(false);
                txtPercent->setEnabled(false);
                txtTotalDiscount->setEnabled(false);
            }
        }
        // Sums over all rows, packages included; together with the reset before the loop they
        // cover exactly this slip.
        CurrentSlipAmount += amount;
        CurrentSlipManuGross += money(r, "ManuGross");
        CurrentSlipManuDiscount += money(r, "ManuDiscount");

        const QString revenue = text(r, "RevenueID");
        // Set anew by each row, so the last row decides. Outside the default process, a last row
        // that is neither "PH" nor "CS" leaves no discount.
        if (revenue.startsWith(QLatin1String("PH")) || revenue.startsWith(QLatin1String("CS"))
            || defaultProcess) {
            CurrentSlipDiscountAmount = number(r, "Discount");
            CurrentSlipDiscountName = text(r, "DiscountName");
            CurrentSlipDiscountRate = number(r, "DiscountRate");
        } else {
            CurrentSlipDiscountAmount = 0;
            CurrentSlipDiscountName.clear();
            CurrentSlipDiscountRate = 0;
        }
        if (!DiscountTypeName.isEmpty()) {
            // Picked, the pick's handling runs; set as the type text, the change's.
            if (m_policy.Entry.PicksAssessmentDiscountType) {
                // Each row picks it again, with the rows loaded so far.
                const int entry = cboClass->findText(DiscountTypeName, Qt::MatchExactly);
                // Setting a combo box to the index it already has signals no change, so the
                // handling is called directly in that case. A name that is not in the list changes
                // nothing.
                if (entry >= 0 && entry == cboClass->currentIndex())
                    cboClass_Click();
                else if (entry >= 0)
                    cboClass->setCurrentIndex(entry);
            } else {
                cboClass->setEditText(DiscountTypeName);
            }
        }
        // Once a class is chosen, by this load or before it, the class and the percentage can no
        // longer be changed by hand.
        if (!cboClass->currentText().isEmpty()) {
            cboClass->setEnabled(false);
            txtPercent->setEnabled(false);
        }
    }
    return true;
}

// Ties the charge-slip field to its handlers.
void PaymentEntry::ConnectSlipHandlers()
{
    ui::OnChange(txtChargeSlip, [this] { txtChargeSlip_Change(); });
    ui::OnGotFocus(txtChargeSlip, [this] { txtChargeSlip_GotFocus(); });
    ui::OnLostFocus(txtChargeSlip, [this] { txtChargeSlip_LostFocus(); });
    ui::OnKeyDown(txtChargeSlip, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_F1)
            txtChargeSlip_PickAssessment();
    });
    ui::OnKeyPress(txtChargeSlip, [this](int &KeyAscii) {
        if (!m_policy.Entry.Slips.SlipFieldTakesCodeKeys)
            return;
        const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
        const bool letter
                = (KeyAscii >= 'A' && KeyAscii <= 'Z') || (KeyAscii >= 'a' && KeyAscii <= 'z');
        // Under the rule, letters are passed on in upper case and digits are kept; any other
        // character becomes 0.
        KeyAscii = digit || letter ? ui::UpperCaseKey(KeyAscii) : 0;
    });
    ui::OnValidate(txtChargeSlip, [this](bool &Cancel) {
        // The receipt series is settled before the slip is entered, and also when the slip is then
        // refused. A false from EnterChargeSlip sets Cancel.
        SelectVatForPharmacySlip();
        if (!EnterChargeSlip())
            Cancel = true;
    });
}

void PaymentEntry::txtChargeSlip_Change()
{
    const QString slipText = txtChargeSlip->text();
    if (IsWalkInItems) {
        if (CurrentLine > 0 && CurrentLine < grdPentry->Rows())
            grdPentry->SetText(CurrentLine, pentry::SlipRef, slipText);
        if (CurrentLine == 1 && grdSlips->Rows() > 1)
            grdSlips->SetText(1, SlipCol(slip::Reference), slipText);
    } else if (CurrentLine > 0 && grdSlips->Rows() - 1 >= CurrentLine) {
        grdSlips->SetText(CurrentLine, SlipCol(slip::Reference), slipText);
    }
}

void PaymentEntry::txtChargeSlip_GotFocus()
{
    const QString upper = txtChargeSlip->text().toUpper();
    if (m_policy.Entry.ChargeSlipUpperCasedOnFocus && upper != txtChargeSlip->text())
        txtChargeSlip->setText(upper);
    const QString code = State().SelectedPaymentCode;
    // Stays empty for other payment codes, so SetStatus then replaces the hint of an earlier code
    // with nothing.
    QString hint;
    if (code == QLatin1String("IN") || code == QLatin1String("OP"))
        hint = QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT");
    else if (code == QLatin1String("CA"))
        hint = QStringLiteral("Press F1 to Load Cash Assessments.");
    else if (code == QLatin1String("CO"))
        hint = QStringLiteral("Type Admission # or Last Name then Press ENTER key.");
    SetStatus(hint);
}

void PaymentEntry::txtChargeSlip_LostFocus()
{
    // With a slip in the field and the transaction code closed, the focus is left where the user
    // put it. Otherwise a filled gross amount leads to the particulars and an empty one to the
    // transaction code.
    if (!txtChargeSlip->text().isEmpty()) {
        if (!txtTransCode->isEnabled())
            return;
        if (!txtGrossAmount->text().isEmpty()) {
            txtParticulars->setEnabled(true);
            txtParticulars->setFocus();
        } else {
            txtTransCode->setFocus();
        }
        return;
    }
    QLineEdit *next = m_policy.Entry.Slips.EmptySlipGoesToBankAtIPU
                    && State().ClientName == QLatin1String("IPU")
            ? txtDraweeBank
            : txtCashAmount;
    // A disabled target is not given the focus, and no other field is tried in its place.
    if (next->isEnabled())
        next->setFocus();
}

void PaymentEntry::txtChargeSlip_PickAssessment()
{
    // Cuts to three characters before trimming, so a two-letter code followed by a blank is passed
    // on as the two letters.
    pickAssessment(db::TrimBlanks(txtPatientName->text().left(3)));
    // Repeated after the pick, because the slip text it tests may have changed.
    SelectVatForPharmacySlip();
}
