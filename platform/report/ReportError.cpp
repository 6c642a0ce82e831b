/*
 * Builds the engine's exception: what() returns the description in UTF-8, and an empty source
 * becomes "Report engine".
 */
#include "ReportError.h"

namespace report {

ReportError::ReportError(long number, const QString &description, const QString &source)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_source(source.isEmpty() ? QStringLiteral("Report engine") : source)
    , m_description(description)
{
}

} // namespace report
