/*
 * Looks the typed number up first and takes the patient at once when exactly one row comes back.
 * Otherwise, if the caller allows it, the user picks from frmPatientList and the picked code is
 * looked up in turn. Both ways end in take, which copies the row into the properties.
 */
#include "clsRegularPatientSearch.h"

#include "SearchQuery.h"
#include "frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/MainWindow.h"
#include "shell/ServiceConnections.h"

namespace {

SearchQuery regularPatients(const QString &flag, const QString &kind, const QString &text)
{
    return SearchQuery::Procedure(QStringLiteral("BILLING..spGlobal_RegularPatients"))
            .Value(flag)
            .Value(kind)
            .Value(text);
}

// The rows of the look-up; none (the error shown) when it fails.
db::Recordset lookUp(const QString &flag, const QString &text)
{
    try {
        return regularPatients(flag, QStringLiteral("1"), text).Open(shell::CommonConnection());
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        return db::Recordset();
    }
}

} // namespace

bool clsRegularPatientSearch::ValidatePatient(const QString &admissionNumber, bool allowList)
{
    db::Recordset rs = lookUp(QString(), admissionNumber);
    // A record set that is not open is how lookUp reports a failed query; its error has already
    // been shown.
    if (!rs.IsOpen())
        return false;
    // No row and several rows are treated alike: without allowList both return false with no
    // message.
    if (rs.RowCount() != 1) {
        if (!allowList)
            return false;
        frmPatientList list(shell::ActiveOwner());
        list.SetListCaption(QStringLiteral("Regular Patients"));
        list.SetCurrentCaption(QString());
        list.SetPatientRecord(admissionNumber);
        // The query is only handed to the list here, not run; the marks take the positions of
        // flag, kind and text.
        list.SetPatientQuery(
                regularPatients(QStringLiteral("#1"), QStringLiteral("#2"), QStringLiteral("#3")));
        list.SetEnableAddPatient(false);
        ui::ShowModal(&list);
        if (!list.Valid())
            return false;
        // Replaces the first result, so take reads the picked patient. The flag is now "0" instead
        // of empty, and the first row is accepted even if there are more.
        rs = lookUp(QStringLiteral("0"), list.ResultCode());
        if (!rs.IsOpen() || rs.Eof())
            return false;
    }
    // At least one row is certain here: either the count was 1 or Eof has just been ruled out.
    rs.MoveFirst();
    take(rs);
    return true;
}

void clsRegularPatientSearch::take(const db::Recordset &rs)
{
    m_hospitalNumber = rs.Text(QStringLiteral("Hospnum"));
    m_lastName = rs.Text(QStringLiteral("LastName"));
    m_firstName = rs.Text(QStringLiteral("FirstName"));
    m_middleName = rs.Text(QStringLiteral("MiddleName"));
    m_civilStatus = rs.Text(QStringLiteral("CivilStatus"));
    // An empty civil status becomes "1", so the property is not empty after a successful look-up.
    if (m_civilStatus.isEmpty())
        m_civilStatus = QStringLiteral("1");
    m_sex = rs.Text(QStringLiteral("Sex"));
    m_birthDate = rs.Text(QStringLiteral("BirthDate"));
    m_age = rs.Text(QStringLiteral("Age"));
    m_houseStreet = rs.Text(QStringLiteral("HouseStreet"));
    m_barangay = rs.Text(QStringLiteral("Barangay"));
    m_town = rs.Text(QStringLiteral("Town"));
    m_province = rs.Text(QStringLiteral("Province"));
}
