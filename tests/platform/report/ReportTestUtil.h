/*
 * Makes predictable payment rows for the reports under test and turns laid-out pages back into
 * lists of strings, so that a test can name a printed text by its index. The reading helpers use
 * the document's page list as it stands: an empty list yields no texts, and a page index must lie
 * within it.
 */
#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QStringList>

namespace reporttest {

inline QString dataPath(const QString &name)
{
    return QStringLiteral(REPORT_TEST_DATA "/") + name;
}

// Rows for the sample report: `n` payments spread over departments in turns of `perDept`.
inline report::DataSet samplePayments(int n, int perDept = 3)
{
    report::DataSet data;
    data.columns = {QStringLiteral("Dept"), QStringLiteral("RefNum"), QStringLiteral("TransDate"),
                    QStringLiteral("Payor"), QStringLiteral("Amount")};
    for (int i = 0; i < n; ++i) {
        const int dept = i / perDept;
        // With the default of three to a department, i = 3 gives D001, OR0000004, 03/05/2027
        // 09:30, Payor 4 and 401.00.
        data.rows.append({QStringLiteral("D%1").arg(dept, 3, 10, QLatin1Char('0')),
                          QStringLiteral("OR%1").arg(i + 1, 7, 10, QLatin1Char('0')),
                          QDateTime(QDate(2027, 3, 5).addDays(i % 3), QTime(9, 30)),
                          QStringLiteral("Payor %1").arg(i + 1), double(i + 1) * 100.25});
    }
    return data;
}

// The texts of one page, top to bottom and left to right.
inline QStringList pageTexts(const report::Document &doc, int page)
{
    struct T
    {
        double y, x;
        QString text;
    };
    QList<T> all;
    for (const report::PlacedBand &pb : doc.pages.at(page).bands) {
        for (const report::DrawItem &item : pb.band->items) {
            if (item.kind == report::ObjectKind::Text && !item.text.isEmpty())
                all.append({pb.y + item.rect.top(), pb.x + item.rect.left(), item.text});
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const T &a, const T &b) {
        // Tops at most half a point apart count as one line, which is then ordered by x.
        return a.y < b.y - 0.5 || (qAbs(a.y - b.y) <= 0.5 && a.x < b.x);
    });
    QStringList out;
    for (const T &t : all)
        out.append(t.text);
    return out;
}

inline QStringList allTexts(const report::Document &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        out += pageTexts(doc, p);
    return out;
}

} // namespace reporttest
