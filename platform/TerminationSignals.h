// A request to end the process from outside (SIGTERM, SIGHUP, SIGINT) ends the application's
// event loop as a normal quit does, so the program's own close runs.
#pragma once

namespace platform {

// Call once the application object exists; from then on those signals quit its event loop.
void QuitOnTerminationSignals();

} // namespace platform
