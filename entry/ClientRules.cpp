/*
 * Tests the client's name against three fixed names first, and consults the
 * IsAllowedDefaultProcess setting only when none of them matches.
 */
#include "ClientRules.h"

#include "platform/db/Recordset.h"
#include "shell/RuntimeState.h"

namespace entry {

bool IsDefaultProcessHospital()
{
    const RuntimeState &st = State();
    return st.ClientName == QLatin1String("ZUVO") || st.ClientName == QLatin1String("PENUX")
            || st.ClientName == QLatin1String("JEB")
            || db::Field(QString(), st.IsAllowedDefaultProcess).AsBool();
}

} // namespace entry
