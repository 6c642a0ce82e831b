#pragma once

// The text of every PDF in a folder (the print-to-PDF folder of a test), in name order, one
// line a file with its blanks simplified. Needs pdftotext (poppler-utils).

#include <QDir>
#include <QProcess>
#include <QString>

inline QString PdfText(const QString &folder)
{
    QString all;
    for (const QString &pdf :
         QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QDir(folder).filePath(pdf), QStringLiteral("-")});
        p.waitForFinished(60000);
        all += QString::fromUtf8(p.readAllStandardOutput()).simplified() + QLatin1Char('\n');
    }
    return all;
}
