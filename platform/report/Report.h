#pragma once

#include "Document.h"
#include "ReportModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace report {

// Rows given to a report instead of its own query (callers that compute their rows,
// tests, benchmarks).
struct DataSet
{
    QStringList columns;
    QList<QVector<QVariant>> rows;
};

// A table of a report: where its data lives. The runner re-points it by rewriting the
// location's database part; queries read the table at its current location.
class ReportTable
{
public:
    explicit ReportTable(const TableDef &def)
        : m_name(def.name)
        , m_location(def.location)
        , m_procedure(def.procedure)
    {
    }

    const QString &Name() const { return m_name; }
    // "database.owner.table", as in the file until the runner sets it.
    const QString &Location() const { return m_location; }
    void SetLocation(const QString &location) { m_location = location; }
    bool IsProcedure() const { return m_procedure; }

    // Records the log-on. The data is always read on the program's own connection, so
    // only the names are kept; the password is not stored anywhere.
    void SetLogOnInfo(const QString &server, const QString &database, const QString &userId,
                      const QString &password);
    const QString &LogOnServer() const { return m_server; }
    const QString &LogOnDatabase() const { return m_database; }
    const QString &LogOnUserId() const { return m_userId; }

private:
    QString m_name;
    QString m_location;
    bool m_procedure = false;
    QString m_server;
    QString m_database;
    QString m_userId;
};

// A parameter field: its name as written (for example "@REPORTDATE"), its value type
// and the value the report uses (the current value, else the default).
class ParameterField
{
public:
    ParameterField(const ParameterDef &def, const QString &reportName)
        : m_def(def)
        , m_reportName(reportName)
    {
    }

    const QString &Name() const { return m_def.name; }
    // The type as a number: 10 date, 16 date and time (see report::ValueType).
    int ValueType() const { return int(m_def.type); }
    report::ValueType Type() const { return m_def.type; }

    // Sets the current value, converted to the field's type. Dates and date-times may be
    // given as QDate/QDateTime or as the texts ParseDateTime reads. A value that does
    // not convert raises ReportError (errors::BadParameter) naming the parameter.
    void AddCurrentValue(const QVariant &value);
    void ClearCurrentValues() { m_hasCurrent = false; }
    bool HasCurrentValue() const { return m_hasCurrent; }
    QVariant CurrentValue() const { return m_hasCurrent ? m_current : QVariant(); }
    const QVariant &DefaultValue() const { return m_def.defaultValue; }
    // What the report prints: the current value, else the default.
    QVariant Value() const { return m_hasCurrent ? m_current : m_def.defaultValue; }

private:
    ParameterDef m_def;
    QString m_reportName;
    QVariant m_current;
    bool m_hasCurrent = false;
};

// Export formats and destinations, by the numbers callers use.
namespace ExportFormat {
constexpr int RichText = 4; // .rtf, the report's text in band order
constexpr int Text = 8; // plain text, fixed-width lines by the objects' positions
constexpr int Excel5 = 21; // older spreadsheet format: written as an Excel 8.0 workbook
constexpr int Excel8 = 29; // Excel 8.0 (BIFF8) workbook keeping the report's layout as rows
constexpr int Excel8Tabular
        = 30; // Excel 8.0 workbook: the detail rows as a table with a header row
} // namespace ExportFormat
namespace ExportDestination {
constexpr int DiskFile = 1;
}

struct ExportOptions
{
    int FormatType = ExportFormat::Excel8;
    int DestinationType = ExportDestination::DiskFile;
    QString DiskFileName;
    // Page headers and footers once: the page header at the top of the file and the page
    // footer at its end instead of on every page, and no page breaks. Applies to the
    // plain-text and spreadsheet formats (a bank or a spreadsheet reads one run of
    // lines); RTF keeps its pages.
    bool PageHeadersOnce = false;
};

// One open report: a copy of its file in memory (the file is never written back).
// Several can be open at once, and one can be rendered, printed and exported
// repeatedly. Errors are ReportError.
class Report
{
public:
    // Opens a report file: "\" and "/" both separate, letter case is ignored. A missing
    // or unreadable file raises ReportError naming the file.
    static std::shared_ptr<Report> Open(const QString &path);
    explicit Report(std::shared_ptr<const ReportDefinition> definition,
                    const Report *parent = nullptr);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &Name() const { return m_def->name; }
    const QString &FileName() const { return m_def->fileName; }
    const ReportDefinition &Definition() const { return *m_def; }
    std::shared_ptr<const ReportDefinition> DefinitionPtr() const { return m_def; }

