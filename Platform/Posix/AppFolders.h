#pragma once
// The application's folders on this host. Each is computed once and kept for the run.
// $ORVEX_APP_ROOT, when set, replaces the user's home-based roots (tests use it).

// Folder that holds the player's "Data" folder (the executable's folder).
const char* GetBundlePath();
// Persistent data ("Documents"): <data home>/orvex/<application name>.
const char* GetDocumentsPath();
// The application's library folder (preferences, download cache): <Documents>/Library.
const char* GetLibraryPath();
// Caches: <cache home>/orvex/<application name>.
const char* GetCachesPath();
// Temporary files: $TMPDIR or /tmp.
const char* GetTemporaryPath();
