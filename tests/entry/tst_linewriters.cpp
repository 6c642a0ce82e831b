// The writers of deposits, hospital bills, company payments and typed lines: each writer's
// records with their values in order and its printed lines; a receipt of each saved under a
// fault at each write; a receipt of typed lines saved and printed from the screen.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmChange.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The receipt number handed to the line writers, and the one their records and printed lines must
// carry. It goes with NextORNumber "1001", which putBack sets again. A receipt saved through a
// screen is looked up under SavedNumber(Number) instead, because the number stored may differ from
// this one by screen.
const QString Number = QStringLiteral("OR001001A");

// The procedures whose calls the cases expect. Calls of Pay and Opd are listed in a case's
// Records, in the order they are written. Calls of Dump are listed in BufferRows, because the
// print job holds them and they are not among the commands recorded while a line is posted.
const QString Pay = QStringLiteral("billing..spCash_SavePayment_Discount_MOD");
const QString Opd = QStringLiteral("billing..spCash_SaveOPDTrans_Slip");
const QString Dump = QStringLiteral("billing..spCash_SaveDumpTableWEPO");

// A command as a case expects it: the procedure and values by their number (1 on).
struct Record
{
    // Compared with the whole text of the recorded command, so the spelling and the letter case
    // must match.
    QString Proc;
    // Only the numbers listed are checked, so a case may name just the values that matter to it.
    // An expected "" also matches a null value, since both read as empty text.
    QList<QPair<int, QString>> Values;
};

// One line of the print job. runCase leaves out the job's lines of zero amount before it compares,
// so a case lists only the lines that carry an amount, in the job's order.
struct Printed
{
    // Compared with the detail line's AccountCode and ChargeSlip, in that order. A professional
    // fee on the cash screen, for example, is expected under account "8" with the slip "D001",
    // while an ordinary bill line comes under "2" with "HB".
    QString Account, Slip;
    double Amount;
    // The default is a null string, which skips the check. An explicit "" is not null and would be
    // compared.
    QString Description = QString(); // checked when given
};

using Line = QMap<int, QString>; // slip column -> text

// One row of a writer's test: what is put on the screen, then what must come out. The counts of
// Records, Prints and BufferRows are compared exactly, so a list left empty states that nothing of
// that sort may appear. The deposit cases with empty Records are the exception: depositLine fills
// them in before it runs the case.
struct Case
{
    // Becomes the name of the test row.
    const char *Name;
    QString PaymentCode; // the first letters of the entry
    QString IDNum;
    // The first of these goes into grid row 1, and the writer is called once for each row, top to
    // bottom.
    QList<Line> Lines;
    QList<Record> Records;
    QList<Printed> Prints;
    QList<Record> BufferRows = {};
    // Runs after the shared fields and the lines are in place, so it can replace what runCase has
    // set. It may also change the shared State().
    std::function<void(PaymentEntry &)> SetUp = {};
    QString Screen = QStringLiteral("frmDataEntry"); // the registered entry screen
};

const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");

// A record with all its 33 values, in order.
Record Full(const QString &proc, const QStringList &values)
{
    // The place in the list becomes the value's number: values[0] is value 1 and values[3] is
    // value 4, the amount. An entry left out would shift all that follow, so the empty values must
    // be written as "" too.
    Record r {proc, {}};
    for (int i = 0; i < values.size(); ++i)
        r.Values << QPair<int, QString>(i + 1, values[i]);
    return r;
}

// Row 0 of the grid is its heading, so two lines need SetRows(3) and land in rows 1 and 2. Columns
// that a line doesn't name are not written here. An empty list leaves the heading alone, and the
// posting loop in runCase then has no row to visit.
void PutLines(PaymentEntry &screen, const QList<Line> &lines)
{
    screen.grdSlips->SetRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i)
        for (auto it = lines[i].begin(); it != lines[i].end(); ++it)
            screen.SetLineText(i + 1, it.key(), it.value());
}

// The flag is up only while the code is being selected, so that the selection isn't handled as a
// user's click. It must come down again afterwards, because the same screen goes on to be used for
// saving.
void ChoosePaymentCode(PaymentEntry &screen, const QString &code)
{
    screen.IgnorePaymentCodeClick = true;
    SelectPaymentCode(screen, code);
    screen.IgnorePaymentCodeClick = false;
}

// Checks one recorded command against its expectation; "at" is the command's place from 1 on and
// serves the messages only. A failed QVERIFY2 returns from this function and not from its caller,
// so the caller has to ask QTest::currentTestFailed() before it goes on.
void CompareRecord(const db::testing::WriteInfo &w, const Record &r, int at)
{
    QVERIFY2(w.Text == r.Proc, qPrintable(QStringLiteral("command %1 is %2").arg(at).arg(w.Text)));
    // Values are numbered from 1 and the recorded parameters from 0, hence n - 1: value 4, the
    // amount, is Params[3].
    for (const auto &[n, value] : r.Values)
        QVERIFY2(w.Params.value(n - 1).toString() == value,
                 qPrintable(QStringLiteral("command %1 value %2: %3, not %4")
                                    .arg(at)
                                    .arg(n)
                                    .arg(w.Params.value(n - 1).toString(), value)));
}

// Only queues the answer. It has to be called before the save starts, because the dialog opens and
// is answered while the save is running.
void AnswerReceiptInfo(UiScript &script)
{
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                        [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdAccept")); });
}

// Counts the rows of a table that belong to the test receipt under the number it is saved with.
// "more" is appended to the WHERE clause as it stands, so it has to begin with AND. A count(*)
// always gives one row, so the result is read without a check for the end.
int Count(db::Connection &c, const QString &table, const QString &more = QString())
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM %1 WHERE RefNum = ? %2").arg(table, more),
            {SavedNumber(Number)});
    return int(rs.Number(QStringLiteral("N")));
}

// The withholding-tax rows of the user's print buffer (the copy kept with the receipt for its
// reprint, under the receipt's number, aside).
int TaxRows99(db::Connection &c)
{
    // The reprint copy holds the receipt's number in userid as well, so userid <> RefNum leaves it
    // out. Without that condition one tax row could be counted twice, once in the buffer and once
    // in the copy.
    return Count(c, QStringLiteral("billing.tbCashDumpOR"),
                 QStringLiteral("AND LineNumber = 99 AND userid <> RefNum"));
}

// A typed line of the cash-transaction screen, as the line entry leaves it.
Line TypedLine(const QString &slipRef, const QString &description, const QString &amount,
               const QString &net)
{
    // The line has neither discount nor tax. A case adds those with With() and must pass a net
    // that agrees with them: 500.00 less a discount of 50.00 goes with a net of 450.00. The amount
    // and the net are separate columns and nothing here derives one from the other.
    return {{slip::Reference, slipRef},
            {slip::Code, QStringLiteral("LB")},
            {slip::Description, description},
            {slip::Net, net},
            {slip::Amount, amount},
            {slip::AccountCode, QStringLiteral("4-01-200")},
            {slip::ItemID, QStringLiteral("LB001")},
            {slip::DrCr, QStringLiteral("D")},
            {slip::Group, QStringLiteral("D")},
            {slip::SourceID, QStringLiteral("LB")},
            {slip::FeeTaxMark, QStringLiteral("N")},
            {slip::FeeMark2, QStringLiteral("N")}};
}

// Takes the line by value, so the shared constant it starts from stays unchanged. A change to ""
// keeps the column in the map, and PutLines then writes an empty cell. That is how a case tests a
// line without its code or without its discount.
Line With(Line line, std::initializer_list<std::pair<int, QString>> changes)
{
    for (const auto &[column, text] : changes)
        line[column] = text;
    return line;
}

// A bill of 1000.00 with a discount of 100.00, so the net is 900. The reference "HB-1" prints as
// the slip "HB", while value 18 of the in-patient's record keeps it whole. The loyalty amounts 10
// and 2.5 are there for billLineLoyaltyAmounts.
const Line BillLine {{slip::Reference, QStringLiteral("HB-1")},
                     {slip::Code, QStringLiteral("PY")},
                     {slip::Description, QStringLiteral("HOSPITAL BILL")},
                     {slip::Amount, QStringLiteral("1000.00")},
                     {slip::DiscCode, QStringLiteral("SD")},
                     {slip::DiscAmount, QStringLiteral("100.00")},
                     {slip::AccountCode, QStringLiteral("4-01")},
                     {slip::ItemID, QStringLiteral("IT1")},
                     {slip::FeeTaxMark, QStringLiteral("Y")},
                     {slip::FeeMark2, QStringLiteral("N")},
                     {slip::PxLoyaltyAmount, QStringLiteral("10")},
                     {slip::DrLoyaltyAmount, QStringLiteral("2.5")},
                     {slip::PxLoyaltyFlag, QStringLiteral("N")}};

