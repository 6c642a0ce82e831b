#pragma once

#include "SearchRecord.h"

#include <QString>
#include <map>
#include <memory>

namespace db {
class Connection;
}

// The code-search component: pick lists of doctors, companies, the priced items of a
// revenue code and the examinations of the diagnostic sections. SearchListing takes the
// criteria first and the listing number second, and fills the listing's record:
//   1 DoctorRecord       (ResultCode, LastName, FirstName)
//   3 CompanyRecord      (ResultCode, CompanyName, Class)
//  21 OtherRevenueRecord (ResultCode, OtherRevenue, RateA..RateE), items of OtherSectionID
//  17 HSExamRecord (hsexam), 18 LABExamRecord (LABEXAM), 23 PTExamRecord (PTExam),
//  27 UltraSoundRecord (ultraExam), 14 CTExamRecord (CTExam), 20 NuclearExamRecord
//  (NuclearExam), 12 AudioExamRecord (AudExam), 25 RTSExamRecord (RTSExam),
//  29 XRayExamRecord (XRayExam): each with ResultCode, its exam name field and RateA..RateE.
// Criteria that name one record by its code give it at once; otherwise, in SearchMode,
// the pick list opens on the criteria. Without SearchMode the look-up is exact, with no
// dialog. False: nothing found or picked, and the listing's record is empty. Database
// errors of the look-up are raised as db::DbError.
class clsCodeSearch
{
public:
    clsCodeSearch();
    ~clsCodeSearch();

    // Set-up
    QString MTS_Server() const { return m_mtsServer; }
    void SetMTS_Server(const QString &name) { m_mtsServer = name; }
    QString CompanyName() const { return m_companyName; } // shown in the pick list
    void SetCompanyName(const QString &name) { m_companyName = name; }
    bool SearchMode() const { return m_searchMode; }
    void SetSearchMode(bool on) { m_searchMode = on; }
    void Initialize_Classes(); // empties every record
    std::shared_ptr<db::Connection> Connection() const { return m_connection; }
    void SetConnection(std::shared_ptr<db::Connection> connection)
    {
        m_connection = std::move(connection);
    }

    // The revenue code whose items listing 21 lists.
    QString OtherSectionID() const { return m_otherSectionId; }
    void SetOtherSectionID(const QString &revenueId) { m_otherSectionId = revenueId; }

    bool SearchListing(const QString &criteria, int listing);

    const SearchRecord &DoctorRecord() const { return record(1); }
    const SearchRecord &CompanyRecord() const { return record(3); }
    const SearchRecord &OtherRevenueRecord() const { return record(21); }
    const SearchRecord &HSExamRecord() const { return record(17); }
    const SearchRecord &LABExamRecord() const { return record(18); }
    const SearchRecord &PTExamRecord() const { return record(23); }
    const SearchRecord &UltraSoundRecord() const { return record(27); }
    const SearchRecord &CTExamRecord() const { return record(14); }
    const SearchRecord &NuclearExamRecord() const { return record(20); }
    const SearchRecord &AudioExamRecord() const { return record(12); }
    const SearchRecord &RTSExamRecord() const { return record(25); }
    const SearchRecord &XRayExamRecord() const { return record(29); }

private:
    const SearchRecord &record(int listing) const;

    QString m_mtsServer;
    QString m_companyName;
    bool m_searchMode = true;
    std::shared_ptr<db::Connection> m_connection;
    QString m_otherSectionId;
    std::map<int, SearchRecord> m_records;
};
