#include "Runtime/Player/BuildSettings.h"
#include <cstdio>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/VersionNumber.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(BuildSettings)

namespace
{
const char kDefaultVersion[] = "1.6.0";

std::string BareSceneName(const std::string& path)
{
    return PathStripExtension(PathLastComponent(path));
}
} // namespace

BuildSettings::BuildSettings(MemoryLabel label)
    : GlobalGameManager(label), m_NumericVersion(ParseVersionNumber(kDefaultVersion)), m_Version(kDefaultVersion),
      m_GraphicsAPIs(label)
{
    // Unnamed switches start cleared; the named ones default as the build leaves them.
    for (bool& flag : m_Flags)
        flag = false;
    m_Flags[kIsEmbedded] = false;
    m_Flags[kHasShadows] = true;
    m_Flags[kHasSoftShadows] = true;
    m_Flags[kHasLocalLightShadows] = true;
    m_Flags[kEnableDynamicBatching] = true;
    m_Flags[kIsDebugBuild] = true;
    m_Flags[kUsesOnMouseEvents] = true;
    m_Flags[kHasClusterRendering] = false;
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::AfterLoad(AfterLoadMode mode)
{
    GlobalGameManager::AfterLoad(mode);
    m_LevelFileNames = m_Scenes;
    if (m_LevelFileNames.empty())
    {
        // There is always one scene: the main data file.
        m_LevelFileNames.push_back("mainData");
        m_Scenes.push_back(std::string());
    }
    else
    {
        m_LevelFileNames[0] = "mainData";
        for (size_t i = 1; i < m_LevelFileNames.size(); ++i)
            FormatString(m_LevelFileNames[i], "level%d", int(i - 1));
    }
    m_NumericVersion = ParseVersionNumber(m_Version);
}

int BuildSettings::GetSceneIndex(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < m_Scenes.size(); ++i)
    {
        if (CompareCStringsIgnoreCase(BareSceneName(m_Scenes[i]).c_str(), name) == 0)
            return int(i);
    }
    return -1;
}

std::string BuildSettings::GetSceneName(int index) const
{
    if (index < 0 || index >= int(m_Scenes.size()))
        return std::string();
    return BareSceneName(m_Scenes[index]);
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= int(m_LevelFileNames.size()))
        return std::string();
    return m_LevelFileNames[index];
}

BuildSettings& GetBuildSettings()
{
    return *static_cast<BuildSettings*>(ManagerByIndex(kBuildSettings));
}

BuildSettings* GetBuildSettingsPtr()
{
    // Damaged data can leave another class in the slot.
    Object* manager = OptionalManagerByIndex(kBuildSettings);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(BuildSettings)))
        return nullptr;
    return static_cast<BuildSettings*>(manager);
}
