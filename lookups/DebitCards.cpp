#include "DebitCards.h"

#include "platform/db/Connection.h"
#include "shell/ServiceConnections.h"

namespace lookups {

std::optional<QString> DebitCardHolder(const QString &cardNumber)
{
    if (cardNumber.isEmpty())
        return std::nullopt;
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select isnull(A.LastName,'') + ', ' + isnull(A.FirstName,'') + ' ' + "
                           "isnull(A.MiddleName,'') as CardHolder from Patient_data..tbmaster A "
                           "where CardNumber = ?"),
            {cardNumber});
    if (rs.Eof())
        return std::nullopt;
    return rs.Text(QStringLiteral("CardHolder"));
}

db::Currency DebitCardBalance(const QString &cardNumber)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select sum(Amount) as Amount from Billing..tbCashDebitDeposit where "
                           "CardNum = ?"),
            {cardNumber});
    return rs.Eof() ? db::Currency() : db::Currency::FromVariant(rs.Fields(0).Value());
}

} // namespace lookups
