#pragma once

// What a printed PDF says, through poppler's pdftotext (scripts/deps.sh installs it).

#include <QProcess>
#include <QStandardPaths>
#include <QString>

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

} // namespace testsupport
