#pragma once

// Checks over the whole store of receipts, after several programs saved at once or one was
// killed: each number issued once, each saved receipt whole (its header's total is the sum
// of its lines, and it has lines), no line or payment row without its header, and the
// terminal's stored series. Each check gives what it found wrong, one text per fault (none
// when all is well), so tests and benchmarks use them alike. The receipts looked at are
// those whose number matches a LIKE pattern ("OR%A"), bound as a value.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteBackend.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <sqlite3.h>

namespace testsupport {

// The tables that hold a receipt's rows under its number, with the column that holds it.
inline const QList<std::pair<const char *, const char *>> &ReceiptRowTables()
{
    static const QList<std::pair<const char *, const char *>> tables {
            {"billing.tbCashChargeSlips", "refnum"},    {"billing.tbCashPaymentDetail", "RefNum"},
            {"billing.tbCashOPDTrans", "RefNum"},       {"billing.tbCashTrans", "RefNum"},
            {"billing.tbCashCardMaster", "RefNum"},     {"billing.tbCashDebitDeposit", "RefNum"},
            {"billing.tbBillOPDailyOut", "RefNum"},     {"billing.tbBillDailyBill", "RefNum"},
            {"billing.tbCashSeniorCitizenID", "RefNum"}};
    return tables;
}

// The saved receipt numbers that match, in order.
inline QStringList NumbersOnFile(db::Connection &c, const QString &pattern)
{
    QStringList numbers;
    db::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT RefNum FROM billing.tbCashORMaster "
                                                      "WHERE RefNum LIKE ? ORDER BY RefNum"),
                                       {pattern});
    for (; !rs.Eof(); rs.MoveNext())
        numbers << rs.Text(QStringLiteral("RefNum"));
    return numbers;
}

// Numbers that more than one save said it issued (the outputs of several programs).
inline QStringList IssuedTwice(const QStringList &issued)
{
    QHash<QString, int> times;
    QStringList twice;
    for (const QString &n : issued)
        if (++times[n] == 2)
            twice << n;
    return twice;
}

// Every matching receipt whole, and no row of a receipt that is not on file.
inline QStringList ReceiptStoreFaults(db::Connection &c, const QString &pattern)
{
    QStringList faults;
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT m.RefNum, m.Amount, (SELECT count(*) FROM "
                           "billing.tbCashChargeSlips s WHERE s.refnum = m.RefNum) AS Lines, "
                           "(SELECT coalesce(sum(s.NetAmount), 0) FROM billing.tbCashChargeSlips s "
                           "WHERE s.refnum = m.RefNum) AS Net FROM billing.tbCashORMaster m "
                           "WHERE m.RefNum LIKE ? ORDER BY m.RefNum"),
            {pattern});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString number = rs.Text(QStringLiteral("RefNum"));
        const double amount = rs.Number(QStringLiteral("Amount"));
        const double net = rs.Number(QStringLiteral("Net"));
        if (rs.Number(QStringLiteral("Lines")) == 0)
            faults << number + QStringLiteral(" has no lines");
        else if (qRound64(amount * 100) != qRound64(net * 100))
            faults << QStringLiteral("%1: total %2, its lines %3").arg(number).arg(amount).arg(net);
    }
    rs.Close();
    for (const auto &[table, column] : ReceiptRowTables()) {
        db::Recordset orphans = c.OpenRecordset(
                QStringLiteral("SELECT DISTINCT t.%2 AS RefNum FROM %1 t WHERE t.%2 LIKE ? AND "
                               "NOT EXISTS (SELECT 1 FROM billing.tbCashORMaster m WHERE "
                               "m.RefNum = t.%2)")
                        .arg(QLatin1String(table), QLatin1String(column)),
                {pattern});
        for (; !orphans.Eof(); orphans.MoveNext())
            faults << QStringLiteral("%1 rows of %2, which is not on file")
                              .arg(QLatin1String(table), orphans.Text(QStringLiteral("RefNum")));
    }
    return faults;
}

// The terminal's stored series row, as one text, to compare before and after.
inline QString StoredSeries(db::Connection &c, const QString &terminal)
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT ORFrom, ORTo, ORNumber, Suffix, ORNumberV, SuffixV, "
                           "PRNumber, ManualORNumber FROM billing.tbCashReceiptTerminal "
                           "WHERE TerminalID = ?"),
            {terminal});
    if (rs.Eof())
        return QString();
    QStringList values;
    for (const char *column : {"ORFrom", "ORTo", "ORNumber", "Suffix", "ORNumberV", "SuffixV",
                               "PRNumber", "ManualORNumber"})
        values << rs.Text(QLatin1String(column));
    return values.join(QLatin1Char('|'));
}

