// Ends the program in an orderly way when the system asks it to (SIGTERM when the session
// ends, SIGHUP when its terminal goes, SIGINT from the keyboard): the application's event
// loop is told to quit, so the game being played is saved for resuming as on any quit.
#pragma once

namespace lumisk {

// Installs the handlers; the quit is delivered through the event loop. Call once, after
// the application object exists.
void quitOnTerminationSignals();

}  // namespace lumisk