// A company's line of 1000.00 with 20.00 of withholding tax and no discount, so the receivable is
// 980 when the tax is taken off the line. The all-digit reference matters: the records booked on
// it expect "I" in value 15, where a lettered one such as "O2001" expects "O".
const Line CompanyLine {{slip::Reference, QStringLiteral("1001")},
                        {slip::Code, QStringLiteral("CP")},
                        {slip::Description, QStringLiteral("SANTIAGO BILL")},
                        {slip::Amount, QStringLiteral("1000.00")},
                        {slip::ItemID, QStringLiteral("IT9")},
                        {slip::WTax, QStringLiteral("20.00")}};

// Takes a screen only to fit Case::SetUp. The setting lives in the shared State() and would
// outlast the case, so cleanup has to reset it.
void SwitchWT(PaymentEntry &)
{
    State().ActivateShowCompanyWT = 1;
}

// The manual receipt's lines: no deposit type, no back date, a line's loyalty flag beside its
// tax marks.
const Line ManualDeposit {{slip::Description, QStringLiteral("ADVANCE")},
                          {slip::Amount, QStringLiteral("500.00")},
                          {slip::AccountCode, QStringLiteral("RN-1")}};
// Its discount is 50.00, half of BillLine's, so the out-patient's case expects 1000 - 50 = 950 as
// receivable and as printed amount. The in-patient's case expects the full 1000 in both.
const Line ManualBill {{slip::Reference, QStringLiteral("HB")},
                       {slip::Code, QStringLiteral("PY")},
                       {slip::Description, QStringLiteral("HOSPITAL BILL")},
                       {slip::Amount, QStringLiteral("1000.00")},
                       {slip::DiscCode, QStringLiteral("SD")},
                       {slip::DiscAmount, QStringLiteral("50.00")},
                       {slip::AccountCode, QStringLiteral("4-01")},
                       {slip::ItemID, QStringLiteral("IT1")},
                       {slip::FeeTaxMark, QStringLiteral("Y")},
                       {slip::FeeMark2, QStringLiteral("N")},
                       {slip::WTax, QStringLiteral("0")},
                       {slip::PxLoyaltyFlag, QStringLiteral("Y")}};
// Has both a discount and a tax: 1000 - 100 - 20 = 880, the amount expected for the receivable and
// for the printed line.
const Line ManualCompany {{slip::Reference, QStringLiteral("9901")},
                          {slip::Code, QStringLiteral("CP")},
                          {slip::Description, QStringLiteral("SANTIAGO BILL")},
                          {slip::Amount, QStringLiteral("1000.00")},
                          {slip::DiscCode, QStringLiteral("SD")},
                          {slip::DiscAmount, QStringLiteral("100.00")},
                          {slip::ItemID, QStringLiteral("IT9")},
                          {slip::WTax, QStringLiteral("20.00")}};

// Two sorts of case share this list. Those with empty Records are completed by depositLine, which
// puts in its own two lines of 500 and 300; hence the 800 and the description "FIRST" in their
// printed lines. Those with Records run as they stand. The debit-card case must stay first,
// because depositLine knows it by its index 0.
const QList<Case> &DepositCases()
{
    // Built once and then shared by all rows. depositLine changes a copy, never this list.
    static const QList<Case> cases {
            {"debit-card deposit",
             "DE",
             "1001",
             {},
             {},
             {{"3", "DEPOSIT", 800, "FIRST"}},
             {},
             [](PaymentEntry &s) {
                 // The flag changes the expected records: the ID becomes "CASH" and value 15
                 // becomes "O", although the ID field holds "1001".
                 s.IsDebitDeposit = true;
                 s.txtTransCode->setText(QStringLiteral("DE"));
             }},
            {"lower-case code",
             "PA",
             " 1001 ",
             {},
             {},
             {{"3", "PARTIAL PAYMENT", 800, "FIRST"}},
             {},
             [](PaymentEntry &s) { s.txtTransCode->setText(QStringLiteral("de")); }},
            // Every deposit prints as "DEPOSIT"; no deposit type is asked for here.
            {"temporary receipt",
             "DE",
             " 1001 ",
             {},
             {},
             {{"3", "DEPOSIT", 800, "FIRST"}},
             {},
             [](PaymentEntry &s) { s.txtTransCode->setText(QStringLiteral("PP")); },
             TRScreen},
            // The manual receipt's cases bring their lines and records.
            {"manual receipt: deposit",
             "DE",
             " 1005 ",
             {ManualDeposit},
             {Full(Pay, {"PAYOR", "",           "",     "500", "0001",  "C",    "",     "",  "",
                         "RN-1",  "12/21/2026", "1005", "DE",  "",      "I",    Number, "",  "",
                         "0.00",  "",           "0.00", "D",   "",      "1005", "N",    "N", "",
                         "ACC-1", "",           "",     "",    "False", ""})},
             {{"3", "DEPOSIT", 500, "ADVANCE"}},
             {},
             [](PaymentEntry &s) { s.txtTransCode->setText(QStringLiteral("DE")); },
             ManualScreen},
            {"manual receipt: partial payment",
             "PA",
             "O2001",
             {ManualDeposit, With(ManualDeposit, {{slip::Amount, "300.00"}})},
             {{Pay, {{4, "500"}, {12, "O2001"}, {13, "PP"}, {15, "O"}, {22, "P"}, {24, "O2001"}}},
              {Pay, {{4, "300"}, {13, "PP"}}}},
             {{"3", "PARTIAL PAYMENT", 800, "ADVANCE"}},
             {},
             [](PaymentEntry &s) { s.txtTransCode->setText(QStringLiteral("PP")); },
             ManualScreen},
    };
    return cases;
}

