#pragma once
// Logs an exception that nothing caught before the process ends: its type, its message and
// the call stack, then hands over to the handler that was installed before.

// Once at start-up, by the process entry; a second call keeps the first installation.
void InstallUncaughtExceptionLogger();
