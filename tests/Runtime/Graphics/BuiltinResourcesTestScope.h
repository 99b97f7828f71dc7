#pragma once
// The built-in resources the data builder writes, loaded for one test as the player start-up
// loads them (the resources file mapped from its data folder), and unloaded after.
#include <string>

class BuiltinResourcesTestScope
{
public:
    // Writes the file into a test folder of that name; false (with the error) when it failed.
    bool Load(const std::string& folderName, std::string& error);
    void Unload();

private:
    bool m_OwnsPersistentManager = false;
    bool m_Loaded = false;
    // Lookups before the table is filled are silent: an unloaded scope puts that back.
    bool m_WasInitialized = false;
};
