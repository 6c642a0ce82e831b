/*
 * Answers who holds a loyalty card and how many points it has, for patients and doctors alike. The
 * public look-ups supply only the SQL; two private helpers run it with the card number bound to
 * its single placeholder and turn missing rows into results. No result is kept here between calls,
 * so a holder and a total read one after the other come from separate queries.
 */
#include "LoyaltyCards.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/ServiceConnections.h"

namespace loyaltycards {

namespace {

// The first query alone decides whether the card exists; the second only supplies the name, so a
// missing name row must not be reported as a missing card.
std::optional<QString> holder(const QString &masterSql, const QString &nameSql,
                              const QString &cardNo)
{
    db::Connection &c = shell::CommonConnection();
    if (c.OpenRecordset(masterSql, {cardNo}).Eof())
        return std::nullopt;
    db::Recordset name = c.OpenRecordset(nameSql, {cardNo});
    if (name.Eof())
        return QString();
    return HolderName(name.Text(QStringLiteral("LastName")), name.Text(QStringLiteral("FirstName")),
                      name.Text(QStringLiteral("MiddleName")));
}

db::Currency points(const QString &sql, const QString &cardNo)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(sql, {cardNo});
    // A sum without GROUP BY over no rows still yields one row holding NULL, so testing for the
    // end alone would not catch a card without transactions.
    if (rs.Eof() || rs.Fields(0).IsNull())
        return {};
    return db::Currency::FromTextOrZero(rs.Fields(0).AsString());
}

} // namespace

std::optional<QString> PatientCardHolder(const QString &cardNo)
{
    return holder(
            QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCardMaster WHERE HospNum = ?"),
            QStringLiteral("SELECT LastName, FirstName, MiddleName FROM "
                           "PATIENT_DATA..tbMaster WHERE HospNum = ?"),
            cardNo);
}

db::Currency PatientCardPoints(const QString &cardNo)
{
    return points(QStringLiteral("SELECT sum(Points) AS Points FROM BILLING..CardTransaction "
                                 "WHERE CardNumber = ?"),
                  cardNo);
}

std::optional<QString> DoctorCardHolder(const QString &cardNo)
{
    const QString sql = QStringLiteral("SELECT LastName, FirstName, MiddleName FROM "
                                       "BUILD_FILE..tbCoDoctor WHERE DoctorID = ?");
    // One table serves as both card list and name source, so the same query runs twice.
    return holder(sql, sql, cardNo);
}

db::Currency DoctorCardPoints(const QString &cardNo)
{
    return points(QStringLiteral("SELECT sum(HospitalPoints) AS Points FROM "
                                 "BILLING..DoctorsLoyaltyTrans WHERE DoctorID = ?"),
                  cardNo);
}

qint64 WholePoints(db::Currency amount)
{
    const QString text = db::AmountText(amount);
    bool ok = false;
    // Cutting the text, not the number, keeps the rounding to two decimals: 12.50 gives "12", then
    // 12.
    const qint64 whole = text.section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
    return ok ? whole : 0;
}

void ShowCardNotFound(const QString &cardNo)
{
    ui::MsgBox(QStringLiteral("Card number '") + cardNo + QStringLiteral("' is not found on file."),
               ui::OKOnly | ui::Information);
}

QString HolderName(const QString &last, const QString &first, const QString &middle)
{
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

} // namespace loyaltycards
