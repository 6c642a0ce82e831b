#pragma once

// The report runner: the one place that opens a report file, points its tables at a
// database with the signed-in user's log-on, fills its parameters by position and then
// prints it or shows it in a viewer window.
//
//   ReportRunner::OpenReport(QStringLiteral("Billing"),
//                            State().ReportPath + QStringLiteral("\\IssuedORAll.rpt"),
//                            {selectedDate, selectedCollector, State().HospitalAddress});
//   ReportRunner::OpenSubreportWithLogOn(QStringLiteral("CHECKS"), {...});
//   ReportRunner::ShowReport(false, QStringLiteral("List of Payments"), false, false);
//
// The report opened last is State().CurrentReport. Nothing here catches an error: a
// missing or unreadable file, a value a parameter refuses, a failed export or print
// raises report::ReportError (a database failure db::DbError) to the caller.

#include <QString>
#include <QVariantList>

namespace report {
class ReportTable;
}

namespace ReportRunner {

// Opens the file (full path; "\" paths and any letter case) into State().CurrentReport,
// sets its summary texts to HospitalName and HospitalAddress, relocates and logs on
// every table to DatabaseName, and fills the parameter fields by position: fields past
// the end of Params keep their defaults, extra values are ignored, and a date or
// date-and-time field gets the value as a date (a date text is read as a date). For
// the clients "PENUX" and "ZUVO" it then offers to export the report to
// "Cashier Report MMddyyyy.xls" in the current folder (State().ExportFileName).
void OpenReport(const QString &DatabaseName, const QString &ReportFile, const QVariantList &Params);
// As OpenReport, without the export offer (the receipt print job).
void OpenReportNoExport(const QString &DatabaseName, const QString &ReportFile,
                        const QVariantList &Params);
// Opens the named subreport of State().CurrentReport, relocates and logs on its tables to
// "Billing" and fills its parameters by position, each value as given.
void OpenSubreportWithLogOn(const QString &SubreportName, const QVariantList &Params);
// For callers that open a report themselves: relocates the table to "BILLING" and logs
// it on; a report without a connection of its own then reads on the program's.
void SetReportTableLogOn(report::ReportTable &Table);

// DirectPrint: prints State().CurrentReport once without a prompt and empties it; no
// window opens. Otherwise shows it in a viewer captioned Title: Modal opens
// frmReportViewervbModal and returns when it has closed; else a new frmReportViewer
// child window of the main window opens and this returns at once.
void ShowReport(bool ShowGroupTree, const QString &Title, bool DirectPrint, bool Modal);
// Prints State().CurrentReport Copies times without a prompt (nothing below 1) and
// empties it. Flag is not read.
void PrintReportCopies(bool Flag, qint16 Copies);

} // namespace ReportRunner
