#include "Runtime/Core/Utilities/DataPaths.h"
#include "Platform/Posix/AppFolders.h"

std::string GetPersistentDataPath() { return GetOrCreateDataFolder(GetDocumentsPath()); }

std::string GetTemporaryCachePath() { return GetOrCreateDataFolder(GetCachesPath()); }
