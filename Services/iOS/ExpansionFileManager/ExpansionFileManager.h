#pragma once
// The native expansion file manager: its modules, the C entry points the managed connector
// calls and the availability report. No back end ships for this platform; one registered
// under a class name with this protocol is created like any other.
#include <cstdint>
#include <string>
#include "Services/iOS/Core/NativeBackend.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileEntryPoints.h"

class NativeModuleManager;

class ExpansionFileBackend : public NativeBackend
{
public:
    virtual void CheckForExpansionFiles() = 0;
};

NativeModuleManager& GetNativeExpansionFileManager();
// One message: callback index 0, the module, the one argument.
void FireOnExpansionFileAvailable(const std::string& moduleIdentifier, const std::string& argument);
