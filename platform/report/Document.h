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

// Lays pages out when they are asked for (a document laid out on demand).
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual Page LayOut(int page) = 0;
};

// A rendered report. Continuous documents (the text and spreadsheet exports with page
// headers once) have one page of unlimited length; laid out on demand, that page comes
// in parts of a few hundred bands (the page header in the first, the footer in the last).
//
// A document either holds its pages (`pages`, as Report::Render gives them) or lays each
// out when it is asked for (Report::RenderOnDemand: the page breaks are known, the pages
// are not kept), so a long report shows, prints and exports one page at a time. Read
// pages with PageCount() and PageAt(), which serve both.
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
    int sourcePages = 0;

    int PageCount() const { return source ? sourcePages : int(pages.size()); }
    Page PageAt(int page) const
    {
        if (page < 0 || page >= PageCount())
            return Page();
        return page < pages.size() ? pages.at(page) : source->LayOut(page);
    }
};

} // namespace report
