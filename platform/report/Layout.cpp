// Lays a report out: reads its data, sorts it into groups, computes the aggregates,
// prints the bands in order and cuts them into pages.

#include "PagePainter.h"
#include "Report.h"
#include "ReportError.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>

namespace report {

namespace {

// Where the band order stands (Renderer::nextStep).
struct Cursor
{
    enum Phase { ReportHeader, RowStart, Footers, Headers, Detail, EndFooters, ReportFooter, Done };
    Phase phase = ReportHeader;
    int row = 0;
    int level = 0;
};

struct Piece
{
    std::shared_ptr<BandInstance> band;
    double x = 0;
    int row = -1;
    bool pageBefore = false;
    bool pageAfter = false;
    BandKind hostKind = BandKind::Detail; // the band of this report that printed it
    // Where it came from, to evaluate it again: the band, its group level, the piece's
    // place among the band's pieces and the cuts of a band run over pages.
    const Band *source = nullptr;
    int sourceLevel = -1;
    int indexInBand = 0;
    QList<double> cuts;
    int groupLevel = -1; // the first piece of a group header
    QString groupCaption;
};

// Adds numbers by their decimal values, so that a column of money adds up to the cent
// as a spreadsheet adds it (203,700,279.505 stays .505, not .50499998). Each value is
// taken at its decimal text (DecimalText); a value with more than nine decimals, or too
// large, falls back to a compensated binary sum.
class DecimalSum
{
public:
    void add(double v)
    {
        if (m_exact)
            m_exact = addExact(v);
        // The compensated binary sum runs alongside for the fall-back.
        const double y = v - m_carry;
        const double t = m_binary + y;
        m_carry = (t - m_binary) - y;
        m_binary = t;
    }

    double value() const
    {
        if (!m_exact)
            return m_binary;
        qint64 whole = m_whole, part = m_part;
        if (whole < 0 && part > 0) {
            ++whole;
            part -= kScale;
        } else if (whole > 0 && part < 0) {
            --whole;
            part += kScale;
        }
        const bool negative = whole < 0 || part < 0;
        const QByteArray text = (negative ? QByteArray("-") : QByteArray())
                + QByteArray::number(std::llabs(whole)) + '.'
                + QByteArray::number(std::llabs(part)).rightJustified(9, '0');
        return std::strtod(text.constData(), nullptr);
    }

private:
    static constexpr qint64 kScale = 1000000000;

    bool addExact(double v)
    {
        if (!std::isfinite(v) || std::fabs(v) >= 1e15)
            return false;
        const QByteArray digits = DecimalText(std::fabs(v)).toLatin1();
        const std::string_view text(digits.constData(), size_t(digits.size()));
        const size_t dot = text.find('.');
        const std::string_view intText = text.substr(0, dot);
        std::string_view fracText
                = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        if (fracText.size() > 9)
            return false;
        qint64 whole = 0, part = 0;
        std::from_chars(intText.data(), intText.data() + intText.size(), whole);
        for (size_t i = 0; i < 9; ++i)
            part = part * 10 + (i < fracText.size() ? fracText[i] - '0' : 0);
        const int sign = v < 0 ? -1 : 1;
        m_whole += sign * whole;
        m_part += sign * part;
        m_whole += m_part / kScale;
        m_part %= kScale;
        return true;
    }

    bool m_exact = true;
    qint64 m_whole = 0;
    qint64 m_part = 0;
    double m_binary = 0;
    double m_carry = 0;
};

// One aggregate over some rows.
class Accumulator
{
public:
    explicit Accumulator(AggregateFunction function)
        : m_function(function)
    {
    }

    void addRow() { ++m_count; } // count() without a field
    void add(const QVariant &v)
    {
        if (IsNullValue(v))
            return;
        ++m_count;
        switch (m_function) {
        case AggregateFunction::Sum:
        case AggregateFunction::Average:
            m_sum.add(ToNumber(v));
            break;
        case AggregateFunction::Minimum:
            if (m_extreme.isNull() || CompareValues(v, m_extreme) < 0)
                m_extreme = v;
            break;
        case AggregateFunction::Maximum:
            if (m_extreme.isNull() || CompareValues(v, m_extreme) > 0)
                m_extreme = v;
            break;
        case AggregateFunction::Count:
            break;
        }
    }

    QVariant result() const
    {
        switch (m_function) {
        case AggregateFunction::Sum:
            return m_sum.value();
        case AggregateFunction::Average:
            return m_count ? QVariant(m_sum.value() / double(m_count)) : QVariant();
        case AggregateFunction::Count:
            return double(m_count);
        default:
            return m_extreme;
        }
    }

private:
    AggregateFunction m_function;
    DecimalSum m_sum;
    qint64 m_count = 0;
    QVariant m_extreme;
};

QString reportLabel(const ReportDefinition &def)
{
    return QFileInfo(def.fileName).fileName()
            + (def.name.isEmpty() ? QString() : QStringLiteral(" (") + def.name + QLatin1Char(')'));
}

// Height in points of wrapped text in a box `width` points wide.
double measureHeight(const QString &text, const FontSpec &fontSpec, double width,
                     Qt::Alignment align)
{
    if (text.isEmpty())
        return 0;
    if (!CanMeasureText()) {
        // No font system: estimate.
        const double perLine = qMax(1.0, std::floor(width / (fontSpec.size * 0.5)));
        double lines = 0;
        for (const QString &l : text.split(QLatin1Char('\n')))
            lines += qMax(1.0, std::ceil(double(l.size()) / perLine));
        return lines * fontSpec.size * 1.2;
    }
    const QFontMetricsF fm(PointFont(fontSpec), PointDevice());
    const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1e6),
                                     int(align | Qt::AlignTop | Qt::TextWordWrap), text);
    return r.height();
}

struct PageState;
class Paginator;
class Renderer;
Document layOut(std::unique_ptr<Renderer> renderer, std::shared_ptr<const Report> keepAlive,
                bool continuous, bool onDemand);
double piecesHeight(const QList<Piece> &pieces);
std::pair<std::shared_ptr<BandInstance>, std::shared_ptr<BandInstance>>
splitBand(const BandInstance &band, double room);

class Renderer final : public EvalContext
{
public:
    Renderer(const Report &report, int depth)
        : m_report(report)
        , m_def(report.Definition())
        , m_depth(depth)
    {
    }

