#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// Error numbers of the report engine (database errors keep their own numbers).
namespace errors {
constexpr long FileNotFound = 60001; // the report file is missing
constexpr long BadFile = 60002; // the file is not a readable report
constexpr long UnknownSubreport = 60003; // no subreport of that name
constexpr long BadParameter = 60004; // a value that does not convert to its parameter's type
constexpr long UnknownParameter = 60005; // no parameter field of that name or position
constexpr long Formula = 60006; // a formula that cannot be evaluated
constexpr long Data = 60007; // the report's data could not be read
constexpr long Export = 60008; // export failed (unknown format, file not writable)
constexpr long Print = 60009; // no printer, or the print failed
constexpr long Layout = 60010; // a band that no page can hold
constexpr long PrintWaits = 60011; // the job went to its queue but waits there (printer stopped)
} // namespace errors

// The one error type the report engine raises. Descriptions name the file, field,
// parameter or subreport concerned, so callers can show them as they are.
class ReportError : public std::runtime_error
{
public:
    ReportError(long number, const QString &description, const QString &source = QString());

    long Number() const { return m_number; }
    const QString &Source() const { return m_source; }
    const QString &Description() const { return m_description; }

private:
    long m_number;
    QString m_source;
    QString m_description;
};

} // namespace report
