/*
 * Fills the patient tables with made-up rows: first the patients, then admissions and visits that
 * each point at one of the patients just inserted. The three loops draw from one generator with a
 * fixed seed, so the order of the draws decides the data. They also share one transaction, so a
 * failure in any loop takes back the rows of all three.
 */
#include "PatientGenerator.h"

#include "platform/db/Connection.h"

#include <QStringList>
#include <random>

namespace bench {

namespace {

const QStringList LastNames
        = {"SANTOS",     "REYES",       "CRUZ",       "BAUTISTA",  "OCAMPO",   "GARCIA",
           "MENDOZA",    "TORRES",      "TOMAS",      "ANDRADA",   "CASTILLO", "FLORES",
           "VILLANUEVA", "RAMOS",       "CASTRO",     "RIVERA",    "AQUINO",   "NAVARRO",
           "SALAZAR",    "MERCADO",     "SANTIAGO",   "SAN JOSE",  "SANCHEZ",  "SARMIENTO",
           "SALVADOR",   "SANTOS-CRUZ", "DELA CRUZ",  "DE LEON",   "GONZALES", "LOPEZ",
           "HERNANDEZ",  "PEREZ",       "DIAZ",       "MARQUEZ",   "ROXAS",    "PASCUAL",
           "DOMINGO",    "GUTIERREZ",   "MORALES",    "JIMENEZ",   "AGUILAR",  "VALDEZ",
           "ROBLES",     "CORPUZ",      "ESPINOSA",   "FERNANDEZ", "LIM",      "TAN",
           "GO",         "UY",          "CO",         "ONG",       "CHUA",     "SY",
           "YAP",        "DY",          "PANGANIBAN", "MAGBANUA",  "MACARAEG", "ILAGAN",
           "BERNARDO",   "VALENZUELA",  "ABAD",       "ZAMORA",    "QUIMPO",   "NEPOMUCENO",
           "OLIVEROS",   "PADILLA",     "RAMIREZ",    "SORIANO"};

const QStringList FirstNames
        = {"JOSE",   "MARIA",  "JUAN",   "ANA",    "PEDRO",  "ROSA",  "ANTONIO", "CARMEN",
           "RAMON",  "ELENA",  "MIGUEL", "TERESA", "PAOLO",  "GRACE", "RICARDO", "LIZA",
           "MARK",   "JOY",    "JOHN",   "MAY",    "NOEL",   "LINA",  "CARLO",   "BEA",
           "RAFAEL", "ISABEL", "ANGELO", "LUZ",    "DANILO", "NORMA", "EDGAR",   "CORAZON"};

} // namespace

void GeneratePatients(db::Connection &conn, int patients, int admissions, int visits)
{
    // The standard fixes this generator's sequence for a given seed, and the draws are reduced
    // with a plain remainder, because the library's distributions may differ between
    // implementations.
    std::mt19937 random(20261226);
    auto pick = [&random](const QStringList &from) {
        // The remainder is taken unsigned and cast afterwards, which keeps the index between 0 and
        // size - 1; casting a large draw to int first could make it negative.
        return from.at(int(random() % unsigned(from.size())));
    };
    const QString insertPatient = QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
            "BirthDate) VALUES (?, ?, ?, ?, ?, ?)");
    const QString insertAdmission = QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AdmDate, AccountNum) "
            "VALUES (?, ?, ?, ?, '')");
    const QString insertVisit = QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, HospNum, AdmDate, AccountNum) "
            "VALUES (?, ?, ?, '')");
    conn.BeginTrans();
    try {
        for (int i = 0; i < patients; ++i) {
            // Years run from 1930 to 2019. Days stop at 28, so the date exists in every month
            // without a leap-year check.
            const QString birth = QStringLiteral("%1-%2-%3 00:00:00")
                                          .arg(1930 + int(random() % 90))
                                          .arg(1 + int(random() % 12), 2, 10, QLatin1Char('0'))
                                          .arg(1 + int(random() % 28), 2, 10, QLatin1Char('0'));
            // A braced list is evaluated left to right, so the draws are last, first and middle
            // name, then sex; reordering them changes every later row.
            conn.Execute(insertPatient,
                         {QString::number(1000000 + i), pick(LastNames), pick(FirstNames),
                          pick(LastNames), random() % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                          birth});
        }
        // Without patients there is nobody to admit, and the remainder by patients below would
        // divide by zero.
        for (int i = 0; i < admissions && patients > 0; ++i) {
            const int patient = int(random() % unsigned(patients));
            // Rooms repeat after 400 admissions and days after 25: i = 401 gives room 101-B and
            // 2026-12-02. The same patient may be drawn for several admissions.
            conn.Execute(insertAdmission,
                         {QString::number(1000000 + i),
                          QString::number(1000000 + patient),
                          QStringLiteral("%1-%2").arg(100 + i % 400).arg(QChar(u'A' + i % 4)),
                          QStringLiteral("2026-12-%1 08:00:00")
                                  .arg(1 + i % 25, 2, 10, QLatin1Char('0'))});
        }
        for (int i = 0; i < visits && patients > 0; ++i) {
            const int patient = int(random() % unsigned(patients));
            // Seven padded digits after the letter, so i = 0 gives O0000001; the letter keeps
            // visit numbers distinct from the all-digit admission numbers.
            conn.Execute(insertVisit, {QStringLiteral("O%1").arg(i + 1, 7, 10, QLatin1Char('0')),
                                       QString::number(1000000 + patient),
                                       QStringLiteral("2026-12-%1 09:00:00")
                                               .arg(1 + i % 25, 2, 10, QLatin1Char('0'))});
        }
        conn.CommitTrans();
    } catch (...) {
        // Rolled back before rethrowing, so the caller gets the original error and no partly
        // filled tables.
        conn.RollbackTrans();
        throw;
    }
}

} // namespace bench
