#pragma once

// Recorded procedure calls as texts.

#include "platform/db/ProcedureRegistry.h"

#include <QStringList>

// One recorded call's values as texts, in order.
inline QStringList CallTexts(const db::RecordedCall &call)
{
    QStringList out;
    for (const db::ProcValue &v : call.Values)
        out << v.Text;
    return out;
}

// The calls recorded since StartRecording, each as its values joined with ":"
// ("1:RF00000123"); recording stops.
inline QStringList RecordedCallValues()
{
    QStringList calls;
    for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording()) {
        calls << CallTexts(c).join(QLatin1Char(':'));
    }
    return calls;
}