// The stored counter of the terminal's main series against the saved numbers: the next
// number must be free and every number below it, from `first` on, used (none skipped).
inline QStringList SeriesFaults(db::Connection &c, const QString &terminal, int first,
                                const QString &suffix)
{
    QStringList faults;
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral(
                    "SELECT ORNumber FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?"),
            {terminal});
    const int next = rs.Eof() ? 0 : rs.Text(QStringLiteral("ORNumber")).toInt();
    rs.Close();
    auto number = [&](int counter) {
        return QStringLiteral("OR%1%2").arg(counter, 6, 10, QLatin1Char('0')).arg(suffix);
    };
    const QStringList onFile = NumbersOnFile(c, QStringLiteral("OR%") + suffix);
    if (onFile.contains(number(next)))
        faults << QStringLiteral("the stored next number %1 is on file").arg(number(next));
    for (int n = first; n < next; ++n)
        if (!onFile.contains(number(n)))
            faults << QStringLiteral("%1 was skipped").arg(number(n));
    return faults;
}

// Every place of the embedded store that names the receipt number, as "database.table.column
// (rows)": after a failed save there must be none (no header, line, payment, stock card,
// mark or any other row of it); looked up over every table of every database.
struct NamedIn
{
    QString Database, Table, Column;
    int Rows = 0;
};

inline QList<NamedIn> PlacesNaming(db::Connection &c, const QString &number)
{
    QList<NamedIn> places;
    auto *backend = dynamic_cast<db::SqliteBackend *>(c.backend());
    if (!backend)
        return places;
    sqlite3 *h = backend->handle();
    auto rows = [h](const QByteArray &sql, const QByteArray &bound = QByteArray()) {
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return out;
        if (!bound.isNull())
            sqlite3_bind_text(st, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    };
    const QByteArray value = number.toUtf8();
    for (const QString &name : db::SqliteBackend::DatabaseNames()) {
        const QByteArray database = name.toLower().toUtf8();
        for (const QStringList &table :
             rows("SELECT name FROM " + database + ".sqlite_master WHERE type = 'table'")) {
            const QByteArray t = table.value(0).toUtf8();
            for (const QStringList &column : rows("SELECT name, type FROM pragma_table_info('" + t
                                                  + "', '" + database + "')")) {
                if (!column.value(1).contains(QLatin1String("char"), Qt::CaseInsensitive)
                    && !column.value(1).contains(QLatin1String("text"), Qt::CaseInsensitive))
                    continue;
                const QByteArray col = column.value(0).toUtf8();
                const int n = rows("SELECT count(*) FROM " + database + ".\"" + t + "\" WHERE \""
                                           + col + "\" = ?",
                                   value)
                                      .value(0)
                                      .value(0)
                                      .toInt();
                if (n > 0)
                    places << NamedIn {QString::fromUtf8(database), QString::fromUtf8(t),
                                       QString::fromUtf8(col), n};
            }
        }
    }
    return places;
}

inline QStringList Describe(const QList<NamedIn> &places)
{
    QStringList out;
    for (const NamedIn &p : places)
        out << QStringLiteral("%1.%2.%3 (%4)").arg(p.Database, p.Table, p.Column).arg(p.Rows);
    return out;
}

// The rows of every table of every database, by "database.table".
inline QMap<QString, int> RowCounts(db::Connection &c)
{
    QMap<QString, int> counts;
    for (const QString &name : db::SqliteBackend::DatabaseNames()) {
        db::Recordset tables = c.OpenRecordset(
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                        .arg(name.toLower()));
        QStringList names;
        for (; !tables.Eof(); tables.MoveNext())
            names << tables.Text(QStringLiteral("name"));
        tables.Close();
        for (const QString &t : names) {
            const QString table = name.toLower() + QLatin1Char('.') + t;
            counts[table]
                    = int(c.OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM %1").arg(table))
                                  .Number(QStringLiteral("N")));
        }
    }
    return counts;
}

// Takes a saved receipt off the store again, so that the same save can run once more: its
// rows are deleted and the slips it marked paid are pending again.
inline void UndoReceipt(db::Connection &c, const QString &number)
{
    for (const NamedIn &p : PlacesNaming(c, number)) {
        const QString table = p.Database + QLatin1Char('.') + p.Table;
        if (p.Column.compare(QLatin1String("PaidORNumber"), Qt::CaseInsensitive) == 0)
            c.Execute(QStringLiteral("UPDATE %1 SET Recordstatus = NULL, PaidORNumber = NULL "
                                     "WHERE PaidORNumber = ?")
                              .arg(table),
                      {number});
        else
            c.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, p.Column), {number});
    }
}

} // namespace testsupport
