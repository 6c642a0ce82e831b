/*
 * Turns a laid-out report into the bytes of a plain text, RTF or spreadsheet file and writes them
 * to disk. WriteExport picks the format, has the report rendered on demand and hands the document
 * to one of four exporters, which walk its pages, their placed bands and the items drawn in them.
 * Asking for the page count before the first page makes the document find every page break, so a
 * printed page total is complete. The plain text and the spreadsheet layout walk the pages twice,
 * because the character cell or the columns must be known before anything is placed.
 */
#include "Export.h"

#include "PagePainter.h"
#include "Report.h"
#include "ReportError.h"
#include "XlsWriter.h"

#include "platform/files/Path.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace report {

namespace {

// Text items of one placed band gathered into printed lines: items whose tops lie
// within a few points of each other share a line.
struct Line
{
    // The top of the line's first item. Later items are measured against it, not against their
    // neighbour.
    double top = 0;
    // Not owned: the pointers lead into the band's own item list, so the band must outlive the
    // line.
    QList<const DrawItem *> items; // left to right
};

// Sorts the non-empty texts by top, cuts them into lines, then sorts each line by its left edge.
// Tops of 10, 12 and 14 give two lines: 12 joins 10, but 14 is 4 points from the line's top and
// starts a new one. The sorts are stable, so texts at the same place keep a fixed order from one
// export to the next.
QList<Line> linesOf(const BandInstance &band)
{
    QList<const DrawItem *> texts;
    for (const DrawItem &item : band.items) {
        if (item.kind == ObjectKind::Text && !item.text.isEmpty())
            texts.append(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const DrawItem *a, const DrawItem *b) {
        return a->rect.top() < b->rect.top();
    });
    QList<Line> lines;
    for (const DrawItem *item : texts) {
        if (!lines.isEmpty() && item->rect.top() - lines.last().top < 3.0)
            lines.last().items.append(item);
        else
            lines.append({item->rect.top(), {item}});
    }
    for (Line &l : lines) {
        std::stable_sort(l.items.begin(), l.items.end(), [](const DrawItem *a, const DrawItem *b) {
            return a->rect.left() < b->rect.left();
        });
    }
    return lines;
}

// Word-wraps text to lines of at most `width` characters.
QStringList wrapText(const QString &text, int width)
{
    // Each line feed in the text starts a new paragraph, and an empty paragraph still gives an
    // empty line. Runs of blanks shrink to one.
    QStringList out;
    for (const QString &para : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : para.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (line.isEmpty())
                line = word;
            else if (line.size() + 1 + word.size() <= width)
                line += QLatin1Char(' ') + word;
            else {
                out.append(line);
                line = word;
            }
            // Cuts a word longer than the line: "abcdefgh" at width 3 gives "abc" and "def", and
            // "gh" stays open for the next word. The width must be at least 1, or the rest would
            // never get shorter.
            while (line.size() > width) {
                out.append(line.left(width));
                line = line.mid(width);
            }
        }
        out.append(line);
    }
    return out;
}

// Puts text into the line from column col on, first padding with blanks: "xy" at column 4 of "ab"
// gives "ab  xy". Characters already standing there are overwritten, so the line does not shift.
void writeAt(QString &line, int col, const QString &text)
{
    if (col < 0)
        col = 0;
    if (line.size() < col + text.size())
        line.append(QString(col + text.size() - line.size(), QLatin1Char(' ')));
    line.replace(col, text.size(), text);
}

} // namespace

namespace {

// The character cell of the text export: the report's own, narrowed until every number
// fits its field whole with a blank to spare, so a program reading the file gets each
// value the print shows, apart from the next.
double plainTextCell(const Document &doc)
{
    // Starts from the report's own cell and can only get smaller. A field 48 points wide holding
    // "1,234.56" needs 8 characters and a blank, so the cell becomes 48 / 9 = 5.33 points. One
    // cell serves the whole document, which keeps columns aligned from page to page.
    double cw = doc.charWidth;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands) {
            for (const DrawItem &item : pb.band->items) {
                // Wrapped texts find room on further lines, and a field without width would bring
                // the cell down to zero, so neither takes part.
                if (item.kind != ObjectKind::Text || item.text.isEmpty() || item.wrap
                    || !IsNumeric(item.value) || item.rect.width() <= 0)
                    continue;
                for (const QString &part : item.text.split(QLatin1Char('\n')))
                    if (!part.isEmpty())
                        cw = qMin(cw, item.rect.width() / double(part.size() + 1));
            }
        }
    }
    return cw;
}

} // namespace

