#pragma once

// What a printed PDF says, through poppler's pdftotext (scripts/deps.sh installs it).

#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

inline bool HavePdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The page text in its layout, ligatures ("fi") as plain letters; empty when the file
// cannot be read.
inline QString PdfFileText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Every PDF of a folder (a test's print-to-PDF folder) in name order, one line a file with
// its blanks simplified.
inline QString PdfFolderText(const QString &folder)
{
    QString all;
    for (const QString &pdf :
         QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        all += PdfFileText(QDir(folder).filePath(pdf)).simplified() + QLatin1Char('\n');
    return all;
}

// What a report prints, its blanks simplified: printed to a PDF of its own and read back.
inline QString ReportPdfText(const report::Report &report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
    report::PrintReport(report, false, 1);
    qunsetenv("CASHIER_PRINT_TO_PDF");
    return PdfFileText(pdf).simplified();
}

} // namespace testsupport
