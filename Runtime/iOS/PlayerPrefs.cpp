#include "Runtime/iOS/PlayerPrefs.h"
#include <string>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Logging/LogAssert.h"

bool PlayerPrefs::Sync()
{
    UserDefaults& defaults = GetStandardUserDefaults();
    // A store kept in memory has no file to write.
    if (defaults.GetFilePath().empty())
        return true;
    std::string error;
    if (defaults.Synchronize(&error))
        return true;
    ErrorString(("The player preferences could not be written: " + error).c_str());
    return false;
}
