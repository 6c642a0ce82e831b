/*
 * Describes what can be searched and builds the SQL that searches it. Each listing is data
 * (columns, tables, key, searched columns, order) plus two functions that turn a row into display
 * cells and into a SearchRecord; they are kept in one map by number. ExactRows looks up a key,
 * while ListRows picks the cheaper of two queries, PrefixQuery for one column or ListQuery for
 * several. Typed text travels as bound parameters, so conditions and parameters must be added in
 * the same order throughout.
 */
#include "SearchListings.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"

#include <QLocale>
#include <map>

namespace search {

namespace {

QString text(const db::Recordset &rs, const char *name)
{
    return rs.Fields(QLatin1String(name)).AsString().trimmed();
}

QString dateOf(const db::Recordset &rs, const char *name)
{
    // An invalid date becomes empty text in the list and in the record.
    const QDateTime d = rs.Fields(QLatin1String(name)).AsDate();
    return d.isValid() ? db::DateText(d) : QString();
}

QString timeOf(const db::Recordset &rs, const char *name)
{
    const QDateTime d = rs.Fields(QLatin1String(name)).AsDate();
    // The C locale keeps AM and PM in English whatever the machine is set to. Midnight comes out
    // as "12:00 AM".
    return d.isValid() ? QLocale::c().toString(d.time(), QStringLiteral("hh:mm AP")) : QString();
}

// The form of an amount that goes into the record; displayRate makes the one shown in the list.
QString rateOf(const db::Recordset &rs, const char *name)
{
    return db::PlainText(db::Currency::FromVariant(rs.Fields(QLatin1String(name)).Value()));
}

QString displayRate(const db::Recordset &rs, const char *name)
{
    return db::DisplayText(db::Currency::FromVariant(rs.Fields(QLatin1String(name)).Value()));
}

// "LAST, FIRST MIDDLE", leaving out what is empty.
QString personName(const db::Recordset &rs)
{
    const QString last = text(rs, "LastName");
    // Trimming the joined names removes the blank left over when either is empty, so the comma
    // below is added just when both sides have text.
    const QString given
            = (text(rs, "FirstName") + QLatin1Char(' ') + text(rs, "MiddleName")).trimmed();
    if (given.isEmpty())
        return last;
    return last.isEmpty() ? given : last + QStringLiteral(", ") + given;
}

void put(SearchRecord &r, const char *name, const QString &value)
{
    r.Set(QLatin1String(name), value);
}

// Like the listings below, it follows two rules: Cells returns its texts in the order of Shown,
// and the fields read by Cells and ToRecord must be named in Columns. With prefix columns and no
// Contains, ListRows may answer from a single column.
Listing doctors()
{
    Listing l;
    l.Number = 1;
    l.Caption = QStringLiteral("DOCTORS");
    l.Columns = QStringLiteral("DoctorID, LastName, FirstName, MiddleName, Department");
    l.From = QStringLiteral("BUILD_FILE..tbCoDoctor");
    l.KeyColumn = QStringLiteral("DoctorID");
    l.Prefix = {QStringLiteral("DoctorID"), QStringLiteral("LastName")};
    l.OrderBy = QStringLiteral("LastName, FirstName, DoctorID");
    l.Shown = {{QStringLiteral("Doctor Name"), 300},
               {QStringLiteral("Code"), 90},
               {QStringLiteral("Department"), 180}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {personName(rs), text(rs, "DoctorID"), text(rs, "Department")};
    };
    l.ToRecord = [](const db::Recordset &rs) {
        SearchRecord r;
        put(r, "ResultCode", text(rs, "DoctorID"));
        put(r, "LastName", text(rs, "LastName"));
        put(r, "FirstName", text(rs, "FirstName"));
        return r;
    };
    return l;
}

Listing companies()
{
    Listing l;
    l.Number = 3;
    l.Caption = QStringLiteral("COMPANIES");
    l.Columns = QStringLiteral("AccountNum, Company, Class");
    l.From = QStringLiteral("BUILD_FILE..tbCoCompany");
    l.KeyColumn = QStringLiteral("AccountNum");
    l.Prefix = {QStringLiteral("AccountNum")};
    // Company is matched anywhere in the name while AccountNum must begin with the text. Having a
    // Contains column sends this listing through ListQuery.
    l.Contains = {QStringLiteral("Company")};
    l.OrderBy = QStringLiteral("Company, AccountNum");
    l.Shown = {{QStringLiteral("Company"), 340},
               {QStringLiteral("Code"), 90},
               {QStringLiteral("Class"), 60}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {text(rs, "Company"), text(rs, "AccountNum"), text(rs, "Class")};
    };
    l.ToRecord = [](const db::Recordset &rs) {
        SearchRecord r;
        put(r, "ResultCode", text(rs, "AccountNum"));
        put(r, "CompanyName", text(rs, "Company"));
        put(r, "Class", text(rs, "Class"));
        return r;
    };
    return l;
}

// The priced items of one revenue code; descField names the record's description.
Listing items(int number, const QString &section, const QString &caption, const char *descField)
{
    Listing l;
    l.Number = number;
    l.Caption = caption;
    l.Columns = QStringLiteral("ItemID, Description, RateA, RateB, RateC, RateD, RateE");
    l.From = QStringLiteral("BILLING..tbBillExamlisting");
    l.KeyColumn = QStringLiteral("ItemID");
    l.Prefix = {QStringLiteral("ItemID")};
    l.Contains = {QStringLiteral("Description")};
    // Several listings share this table and differ in the RevenueID they are held to. When section
    // is empty, addSection uses the caller's section instead.
    l.SectionColumn = QStringLiteral("RevenueID");
    l.FixedSection = section;
    l.OrderBy = QStringLiteral("Description, ItemID");
    l.Shown = {{QStringLiteral("Description"), 340},
               {QStringLiteral("Code"), 90},
               {QStringLiteral("Rate"), 100}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {text(rs, "Description"), text(rs, "ItemID"), displayRate(rs, "RateA")};
    };
    // The name is copied into the function object, which is kept in the map long after this call
    // returns.
    const QString desc = QLatin1String(descField);
    l.ToRecord = [desc](const db::Recordset &rs) {
        SearchRecord r;
        put(r, "ResultCode", text(rs, "ItemID"));
        r.Set(desc, text(rs, "Description"));
        // All five rates go into the record under their column names, although the list shows
        // RateA alone.
        for (const char *rate : {"RateA", "RateB", "RateC", "RateD", "RateE"})
            put(r, rate, rateOf(rs, rate));
        return r;
    };
    return l;
}

Listing revenues()
{
    Listing l;
    l.Number = 101;
    l.Caption = QStringLiteral("REVENUE CODES");
    l.Columns = QStringLiteral("RevenueID, ItemName, AccountCode, LGRP");
    l.From = QStringLiteral("BUILD_FILE..tbCoRevenueCode");
    l.KeyColumn = QStringLiteral("RevenueID");
    l.Prefix = {QStringLiteral("RevenueID")};
    l.Contains = {QStringLiteral("ItemName")};
    l.OrderBy = QStringLiteral("RevenueID");
    l.Shown = {{QStringLiteral("Revenue"), 300},
               {QStringLiteral("Code"), 80},
               {QStringLiteral("Account Code"), 120}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {text(rs, "ItemName"), text(rs, "RevenueID"), text(rs, "AccountCode")};
    };
    l.ToRecord = [](const db::Recordset &rs) {
        SearchRecord r;
        put(r, "RevenueID", text(rs, "RevenueID"));
        // Some fields change names on the way to the record: ItemName becomes Revenue and LGRP
        // becomes GroupCode.
        put(r, "Revenue", text(rs, "ItemName"));
        put(r, "AccountCode", text(rs, "AccountCode"));
        put(r, "GroupCode", text(rs, "LGRP"));
        return r;
    };
    return l;
}

// The m stands for tbMaster, so a listing that uses this text must give the table that alias in
// From.
const QString PatientNames = QStringLiteral("m.LastName, m.FirstName, m.MiddleName");

Listing inpatients()
{
    Listing l;
    l.Number = 104;
    l.Caption = QStringLiteral("IN-PATIENTS");
    l.Columns = QStringLiteral("p.IDNum, p.HospNum, %1, p.RoomID, p.AdmDate, p.DcrDate, "
                               "p.BillingDate, p.AccountNum")
                        .arg(PatientNames);
    // The inner join leaves out a tbPatient row whose HospNum has no tbMaster row. HospNum is in
    // both tables, which is why the columns here carry their alias, while the fields are read back
    // without it.
    l.From = QStringLiteral("PATIENT_DATA..tbPatient p INNER JOIN PATIENT_DATA..tbMaster m "
                            "ON m.HospNum = p.HospNum");
    l.KeyColumn = QStringLiteral("p.IDNum");
    l.Prefix = {QStringLiteral("p.IDNum"), QStringLiteral("p.HospNum"),
                QStringLiteral("m.LastName")};
    // Rows with the same last and first name come with the latest AdmDate first.
    l.OrderBy = QStringLiteral("m.LastName, m.FirstName, p.AdmDate DESC");
    l.Shown = {{QStringLiteral("Patient Name"), 260}, {QStringLiteral("Adm #"), 80},
               {QStringLiteral("Hosp #"), 80},        {QStringLiteral("Room"), 70},
               {QStringLiteral("Admitted"), 90},      {QStringLiteral("Discharged"), 90}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {personName(rs),     text(rs, "IDNum"),     text(rs, "HospNum"),
                            text(rs, "RoomID"), dateOf(rs, "AdmDate"), dateOf(rs, "DcrDate")};
    };
    l.ToRecord = [](const db::Recordset &rs) {
        SearchRecord r;
        put(r, "IDNumber", text(rs, "IDNum"));
        put(r, "HospitalNumber", text(rs, "HospNum"));
        put(r, "LastName", text(rs, "LastName"));
        put(r, "FirstName", text(rs, "FirstName"));
        put(r, "MiddleName", text(rs, "MiddleName"));
        put(r, "RoomID", text(rs, "RoomID"));
        put(r, "AdmDate", dateOf(rs, "AdmDate"));
        // AdmDate holds both day and time, and the record takes them as two fields; DcrDate is
        // split the same way.
        put(r, "AdmTime", timeOf(rs, "AdmDate"));
        put(r, "DcrDate", dateOf(rs, "DcrDate"));
        put(r, "DcrTime", timeOf(rs, "DcrDate"));
        put(r, "BillingDate", dateOf(rs, "BillingDate"));
        put(r, "AccountNum", text(rs, "AccountNum"));
        return r;
    };
    return l;
}

// Follows the in-patient listing on another table. Its record has no RoomID, AdmTime or
// BillingDate.
Listing outpatients()
{
    Listing l;
    l.Number = 105;
    l.Caption = QStringLiteral("OUT-PATIENTS");
    l.Columns = QStringLiteral("p.IDNum, p.HospNum, %1, p.AdmDate, p.DcrDate, p.AccountNum")
                        .arg(PatientNames);
    l.From = QStringLiteral("PATIENT_DATA..tbOutpatient p INNER JOIN PATIENT_DATA..tbMaster m "
                            "ON m.HospNum = p.HospNum");
    l.KeyColumn = QStringLiteral("p.IDNum");
    l.Prefix = {QStringLiteral("p.IDNum"), QStringLiteral("p.HospNum"),
                QStringLiteral("m.LastName")};
    l.OrderBy = QStringLiteral("m.LastName, m.FirstName, p.AdmDate DESC");
    l.Shown = {{QStringLiteral("Patient Name"), 260},
               {QStringLiteral("ID #"), 80},
               {QStringLiteral("Hosp #"), 80},
               {QStringLiteral("Date"), 90}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {personName(rs), text(rs, "IDNum"), text(rs, "HospNum"),
                            dateOf(rs, "AdmDate")};
    };
    l.ToRecord = [](const db::Recordset &rs) {
        SearchRecord r;
        put(r, "IDNumber", text(rs, "IDNum"));
        put(r, "HospitalNumber", text(rs, "HospNum"));
        put(r, "LastName", text(rs, "LastName"));
        put(r, "FirstName", text(rs, "FirstName"));
        put(r, "AdmDate", dateOf(rs, "AdmDate"));
        put(r, "DcrDate", dateOf(rs, "DcrDate"));
        put(r, "DcrTime", timeOf(rs, "DcrDate"));
        put(r, "AccountNum", text(rs, "AccountNum"));
        return r;
    };
    return l;
}

// Employees are not patients: the record keeps the patient fields, empty.
Listing employees()
{
    Listing l;
    l.Number = 106;
    l.Caption = QStringLiteral("EMPLOYEES");
    l.Columns = QStringLiteral("EmployeeID, LastName, FirstName, MiddleName");
    l.From = QStringLiteral("PASSWORD..tbPasswordMain");
    l.KeyColumn = QStringLiteral("EmployeeID");
    l.Prefix = {QStringLiteral("EmployeeID"), QStringLiteral("LastName")};
    // Makes prefixCondition leave out the range comparison and use the plain LIKE, even on the
    // embedded server.
    l.CiColumns = false;
    l.OrderBy = QStringLiteral("LastName, FirstName, EmployeeID");
    l.Shown = {{QStringLiteral("Employee Name"), 300}, {QStringLiteral("Employee #"), 100}};
    l.Cells = [](const db::Recordset &rs) {
        return QStringList {personName(rs), text(rs, "EmployeeID")};
    };
    l.ToRecord = [](const db::Recordset &rs) {
        SearchRecord r;
        // The employee's number goes in the field that holds IDNum for patients, so a caller reads
        // it in the same way.
        put(r, "IDNumber", text(rs, "EmployeeID"));
        put(r, "HospitalNumber", QString());
        put(r, "LastName", text(rs, "LastName"));
        put(r, "FirstName", text(rs, "FirstName"));
        put(r, "AdmDate", QString());
        put(r, "DcrDate", QString());
        put(r, "AccountNum", QString());
        return r;
    };
    return l;
}

// The map is built on the first call and not changed afterwards, so references and pointers to a
// listing stay valid until the program ends.
const std::map<int, Listing> &listings()
{
    static const std::map<int, Listing> all = [] {
        std::map<int, Listing> m;
        // The key comes from the listing itself. emplace keeps the first entry, so a second
        // listing with a number already taken would be dropped silently.
        auto add = [&m](Listing l) { m.emplace(l.Number, std::move(l)); };
        add(doctors());
        add(companies());
        add(items(12, QStringLiteral("AU"), QStringLiteral("AUDIOMETRY"), "AudExam"));
        add(items(14, QStringLiteral("CT"), QStringLiteral("CT SCAN"), "CTExam"));
        add(items(17, QStringLiteral("HS"), QStringLiteral("HEART STATION"), "hsexam"));
        add(items(18, QStringLiteral("LB"), QStringLiteral("LABORATORY"), "LABEXAM"));
        add(items(20, QStringLiteral("NU"), QStringLiteral("NUCLEAR MEDICINE"), "NuclearExam"));
        // The one item listing without a section of its own: it shows the items of the section the
        // caller passes.
        add(items(21, QString(), QStringLiteral("OTHER REVENUE"), "OtherRevenue"));
        add(items(23, QStringLiteral("PT"), QStringLiteral("PHYSICAL THERAPY"), "PTExam"));
        add(items(25, QStringLiteral("PA"), QStringLiteral("RESPIRATORY THERAPY"), "RTSExam"));
        add(items(27, QStringLiteral("US"), QStringLiteral("ULTRASOUND"), "ultraExam"));
        add(items(29, QStringLiteral("XR"), QStringLiteral("X-RAY"), "XRayExam"));
        add(revenues());
        add(inpatients());
        add(outpatients());
        add(employees());
        return m;
    }();
    return all;
}

// Puts the listing's own text and a condition made of ? marks together; typed text is not written
// into the statement. The ORDER BY also decides which rows a TOP keeps, so changing OrderBy
// changes the rows as well as their order.
QString selectText(const Listing &listing, const QString &where, bool limited,
                   int rows = MaxListRows)
{
    QString sql = QStringLiteral("SELECT ");
    if (limited)
        sql += QStringLiteral("TOP %1 ").arg(rows);
    sql += listing.Columns + QStringLiteral(" FROM ") + listing.From;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + listing.OrderBy;
    return sql;
}

QList<PickRow> run(db::Connection &connection, const Listing &listing, const ListStatement &st)
{
    db::Recordset rs = connection.OpenRecordset(st.Sql, st.Params);
    QList<PickRow> rows;
    // Both functions read the current row before the recordset moves on, so the rows returned no
    // longer depend on it once it is closed.
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({listing.Cells(rs), listing.ToRecord(rs)});
    rs.Close();
    return rows;
}

// "column begins with the text". The embedded server cannot see a range in a LIKE with
// a bound pattern, so there the range is spelt out and an index on the column is used
// (the CI collation, as LIKE folds case, sorts every text that begins with the prefix
// between the prefix and the prefix followed by U+FFFF). SQL Server seeks its index for
// the LIKE itself.
QString prefixCondition(const Listing &listing, const QString &column, const QString &typed,
                        bool embedded, QVariantList &params)
{
    const QString like = column + QStringLiteral(" LIKE ? ESCAPE '\\'");
    // Here there is one ? and one parameter. The text is escaped first and the closing % added
    // afterwards, so that one alone acts as a wildcard.
    if (!embedded || !listing.CiColumns) {
        params << LikeLiteral(typed) + QLatin1Char('%');
        return like;
    }
    // Three parameters in the order of the three marks. For "50%" they are 50%, then 50% followed
    // by U+FFFF, then 50\%%. The range compares plain text and so takes it unescaped; the LIKE
    // still decides which rows match.
    params << typed << typed + QChar(0xFFFF) << LikeLiteral(typed) + QLatin1Char('%');
    return QStringLiteral("%1 >= ? AND %1 < ? AND ").arg(column) + like;
}

// The section condition, when the listing has one, as the first condition.
void addSection(const Listing &listing, const QString &section, QStringList &conditions,
                QVariantList &params)
{
    // Callers run this before adding their own conditions, because parameters are matched to the ?
    // marks by position. A fixed section wins over the one passed in. If neither has text, the
    // empty text is still bound as the section to match.
    if (listing.SectionColumn.isEmpty())
        return;
    conditions << listing.SectionColumn + QStringLiteral(" = ?");
    params << (listing.FixedSection.isEmpty() ? section.trimmed() : listing.FixedSection);
}

} // namespace

// Returns null for a number that is not in the map. The caller does not own the result.
const Listing *FindListing(int number)
{
    const auto &all = listings();
    const auto it = all.find(number);
    return it == all.end() ? nullptr : &it->second;
}

// Makes typed wildcards count as plain characters: "A_1" becomes "A\_1". The result works just in
// a LIKE that declares the backslash with ESCAPE, as the conditions in these queries do.
QString LikeLiteral(const QString &text)
{
    QString out;
    for (QChar c : text) {
        // "[" is a wildcard on SQL Server; escaping it is harmless elsewhere.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[')
            || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Has three ? marks, so the caller binds three values: for the lower bound, the upper bound and
// the LIKE, in that order. The outer parentheses let the condition be joined to others with AND or
// OR.
QString IndexedLike(const QString &column)
{
    return QStringLiteral("(%1 COLLATE CI >= like_floor(?, '\\') AND %1 COLLATE CI < "
                          "like_ceiling(?, '\\') AND %1 LIKE ? ESCAPE '\\')")
            .arg(column);
}

QList<PickRow> ExactRows(db::Connection &connection, const Listing &listing, const QString &code,
                         const QString &section)
{
    QStringList conditions;
    QVariantList params;
    addSection(listing, section, conditions, params);
    conditions << listing.KeyColumn + QStringLiteral(" = ?");
    params << code.trimmed();
    // No TOP here: Find must see a second match to know that the code is not unique. The section
    // comes first in both lists, so the same code in another section does not count.
    return run(connection, listing,
               {selectText(listing, conditions.join(QStringLiteral(" AND ")), false), params});
}

ListStatement PrefixQuery(const Listing &listing, const QString &column, const QString &text,
                          const QString &section, bool embedded, bool keysOnly)
{
    QStringList conditions;
    QVariantList params;
    addSection(listing, section, conditions, params);
    conditions << prefixCondition(listing, column, text.trimmed(), embedded, params);
    const QString where = conditions.join(QStringLiteral(" AND "));
    // A copy that selects the key alone, since a query inside IN may return one column. The
    // listing passed in stays as it is.
    Listing keys = listing;
    keys.Columns = listing.KeyColumn;
    // The first column of the list's order: "LastName, FirstName, DoctorID" gives "LastName". When
    // that is the searched column, one query both finds the rows and sorts them.
    const QString leading = listing.OrderBy.section(QLatin1Char(','), 0, 0).trimmed();
    if (column.compare(leading, Qt::CaseInsensitive) == 0)
        return {selectText(keysOnly ? keys : listing, where, true), params};
    // The list is not in this column's order: the column's first rows in its own order
    // (its index read in order, stopping at the list's size) are the rows, put in the
    // list's order. A short prefix of a number matches most rows, which are never sorted.
    keys.OrderBy = column;
    // For DoctorID in the doctors' listing this selects the first DoctorIDs that begin with the
    // text, ordered by DoctorID. It must stay limited: SQL Server takes an ORDER BY inside a
    // subquery only together with TOP.
    const QString first = selectText(keys, where, true);
    if (keysOnly)
        return {first, params};
    // The outer query sorts the chosen rows in the list's order. It adds no ? of its own, so the
    // parameters of the inner query serve unchanged. An alias such as p inside the parentheses
    // belongs to the inner query and does not clash with the outer one.
    return {selectText(listing, listing.KeyColumn + QStringLiteral(" IN (") + first + QLatin1Char(')'),
                       true),
            params};
}

// Builds one of three statements: the first rows of the listing when no text is typed, a union of
// key lookups when the columns are searched by prefix alone, or a scan with LIKE conditions when
// some column is searched anywhere.
ListStatement ListQuery(const Listing &listing, const QString &text, const QString &section,
                        bool embedded)
{
    QStringList conditions;
    QVariantList params;
    addSection(listing, section, conditions, params);
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {selectText(listing, conditions.join(QStringLiteral(" AND ")), true), params};
    QStringList any;
    if (listing.Contains.isEmpty()) {
        // Each column's first rows come from its index in order; the list is the first
        // rows of their union, so no more than a few hundred rows are ever sorted.
        for (const QString &column : listing.Prefix) {
            // Each inner query brings its own section condition when the listing has one, so its
            // parameters are appended whole, right after those of the query before it.
            const ListStatement keys = PrefixQuery(listing, column, typed, section, embedded, true);
            any << listing.KeyColumn + QStringLiteral(" IN (") + keys.Sql + QLatin1Char(')');
            params << keys.Params;
        }
    } else {
        // A text anywhere in a column needs a scan: these listings are the short ones.
        for (const QString &column : listing.Prefix)
            any << QLatin1Char('(') + prefixCondition(listing, column, typed, embedded, params)
                            + QLatin1Char(')');
        for (const QString &column : listing.Contains) {
            // One mark and one parameter, added together. In the X-RAY listing with the plain
            // LIKE, "CHEST" gives XR, CHEST% and %CHEST% for the section, ItemID and Description.
            any << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
            params << QLatin1Char('%') + LikeLiteral(typed) + QLatin1Char('%');
        }
    }
    // The parentheses make the section apply to all the alternatives. Without them AND would bind
    // first, and a match after the first OR would bring in rows of other sections.
    conditions << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return {selectText(listing, conditions.join(QStringLiteral(" AND ")), true), params};
}

namespace {

// Whether the text begins any value of the column in the listing: its first key alone.
bool beginsAny(db::Connection &connection, const Listing &listing, const QString &column,
               const QString &text, const QString &section, bool embedded)
{
    QStringList conditions;
    QVariantList params;
    addSection(listing, section, conditions, params);
    conditions << prefixCondition(listing, column, text.trimmed(), embedded, params);
    // Selecting the key alone, in the column's own order and with TOP 1, lets the server stop at
    // the first match. The answer is yes when that one row exists.
    Listing key = listing;
    key.Columns = listing.KeyColumn;
    key.OrderBy = column;
    return !connection
                    .OpenRecordset(selectText(key, conditions.join(QStringLiteral(" AND ")), true, 1),
                                   params)
                    .Eof();
}

} // namespace

QList<PickRow> ListRows(db::Connection &connection, const Listing &listing, const QString &text,
                        const QString &section)
{
    const bool embedded = connection.IsEmbedded();
    // No text means there is no prefix to test, and a Contains column needs a scan anyway, so both
    // go straight to ListQuery without asking about single columns.
    if (text.trimmed().isEmpty() || !listing.Contains.isEmpty())
        return run(connection, listing, ListQuery(listing, text, section, embedded));
    // A typed text mostly begins only one column's values (letters a name, digits a
    // number): that column's own first rows are then the list, read in order from its
    // index. Which columns the text begins is asked of their keys alone; rows from several
    // columns are merged by the server.
    const QStringList &columns = listing.Prefix;
    // The place of the one column found to match, or -1 while there is none. For doctors, "SAN"
    // asks about DoctorID, finds nothing and takes LastName without asking. If "10" begins some
    // DoctorID, LastName is asked as well, since a second match would change the query.
    qsizetype matching = -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (matching < 0 && i == columns.size() - 1)
            break; // the one column left: its rows are the list, or there are none
        if (!beginsAny(connection, listing, columns[i], text, section, embedded))
            continue;
        // A second column matches too, so neither column's rows are the whole list and the merged
        // query is run.
        if (matching >= 0)
            return run(connection, listing, ListQuery(listing, text, section, embedded));
        matching = i;
    }
    // Must come before the next line, which would otherwise index an empty list with -1.
    if (columns.isEmpty())
        return {};
    // With no match found, this takes the last column, the one the loop left unasked; its query
    // returns no rows if nothing begins with the text.
    const QString &column = columns[matching < 0 ? columns.size() - 1 : matching];
    return run(connection, listing, PrefixQuery(listing, column, text, section, embedded, false));
}

} // namespace search
