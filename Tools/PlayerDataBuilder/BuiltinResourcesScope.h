#pragma once
// The built-in resources the data builder writes, loaded as the player start-up loads them (the
// resources file mapped from its data folder) and unloaded after: for tests and benchmarks that
// draw with the engine's own shaders without a player data folder.
#include <string>

class BuiltinResourcesScope
{
public:
    BuiltinResourcesScope() = default;
    BuiltinResourcesScope(const BuiltinResourcesScope&) = delete;
    BuiltinResourcesScope& operator=(const BuiltinResourcesScope&) = delete;
    ~BuiltinResourcesScope() { Unload(); }

    // Writes the file into the folder (which must exist) and loads it; false with the error.
    bool Load(const std::string& folder, std::string& error);
    void Unload();

private:
    bool m_OwnsPersistentManager = false;
    bool m_Loaded = false;
    // Lookups before the table is filled are silent: an unloaded scope puts that back.
    bool m_WasInitialized = false;
};