// Converts points to rows and columns by rounding and builds each band as a small map from row to
// text, which is then appended to the page. Items may come in any order, since writeAt places them
// by column.
QByteArray ExportPlainText(const Document &doc)
{
    const double cw = plainTextCell(doc);
    const double lh = doc.lineHeight;
    QStringList out;
    for (int p = 0; p < doc.PageCount(); ++p) {
        QStringList pageLines;
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands) {
            const BandInstance &band = *pb.band;
            // Each band takes whole lines of its own, so rounding never merges or drops rows.
            std::map<int, QString> lines;
            // A band takes at least the lines of its printed height, so empty space between bands
            // is kept: 30 points at 12 a line round to 3 lines.
            int used = int(std::lround(band.height / lh));
            for (const DrawItem &item : band.items) {
                if (item.kind != ObjectKind::Text || item.text.isEmpty())
                    continue;
                const int row = int(std::lround(item.rect.top() / lh));
                const int col = int(std::lround((pb.x + item.rect.left()) / cw));
                // At least one character wide, which wrapText relies on.
                const int width = qMax(1, int(std::lround(item.rect.width() / cw)));
                const QStringList parts = item.wrap ? wrapText(item.text, width)
                                                    : item.text.split(QLatin1Char('\n'));
                for (int k = 0; k < parts.size(); ++k) {
                    // Each text keeps to its own field, as the printed page clips it; a
                    // number is never cut (the cell is sized for it).
                    const QString &whole = parts.at(k);
                    const QString t = whole.size() <= width || IsNumeric(item.value)
                            ? whole
                            : whole.left(width);
                    // The alignment is worked out again in characters: in a field at column 10, 8
                    // wide, a right-aligned "12.50" starts at 10 + 8 - 5 = 13 and ends with the
                    // field.
                    int start = col;
                    if (item.align & Qt::AlignRight)
                        start = col + width - int(t.size());
                    else if (item.align & Qt::AlignHCenter)
                        start = col + (width - int(t.size())) / 2;
                    writeAt(lines[row + k], start, t);
                    // Text that wraps below the band's printed height makes the band longer, so
                    // its last rows are written too.
                    used = qMax(used, row + k + 1);
                }
            }
            for (int r = 0; r < used; ++r) {
                // A row without an entry in the map is written as an empty line. Trailing blanks,
                // left by the padding or by the text, are taken off.
                auto it = lines.find(r);
                QString l = it == lines.end() ? QString() : it->second;
                while (l.endsWith(QLatin1Char(' ')))
                    l.chop(1);
                pageLines.append(l);
            }
        }
        // The form feed stands in front of the page's first line, so it adds no line of its own; a
        // page without lines gets one to carry it. In a continuous document the later "pages" are
        // just further parts of one long page, so they get no form feed.
        if (p > 0 && !doc.continuous && !pageLines.isEmpty())
            pageLines.first().prepend(QLatin1Char('\f'));
        else if (p > 0 && !doc.continuous)
            pageLines.append(QStringLiteral("\f"));
        out += pageLines;
    }
    // The last line is ended like the others, while a document without lines gives an empty file.
    // Latin-1 has one byte per character, so the columns also hold when counted in bytes.
    QString text = out.join(QStringLiteral("\r\n"));
    if (!out.isEmpty())
        text += QStringLiteral("\r\n");
    return text.toLatin1();
}

namespace {

// Makes text harmless to RTF's own syntax and pure ASCII: braces and backslashes are escaped, line
// feeds and tabs become control words, and other control characters are dropped.
QString rtfEscape(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\tab ");
        } else if (u >= 0x80) {
            out += QStringLiteral("\\u%1?").arg(short(u));
        } else if (u >= 0x20) {
            out += c;
        }
    }
    return out;
}

// RTF measures in twentieths of a point: 72 points, one inch, give 1440.
int twips(double points)
{
    return int(std::lround(points * 20));
}

