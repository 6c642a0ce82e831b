// Procedures whose full behaviour comes with the package lines. Until then each does the
// least its callers can rely on.
#include "PaymentEntry.h"

// The package's own description comes with the package lines.
QString PaymentEntry::GetPackageDescription(const QString &PackageCode)
{
    return PackageCode;
}
