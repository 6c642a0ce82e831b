#pragma once

// The report folder's screens. The criteria dialogs are not registered: each exists once
// for the run and its launcher opens it through its Instance(), so that the results stay
// readable after it has closed.
void RegisterReportsScreens();
