#pragma once

// The values a report was given, in its fields' order (fields left without one skipped).

#include "platform/report/Report.h"

#include <QStringList>

inline QStringList GivenValues(const report::Report &rpt)
{
    QStringList out;
    for (const report::ParameterField *field : rpt.ParameterFields())
        if (field->HasCurrentValue())
            out << field->Value().toString();
    return out;
}
