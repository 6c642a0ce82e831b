#pragma once

// The text of a printed PDF, through pdftotext (poppler-utils); tests skip when it is
// missing (HasPdfText).

#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline bool HasPdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The page layout kept, as pdftotext -layout gives it; empty when it fails.
inline QString PdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
