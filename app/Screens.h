#pragma once

// Registers every screen of the program with the ScreenRegistry, once, before the main
// window loads. Each area adds its own registration function here.
void RegisterScreens();
