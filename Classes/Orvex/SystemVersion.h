#pragma once
// The operating-system version the shell behaves as. Some shell behaviour follows the
// platform generation it was written for (7.0 and 8.0 mark changes); this host reports a
// version of 8.0 or later unless a test picks another.
void SetShellSystemVersion(int major, int minor);
int GetShellSystemVersionMajor();
int GetShellSystemVersionMinor();
bool IsShellSystemVersionAtLeast(int major, int minor);
// Back to this host's version.
void ResetShellSystemVersion();