    // `linked`: parameter values a host report passes, by parameter name.
    void prepare(const QList<QPair<QString, QVariant>> &linked = {})
    {
        m_params.clear();
        for (const ParameterField *p : m_report.ParameterFields())
            m_params.append(p->Value());
        for (const auto &[name, value] : linked) {
            const int i = paramIndex(name);
            const auto converted
                    = i < 0 ? std::nullopt : ConvertTo(value, m_def.parameters.at(i).type);
            if (!converted)
                throw ReportError(
                        errors::BadParameter,
                        QStringLiteral("The subreport %1 cannot take \"%2\" for its parameter %3.")
                                .arg(reportLabel(m_def), ToText(value), name));
            m_params[i] = *converted;
        }
        loadData();
        bind();
        sortAndGroup();
        computeAggregates();
    }

    void composePage(Page &page, const PageState &st, int index, bool continuous, double body);
    QList<Piece> flow()
    {
        QList<Piece> out;
        Cursor cursor;
        while (nextStep(cursor, out)) { }
        return out;
    }

    // EvalContext
    QVariant Column(int index) const override
    {
        if (m_row < 0 || size_t(m_row) >= m_rows.size())
            return QVariant();
        const QVector<QVariant> &r = *m_rows[size_t(m_row)];
        return index < r.size() ? r.at(index) : QVariant();
    }
    QVariant Parameter(int index) const override { return m_params.value(index); }
    QVariant Formula(int index) const override
    {
        if (m_formulaDepth > 32)
            throw ReportError(errors::Formula,
                              QStringLiteral("The formula %1 of the report %2 refers to itself.")
                                      .arg(m_def.formulas.at(index).name, reportLabel(m_def)));
        ++m_formulaDepth;
        struct Leave
        {
            int &d;
            ~Leave() { --d; }
        } leave {m_formulaDepth};
        return m_def.formulas.at(index).expr.Evaluate(*this);
    }
    QVariant Aggregate(int id) const override
    {
        if (id < 0 || size_t(id) >= m_agg.size())
            return QVariant();
        const AggregateSpec &aggregate = m_def.aggregates.at(id);
        if (aggregate.mode == AggregateMode::Page)
            return m_pageBand == BandKind::Detail ? QVariant() : pageAggregate(aggregate);
        if (aggregate.mode == AggregateMode::Running)
            return runningAggregate(id);
        const int level = aggregate.level;
        size_t instance = 0;
        if (level >= 0 && m_row >= 0 && size_t(m_row) < m_rows.size())
            instance = size_t(m_instance[size_t(level)][size_t(m_row)]);
        return instanceValue(id, instance);
    }
    int PageNumber() const override { return m_page; }
    int PageCount() const override { return m_pageCount; }
    QString SummaryText(int which) const override
    {
        // A subreport without summary texts of its own shows its main report's.
        const Report *r = &m_report;
        while (r) {
            const QString &t = which == 0 ? r->Title() : r->Subject();
            if (!t.isEmpty() || !r->Parent())
                return t;
            r = r->Parent();
        }
        return QString();
    }

private:
    [[noreturn]] void dataError(const QString &why) const
    {
        throw ReportError(errors::Data,
                          QStringLiteral("The data of the report %1 cannot be read: %2")
                                  .arg(reportLabel(m_def), why));
    }

    const ReportTable *table(const QString &name) const
    {
        for (const ReportTable *t : m_report.Tables()) {
            if (t->Name().compare(name, Qt::CaseInsensitive) == 0)
                return t;
        }
        return nullptr;
    }

