/*
 * Builds the stored-procedure calls that record stock movements and out-patient slip lines, and
 * leaves running them to the caller. Values are bound without names, so their order in each chain
 * is what ties them to the procedure. Small helpers derive the location and the signed quantity
 * that the stock-card builders send. The one query made here is the revenue look-up, which also
 * runs while a receipt line's stock-card call is being built. Entry times come from the server
 * date held in the shared state, not from the local clock.
 */
#include "StockCard.h"

#include "platform/db/TextForms.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <cmath>

using namespace db;
using shell::LoginConnection;
using shell::SignedInEmployeeCode;

namespace StockCard {

namespace {

// The server clock read at start-up: every entry until the next start carries it.
QString serverDateTime()
{
    return DateTimeText(State().ServerDate);
}

} // namespace

QString GetStockCardRevenueID(const QString &code)
{
    Recordset rs = LoginConnection()
                           .Execute(ProcedureCall(
                                            QStringLiteral("Billing..spCash_GetStockCardRevenueID"))
                                            .Text(code))
                           .First();
    // Only a missing row gives "PH"; when there is a row, its RevenueID is returned as read.
    return rs.Eof() ? QStringLiteral("PH") : rs.Text(QStringLiteral("RevenueID"));
}

QString StockLocation(const QString &code)
{
    // The comparison is case-sensitive: "PC" gives "PH", but "pc" gives "CS".
    return code == QLatin1String("PH") || code == QLatin1String("PC") ? QStringLiteral("PH")
                                                                      : QStringLiteral("CS");
}

double SignedQuantity(double quantity, double amount)
{
    // The incoming sign is dropped first, so the amount alone decides: 3 with -150 gives -3, and
    // -3 with 150 gives 3. A zero amount leaves the quantity positive.
    const double magnitude = std::fabs(quantity);
    return amount < 0 ? -magnitude : magnitude;
}

ProcedureCall BuildAppendDrugStockCardSql(const QString &stockCardRevenue, const QString &itemCode,
                                          const QString &receiptNumber, double quantity,
                                          double amount, const QString &description,
                                          const QString &locationID, const QString &text8,
                                          const QString &idNumber, const QString &text10)
{
    // The derived location goes in twice, as the first and sixth values: a revenue of "PC" sends
    // "PH" in both. The caller's locationID is a separate value, the sixteenth.
    const QString location = StockLocation(stockCardRevenue);
    ProcedureCall call(QStringLiteral("INVENTORY..Drug_AppendStockCard"));
    // Empty texts and constants hold their places among the 25 values; removing one would shift
    // all that follow. The numbers in text8 and text10 count the function's parameters, not the
    // values sent: they go in as the 13th and 20th.
    call.Text(location)
            .Text(QStringLiteral("CASH"))
            .Text(idNumber)
            .Text(itemCode)
            .Text(serverDateTime())
            .Text(location)
            .Text(receiptNumber)
            .Text(PlainText(SignedQuantity(quantity, amount)))
            .Text(PlainText(0.0))
            .Text(PlainText(amount))
            .Text(description)
            .Text(QString())
            .Text(text8)
            .Text(QStringLiteral("D"))
            .Text(QString())
            .Text(locationID)
            .Text(QString())
            .Text(QStringLiteral("OPD"))
            .Text(QString())
            .Text(text10)
            .Text(QStringLiteral("O"))
            .Text(IntegerText(0))
            .Text(IntegerText(1))
            .Text(QString())
            .Text(IntegerText(0));
    return call;
}

ProcedureCall BuildAddPackageToStockCardSql(const QString &packageCode,
                                            const QString &receiptNumber, const QString &idNumber,
                                            const QString &departmentCode,
                                            const QString &locationID, const QString &accountCode,
                                            const QString &text7, bool flag)
{
    // As in the drug call, the location is sent twice, here as the second and fifth values.
    const QString location = StockLocation(departmentCode);
    ProcedureCall call(QStringLiteral("BILLING..spCash_AddPackageToStockcard2"));
    // No item, quantity or amount is passed: the package code alone says what is to be entered.
    // The value order differs from the parameter order; receiptNumber is the second parameter but
    // the sixth value. The three counters, 0, 0 and 1, are bound with Number, everything else as
    // Text.
    call.Text(packageCode)
            .Text(location)
            .Text(QString())
            .Text(idNumber)
            .Text(location)
            .Text(receiptNumber)
            .Text(text7)
            .Text(accountCode)
            .Text(QStringLiteral("D"))
            .Text(QString())
            .Text(locationID)
            .Text(QString())
            .Number(CounterText(0.0))
            .Text(QString())
            .Number(CounterText(0.0))
            .Text(QString())
            .Text(QString())
            .Text(QStringLiteral("OPD"))
            .Text(QString())
            .Number(CounterText(1.0))
            .Text(BoolDigit(flag));
    return call;
}

// Unlike the other builders, this one goes to the server while building, so it can raise a
// database error before the caller has run anything. It makes one look-up per call, hence one for
// each receipt line.
ProcedureCall BuildSaveToStockCardSql(const QString &departmentCode, const QString &itemCode,
                                      const QString &receiptNumber, double quantity, double amount,
                                      const QString &text6, const QString &locationID,
                                      const QString &discountCode, const QString &idNumber,
                                      bool flag, const QString &reference, double amount12,
                                      const QString &backDateTime)
{
    Q_UNUSED(text6);
    // Read on the login component's connection, outside the caller's transaction.
    const QString revenue = GetStockCardRevenueID(departmentCode);
    ProcedureCall call(QStringLiteral("BILLING..spCash_SaveToStockCard_MOD"));
    // The first 25 places follow the layout of the drug call, with differences: the revenue stands
    // where the location was, the second value is empty instead of "CASH", the 11th is the
    // signed-in employee and the 13th the discount code. The flag, amount12 and the back date are
    // added at the end. The back date does not replace the start-up server time in fifth place;
    // both are sent.
    call.Text(revenue)
            .Text(QString())
            .Text(idNumber)
            .Text(itemCode)
            .Text(serverDateTime())
            .Text(revenue)
            .Text(receiptNumber)
            .Text(PlainText(SignedQuantity(quantity, amount)))
            .Text(PlainText(0.0))
            .Text(PlainText(amount))
            .Text(SignedInEmployeeCode())
            .Text(QString())
            .Text(discountCode)
            .Text(QStringLiteral("D"))
            .Text(QString())
            .Text(locationID)
            .Text(QString())
            .Text(QStringLiteral("OPD"))
            .Text(QString())
            .Text(reference)
            .Text(QStringLiteral("O"))
            .Text(IntegerText(0))
            .Text(IntegerText(1))
            .Text(QString())
            .Text(IntegerText(0))
            .Text(BoolDigit(flag))
            .Text(AmountText(amount12))
            .Text(backDateTime);
    return call;
}

ProcedureCall BuildSaveOPDTransSlipSql(const QString &transactionCode, const QString &receiptNumber,
                                       const QString &itemID, double quantity, const QString &drcr,
                                       const QString &payorName, double amount,
                                       const QString &employeeCode, const QDateTime &date,
                                       const QString &accountCode, qint16 integer11,
                                       const QString &reference, const QString &paymentType,
                                       const QString &text14, const QString &text15,
                                       double netAmount, const QString &number17, bool flag18)
{
    // The quantity goes without the amount's sign; the amount carries its own.
    ProcedureCall call(QStringLiteral("billing..spCash_SaveOPDTrans_Slip"));
    // Only the transaction code is changed to upper case; other codes go as given. A quantity of 2
    // with an amount of -100 is sent as 2 and -100, without SignedQuantity(). The date is the
    // caller's, not the start-up server time. number17 is text bound with Number, so the caller
    // must pass it already written as a number. The flag uses BoolText where the stock-card
    // builders use BoolDigit, so the two forms should not be swapped.
    call.Text(transactionCode.toUpper())
            .Text(receiptNumber)
            .Text(itemID)
            .Text(PlainText(quantity))
            .Text(drcr)
            .Text(payorName)
            .Text(PlainText(amount))
            .Text(employeeCode)
            .Text(GeneralDateText(date))
            .Text(accountCode)
            .Text(IntegerText(integer11))
            .Text(reference)
            .Text(paymentType)
            .Text(text14)
            .Text(text15)
            .Number(PlainText(netAmount))
            .Number(number17)
            .Text(BoolText(flag18));
    return call;
}

} // namespace StockCard
