#pragma once

// The payment-entry screens other screens open by name.
void RegisterEntryScreens();
