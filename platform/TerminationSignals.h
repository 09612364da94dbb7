// A request to end the process from outside (SIGTERM, SIGHUP, SIGINT) ends the application's
// event loop as a normal quit does, so the program's own close runs.
#pragma once

namespace platform {

// Call once the application object exists; from then on those signals quit its event loop.
void QuitOnTerminationSignals();

// Whether one of those signals has come. A quit does nothing while no event loop runs, so work
// that lets events run outside one (a scan at the program's start) looks here to end itself.
bool TerminationRequested();

} // namespace platform
