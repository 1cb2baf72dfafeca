#pragma once

namespace Platform::System
{
// Starts the program, looked for on PATH, with the one argument, without a shell and without
// waiting for it; its exit is collected by a thread of this module, so that no finished child
// stays behind. Every such thread is joined before the module unloads, which waits for the
// children still running then. False when the program could not be started.
// Thread: any; takes the reaper's lock.
bool SpawnDetached(char const* program, char const* argument);
}