// Built for each case: one expectation depends on the screen under test.
QList<Case> BillCases()
{
    // A discounted out-patient line gives four records: -100 and 1000 under "CASH", then 100 as
    // "DS" and 900 as "AR" on the patient. The cash side comes to -100 + 1000 = 900, the same as
    // the receivable. An in-patient gives one record of 1000. A line without a code is recorded as
    // "PY", or as "CP" in a lump sum, on the cash screen; the temporary and manual receipts leave
    // the code empty.
    const QList<Case> cases {
            {"discount on an out-patient ID",
             "OP",
             "12345B",
             {BillLine},
             {{Pay, {{1, "PAYOR"},  {2, ""},   {4, "-100"},        {6, "C"},     {8, ""},
                     {9, "CASH"},   {10, ""},  {11, "12/21/2026"}, {12, "CASH"}, {13, "SD"},
                     {14, "IT1"},   {15, "O"}, {16, Number},       {17, "PY"},   {18, ""},
                     {19, "1.00"},  {22, "O"}, {24, "12345B"},     {25, "N"},    {26, "N"},
                     {28, "ACC-1"}, {31, "N"}, {32, "False"}}},
              {Pay,
               {{2, "R101"},
                {4, "100"},
                {8, "DS"},
                {9, "100002"},
                {10, ""},
                {12, "12345B"},
                {13, "SD"},
                {17, "PY"},
                {19, "1.00"},
                {22, "O"},
                {25, "N"}}},
              {Pay,
               {{2, ""},
                {4, "1000"},
                {8, ""},
                {9, "CASH"},
                {10, "4-01"},
                {12, "CASH"},
                {13, "PY"},
                {17, ""},
                {19, "0.00"},
                {22, "O"},
                {25, "Y"}}},
              {Pay,
               {{4, "900"},
                {8, "AR"},
                {9, ""},
                {10, "4-01"},
                {12, "12345B"},
                {13, "PY"},
                {15, "O"},
                {25, "Y"}}}},
             {{"2", "HB", 900, "HOSPITAL BILL"}}},
            {"in-patient ID posts the full amount",
             "IN",
             "12345",
             {BillLine},
             {{Pay,
               {{4, "1000"},
                {6, "C"},
                {10, "4-01"},
                {12, "12345"},
                {13, "PY"},
                {15, "I"},
                {18, "HB-1"},
                {22, "I"},
                {24, "12345"},
                {25, "Y"}}}},
             // The sequenced-number screen prints it as written.
             {{"2", "HB", OnSequencedScreen() ? 1000.0 : 900.0}}},
            {"empty code",
             "OP",
             "",
             {With(BillLine, {{slip::Code, ""}, {slip::DiscAmount, ""}})},
             {{Pay, {{4, "1000"}, {6, "C"}, {12, ""}, {13, "PY"}, {15, "O"}}}},
             {{"2", "HB", 1000}}},
            {"lump sum of two lines",
             "LU",
             "C001",
             {With(BillLine, {{slip::Code, ""}, {slip::DiscAmount, ""}, {slip::Amount, "300"}}),
              With(BillLine, {{slip::Code, ""}, {slip::DiscAmount, ""}, {slip::Amount, "700"}})},
             {{Pay, {{4, "300"}, {13, "CP"}, {22, "L"}}}, {Pay, {{4, "700"}, {13, "CP"}}}},
             {{"2", "HB", 1000}},
             {},
             [](PaymentEntry &s) { s.txtTotalAmount->setText(QStringLiteral("1,000.00")); }},
            {"professional fee",
             "OP",
             "",
             {With(BillLine,
                   {{slip::Code, "FP"}, {slip::Reference, "D001"}, {slip::DiscAmount, ""}})},
             {{Pay, {{6, "P"}, {13, "FP"}}}},
             {{"8", "D001", 1000}}},
            // One record of the full amount whatever the discount, printed in full.
            {"temporary receipt: discount on an out-patient ID",
             "OP",
             "12345B",
             {BillLine},
             {{Pay,
               {{1, "PAYOR"},
                {4, "1000"},
                {6, "C"},
                {8, ""},
                {9, ""},
                {10, "4-01"},
                {12, "12345B"},
                {13, "PY"},
                {14, "IT1"},
                {15, "O"},
                {18, "HB-1"},
                {22, "O"},
                {24, "12345B"},
                {25, "Y"},
                {26, "N"},
                {27, ""},
                {28, "ACC-1"},
                {31, ""},
                {32, "False"}}}},
             {{"2", "HB", 1000, "HOSPITAL BILL"}},
             {},
             {},
             TRScreen},
            {"temporary receipt: empty code stays empty",
             "IN",
             "12345",
             {With(BillLine, {{slip::Code, ""}})},
             {{Pay, {{4, "1000"}, {13, ""}, {15, "I"}, {18, "HB-1"}}}},
             {{"2", "HB", 1000}},
             {},
             {},
             TRScreen},
            {"temporary receipt: professional fee",
             "OP",
             "",
             {With(BillLine, {{slip::Code, "FP"}, {slip::Reference, "D001"}})},
             {{Pay, {{4, "1000"}, {6, "P"}, {13, "FP"}, {18, "D001"}}}},
             {{"8", "D001", 1000}},
             {},
             {},
             TRScreen},
            // The manual receipt: no reference and no loyalty flag in the records, the
            // in-patient's bill printed in full.
            {"manual receipt: in-patient with a discount",
             "IN",
             "12345",
             {ManualBill},
             {Full(Pay, {"PAYOR", "",           "",      "1000", "0001",  "C",     "",     "",  "",
                         "4-01",  "12/21/2026", "12345", "PY",   "IT1",   "I",     Number, "",  "",
                         "0.00",  "",           "0.00",  "I",    "",      "12345", "Y",    "N", "0",
                         "ACC-1", "",           "",      "",     "False", ""})},
             {{"2", "HB", 1000, "HOSPITAL BILL"}},
             {},
             {},
             ManualScreen},
            {"manual receipt: out-patient with a discount",
             "OP",
             "12345B",
             {ManualBill},
             {Full(Pay,
                   {"PAYOR", "R101",       "",     "-50", "0001",  "C",      "",     "",   "CASH",
                    "",      "12/21/2026", "CASH", "SD",  "IT1",   "O",      Number, "PY", "",
                    "1.00",  "",           "0.00", "O",   "",      "12345B", "N",    "N",  "",
                    "ACC-1", "",           "",     "",    "False", ""}),
              {Pay,
               {{2, "R101"},
                {4, "50"},
                {8, "DS"},
                {9, "100002"},
                {10, ""},
                {12, "12345B"},
                {13, "SD"},
                {15, "O"},
                {17, "PY"},
                {19, "1.00"},
                {22, "O"},
                {25, "N"},
                {31, ""}}},
              {Pay,
               {{2, ""},
                {4, "1000"},
                {8, ""},
                {9, "CASH"},
                {10, "4-01"},
                {12, "CASH"},
                {13, "PY"},
                {15, "O"},
                {17, ""},
                {18, ""},
                {19, "0.00"},
                {22, "O"},
                {25, "Y"},
                {27, "0"},
                {31, ""}}},
              {Pay,
               {{2, ""},
                {4, "950"},
                {8, "AR"},
                {9, ""},
                {10, "4-01"},
                {12, "12345B"},
                {13, "PY"},
                {15, "O"},
                {18, ""},
                {22, "O"},
                {25, "Y"},
                {31, ""}}}},
             {{"2", "HB", 950, "HOSPITAL BILL"}},
             {},
             {},
             ManualScreen},
            {"manual receipt: professional fee",
             "OP",
             "O2001",
             {With(ManualBill,
                   {{slip::Code, "FP"},
                    {slip::Reference, "MD"},
                    {slip::ItemID, "DR01"},
                    {slip::DiscAmount, ""}})},
             {{Pay, {{4, "1000"}, {6, "P"}, {13, "FP"}, {14, "DR01"}, {15, "O"}, {18, ""}}}},
             {{"8", "FPDR01", 1000}},
             {},
             {},
             ManualScreen},
            {"manual receipt: lump sum line without its code",
             "LU",
             "C001",
             {With(ManualBill, {{slip::Code, ""}, {slip::DiscAmount, ""}})},
             {{Pay, {{4, "1000"}, {6, "C"}, {13, ""}, {22, "L"}}}},
             {{"2", "HB", 1000}},
             {},
             {},
             ManualScreen},
    };
    return cases;
}

