/*
 * Turns the XML text of a report file into a ReportDefinition in one forward pass over a stream
 * reader. Each element has a method that checks its attributes, stores them and consumes the
 * element to its end tag, while fonts are handed down from report to band to text. References that
 * may point forward in the file, such as a procedure table, a placed subreport or an aggregate's
 * group, are checked once the elements they depend on have been read. The first problem ends the
 * reading with a ReportError, so a caller gets a complete definition or none.
 */
#include "ReportReader.h"

#include "ReportError.h"

#include "platform/files/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <functional>

namespace report {

namespace {

// Reads one file. An <include> creates another Reader for the parts file, one level deeper, and
// that one fills the definition of the including report through a callback. Errors and relative
// paths inside a part therefore refer to the parts file, not to the file that includes it.
class Reader
{
public:
    Reader(const QByteArray &xml, const QString &fileName, int depth = 0)
        : m_xml(xml)
        , m_fileName(fileName)
        , m_depth(depth)
    {
    }

    std::shared_ptr<ReportDefinition> read()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Skips what may precede the root, such as the XML declaration and comments. The first
            // start element decides: it is the report or the file is refused.
            if (m_xml.isStartElement()) {
                if (m_xml.name() != QLatin1String("report"))
                    fail(QStringLiteral("the root element must be <report>, not <%1>")
                                 .arg(m_xml.name()));
                // A default FontSpec starts the inheritance, so a report that names no font prints
                // in Arial 10 black.
                FontSpec font;
                auto def = readReport(font);
                checkEnd();
                // Runs once, on the main report, after everything is read: an aggregate may name a
                // group that stands further down the file. It descends into the subreports itself,
                // so readReport must not call it too, or their aggregates would be numbered twice.
                resolveAggregates(*def);
                return def;
            }
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        fail(QStringLiteral("the file holds no <report> element"));
    }

private:
    // Adds the file and the line the reader has reached. Being noreturn, it lets value-returning
    // methods end on a call to it, as read and flag do.
    [[noreturn]] void fail(const QString &why) const
    {
        throw ReportError(errors::BadFile,
                          QStringLiteral("The report file %1 cannot be read: line %2: %3.")
                                  .arg(m_fileName)
                                  .arg(m_xml.lineNumber())
                                  .arg(why));
    }

    // Reads on past </report>, so that a malformed remainder is still an error. A premature end is
    // let pass here because readReport has already refused a file that breaks off inside the
    // report.
    void checkEnd()
    {
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            fail(m_xml.errorString());
    }

    // Refuses an attribute the element does not take (a typo such as algn= would
    // otherwise pass unnoticed).
    void allow(std::initializer_list<const char *> names, bool font = false) const
    {
        // The font attributes count as known only when the caller passes font = true, as reports,
        // bands and texts do. On a <line>, for instance, bold= is refused, while color= passes
        // because the line lists it itself.
        static const char *const fontNames[]
                = {"font", "font-size", "bold", "italic", "underline", "color"};
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            bool known = false;
            for (const char *n : names)
                known = known || a.name() == QLatin1String(n);
            for (const char *n : fontNames)
                known = known || (font && a.name() == QLatin1String(n));
            if (!known)
                fail(QStringLiteral("<%1> has no attribute %2=").arg(m_xml.name(), a.name()));
        }
    }

    // An absent attribute and an empty one both give an empty string; where the difference
    // matters, callers ask has(). Attributes belong to the start element the reader stands on, so
    // they must be read before moving to children or text.
    QString attr(const char *name) const
    {
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }
    bool has(const char *name) const
    {
        return m_xml.attributes().hasAttribute(QLatin1String(name));
    }

    double length(const char *name, double fallback) const
    {
        if (!has(name))
            return fallback;
        return parseLength(attr(name), name);
    }

