#pragma once

#include <QString>

// The report files' folder of a client: "Reports_" and the client code beside the program.
// A client without a folder of its own reads the demo's shipped files (Reports_DEMO), so
// that every screen can print after the client setting is changed; when neither folder
// exists the client's own name stays, and the missing file is reported under it.
QString ReportFolderFor(const QString &programFolder, const QString &clientName);
