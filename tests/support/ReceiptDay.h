#pragma once

// The demo terminal's day as the receipt-save tests and benchmarks start it: the cashier
// 0001 signed in, client DEMO, series suffix "A", cut-off and server date 12/21/2026.

#include "tests/support/SignedInFixture.h"

inline void SignInForReceipts(SignedInFixture &fx)
{
    fx.SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
    RuntimeState &st = State();
    st.ClientName = QStringLiteral("DEMO");
    st.ORSuffix = QStringLiteral("A");
    st.CutOffDate = QStringLiteral("12/21/2026");
    st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
}
