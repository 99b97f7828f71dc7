#pragma once
// The application's data folders, created when missing.
#include <string>

// The Documents folder; empty when the platform gives none or it cannot be created.
std::string GetPersistentDataPath();
// The Caches folder; empty when the platform gives none or it cannot be created.
std::string GetTemporaryCachePath();

// The folder both are built on: empty for a null or empty folder; else the folder, created
// with its parents when missing, or empty when that fails.
std::string GetOrCreateDataFolder(const char* platformFolder);
