#pragma once

// What the cash-flow screens' tests share: the demo database signed in as a cashier, the
// search components and the report folder in the run-time state, a screen driven inside
// its modal loop, and the text a report prints.

#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/RuntimeState.h"
#include "tests/support/PdfText.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace cashflowstest {

inline std::unique_ptr<SignedInFixture> OpenDemo()
{
    auto db = std::make_unique<SignedInFixture>();
    db->Open(true);
    db->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
    RuntimeState &st = State();
    st.HospitalName = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
    st.HospitalAddress = QStringLiteral("12 River Road, Riverside City");
    st.ReportPath = QStringLiteral(CLIENT_REPORTS);
    st.ServerDate = QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))
            + QStringLiteral(" 9:00:00 AM");
    st.CutOffDate = st.ServerDate;
    UseSearchComponents(db->connection);
    return db;
}

inline qint64 Count(SignedInFixture &db, const QString &sql, const QVariantList &params = {})
{
    return db.connection->Execute(sql, params).Fields(0).AsInt();
}

// Shows the screen modally with `steps` run inside; closes it with `closeButton` when the
// steps leave it open. Every box and dialog the script expects has come by the end.
template<class Screen>
void Drive(Screen &screen, ui::testing::UiScript &script,
           const std::function<void(Screen &)> &steps, const char *closeButton = "cmdClose")
{
    script.ExpectDialog(screen.objectName(), [&](QWidget *) {
        steps(screen);
        if (screen.isVisible())
            ui::testing::Press(&screen, QLatin1String(closeButton));
    });
    ui::ShowModal(&screen);
    QVERIFY(script.Done());
}

// The values of the report's parameter fields, in order.
inline QVariantList ParameterValues(const report::Report &report)
{
    QVariantList values;
    for (const report::ParameterField *field : report.ParameterFields())
        values << field->Value();
    return values;
}

// What the report prints, its blanks simplified; empty when pdftotext is missing.
inline QString PdfText(const report::Report &report)
{
    if (!testsupport::HavePdfText())
        return {};
    return testsupport::ReportPdfText(report);
}

} // namespace cashflowstest