// The text cut to what fits in `width` points in its font, so that a long value never
// runs into the next tab stop.
QString fitText(const QString &text, const FontSpec *fontSpec, double width)
{
    static const FontSpec fallback;
    const FontSpec &f = fontSpec ? *fontSpec : fallback;
    std::function<double(const QString &)> measure;
    // Declared outside the branch because the measuring function refers to it later.
    std::unique_ptr<QFontMetricsF> metrics;
    if (CanMeasureText()) {
        metrics = std::make_unique<QFontMetricsF>(PointFont(f), PointDevice());
        measure = [&](const QString &t) { return metrics->horizontalAdvance(t); };
    } else {
        // Without font metrics each character counts as half the font size: at 10 points, 50
        // points of width hold 10 characters.
        measure = [&](const QString &t) { return double(t.size()) * f.size * 0.5; };
    }
    if (measure(text) <= width + 0.5)
        return text;
    // Binary search for the longest beginning that fits: lo characters are known to fit, or are
    // none, and more than hi do not. Rounding mid up is needed, since with hi = lo + 1 a mid equal
    // to lo would repeat forever. If not even one character fits, the result is empty.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (measure(text.left(mid)) <= width + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

} // namespace

// Writes each printed line as one paragraph whose tab stops stand at the items' positions. The
// body is built before the head, because the font table in the head lists the families met while
// writing the body.
QByteArray ExportRichText(const Document &doc)
{
    QStringList fonts;
    // Gives the family's place in the font table and adds it on first use, so the numbers in the
    // body match the table written at the end.
    auto fontIndex = [&](const FontSpec *f) {
        const QString family = f ? f->family : QStringLiteral("Arial");
        int i = int(fonts.indexOf(family));
        if (i < 0) {
            fonts.append(family);
            i = int(fonts.size()) - 1;
        }
        return i;
    };
    QString body;
    const double usable = doc.pageSize.width() - doc.margins.left() - doc.margins.right();
    for (int p = 0; p < doc.PageCount(); ++p) {
        // The parts of a continuous document are not printed pages, so no page break goes between
        // them.
        if (p > 0 && !doc.continuous)
            body += QStringLiteral("\\page\n");
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands) {
            for (const Line &line : linesOf(*pb.band)) {
                QString tabs, text;
                // Tab stops are measured from the left margin and must rise along the line. This
                // is the last one set.
                double lastStop = 0;
                bool firstItem = true;
                // The paragraph's own marks (tabs, the paragraph end) take the line's
                // size, not RTF's default 12 points.
                const FontSpec *lineFont = line.items.first()->font;
                // RTF gives font sizes in half points, so 10 points are written as 20.
                const int lineSize = int(std::lround((lineFont ? lineFont->size : 10) * 2));
                for (const DrawItem *item : line.items) {
                    const double left = pb.x + item->rect.left();
                    double stop = left;
                    QString kind;
                    if (item->align & Qt::AlignRight) {
                        // A right tab stands at the field's right edge, since the text ends there:
                        // left 400 and width 80 give a stop at 480 points, 9600 twips. It is held
                        // within the margins.
                        stop = qMin(usable, left + item->rect.width());
                        kind = QStringLiteral("\\tqr");
                    } else if (item->align & Qt::AlignHCenter) {
                        stop = left + item->rect.width() / 2;
                        kind = QStringLiteral("\\tqc");
                    }
                    // A left-aligned first item at the margin is already in place without a tab.
                    const bool atStart = firstItem && kind.isEmpty() && left < 1.0;
                    if (!atStart) {
                        // A stop that is not clearly beyond the last one would send the tab to
                        // some later position, so the item follows after a blank instead.
                        if (stop > lastStop + 0.5) {
                            tabs += kind + QStringLiteral("\\tx%1").arg(twips(stop));
                            text += QStringLiteral("\\tab ");
                            lastStop = stop;
                        } else if (!firstItem) {
                            text += QLatin1Char(' ');
                        }
                    }
                    const FontSpec *f = item->font;
                    // The braces keep font, size and style to this one item. The item's text is
                    // filled in last, so a "%1" inside it is not taken for a place still to be
                    // filled. Numbers and wrapped texts go in whole; other text is cut to its
                    // field.
                    text += QStringLiteral("{\\f%1\\fs%2%3%4%5 %6}")
                                    .arg(fontIndex(f))
                                    .arg(int(std::lround((f ? f->size : 10) * 2)))
                                    .arg(f && f->bold ? QStringLiteral("\\b") : QString())
                                    .arg(f && f->italic ? QStringLiteral("\\i") : QString())
                                    .arg(f && f->underline ? QStringLiteral("\\ul") : QString())
                                    .arg(rtfEscape(
                                            item->wrap || IsNumeric(item->value)
                                                    ? item->text
                                                    : fitText(item->text, f, item->rect.width())));
                    firstItem = false;
                }
                // \pard and \plain drop the tab stops and character marks of the paragraph before,
                // so each line carries its own complete set.
                body += QStringLiteral("\\pard\\plain\\fs%1").arg(lineSize) + tabs
                        + QLatin1Char(' ') + text + QStringLiteral("\\par\n");
            }
        }
    }
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    // A document without text still gets an entry for the default font 0 that the head names.
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("Arial"));
    for (int i = 0; i < fonts.size(); ++i)
        head += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(rtfEscape(fonts.at(i)));
    head += QStringLiteral("}\n");
    const bool landscape = doc.pageSize.width() > doc.pageSize.height();
    head += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
                    .arg(twips(doc.pageSize.width()))
                    .arg(twips(doc.pageSize.height()))
                    .arg(twips(doc.margins.left()))
                    .arg(twips(doc.margins.right()))
                    .arg(twips(doc.margins.top()))
                    .arg(twips(doc.margins.bottom()))
                    .arg(landscape ? QStringLiteral("\\landscape") : QString());
    return (head + body + QStringLiteral("}\n")).toLatin1();
}

