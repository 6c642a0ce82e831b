/*
 * Shows patients from a record set given beforehand instead of running a query. The base class
 * calls LoadRows() during a showing; it lays out headers and widths over one blank row, and
 * FillPatientRows() replaces that row when there are records. The set is closed afterwards, so a
 * further showing needs a new one or shows just the blank row.
 */
#include "frmSearchByHospitalNo.h"

#include "platform/search/ctlSearchList.h"
#include "platform/ui/Display.h"

namespace {

const QStringList Headers {QStringLiteral("Hosp#"),      QStringLiteral("Last Name"),
                           QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                           QStringLiteral("Adm #"),      QStringLiteral("Adm. Date")};

} // namespace

frmSearchByHospitalNo::frmSearchByHospitalNo(QWidget *parent)
    : frmSearch(parent, Variant::HospitalNumbers)
{
    setObjectName(QStringLiteral("frmSearchByHospitalNo"));
}

void frmSearchByHospitalNo::LoadRows()
{
    ctlSearchList *list = List();
    list->SetFixedColumnWidth(0);
    list->SetRows(Headers, {QStringList(Headers.size(), QString())});
    list->SetColumnWidths({ui::TwipsToPixels(750), ui::TwipsToPixels(2000), ui::TwipsToPixels(2000),
                           ui::TwipsToPixels(2000), ui::TwipsToPixels(750),
                           ui::TwipsToPixels(1000)});
    FillPatientRows();
}

void frmSearchByHospitalNo::FillPatientRows()
{
    if (m_rows.IsOpen() && m_rows.RowCount() > 0) {
        QList<QStringList> rows {QStringList(Headers.size(), QString())};
        int row = 0;
        // MoveFirst() makes the result independent of where the caller left the set.
        for (m_rows.MoveFirst(); !m_rows.Eof(); m_rows.MoveNext())
            SetPatientRow(rows, row++);
        List()->SetRows(Headers, rows); // the widths stay; row 1 becomes current
    }
    m_rows.Close();
}

void frmSearchByHospitalNo::SetPatientRow(QList<QStringList> &rows, int row) const
{
    // Row 0 already exists as the blank row; later rows are added when reached.
    while (rows.size() <= row)
        rows.append(QStringList(Headers.size(), QString()));
    const QDateTime admitted = m_rows.Fields(QStringLiteral("AdmDate")).AsDate();
    // The order has to match Headers. A hospital number longer than 10 characters is cut, and an
    // invalid admission date becomes an empty cell.
    rows[row] = {m_rows.Text(QStringLiteral("Hospnum")).left(10),
                 m_rows.Text(QStringLiteral("LastName")),
                 m_rows.Text(QStringLiteral("FirstName")),
                 m_rows.Text(QStringLiteral("MiddleName")),
                 m_rows.Text(QStringLiteral("IDNum")),
                 admitted.isValid() ? admitted.toString(QStringLiteral("MM/dd/yyyy")) : QString()};
}