    // Gives points. "10mm" is 10 * 72 / 25.4, about 28.35; "0.5in" is 36; "240tw" is 240 / 20 =
    // 12; a bare "12" keeps the factor 1 and stays 12. Negative numbers are refused, but zero
    // passes, so callers that need a real size check for it themselves.
    double parseLength(QString t, const char *what) const
    {
        t = t.trimmed().toLower();
        double factor = 1;
        static const struct
        {
            const char *unit;
            double points;
        } units[] = {{"pt", 1}, {"in", 72}, {"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"tw", 1.0 / 20}};
        // No unit is the ending of another, so the order of the table does not matter. The number
        // is trimmed again after the unit is cut off, which allows "10 mm".
        for (const auto &u : units) {
            if (t.endsWith(QLatin1String(u.unit))) {
                factor = u.points;
                t.chop(int(qstrlen(u.unit)));
                break;
            }
        }
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        if (!ok || v < 0)
            fail(QStringLiteral("%1=\"%2\" is not a length (such as 12pt, 0.5in, 10mm)")
                         .arg(QLatin1String(what), attr(what)));
        return v * factor;
    }

    // The fallback applies only when the attribute is absent. One that is present but empty, such
    // as wrap="", is an error.
    bool flag(const char *name, bool fallback = false) const
    {
        if (!has(name))
            return fallback;
        const QString v = attr(name).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("0"))
            return false;
        fail(QStringLiteral("%1=\"%2\" must be true or false")
                     .arg(QLatin1String(name), attr(name)));
    }

    // QColor's own text forms are accepted, such as "#ff0000" or "red". The fallback is returned
    // unchecked, so it may be the invalid colour that stands for no fill.
    QColor color(const char *name, const QColor &fallback) const
    {
        if (!has(name))
            return fallback;
        const QColor c = QColor::fromString(attr(name).trimmed());
        if (!c.isValid())
            fail(QStringLiteral("%1=\"%2\" is not a colour").arg(QLatin1String(name), attr(name)));
        return c;
    }

    Expression expression(const QString &text)
    {
        // A parse error knows the formula but not where it stands. Raising it again through fail
        // adds the file and line and turns its number into BadFile.
        try {
            return Expression::Parse(text);
        } catch (const ReportError &e) {
            fail(e.Description());
        }
    }

    Expression optionalExpr(const char *name)
    {
        return has(name) ? expression(attr(name)) : Expression();
    }

    // Joins the text of nested elements too and leaves the reader on the end tag, so the caller
    // must not skip the element afterwards.
    QString readText() { return m_xml.readElementText(QXmlStreamReader::IncludeChildElements); }

    // Raises an error rather than skipping: an element the format does not know makes the whole
    // file unreadable instead of silently missing from the print.
    [[noreturn]] void skipUnknown()
    {
        fail(QStringLiteral("unknown element <%1>").arg(m_xml.name()));
    }

    // Starts from the enclosing font and changes only what the element names. With a bold band
    // font at size 12, a text with bold="false" prints at size 12, not bold.
    FontSpec readFont(const FontSpec &base) const
    {
        FontSpec f = base;
        if (has("font"))
            f.family = attr("font");
        if (has("font-size")) {
            bool ok = false;
            f.size = attr("font-size").toDouble(&ok);
            if (!ok || f.size <= 0)
                fail(QStringLiteral("font-size=\"%1\" is not a size in points")
                             .arg(attr("font-size")));
        }
        f.bold = flag("bold", f.bold);
        f.italic = flag("italic", f.italic);
        f.underline = flag("underline", f.underline);
        f.color = color("color", f.color);
        return f;
    }

    // Reads the main report and, through <subreports>, the nested ones, which start from the font
    // of the report around them. The reader must stand on the <report> start tag.
    std::shared_ptr<ReportDefinition> readReport(const FontSpec &inherited)
    {
        allow({"name"}, true);
        auto def = std::make_shared<ReportDefinition>();
        def->fileName = m_fileName;
        def->name = attr("name");
        const FontSpec font = readFont(inherited);
        // This loop, like the others of its kind, relies on each child handler leaving the reader
        // on that child's end tag. A handler that stopped earlier would make the next call take a
        // grandchild for a sibling.
        while (m_xml.readNextStartElement())
            readReportChild(*def, font);
        // readNextStartElement returns false both at the end tag and on broken XML, so the two are
        // told apart here. Without this check a truncated file would pass as a shorter report.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // Checked after all children because <data> may stand before <tables>. Only a table marked
        // as a procedure counts: naming a plain table fails as if it were not there.
        if (!def->dataTable.isEmpty()) {
            bool found = false;
            for (const TableDef &t : def->tables)
                found = found
                        || (t.procedure
                            && t.name.compare(def->dataTable, Qt::CaseInsensitive) == 0);
            if (!found)
                fail(QStringLiteral("<data table=\"%1\"> names no procedure table")
                             .arg(def->dataTable));
        }
        // Also left until the end, since the bands may come before the <subreports> that define
        // what they place.
        for (const Band *b : {&def->reportHeader, &def->pageHeader, &def->detail, &def->pageFooter,
                              &def->reportFooter}) {
            checkSubreports(*b, *def);
        }
        for (const GroupDef &g : def->groups) {
            checkSubreports(g.header, *def);
            checkSubreports(g.footer, *def);
        }
        return def;
    }

    void readReportChild(ReportDefinition &def, const FontSpec &font)
    {
        // The name refers to the reader's current token, so it is compared before any branch moves
        // the reader on.
        const auto n = m_xml.name();
        if (n == QLatin1String("summary")) {
            allow({"title", "subject"});
            def.title = attr("title");
            def.subject = attr("subject");
            m_xml.skipCurrentElement();
        } else if (n == QLatin1String("page")) {
            readPage(def.page);
        } else if (n == QLatin1String("tables")) {
            allow({});
            readTables(def);
        } else if (n == QLatin1String("parameters")) {
            allow({});
            readParameters(def);
        } else if (n == QLatin1String("data")) {
            allow({"table"});
            // Set as soon as the element appears; without <data> the definition keeps false and
            // the detail prints once with no fields.
            def.hasData = true;
            def.dataTable = attr("table");
            def.sql = readText().trimmed();
            if (def.dataTable.isEmpty() && def.sql.isEmpty())
                fail(QStringLiteral("<data> needs a query or table=\"...\""));
        } else if (n == QLatin1String("formulas")) {
            allow({});
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != QLatin1String("formula"))
                    skipUnknown();
                allow({"name"});
                FormulaDef f;
                f.name = attr("name");
                if (f.name.isEmpty())
                    fail(QStringLiteral("a <formula> needs a name"));
                // Parsed while the reader is still at this formula, so a mistake in it is reported
                // at its own line.
                f.expr = expression(readText());
                def.formulas.append(f);
            }
        } else if (n == QLatin1String("report-header")) {
            readBand(def.reportHeader, BandKind::ReportHeader, -1, font, def);
        } else if (n == QLatin1String("page-header")) {
            readBand(def.pageHeader, BandKind::PageHeader, -1, font, def);
        } else if (n == QLatin1String("group")) {
            readGroup(def, font);
        } else if (n == QLatin1String("detail")) {
            readBand(def.detail, BandKind::Detail, -1, font, def);
        } else if (n == QLatin1String("page-footer")) {
            readBand(def.pageFooter, BandKind::PageFooter, -1, font, def);
        } else if (n == QLatin1String("report-footer")) {
            readBand(def.reportFooter, BandKind::ReportFooter, -1, font, def);
        } else if (n == QLatin1String("subreports")) {
            allow({});
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != QLatin1String("report"))
                    skipUnknown();
                // The same reader goes on into the nested report, which may hold subreports of its
                // own. Its name is required because bands and OpenSubreport find it by name.
                auto sub = readReport(font);
                if (sub->name.isEmpty())
                    fail(QStringLiteral("a subreport needs a name"));
                def.subreports.append(sub);
            }
        } else if (n == QLatin1String("include")) {
            allow({"file", "part"});
            // The part's elements go into the including report's definition with that report's
            // font. They run on r, the parts file's reader, which is the one standing on them.
            include([&](Reader &r) { r.readReportChild(def, font); });
        } else {
            skipUnknown();
        }
    }

    // <include file="..." part="..."/>: the elements of a named <part> of a parts file
    // stand here, as if written in place; in a band, objects move by x and y.
    void include(const std::function<void(Reader &)> &element)
    {
        const QString file = attr("file");
        const QString part = attr("part");
        if (file.isEmpty() || part.isEmpty())
            fail(QStringLiteral("an <include> needs file=\"...\" and part=\"...\""));
        // The main file has depth 0, so a chain of eight parts files is accepted and the ninth
        // refused. A part that includes itself ends here instead of recursing without limit.
        if (m_depth >= 8)
            fail(QStringLiteral("<include> of %1 nests too deep").arg(file));
        QString path = file;
        // A relative name starts from the folder of the file that holds the <include>, which for a
        // nested include is the parts file. Backslashes are turned into slashes for this test
        // only, because QFileInfo takes them for separators on Windows alone.
        if (QFileInfo(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))).isRelative())
            path = QFileInfo(m_fileName).absolutePath() + QLatin1Char('/') + file;
        path = files::ResolvePath(path);
        QFile f(path);
        if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the parts file %1 cannot be opened").arg(file));
        Reader parts(f.readAll(), path, m_depth + 1);
        if (!parts.readPart(part, element))
            fail(QStringLiteral("the parts file %1 has no part \"%2\"").arg(file, part));
        // Comes last because fail and the attributes need the reader on the <include> tag. It then
        // moves to the end tag, as the caller's loop expects.
        m_xml.skipCurrentElement();
    }

    // Calls element for each child of the first part with that name, ignoring letter case, and
    // returns false when there is none. The callback must consume the element it is given.
    bool readPart(const QString &name, const std::function<void(Reader &)> &element)
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("parts"))
            fail(QStringLiteral("the root element of a parts file must be <parts>"));
        allow({});
        bool found = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("part"))
                skipUnknown();
            allow({"name"});
            // After a match, later parts of the same name are skipped too. The file is still read
            // to its end, so broken XML behind the wanted part is an error as well.
            if (found || attr("name").compare(name, Qt::CaseInsensitive) != 0) {
                m_xml.skipCurrentElement();
                continue;
            }
            found = true;
            while (m_xml.readNextStartElement())
                element(*this);
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return found;
    }

    // Requires each subreport placed in the band to be defined in this report, and each link to
    // name one of its parameters. Both names are compared without regard to case. A subreport
    // defined only inside another subreport does not count.
    void checkSubreports(const Band &band, const ReportDefinition &def)
    {
        for (const ReportObject &o : band.objects) {
            if (o.kind != ObjectKind::Subreport)
                continue;
            const ReportDefinition *sub = nullptr;
            for (const auto &s : def.subreports) {
                if (s->name.compare(o.subreport, Qt::CaseInsensitive) == 0)
                    sub = s.get();
            }
            for (const SubreportLink &l : o.links) {
                bool known = false;
                // With no subreport found the loop runs over an empty list, and the missing
                // subreport is reported below instead of its links.
                for (const ParameterDef &p : sub ? sub->parameters : QList<ParameterDef>())
                    known = known || p.name.compare(l.parameter, Qt::CaseInsensitive) == 0;
                if (sub && !known)
                    fail(QStringLiteral("the subreport %1 has no parameter %2 to link")
                                 .arg(o.subreport, l.parameter));
            }
            const bool found = sub != nullptr;
            if (!found)
                fail(QStringLiteral(
                             "the band places a subreport \"%1\" that <subreports> does not define")
                             .arg(o.subreport));
        }
    }

    void readPage(PageSetup &page)
    {
        allow({"size", "width", "height", "orientation", "margins", "margin-left", "margin-top",
               "margin-right", "margin-bottom", "printer", "text-char-width", "text-line-height"});
        // Named sizes are portrait, and orientation is applied later by orientedSize. No size
        // means letter; "custom" has no measures of its own, so width and height become
        // compulsory.
        const QString size = attr("size").trimmed().toLower();
        if (size.isEmpty() || size == QLatin1String("letter"))
            page.size = QSizeF(612, 792);
        else if (size == QLatin1String("legal"))
            page.size = QSizeF(612, 1008);
        else if (size == QLatin1String("a4"))
            page.size = QSizeF(595.28, 841.89);
        else if (size == QLatin1String("a5"))
            page.size = QSizeF(419.53, 595.28);
        else if (size != QLatin1String("custom"))
            fail(QStringLiteral("size=\"%1\" must be letter, legal, a4, a5 or custom")
                         .arg(attr("size")));
        if (size == QLatin1String("custom") && (!has("width") || !has("height")))
            fail(QStringLiteral("a custom page needs width and height"));
        // Width and height override the named size one at a time: width="300" without a size gives
        // 300 by 792.
        page.size
                = QSizeF(length("width", page.size.width()), length("height", page.size.height()));
        if (page.size.width() <= 0 || page.size.height() <= 0)
            fail(QStringLiteral("the page has no size"));
        const QString o = attr("orientation").trimmed().toLower();
        if (o == QLatin1String("landscape"))
            page.orientation = QPageLayout::Landscape;
        else if (o.isEmpty() || o == QLatin1String("portrait"))
            page.orientation = QPageLayout::Portrait;
        else
            fail(QStringLiteral("orientation=\"%1\" must be portrait or landscape")
                         .arg(attr("orientation")));
        // The common margin fills in for the sides not given: margins="18" margin-left="72" gives
        // 72 on the left and 18 elsewhere.
        const double all = length("margins", 36);
        page.margins = QMarginsF(length("margin-left", all), length("margin-top", all),
                                 length("margin-right", all), length("margin-bottom", all));
        page.printer = attr("printer").trimmed();
        page.charWidth = length("text-char-width", page.charWidth);
        page.lineHeight = length("text-line-height", page.lineHeight);
        if (page.charWidth <= 0 || page.lineHeight <= 0)
            fail(QStringLiteral("the text cell must have a size"));
        // The margins must fit the page as it prints. Letter in landscape is 792 by 612, so a top
        // margin of 300 and a bottom one of 312 use up its height and are refused, while portrait
        // would leave 180 points.
        const QSizeF s = page.orientedSize();
        if (page.margins.left() + page.margins.right() >= s.width()
            || page.margins.top() + page.margins.bottom() >= s.height())
            fail(QStringLiteral("the margins leave no room on the page"));
        m_xml.skipCurrentElement();
    }

    void readTables(ReportDefinition &def)
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("table"))
                skipUnknown();
            allow({"name", "location", "procedure"});
            // The table's own attributes are taken before the <arg> children are read, as the
            // reader then stands on those instead.
            TableDef t;
            t.name = attr("name");
            t.location = attr("location").trimmed();
            t.procedure = flag("procedure");
            if (t.name.isEmpty())
                fail(QStringLiteral("a <table> needs a name"));
            // The runner re-points a table by replacing what stands before the first ".".
            if (!t.location.contains(QLatin1Char('.')))
                fail(QStringLiteral(
                             "the location \"%1\" of table %2 must read database.owner.table")
                             .arg(t.location, t.name));
            while (m_xml.readNextStartElement()) {
                // Arguments are accepted only under a procedure table; under a plain one <arg> is
                // an unknown element. They are kept in file order.
                if (m_xml.name() != QLatin1String("arg") || !t.procedure)
                    skipUnknown();
                allow({"type", "value", "format"});
                ProcedureArg a;
                const QString type = attr("type").trimmed().toLower();
                if (type == QLatin1String("number"))
                    a.kind = db::ValueKind::Number;
                else if (type.isEmpty() || type == QLatin1String("text"))
                    a.kind = db::ValueKind::Text;
                else
                    fail(QStringLiteral("an <arg> type must be text or number"));
                a.value = expression(attr("value"));
                a.format = attr("format");
                t.args.append(a);
                m_xml.skipCurrentElement();
            }
            def.tables.append(t);
        }
    }

    void readParameters(ReportDefinition &def)
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("parameter"))
                skipUnknown();
            allow({"name", "type", "default"});
            ParameterDef p;
            p.name = attr("name");
            if (p.name.isEmpty())
                fail(QStringLiteral("a <parameter> needs a name"));
            // A missing or empty type means text.
            const auto type = ValueTypeFromName(attr("type").isEmpty() ? QStringLiteral("text")
                                                                       : attr("type"));
            if (!type)
                fail(QStringLiteral(
                             "parameter %1: type=\"%2\" must be text, number, currency, integer, "
                             "boolean, date or datetime")
                             .arg(p.name, attr("type")));
            p.type = *type;
            // The default is converted while reading, so a bad one is refused when the file is
            // opened rather than at printing. ParameterField::Value can then return it without
            // converting it.
            const auto d
                    = ConvertTo(has("default") ? QVariant(attr("default")) : QVariant(), p.type);
            if (!d)
                fail(QStringLiteral("parameter %1: the default \"%2\" is not a %3 value")
                             .arg(p.name, attr("default"), ValueTypeName(p.type)));
            p.defaultValue = *d;
            // Names that differ only in case count as duplicates, because ParameterFieldByName
            // ignores case and returns the first match.
            for (const ParameterDef &q : def.parameters) {
                if (q.name.compare(p.name, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("parameter %1 is declared twice").arg(p.name));
            }
            def.parameters.append(p);
            m_xml.skipCurrentElement();
        }
    }

    void readGroup(ReportDefinition &def, const FontSpec &font)
    {
        allow({"field", "key", "name", "order"});
        GroupDef g;
        // The count before this group is appended is its level: the first <group> in the file gets
        // 0 and is the outermost, the next gets 1.
        const int level = int(def.groups.size());
        g.name = attr("name");
        // A field is a short form of a key: field="Ward" becomes the expression [Ward]. When both
        // are given, the field is used.
        if (has("field"))
            g.key = expression(QLatin1Char('[') + attr("field") + QLatin1Char(']'));
        else if (has("key"))
            g.key = expression(attr("key"));
        else
            fail(QStringLiteral("a <group> needs field=\"...\" or key=\"...\""));
        // Aggregates name their group by this text, so an unnamed group on field="Ward" can be
        // named as Ward in a formula.
        if (g.name.isEmpty())
            g.name = has("field") ? attr("field") : attr("key");
        const QString order = attr("order").trimmed().toLower();
        if (order == QLatin1String("descending"))
            g.descending = true;
        else if (order == QLatin1String("original"))
            g.keepOrder = true;
        else if (!order.isEmpty() && order != QLatin1String("ascending"))
            fail(QStringLiteral("order=\"%1\" must be ascending, descending or original")
                         .arg(attr("order")));
        g.header.kind = BandKind::GroupHeader;
        g.footer.kind = BandKind::GroupFooter;
        g.header.group = g.footer.group = level;
        def.groups.append(g);
        // Refers to the element inside the list, so that the bands read below land in the
        // definition and not in the local copy. No group may be appended while it is in use, as
        // that could move the elements.
        GroupDef &added = def.groups.last();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("group-header"))
                readBand(added.header, BandKind::GroupHeader, level, font, def);
            else if (m_xml.name() == QLatin1String("group-footer"))
                readBand(added.footer, BandKind::GroupFooter, level, font, def);
            else
                skipUnknown();
        }
    }

    void readBand(Band &band, BandKind kind, int group, const FontSpec &reportFont,
                  ReportDefinition &def)
    {
        // The flag is set below on the first reading, so a band declared again, whether in the
        // file or through an include, is refused rather than merged.
        if (band.present)
            fail(QStringLiteral("<%1> appears twice").arg(m_xml.name()));
        allow({"height", "suppress", "new-page-before", "new-page-after"}, true);
        band.kind = kind;
        band.group = group;
        band.present = true;
        // A declared band without a height gets 14 points, while an undeclared one keeps the 0 of
        // Band.
        band.height = length("height", 14);
        band.suppress = optionalExpr("suppress");
        band.newPageBefore = flag("new-page-before");
        band.newPageAfter = flag("new-page-after");
        const FontSpec font = readFont(reportFont);
        while (m_xml.readNextStartElement())
            readBandChild(band, font, def, QPointF());
    }

    void readBandChild(Band &band, const FontSpec &font, ReportDefinition &def, QPointF offset)
    {
        if (m_xml.name() == QLatin1String("include")) {
            allow({"file", "part", "x", "y"});
            // Offsets add up through nested includes. With x="100" on the outer include and x="20"
            // on the inner one, a text at x="5" ends up at 125.
            const QPointF at = offset + QPointF(length("x", 0), length("y", 0));
            include([&](Reader &r) { r.readBandChild(band, font, def, at); });
            return;
        }
        ReportObject o = readObject(font, def);
        // Moves the object after it is read, so every kind, lines included, shifts as a whole
        // without knowing about includes.
        o.rect.translate(offset);
        band.objects.append(o);
    }

    // Place and size shared by the kinds that have a rectangle. An element without attributes sits
    // at the band's top left, 72 points wide, with the height its kind passes in.
    QRectF box(double defaultHeight) const
    {
        return QRectF(length("x", 0), length("y", 0), length("width", 72),
                      length("height", defaultHeight));
    }

    ReportObject readObject(const FontSpec &bandFont, ReportDefinition &)
    {
        ReportObject o;
        // These three are read before the kind is known and so before allow has checked the
        // element; each kind then lists them among its attributes.
        o.name = attr("name");
        o.caption = attr("caption");
        o.suppress = optionalExpr("suppress");
        const auto n = m_xml.name();
        if (n == QLatin1String("text")) {
            allow({"name", "caption", "suppress", "x", "y", "width", "height", "format", "align",
                   "wrap", "grow", "value", "field", "parameter", "summary"},
                  true);
            o.kind = ObjectKind::Text;
            o.font = readFont(bandFont);
            // The font must be read first, as the default height follows from it: size 10 gives 10
            // * 1.4 = 14 points, the same as a band's default height.
            o.rect = box(o.font.size * 1.4);
            o.format = attr("format");
            const QString align = attr("align").trimmed().toLower();
            if (align == QLatin1String("right"))
                o.align = Qt::AlignRight;
            else if (align == QLatin1String("center") || align == QLatin1String("centre"))
                o.align = Qt::AlignHCenter;
            else if (align == QLatin1String("justify"))
                o.align = Qt::AlignJustify;
            else if (!align.isEmpty() && align != QLatin1String("left"))
                fail(QStringLiteral("align=\"%1\" must be left, center, right or justify")
                             .arg(attr("align")));
            o.wrap = flag("wrap");
            o.grow = flag("grow");
            // A band can grow only by showing wrapped lines, so grow switches wrap on, even over
            // wrap="false".
            if (o.grow)
                o.wrap = true;
            // Counts the attributes that supply a value. Each one present overwrites o.value,
            // which does no harm because more than one is refused below.
            int sources = 0;
            if (has("value")) {
                o.value = expression(attr("value"));
                ++sources;
            }
            if (has("field")) {
                o.value = expression(QLatin1Char('[') + attr("field") + QLatin1Char(']'));
                if (o.name.isEmpty())
                    o.name = attr("field");
                ++sources;
            }
            if (has("parameter")) {
                // Quotes in the name are doubled to keep them inside the string of the formula:
                // the parameter A"B becomes param("A""B").
                o.value = expression(
                        QStringLiteral("param(\"%1\")")
                                .arg(attr("parameter")
                                             .replace(QLatin1Char('"'), QStringLiteral("\"\""))));
                ++sources;
            }
            if (has("summary")) {
                const QString s = attr("summary").trimmed().toLower();
                if (s != QLatin1String("title") && s != QLatin1String("subject"))
                    fail(QStringLiteral("summary=\"%1\" must be title or subject")
                                 .arg(attr("summary")));
                // The formula calls title() or subject() instead of copying the text, because the
                // program can change both after the report is opened.
                o.value = expression(s + QStringLiteral("()"));
                ++sources;
            }
            // Read after the last attribute, since it moves the reader to the end tag. It is
            // needed in every case, as it is also what consumes the element.
            const QString content = readText();
            if (sources > 1)
                fail(QStringLiteral("a <text> takes one of value, field, parameter and summary"));
            // With no source attribute the content is the text itself, kept untrimmed, so leading
            // blanks count; an empty <text/> is an empty literal. With one, only white space is
            // allowed inside.
            if (sources == 0) {
                o.literal = true;
                o.value = Expression::Literal(content);
            } else if (!content.trimmed().isEmpty()) {
                fail(QStringLiteral("a <text> with a value has no text of its own"));
            }
            return o;
        }
        if (n == QLatin1String("line")) {
            allow({"name", "caption", "suppress", "x1", "y1", "x2", "y2", "line-width", "color"});
            o.kind = ObjectKind::Line;
            // Missing end points repeat the start, so x1="10" y1="5" x2="200" is a horizontal
            // line. The rectangle carries the two ends as given and may have a zero or negative
            // side. Normalising it would turn a line rising from (0,10) to (100,0) into a falling
            // one.
            const double x1 = length("x1", 0), y1 = length("y1", 0);
            o.rect = QRectF(QPointF(x1, y1), QPointF(length("x2", x1), length("y2", y1)));
            o.lineWidth = length("line-width", 0.5);
            o.lineColor = color("color", Qt::black);
            m_xml.skipCurrentElement();
            return o;
        }
        if (n == QLatin1String("box")) {
            allow({"name", "caption", "suppress", "x", "y", "width", "height", "line-width",
                   "color", "fill"});
            o.kind = ObjectKind::Box;
            o.rect = box(14);
            o.lineWidth = length("line-width", 0.5);
            o.lineColor = color("color", Qt::black);
            // The invalid default colour marks a box without a fill, which black or white could
            // not express.
            o.fill = color("fill", QColor());
            m_xml.skipCurrentElement();
            return o;
        }
        if (n == QLatin1String("image")) {
            allow({"name", "caption", "suppress", "x", "y", "width", "height", "file"});
            o.kind = ObjectKind::Image;
            o.rect = box(72);
            const QString file = attr("file");
            // Read even when a file is named, because this is what moves the reader to the end
            // tag. The file then takes precedence over the text.
            const QString content = readText().trimmed();
            if (!file.isEmpty()) {
                QString path = file;
                // Works as for <include>: a relative picture is looked up beside the file that
                // holds the element, so a logo can lie next to its parts file.
                if (QFileInfo(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')))
                            .isRelative())
                    path = QFileInfo(m_fileName).absolutePath() + QLatin1Char('/') + file;
                path = files::ResolvePath(path);
                if (!o.image.load(path))
                    fail(QStringLiteral("the image %1 cannot be read").arg(file));
            } else if (!content.isEmpty()) {
                // Line breaks within the base64 text do no harm, as fromBase64 skips characters
                // outside its alphabet.
                if (!o.image.loadFromData(QByteArray::fromBase64(content.toLatin1())))
                    fail(QStringLiteral("the image's base64 text is not a picture"));
            } else {
                fail(QStringLiteral("an <image> needs file=\"...\" or base64 text"));
            }
            return o;
        }
        if (n == QLatin1String("subreport")) {
            allow({"name", "caption", "suppress", "x", "y", "width", "height", "link"});
            o.kind = ObjectKind::Subreport;
            o.rect = box(14);
            // The name serves twice: it is the object's own name and the one looked up in
            // <subreports>, which checkSubreports confirms later.
            o.subreport = attr("name");
            if (o.subreport.isEmpty())
                fail(QStringLiteral("a <subreport> needs the name of the subreport"));
            // link="Parameter=Field; Other=formula"
            for (const QString &pair : attr("link").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                // The split is at the first "=", so the formula may contain others: "Flag=a=b"
                // links the parameter Flag to a=b. A semicolon separates links even inside a
                // formula.
                const qsizetype eq = pair.indexOf(QLatin1Char('='));
                SubreportLink l;
                l.parameter = pair.left(eq).trimmed();
                if (eq < 0 || l.parameter.isEmpty() || pair.mid(eq + 1).trimmed().isEmpty())
                    fail(QStringLiteral("link=\"%1\" must read parameter=field").arg(attr("link")));
                l.value = expression(pair.mid(eq + 1).trimmed());
                o.links.append(l);
            }
            m_xml.skipCurrentElement();
            return o;
        }
        skipUnknown();
    }

    // Gives each aggregate its scope: a group named, the whole report, or, when none
    // is named, the group whose header or footer it stands in.
    void resolveAggregates(ReportDefinition &def)
    {
        // Registers each aggregate of one expression in def.aggregates. bandGroup is the level of
        // the group band it stands in, or -1; pageBand tells whether page sums are allowed there.
        auto visit = [&](const Expression &e, int bandGroup, bool pageBand) {
            e.ForEachAggregate([&](AggregateInfo &a) {
                // The level when no scope is named. A running aggregate covers the whole report
                // even inside a group band, while another one takes the band's group. A sum in the
                // header of the second group gets 1, and one in the detail band gets -1.
                int level = a.mode == AggregateMode::Running ? -1 : bandGroup;
                // Thrown directly instead of through fail: the reader is already at the end of the
                // file, so its line would mislead, and the message quotes the formula instead.
                if (a.mode == AggregateMode::Page && !pageBand)
                    throw ReportError(
                            errors::BadFile,
                            QStringLiteral("The report file %1 cannot be read: the formula \"%2\" "
                                           "sums a page outside the page header and footer.")
                                    .arg(m_fileName, e.Text()));
                if (a.hasScope) {
                    // Tested before the group names, so "report" means the whole report even if a
                    // group is called that.
                    if (a.scope.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0) {
                        level = -1;
                    } else {
                        // Marks "not found", as -1 already means the whole report. The loop does
                        // not stop at a match, so of two groups with the same name the inner one
                        // is taken.
                        level = -2;
                        for (int i = 0; i < def.groups.size(); ++i) {
                            if (def.groups.at(i).name.compare(a.scope, Qt::CaseInsensitive) == 0)
                                level = i;
                        }
                        if (level == -2)
                            throw ReportError(
                                    errors::BadFile,
                                    QStringLiteral(
                                            "The report file %1 cannot be read: the formula "
                                            "\"%2\" names a group \"%3\" the report does not have.")
                                            .arg(m_fileName, e.Text(), a.scope));
                    }
                }
                *a.id = int(def.aggregates.size());
                // The id set just before is this entry's index, as it was taken before the append.
                // The list must therefore keep its order. The entry holds a bare pointer to the
                // argument's node, which the expressions in the definition have to outlive.
                def.aggregates.append({a.function, a.argument, level, a.mode});
            });
        };
        auto visitBand = [&](const Band &b) {
            const int level = (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter)
                    ? b.group
                    : -1;
            const bool page = b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter;
            visit(b.suppress, level, page);
            for (const ReportObject &o : b.objects) {
                visit(o.value, level, page);
                visit(o.suppress, level, page);
                for (const SubreportLink &l : o.links)
                    visit(l.value, level, page);
            }
        };
        // A named formula belongs to no band, so its aggregates cover the whole report unless they
        // name a scope, and page sums are let through.
        for (const FormulaDef &f : def.formulas)
            visit(f.expr, -1, true);
        for (const Band *b :
             {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter, &def.reportFooter})
            visitBand(*b);
        for (const GroupDef &g : def.groups) {
            visitBand(g.header);
            visitBand(g.footer);
        }
        // Each subreport numbers its aggregates from 0 in its own list, and its scopes are matched
        // against its own groups.
        for (const auto &sub : def.subreports)
            resolveAggregates(*sub);
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
    int m_depth = 0;
};

} // namespace

// Reads a report already in memory. The file name is more than a label for errors: relative
// includes and pictures are looked up from its folder.
std::shared_ptr<ReportDefinition> ReadReportText(const QByteArray &xml, const QString &fileName)
{
    Reader reader(xml, fileName);
    return reader.read();
}

std::shared_ptr<ReportDefinition> ReadReportFile(const QString &path)
{
    // The resolved path goes into the definition, while errors quote the path as the caller gave
    // it.
    const QString resolved = files::ResolvePath(path);
    QFile file(resolved);
    // Tested before opening so that a missing file is reported as FileNotFound and one that cannot
    // be opened as BadFile. A folder counts as missing.
    if (!QFileInfo(resolved).isFile())
        throw ReportError(errors::FileNotFound,
                          QStringLiteral("The report file %1 does not exist.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(errors::BadFile,
                          QStringLiteral("The report file %1 cannot be opened: %2.")
                                  .arg(path, file.errorString()));
    // The engine works on this copy in memory; the file is never written.
    const QByteArray content = file.readAll();
    file.close();
    return ReadReportText(content, resolved);
}

} // namespace report
