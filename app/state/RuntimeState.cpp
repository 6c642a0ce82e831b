/*
 * Holds the one program-wide RuntimeState, which callers read and change through the reference
 * from State().
 */
#include "RuntimeState.h"

namespace {
RuntimeState g_state;
}

RuntimeState &State()
{
    return g_state;
}

void ResetState()
{
    // Assigning a fresh object leaves references already handed out by State() valid, but they now
    // see the default values.
    g_state = RuntimeState();
}
