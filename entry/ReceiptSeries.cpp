/*
 * Spells, reads and advances the terminal's receipt numbers. A ReceiptSeries holds no number
 * itself: its member pointers name the counter and suffix texts in the shared RuntimeState, so two
 * series can work on one counter. SeriesFor or SeriesOfKind picks the series, Number or
 * TakeTypedNumber spells a receipt, and AdvanceSeries raises the counter and stores it, putting
 * the counters back if the write throws. DrawSequenceNumber is a separate path that takes the
 * number from a database table inside the caller's transaction and leaves the run-time counters
 * alone.
 */
#include "ReceiptSeries.h"

#include "ReceiptSaveHooks.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <algorithm>

namespace {

// Beyond this a counter no longer holds whole numbers exactly.
constexpr int MaxCounterDigits = 15;

// Accepts only the ASCII digits; QChar::isDigit would also let through digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Leading zeros count towards the length limit. An empty text is refused, so a number with nothing
// between prefix and suffix never sets a counter.
bool IsWholeDigits(const QString &text)
{
    return !text.isEmpty() && text.size() <= MaxCounterDigits
            && std::all_of(text.begin(), text.end(), IsDigit);
}

// A counter as the stored series carries it beside the number: a blank, then the digits.
QString BlankAndDigits(const QString &counter)
{
    // A counter that does not parse is written as 0.
    return QLatin1Char(' ') + db::CounterText(db::ParseNumberText(counter).value_or(0));
}

} // namespace

// Starts from the defaults of ReceiptSeries, which are the main series, and each case changes only
// what differs. A new kind that sets no counter would therefore use up main receipt numbers.
ReceiptSeries SeriesOfKind(SeriesKind kind, const QString &clientName)
{
    ReceiptSeries s;
    s.Kind = kind;
    switch (kind) {
    case SeriesKind::Main:
        break;
    case SeriesKind::Vat:
        s.Counter = &RuntimeState::NextORNumberV;
        s.Suffix = &RuntimeState::SuffixV;
        if (clientName == QLatin1String("OSKEV"))
            s.Digits = 5;
        break;
    // Keeps the main counter and changes only the suffix, so these receipts and the main ones
    // share one run of numbers.
    case SeriesKind::ZentVat:
        s.Suffix = &RuntimeState::SuffixV;
        break;
    case SeriesKind::Sponsor:
        s.Counter = &RuntimeState::NextORNumberMrv;
        s.Suffix = &RuntimeState::SuffixMrv;
        break;
    case SeriesKind::Temporary:
        // The PR series has no suffix of its own.
        s.Prefix = QStringLiteral("PR");
        s.Counter = &RuntimeState::NextPRNumber;
        s.Digits = 7;
        break;
    case SeriesKind::Manual:
        s.Counter = &RuntimeState::NextManualORNumber;
        s.Suffix = &RuntimeState::ManualSuffix;
        s.Digits = 5;
        break;
    }
    return s;
}

// The order of the tests is the rule: without SepORVAT the options are ignored, and Sponsor wins
// over Vat when both are set.
ReceiptSeries SeriesFor(const SeriesChoice &choice)
{
    if (!choice.SepORVAT)
        return SeriesOfKind(SeriesKind::Main);
    if (choice.Sponsor)
        return SeriesOfKind(SeriesKind::Sponsor);
    // Must stand before the general Vat test, which would otherwise take ZENT as well.
    if (choice.Vat && choice.ClientName == QLatin1String("ZENT"))
        return SeriesOfKind(SeriesKind::ZentVat);
    if (choice.Vat)
        return SeriesOfKind(SeriesKind::Vat, choice.ClientName);
    return SeriesOfKind(SeriesKind::Main);
}

// Pads with zeros but never cuts: with six digits and suffix M, counter 123 gives OR000123M and
// 1234567 gives OR1234567M. The suffix is added as it stands, blanks included.
QString FormatReceiptNumber(double counter, const QString &suffix, int digits,
                            const QString &prefix)
{
    return prefix + db::CounterText(counter).rightJustified(digits, QLatin1Char('0'))
            + suffix;
}

// A blank or unreadable counter counts as 0, so the next advance makes it 1.
double ReceiptSeries::CounterValue() const
{
    return db::ParseNumberText(State().*Counter).value_or(0);
}

// Const because the series itself does not change; the shared run-time state does, and every
// series pointing at the same counter sees it.
void ReceiptSeries::SetCounter(double value) const
{
    State().*Counter = db::CounterText(value);
}

QString ReceiptSeries::SuffixText() const
{
    return State().*Suffix;
}

QString ReceiptSeries::Number() const
{
    return FormatReceiptNumber(CounterValue(), SuffixText(), Digits, Prefix);
}

