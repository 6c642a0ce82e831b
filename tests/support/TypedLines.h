#pragma once

// Payment lines of the cash-transaction screen put straight into its slip grid, as the
// line entry leaves them: a typed line, or any line given column by column.

#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/PaymentEntry.h"

#include <QList>
#include <QString>
#include <utility>

namespace testsupport {

using SlipLine = QList<std::pair<int, QString>>; // slip column, text

// A typed line of a laboratory item, its net the amount unless given.
inline SlipLine TypedLine(const QString &slipRef, const QString &description, const QString &amount,
                          const QString &net = QString())
{
    return {{slip::Reference, slipRef},
            {slip::Code, QStringLiteral("LB")},
            {slip::Description, description},
            {slip::Net, net.isEmpty() ? amount : net},
            {slip::Amount, amount},
            {slip::AccountCode, QStringLiteral("4-01-200")},
            {slip::ItemID, QStringLiteral("LB001")},
            {slip::DrCr, QStringLiteral("D")},
            {slip::Group, QStringLiteral("D")},
            {slip::SourceID, QStringLiteral("LB")},
            {slip::FeeTaxMark, QStringLiteral("N")},
            {slip::FeeMark2, QStringLiteral("N")}};
}

// The i-th line of a company's payment: patient 1000 + i's bill.
inline SlipLine CompanyBillLine(int i, const QString &amount = QStringLiteral("10.00"))
{
    return {{slip::Reference, QString::number(1000 + i)},
            {slip::Code, QStringLiteral("CP")},
            {slip::Description, QStringLiteral("BILL %1").arg(i)},
            {slip::Amount, amount},
            {slip::Net, amount},
            {slip::ItemID, QStringLiteral("IT%1").arg(i)}};
}

// The lines as the grid's rows from 1 on; a later value of a column replaces an earlier.
inline void PutSlipLines(PaymentEntry &screen, const QList<SlipLine> &lines)
{
    screen.grdSlips->SetRows(int(lines.size()) + 1);
    for (int row = 0; row < lines.size(); ++row)
        for (const auto &[column, text] : lines[row])
            screen.SetLineText(row + 1, column, text);
}

} // namespace testsupport
