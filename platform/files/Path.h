#pragma once

#include <QString>

namespace files {

// Turns a path as the program writes it (Windows style: "\" separators, any letter
// case) into a path on this machine. "\" and "/" both separate; each component is
// matched against what exists on disk, ignoring letter case, so "\OR_VAT.RPT" finds
// "or_vat.rpt". Components that do not exist (a file about to be written) are kept
// as given. An exact match always wins over a case-insensitive one.
QString ResolvePath(const QString &path);

// True when a file (not a folder) exists at the path, after ResolvePath.
bool FileExists(const QString &path);

} // namespace files