// A line's records come in pairs, a cash side and a side on the reference, in a fixed order:
// discount, tax, payment. A pair is missing when its amount is absent or, for the payment, when
// the line's amount is negative. The order counts, because runCase compares the commands one by
// one.
const QList<Case> &CompanyCases()
{
    // The two records of CompanyLine's tax of 20: -20 under "CASH" and 20 as "WT" on the reference
    // 1001, which cancel out. They don't depend on the switch, so both switch cases and the
    // negative-amount case reuse them. A fee line isn't covered by this pair, since its tax is
    // recorded with the code "66".
    const QList<Record> taxPair {{Pay,
                                  {{1, "ACME CORP"},
                                   {2, "R101"},
                                   {4, "-20"},
                                   {6, "C"},
                                   {8, ""},
                                   {9, "CASH"},
                                   {10, ""},
                                   {12, "CASH"},
                                   {13, "WT"},
                                   {14, "IT9"},
                                   {15, "O"},
                                   {19, "1.00"},
                                   {20, ""},
                                   {22, "V"},
                                   {24, "1001"},
                                   {25, "Y"},
                                   {26, "N"},
                                   {28, " C001"},
                                   {32, "False"}}},
                                 {Pay,
                                  {{2, "R101"},
                                   {4, "20"},
                                   {8, "WT"},
                                   {9, "100002"},
                                   {12, "1001"},
                                   {13, "WT"},
                                   {15, "I"}}}};
    static const QList<Case> cases {
            {"tax, switch 0",
             "CO",
             " C001",
             {CompanyLine},
             taxPair
                     + QList<Record> {{Pay, {{4, "1000"}, {9, "CASH"}, {12, "CASH"}, {13, "CP"}}},
                                      {Pay,
                                       {{4, "980"},
                                        {8, "AR"},
                                        {9, "100002"},
                                        {12, "1001"},
                                        {13, "CP"},
                                        {15, "I"}}}},
             {{"1001", "CPIT9", 980, "SANTIAGO BILL"}}},
            {"tax, switch 1",
             "CO",
             " C001",
             {CompanyLine},
             taxPair + QList<Record> {{Pay, {{4, "1000"}}}, {Pay, {{4, "1000"}, {8, "AR"}}}},
             {{"1001", "CPIT9", 1000}},
             {{Dump,
               {{1, "0001"},
                {2, "99"},
                {3, ""},
                {4, "WITHHOLDING TAX"},
                {5, "1.00"},
                {6, "-20.00"},
                {7, Number},
                {12, "WT"},
                {13, "0.00"}}}},
             SwitchWT},
            {"professional fee with discount and tax",
             "CO",
             " C001",
             {With(CompanyLine,
                   {{slip::Code, "FP"}, {slip::DiscCode, "SD"}, {slip::DiscAmount, "100"}})},
             {{Pay, {{4, "-100"}, {6, "P"}, {9, "CASH"}, {12, "CASH"}, {13, "SD"}, {20, ""}}},
              {Pay, {{4, "100"}, {8, "DS"}, {9, "100002"}, {12, "1001"}, {13, "SD"}}},
              {Pay, {{4, "-20"}, {13, "66"}}},
              {Pay, {{4, "20"}, {8, "WT"}, {13, "66"}}},
              {Pay, {{4, "1000"}, {13, "FP"}, {20, "SD"}}},
              {Pay, {{4, "880"}, {8, "AR"}, {13, "FP"}, {20, "SD"}}}},
             {{"1001", "FPIT9", 880}}},
            {"negative discount counts as 0",
             "CO",
             " C001",
             {With(CompanyLine, {{slip::DiscAmount, "-50"}, {slip::WTax, ""}})},
             {{Pay, {{4, "1000"}}}, {Pay, {{4, "1000"}, {8, "AR"}}}},
             {{"1001", "CPIT9", 1000}}},
            {"negative amount posts discount and tax only",
             "CO",
             " C001",
             {With(CompanyLine, {{slip::Amount, "-100"}, {slip::DiscAmount, "10"}})},
             {{Pay, {{4, "-10"}}}, {Pay, {{4, "10"}, {8, "DS"}}}, taxPair[0], taxPair[1]},
             {}},
            // No tax column: the line's records are the discount's and the payment's pairs.
            {"temporary receipt: no tax",
             "CO",
             " C001",
             {With(CompanyLine, {{slip::DiscCode, "SD"}, {slip::DiscAmount, "100"}})},
             {{Pay, {{4, "-100"}, {9, "CASH"}, {13, "SD"}, {15, "O"}}},
              {Pay, {{4, "100"}, {8, "DS"}, {9, "100002"}, {12, "1001"}, {15, "I"}}},
              {Pay, {{4, "1000"}, {9, "CASH"}, {13, "CP"}, {20, "SD"}}},
              {Pay, {{4, "900"}, {8, "AR"}, {13, "CP"}, {20, "SD"}, {28, " C001"}}}},
             {{"1001", "CPIT9", 900}},
             {},
             SwitchWT,
             TRScreen},
            // The manual receipt: the tax is never a printed line, the receivable is net.
            {"manual receipt: discount and tax",
             "CO",
             " C011",
             {ManualCompany},
             {Full(Pay,
                   {"ACME CORP", "R101",       "",     "-100", "0001",  "C",    "",     "",  "CASH",
                    "",          "12/21/2026", "CASH", "SD",   "IT9",   "O",    Number, "",  "",
                    "1.00",      "",           "0.00", "V",    "",      "9901", "Y",    "N", "",
                    " C011",     "",           "",     "",     "False", ""}),
              {Pay,
               {{2, "R101"},
                {4, "100"},
                {8, "DS"},
                {9, "100002"},
                {12, "9901"},
                {13, "SD"},
                {15, "I"},
                {20, ""},
                {24, "9901"}}},
              {Pay, {{4, "-20"}, {8, ""}, {9, "CASH"}, {12, "CASH"}, {13, "WT"}, {15, "O"}}},
              {Pay, {{4, "20"}, {8, "WT"}, {9, "100002"}, {12, "9901"}, {13, "WT"}, {15, "I"}}},
              {Pay,
               {{4, "1000"},
                {8, ""},
                {9, "CASH"},
                {12, "CASH"},
                {13, "CP"},
                {15, "O"},
                {20, "SD"}}},
              {Pay,
               {{4, "880"},
                {8, "AR"},
                {9, "100002"},
                {12, "9901"},
                {13, "CP"},
                {15, "I"},
                {20, "SD"},
                {28, " C011"}}}},
             {{"9901", "CPIT9", 880, "SANTIAGO BILL"}},
             {},
             SwitchWT,
             ManualScreen},
            {"manual receipt: a lettered reference's fee",
             "CO",
             "C011",
             {With(ManualCompany, {{slip::Reference, "O2001"}, {slip::Code, "FP"}})},
             {{Pay, {{4, "-100"}, {6, "P"}, {15, "O"}}},
              {Pay, {{4, "100"}, {12, "O2001"}, {15, "O"}}},
              {Pay, {{4, "-20"}, {13, "66"}}},
              {Pay, {{4, "20"}, {8, "WT"}, {13, "66"}, {15, "O"}}},
              {Pay, {{4, "1000"}, {6, "P"}, {13, "FP"}}},
              {Pay, {{4, "880"}, {12, "O2001"}, {13, "FP"}, {15, "O"}}}},
             {{"O2001", "FPIT9", 880}},
             {},
             {},
             ManualScreen},
            {"manual receipt: negative amount",
             "CO",
             "C011",
             {With(ManualCompany, {{slip::Amount, "-100"}, {slip::DiscAmount, "10"}})},
             {{Pay, {{4, "-10"}}},
              {Pay, {{4, "10"}, {8, "DS"}}},
              {Pay, {{4, "-20"}, {13, "WT"}}},
              {Pay, {{4, "20"}, {8, "WT"}}}},
             {},
             {},
             SwitchWT,
             ManualScreen},
            {"manual receipt: line without its code",
             "CO",
             "C011",
             {With(ManualCompany, {{slip::Code, ""}, {slip::DiscAmount, ""}, {slip::WTax, ""}})},
             {{Pay, {{4, "1000"}, {6, "C"}, {13, ""}}}, {Pay, {{4, "1000"}, {8, "AR"}, {13, ""}}}},
             {{"9901", "IT9", 1000}},
             {},
             {},
             ManualScreen},
    };
    return cases;
}

