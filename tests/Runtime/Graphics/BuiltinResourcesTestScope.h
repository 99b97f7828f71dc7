#pragma once
// The data builder's built-in resources, loaded for one test from a test folder of its own.
#include "Tools/PlayerDataBuilder/BuiltinResourcesScope.h"
#include <string>

class BuiltinResourcesTestScope
{
public:
    // Writes the file into a test folder of that name; false (with the error) when it failed.
    bool Load(const std::string& folderName, std::string& error);
    void Unload() { m_Scope.Unload(); }

private:
    BuiltinResourcesScope m_Scope;
};
