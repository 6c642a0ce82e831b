/*
 * Answers look-ups in two ways: revenue-code settings come straight from a database query, while
 * doctors and examinations come from the shared code-search component. Both pick-list methods
 * switch the component to search mode, run a listing, then copy the chosen record into the
 * object's fields. Those fields are shared, so a later doctor look-up replaces the code and
 * description of an earlier examination. One section table drives the examination look-up and the
 * section test.
 */
#include "clsRevenue.h"

#include "Module1.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCodeSearch.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

using namespace db;
using shell::CommonConnection;

namespace {

// Ties a section code to its listing number and to the record field that holds the description. A
// new row also needs a case in recordOf, or its result is read from the other-revenue record.
struct Section
{
    const char *code;
    int listing;
    const char *descriptionField;
};

// The examination sections and the code-search listing of each.
constexpr Section Sections[] = {
        {"HS", 17, "hsexam"},      {"LB", 18, "LABEXAM"},  {"PT", 23, "PTExam"},
        {"US", 27, "ultraExam"},   {"XR", 29, "XRayExam"}, {"CT", 14, "CTExam"},
        {"NU", 20, "NuclearExam"}, {"PA", 25, "RTSExam"},  {"AU", 12, "AudExam"},
};
// Must differ from each listing in Sections, because ValidateExams compares against it to tell
// that no section matched.
constexpr int OtherRevenueListing = 21;

clsCodeSearch &codeSearch()
{
    const auto &component = State().CodeSearch;
    if (!component)
        throw DbError(errors::NotOpen, QStringLiteral("clsRevenue"),
                      QStringLiteral("The code-search component is not set up."));
    return *component;
}

const SearchRecord &recordOf(const clsCodeSearch &search, int listing)
{
    switch (listing) {
    case 17:
        return search.HSExamRecord();
    case 18:
        return search.LABExamRecord();
    case 23:
        return search.PTExamRecord();
    case 27:
        return search.UltraSoundRecord();
    case 29:
        return search.XRayExamRecord();
    case 14:
        return search.CTExamRecord();
    case 20:
        return search.NuclearExamRecord();
    case 25:
        return search.RTSExamRecord();
    case 12:
        return search.AudioExamRecord();
    default:
        return search.OtherRevenueRecord();
    }
}

} // namespace

bool clsRevenue::LoadRevenueInfo(const QString &revenueID)
{
    Recordset rs = CommonConnection().OpenRecordset(
            QStringLiteral("SELECT RWith, DRCR, LocationID FROM BUILD_FILE..tbCoRevenueCode "
                           "WHERE RevenueID = ?"),
            {revenueID});
    if (rs.Eof()) {
        m_withItems.clear();
        m_drcr.clear();
        m_locationID.clear();
        return false;
    }
    m_withItems = rs.Text(QStringLiteral("RWith"));
    m_drcr = rs.Text(QStringLiteral("DRCR"));
    m_locationID = rs.Text(QStringLiteral("LocationID"));
    return true;
}

bool clsRevenue::ValidateDoctor(const QString &criteria)
{
    clsCodeSearch &search = codeSearch();
    search.SetSearchMode(true);
    // A search that chose nothing returns before any field is assigned, so the values of the
    // previous look-up remain and the caller must test the result.
    if (!search.SearchListing(criteria, 1))
        return false;
    const SearchRecord &doctor = search.DoctorRecord();
    m_code = doctor.Field(QStringLiteral("ResultCode"));
    m_exam = QStringLiteral("DR. ") + doctor.Field(QStringLiteral("LastName"))
            + QStringLiteral(", ") + doctor.Field(QStringLiteral("FirstName"));
    m_canEdit = true;
    return true;
}

bool clsRevenue::ValidateExams(const QString &revenueID, const QString &criteria,
                               const QString &roomClassID)
{
    clsCodeSearch &search = codeSearch();
    search.SetSearchMode(true);
    const QString section = revenueID.toUpper();
    int listing = OtherRevenueListing;
    QString descriptionField = QStringLiteral("OtherRevenue");
    for (const Section &s : Sections) {
        if (section == QLatin1String(s.code)) {
            listing = s.listing;
            descriptionField = QLatin1String(s.descriptionField);
            break;
        }
    }
    const bool otherSection = listing == OtherRevenueListing;
    // The listing is shared by the other revenues, so the section has to be set before the search
    // runs. It gets the code as passed in, not the upper-cased copy.
    if (otherSection)
        search.SetOtherSectionID(revenueID);
    if (!search.SearchListing(criteria, listing))
        return false;

    const SearchRecord &record = recordOf(search, listing);
    m_code = record.Field(QStringLiteral("ResultCode"));
    m_exam = record.Field(descriptionField);
    static const QStringList classes {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D"), QStringLiteral("E")};
    // A room class without a rate column has no price: the cashier types the amount
    // rather than being given the rate of an earlier look-up.
    if (classes.contains(roomClassID)) {
        // The room class completes the field name: class "B" reads "RateB".
        const double rate
                = Module1::NumberOrZero(record.Field(QStringLiteral("Rate") + roomClassID));
        // Rounding comes before the zero test below, so a rate of 0.004 becomes 0 and leaves the
        // amount editable.
        m_rate = AmountText(rate).toDouble();
    } else {
        m_rate = 0;
    }
    // An "XR" item at 350 is locked and one at 0 is editable; an item outside the sections stays
    // editable even at 350.
    m_canEdit = otherSection || m_rate == 0;
    return true;
}

// Unlike ValidateExams, this does not upper-case first: "xr" fails here but finds its section
// there.
bool modRevenue::IsExamSection(const QString &sectionCode)
{
    for (const Section &s : Sections) {
        if (sectionCode == QLatin1String(s.code))
            return true;
    }
    return false;
}
