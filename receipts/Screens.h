#pragma once

// The folder's screens, registered by name.
void RegisterReceiptsScreens();
