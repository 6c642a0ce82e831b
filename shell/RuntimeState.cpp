#include "RuntimeState.h"

namespace {
// Never destroyed at exit: its connections must close while Qt still runs, which
// ResetState does (main calls it before the application object goes).
RuntimeState *g_state = new RuntimeState;
} // namespace

RuntimeState &State()
{
    return *g_state;
}

void ResetState()
{
    *g_state = RuntimeState();
}
