#include "Printing.h"

#include "PagePainter.h"
#include "PrintQueue.h"
#include "Report.h"
#include "ReportError.h"

#include "platform/files/Path.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {
std::function<QString()> g_pdfSetting;
std::function<QString()> g_printerSetting;
QString g_lastPdf;

QString pdfPathFor(const QString &target, const Report &report)
{
    const QString resolved = files::ResolvePath(target);
    if (resolved.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QDir().mkpath(QFileInfo(resolved).absolutePath());
        return resolved;
    }
    QDir dir(resolved);
    if (!dir.exists() && !QDir().mkpath(resolved))
        throw ReportError(
                errors::Print,
                QStringLiteral("The folder %1 for printing to PDF cannot be made.").arg(target));
    QString base = QFileInfo(report.FileName()).completeBaseName();
    if (base.isEmpty())
        base = report.Name().isEmpty() ? QStringLiteral("report") : report.Name();
    const QString stamp
            = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = dir.filePath(base + QLatin1Char('-') + stamp + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n)
                            + QStringLiteral(".pdf"));
    return path;
}

// Prints on a printer's queue, asking the queue first whether it takes jobs and after
// whether the job came and prints: the print engine reports every hand-over as printed.
void printOnQueue(QPrinter &printer, const QString &queue, const Document &doc, int copies)
{
    const PrintQueue &queues = PrintQueues();
    if (const QString why = queues.Refusal(queue); !why.isEmpty())
        throw ReportError(errors::Print,
                          QStringLiteral("The printer %1 does not accept print jobs (%2); "
                                         "nothing was printed.")
                                  .arg(queue, why));
    const int mark = queues.JobMark(queue);
    queues.HandOver(printer, doc, copies);
    if (const QString why = queues.MissingJob(queue, mark); !why.isEmpty())
        throw ReportError(errors::Print,
                          QStringLiteral("The printer %1 did not take the print job (%2); "
                                         "nothing was printed.")
                                  .arg(queue, why));
    // Taken but not printing: not printed until the printer is started again.
    if (const QString why = queues.Waiting(queue, mark); !why.isEmpty())
        throw ReportError(errors::PrintWaits,
                          QStringLiteral("The print job waits on the printer %1 (%2); it "
                                         "prints once the printer is started again.")
                                  .arg(queue, why));
}

} // namespace

void SetPrintToPdfSetting(std::function<QString()> setting)
{
    g_pdfSetting = std::move(setting);
}

void SetInstallationPrinterSetting(std::function<QString()> setting)
{
    g_printerSetting = std::move(setting);
}

QString PrintToPdfTarget()
{
    const QString env = qEnvironmentVariable("CASHIER_PRINT_TO_PDF").trimmed();
    if (!env.isEmpty())
        return env;
    return g_pdfSetting ? g_pdfSetting().trimmed() : QString();
}

QString LastPrintedPdf()
{
    return g_lastPdf;
}

QString ChoosePrinter(const QString &reportPrinter, const QString &installationPrinter,
                      const QStringList &installed, const QString &systemDefault)
{
    for (const QString &name : {reportPrinter, installationPrinter}) {
        if (!name.isEmpty() && installed.contains(name))
            return name;
    }
    if (!systemDefault.isEmpty())
        return systemDefault;
    // Printers installed without a default: the first of them.
    return installed.value(0);
}

QString PrinterFor(const Report &report)
{
    return ChoosePrinter(report.Root()->PrinterName(),
                         g_printerSetting ? g_printerSetting().trimmed() : QString(),
                         PrintQueues().Printers(), PrintQueues().DefaultPrinter());
}

bool PrintReport(const Report &report, bool promptUser, int copies)
{
    if (!promptUser && copies < 1)
        return true;
    const Document doc = report.RenderOnDemand(false);
    const QString label = QFileInfo(report.FileName()).fileName();
    // Printing to PDF stands in for the printer on every path, the print dialog's too:
    // there is no printer to choose, and the dialog's own PDF file would be written over.
    if (const QString target = PrintToPdfTarget(); !target.isEmpty()) {
        const QString path = pdfPathFor(target, report);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setDocName(label);
        SetupPrinter(printer, doc);
        PrintDocument(printer, doc, promptUser ? 1 : copies);
        g_lastPdf = path;
        return true;
    }
    if (!promptUser) {
        const QString name = PrinterFor(report);
        if (name.isEmpty())
            throw ReportError(
                    errors::Print,
                    QStringLiteral("No printer is installed to print the report %1.").arg(label));
        QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        printer.setDocName(label);
        SetupPrinter(printer, doc);
        printOnQueue(printer, name, doc, copies);
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    const QString name = PrinterFor(report);
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setDocName(label);
    SetupPrinter(printer, doc);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setMinMax(1, doc.PageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog gives the printer its own default paper: the report's goes back on.
    SetupPrinter(printer, doc);
    // The printer itself makes the copies the dialog asked for; a file the dialog chose
    // has no queue to ask.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty())
        printOnQueue(printer, printer.printerName(), doc, 1);
    else
        PrintDocument(printer, doc, 1);
    return true;
}

} // namespace report
