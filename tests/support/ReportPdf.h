#pragma once

// What a report prints, through a PDF (needs pdftotext; see PdfText.h).

#include "PdfText.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QTemporaryDir>

namespace testsupport {

// The report printed once to a PDF of its own, its text with blanks simplified.
inline QString PrintedReportText(const report::Report &report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QByteArray before = qgetenv("CASHIER_PRINT_TO_PDF");
    qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
    report::PrintReport(report, false, 1);
    if (before.isEmpty())
        qunsetenv("CASHIER_PRINT_TO_PDF");
    else
        qputenv("CASHIER_PRINT_TO_PDF", before);
    return PdfFileText(pdf).simplified();
}

// The values of the report's parameter fields, in order.
inline QVariantList ParameterValues(const report::Report &report)
{
    QVariantList values;
    for (const report::ParameterField *field : report.ParameterFields())
        values << field->Value();
    return values;
}

} // namespace testsupport