    int paramIndex(const QString &name) const
    {
        for (int i = 0; i < m_def.parameters.size(); ++i) {
            if (m_def.parameters.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // "{table}" becomes the table's current location, "{?name}" a bound parameter.
    QString buildSql(QVariantList &binds) const
    {
        const QString &sql = m_def.sql;
        QString out;
        out.reserve(sql.size());
        bool inQuote = false;
        for (int i = 0; i < sql.size(); ++i) {
            const QChar c = sql.at(i);
            if (c == QLatin1Char('\''))
                inQuote = !inQuote;
            if (c != QLatin1Char('{') || inQuote) {
                out += c;
                continue;
            }
            const int end = int(sql.indexOf(QLatin1Char('}'), i));
            if (end < 0)
                dataError(QStringLiteral("the query has a { without its }."));
            const QString ref = sql.mid(i + 1, end - i - 1).trimmed();
            if (ref.startsWith(QLatin1Char('?'))) {
                const int p = paramIndex(ref.mid(1).trimmed());
                if (p < 0)
                    dataError(QStringLiteral("the query names no parameter field {%1}.").arg(ref));
                out += QLatin1Char('?');
                binds.append(m_params.at(p));
            } else {
                const ReportTable *t = table(ref);
                if (!t)
                    dataError(QStringLiteral("the query names no table {%1}.").arg(ref));
                out += t->Location();
            }
            i = end;
        }
        return out;
    }

    static DataSet toDataSet(db::Recordset &rs)
    {
        DataSet data;
        data.columns = rs.FieldNames();
        if (!rs.IsOpen())
            return data;
        const int n = rs.FieldCount();
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        while (!rs.Eof()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = rs.Fields(i).Value();
            data.rows.append(std::move(row));
            rs.MoveNext();
        }
        return data;
    }

    QString argText(const ProcedureArg &a) const
    {
        const QVariant v = a.value.Evaluate(*this);
        if (!a.format.isEmpty())
            return FormatValue(v, a.format);
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().time() != QTime(0, 0))
            return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        if (IsDateValue(v))
            return FormatValue(QVariant(ToDateTime(v).date()), QStringLiteral("MM/dd/yyyy"));
        if (IsNumeric(v))
            return FormatNumber(ToNumber(v), QString());
        return ToText(v);
    }

    void loadData()
    {
        m_fetched = DataSet();
        if (const DataSet *given = m_report.GivenData()) {
            // A copy (shared, not duplicated): a document laid out on demand keeps its
            // rows when the caller gives the report others.
            m_fetched = *given;
            m_source = &m_fetched;
            return;
        }
        m_source = &m_fetched;
        if (!m_def.hasData) {
            m_fetched.rows.append(QVector<QVariant>());
            return;
        }
        // Held for the read: the program may replace its connection meanwhile.
        const std::shared_ptr<db::Connection> connection = m_report.Connection();
        if (!connection || !connection->IsOpen())
            dataError(QStringLiteral("no database connection is open."));
        BindNames names;
        for (const ParameterDef &p : m_def.parameters)
            names.parameters.append(p.name);
        try {
            if (!m_def.dataTable.isEmpty()) {
                const ReportTable *t = table(m_def.dataTable);
                const TableDef *td = nullptr;
                for (const TableDef &d : m_def.tables) {
                    if (d.name.compare(m_def.dataTable, Qt::CaseInsensitive) == 0)
                        td = &d;
                }
                QString name = t->Location();
                const int semicolon = int(name.indexOf(QLatin1Char(';')));
                if (semicolon >= 0)
                    name.truncate(semicolon);
                db::ProcedureCall call(name);
                for (const ProcedureArg &a : td->args) {
                    a.value.Bind(names);
                    const QString text = argText(a);
                    if (a.kind == db::ValueKind::Number)
                        call.Number(text);
                    else
                        call.Text(text);
                }
                db::ProcedureResult result = connection->Execute(call);
                db::Recordset rs = result.First();
                m_fetched = toDataSet(rs);
            } else {
                QVariantList binds;
                const QString sql = buildSql(binds);
                db::Recordset rs = connection->OpenRecordset(sql, binds);
                m_fetched = toDataSet(rs);
            }
        } catch (const db::DbError &e) {
            dataError(
                    QStringLiteral("%1 (%2 %3)").arg(e.Description(), e.Source()).arg(e.Number()));
        }
    }

    void bindExpr(const Expression &e, const BindNames &names) const
    {
        try {
            e.Bind(names);
        } catch (const ReportError &err) {
            throw ReportError(
                    errors::Formula,
                    QStringLiteral("The report %1: %2").arg(reportLabel(m_def), err.Description()));
        }
    }

    void bindBand(const Band &b, const BindNames &names) const
    {
        bindExpr(b.suppress, names);
        for (const ReportObject &o : b.objects) {
            bindExpr(o.value, names);
            bindExpr(o.suppress, names);
            for (const SubreportLink &l : o.links)
                bindExpr(l.value, names);
        }
    }

    void bind()
    {
        BindNames names;
        names.columns = m_source->columns;
        for (const ParameterDef &p : m_def.parameters)
            names.parameters.append(p.name);
        for (const FormulaDef &f : m_def.formulas)
            names.formulas.append(f.name);
        for (const FormulaDef &f : m_def.formulas)
            bindExpr(f.expr, names);
        for (const Band *b : {&m_def.reportHeader, &m_def.pageHeader, &m_def.detail,
                              &m_def.pageFooter, &m_def.reportFooter})
            bindBand(*b, names);
        for (const GroupDef &g : m_def.groups) {
            bindExpr(g.key, names);
            bindBand(g.header, names);
            bindBand(g.footer, names);
        }
    }

    void sortAndGroup()
    {
        const size_t n = size_t(m_source->rows.size());
        const size_t levels = size_t(m_def.groups.size());
        std::vector<const QVector<QVariant> *> rows(n);
        for (size_t i = 0; i < n; ++i)
            rows[i] = &m_source->rows.at(qsizetype(i));
        m_rows = rows;
        // Group keys per row, in the data's order.
        std::vector<std::vector<QVariant>> keys(levels, std::vector<QVariant>(n));
        for (size_t i = 0; i < n; ++i) {
            m_row = int(i);
            for (size_t l = 0; l < levels; ++l)
                keys[l][i] = m_def.groups.at(qsizetype(l)).key.Evaluate(*this);
        }
        m_row = -1;
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = i;
        if (levels > 0) {
            // "original" order: a key sorts where it first appears.
            std::vector<std::vector<int>> firstSeen(levels);
            for (size_t l = 0; l < levels; ++l) {
                if (!m_def.groups.at(qsizetype(l)).keepOrder)
                    continue;
                QHash<QString, int> seen;
                firstSeen[l].resize(n);
                for (size_t i = 0; i < n; ++i) {
                    const QString k = ToText(keys[l][i]);
                    firstSeen[l][i] = int(seen.insert(k, seen.value(k, int(i))).value());
                }
            }
            auto before = [&](size_t a, size_t b) {
                for (size_t l = 0; l < levels; ++l) {
                    const GroupDef &g = m_def.groups.at(qsizetype(l));
                    int c = g.keepOrder ? (firstSeen[l][a] < firstSeen[l][b]
                                                   ? -1
                                                   : (firstSeen[l][a] > firstSeen[l][b] ? 1 : 0))
                                        : CompareValues(keys[l][a], keys[l][b]);
                    if (g.descending)
                        c = -c;
                    if (c != 0)
                        return c < 0;
                }
                return false;
            };
            // Rows the query gave in the groups' order (the usual case) need no sort.
            if (!std::is_sorted(order.begin(), order.end(), before))
                std::stable_sort(order.begin(), order.end(), before);
        }
        bool reordered = false;
        for (size_t i = 0; i < n; ++i) {
            m_rows[i] = rows[order[i]];
            reordered = reordered || order[i] != i;
        }
        if (!reordered) {
            m_keys = std::move(keys);
        } else {
            m_keys.assign(levels, std::vector<QVariant>(n));
            for (size_t l = 0; l < levels; ++l)
                for (size_t i = 0; i < n; ++i)
                    m_keys[l][i] = keys[l][order[i]];
        }
        m_instance.assign(levels, std::vector<int>(n, 0));
        m_instanceCount.assign(levels, 0);
        m_instanceStart.assign(levels, {});
        m_breakLevel.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            int breakAt = i == 0 ? 0 : -1;
            for (size_t l = 0; l < levels && breakAt < 0 && i > 0; ++l) {
                if (CompareValues(m_keys[l][i], m_keys[l][i - 1]) != 0)
                    breakAt = int(l);
            }
            m_breakLevel[i] = levels > 0 ? breakAt : -1;
            for (size_t l = 0; l < levels; ++l) {
                if (breakAt >= 0 && int(l) >= breakAt) {
                    ++m_instanceCount[l];
                    m_instanceStart[l].push_back(int(i));
                }
                m_instance[l][i] = m_instanceCount[l] - 1;
            }
        }
    }

    // Aggregates are computed when first asked for: a group's over its own rows, a running
    // one as far as the row asked for. The first page waits for no more than its own.
    struct AggregateState
    {
        explicit AggregateState(AggregateFunction function)
            : running(function)
        {
        }
        std::vector<QVariant> values; // per group instance, or per row when running
        std::vector<char> done; // per group instance
        Accumulator running; // a running aggregate at `upTo`
        size_t upTo = 0; // rows of a running aggregate computed
    };

    void computeAggregates()
    {
        const size_t n = m_rows.size();
        m_agg.clear();
        m_agg.reserve(size_t(m_def.aggregates.size()));
        for (const AggregateSpec &aggregate : m_def.aggregates) {
            AggregateState &state = m_agg.emplace_back(aggregate.function);
            if (aggregate.mode == AggregateMode::Page)
                continue; // over the rows of a page, when its header and footer print
            if (aggregate.mode == AggregateMode::Running) {
                state.values.resize(n);
                continue;
            }
            const size_t instances = aggregate.level < 0
                    ? 1
                    : size_t(qMax(1, m_instanceCount[size_t(aggregate.level)]));
            state.values.resize(instances);
            state.done.assign(instances, 0);
        }
    }

    void accumulate(Accumulator &acc, const AggregateSpec &aggregate, int row) const
    {
        m_row = row;
        if (aggregate.argument)
            acc.add(Expression::EvaluateNode(aggregate.argument, *this));
        else
            acc.addRow();
    }

    // A group's (or the report's) aggregate over the rows of one instance.
    QVariant instanceValue(int id, size_t instance) const
    {
        AggregateState &state = m_agg[size_t(id)];
        if (instance >= state.values.size())
            return QVariant();
        if (!state.done[instance]) {
            const AggregateSpec &aggregate = m_def.aggregates.at(id);
            int first = 0, end = int(m_rows.size());
            if (aggregate.level >= 0) {
                const std::vector<int> &starts = m_instanceStart[size_t(aggregate.level)];
                first = instance < starts.size() ? starts[instance] : end;
                end = instance + 1 < starts.size() ? starts[instance + 1] : end;
            }
            const int saved = m_row;
            Accumulator acc(aggregate.function);
            for (int r = first; r < end; ++r)
                accumulate(acc, aggregate, r);
            m_row = saved;
            state.values[instance] = acc.result();
            state.done[instance] = 1;
        }
        return state.values[instance];
    }

    // A running aggregate's value at a row, restarting where the named group breaks.
    const QVariant &runningValue(int id, size_t row) const
    {
        AggregateState &state = m_agg[size_t(id)];
        const AggregateSpec &aggregate = m_def.aggregates.at(id);
        const int saved = m_row;
        for (; state.upTo <= row; ++state.upTo) {
            const size_t i = state.upTo;
            if (aggregate.level >= 0 && m_breakLevel[i] >= 0 && m_breakLevel[i] <= aggregate.level)
                state.running = Accumulator(aggregate.function);
            accumulate(state.running, aggregate, int(i));
            state.values[i] = state.running.result();
        }
        m_row = saved;
        return state.values[row];
    }

    // A page aggregate: over the detail rows of the page whose header or footer prints.
    QVariant pageAggregate(const AggregateSpec &aggregate) const
    {
        Accumulator acc(aggregate.function);
        if (m_pageFirst >= 0) {
            const int saved = m_row;
            for (int r = m_pageFirst; r <= m_pageLast; ++r) {
                m_row = r;
                if (aggregate.argument)
                    acc.add(Expression::EvaluateNode(aggregate.argument, *this));
                else
                    acc.addRow();
            }
            m_row = saved;
        }
        return acc.result();
    }

    // A running aggregate in a page header is what the earlier pages brought forward; in
    // a page footer, what the page carries on.
    QVariant runningAggregate(int id) const
    {
        const AggregateSpec &aggregate = m_def.aggregates.at(id);
        const std::vector<QVariant> &values = m_agg[size_t(id)].values;
        int row = m_row;
        if (m_pageBand == BandKind::PageHeader) {
            row = m_pageBefore;
            if (row >= 0 && aggregate.level >= 0 && m_pageFirst >= 0
                && m_instance[size_t(aggregate.level)][size_t(row)]
                        != m_instance[size_t(aggregate.level)][size_t(m_pageFirst)])
                row = -1;
        } else if (m_pageBand == BandKind::PageFooter) {
            row = m_pageLast >= 0 ? m_pageLast : m_pageBefore;
        }
        if (row < 0 || size_t(row) >= values.size())
            return Accumulator(aggregate.function).result();
        return runningValue(id, size_t(row));
    }

    bool suppressed(const Expression &e) const { return !e.IsEmpty() && ToBool(e.Evaluate(*this)); }

    // The bands of a subreport as placed at the current row: rendered once, or for a
    // linked subreport once per distinct set of linked values.
    std::shared_ptr<const QList<Piece>> subreportFlow(const ReportObject &o)
    {
        QString key = o.subreport.toLower();
        QList<QPair<QString, QVariant>> linked;
        for (const SubreportLink &l : o.links) {
            const QVariant v = l.value.Evaluate(*this);
            linked.append({l.parameter, v});
            key += QChar(0x1f) + QString::fromLatin1(v.typeName()) + QChar(0x1e) + ToText(v);
        }
        auto it = m_subCache.constFind(key);
        if (it != m_subCache.constEnd())
            return *it;
        const Report *sub = m_report.FindSubreport(o.subreport);
        if (!sub)
            throw ReportError(errors::UnknownSubreport,
                              QStringLiteral("The report %1 has no subreport named %2.")
                                      .arg(reportLabel(m_def), o.subreport));
        Renderer r(*sub, m_depth + 1);
        r.prepare(linked);
        auto pieces = std::make_shared<QList<Piece>>(r.flow());
        for (Piece &p : *pieces)
            p.band->subreport = true;
        m_subCache.insert(key, pieces);
        return pieces;
    }

    QList<Piece> evaluateBand(const Band &band, int row)
    {
        if (!band.present)
            return {};
        m_row = row;
        if (suppressed(band.suppress))
            return {};
        auto inst = std::make_shared<BandInstance>();
        inst->kind = band.kind;
        inst->group = band.group;
        inst->height = band.height;
        QList<const ReportObject *> subs;
        for (qsizetype i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects.at(i);
            if (suppressed(o.suppress))
                continue;
            if (o.kind == ObjectKind::Subreport) {
                subs.append(&o);
                continue;
            }
            DrawItem item;
            item.kind = o.kind;
            item.rect = o.rect;
            item.object = int(i);
            item.font = &o.font;
            switch (o.kind) {
            case ObjectKind::Text: {
                // Finding page breaks needs no text that cannot change a height.
                if (m_measureOnly && !o.wrap)
                    break;
                item.value = o.value.Evaluate(*this);
                item.text = o.literal ? item.value.toString() : FormatValue(item.value, o.format);
                item.format = o.format;
                item.align = o.align;
                item.wrap = o.wrap;
                if (o.grow) {
                    const double h = measureHeight(item.text, o.font, o.rect.width(), o.align);
                    if (h > item.rect.height())
                        item.rect.setHeight(h);
                    inst->height = qMax(inst->height, item.rect.bottom());
                }
                break;
            }
            case ObjectKind::Line:
            case ObjectKind::Box:
                item.lineWidth = o.lineWidth;
                item.lineColor = o.lineColor;
                item.fill = o.fill;
                break;
            case ObjectKind::Image:
                item.image = o.image;
                break;
            case ObjectKind::Subreport:
                break;
            }
            inst->items.append(std::move(item));
        }
        QList<Piece> out;
        auto piece = [&](std::shared_ptr<BandInstance> b, double x) {
            Piece p;
            p.band = std::move(b);
            p.x = x;
            p.row = row;
            return p;
        };
        if (subs.isEmpty()) {
            out.append(piece(inst, 0));
        } else if (subs.size() == 1) {
            // One subreport: the host band prints around it and its bands may run on
            // over several pages.
            const QRectF s = subs.first()->rect;
            const auto chunks = subreportFlow(*subs.first());
            auto above = std::make_shared<BandInstance>(*inst);
            above->items.clear();
            above->height = s.top();
            auto below = std::make_shared<BandInstance>(*inst);
            below->items.clear();
            below->height = qMax(0.0, inst->height - s.bottom());
            for (const DrawItem &item : inst->items) {
                if (item.rect.top() < s.bottom()) {
                    above->items.append(item);
                } else {
                    DrawItem moved = item;
                    moved.rect.translate(0, -s.bottom());
                    below->items.append(moved);
                }
            }
            if (above->height > 0 || !above->items.isEmpty())
                out.append(piece(above, 0));
            double used = 0;
            for (const Piece &c : *chunks) {
                Piece p = c;
                p.x += s.left();
                p.row = row;
                p.groupLevel = -1;
                p.pageBefore = p.pageAfter = false;
                used += p.band->height;
                out.append(p);
            }
            if (used < s.height()) {
                auto spacer = std::make_shared<BandInstance>();
                spacer->kind = band.kind;
                spacer->height = s.height() - used;
                out.append(piece(spacer, 0));
            }
            if (below->height > 0 || !below->items.isEmpty())
                out.append(piece(below, 0));
        } else {
            // Several subreports side by side: each prints whole inside the band.
            for (const ReportObject *o : subs) {
                double y = o->rect.top();
                for (const Piece &c : *subreportFlow(*o)) {
                    for (DrawItem item : c.band->items) {
                        item.rect.translate(o->rect.left() + c.x, y);
                        item.object = -1;
                        inst->items.append(item);
                    }
                    y += c.band->height;
                }
                inst->height = qMax(inst->height, qMax(y, o->rect.bottom()));
            }
            out.append(piece(inst, 0));
        }
        for (Piece &p : out)
            p.hostKind = band.kind;
        if (!out.isEmpty()) {
            out.first().pageBefore = band.newPageBefore;
            out.last().pageAfter = band.newPageAfter;
        }
        return out;
    }

    void emitBand(const Band &band, int row, QList<Piece> &out, int groupLevel = -1)
    {
        QList<Piece> pieces = evaluateBand(band, row);
        if (groupLevel >= 0) {
            QString caption = FormatValue(m_keys[size_t(groupLevel)][size_t(row)], QString());
            if (pieces.isEmpty()) {
                // A suppressed header still marks its group for the tree.
                auto empty = std::make_shared<BandInstance>();
                empty->kind = BandKind::GroupHeader;
                empty->group = groupLevel;
                Piece p;
                p.band = empty;
                p.row = row;
                pieces.append(p);
            }
            pieces.first().groupLevel = groupLevel;
            pieces.first().groupCaption = caption;
        }
        for (int i = 0; i < pieces.size(); ++i) {
            pieces[i].source = &band;
            pieces[i].sourceLevel = groupLevel;
            pieces[i].indexInBand = i;
        }
        out += pieces;
    }

public:
    // A piece evaluated in full again (one found while only measuring), as far as its
    // cuts have run it over pages.
    Piece reEvaluate(const Piece &p)
    {
        const bool measuring = m_measureOnly;
        m_measureOnly = false;
        QList<Piece> out;
        emitBand(*p.source, p.row, out, p.sourceLevel);
        m_measureOnly = measuring;
        Piece q = out.value(p.indexInBand, p);
        q.groupLevel = p.groupLevel;
        q.pageBefore = p.pageBefore;
        q.cuts = p.cuts;
        for (double cut : p.cuts)
            q.band = splitBand(*q.band, cut).second;
        return q;
    }
    bool m_measureOnly = false; // texts that cannot grow are left empty
    int m_parts = 1; // pages, or parts of a continuous document

private:
public:
    // The bands in print order, one band at a time: the report header, for each row its
    // group footers and headers and its detail, the last footers and the report footer.
    // Appends the pieces of the next band to `out`; false when all have printed.
    bool nextStep(Cursor &c, QList<Piece> &out)
    {
        const int n = int(m_rows.size());
        const int levels = int(m_def.groups.size());
        for (;;) {
            switch (c.phase) {
            case Cursor::ReportHeader:
                emitBand(m_def.reportHeader, n > 0 ? 0 : -1, out);
                c.phase = n > 0 ? Cursor::RowStart : Cursor::ReportFooter;
                c.row = 0;
                return true;
            case Cursor::RowStart: {
                const int breakAt = m_breakLevel[size_t(c.row)];
                if (breakAt >= 0 && c.row > 0) {
                    c.phase = Cursor::Footers;
                    c.level = levels - 1;
                } else if (breakAt >= 0) {
                    c.phase = Cursor::Headers;
                    c.level = breakAt;
                } else {
                    c.phase = Cursor::Detail;
                }
                continue;
            }
            case Cursor::Footers:
                emitBand(m_def.groups.at(c.level).footer, c.row - 1, out);
                if (--c.level < m_breakLevel[size_t(c.row)]) {
                    c.phase = Cursor::Headers;
                    c.level = m_breakLevel[size_t(c.row)];
                }
                return true;
            case Cursor::Headers:
                emitBand(m_def.groups.at(c.level).header, c.row, out, c.level);
                if (++c.level >= levels)
                    c.phase = Cursor::Detail;
                return true;
            case Cursor::Detail:
                emitBand(m_def.detail, c.row, out);
                if (++c.row < n) {
                    c.phase = Cursor::RowStart;
                } else {
                    c.phase = Cursor::EndFooters;
                    c.level = levels - 1;
                }
                return true;
            case Cursor::EndFooters:
                if (c.level < 0) {
                    c.phase = Cursor::ReportFooter;
                    continue;
                }
                emitBand(m_def.groups.at(c.level).footer, n - 1, out);
                --c.level;
                return true;
            case Cursor::ReportFooter:
                emitBand(m_def.reportFooter, n > 0 ? n - 1 : -1, out);
                c.phase = Cursor::Done;
                return true;
            case Cursor::Done:
                return false;
            }
        }
    }

private:
    const Report &m_report;
    const ReportDefinition &m_def;
    int m_depth = 0;
    QVariantList m_params;
    DataSet m_fetched;
    const DataSet *m_source = nullptr;
    std::vector<const QVector<QVariant> *> m_rows;
    std::vector<std::vector<QVariant>> m_keys;
    std::vector<std::vector<int>> m_instance;
    std::vector<int> m_instanceCount;
    std::vector<int> m_breakLevel;
    std::vector<std::vector<int>> m_instanceStart; // per level: each instance's first row
    mutable std::vector<AggregateState> m_agg;
    QHash<QString, std::shared_ptr<const QList<Piece>>> m_subCache;
    mutable int m_row = -1;
    // While a page header or footer prints: which, and the page's detail rows (first and
    // last, -1 for none) and the last detail row before the page. Detail: none printing.
    BandKind m_pageBand = BandKind::Detail;
    int m_pageFirst = -1;
    int m_pageLast = -1;
    int m_pageBefore = -1;
    int m_page = 1;
    int m_pageCount = 1;
    mutable int m_formulaDepth = 0;

    friend class Paginator;
    friend class OnDemandPages;
    friend Document layOut(std::unique_ptr<Renderer>, std::shared_ptr<const Report>, bool, bool);
};

double piecesHeight(const QList<Piece> &pieces)
{
    double h = 0;
    for (const Piece &p : pieces)
        h += p.band->height;
    return h;
}

// Where the lines of wrapped text start and how far down each ends, as the page paints
// it (72 dpi: one pixel per point).
struct TextLines
{
    QList<int> starts;
    QList<double> bottoms;
};

TextLines layoutLines(const DrawItem &item)
{
    TextLines out;
    static const FontSpec fallback;
    QTextLayout layout(item.text, PointFont(item.font ? *item.font : fallback), PointDevice());
    QTextOption option(item.align);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(item.rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        out.starts.append(line.textStart());
        out.bottoms.append(y);
    }
    layout.endLayout();
    return out;
}

bool splittable(const DrawItem &item)
{
    return item.kind == ObjectKind::Text && item.wrap && !item.text.isEmpty() && CanMeasureText();
}

// Cuts a band at `room` points from its top: what prints above the cut, and the rest,
// which continues at the top of the next page. Wrapped text splits between its lines;
// anything else that the cut would cross goes below it whole. Null first part: nothing
// fits above the cut.
std::pair<std::shared_ptr<BandInstance>, std::shared_ptr<BandInstance>>
splitBand(const BandInstance &band, double room)
{
    const double eps = 1e-6;
    double cut = room;
    for (bool moved = true; moved;) {
        moved = false;
        for (const DrawItem &item : band.items) {
            const QRectF r = item.rect.normalized();
            if (!splittable(item) && r.top() < cut - eps && r.bottom() > cut + eps) {
                cut = r.top();
                moved = true;
            }
        }
    }
    if (cut <= eps)
        return {nullptr, nullptr};
    auto first = std::make_shared<BandInstance>(band);
    auto rest = std::make_shared<BandInstance>(band);
    first->items.clear();
    rest->items.clear();
    first->height = cut;
    double restBottom = qMax(0.0, band.height - cut);
    for (const DrawItem &item : band.items) {
        const QRectF r = item.rect.normalized();
        if (r.bottom() <= cut + eps) {
            first->items.append(item);
            continue;
        }
        if (r.top() >= cut - eps || !splittable(item)) {
            DrawItem moved = item;
            moved.rect.translate(0, -cut);
            restBottom = qMax(restBottom, moved.rect.normalized().bottom());
            rest->items.append(moved);
            continue;
        }
        const TextLines lines = layoutLines(item);
        int fit = 0;
        while (fit < lines.bottoms.size() && r.top() + lines.bottoms.at(fit) <= cut + eps)
            ++fit;
        DrawItem below = item;
        const double above = fit > 0 ? lines.bottoms.at(fit - 1) : 0;
        if (fit > 0) {
            DrawItem top = item;
            top.text = item.text.left(lines.starts.value(fit, int(item.text.size()))).trimmed();
            top.rect.setHeight(above);
            first->items.append(top);
        }
        if (fit < lines.starts.size()) {
            below.text = item.text.mid(lines.starts.at(fit));
            below.rect = QRectF(r.left(), qMax(0.0, r.top() - cut), r.width(),
                                lines.bottoms.last() - above);
            restBottom = qMax(restBottom, below.rect.bottom());
            rest->items.append(below);
        }
    }
    rest->height = restBottom;
    return {first, rest};
}

// What a page needs once its body is laid out: the rows its header and footer print
// with, its detail rows, and where its page header goes.
struct PageState
{
    int headerRow = -1;
    int footerRow = -1;
    int firstDetail = -1;
    int lastDetail = -1;
    int before = -1; // the last detail row of the earlier pages
    qsizetype headerIndex = -1; // where the page header goes among the page's bands
    double headerY = 0;
    double endY = 0;
};

// Cuts the band order into pages, a page at a time; where a page starts can be kept and
// returned to, so any page can be laid out again on its own.
class Paginator
{
public:
    struct Checkpoint
    {
        Cursor cursor;
        std::deque<Piece> queue; // evaluated, not yet placed (a band's rest after a split first)
        int lastDetail = -1;
    };

