#pragma once
// File attributes of the local file system: keeping files out of device backups.
#include <cstdint>

// The extended attribute that marks a path as excluded from backups; Linux keeps unprivileged
// attributes in the "user." namespace.
extern const char* const kExcludedFromBackupAttribute;

// exclude: sets the attribute to the one-byte value 1; otherwise removes it. True when the system
// call succeeded (removing an attribute the path does not have answers false).
bool SetExcludedFromBackup(const char* path, bool exclude);
// Bits 0 and 3 of the mask select exclusion from backups (set when the values have bit 0 or 3);
// any other mask succeeds without effect.
bool PlatformSetFileFlags(const char* path, uint32_t mask, uint32_t values);
