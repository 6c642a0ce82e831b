#pragma once

// Rules that follow the hospital the program is installed for.

namespace entry {

// ZUVO, PENUX and JEB, and any hospital that allows the default process, compute
// discounts and slips by the default process.
bool IsDefaultProcessHospital();

} // namespace entry
