#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The doctors' payments of a period for the bank: per doctor, gross, tax withheld and net,
// listed for the bank's reports and uploaded under a DV batch.
void RegisterDoctorsUploadProcedures(db::ProcedureRegistry &registry);

} // namespace server
