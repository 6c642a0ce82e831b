#include "PatientGenerator.h"

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

namespace bench {

namespace {

const QStringList &surnames()
{
    static const QStringList names {
            "SANTOS",   "SANTIAGO",  "SAN JUAN",    "SANCHEZ", "REYES",   "CRUZ",
            "BAUTISTA", "DELA CRUZ", "GARCIA",      "MENDOZA", "TORRES",  "RAMOS",
            "AQUINO",   "FLORES",    "VILLANUEVA",  "CASTRO",  "RIVERA",  "GONZALES",
            "LOPEZ",    "FERNANDEZ", "DEL ROSARIO", "NAVARRO", "SALAZAR", "PASCUAL",
            "MERCADO",  "DIZON",     "TAN",         "LIM",     "OCAMPO",  "MORALES",
            "SORIANO",  "DOMINGO",   "ROXAS",       "PEÑA",    "NUÑEZ",   "SARMIENTO",
            "SALVADOR", "SAMSON",    "SANTOS-CRUZ", "ESPIRITU"};
    return names;
}

const QStringList &givenNames()
{
    static const QStringList names {"JUAN",   "MARIA", "JOSE",   "ANA",    "PEDRO", "ROSA",
                                    "CARLOS", "ELENA", "MIGUEL", "CARMEN", "RAMON", "GRACE",
                                    "PAOLO",  "JOY",   "MARK",   "LIZA",   "NOEL",  "CHERRY"};
    return names;
}

} // namespace

void GeneratePatients(db::Connection &conn, int patients, int admissions)
{
    QRandomGenerator rng(20261226u);
    const QDateTime base(QDate(2020, 1, 1), QTime(8, 0));
    conn.BeginTrans();
    try {
        for (int i = 1; i <= patients; ++i) {
            const QString hosp = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            // Some surnames carry a numbered tail ("SANTOS 12"), so that a few letters
            // match thousands of rows and a longer prefix only some.
            QString last = surnames()[int(rng.bounded(quint32(surnames().size())))];
            if (rng.bounded(2u))
                last += QStringLiteral(" %1").arg(rng.bounded(1000u));
            conn.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, "
                                        "FirstName, MiddleName, Sex, BirthDate) VALUES (?, ?, ?, "
                                        "?, ?, ?)"),
                         {hosp, last, givenNames()[int(rng.bounded(quint32(givenNames().size())))],
                          surnames()[int(rng.bounded(quint32(surnames().size())))],
                          rng.bounded(2u) ? QStringLiteral("M") : QStringLiteral("F"),
                          QDateTime(QDate(1940, 1, 1).addDays(rng.bounded(30000u)), QTime(0, 0))});
        }
        for (int a = 0; a < admissions; ++a) {
            const QString hosp = QStringLiteral("%1").arg(
                    int(rng.bounded(quint32(std::max(patients, 1)))) + 1, 7, 10, QLatin1Char('0'));
            const QDateTime admitted = base.addSecs(qint64(a) * 900);
            if (a % 2 == 0) {
                const bool discharged = rng.bounded(4u) != 0;
                conn.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, "
                                            "RoomID, AdmDate, DcrDate) VALUES (?, ?, ?, ?, ?)"),
                             {QString::number(5000000 + a / 2), hosp,
                              QStringLiteral("%1-A").arg(100 + rng.bounded(400u)), admitted,
                              discharged ? QVariant(admitted.addDays(3)) : QVariant()});
            } else {
                conn.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, "
                                            "HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                             {QStringLiteral("O%1").arg(a / 2 + 1, 7, 10, QLatin1Char('0')), hosp,
                              admitted, admitted.addSecs(3600)});
            }
        }
        conn.CommitTrans();
    } catch (...) {
        conn.RollbackTrans();
        throw;
    }
}

} // namespace bench
