#include "Runtime/iOS/ShellPreferences.h"
#include <string>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Preferences.h"

namespace
{
class UserDefaultsPreferenceStore final : public PreferenceStore
{
public:
    explicit UserDefaultsPreferenceStore(UserDefaults& defaults) : m_Defaults(defaults) {}

    bool GetString(const std::string& key, std::string& value) const override
    {
        return m_Defaults.GetString(key, &value);
    }

    // A value the file cannot take stays held for this run; the save reports why.
    void SetString(const std::string& key, const std::string& value) override
    {
        m_Defaults.SetString(key, value);
    }

    bool Save(std::string& error) override
    {
        return m_Defaults.GetFilePath().empty() || m_Defaults.Synchronize(&error);
    }

private:
    UserDefaults& m_Defaults;
};

UserDefaultsPreferenceStore& GetShellStore()
{
    static UserDefaultsPreferenceStore store(GetStandardUserDefaults());
    return store;
}
} // namespace

void StartShellPreferences(const char* libraryFolder)
{
    std::string error;
    if (libraryFolder == nullptr)
        ErrorString("No home folder: preferences are kept in memory only");
    else if (!SetStandardUserDefaultsFolder(libraryFolder, &error))
        ErrorString(error.c_str());
    SetPreferenceStore(&GetShellStore());
}

void StopShellPreferences()
{
    if (GetPreferenceStore() == &GetShellStore())
        SetPreferenceStore(nullptr);
}