// With suffix M, typing 123M or xxOR123M first becomes OR123M; the digits 123 then set the counter
// and OR000123M comes back. The cut goes by the suffix's length and does not check its letters.
QString ReceiptSeries::TakeTypedNumber(const QString &typed) const
{
    QString t = db::TrimBlanks(typed);
    const qsizetype at = t.indexOf(Prefix);
    // Text before the first prefix is dropped. A result of -1 (no prefix) or 0 (already in front)
    // leaves the text alone, and the next test adds a missing prefix.
    if (at > 0)
        t = t.mid(at);
    if (!t.startsWith(Prefix))
        t.prepend(Prefix);
    const QString d = db::TrimBlanks(DigitsPart(t));
    // Returning here keeps the counter as it was; the caller gets the text with its prefix but
    // without zero padding.
    if (!IsWholeDigits(d))
        return t;
    SetCounter(d.toDouble());
    return Number();
}

// For OR000123M with suffix M, 9 characters less 2 and 1 leave 6, giving 000123. It measures only,
// so the caller must check that the result is digits.
QString ReceiptSeries::DigitsPart(const QString &number) const
{
    // The trimmed text has lost a suffix's outer blanks (" M "): cut what is left of it.
    const qsizetype digits
            = number.size() - Prefix.size() - db::TrimBlanks(SuffixText()).size();
    return digits > 0 ? number.mid(Prefix.size(), digits) : QString();
}

// Stricter than DigitsPart: the suffix itself must match, not just its length. It is compared
// trimmed, so a number ending in the suffix's outer blank does not pass.
bool ReceiptSeries::IsOwnNumber(const QString &number) const
{
    const QString suffix = db::TrimBlanks(SuffixText());
    if (number.size() > ReceiptNumberLength || !number.startsWith(Prefix)
        || !number.endsWith(suffix))
        return false;
    const QString digits = number.mid(Prefix.size(), number.size() - Prefix.size() - suffix.size());
    // Too few digits fail, since this series would have padded them. More than Digits are
    // accepted, up to the limit in IsWholeDigits.
    return digits.size() >= Digits && IsWholeDigits(digits);
}

// Needs no series and reads no run-time state. It walks over the digits and then requires capital
// letters to the end: OR123 and OR123M pass, while OR, ORM and OR12A3 fail.
bool IsReceiptNumberForm(const QString &number, const QString &prefix)
{
    if (number.size() > ReceiptNumberLength || !number.startsWith(prefix))
        return false;
    qsizetype at = prefix.size();
    const qsizetype digitsFrom = at;
    while (at < number.size() && IsDigit(number.at(at)))
        ++at;
    if (at == digitsFrom)
        return false;
    for (; at < number.size(); ++at)
        if (number.at(at) < QLatin1Char('A') || number.at(at) > QLatin1Char('Z'))
            return false;
    return true;
}

// The values fill the struct by position and are all QString, so a swapped pair would compile and
// restore the wrong counters. Keep this order equal to the declaration.
SeriesSnapshot SnapshotSeries()
{
    const RuntimeState &st = State();
    return {st.NextORNumber, st.NextORNumberV, st.NextORNumberMrv, st.NextPRNumber,
            st.NextManualORNumber};
}

// Puts back all five counters, including any changed by something else since the snapshot was
// taken. Suffixes are not part of it.
void RestoreSeries(const SeriesSnapshot &snapshot)
{
    RuntimeState &st = State();
    st.NextORNumber = snapshot.NextORNumber;
    st.NextORNumberV = snapshot.NextORNumberV;
    st.NextORNumberMrv = snapshot.NextORNumberMrv;
    st.NextPRNumber = snapshot.NextPRNumber;
    st.NextManualORNumber = snapshot.NextManualORNumber;
}

