#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace report {

class Report;

// Where "print without a prompt" goes.
//
// Printing to PDF: when the environment variable CASHIER_PRINT_TO_PDF, or else the
// installation setting behind SetPrintToPdfSetting, names a folder or a ".pdf" file,
// every print (with or without a prompt) writes a PDF there instead, without asking: a
// file name ending in ".pdf" is written over each time; in a folder each print gets a new
// file named after the report and the time. Users and tests without a printer see
// exactly what would print.
//
// The printer otherwise: the one the report file names, when it is installed; else the
// installation's default printer (SetInstallationPrinterSetting), when installed; else
// the system's default printer.
void SetPrintToPdfSetting(std::function<QString()> setting);
void SetInstallationPrinterSetting(std::function<QString()> setting);

// The PDF target in force (environment first), empty when printing goes to a printer.
QString PrintToPdfTarget();
// The PDF file the last print to PDF wrote.
QString LastPrintedPdf();
// The printer a print without a prompt would use for this report; empty when none.
QString PrinterFor(const Report &report);
// The choice PrinterFor makes: the report's printer, else the installation's, when
// installed; else the system default; else the first printer installed.
QString ChoosePrinter(const QString &reportPrinter, const QString &installationPrinter,
                      const QStringList &installed, const QString &systemDefault);

// Prints the report (see Report::PrintOut).
bool PrintReport(const Report &report, bool promptUser, int copies);

} // namespace report