    // `chunk`: the bands of each part of a continuous document (0: one part).
    Paginator(Renderer &r, bool continuous, double body, int chunk = 0)
        : m_r(r)
        , m_continuous(continuous)
        , m_body(body)
        , m_chunk(chunk)
    {
    }

    Checkpoint checkpoint() const { return {m_cursor, m_queue, m_lastDetail}; }
    void restore(const Checkpoint &c, int page)
    {
        m_cursor = c.cursor;
        m_queue = c.queue;
        m_lastDetail = c.lastDetail;
        m_pagesDone = page;
    }

    // Lays out the body of the next page; false when the report has ended.
    bool next(Page &page, PageState &st, QList<GroupTreeEntry> *groups)
    {
        page = Page();
        const bool any = fill(1);
        if (!any && m_pagesDone > 0)
            return false;
        m_r.m_page = m_continuous ? 1 : m_pagesDone + 1;
        startPage(st, any ? m_queue.front().row : -1);
        int decided = 0; // group headers already judged to fit with the band after them
        while (fill(1)) {
            bool breakFirst = false;
            if (decided == 0 && isHeader(m_queue.front())) {
                // Group headers go with the band after them: a header never ends a page.
                size_t k = leadingHeaders();
                while (k == m_queue.size() && pull())
                    k = leadingHeaders();
                double h = k < m_queue.size() ? m_queue[k].band->height : 0;
                for (size_t i = 0; i < k; ++i)
                    h += m_queue[i].band->height;
                breakFirst = m_hasBody && m_y + h > m_limit + 1e-6;
                decided = int(k);
            }
            if (!placeFront(breakFirst, page, st, groups))
                break;
            if (decided > 0)
                --decided;
            if (m_continuous && m_chunk > 0 && page.bands.size() >= m_chunk)
                break;
        }
        placeWaitingHeader(page, st);
        ++m_pagesDone;
        return true;
    }

private:
    static bool isHeader(const Piece &p)
    {
        return p.band->kind == BandKind::GroupHeader && !p.band->subreport;
    }
    size_t leadingHeaders() const
    {
        size_t k = 0;
        while (k < m_queue.size() && isHeader(m_queue[k]))
            ++k;
        return k;
    }
    bool pull()
    {
        QList<Piece> out;
        if (!m_r.nextStep(m_cursor, out))
            return false;
        for (Piece &p : out)
            m_queue.push_back(std::move(p));
        return true;
    }
    bool fill(size_t count)
    {
        while (m_queue.size() < count) {
            if (!pull())
                return false;
        }
        return true;
    }

