#pragma once

// The lookup dialogs other screens open by name.
void RegisterLookupScreens();
