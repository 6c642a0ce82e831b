#pragma once

#include <QString>

// Revenue-code, doctor and examination look-ups for the entry screens. The doctor and
// examination look-ups go through the code-search component (State().CodeSearch), which
// shows its own pick list. Nothing here shows a message: a look-up that chose nothing is a
// plain false, and database and component errors go to the caller.
class clsRevenue
{
public:
    // The revenue code's row of BUILD_FILE..tbCoRevenueCode into WithItems, DRCR and
    // LocationID (NULL as empty text); false, with the three empty, when it has no row.
    bool LoadRevenueInfo(const QString &revenueID);
    // The doctor pick list (listing 1): Code, Exam ("DR. " last name, ", " first name) and
    // CanEdit true. Rate keeps the value of the last examination look-up.
    bool ValidateDoctor(const QString &criteria);
    // The examination pick list of the section (upper-cased; any other code lists its own
    // items, listing 21): Code, Exam, Rate for the room class and CanEdit.
    bool ValidateExams(const QString &revenueID, const QString &criteria,
                       const QString &roomClassID);

    QString Exam() const { return m_exam; }
    QString Code() const { return m_code; }
    // Rounded to two decimals.
    double Rate() const { return m_rate; }
    // The amount of the last look-up may be edited (no price, a doctor, or an item of a
    // revenue outside the examination sections).
    bool CanEdit() const { return m_canEdit; }
    QString WithItems() const { return m_withItems; }
    QString DRCR() const { return m_drcr; }
    QString LocationID() const { return m_locationID; }

private:
    QString m_withItems;
    QString m_drcr;
    QString m_locationID;
    QString m_code;
    QString m_exam;
    double m_rate = 0;
    bool m_canEdit = false;
};

namespace modRevenue {

// True for the nine examination sections "XR", "LB", "US", "CT", "AU", "PT", "NU", "PA"
// and "HS", exactly as written (letter case matters).
bool IsExamSection(const QString &sectionCode);

} // namespace modRevenue
