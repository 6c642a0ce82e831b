#pragma once

#include <QString>

namespace settings {

// The application's title: the default title of every message box and the key of the
// per-user settings.
QString ApplicationTitle();

// Per-user settings of the application, kept as text in sections under the
// application's title (an INI file in the user's configuration folder,
// "~/.config/Cashier System/Cashier System.ini"):
//
//   DirectPrint = GetSetting("Settings", "Printing", "True") == "True";
//   SaveSetting("Settings", "Printing", DirectPrint ? "True" : "False");
//
// GetSetting gives defaultValue when the value is absent. SaveSetting returns false
// when the value could not be written.
QString GetSetting(const QString &section, const QString &key,
                   const QString &defaultValue = QString());
bool SaveSetting(const QString &section, const QString &key, const QString &value);

// The file that holds the per-user settings.
QString UserSettingsFile();

// Keeps the per-user settings in iniPath from now on (tests, tools); an empty path goes
// back to the user's own file. Under CTest (CASHIER_TEST set) the default is a file in a
// temporary folder of the test process, so a test never touches the user's settings.
void UseUserSettingsFile(const QString &iniPath);

} // namespace settings
