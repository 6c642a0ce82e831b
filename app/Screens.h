#pragma once

// Registers every screen of the program with the ScreenRegistry, once, before the main
// window loads: the main window's own dialogs, then each screen folder's.
//
// A screen folder (entry/, receipts/, reports/, creditmemo/, refunds/, cashflows/) has a
// <folder>/Screens.h that declares its one registration function, named after the folder
// (RegisterEntryScreens, RegisterReceiptsScreens, ...), and defines it in its library. The
// program links each such folder and calls its function; nothing here changes when a
// folder is added.
void RegisterScreens();

// The main window's own dialogs.
void RegisterAppScreens();
