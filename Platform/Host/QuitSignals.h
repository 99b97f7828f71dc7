#pragma once
// SIGTERM, SIGINT and SIGHUP end the application as the host's quit does. The handler only
// notes the signal (async-signal-safe); the application loop takes it at its next turn as
// the host's termination, so the delegate's terminate path runs. A second signal while the
// first is being handled ends the process at once, by that signal.

// Installs the handlers (again: nothing changes). Before anything else installs its own, so
// that no library's handler swallows the signal.
void InstallQuitSignalHandlers();
// Puts back what was installed before and forgets the signals seen.
void RemoveQuitSignalHandlers();
// The signal that asked to quit and that nobody took yet, 0 for none; taking it clears it
// (a second signal still ends the process at once).
int TakeQuitSignal();
// "SIGTERM", "SIGINT" or "SIGHUP"; "signal" for any other.
const char* QuitSignalName(int signal);
