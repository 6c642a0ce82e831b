/*
 * Keeps the changeable side of an open report apart from its shared, read-only definition. The
 * constructor wraps each table, parameter and subreport of the definition in an object this report
 * owns, so two reports on one definition can hold different values. Callers then set locations,
 * values, a connection or rows, and Export and PrintOut pass the whole report on. Subreports point
 * back to their parent, which is how a connection set on the main report reaches them.
 */
#include "Report.h"

#include "Export.h"
#include "Printing.h"
#include "ReportError.h"
#include "ReportReader.h"

#include <QFileDialog>
#include <QFileInfo>

namespace report {

namespace {
// One provider for the whole program. While it is empty, DefaultConnection gives null.
ConnectionProvider g_connectionProvider;
}

void SetConnectionProvider(ConnectionProvider provider)
{
    g_connectionProvider = std::move(provider);
}

std::shared_ptr<db::Connection> DefaultConnection()
{
    return g_connectionProvider ? g_connectionProvider() : nullptr;
}

void ReportTable::SetLogOnInfo(const QString &server, const QString &database,
                               const QString &userId, const QString &password)
{
    Q_UNUSED(password);
    m_server = server;
    m_database = database;
    m_userId = userId;
}

void ParameterField::AddCurrentValue(const QVariant &value)
{
    // The conversion comes before any member changes, so a refused value leaves the earlier
    // current value in force.
    const auto converted = ConvertTo(value, m_def.type);
    if (!converted)
        throw ReportError(
                errors::BadParameter,
                QStringLiteral(
                        "The value \"%1\" is not a %2 value for the parameter %3 of the report %4.")
                        .arg(ToText(value), ValueTypeName(m_def.type), m_def.name, m_reportName));
    m_current = *converted;
    m_hasCurrent = true;
}

std::shared_ptr<Report> Report::Open(const QString &path)
{
    return std::make_shared<Report>(ReadReportFile(path));
}

Report::Report(std::shared_ptr<const ReportDefinition> definition, const Report *parent)
    : m_def(std::move(definition))
    , m_parent(parent)
    , m_title(m_def->title)
    , m_subject(m_def->subject)
{
    // The name shown in parameter errors: the report's own, else the file's name without its
    // folder.
    const QString label
            = m_def->name.isEmpty() ? QFileInfo(m_def->fileName).fileName() : m_def->name;
    // Each object has its own allocation, so the raw pointers that Tables and ParameterFields hand
    // out stay valid as long as the report does.
    for (const TableDef &t : m_def->tables)
        m_tables.push_back(std::make_unique<ReportTable>(t));
    for (const ParameterDef &p : m_def->parameters)
        m_parameters.push_back(std::make_unique<ParameterField>(p, label));
    // The address of this report is kept as the parent, which holds because reports cannot be
    // copied and the parent owns the subreport.
    for (const auto &sub : m_def->subreports)
        m_subreports.push_back(std::make_unique<Report>(sub, this));
}

Report::~Report() = default;

QList<ReportTable *> Report::Tables() const
{
    QList<ReportTable *> out;
    for (const auto &t : m_tables)
        out.append(t.get());
    return out;
}

QList<ParameterField *> Report::ParameterFields() const
{
    QList<ParameterField *> out;
    for (const auto &p : m_parameters)
        out.append(p.get());
    return out;
}

ParameterField *Report::ParameterFieldByName(const QString &name) const
{
    for (const auto &p : m_parameters) {
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

void Report::SetParameterValue(int position, const QVariant &value)
{
    // Positions count from 0 but the message counts from 1: position 2 in a report with two fields
    // is reported as position 3.
    if (position < 0 || position >= int(m_parameters.size()))
        throw ReportError(errors::UnknownParameter,
                          QStringLiteral("The report %1 has no parameter field at position %2.")
                                  .arg(m_def->fileName)
                                  .arg(position + 1));
    m_parameters[size_t(position)]->AddCurrentValue(value);
}

void Report::SetParameterValue(const QString &name, const QVariant &value)
{
    ParameterField *p = ParameterFieldByName(name);
    if (!p)
        throw ReportError(errors::UnknownParameter,
                          QStringLiteral("The report %1 has no parameter field named %2.")
                                  .arg(m_def->fileName, name));
    p->AddCurrentValue(value);
}

void Report::SetParameterValues(const QVariantList &values)
{
    // Three values for two fields set two. If a value does not convert, the ones before it stay
    // set.
    const int n = qMin(int(values.size()), int(m_parameters.size()));
    for (int i = 0; i < n; ++i)
        m_parameters[size_t(i)]->AddCurrentValue(values.at(i));
}

Report *Report::OpenSubreport(const QString &name)
{
    for (const auto &s : m_subreports) {
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    }
    throw ReportError(
            errors::UnknownSubreport,
            QStringLiteral("The report %1 has no subreport named %2.").arg(m_def->fileName, name));
}

const Report *Report::FindSubreport(const QString &name) const
{
    for (const auto &s : m_subreports) {
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    }
    return nullptr;
}

QStringList Report::SubreportNames() const
{
    QStringList out;
    for (const auto &s : m_subreports)
        out.append(s->Name());
    return out;
}

std::shared_ptr<db::Connection> Report::Connection() const
{
    // The nearest connection wins: the report's own, then up through the parents, and the provider
    // is asked last, by the topmost report.
    if (m_connection)
        return m_connection;
    if (m_parent)
        return m_parent->Connection();
    return DefaultConnection();
}

void Report::SetData(DataSet data)
{
    // Replaces any earlier rows, so a pointer taken from GivenData before this call must not be
    // used after it.
    m_data = std::make_unique<DataSet>(std::move(data));
}

void Report::ClearData()
{
    m_data.reset();
}

bool Report::Export(bool promptUser)
{
    if (promptUser) {
        QString filter;
        // The format only picks the dialog's filter here; 21, 29, 30 and any other number share
        // the spreadsheet one.
        switch (m_export.FormatType) {
        case ExportFormat::RichText:
            filter = QStringLiteral("Rich Text Format (*.rtf)");
            break;
        case ExportFormat::Text:
            filter = QStringLiteral("Text (*.txt)");
            break;
        default:
            filter = QStringLiteral("Microsoft Excel (*.xls)");
        }
        const QString name = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Export Report"),
                                                          m_export.DiskFileName, filter);
        if (name.isEmpty())
            return false;
        // The chosen name stays in the options: a later export without a prompt writes there, and
        // a later prompt proposes it.
        m_export.DiskFileName = name;
    }
    WriteExport(*this);
    return true;
}

bool Report::PrintOut(bool promptUser, int copies)
{
    return PrintReport(*this, promptUser, copies);
}

} // namespace report
