#pragma once
// SIGINT and SIGTERM as a request to stop instead of the end of the process, for headless runs: the
// handler only records the signal, the backend hands it to the engine as a Quit input between
// frames, and the run ends the ordinary way (destructors run, what the game keeps is on disk).
// Process-wide, like the signals themselves; watch() and unwatch() pair up, the last unwatch()
// puts the previous handlers back.
namespace rt::StopSignals {

void watch();
void unwatch();
// The last signal received and not yet taken, or 0.
int take();
// "SIGINT", "SIGTERM", or "another signal".
const char* name(int signal);

} // namespace rt::StopSignals