void AdvanceSeries(const ReceiptSeries &series, db::Connection &connection)
{
    // Taken before the counter rises, so the catch below can undo the step. It covers a failure in
    // this function only; a caller that rolls back later needs a snapshot of its own.
    const SeriesSnapshot before = SnapshotSeries();
    // Raised before the write because the calls below read the new value from the run-time state.
    series.SetCounter(series.CounterValue() + 1);
    const RuntimeState &st = State();
    auto number = [](const QString &counter) { return db::ParseNumberText(counter).value_or(0); };
    try {
        if (series.StoredByTerminalRow()) {
            const QString employee = shell::SignedInEmployeeCode();
            double main = number(st.NextORNumber);
            double vat = number(st.NextORNumberV);
            // In sequence mode the run-time state holds no main or VAT number (their boxes
            // read "NEW"): the stored ones go back as they are, never as 0.
            if (st.ActivateCashierSeqORNumber == 1) {
                // Read on the same connection as the update that follows. If the terminal has no
                // row, main and vat keep the values taken from the run-time state.
                db::Recordset rs = connection.OpenRecordset(
                        QStringLiteral("SELECT ORNumber, ORNumberV FROM "
                                       "billing..tbCashReceiptTerminal WHERE TerminalID = ?"),
                        {employee});
                if (!rs.Eof()) {
                    main = number(rs.Text(QStringLiteral("ORNumber")));
                    vat = number(rs.Text(QStringLiteral("ORNumberV")));
                }
            }
            // One call stores the main, PR, diagnostic, manual and VAT counters together, so
            // whichever of them was raised is saved and the others are written back with it.
            connection.Execute(Module1::BuildUpdateReceiptSeriesSql(
                    st.ORFrom, st.ORTo, main, employee, st.ORSuffix,
                    BlankAndDigits(st.NextPRNumber), BlankAndDigits(st.NextDiagnosticNumber),
                    number(st.NextManualORNumber), st.ManualSuffix, vat, st.SuffixV, QString()));
        } else {
            // The sponsor counter is not among the values of the terminal row call, so it goes out
            // alone with its trimmed suffix.
            db::ProcedureCall call(QStringLiteral("Billing..Cash_UpdateORNumberMrv"));
            call.Text(shell::SignedInEmployeeCode())
                    .Text(db::CounterText(number(st.NextORNumberMrv)))
                    .Text(st.SuffixMrv.trimmed());
            connection.Execute(call);
        }
    } catch (...) {
        // The original error is passed on after the counters are put back, so the caller still
        // learns why the write failed.
        RestoreSeries(before);
        throw;
    }
}

// Needs an open transaction on the connection. The number is stored in that transaction, so a
// rollback also gives it back for the next draw.
QString DrawSequenceNumber(db::Connection &connection, QList<UsedReceiptNumber> *passed)
{
    // The exclusive table lock, held to the end of the transaction, makes a second terminal wait
    // here, so two saves cannot read the same last number.
    db::Recordset rs = connection.OpenRecordset(
            QStringLiteral("SELECT isnull(Refnum,0) as Refnum FROM billing..tbCashrefNumSequence "
                           "WITH (TABLOCKX, HOLDLOCK)"));
    // Kept for the end, where it decides between updating the row and inserting the first one. An
    // empty table starts at 1.
    const bool hasRow = !rs.Eof();
    // Read whole, so a stored 32767 goes on to 32768.
    qint64 number = hasRow ? qint64(rs.Number(QStringLiteral("Refnum"))) + 1 : 1;
    rs.Close();
    const QString suffix = SeriesOfKind(SeriesKind::Main).SuffixText();
    // Used for both the lookup and the result, so the number checked is exactly the number issued.
    // It always pads to seven digits, not the main series' six.
    auto spelt = [&suffix](qint64 n) { return FormatReceiptNumber(double(n), suffix, 7); };
    // A stray receipt on file under a drawn number does not stop every later save.
    for (;; ++number) {
        // Tested before each lookup and ahead of any write: a stored 9999999 leads to 10000000 and
        // throws with the table unchanged.
        if (number > LastSequenceNumber)
            throw SaveRefused(QStringLiteral("The receipt number sequence is full (%1). Please "
                                             "contact IT Department for assistance.")
                                      .arg(LastSequenceNumber),
                              ui::Critical);
        db::Recordset used = connection.OpenRecordset(
                QStringLiteral("SELECT RefNum, UserID FROM Billing..tbCashORMaster "
                               "WHERE RefNum = ?"),
                {spelt(number)});
        if (used.Eof())
            break;
        if (passed)
            passed->append({used.Text(QStringLiteral("RefNum")), used.Text(QStringLiteral("UserID"))});
    }
    // Stores the number finally taken, so passed ones are not tried again: with 41 stored and 42
    // and 43 on file, 44 is written and returned.
    if (hasRow)
        connection.Execute(QStringLiteral("UPDATE billing..tbCashrefNumSequence set Refnum = ?"),
                           {number});
    else
        connection.Execute(QStringLiteral("INSERT INTO billing..tbCashrefNumSequence VALUES (?)"),
                           {number});
    return spelt(number);
}

// The draw records only the user ID; the employee's name is looked up here, when the message is
// shown.
void TellPassedNumber(const UsedReceiptNumber &used)
{
    ui::MsgBox(used.RefNum + QStringLiteral(" was already used by ")
                       + Module1::GetEmployeeName(used.UserID)
                       + QStringLiteral(". Please contact IT Department for assistance."),
               ui::Information);
}
