#pragma once

#include "ReportModel.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <memory>

namespace report {

// One drawn thing of a rendered band, in points, relative to the band's top-left corner.
struct DrawItem
{
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;
    QString text; // the formatted text
    QVariant value; // the value before formatting (numbers and dates for spreadsheets)
    QString format; // the object's picture
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    const FontSpec *font = nullptr; // owned by the report definition
    double lineWidth = 0;
    QColor lineColor;
    QColor fill;
    QImage image;
    int object = -1; // the object's position in its band (the table export's column)
};

// One band as printed once: its height (grown to fit) and what it draws.
struct BandInstance
{
    BandKind kind = BandKind::Detail;
    int group = -1;
    bool subreport = false; // a band of a subreport, placed inside its host band
    double height = 0;
    QList<DrawItem> items;
};

struct PlacedBand
{
    double x = 0; // from the page's left margin
    double y = 0; // from the page's top margin
    std::shared_ptr<const BandInstance> band;
};

struct Page
{
    QList<PlacedBand> bands;
};

// A group header in the group tree: where it first prints.
struct GroupTreeEntry
{
    int level = 0;
    QString caption;
    int page = 0;
    double y = 0;
};

// Lays pages out when they are asked for (a document laid out on demand), finding the
// page breaks only as far as the pages asked for.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual Page LayOut(int page) = 0;
    // Whether the page exists: its break and those before it are found.
    virtual bool Has(int page) = 0;
    // Finds the breaks of `pages` more pages (0: all of them); true when all are known.
    virtual bool FindMore(int pages) = 0;
    virtual bool Complete() const = 0;
    virtual int Found() const = 0; // pages whose breaks are known
    virtual const QList<GroupTreeEntry> &Groups() const = 0; // of the pages found
};

// A rendered report. Continuous documents (the text and spreadsheet exports with page
// headers once) have one page of unlimited length; laid out on demand, that page comes
// in parts of a few hundred bands (the page header in the first, the footer in the last).
//
// A document either holds its pages (`pages` and `groups`, as Report::Render gives them)
// or lays each out when it is asked for (Report::RenderOnDemand: the pages are not kept,
// and the page breaks are found only as far as the pages asked for), so a long report
// shows its first page at once and prints and exports one page at a time. Read pages
// with HasPage() and PageAt(), which serve both; PageCount() and Groups() find every page
// break first. A page laid out before the count is known prints the count of the pages
// found so far: what prints and exports asks for the count first.
struct Document
{
    QSizeF pageSize;
    QMarginsF margins;
    double charWidth = 6;
    double lineHeight = 12;
    bool continuous = false;
    QList<Page> pages;
    QList<GroupTreeEntry> groups;
    std::shared_ptr<const ReportDefinition> definition; // keeps the fonts alive
    std::shared_ptr<PageSource> source; // on demand: lays out the pages not held

    int PageCount() const
    {
        if (!source)
            return int(pages.size());
        source->FindMore(0);
        return source->Found();
    }
    bool HasPage(int page) const
    {
        return page >= 0 && (source ? source->Has(page) : page < pages.size());
    }
    bool PageCountKnown() const { return !source || source->Complete(); }
    // The pages found so far (all of them once the count is known).
    int PagesFound() const { return source ? source->Found() : int(pages.size()); }
    // Finds the breaks of a few more pages; true when the count is known.
    bool FindMorePages(int count) const { return !source || source->FindMore(qMax(1, count)); }
    const QList<GroupTreeEntry> &Groups() const
    {
        if (!source)
            return groups;
        source->FindMore(0);
        return source->Groups();
    }
    Page PageAt(int page) const
    {
        if (!HasPage(page))
            return Page();
        return page < pages.size() ? pages.at(page) : source->LayOut(page);
    }
};

} // namespace report