// Typed lines go to Opd, with the discount as a further negative Opd record, and only the tax goes
// to Pay. The printed lines follow the same split: the charge in full, then the tax under "WT" or
// the discount under "D", each as a negative amount of its own.
const QList<Case> &TypedCases()
{
    // 500.00 less 50.00 gives the net of 450.00. The MSS text holds the discount's code and name
    // together; the printed discount line is expected to show only the part after the dash, "STAFF
    // DISCOUNT".
    const Line line = With(TypedLine(QStringLiteral("CS-9"), QStringLiteral("LABORATORY"),
                                     QStringLiteral("500.00"), QStringLiteral("450.00")),
                           {{slip::DiscCode, "SD"},
                            {slip::DiscAmount, "50.00"},
                            {slip::MSS, "SD-STAFF DISCOUNT"}});
    // The record of the charge itself. Value 7 is the full amount, 500, and value 16 the net, 450;
    // the discount follows in a record of its own. Value 9 is left unchecked.
    const Record lineRecord {Opd,
                             {{1, "LB"},
                              {2, Number},
                              {3, "LB001"},
                              {4, "0"},
                              {5, "D"},
                              {6, "PAYOR"},
                              {7, "500"},
                              {8, "0001"},
                              {10, "4-01-200"},
                              {11, "0"},
                              {12, "CS-9"},
                              {13, "C"},
                              {14, "N"},
                              {15, "N"},
                              {16, "450"},
                              {17, "0"},
                              {18, "False"}}};
    // Swaps the discount for a tax of 100 but keeps the net of 450.00, so that lineRecord still
    // describes the charge. The tax record is built from the tax column, whatever the net says.
    const Line taxed = With(line, {{slip::DiscAmount, ""}, {slip::WTax, "100"}});
    // The tax of a typed line is a single record, without the second side that a company's tax
    // has. Value 6 comes from the screen's RevenueAccountCode, and value 13 goes with it: "P"
    // gives "66" here, and "D" gives "WT" in the case with switch 1.
    const Record taxRecord {Pay, {{1, "PAYOR"},       {2, "OPD"},   {3, ""},      {4, "-100"},
                                  {5, "0001"},        {6, "P"},     {9, "CASH"},  {10, ""},
                                  {11, "12/21/2026"}, {12, "CASH"}, {13, "66"},   {14, ""},
                                  {15, "O"},          {16, Number}, {19, "1.00"}, {21, "0.00"},
                                  {22, "C"},          {24, ""},     {25, "Y"},    {26, "N"},
                                  {28, "CS-9"},       {32, "False"}}};
    // A line from "DI" is recorded at its net, 450, followed by 50 and -50 for the discount; any
    // other source is recorded at 500 followed by -50. Both come to 450, and both print 500 and
    // -50. On a doctor's loyalty line the tax record keeps the card number as typed, " 900123",
    // while the discount's record has it trimmed.
    static const QList<Case> cases {
            {"DI discount",
             "CA",
             "",
             {With(line, {{slip::SourceID, "DI"}})},
             {{Opd, {{1, "LB"}, {7, "450"}, {16, "450"}}},
              {Opd,
               {{1, "DI"},
                {3, ""},
                {5, "D"},
                {7, "50"},
                {10, "0"},
                {14, "Y"},
                {15, "N"},
                {16, "0"}}},
              {Opd, {{1, "SD"}, {3, ""}, {5, "D"}, {7, "-50"}, {10, "0"}, {14, ""}, {15, "N"}}}},
             {{"", "CS-9", 500, "LABORATORY"}, {"D", "CS-9", -50, "STAFF DISCOUNT"}}},
            {"discount",
             "CA",
             "",
             {line},
             {lineRecord, {Opd, {{1, "SD"}, {7, "-50"}, {10, "4-01-200"}}}},
             {{"", "CS-9", 500}, {"D", "CS-9", -50}}},
            {"tax, switch 0",
             "CA",
             "",
             {taxed},
             {lineRecord, taxRecord},
             {{"", "CS-9", 500}, {"WT", "CS-9", -100, "WITHHOLDING TAX"}},
             {},
             [](PaymentEntry &s) { s.RevenueAccountCode = QStringLiteral("P"); }},
            {"tax, switch 1",
             "CA",
             "",
             {taxed},
             {lineRecord, {Pay, {{4, "-100"}, {6, "D"}, {13, "WT"}}}},
             {{"", "CS-9", 500}, {"WT", "CS-9", -100}},
             {{Dump, {{2, "99"}, {4, "WITHHOLDING TAX"}, {6, "-100.00"}, {12, "WT"}}}},
             [](PaymentEntry &s) {
                 // Both settings are needed: the switch asks for the buffer row, and the revenue
                 // code "D" decides values 6 and 13 of the tax record.
                 SwitchWT(s);
                 s.RevenueAccountCode = QStringLiteral("D");
             }},
            {"doctor's loyalty line",
             "CA",
             "",
             {With(taxed,
                   {{slip::Code, "DL"},
                    {slip::Group, "F"},
                    {slip::LoyaltyCardNo, " 900123"},
                    {slip::DiscCode, "FD"},
                    {slip::DiscAmount, "50"},
                    {slip::WTax, "10"}})},
             {{Opd, {{1, "DL"}, {3, "LB001"}}},
              {Pay, {{4, "-10"}, {14, " 900123"}}},
              {Opd, {{1, "FD"}, {3, "900123"}, {7, "-50"}}}},
             {{"", "DL 900123", 500}, {"WT", "CS-9", -10}, {"D", "CS-9", -50}},
             {},
             [](PaymentEntry &) { State().IsLoyaltyCard = true; }},
            // The discount's command is marked "Y"; no tax column.
            {"temporary receipt: discount",
             "CA",
             "",
             {With(line, {{slip::WTax, "100"}})},
             {lineRecord, {Opd, {{1, "SD"}, {3, ""}, {7, "-50"}, {10, "4-01-200"}, {14, "Y"}}}},
             {{"", "CS-9", 500}, {"D", "CS-9", -50}},
             {},
             {},
             TRScreen},
            // A doctor's line names its doctor, loyalty cards or not.
            {"temporary receipt: a doctor's FD discount",
             "CA",
             "",
             {With(line,
                   {{slip::Code, "FP"},
                    {slip::Group, "F"},
                    {slip::ItemID, " D001 "},
                    {slip::DiscCode, "FD"}})},
             {{Opd, {{1, "FP"}, {3, " D001 "}}}, {Opd, {{1, "FD"}, {3, "D001"}, {14, "Y"}}}},
             {{"", "FP D001 ", 500}, {"D", "CS-9", -50}},
             {},
             [](PaymentEntry &) { State().IsLoyaltyCard = true; },
             TRScreen},
    };
    return cases;
}

} // namespace

