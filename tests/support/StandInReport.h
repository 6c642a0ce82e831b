#pragma once

// A report file standing in for a shipped one in launcher tests: text parameters P1..Pn,
// the named subreports with the same parameters, and optionally tables and a detail band,
// so what a launcher gave can be read back.

#include "GivenValues.h"

#include <QByteArray>
#include <QStringList>

inline QByteArray StandInReport(const QString &name, int parameters, const QStringList &subreports,
                                const QString &detail = {}, const QString &tables = {})
{
    QString params;
    for (int i = 1; i <= parameters; ++i)
        params += QStringLiteral("<parameter name=\"P%1\"/>").arg(i);
    QString subs;
    for (const QString &sub : subreports)
        subs += QStringLiteral("<report name=\"%1\"><parameters>%2</parameters></report>")
                        .arg(sub, params);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"%1\">"
                          "%2<parameters>%3</parameters>%4<subreports>%5</subreports></report>\n")
            .arg(name, tables, params, detail, subs)
            .toUtf8();
}

// "Name: v1|v2|..." for each of the named subreports that was given values.
inline QStringList GivenSubreports(const report::Report &rpt, const QStringList &names)
{
    QStringList out;
    for (const QString &name : names) {
        const report::Report *sub = rpt.FindSubreport(name);
        const QStringList values = sub ? GivenValues(*sub) : QStringList();
        if (!values.isEmpty())
            out << name + QStringLiteral(": ") + values.join(QLatin1Char('|'));
    }
    return out;
}
