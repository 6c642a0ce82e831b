#pragma once

#include <QString>

struct sqlite3;

namespace db {

// The SQL Server functions and the collation that adapted statements use, on one
// embedded connection:
//   getdate()                 the server clock (ServerClock) as "yyyy-MM-dd HH:mm:ss.zzz"
//   host_name()               this machine's host name
//   len(x)                    characters of x without its trailing blanks
//   datepart(part, x)         'year', 'month', 'day', 'hour', 'minute', 'second', 'weekday'
//   dateadd(part, n, x)       x moved by n parts, as ISO text
//   todatetime(x)             x (ISO or US text, or days since 1900-01-01) as ISO text
//   convertdate(x, style)     x as text in style 101, 103, 108 or 112
//   fn_computeAgeInYear(b, d) whole years from b to d (Patient_data.dbo.fn_computeAgeInYear)
//   fn_GetORHospital(r)       receipt r's total from billing.tbCashORMaster, NULL when not on
//                             file (Billing.dbo.fn_GetORHospital)
//   fn_CheckPHRevenue(r)      1 when a line of receipt r in billing.tbCashChargeSlips is of
//                             the pharmacy revenue "PH", else 0 (Billing.dbo.fn_CheckPHRevenue)
//   fn_RevenueForLoyaltyPoints(r)  "Y" when revenue r earns the patient's loyalty points
//                             (build_file.tbCoRevenueCode.WithLoyaltyPoints), NULL when r is
//                             not on file (dbo.fn_RevenueForLoyaltyPoints)
//   COLLATE CI                letter case and trailing blanks do not matter
//   COLLATE DT                date columns: dates compare as dates in any of the text forms
// Dates arrive as ISO text or as the program's US texts; results are ISO text.
void RegisterEmbeddedFunctions(sqlite3 *db);

// The canonical name of a date part ("hh" -> "hour"); empty when unknown.
QString CanonicalDatePart(const QString &part);

} // namespace db