    void startPage(PageState &st, int row)
    {
        st = PageState();
        st.headerRow = st.footerRow = row;
        st.before = m_lastDetail;
        const double header = piecesHeight(m_r.evaluateBand(m_r.m_def.pageHeader, row));
        if (m_continuous && m_pagesDone > 0) {
            // A later part of a continuous document: the page header printed once.
            st.headerIndex = -2;
            m_y = 0;
            m_headerWaiting = 0;
        } else if (m_pagesDone == 0) {
            // The report header comes first on page 1, then the page header.
            m_y = 0;
            m_headerWaiting = header;
        } else {
            st.headerIndex = 0;
            m_y = header;
            m_headerWaiting = 0;
        }
        st.endY = m_y;
        m_limit = m_body - piecesHeight(m_r.evaluateBand(m_r.m_def.pageFooter, row));
        m_hasBody = false;
        m_breakPending = false;
    }

    void placeWaitingHeader(const Page &page, PageState &st)
    {
        if (st.headerIndex != -1)
            return;
        st.headerIndex = page.bands.size();
        st.headerY = m_y;
        m_y += m_headerWaiting;
        m_headerWaiting = 0;
        st.endY = m_y;
    }

    void put(const Piece &p, const std::shared_ptr<const BandInstance> &band, Page &page,
             PageState &st, QList<GroupTreeEntry> *groups)
    {
        if (groups && p.groupLevel >= 0)
            groups->append({p.groupLevel, p.groupCaption, m_pagesDone, m_y});
        page.bands.append({p.x, m_y, band});
        m_y += band->height;
        m_hasBody = m_hasBody || band->height > 0 || !band->items.isEmpty();
        st.footerRow = p.row;
        st.endY = m_y;
        if (p.hostKind == BandKind::Detail && p.row >= 0) {
            if (st.firstDetail < 0)
                st.firstDetail = p.row;
            st.lastDetail = p.row;
            m_lastDetail = p.row;
        }
    }

