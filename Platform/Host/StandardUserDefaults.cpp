#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"

UserDefaults& GetStandardUserDefaults()
{
    // Created on first use so that static initialisers may use it too.
    static UserDefaults store;
    return store;
}

std::string GetUserDefaultsFilePath(const char* folder)
{
    std::string path = folder != nullptr ? folder : "";
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += "Preferences/UserDefaults.txt";
    return path;
}

bool SetStandardUserDefaultsFolder(const char* folder, std::string* error)
{
    UserDefaults& store = GetStandardUserDefaults();
    if (folder == nullptr || folder[0] == '\0')
    {
        if (error != nullptr)
            *error = "No folder given for the user defaults file";
        return false;
    }
    store.SetFilePath(GetUserDefaultsFilePath(folder));
    return store.Load(error);
}
