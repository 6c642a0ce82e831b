#pragma once

namespace db {
class Connection;
}

namespace bench {

// Fills PATIENT_DATA with `patients` generated patients (tbMaster, hospital numbers
// "0000001" on, surnames drawn from a list of common ones with a numbered tail so that
// prefixes narrow as a cashier types) and `admissions` admissions spread over them:
// every even one an in-patient admission (tbPatient, IDNum from "5000000"), every odd
// one an out-patient visit (tbOutpatient, IDNum from "O0000001"). The same arguments
// always give the same rows. Runs in one transaction on the connection.
void GeneratePatients(db::Connection &conn, int patients, int admissions);

} // namespace bench
