#pragma once

#include "SearchRecord.h"

#include <QString>
#include <map>
#include <memory>

namespace db {
class Connection;
}

// The patient and revenue search component. PatientListing and SearchListing take the
// criteria first and the listing number second:
//   104 Inpatient  (IDNumber, HospitalNumber, LastName, FirstName, MiddleName, RoomID,
//                   AdmDate, AdmTime, DcrDate, DcrTime, BillingDate, AccountNum)
//   105 Outpatient (IDNumber, HospitalNumber, LastName, FirstName, AdmDate, DcrDate,
//                   DcrTime, AccountNum)
//   106 Employee   (IDNumber, HospitalNumber, LastName, FirstName, AdmDate, DcrDate,
//                   AccountNum; employees have no hospital number or dates)
//   101 Revenue    (RevenueID, Revenue, AccountCode, GroupCode)
// Dates read "MM/dd/yyyy" and times "hh:mm AM", empty when not set. Criteria that name
// one record by its number or code give it at once; otherwise the pick list opens on
// the criteria. False: nothing picked, and the listing's record is empty. Database
// errors of the look-up are raised as db::DbError.
class clsCashierSearch
{
public:
    clsCashierSearch();
    ~clsCashierSearch();

    // Set-up
    QString Hospital() const { return m_hospital; } // shown in the pick list
    void SetHospital(const QString &name) { m_hospital = name; }
    void Initialize_Classes(); // empties every record
    std::shared_ptr<db::Connection> InitConnection() const { return m_connection; }
    void SetInitConnection(std::shared_ptr<db::Connection> connection)
    {
        m_connection = std::move(connection);
    }

    bool PatientListing(const QString &criteria, int listing);
    bool SearchListing(const QString &criteria, int listing);

    const SearchRecord &Inpatient() const { return record(104); }
    const SearchRecord &Outpatient() const { return record(105); }
    const SearchRecord &Employee() const { return record(106); }
    const SearchRecord &Revenue() const { return record(101); }

private:
    bool listing(const QString &criteria, int number);
    const SearchRecord &record(int listing) const;

    QString m_hospital;
    std::shared_ptr<db::Connection> m_connection;
    std::map<int, SearchRecord> m_records;
};