namespace {

// The cells use Arial 10, whose digit is 5.25 points wide (7 pixels at 96 dpi); column
// widths count such digits.
constexpr double kCellDigit = 5.25;

// Characters a cell needs to show its value: a number or date that does not fit shows
// as "###", while text runs on over empty neighbours.
double cellChars(const DrawItem &item, bool bold)
{
    if (item.text.isEmpty() || !(IsNumeric(item.value) || IsDateValue(item.value)))
        return 0;
    // Bold characters count a tenth wider, and 1.5 is added as room at the sides: "1,234.56" needs
    // 9.5 characters, or 10.3 in bold.
    return double(item.text.size()) * (bold ? 1.1 : 1.0) + 1.5;
}

// Writes numbers and dates as real values with the object's format, so the sheet can calculate and
// sort with them. The printed text decides whether there is a cell at all: a value the report
// prints as nothing stays blank.
void putValue(XlsWriter &xls, int sheet, int row, int col, const DrawItem &item, bool bold)
{
    const QVariant &v = item.value;
    if (IsNumeric(v) && !item.text.isEmpty()) {
        xls.SetNumber(sheet, row, col, ToNumber(v), item.format, bold);
    } else if (IsDateValue(v) && !item.text.isEmpty()) {
        xls.SetDate(sheet, row, col, ToDateTime(v),
                    item.format.isEmpty() ? QString() : XlsWriter::ExcelDateFormat(item.format));
    } else if (!item.text.isEmpty()) {
        xls.SetText(sheet, row, col, item.text, bold);
    }
}

// The first sheet carries the report file's base name, cut to the 31 characters Excel allows.
// Further sheets get a number counted from 2, which keeps their names apart.
QString sheetName(const Document &doc, int n)
{
    QString base
            = doc.definition ? QFileInfo(doc.definition->fileName).completeBaseName() : QString();
    if (base.isEmpty())
        base = QStringLiteral("Sheet");
    return n == 0 ? base.left(31) : base.left(27) + QStringLiteral(" (%1)").arg(n + 1);
}

} // namespace