    [[noreturn]] void tooTall(const BandInstance &band) const
    {
        static const char *const names[]
                = {"report header", "page header", "group header", "detail",
                   "group footer",  "page footer", "report footer"};
        throw ReportError(errors::Layout,
                          QStringLiteral("The report %1 cannot be printed: its %2 band is taller "
                                         "(%3 pt) than a page holds (%4 pt), and cannot be split.")
                                  .arg(reportLabel(m_r.m_def), QLatin1String(names[int(band.kind)]))
                                  .arg(band.height, 0, 'f', 1)
                                  .arg(m_limit, 0, 'f', 1));
    }

    // Places the first waiting piece; false when the page ends before it (or after the
    // part of it that fits).
    bool placeFront(bool breakFirst, Page &page, PageState &st, QList<GroupTreeEntry> *groups)
    {
        Piece &p = m_queue.front();
        if (p.hostKind != BandKind::ReportHeader)
            placeWaitingHeader(page, st);
        const bool full = m_hasBody && m_y + p.band->height > m_limit + 1e-6;
        if (!m_continuous && m_hasBody && (full || breakFirst || m_breakPending || p.pageBefore))
            return false;
        if (!m_continuous && m_y + p.band->height > m_limit + 1e-6) {
            // Taller than what is left of an empty page: grown text runs on over the pages.
            const double room = m_limit - m_y;
            auto [above, below] = splitBand(*p.band, room);
            if (!above || (above->items.isEmpty() && below->height >= p.band->height - 1e-6))
                tooTall(*p.band);
            put(p, above, page, st, groups);
            p.cuts.append(room);
            p.band = below;
            p.groupLevel = -1;
            p.pageBefore = false;
            return false;
        }
        put(p, p.band, page, st, groups);
        if (p.pageAfter)
            m_breakPending = true;
        m_queue.pop_front();
        return true;
    }