// The tests work at two depths. The line tests call a writer directly inside a transaction that is
// rolled back, and compare what it sent. The receipt tests save through the screen and read the
// tables or the printed PDF, so their rows really are stored and have to be deleted by putBack.
// init and cleanup run around each row, because the screens, the registry and State() are shared
// by the whole process.
class tst_linewriters : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // The folder that receipts are printed into. It must live as long as the tests do, since the
    // environment variable set in initTestCase names its path and the folder is deleted along with
    // this object.
    std::unique_ptr<QTemporaryDir> pdfs;

    // The case's lines written by the writer of the kind inside a transaction that is then
    // rolled back; the commands in order and the job's lines are compared with the case.
    void runCase(PaymentLineKind kind, const Case &c)
    {
        // The cash screen's cases run on the screen under test; another screen's on it.
        std::unique_ptr<PaymentEntry> owned(qobject_cast<PaymentEntry *>(
                ScreenRegistry::Instance().Create(ScreenOrUnderTest(c.Screen))));
        // The cast gives null when the registry makes no such screen or makes one that is no
        // PaymentEntry. The check stops the case before the pointer is used. The unique_ptr frees
        // the screen on every way out, including a failed comparison.
        QVERIFY(owned);
        PaymentEntry &screen = *owned;
        // The fields below are common to all the cases, and their texts reappear in the expected
        // records. They are set before c.SetUp runs, so that a case can override them.
        ChoosePaymentCode(screen, c.PaymentCode);
        screen.txtIDNum->setText(c.IDNum);
        // Value 1 of the payment records is the payer's name, so a company case expects "ACME
        // CORP" and the others "PAYOR".
        screen.txtPatientName->setText(kind == PaymentLineKind::Company
                                               ? QStringLiteral("ACME CORP")
                                               : QStringLiteral("PAYOR"));
        screen.txtAccountNum->setText(QStringLiteral("ACC-1"));
        // Expected as value 2 of the discount and tax records. The hospital number below it is
        // expected as value 9 on the side booked to the patient or the reference.
        screen.PatientRoomID = QStringLiteral("R101");
        screen.PatientHospNum = QStringLiteral("100002");
        // What the cash screen's dialogs leave; the temporary and manual receipts have
        // neither.
        if (c.Screen != TRScreen && c.Screen != ManualScreen) {
            // Expected by depositLine as values 29 and 33. A temporary receipt's record must have
            // both empty.
            screen.DepositTypeCode = QStringLiteral("DT1");
            screen.BackDateTime = QStringLiteral("12/20/2026 8:00:00 AM");
        }
        PutLines(screen, c.Lines);
        if (c.SetUp)
            c.SetUp(screen);
        // A fresh job for each case, so its details and buffer rows hold only what the writers add
        // below. It must be in place before the first line is posted.
        screen.ReceiptJob = std::make_shared<clsReceiptPrinting>();
        screen.ReceiptJob->SetPaymentCode(c.PaymentCode);

        auto &registry = db::ProcedureRegistry::Instance();
        // The writers really run their commands, so the transaction is opened first and rolled
        // back as soon as they are done. Recording covers only the loop between, and no comparison
        // that could return early stands before the rollback. A failed case therefore doesn't
        // leave its rows behind.
        screen.EntryConnection->BeginTrans();
        registry.StartRecording();
        // Starts at 1 to pass over the heading row. All the rows go to the same job, which is what
        // lets two deposits of 500 and 300 join into one printed line of 800.
        for (int row = 1; row < screen.grdSlips->Rows(); ++row)
            screen.LineWriterFor(kind)(row, Number);
        registry.StopRecording();
        screen.EntryConnection->RollbackTrans();

        const QList<db::testing::WriteInfo> writes = registry.RecordedWrites();
        // The counts are compared first. That catches a command too many, and it keeps the index
        // into c.Records within range.
        QCOMPARE(writes.size(), c.Records.size());
        for (int i = 0; i < writes.size(); ++i) {
            CompareRecord(writes[i], c.Records[i], i + 1);
            // Stops at the first command that differs, since a failure inside CompareRecord
            // doesn't end this function by itself.
            if (QTest::currentTestFailed())
                return;
        }
        // The job may hold details with an amount of zero; they are set aside so that the
        // positions match the case's Prints.
        QList<ReceiptDetailLine> printed;
        for (const ReceiptDetailLine &d : screen.ReceiptJob->Details())
            if (!d.Amount.IsZero())
                printed << d;
        QCOMPARE(printed.size(), c.Prints.size());
        for (int i = 0; i < printed.size(); ++i) {
            QCOMPARE(printed[i].AccountCode, c.Prints[i].Account);
            QCOMPARE(printed[i].ChargeSlip, c.Prints[i].Slip);
            // QCOMPARE on doubles allows for rounding, so the amount may be turned into a double
            // here.
            QCOMPARE(printed[i].Amount.ToDouble(), c.Prints[i].Amount);
            QCOMPARE(printed[i].ReceiptNum, Number);
            if (!c.Prints[i].Description.isNull())
                QCOMPARE(printed[i].Description, c.Prints[i].Description);
        }
        // The rows that the job keeps for the print buffer, each a procedure call with its values.
        // They are compared apart from the recorded commands, and their values too are numbered
        // from 1 in the case.
        const QList<db::ProcedureCall> &rows = screen.ReceiptJob->BufferRows();
        QCOMPARE(rows.size(), c.BufferRows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].Name(), c.BufferRows[i].Proc);
            for (const auto &[n, value] : c.BufferRows[i].Values)
                QCOMPARE(rows[i].Values().value(n - 1).Text, value);
        }
    }

    // A test row carries only the index of its case. The slot must therefore look it up in the
    // same list, in the same order, that was given here.
    static void addCases(const QList<Case> &cases)
    {
        QTest::addColumn<int>("at");
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].Name) << i;
    }

    // One receipt of a writer's kind, by its payment code, ready to be saved.
    static void fillReceiptOf(PaymentEntry &screen, const QString &code)
    {
        // Sets up one receipt whose lines lead to a known number of records; faultAtEachWrite_data
        // and eachKindPrints_data depend on these amounts. A change to a discount, a tax or the
        // number of lines has to be carried over to the counts and texts there.
        ChoosePaymentCode(screen, code);
        QList<Line> lines;
        if (code == QLatin1String("DE")) {
            lines = {{{slip::Description, QStringLiteral("DEPOSIT")},
                      {slip::Amount, QStringLiteral("1000.00")},
                      {slip::Net, QStringLiteral("1000.00")}}};
            screen.txtIDNum->setText(QStringLiteral("1001"));
            screen.txtTransCode->setText(QStringLiteral("DE"));
        } else if (code == QLatin1String("OP")) {
            // The net is given explicitly, 1000 - 100 = 900, because the total below is summed
            // from the Net column and BillLine has none.
            lines = {With(BillLine, {{slip::Net, "900.00"}})};
            screen.txtIDNum->setText(QStringLiteral("O2001"));
        } else if (code == QLatin1String("CO")) {
            // 1000 - 100 - 20 = 880. Having both a discount and a tax makes the writer produce all
            // three of its pairs.
            lines = {With(CompanyLine, {{slip::DiscAmount, "100"}, {slip::Net, "880.00"}})};
            screen.txtIDNum->setText(QStringLiteral("C001"));
        } else {
            // 500 - 50 - 10 = 440 for each line. The source "DI" gives three Opd records to a line
            // instead of two, and the tax adds one Pay record, so the two lines make 6 and 2.
            const Line typed = With(TypedLine(QStringLiteral("CS-1"), QStringLiteral("LAB"),
                                              QStringLiteral("500.00"), QStringLiteral("440.00")),
                                    {{slip::DiscCode, "SD"},
                                     {slip::DiscAmount, "50.00"},
                                     {slip::SourceID, "DI"},
                                     {slip::WTax, "10"}});
            lines = {typed, With(typed, {{slip::Reference, "CS-2"}})};
            screen.txtIDNum->setText(QStringLiteral("CASH"));
        }
        PutLines(screen, lines);
        // The total is the sum of the nets, so the amounts on the screen agree with the lines: two
        // typed lines of 440.00 give 880.00. A line without a readable net would count as 0. The
        // same total is entered as cash and as tendered, so the receipt is paid in full with no
        // change.
        db::Currency total;
        for (const Line &l : lines)
            total += db::Currency::FromTextOrZero(l.value(slip::Net));
        screen.txtTotalAmount->setText(db::DisplayText(total));
        screen.txtPatientName->setText(QStringLiteral("VILLANUEVA, CARMEN"));
        screen.txtCashAmount->setText(db::DisplayText(total));
        screen.txtCashTendered->setText(db::DisplayText(total));
        screen.txtRefNum->setText(Number);
    }

    // Removes what a saved receipt leaves behind and sets the numbering back, so that the next
    // save is given the same number again. It runs before every test row and is also the Prepare
    // step of the fault runs, which save the same receipt many times over.
    void putBack()
    {
        // Rows are deleted under both numbers, because the lines may stand under the number as
        // written or under the one the screen saved.
        for (const char *table :
             {"billing.tbCashChargeSlips", "billing.tbCashPaymentDetail", "billing.tbCashOPDTrans",
              "billing.tbCashORMaster", "billing.tbCashDumpOR", "billing.tbBillOPDailyOut",
              "billing.tbBillDailyBill"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum IN (?, ?)")
                            .arg(QLatin1String(table)),
                    {Number, SavedNumber(Number)});
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = 41"));
        fx.Exec(QStringLiteral(
                "DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        // The next number is also held in memory, so putting back the tables alone would not be
        // enough.
        State().NextORNumber = QStringLiteral("1001");
    }

private slots:
    // Qt Test treats the rows added here as global data: each test slot, with all its own rows,
    // runs once for every one of them.
    void initTestCase_data() { AddCashRuleScreenRows(); }

    void initTestCase()
    {
        // The connection is opened once for the whole run; init only signs in again.
        fx.Open(true);
        pdfs = std::make_unique<QTemporaryDir>();
        // Set before any receipt is printed, so that the printouts go to files in this folder,
        // where the tests can read their text.
        qputenv("CASHIER_PRINT_TO_PDF", pdfs->path().toUtf8());
    }

    void init()
    {
        // Signing in comes first and the settings below are laid over it. putBack comes last, so
        // the receipt number it puts into State() is the one in force when the slot starts.
        SignInForReceipts(fx);
        RuntimeState &st = State();
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        // Cleared before registering, so that each row starts with just the entry screens and
        // nothing left from an earlier one.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
        putBack();
    }

    // Qt Test calls this after every row, a failed one too. That matters for the cases that raise
    // ActivateShowCompanyWT or IsLoyaltyCard in the shared state, since the next row would
    // otherwise expect the wrong records.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void depositLine_data() { addCases(DepositCases()); }

    // Two deposit lines: one record each; they print as one line under "3".
    void depositLine()
    {
        QFETCH(int, at);
        // A copy, because the lines and records are filled in below for this run only.
        Case c = DepositCases()[at];
        if (!c.Records.isEmpty()) {
            runCase(PaymentLineKind::Deposit, c);
            return;
        }
        // Known by its place in the list and not by its name, so a case put in front of it would
        // get the wrong expectations.
        const bool debit = at == 0;
        const bool temporary = c.Screen == TRScreen;
        // The ID fields of the other cases hold " 1001 ", so expecting "1001" also checks that the
        // blanks are trimmed.
        const QString id = debit ? QStringLiteral("CASH") : QStringLiteral("1001");
        // The transaction code is recorded in the letter case it was typed in: "de" stays "de".
        const QString code = debit ? QStringLiteral("DE")
                : temporary        ? QStringLiteral("PP")
                                   : QStringLiteral("de");
        // Two lines on the same account with different descriptions. The printed line has to add
        // them to 500 + 300 = 800 and keep the first description.
        c.Lines = {{{slip::Description, QStringLiteral("FIRST")},
                    {slip::Amount, QStringLiteral("500.00")},
                    {slip::AccountCode, QStringLiteral("2-10")}},
                   {{slip::Description, QStringLiteral("SECOND")},
                    {slip::Amount, QStringLiteral("300.00")},
                    {slip::AccountCode, QStringLiteral("2-10")}}};
        // One record for each line, alike except for the amount. Value 22 is the first letter of
        // the payment code, "D" for "DE" and "P" for "PA". The temporary receipt differs in two
        // values: it has no deposit type in 29 and no back date in 33.
        for (const char *amount : {"500", "300"})
            c.Records << Record {
                    Pay,
                    {{1, "PAYOR"},
                     {2, ""},
                     {4, QLatin1String(amount)},
                     {5, "0001"},
                     {6, "C"},
                     {10, "2-10"},
                     {11, "12/21/2026"},
                     {12, id},
                     {13, code},
                     {14, ""},
                     {15, debit ? "O" : "I"},
                     {16, Number},
                     {19, "0.00"},
                     {21, "0.00"},
                     {22, c.PaymentCode.left(1)},
                     {24, id},
                     {25, "N"},
                     {26, "N"},
                     {28, "ACC-1"},
                     {29, temporary ? "" : "DT1"},
                     {32, "False"},
                     // A back date the screen records.
                     {33,
                      temporary ? QString()
                                : RecordedBackDateOf(QStringLiteral("12/20/2026 8:00:00 AM"))}}};
        runCase(PaymentLineKind::Deposit, c);
    }

    void billLine_data() { addCases(BillCases()); }
    void billLine()
    {
        QFETCH(int, at);
        // The list returned is a temporary, but it lives until this statement ends, so the
        // reference that runCase holds stays valid throughout the call.
        runCase(PaymentLineKind::Bill, BillCases()[at]);
    }

    // An in-patient bill line carries its loyalty amounts to the print job.
    void billLineLoyaltyAmounts()
    {
        // Posts the line directly instead of through runCase, because Printed has no place for the
        // loyalty amounts.
        const auto made = MakeScreenUnderTest();
        PaymentEntry &screen = *made;
        ChoosePaymentCode(screen, QStringLiteral("IN"));
        screen.txtIDNum->setText(QStringLiteral("12345"));
        PutLines(screen, {BillLine});
        // Needed before the call, since the writer adds its printed line to this job.
        screen.ReceiptJob = std::make_shared<clsReceiptPrinting>();
        screen.EntryConnection->BeginTrans();
        screen.PostBillLine(1, Number);
        screen.EntryConnection->RollbackTrans();
        // The job was empty before the call, so its last detail comes from this one line.
        const ReceiptDetailLine &line = screen.ReceiptJob->Details().last();
        QCOMPARE(line.PatientLoyalty, 10.0);
        QCOMPARE(line.DoctorLoyalty, 2.5);
    }

    // The manual receipt's loyalty amounts are its own columns 25 and 26.
    void billLineLoyaltyAmountsOfTheManualReceipt()
    {
        std::unique_ptr<PaymentEntry> screen(
                qobject_cast<PaymentEntry *>(ScreenRegistry::Instance().Create(ManualScreen)));
        QVERIFY(screen);
        ChoosePaymentCode(*screen, QStringLiteral("IN"));
        screen->txtIDNum->setText(QStringLiteral("12345"));
        PutLines(*screen, {ManualBill});
        // Written after PutLines, which sizes the grid; before that, row 1 need not be there.
        screen->grdSlips->SetText(1, 25, QStringLiteral("10"));
        screen->grdSlips->SetText(1, 26, QStringLiteral("2.5"));
        screen->ReceiptJob = std::make_shared<clsReceiptPrinting>();
        screen->EntryConnection->BeginTrans();
        screen->PostBillLine(1, Number);
        screen->EntryConnection->RollbackTrans();
        const ReceiptDetailLine &line = screen->ReceiptJob->Details().last();
        QCOMPARE(line.PatientLoyalty, 10.0);
        QCOMPARE(line.DoctorLoyalty, 2.5);
    }

    // An in-patient's bill carries its reference in value 18 and is still credited to the
    // bill, so the bill shows paid.
    void billLineOfInPatientCreditsTheBill()
    {
        const auto made = MakeScreenUnderTest();
        PaymentEntry &screen = *made;
        ChoosePaymentCode(screen, QStringLiteral("IN"));
        screen.txtIDNum->setText(QStringLiteral("12345"));
        PutLines(screen, {BillLine});
        screen.ReceiptJob = std::make_shared<clsReceiptPrinting>();
        screen.EntryConnection->BeginTrans();
        screen.PostBillLine(1, Number);
        // The credit is visible only inside the open transaction, so it has to be counted before
        // the rollback. It is looked up under Number, as the writer was given that number directly
        // and no receipt was saved.
        db::Recordset rs = screen.EntryConnection->OpenRecordset(
                QStringLiteral("SELECT count(*) AS N FROM billing.tbBillDailyBill "
                               "WHERE IDNum = '12345' AND DRCR = 'C' AND RefNum = ?"),
                {Number});
        // Kept in a variable so that the comparison can wait until after the rollback. A failing
        // QCOMPARE returns at once and would otherwise leave the transaction open.
        const int credited = rs.Text(QStringLiteral("N")).toInt();
        screen.EntryConnection->RollbackTrans();
        QCOMPARE(credited, 1);
    }

    void companyLine_data() { addCases(CompanyCases()); }
    void companyLine()
    {
        QFETCH(int, at);
        runCase(PaymentLineKind::Company, CompanyCases()[at]);
    }

    void typedLine_data() { addCases(TypedCases()); }
    void typedLine()
    {
        QFETCH(int, at);
        // Typed lines are the writer kind called Manual. That is not the manual receipt screen,
        // which has its own cases among the deposits, bills and companies.
        runCase(PaymentLineKind::Manual, TypedCases()[at]);
    }

    // A net amount that is not a number fails the line before it writes anything.
    void typedLineNetNotANumber()
    {
        const auto made = MakeScreenUnderTest();
        PaymentEntry &screen = *made;
        ChoosePaymentCode(screen, QStringLiteral("CA"));
        // The net is the digit 5 followed by two letters O, so it looks like 500 but can't be read
        // as a number. The amount beside it is valid, which leaves the net as the only reason to
        // refuse the line.
        PutLines(screen,
                 {TypedLine(QStringLiteral("CS-9"), QStringLiteral("LAB"), QStringLiteral("500"),
                            QStringLiteral("5OO"))});
        screen.ReceiptJob = std::make_shared<clsReceiptPrinting>();
        auto &registry = db::ProcedureRegistry::Instance();
        // No transaction is opened here: the test expects the exception to come before the first
        // command, and the empty recording at the end shows that it did.
        registry.StartRecording();
        bool refused = false;
        try {
            screen.PostManualLine(1, Number);
        } catch (const std::exception &) {
            refused = true;
        }
        QVERIFY(refused);
        registry.StopRecording();
        QVERIFY(registry.RecordedWrites().isEmpty());
    }

    // One receipt of each writer, failed at each write in turn: nothing of it is left, no
    // buffer row 99 either, and the number is not used up.
    void faultAtEachWrite_data()
    {
        // The counts are the rows that one complete save leaves, by table. They follow from the
        // lines in fillReceiptOf and from the switch being 1, which the test sets for every row.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("payments");
        QTest::addColumn<int>("opdLines");
        QTest::addColumn<int>("taxRows");
        // The deposit makes one payment row. The discounted out-patient bill makes four. The
        // company line makes three pairs, 6, with one buffer row for its tax. The two typed lines
        // make one tax payment, three Opd rows and one buffer row each: 2, 6 and 2.
        QTest::newRow("deposit") << "DE" << 1 << 0 << 0;
        QTest::newRow("bill with discount") << "OP" << 4 << 0 << 0;
        QTest::newRow("company with discount and tax") << "CO" << 6 << 0 << 1;
        QTest::newRow("typed lines with tax and discount") << "CA" << 2 << 6 << 2;
    }

    void faultAtEachWrite()
    {
        QFETCH(QString, code);
        QFETCH(int, payments);
        QFETCH(int, opdLines);
        QFETCH(int, taxRows);
        // Switched on before the save, or the tax would never reach the print buffer and the
        // taxRows expectation could not be met.
        State().ActivateShowCompanyWT = 1;
        const auto made = MakeScreenUnderTest();
        PaymentEntry &screen = *made;
        fillReceiptOf(screen, code);
        // Takes the place of the printing itself, so the many saves don't each produce a receipt.
        // The buffer rows are still written and can be counted.
        screen.PrintReceiptOverride = [](clsReceiptPrinting &) {};

        // The steps that RunSaveFailingEachWrite calls around each run: put the data back, queue
        // the dialog's answer, then check either that nothing was kept or that the receipt is
        // whole. They capture locals by reference, so they must not be used after this function
        // ends.
        SaveFaultChecks checks;
        checks.Prepare = [this] { putBack(); };
        checks.Dialogs = [](UiScript &script) { AnswerReceiptInfo(script); };
        // For a run whose save was undone. A single row left in one of these tables would mean
        // that a write had taken place outside the receipt's transaction. The counter is checked
        // too, so that the failed receipt's number can be used again.
        checks.NothingLeft = [&] {
            db::Connection &c = *fx.connection;
            for (const char *table :
                 {"billing.tbCashORMaster", "billing.tbCashChargeSlips",
                  "billing.tbCashPaymentDetail", "billing.tbCashOPDTrans", "billing.tbCashDumpOR",
                  "billing.tbBillOPDailyOut", "billing.tbBillDailyBill"})
                QCOMPARE(Count(c, QLatin1String(table)), 0);
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        };
        // For a run in which the receipt was kept. The payment and Opd rows must then be complete,
        // whether or not the printout afterwards met a fault.
        checks.Saved = [&] {
            db::Connection &c = *fx.connection;
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster")), 1);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashPaymentDetail")), payments);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashOPDTrans")), opdLines);
            // A fault in the printout leaves the receipt without some buffer rows.
            QVERIFY(TaxRows99(c) <= taxRows);
            // What the counter shows after a save depends on the screen, so the expected value is
            // chosen by CounterAfterASave.
            QCOMPARE(State().NextORNumber,
                     CounterAfterASave(QStringLiteral("1001"), QStringLiteral("1002")));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(screen, checks);
        // Guards against a run that hardly injected any faults. A receipt has its master row
        // besides its payment and Opd rows, so there must be more failures than those two counts
        // together: for the typed lines, more than 2 + 6 = 8.
        QVERIFY(summary.Failed > payments + opdLines);
        // The last run had no fault: its printout wrote every row 99.
        QCOMPARE(TaxRows99(*fx.connection), taxRows);
    }

    // A receipt of each writer printed: the job's lines and the row 99 are on it.
    void eachKindPrints_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("texts");
        // The texts come from fillReceiptOf: 1,000.00 for the deposit, 900.00 for the bill after
        // its discount, and the negative tax of the company and typed lines, which reaches the
        // paper through the buffer's row 99.
        QTest::newRow("deposit") << "DE" << QStringList {"DEPOSIT", "TOTAL 1,000.00"};
        QTest::newRow("bill") << "OP" << QStringList {"HOSPITAL BILL", "900.00", "TOTAL 900.00"};
        QTest::newRow("company") << "CO"
                                 << QStringList {"SANTIAGO BILL", "WITHHOLDING TAX", "-20.00"};
        QTest::newRow("typed lines") << "CA" << QStringList {"LAB", "WITHHOLDING TAX", "-10.00"};
    }

    void eachKindPrints()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, texts);
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // PdfFolderText reads the folder as a whole, so receipts from earlier rows have to go
        // first. Their texts could otherwise satisfy the checks below.
        for (const QString &f : QDir(pdfs->path()).entryList(QDir::Files))
            QFile::remove(QDir(pdfs->path()).filePath(f));
        State().ActivateShowCompanyWT = 1;
        const auto made = MakeScreenUnderTest();
        PaymentEntry &screen = *made;
        fillReceiptOf(screen, code);
        // The answer is queued before SaveReceipt, which shows the dialog while it runs. Done()
        // afterwards confirms that the dialog really came up.
        UiScript script;
        AnswerReceiptInfo(script);
        // Calls the save directly and not through the Save button, so only the receipt's
        // information dialog is expected and not frmChange.
        const ReceiptSaveResult result = screen.SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(result.Result, 0);
        QCOMPARE(result.Reason, QString());
        const QString text = testsupport::PdfFolderText(pdfs->path());
        QVERIFY2(text.contains(QStringLiteral("No. ") + SavedNumber(Number)), qPrintable(text));
        for (const QString &expected : texts)
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" in: ") + text));
    }

    // The first full road: two typed lines saved with the Save command and printed; the
    // receipt is on file and the screen shows the next number.
    void typedReceiptFromTheScreen()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto screen = OpenScreenUnderTestOn(QStringLiteral("CASH TRANS"));
        QVERIFY(screen);
        // The first line has a discount, 500 - 50 = 450, and the second a tax, 300 - 30 = 270, so
        // one receipt covers both. Together they make the 720.00 entered below.
        PutLines(*screen,
                 {With(TypedLine(QStringLiteral("CS-1"), QStringLiteral("COMPLETE BLOOD COUNT"),
                                 QStringLiteral("500.00"), QStringLiteral("450.00")),
                       {{slip::DiscCode, "SD"},
                        {slip::DiscAmount, "50.00"},
                        {slip::MSS, "SD-STAFF DISCOUNT"}}),
                  With(TypedLine(QStringLiteral("CS-2"), QStringLiteral("CHEST X-RAY"),
                                 QStringLiteral("300.00"), QStringLiteral("270.00")),
                       {{slip::WTax, "30"}})});
        for (QLineEdit *field : {screen->txtTotalAmount, screen->txtTotalPayment,
                                 screen->txtCashAmount, screen->txtCashTendered})
            field->setText(QStringLiteral("720.00"));
        screen->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
        screen->txtIDNum->setText(QStringLiteral("CASH"));
        screen->txtRefNum->setText(Number);
        UiScript script;
        AnswerReceiptInfo(script);
        // Queued after the receipt's information dialog. The cast relies on the script handing
        // over the dialog of the name asked for.
        script.ExpectDialog(QStringLiteral("frmChange"),
                            [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        // The click returns only when the save and the printing are over, with both dialogs
        // answered on the way. The script must therefore be complete before this line.
        screen->cmdSave->click();
        QVERIFY(script.Done());

        // Reads the receipt back from the database through the service, so the check doesn't
        // depend on what the screen still holds.
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(SavedNumber(Number));
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.Amount(), db::Currency::FromWhole(720));
        // The out-patient transaction lines, numbered in the receipt as they were written.
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT LineNo, TransCode, Reference, Amount, NetAmount, DrCr "
                               "FROM billing.tbCashOPDTrans WHERE RefNum = ? ORDER BY LineNo"),
                {SavedNumber(Number)});
        // The discount takes number 2, directly after its own line, with a net of 0. The second
        // line's tax of 30 doesn't appear, because it is written as a payment and not as a
        // transaction line.
        const QStringList expected {"1 LB CS-1 500 450 D", "2 SD CS-1 -50 0 D",
                                    "3 LB CS-2 300 270 D"};
        QStringList rows;
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(rs.Number(QStringLiteral("LineNo")))
                            .arg(rs.Text(QStringLiteral("TransCode")),
                                 rs.Text(QStringLiteral("Reference")))
                            .arg(rs.Number(QStringLiteral("Amount")))
                            .arg(rs.Number(QStringLiteral("NetAmount")))
                            .arg(rs.Text(QStringLiteral("DrCr")));
        QCOMPARE(rows, expected);
        // The screen must already offer the number after OR001001A, in the form this screen shows
        // it.
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001002A")));
        const QString text = testsupport::PdfFolderText(pdfs->path());
        // "STAFF DISCOUNT" comes from the first line's MSS text and "WITHHOLDING TAX" from the
        // second line's tax of 30. The total on paper must equal the 720.00 entered.
        for (const QString &expected :
             {QStringLiteral("No. ") + SavedNumber(Number), QStringLiteral("DELA CRUZ, JUAN"),
              QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("STAFF DISCOUNT"),
              QStringLiteral("CHEST X-RAY"), QStringLiteral("WITHHOLDING TAX"),
              QStringLiteral("TOTAL 720.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
    }
};

// Supplies main() with the application object that the widgets need. The include below it is
// required because the Q_OBJECT class is declared in a .cpp file: without the generated code the
// slots would not be found or linked.
QTEST_MAIN(tst_linewriters)
#include "tst_linewriters.moc"
