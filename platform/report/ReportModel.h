#pragma once

#include "Expression.h"
#include "Value.h"

#include "platform/db/ProcedureCall.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <memory>

namespace report {

// What a report file declares, as read. Lengths are in points (1/72 inch).

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

enum class ObjectKind { Text, Line, Box, Image, Subreport };

// A subreport parameter filled from the host: the subreport prints once per host row
// with the value of `value` there.
struct SubreportLink
{
    QString parameter;
    Expression value;
};

struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QString caption; // heading of the object's column in the table export
    QRectF rect; // within its band; for a line, from top-left to bottom-right
    Expression value;
    bool literal = false; // literal text (the value is constant)
    QString format;
    Qt::Alignment align = Qt::AlignLeft;
    FontSpec font;
    bool wrap = false;
    bool grow = false; // the band grows to show all wrapped lines
    double lineWidth = 0.5;
    QColor lineColor = Qt::black;
    QColor fill; // invalid: no fill
    QImage image;
    QString subreport; // name of the subreport placed here
    QList<SubreportLink> links;
    Expression suppress;
};

enum class BandKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

struct Band
{
    BandKind kind = BandKind::Detail;
    int group = -1; // for group headers and footers: the group's level, 0 outermost
    double height = 0;
    bool present = false; // declared in the file
    Expression suppress;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QList<ReportObject> objects;
};

struct GroupDef
{
    QString name;
    Expression key;
    bool descending = false;
    bool keepOrder = false; // the data's own order: no sorting
    Band header;
    Band footer;
};

struct ProcedureArg
{
    db::ValueKind kind = db::ValueKind::Text;
    Expression value;
    QString format; // text form of a date or number value
};

struct TableDef
{
    QString name;
    QString location; // "database.owner.table"
    bool procedure = false; // a stored procedure: called with args, its first result is the data
    QList<ProcedureArg> args;
};

struct ParameterDef
{
    QString name;
    ValueType type = ValueType::Text;
    QVariant defaultValue; // already of the type
};

struct FormulaDef
{
    QString name;
    Expression expr;
};

struct PageSetup
{
    QSizeF size {612, 792}; // letter, portrait, in points
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins {36, 36, 36, 36};
    QString printer;
    // Character cell of the plain-text export.
    double charWidth = 6;
    double lineHeight = 12;

    // The page as it prints: size with the orientation applied.
    QSizeF orientedSize() const
    {
        const bool landscape = orientation == QPageLayout::Landscape;
        return landscape == (size.width() > size.height()) ? size : size.transposed();
    }
};

// An aggregate of the report: level -1 is the whole report, 0.. a group level (for a
// running aggregate, the group that restarts it).
struct AggregateSpec
{
    AggregateFunction function = AggregateFunction::Sum;
    const ExprNode *argument = nullptr;
    int level = -1;
    AggregateMode mode = AggregateMode::Group;
};

struct ReportDefinition
{
    QString name;
    QString fileName; // the file it was read from
    QString title; // summary texts as the file has them
    QString subject;
    PageSetup page;
    QList<TableDef> tables;
    QList<ParameterDef> parameters;
    QString sql; // the data query, or
    QString dataTable; // the procedure table whose result is the data
    bool hasData = false; // false: the detail prints once, with no fields
    QList<FormulaDef> formulas;
    Band reportHeader;
    Band pageHeader;
    QList<GroupDef> groups;
    Band detail;
    Band pageFooter;
    Band reportFooter;
    QList<std::shared_ptr<ReportDefinition>> subreports;
    QList<AggregateSpec> aggregates;
};

} // namespace report
