/*
 * Wraps four bill and pay-mode procedures, which differ in procedure name, arguments and column
 * but share one helper for running the call and reading the answer. The object holds no data, so
 * one instance serves every caller of MainQueries.
 */
#include "clsMain.h"

#include "platform/db/Connection.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

using namespace db;
using shell::CommonConnection;

namespace {

// Keeps two cases apart: no row gives empty text, while a row with NULL in the column gives
// whenNull. A caller can so tell "no bill found" (empty) from "bill without a value" ("0").
QString firstColumn(const ProcedureCall &call, const QString &column, const QString &whenNull)
{
    const Recordset rs = CommonConnection().Execute(call).First();
    if (rs.Eof())
        return QString();
    const Field field = rs.Fields(column);
    return field.IsNull() ? whenNull : field.AsString();
}

const QString TotalHospitalBill = QStringLiteral("Total Hospital Bill");

} // namespace

QString clsMain::GetPatientHospitalBill(const QString &idNumber, const QString &accountNumber)
{
    const QString procedure = State().ClientName == QLatin1String("JEB")
            ? QStringLiteral("billing..spCash_ComputeHospitalBill_JEB")
            : QStringLiteral("billing..spCash_ComputeHospitalBill");
    return firstColumn(ProcedureCall(procedure).Text(idNumber).Text(accountNumber),
                       TotalHospitalBill, QStringLiteral("0"));
}

QString clsMain::GetPayMentMode(const QString &refNum)
{
    return firstColumn(ProcedureCall(QStringLiteral("billing..spCash_GetPayMode")).Text(refNum),
                       QStringLiteral("CashType"), QString());
}

QString clsMain::GetPatientHospitalBillOnly(const QString &idNumber)
{
    return firstColumn(ProcedureCall(QStringLiteral("billing..sp_KOLP_ComputeHospitalBillComplete"))
                               .Text(idNumber),
                       QStringLiteral("HospitalBillSummarized"), QStringLiteral("0"));
}

QString clsMain::GetPatientHospBillOnly(const QString &idNumber)
{
    return firstColumn(
            ProcedureCall(QStringLiteral("billing..spCash_ComputeHospitalBillOnly")).Text(idNumber),
            TotalHospitalBill, QStringLiteral("0"));
}

// The local static is built on the first call and keeps its address, so callers may hold the
// reference.
clsMain &MainQueries()
{
    static clsMain instance;
    return instance;
}
