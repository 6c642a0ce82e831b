#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class AggregateFunction { Sum, Count, Minimum, Maximum, Average };
// Group: over a whole group or the report. Running: up to the current row, restarting
// with a group when one is named. Page: over the detail rows of the page.
enum class AggregateMode { Group, Running, Page };

// What a formula reads while it is evaluated: the current row, the parameters, the
// other formulas, the precomputed sums, the page and the summary texts.
class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual QVariant Column(int index) const = 0;
    virtual QVariant Parameter(int index) const = 0;
    virtual QVariant Formula(int index) const = 0;
    virtual QVariant Aggregate(int id) const = 0;
    virtual int PageNumber() const = 0;
    virtual int PageCount() const = 0;
    virtual QString SummaryText(int which) const = 0; // 0 title, 1 subject
};

// Names a formula may use, given to Expression::Bind.
struct BindNames
{
    QStringList columns; // of the data
    QStringList parameters; // parameter field names as written
    QStringList formulas; // named formulas
};

struct ExprNode;

// One aggregate call inside a formula: sum(Amount), count(), max(TransDate, "Dept").
struct AggregateInfo
{
    AggregateFunction function = AggregateFunction::Sum;
    const ExprNode *argument = nullptr; // null for count()
    QString scope; // group name, "report", or empty (the band's own; for running: never reset)
    bool hasScope = false;
    AggregateMode mode = AggregateMode::Group;
    int *id = nullptr; // set by the report to its aggregate number
};

// A parsed formula: literals, fields, ?parameters, named formulas, arithmetic,
// comparisons, and/or/not, & (joins texts), functions and aggregates. Parse errors
// and unknown names raise ReportError (errors::Formula) with the formula's text.
class Expression
{
public:
    Expression() = default;
    static Expression Parse(const QString &text);
    static Expression Literal(const QVariant &value);

    bool IsEmpty() const { return !m_root; }
    const QString &Text() const { return m_text; }

    // Resolves names to positions; raises ReportError for an unknown name.
    void Bind(const BindNames &names) const;
    QVariant Evaluate(const EvalContext &context) const;
    // True when the formula has no aggregate, field or page reference (a constant).
    bool IsConstant() const;

    void ForEachAggregate(const std::function<void(AggregateInfo &)> &fn) const;
    // Evaluates a node of this formula (an aggregate's argument).
    static QVariant EvaluateNode(const ExprNode *node, const EvalContext &context);
    // True when the formula names this data column (for captions of the table export).
    QString SingleColumnName() const;

private:
    std::shared_ptr<ExprNode> m_root;
    QString m_text;
};

} // namespace report
