#pragma once

#include "Document.h"

#include <QImage>

class QPainter;
class QPrinter;

class QFont;
class QPaintDevice;

namespace report {

// Measuring text as it prints. A font at its size in points; a device of 72 dpi, on
// which one pixel is one point; and whether there is a font system at all (there is
// none without a GUI application, and callers then estimate).
QFont PointFont(const FontSpec &font);
QPaintDevice *PointDevice();
bool CanMeasureText();

// Paints one page of a document; the painter's device is the page (its top-left
// corner is the paper's). `pixelsPerPoint` is the device's scale.
void PaintPage(QPainter &painter, const Document &doc, int page, double pixelsPerPoint);

// One page as a picture, `pixelsPerPoint` pixels per point (the viewer's zoom).
QImage RenderPageImage(const Document &doc, int page, double pixelsPerPoint);

// Sets the printer's paper to the document's page (margins are the report's own).
void SetupPrinter(QPrinter &printer, const Document &doc);
// Prints every page `copies` times on a set-up printer; the pages of the range the
// printer asks for when it has one.
void PrintDocument(QPrinter &printer, const Document &doc, int copies);
// Writes the document as a PDF file.
void WritePdf(const Document &doc, const QString &path, const QString &title);

} // namespace report
