#pragma once

// A report list's rows as the tests compare them: each row's column texts joined by "|".

#include <QStringList>
#include <QTreeWidget>

inline QStringList TreeRows(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts << item->text(c);
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}
