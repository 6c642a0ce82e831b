/*
 * Paints the pages of a laid-out document, on screen pictures, printers and PDF files alike.
 * PaintPage does the drawing for each output: it scales the painter so that one unit is one point,
 * moves it to each band and hands the band's items to paintItem. RenderPageImage and PrintDocument
 * differ in the device and the scale they give it. WritePdf is PrintDocument on a printer that
 * writes a file. PrintDocument does not set the paper itself, so SetupPrinter comes first.
 */
#include "PagePainter.h"

#include "ReportError.h"

#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace report {

QFont PointFont(const FontSpec &fontSpec)
{
    QFont font(fontSpec.family);
    font.setPointSizeF(fontSpec.size);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    return font;
}

// The image is shared and lives as long as the program, so callers must not delete it. 2835 dots
// per metre times 0.0254 is 72.009, which Qt rounds to 72 dpi.
QPaintDevice *PointDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(2835); // 72 dpi
        img.setDotsPerMeterY(2835);
        return img;
    }();
    return &device;
}

bool CanMeasureText()
{
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

namespace {

// Keyed by the address of the FontSpec, not its content, so the specs must stay alive and in place
// as long as the cache. PaintPage makes a new one for each page.
class FontCache
{
public:
    explicit FontCache(double deviceDpi)
        : m_factor(72.0 / deviceDpi)
    {
    }

    // The painter is scaled to points, so the font's point size is taken back by the
    // device's resolution.
    const QFont &get(const FontSpec &fontSpec)
    {
        // Use the returned reference before the next call, since an insert may move the entries.
        auto it = m_fonts.constFind(&fontSpec);
        if (it != m_fonts.constEnd())
            return *it;
        QFont f = PointFont(fontSpec);
        // At 600 dpi the factor is 0.12, so a 10 point font is set as 1.2 points, which is 10
        // pixels; the painter's scale of 600/72 then brings it to 83.3 pixels, 10 points on paper.
        f.setPointSizeF(fontSpec.size * m_factor);
        return *m_fonts.insert(&fontSpec, f);
    }

private:
    double m_factor;
    QHash<const FontSpec *, QFont> m_fonts;
};

// Expects the painter at the band's origin and scaled to points. Pen and font stay changed
// afterwards, so each case sets what it needs.
void paintItem(QPainter &p, const DrawItem &item, FontCache &fonts)
{
    switch (item.kind) {
    case ObjectKind::Text: {
        if (item.text.isEmpty())
            return;
        // Static, so that its address, the cache's key, is the same for every item without a font.
        static const FontSpec fallback;
        const FontSpec &fontSpec = item.font ? *item.font : fallback;
        p.setFont(fonts.get(fontSpec));
        p.setPen(fontSpec.color);
        QRectF r = item.rect;
        // Never cut a line of text off at the bottom of a box drawn too low.
        r.setHeight(qMax(r.height(), fontSpec.size * 1.25));
        const int flags = int(item.align) | Qt::AlignTop
                | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        p.drawText(r, flags, item.text);
        return;
    }
    case ObjectKind::Line: {
        // A width of 0 still draws here, as a hairline one device pixel wide, while a box of width
        // 0 has no border.
        QPen pen(item.lineColor, item.lineWidth);
        p.setPen(pen);
        p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        return;
    }
    case ObjectKind::Box: {
        if (item.lineWidth > 0)
            p.setPen(QPen(item.lineColor, item.lineWidth));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        p.drawRect(item.rect);
        p.setBrush(Qt::NoBrush);
        return;
    }
    case ObjectKind::Image:
        p.drawImage(item.rect, item.image);
        return;
    case ObjectKind::Subreport:
        return;
    }
}

} // namespace

void PaintPage(QPainter &painter, const Document &doc, int page, double pixelsPerPoint)
{
    // A page out of range leaves the painter untouched, so RenderPageImage then returns a blank
    // white picture.
    if (!doc.HasPage(page))
        return;
    const Page laidOut = doc.PageAt(page);
    painter.save();
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The device's dpi only corrects font sizes; the zoom comes from pixelsPerPoint, and the two
    // need not agree.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    FontCache fonts(dpi);
    for (const PlacedBand &pb : laidOut.bands) {
        // Without this pair the offsets of the bands would add up.
        painter.save();
        painter.translate(doc.margins.left() + pb.x, doc.margins.top() + pb.y);
        for (const DrawItem &item : pb.band->items)
            paintItem(painter, item, fonts);
        painter.restore();
    }
    painter.restore();
}

QImage RenderPageImage(const Document &doc, int page, double pixelsPerPoint)
{
    // At least one pixel each way, because an image of size 0 is null and cannot be painted on.
    const QSize size(qMax(1, qRound(doc.pageSize.width() * pixelsPerPoint)),
                     qMax(1, qRound(doc.pageSize.height() * pixelsPerPoint)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, doc, page, pixelsPerPoint);
    // Ended before the return, so that no painter is still active on the image.
    painter.end();
    return image;
}

void SetupPrinter(QPrinter &printer, const Document &doc)
{
    const QSizeF s = doc.pageSize;
    // Qt wants the portrait size plus an orientation: 842 x 595 becomes 595 x 842 with Landscape.
    // A square page counts as portrait.
    const bool landscape = s.width() > s.height();
    const QSizeF portrait = landscape ? s.transposed() : s;
    const QPageSize pageSize(portrait, QPageSize::Point, QString(),
                             QPageSize::FuzzyOrientationMatch);
    // The origin has to be the paper's corner, with no printer margins, because PaintPage adds the
    // document's margins itself.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pageSize,
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

void PrintDocument(QPrinter &printer, const Document &doc, int copies)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(errors::Print,
                          QStringLiteral("The printer %1 cannot print.")
                                  .arg(printer.outputFileName().isEmpty()
                                               ? printer.printerName()
                                               : printer.outputFileName()));
    const double scale = printer.resolution() / 72.0;
    // Page numbers count from 0 here and from 1 in the printer's range. A range of 2 to 4 in a
    // document of 3 pages gives from 1 and to 2, so pages 2 and 3 print.
    int from = 0, to = doc.PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(0, printer.fromPage() - 1);
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() - 1 : to);
    }
    const QString target
            = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    // Beginning the painter already opens a page, so newPage comes before each page but the very
    // first, across copies too.
    bool first = true;
    for (int c = 0; c < qMax(1, copies); ++c) {
        for (int i = from; i <= to; ++i) {
            if (!first && !printer.newPage()) {
                painter.end();
                throw ReportError(errors::Print,
                                  QStringLiteral("The printer %1 stopped printing.").arg(target));
            }
            first = false;
            PaintPage(painter, doc, i, scale);
        }
    }
    // A queue that refuses the job says so only here.
    if (!painter.end())
        throw ReportError(errors::Print,
                          QStringLiteral("The printer %1 did not take the print job.").arg(target));
}

void WritePdf(const Document &doc, const QString &path, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set explicitly, so that a path without a .pdf ending still gives a PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Cashier"));
    SetupPrinter(printer, doc);
    PrintDocument(printer, doc, 1);
}

} // namespace report