// Keeps the look of the print: each printed line becomes a row and each text goes to the column of
// its left edge. The first walk collects the edges, the second fills the cells.
QByteArray ExportSpreadsheetLayout(const Document &doc)
{
    // Columns: the distinct left edges of the text, a few points apart at least.
    std::vector<double> edges;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands) {
            for (const DrawItem &item : pb.band->items) {
                if (item.kind == ObjectKind::Text && !item.text.isEmpty())
                    edges.push_back(pb.x + item.rect.left());
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<double> columns;
    // An edge is compared with the last column kept, not with the edge before it: 10, 12 and 14
    // give columns at 10 and 14. Measuring from edge to edge would let a chain of close edges
    // merge into one column.
    for (double e : edges) {
        if (columns.empty() || e - columns.back() >= 3.0)
            columns.push_back(e);
    }
    if (columns.size() > size_t(XlsWriter::MaxColumns))
        columns.resize(size_t(XlsWriter::MaxColumns));
    // Finds the last column that starts at or before x. With columns at 10 and 14, a text at 12
    // belongs to the first. The small addition absorbs rounding in the sums.
    auto columnOf = [&](double x) {
        auto it = std::upper_bound(columns.begin(), columns.end(), x + 1e-6);
        return qMax(0, int(it - columns.begin()) - 1);
    };

    XlsWriter xls;
    int sheet = xls.AddSheet(sheetName(doc, 0));
    int row = 0;
    std::vector<double> widest(columns.size(), 0.0); // in characters
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands) {
            for (const Line &line : linesOf(*pb.band)) {
                // A full sheet is followed by a new one, and the columns stay the same on all of
                // them.
                if (row >= XlsWriter::MaxRows) {
                    sheet = xls.AddSheet(sheetName(doc, xls.SheetCount()));
                    row = 0;
                }
                // Starts anew for each line. It keeps the columns rising along the line, so no
                // text overwrites its neighbour.
                int lastCol = -1;
                for (const DrawItem *item : line.items) {
                    int col = columnOf(pb.x + item->rect.left());
                    if (col <= lastCol)
                        col = lastCol + 1; // two objects on one edge: the next cell
                    if (col >= XlsWriter::MaxColumns)
                        break;
                    const bool bold = item->font && item->font->bold;
                    putValue(xls, sheet, row, col, *item, bold);
                    // A text pushed to the next cell can land to the right of the last planned
                    // column, which has no entry here.
                    if (size_t(col) < widest.size())
                        widest[size_t(col)] = qMax(widest[size_t(col)], cellChars(*item, bold));
                    lastCol = col;
                }
                ++row;
            }
        }
    }
    for (int s = 0; s < xls.SheetCount(); ++s) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const double span = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 0.0;
            // The widest of three: 4 characters, the distance to the next column, and the longest
            // number or date. A distance of 63 points gives 63 / 5.25 = 12, but a number needing
            // 15.5 widens the column to that. The last column has no neighbour, so its contents or
            // the minimum decide.
            xls.SetColumnWidth(s, int(c), qMax(4.0, qMax(span / kCellDigit, widest[c])));
        }
    }
    return xls.Save();
}

namespace {

// Looks for a name in a fixed order: the object's own caption, the heading printed over it, the
// name of its database column, the object's name, and last its number counted from 1.
QString captionFor(const ReportDefinition &def, const ReportObject &o, int index)
{
    if (!o.caption.isEmpty())
        return o.caption;
    // The heading printed above the column: the literal text of a header band that
    // stands most over the object, by the share of the heading's own width that lies over
    // it. A title across the page overlaps every column as much as the column's own
    // heading does, but only a small part of it lies over any one column.
    double best = 0, bestOverlap = 0;
    QString caption;
    // The bands are tried in this order, and the first with a heading over the object ends the
    // search, so a page header goes before a group header even if the latter fits better.
    QList<const Band *> headers {&def.pageHeader, &def.reportHeader};
    for (const GroupDef &g : def.groups)
        headers.append(&g.header);
    for (const Band *b : headers) {
        for (const ReportObject &h : b->objects) {
            if (h.kind != ObjectKind::Text || !h.literal || h.value.Text().trimmed().isEmpty())
                continue;
            const double overlap
                    = qMin(h.rect.right(), o.rect.right()) - qMax(h.rect.left(), o.rect.left());
            if (overlap <= 0)
                continue;
            // For an object from 100 to 160, a title from 0 to 500 scores 60 / 500 = 0.12, while a
            // heading from 105 to 155 scores 1 and wins.
            const double share = overlap / qMax(1.0, h.rect.width());
            // Between equal shares the heading covering more of the object wins; if that is equal
            // too, the earlier one stays.
            if (share > best || (share == best && overlap > bestOverlap)) {
                best = share;
                bestOverlap = overlap;
                caption = h.value.Text().trimmed();
            }
        }
        if (!caption.isEmpty())
            return caption;
    }
    const QString column = o.value.SingleColumnName();
    if (!column.isEmpty())
        return column;
    if (!o.name.isEmpty())
        return o.name;
    return QStringLiteral("Column %1").arg(index + 1);
}

} // namespace

