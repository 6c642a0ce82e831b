#pragma once

// The procedure calls recorded since StartRecording, each as its values joined with ":"
// ("1:RF00000123"); recording stops.

#include "platform/db/ProcedureRegistry.h"

#include <QStringList>

inline QStringList RecordedCallValues()
{
    QStringList calls;
    for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording()) {
        QStringList values;
        for (const db::ProcValue &v : c.Values)
            values << v.Text;
        calls << values.join(QLatin1Char(':'));
    }
    return calls;
}
