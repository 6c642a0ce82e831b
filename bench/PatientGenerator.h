#pragma once

// Generated patients for the benchmarks: the same names and numbers on every run.

namespace db {
class Connection;
}

namespace bench {

// Adds `patients` patients to the patient master (hospital numbers from 1000000 on, last
// names drawn from common surnames), `admissions` in-patient admissions of them, still
// admitted, numbered in digits as a hospital numbers them (from 1000000 on, so a number's
// first digits begin hospital and admission numbers alike), and `visits` out-patient
// visits, in one transaction.
void GeneratePatients(db::Connection &conn, int patients, int admissions, int visits = 0);

} // namespace bench