    Renderer &m_r;
    bool m_continuous;
    double m_body;
    int m_chunk = 0;
    Cursor m_cursor;
    std::deque<Piece> m_queue;
    int m_lastDetail = -1;
    int m_pagesDone = 0;
    double m_y = 0;
    double m_limit = 0;
    double m_headerWaiting = 0;
    bool m_hasBody = false;
    bool m_breakPending = false;
};

void Renderer::composePage(Page &page, const PageState &st, int index, bool continuous, double body)
{
    m_page = continuous ? 1 : index + 1;
    m_pageFirst = st.firstDetail;
    m_pageLast = st.lastDetail;
    m_pageBefore = st.before;
    QList<PlacedBand> top;
    double hy = st.headerY;
    m_pageBand = BandKind::PageHeader;
    // A continuous document in parts: the page header on the first, the footer on the last.
    const bool header = st.headerIndex >= 0;
    const bool footerHere = !continuous || index == m_parts - 1;
    for (const Piece &p : header ? evaluateBand(m_def.pageHeader, st.headerRow) : QList<Piece>()) {
        top.append({p.x, hy, p.band});
        hy += p.band->height;
    }
    m_pageBand = BandKind::PageFooter;
    const QList<Piece> footer
            = footerHere ? evaluateBand(m_def.pageFooter, st.footerRow) : QList<Piece>();
    double fy = continuous ? st.endY : body - piecesHeight(footer);
    for (const Piece &p : footer) {
        page.bands.append({p.x, fy, p.band});
        fy += p.band->height;
    }
    const qsizetype at = qBound(qsizetype(0), st.headerIndex, page.bands.size());
    page.bands = page.bands.mid(0, at) + top + page.bands.mid(at);
    m_pageBand = BandKind::Detail;
    m_pageFirst = m_pageLast = m_pageBefore = -1;
}

// The bands of each part of a continuous document laid out on demand.
constexpr int kContinuousPart = 200;

// The parts of a continuous document make one page: its header and footer cover all of
// its rows.
void joinParts(std::vector<PageState> &states)
{
    if (states.size() < 2)
        return;
    int first = -1, last = -1;
    for (const PageState &st : states) {
        if (first < 0)
            first = st.firstDetail;
        if (st.lastDetail >= 0)
            last = st.lastDetail;
    }
    states.front().lastDetail = last;
    states.back().firstDetail = first;
    states.back().lastDetail = last;
    states.back().before = -1;
}

// The pages of a document laid out on demand. The page breaks are found a page at a time
// as far as the pages asked for, keeping where each page starts; a page asked for is laid
// out again from there. The last few stay for the viewer.
class OnDemandPages final : public PageSource
{
public:
    OnDemandPages(std::unique_ptr<Renderer> renderer, std::shared_ptr<const Report> keepAlive,
                  bool continuous, double body)
        : m_keepAlive(std::move(keepAlive))
        , m_renderer(std::move(renderer))
        , m_finder(*m_renderer, continuous, body, kContinuousPart)
        , m_layer(*m_renderer, continuous, body, kContinuousPart)
        , m_continuous(continuous)
        , m_body(body)
    {
    }