namespace {

// The object number is a position in the band chosen by rowBand. Printed items carry the same
// number, which is how a value finds its column.
struct TableColumn
{
    int object = -1; // in the detail band
    QString caption;
};

// The band whose each printing is a row of the table: the detail, or, where the detail
// prints nothing (a summary), the innermost group's footer, else its header.
const Band &rowBand(const ReportDefinition &def)
{
    auto hasText = [](const Band &b) {
        for (const ReportObject &o : b.objects)
            if (o.kind == ObjectKind::Text)
                return true;
        return false;
    };
    // With no groups to fall back on, the detail is taken even when it has no text.
    if (hasText(def.detail) || def.groups.isEmpty())
        return def.detail;
    // Walks from the innermost group outwards, trying the footer before the header on each level,
    // since the totals of a summary usually stand in the footer.
    for (auto g = def.groups.crbegin(); g != def.groups.crend(); ++g) {
        if (hasText(g->footer))
            return g->footer;
        if (hasText(g->header))
            return g->header;
    }
    return def.detail;
}

// Group bands of different levels share one kind, so the group number must match as well. Bands of
// a subreport are left out because their kinds and numbers belong to another definition.
bool isRow(const BandInstance &band, const Band &rows)
{
    return band.kind == rows.kind && !band.subreport
            && (rows.kind == BandKind::Detail || band.group == rows.group);
}

const BandInstance *firstRow(const Document &doc, const Band &rows)
{
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands)
            if (isRow(*pb.band, rows))
                return pb.band.get();
    }
    return nullptr;
}

// A detail of several printed lines with labels printed beside its values (the cash
// register: "Currencies in Peso ... 19,906.50"): a form, not a row of a table.
bool isForm(const Band &rows, const QList<int> &objects)
{
    bool labels = false;
    double firstTop = 0;
    bool lines = false;
    for (int k = 0; k < objects.size(); ++k) {
        const ReportObject &o = rows.objects.at(objects.at(k));
        labels = labels || (o.literal && !o.value.Text().trimmed().isEmpty());
        if (k == 0)
            firstTop = o.rect.top();
        else if (qAbs(o.rect.top() - firstTop) >= 3.0)
            lines = true;
    }
    return labels && lines;
}

// A table's columns: the detail's objects left to right, each under the heading printed
// above it.
QList<TableColumn> tableColumns(const ReportDefinition &def, const Band &rows, QList<int> objects)
{
    std::stable_sort(objects.begin(), objects.end(), [&](int a, int b) {
        return rows.objects.at(a).rect.left() < rows.objects.at(b).rect.left();
    });
    QList<TableColumn> columns;
    for (int c = 0; c < objects.size(); ++c)
        columns.append(TableColumn {objects.at(c), captionFor(def, rows.objects.at(objects.at(c)), c)});
    return columns;
}