    // The two summary texts: the runner sets the hospital's name and address here, and
    // report files print them with title() and subject().
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &text) { m_title = text; }
    const QString &Subject() const { return m_subject; }
    void SetSubject(const QString &text) { m_subject = text; }

    // Tables and parameter fields in the file's order.
    QList<ReportTable *> Tables() const;
    QList<ParameterField *> ParameterFields() const;
    // Case-insensitive; null when the report has no such field.
    ParameterField *ParameterFieldByName(const QString &name) const;
    // By position (0-based) or by name; an unknown field raises errors::UnknownParameter.
    void SetParameterValue(int position, const QVariant &value);
    void SetParameterValue(const QString &name, const QVariant &value);
    // Values by position: fields beyond the list keep their defaults, extra values are
    // ignored, an empty list sets nothing.
    void SetParameterValues(const QVariantList &values);

    // A subreport by name (case-insensitive), owned by this report; an unknown name
    // raises errors::UnknownSubreport naming it.
    Report *OpenSubreport(const QString &name);
    const Report *FindSubreport(const QString &name) const; // null when none
    QStringList SubreportNames() const;

    // The connection the data is read on. The report shares its ownership, so a
    // viewer outlives a connection the program has since replaced. Without one a
    // report reads on what the connection provider gives when it renders (the
    // program's connection of that moment); a subreport reads on its main report's.
    void SetConnection(std::shared_ptr<db::Connection> connection)
    {
        m_connection = std::move(connection);
    }
    std::shared_ptr<db::Connection> Connection() const;
    // Rows the caller gives instead of the report's own query; ClearData goes back to
    // the query.
    void SetData(DataSet data);
    void ClearData();
    const DataSet *GivenData() const { return m_data.get(); }

    ::report::ExportOptions &ExportOptions() { return m_export; }
    const ::report::ExportOptions &ExportOptions() const { return m_export; }
    // Writes the export that ExportOptions describes, overwriting a file of the same
    // name. With promptUser a save dialog asks for the file name first (false when the
    // user cancels).
    bool Export(bool promptUser = false);

    // The printer named in the report file, if any.
    const QString &PrinterName() const { return m_def->page.printer; }
    // Prints: without a prompt one copy per `copies`, all pages, on the report's
    // printer, else the installation's default, else the system's default (or to a PDF
    // file when printing to PDF is set, see Printing.h). With the prompt, the print
    // dialog chooses; false when the user cancels it.
    bool PrintOut(bool promptUser = false, int copies = 1);

    // Lays the report out with its current values; continuous: one page of unlimited
    // length (page header once at the top, page footer once at the end).
    Document Render(bool continuous = false) const;
    // The same, laid out on demand: the page breaks are found at once, each page is laid
    // out when it is asked for (Document::PageAt), and the pages are not kept, so a long
    // report shows its first page soon and prints and exports in bounded memory. The
    // document reads this report: `keepAlive` (this report's owner) keeps it alive, else
    // the report must outlive the document.
    Document RenderOnDemand(bool continuous = false,
                            std::shared_ptr<const Report> keepAlive = nullptr) const;

    const Report *Parent() const { return m_parent; }
    const Report *Root() const { return m_parent ? m_parent->Root() : this; }

private:
    std::shared_ptr<const ReportDefinition> m_def;
    const Report *m_parent = nullptr;
    QString m_title;
    QString m_subject;
    std::vector<std::unique_ptr<ReportTable>> m_tables;
    std::vector<std::unique_ptr<ParameterField>> m_parameters;
    std::vector<std::unique_ptr<Report>> m_subreports;
    std::shared_ptr<db::Connection> m_connection;
    std::unique_ptr<DataSet> m_data;
    ::report::ExportOptions m_export;
};

// Where reports without a connection of their own find one, asked at each render (the
// program's common connection as it is then). Null: no connection.
using ConnectionProvider = std::function<std::shared_ptr<db::Connection>()>;
void SetConnectionProvider(ConnectionProvider provider);
std::shared_ptr<db::Connection> DefaultConnection();

} // namespace report
