/*
 * Reads a debit card's holder and balance with one bound query each on the common connection, and
 * lays out the boxes that card screens show them in. The functions share no state, so they can be
 * called in any order.
 */
#include "DebitCards.h"

#include "platform/db/Connection.h"
#include "platform/ui/Display.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lookups {

std::optional<QString> DebitCardHolder(const QString &cardNumber)
{
    if (cardNumber.isEmpty())
        return std::nullopt;
    // Each name part has its own isnull because a NULL in a SQL "+" would make the whole name
    // NULL. Without a middle name the query yields "Cruz, Ana " with the trailing space.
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
    // A sum without GROUP BY returns one row even when no movement matches, and its value is then
    // NULL. That case therefore goes through FromVariant, not through the Eof branch.
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select sum(Amount) as Amount from Billing..tbCashDebitDeposit where "
                           "CardNum = ?"),
            {cardNumber});
    return rs.Eof() ? db::Currency() : db::Currency::FromVariant(rs.Fields(0).Value());
}

QGridLayout *CardBoxes(std::initializer_list<CardBox> rows, const QFont &font)
{
    // Made without a parent: the caller must put it into a widget's layout, which then adopts the
    // labels and boxes.
    auto *fields = new QGridLayout;
    int row = 0;
    for (const CardBox &r : rows) {
        r.box->setObjectName(QLatin1String(r.name));
        r.box->setFont(font);
        ui::SetTextColor(r.box, ui::Color(0x00000080));
        fields->addWidget(new QLabel(QLatin1String(r.label)), row, 0);
        fields->addWidget(r.box, row, 1);
        ++row;
    }
    return fields;
}

} // namespace lookups
