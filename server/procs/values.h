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

} // namespace server