// A form's columns, in reading order: one per value (a number or a date as the first
// record prints it), captioned by the texts printed on its left on the same line; a text
// that labels no value and is not a fixed label (a reason typed, a name) is a column of
// its own. Fixed texts that label nothing (section headings) are left out.
QList<TableColumn> formColumns(const Document &doc, const ReportDefinition &def,
                               const Band &rows, const QList<int> &objects)
{
    QHash<int, const DrawItem *> printed;
    if (const BandInstance *first = firstRow(doc, rows))
        for (const DrawItem &item : first->items)
            if (item.kind == ObjectKind::Text && item.object >= 0)
                printed.insert(item.object, &item);
    auto isValue = [&](int object) {
        const DrawItem *item = printed.value(object);
        return item && !item->text.isEmpty() && (IsNumeric(item->value) || IsDateValue(item->value));
    };
    // Prefers what the first record printed and falls back on the fixed text of the definition.
    // Line feeds and runs of blanks become single blanks, so the result fits a heading.
    auto textOf = [&](int object) {
        const DrawItem *item = printed.value(object);
        const ReportObject &o = rows.objects.at(object);
        return (item ? item->text : o.literal ? o.value.Text() : QString()).simplified();
    };

    QList<QList<int>> lines; // objects by line, top to bottom, each left to right
    QList<int> byTop = objects;
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
        return rows.objects.at(a).rect.top() < rows.objects.at(b).rect.top();
    });
    double lineTop = 0;
    // Groups the objects into lines by the same 3-point rule as linesOf, but from their places in
    // the definition, which also covers objects the first record did not print.
    for (int object : byTop) {
        const double top = rows.objects.at(object).rect.top();
        if (lines.isEmpty() || top - lineTop >= 3.0) {
            lines.append(QList<int>());
            lineTop = top;
        }
        lines.last().append(object);
    }
    QList<TableColumn> columns;
    for (QList<int> &line : lines) {
        std::stable_sort(line.begin(), line.end(), [&](int a, int b) {
            return rows.objects.at(a).rect.left() < rows.objects.at(b).rect.left();
        });
        // Gathers the texts passed since the last value: "Cash", "in Peso" and then a number give
        // one column with the caption "Cash in Peso".
        QStringList label;
        QList<int> labelObjects;
        for (int object : line) {
            if (!isValue(object)) {
                label.append(textOf(object));
                labelObjects.append(object);
                continue;
            }
            // Empty pieces would leave stray blanks in the caption, and a label made up of nothing
            // else would hide that the value has none and should ask captionFor.
            label.removeAll(QString());
            columns.append(TableColumn {
                    object, label.isEmpty()
                                    ? captionFor(def, rows.objects.at(object), int(columns.size()))
                                    : label.join(QLatin1Char(' '))});
            // Cleared after each value, so a second value on the line is named only by the texts
            // between the two.
            label.clear();
            labelObjects.clear();
        }
        // What is left stands after the line's last value, or is the whole line if it has no
        // value.
        for (int object : labelObjects) {
            const ReportObject &o = rows.objects.at(object);
            if (o.literal)
                continue;
            // "Reasons why undeposited: Late" is headed by its own label.
            const QString text = textOf(object);
            // The colon must have text before it to give a caption; the object's own caption still
            // goes first. If every other name is missing, the first record's text serves as the
            // caption.
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            const QString column = o.value.SingleColumnName();
            columns.append(TableColumn {object, !o.caption.isEmpty() ? o.caption
                                    : colon > 0          ? text.left(colon).trimmed()
                                    : !column.isEmpty()  ? column
                                    : !o.name.isEmpty()  ? o.name
                                                         : text});
        }
    }
    return columns;
}

} // namespace