    bool FindMore(int pages) override
    {
        for (int n = 0; !m_complete && (pages <= 0 || n < pages); ++n)
            findNext();
        return m_complete;
    }
    bool Has(int page) override
    {
        while (!m_complete && int(m_states.size()) <= page)
            findNext();
        return page < int(m_states.size());
    }
    bool Complete() const override { return m_complete; }
    int Found() const override { return int(m_states.size()); }
    const QList<GroupTreeEntry> &Groups() const override { return m_groups; }

    Page LayOut(int index) override
    {
        // The parts of a continuous document print the header and footer of all its rows.
        if (m_continuous)
            FindMore(0);
        if (!Has(index))
            return Page();
        for (const auto &[i, page] : m_recent) {
            if (i == index)
                return page;
        }
        Renderer &r = *m_renderer;
        if (!m_complete)
            r.m_pageCount = Found(); // what is known of the count until it all is
        r.m_measureOnly = false;
        m_layer.restore(m_checkpoints[size_t(index)], index);
        Page page;
        PageState st;
        m_layer.next(page, st, nullptr);
        r.composePage(page, m_states[size_t(index)], index, m_continuous, m_body);
        m_recent.push_back({index, page});
        if (m_recent.size() > 4)
            m_recent.pop_front();
        return page;
    }

private:
    // The next page's break (only measuring), or the end of the report.
    void findNext()
    {
        Renderer &r = *m_renderer;
        Paginator::Checkpoint at = m_finder.checkpoint();
        for (Piece &p : at.queue)
            p = r.reEvaluate(p);
        Page page;
        PageState st;
        r.m_measureOnly = true;
        const bool more = m_finder.next(page, st, &m_groups);
        r.m_measureOnly = false;
        if (more) {
            m_states.push_back(st);
            m_checkpoints.push_back(std::move(at));
            return;
        }
        m_complete = true;
        if (m_continuous)
            joinParts(m_states);
        r.m_parts = int(m_states.size());
        r.m_pageCount = m_continuous ? 1 : r.m_parts;
        // Pages laid out before printed what was known of the count.
        m_recent.clear();
    }

    std::shared_ptr<const Report> m_keepAlive; // the report the renderer reads
    std::unique_ptr<Renderer> m_renderer;
    Paginator m_finder; // finds the page breaks
    Paginator m_layer; // lays a page out again from where it starts
    bool m_continuous;
    double m_body;
    bool m_complete = false;
    std::vector<Paginator::Checkpoint> m_checkpoints;
    std::vector<PageState> m_states;
    QList<GroupTreeEntry> m_groups;
    std::deque<std::pair<int, Page>> m_recent;
};

Document layOut(std::unique_ptr<Renderer> renderer, std::shared_ptr<const Report> keepAlive,
                bool continuous, bool onDemand)
{
    Renderer &r = *renderer;
    Document doc;
    doc.definition = r.m_report.DefinitionPtr();
    doc.pageSize = r.m_def.page.orientedSize();
    doc.margins = r.m_def.page.margins;
    doc.charWidth = r.m_def.page.charWidth;
    doc.lineHeight = r.m_def.page.lineHeight;
    doc.continuous = continuous;
    const double body = continuous
            ? std::numeric_limits<double>::infinity()
            : doc.pageSize.height() - doc.margins.top() - doc.margins.bottom();
    if (onDemand) {
        doc.source = std::make_shared<OnDemandPages>(std::move(renderer), std::move(keepAlive),
                                                     continuous, body);
        return doc;
    }
    Paginator paginator(r, continuous, body);
    std::vector<PageState> states;
    for (;;) {
        Page page;
        PageState st;
        if (!paginator.next(page, st, &doc.groups))
            break;
        states.push_back(st);
        doc.pages.append(std::move(page));
    }
    if (continuous)
        joinParts(states);
    // Page headers and footers last, when the page count is known.
    r.m_parts = int(states.size());
    r.m_pageCount = continuous ? 1 : r.m_parts;
    for (int i = 0; i < doc.pages.size(); ++i)
        r.composePage(doc.pages[i], states[size_t(i)], i, continuous, body);
    return doc;
}

} // namespace

Document Report::Render(bool continuous) const
{
    auto r = std::make_unique<Renderer>(*this, 0);
    r->prepare();
    return layOut(std::move(r), nullptr, continuous, false);
}

Document Report::RenderOnDemand(bool continuous, std::shared_ptr<const Report> keepAlive) const
{
    auto r = std::make_unique<Renderer>(*this, 0);
    r->prepare();
    return layOut(std::move(r), std::move(keepAlive), continuous, true);
}

} // namespace report
