/*
 * Reads the cash shifts from the database and fills a combo box from them. ReadShifts turns rows
 * into entries, and LoadShifts spreads these over the box and a parallel code list, so a box index
 * also finds its code.
 */
#include "LoadShifts.h"

#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>

QList<ShiftEntry> ReadShifts(ShiftListKind kind)
{
    db::Recordset rs = shell::LoginConnection().OpenRecordset(
            QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"));
    const bool splitOvernight
            = kind == ShiftListKind::OvernightHalves && State().ClientName == QLatin1String("IPU");
    QList<ShiftEntry> entries;
    entries.reserve(int(rs.RecordCount()) + 2);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Text(QStringLiteral("ShiftSched"));
        const QString code = rs.Text(QStringLiteral("Shiftnum"));
        const auto beginHour = qint16(rs.Fields(QStringLiteral("BeginHour")).AsInt());
        const auto endHour = qint16(rs.Fields(QStringLiteral("EndHour")).AsInt());
        // BeginHour 22 and EndHour 6 give two entries when splitting; equal hours split too.
        if (!splitOvernight || beginHour < endHour) {
            entries.append({name, code});
        } else {
            entries.append({name + QStringLiteral(" (PM)"), QStringLiteral("P")});
            entries.append({name + QStringLiteral(" (AM)"), QStringLiteral("A")});
        }
    }
    rs.Close();
    return entries;
}

void LoadShifts(QComboBox *cmbShift, QStringList &ShiftCodes, ShiftListKind kind)
{
    cmbShift->clear();
    ShiftCodes.clear();
    const QList<ShiftEntry> entries = ReadShifts(kind);
    for (const ShiftEntry &entry : entries) {
        cmbShift->addItem(entry.Name);
        ShiftCodes.append(entry.Code);
    }
    // Qt selects the first item added to an empty box, so the selection is cleared last.
    cmbShift->setCurrentIndex(-1);
}
