#include "ReceiptSeries.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

namespace {

// Beyond this a counter no longer holds whole numbers exactly.
constexpr int MaxCounterDigits = 15;

bool IsWholeDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxCounterDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A counter as the stored series carries it beside the number: a blank, then the digits.
QString BlankAndDigits(const QString &counter)
{
    return QLatin1Char(' ') + db::CounterText(db::ParseNumberText(counter).value_or(0));
}

} // namespace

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

ReceiptSeries SeriesFor(const SeriesChoice &choice)
{
    if (!choice.SepORVAT)
        return SeriesOfKind(SeriesKind::Main);
    if (choice.Sponsor)
        return SeriesOfKind(SeriesKind::Sponsor);
    if (choice.Vat && choice.ClientName == QLatin1String("ZENT"))
        return SeriesOfKind(SeriesKind::ZentVat);
    if (choice.Vat)
        return SeriesOfKind(SeriesKind::Vat, choice.ClientName);
    return SeriesOfKind(SeriesKind::Main);
}

QString FormatReceiptNumber(double counter, const QString &suffix, int digits,
                            const QString &prefix)
{
    return prefix + db::CounterText(counter).rightJustified(digits, QLatin1Char('0'))
            + suffix;
}

double ReceiptSeries::CounterValue() const
{
    return db::ParseNumberText(State().*Counter).value_or(0);
}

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

QString ReceiptSeries::TakeTypedNumber(const QString &typed) const
{
    QString t = db::TrimBlanks(typed);
    const qsizetype at = t.indexOf(Prefix);
    if (at > 0)
        t = t.mid(at);
    if (!t.startsWith(Prefix))
        t.prepend(Prefix);
    const QString d = db::TrimBlanks(DigitsPart(t));
    if (!IsWholeDigits(d))
        return t;
    SetCounter(d.toDouble());
    return Number();
}

QString ReceiptSeries::DigitsPart(const QString &number) const
{
    // The trimmed text has lost a suffix's outer blanks (" M "): cut what is left of it.
    const qsizetype digits
            = number.size() - Prefix.size() - db::TrimBlanks(SuffixText()).size();
    return digits > 0 ? number.mid(Prefix.size(), digits) : QString();
}

SeriesSnapshot SnapshotSeries()
{
    const RuntimeState &st = State();
    return {st.NextORNumber, st.NextORNumberV, st.NextORNumberMrv, st.NextPRNumber,
            st.NextManualORNumber};
}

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
    const SeriesSnapshot before = SnapshotSeries();
    series.SetCounter(series.CounterValue() + 1);
    const RuntimeState &st = State();
    auto number = [](const QString &counter) { return db::ParseNumberText(counter).value_or(0); };
    try {
        if (series.StoredByTerminalRow()) {
            connection.Execute(Module1::BuildUpdateReceiptSeriesSql(
                    st.ORFrom, st.ORTo, number(st.NextORNumber), shell::SignedInEmployeeCode(),
                    st.ORSuffix, BlankAndDigits(st.NextPRNumber),
                    BlankAndDigits(st.NextDiagnosticNumber), number(st.NextManualORNumber),
                    st.ManualSuffix, number(st.NextORNumberV), st.SuffixV, QString()));
        } else {
            db::ProcedureCall call(QStringLiteral("Billing..Cash_UpdateORNumberMrv"));
            call.Text(shell::SignedInEmployeeCode())
                    .Text(db::CounterText(number(st.NextORNumberMrv)))
                    .Text(st.SuffixMrv.trimmed());
            connection.Execute(call);
        }
    } catch (...) {
        RestoreSeries(before);
        throw;
    }
}
