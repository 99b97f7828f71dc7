#pragma once
// What a trial process does right after its fork so that it leaves no trace: its output goes
// nowhere, it dies with its parent, and the kernel refuses it every call that would create,
// change or remove a file (the save, the scores, the preferences, caches), so whatever the
// game tries to write fails as on a read-only disk. Files already open (the report pipe)
// stay writable.

#include <sys/types.h>

// parent: the process that forked this one. False with the reason when the trial cannot be
// tied to it or the filter cannot be installed (the trial must not go on).
bool EnterChildSandbox(pid_t parent, int keepFd, const char** reason);
