#pragma once

#include "Document.h"

#include <QByteArray>

namespace report {

class Report;

// The export writers, from a rendered document.

// Plain text: fixed-width lines, one character cell per page.charWidth points (narrower
// when a number would not fit its field whole: no value is ever cut) and one
// line per page.lineHeight points, Latin-1 (one byte per character, so columns hold),
// CRLF line ends, pages separated by a form feed.
QByteArray ExportPlainText(const Document &doc);
// Rich Text Format: each printed line of each band as a paragraph with tab stops at the
// objects' positions, in band order; pages separated by page breaks.
QByteArray ExportRichText(const Document &doc);
// Excel 8.0 workbook, the report's layout as rows: each printed line of text becomes a
// row, each distinct left edge of an object a column; numbers and dates stay numbers
// and dates with the objects' formats.
QByteArray ExportSpreadsheetLayout(const Document &doc);
// Excel 8.0 workbook, the detail rows as a table: a header row of captions, one row per
// printed detail (a summary whose detail prints nothing: per printed footer, else header,
// of its innermost group). A detail of one line gives a column per object under the
// heading printed above it; a detail of several lines with labels beside its figures (a
// form) gives a column per figure, captioned by its label.
QByteArray ExportSpreadsheetTable(const Document &doc);

// Writes the export the report's options describe.
void WriteExport(const Report &report);

} // namespace report
