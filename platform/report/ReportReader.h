#pragma once

#include "ReportModel.h"

namespace report {

// Reads a report file (the XML format of docs/report-format.md). Raises ReportError:
// errors::FileNotFound for a missing file, errors::BadFile (with the file name, line
// and what is wrong) for anything else that stops it being read.
std::shared_ptr<ReportDefinition> ReadReportFile(const QString &path);
// The same from the text of a file; `fileName` names it in errors and finds images.
std::shared_ptr<ReportDefinition> ReadReportText(const QByteArray &xml, const QString &fileName);

} // namespace report