// Writes one row per printing of the band that rowBand picks, under a line of captions. The
// columns are settled from the definition, and for a form from the first record too, before any
// row is written. All other bands, such as page headers and totals, are passed over.
QByteArray ExportSpreadsheetTable(const Document &doc)
{
    XlsWriter xls;
    if (!doc.definition)
        return xls.Save();
    const ReportDefinition &def = *doc.definition;
    const Band &rows = rowBand(def);
    QList<int> objects;
    for (int i = 0; i < rows.objects.size(); ++i) {
        if (rows.objects.at(i).kind == ObjectKind::Text)
            objects.append(i);
    }
    QList<TableColumn> plan = isForm(rows, objects) ? formColumns(doc, def, rows, objects)
                                                    : tableColumns(def, rows, objects);
    if (plan.size() > XlsWriter::MaxColumns)
        plan.resize(XlsWriter::MaxColumns);
    // Leads from an object to its column. Objects without a column, such as a form's fixed labels,
    // are not in it, so their texts are not written in the rows.
    QHash<int, int> columnOf;
    for (int c = 0; c < plan.size(); ++c)
        columnOf.insert(plan.at(c).object, c);

    int sheet = -1;
    int row = 0;
    const int columns = int(plan.size());
    std::vector<double> widest(size_t(columns), 0.0); // in characters
    for (int c = 0; c < columns; ++c) {
        const ReportObject &o = rows.objects.at(plan.at(c).object);
        // Each width starts from the largest of 6 characters, the object's printed width and its
        // bold caption; the rows can only widen it.
        widest[size_t(c)] = qMax(6.0, qMax(o.rect.width() / kCellDigit,
                                           double(plan.at(c).caption.size()) * 1.1 + 1.5));
    }
    // Each new sheet repeats the captions in row 0, so its data start in row 1.
    auto newSheet = [&] {
        sheet = xls.AddSheet(sheetName(doc, xls.SheetCount()));
        for (int c = 0; c < columns; ++c)
            xls.SetText(sheet, 0, c, plan.at(c).caption, true);
        row = 1;
    };
    // Called before any row is seen, so a report without records still gives a sheet with its
    // captions.
    newSheet();
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page page = doc.PageAt(p);
        for (const PlacedBand &pb : page.bands) {
            const BandInstance &band = *pb.band;
            if (!isRow(band, rows))
                continue;
            if (row >= XlsWriter::MaxRows)
                newSheet();
            for (const DrawItem &item : band.items) {
                const auto it = columnOf.constFind(item.object);
                if (item.kind == ObjectKind::Text && it != columnOf.constEnd()) {
                    putValue(xls, sheet, row, *it, item, false);
                    widest[size_t(*it)] = qMax(widest[size_t(*it)], cellChars(item, false));
                }
            }
            // Moves on even when the band filled no cell, so the rows keep step with the printed
            // records.
            ++row;
        }
    }
    for (int s = 0; s < xls.SheetCount(); ++s) {
        for (int c = 0; c < columns; ++c)
            xls.SetColumnWidth(s, c, widest[size_t(c)]);
    }
    return xls.Save();
}

// Destination and file name are checked before the report is rendered, so a wrong setting fails
// without the cost of the layout. Each problem found here is thrown as a ReportError with a
// message naming the report, the format or the file.
void WriteExport(const Report &report)
{
    const ExportOptions &o = report.ExportOptions();
    const QString label = QFileInfo(report.FileName()).fileName();
    if (o.DestinationType != ExportDestination::DiskFile)
        throw ReportError(errors::Export,
                          QStringLiteral("The report %1 can only be exported to a disk file "
                                         "(destination 1), not to destination %2.")
                                  .arg(label)
                                  .arg(o.DestinationType));
    if (o.DiskFileName.trimmed().isEmpty())
        throw ReportError(errors::Export,
                          QStringLiteral("The export of the report %1 names no file.").arg(label));
    QByteArray content;
    switch (o.FormatType) {
    case ExportFormat::Text:
        content = ExportPlainText(report.RenderOnDemand(o.PageHeadersOnce));
        break;
    case ExportFormat::RichText:
        // RTF has pages of its own, so the option for printing page headers once does not apply
        // here.
        content = ExportRichText(report.RenderOnDemand(false));
        break;
    case ExportFormat::Excel5:
    case ExportFormat::Excel8:
        content = ExportSpreadsheetLayout(report.RenderOnDemand(o.PageHeadersOnce));
        break;
    case ExportFormat::Excel8Tabular:
        // Rendered as one continuous document whatever the options say: the table reads just its
        // row band, so page breaks and repeated headers mean nothing to it.
        content = ExportSpreadsheetTable(report.RenderOnDemand(true));
        break;
    default:
        throw ReportError(
                errors::Export,
                QStringLiteral("The export format %1 is not supported (4, 8, 21, 29 and 30 are).")
                        .arg(o.FormatType));
    }
    // Written beside the target and moved over it: a file of the same name is replaced.
    const QString path = files::ResolvePath(o.DiskFileName);
    QSaveFile file(path);
    // The order matters: each step runs only if the one before succeeded, and a short write counts
    // as a failure. The target is replaced by commit alone, so after a failure an older file of
    // that name is still there unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw ReportError(errors::Export,
                          QStringLiteral("The export file %1 cannot be written: %2.")
                                  .arg(o.DiskFileName, file.errorString()));
}

} // namespace report
