#pragma once
// The engine's preferences kept in the standard user-defaults store while the shell runs.

// Points the standard store at the library folder's file and loads it (without a folder it
// keeps the values in memory only, and says so), then installs it as the preference store.
// At start-up, before anything reads a preference.
void StartShellPreferences(const char* libraryFolder);
// The preferences have no store after it; at shutdown.
void StopShellPreferences();
