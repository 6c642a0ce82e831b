#pragma once

// Procedure values as the embedded tables keep them.

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

#include <QVariant>

namespace server {

// A date as the tables keep it; NULL when empty or not a date.
inline QVariant DateOrNull(const QString &text)
{
    const auto date = db::ParseDateText(text);
    return date ? QVariant(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

// Value i as a number; NULL when empty.
inline QVariant NumberOrNull(db::ProcedureContext &ctx, int i)
{
    return ctx.Text(i).trimmed().isEmpty() ? QVariant() : QVariant(ctx.Number(i));
}

// The start of the day value i names, `daysLater` days on, as the tables keep dates (a
// range of days ends before the start of the day after its last); a value that is no date
// is raised.
inline QString DayStart(db::ProcedureContext &ctx, int i, int daysLater = 0)
{
    const auto date = db::ParseDateText(ctx.Text(i));
    if (!date)
        ctx.Raise(QStringLiteral("'%1' is not a date.").arg(ctx.Text(i)));
    return date->date().addDays(daysLater).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

} // namespace server
