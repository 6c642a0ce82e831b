#pragma once

// The demo terminal's day as the receipt-save tests and benchmarks start it: the cashier
// 0001 signed in, client DEMO, series suffix "A", cut-off and server date 12/21/2026.

#include "platform/db/ProcedureCall.h"
#include "platform/db/Recordset.h"
#include "tests/support/SignedInFixture.h"

// On a connection of the caller's own (a program of its own, say).
inline void SignInForReceiptsOn(const std::shared_ptr<db::Connection> &connection)
{
    ResetState();
    SignInOn(connection, QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
    RuntimeState &st = State();
    st.ClientName = QStringLiteral("DEMO");
    st.ORSuffix = QStringLiteral("A");
    st.CutOffDate = QStringLiteral("12/21/2026");
    st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
}

inline void SignInForReceipts(SignedInFixture &fx)
{
    SignInForReceiptsOn(fx.connection);
}

// The terminal's stored series in the run-time state, as accepting the cashier settings
// leaves it, so a save stores the row back as it found it; false when the terminal has none.
inline bool LoadTerminalSeries(db::Connection &c, const QString &terminal)
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT * FROM billing..tbCashReceiptTerminal WHERE TerminalID = ?"),
            {terminal});
    if (rs.Eof())
        return false;
    RuntimeState &st = State();
    st.ORFrom = rs.Number(QStringLiteral("ORFrom"));
    st.ORTo = rs.Number(QStringLiteral("ORTo"));
    st.NextORNumber = rs.Text(QStringLiteral("ORNumber"));
    st.ORSuffix = rs.Text(QStringLiteral("Suffix"));
    st.NextORNumberV = rs.Text(QStringLiteral("ORNumberV"));
    st.SuffixV = rs.Text(QStringLiteral("SuffixV"));
    st.NextPRNumber = rs.Text(QStringLiteral("PRNumber"));
    st.NextDiagnosticNumber = rs.Text(QStringLiteral("DiagnosticNumber"));
    st.NextManualORNumber = rs.Text(QStringLiteral("ManualORNumber"));
    st.ManualSuffix = rs.Text(QStringLiteral("ManualSuffix"));
    st.Shift = rs.Text(QStringLiteral("Shift"));
    return true;
}

// The register's summary of the cut-off day, all shifts and users: its receipt ranges and
// amounts, printed and manual.
inline db::Recordset DayRegisterSummary(db::Connection &c)
{
    return c.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary"))
                             .Text(State().CutOffDate)
                             .Text(State().CutOffDate)
                             .Text(QString())
                             .Text(QString()))
            .First();
}
